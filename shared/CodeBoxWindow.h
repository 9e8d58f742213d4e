#pragma once
// What the code database and macro definitions windows do alike around their code box: the
// clipboard and QUORV buffer buttons, the text-only paste, giving the focus back when the window is
// shown again, hiding (not unloading) on the user's close, and the splitter position kept in the
// settings between sessions.  Each window owns one, made after its controls, and keeps its own
// event handlers, which call it.
#include <memory>
#include <string>

namespace globals {
class CGlobals;
}
namespace forms {
class Control;
class Form;
class TextBox;
}  // namespace forms

namespace shared {

class Splitter;

class CodeBoxWindow {
public:
    // `oG` is the window's own member: the window may be given its global object after this is made.
    CodeBoxWindow(forms::Form& form, forms::TextBox& codeBox, Splitter& splitter,
                  const std::shared_ptr<globals::CGlobals>& oG, const char* appTitle, const char* settingsSection,
                  long defaultSplit);
    CodeBoxWindow(const CodeBoxWindow&) = delete;
    CodeBoxWindow& operator=(const CodeBoxWindow&) = delete;

    // Runs the button when it is one of the clipboard and buffer buttons ("btnCut", "btnCopy",
    // "btnPaste", "btnCopyS", "btnPasteS"); false for any other key.
    bool ToolbarClick(const std::string& key);
    void Cut();
    void Copy();
    // Only text is pasted; anything else is refused with a message and the focus goes back to the box.
    void Paste();
    void CopyToBuffer();
    void PasteFromBuffer();
    void FocusCodeBox();
    // A pane that took the focus passes it on: to the code box while it can have it, else to `other`.
    void FocusCodeBoxOr(forms::Control& other);

    // Shows the window modeless; shown again, the control that had the focus has it again.
    void ShowModeless();
    // True while ShowModeless shows the window: the focus events it raises are not the user's.
    bool Showing() const { return showing_; }
    // The user's close only hides the window; the add-in unloads it when it disconnects.
    void QueryUnload(int& cancel, int unloadMode);
    // The split the user left last time (the default when none was stored, or it cannot be read).
    void RestoreSplit();
    void StoreSplit();

private:
    forms::Form& form_;
    forms::TextBox& codeBox_;
    Splitter& splitter_;
    const std::shared_ptr<globals::CGlobals>& oG_;
    const char* appTitle_;
    const char* settingsSection_;
    long defaultSplit_;
    bool showing_ = false;
};

// Lets the control tell its parent about mouse clicks, which the windows' panes rely on to take the
// focus; the run time's own controls are made without it.
void ClearNoParentNotify(forms::Control& control);

}  // namespace shared
