#pragma once
// The common dialog control.  ShowOpen/ShowSave/ShowHelp go through the Interaction; properties
// keep their values between uses.  A cancelled file dialog leaves FileName as it was and, with
// CancelError, raises 32755.  A chosen name without an extension gets DefaultExt.  With
// cdlOFNOverwritePrompt a save dialog asks before it names an existing file; No asks for a name again.
// With cdlOFNPathMustExist a name whose folder does not exist is refused with the system's message
// and asked again.
#include <string>

#include "platform/forms/Control.h"

namespace forms {

inline constexpr long cdlCancel = 32755;

// Flags of the file dialogs.
inline constexpr long cdlOFNReadOnly = 0x1;
inline constexpr long cdlOFNOverwritePrompt = 0x2;
inline constexpr long cdlOFNHideReadOnly = 0x4;
inline constexpr long cdlOFNPathMustExist = 0x800;
inline constexpr long cdlOFNFileMustExist = 0x1000;
inline constexpr long cdlOFNExplorer = 0x80000;
inline constexpr long cdlOFNLongNames = 0x200000;

// HelpCommand values.
inline constexpr long cdlHelpContext = 1;
inline constexpr long cdlHelpQuit = 2;
inline constexpr long cdlHelpIndex = 3;
inline constexpr long cdlHelpContents = 3;
inline constexpr long cdlHelpKey = 0x101;
inline constexpr long cdlHelpFinder = 11;  // the help finder window (HELP_FINDER)

class CommonDialog : public Control {
public:
    CommonDialog() : Control("CommonDialog", "CommonDialogWndClass") { Visible(false); }

    const std::string& FileName() const { return fileName_; }
    void FileName(const std::string& v) { fileName_ = v; }
    const std::string& FileTitle() const { return fileTitle_; }
    const std::string& Filter() const { return filter_; }
    void Filter(const std::string& v) { filter_ = v; }
    long FilterIndex() const { return filterIndex_; }
    void FilterIndex(long v) { filterIndex_ = v; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void DefaultExt(const std::string& v) { defaultExt_ = v; }
    const std::string& DialogTitle() const { return dialogTitle_; }
    void DialogTitle(const std::string& v) { dialogTitle_ = v; }
    const std::string& InitDir() const { return initDir_; }
    void InitDir(const std::string& v) { initDir_ = v; }
    long Flags() const { return flags_; }
    void Flags(long v) { flags_ = v; }
    bool CancelError() const { return cancelError_; }
    void CancelError(bool v) { cancelError_ = v; }
    const std::string& HelpFile() const { return helpFile_; }
    void HelpFile(const std::string& v) { helpFile_ = v; }
    long HelpContext() const { return helpContext_; }
    void HelpContext(long v) { helpContext_ = v; }
    long HelpCommand() const { return helpCommand_; }
    void HelpCommand(long v) { helpCommand_ = v; }
    const std::string& HelpKey() const { return helpKey_; }
    void HelpKey(const std::string& v) { helpKey_ = v; }

    void ShowOpen() { ShowFile(false); }
    void ShowSave() { ShowFile(true); }
    void ShowHelp();
    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderStates() const override { return ""; }

private:
    void ShowFile(bool save);

    std::string fileName_, fileTitle_, filter_, defaultExt_, dialogTitle_, initDir_;
    long filterIndex_ = 0;
    long flags_ = 0;
    bool cancelError_ = false;
    std::string helpFile_;
    long helpContext_ = 0;
    long helpCommand_ = 0;
    std::string helpKey_;
};

}  // namespace forms
