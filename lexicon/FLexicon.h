#pragma once
// The macro definitions window ("Macrodefinitions Manager"): the 42 hot keys in a list with check
// marks (switched on) beside the code the selected key types into a code window.  All 42 keys are
// edited in memory and saved, or reloaded, together: a save writes only what the user changed (a
// key's code, its check mark) and reads every key again, so what another program stored meanwhile
// is shown, never overwritten without the user's agreement, and a key another program deleted is
// never brought back by a check mark.  A 100 ms timer keeps
// the unsaved-changes state, the help line and the save and cancel buttons current.
//
// A key whose row could not be stored keeps the user's text and check mark after the save, and
// the save names the keys that failed.
#include <memory>
#include <string>
#include <vector>

#include "codedb/RowWrite.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/MarkupLabel.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolbar.h"
#include "platform/vb/Event.h"
#include "shared/CodeBoxWindow.h"
#include "shared/DBPanel.h"
#include "shared/Splitter.h"

namespace globals {
class CGlobals;
}
namespace dao {
class Database;
class Recordset;
}

namespace lexicon {

inline constexpr const char* kCaption = "Macrodefinitions Manager";
inline constexpr const char* kSettingsSection = "Quorvane - Macrodefinitions Manager";
inline constexpr const char* kAppTitle = "Lexicon";
inline constexpr const char* kPrompt = "Type VB code here";

inline constexpr const char* kHelpChanged =
    "<bold>Ctrl+S</bold> = Save    <bold>Esc</bold> = Cancel    <bold>Note:</bold> Changes are saved or canceled "
    "globally";
inline constexpr const char* kHelpNote = "<bold>Note:</bold> You can modify the code directly in this textbox";
inline constexpr const char* kHelpList = "<bold>Space</bold> = Check/Uncheck";

class FLexicon : public forms::Form {
public:
    FLexicon();
    ~FLexicon() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }
    void FormLoadHelper();
    // Shows the window modeless; shown again, the control that had the focus has it again.
    void ShowModeless();
    // Asks whether to save when the save button is enabled.  Nothing in the suite calls it.
    void QuerySave();
    // Before the database closes for another one: unsaved changes are saved (Yes) or dropped (No);
    // false for Cancel, or when some could not be saved.
    bool SettlePendingEdit();
    // Reads every key from the database the global object holds now (none: all keys empty).
    void DatabaseChanged();

    // --- Controls ---
    std::shared_ptr<forms::Frame> Frame1;
    std::shared_ptr<forms::Toolbar> Toolbar0, Toolbar1, Toolbar2, Toolbar3;
    std::shared_ptr<shared::DBPanel> DBPanel4;
    std::shared_ptr<shared::Splitter> Splitter1;
    std::shared_ptr<shared::DBPanel> DBPanel1, DBPanel3, DBPanel2, DBPanel5;
    std::shared_ptr<forms::ListBox> lstHotKeys;
    std::shared_ptr<forms::TextBox> txtCode;
    std::shared_ptr<forms::MarkupLabel> SHLabel1;
    std::shared_ptr<forms::Timer> Timer1;
    std::shared_ptr<forms::CommonDialog> CommonDialog1;
    std::shared_ptr<forms::ImageList> ImageList1, ImageList2, ImageList3;

    // --- State, for the host and the tests ---
    const std::vector<std::string>& CurrentCode() const { return currentCode_; }
    const std::vector<std::string>& LoadedCode() const { return loadedCode_; }
    const std::vector<bool>& LoadedEnabled() const { return loadedEnabled_; }
    bool HasUnsavedChanges() const;
    // Whether the user changed the key at list position `i` (its code or check mark) since it was read.
    bool KeyChanged(long i) const;

    // --- Operations (buttons and keys) ---
    void LoadAll();
    void SaveAll();
    // "Cancel all changes": every key as the database holds it now.
    void CancelAll();

private:
    void BuildControls();
    void ConnectEvents();
    // Stores one changed key over what this window read of it (see codedb/RowWrite.h), asking
    // when another program changed or deleted it meanwhile.  Not stored: a check mark of a key
    // another program deleted (Refused), and an edit the user would not put over the other
    // program's change (Kept: it stays in the window, unsaved, and its next save asks again).
    enum class Stored { Yes, Refused, Kept };
    Stored StoreKey(dao::Database& database, dao::Recordset& rs, long i);
    void lstHotKeys_Click();
    void txtCode_Change();
    void KeyDown(forms::Control& source, int& keyCode, int& shift);
    void Timer1_Timer();
    void ToolbarClick(const forms::ButtonPtr& button);
    void Form_Resize();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void FitPanes();
    bool SetHelp(const std::string& text);
    void EnableParentNotify();
    void ShowReservedWords();

    std::shared_ptr<globals::CGlobals> oG_;
    std::vector<std::string> currentCode_;
    std::vector<std::string> loadedCode_;
    std::vector<bool> loadedEnabled_;
    // Each key's row as read from the file (absent: no row), what its save is compared with.
    std::vector<codedb::RowRead> loadedRows_;
    // The code box shows the prompt of a key without code.
    bool showingPrompt_ = false;
    std::unique_ptr<shared::CodeBoxWindow> codeBox_;
    std::vector<vb::Connection> events_;
};

}  // namespace lexicon
