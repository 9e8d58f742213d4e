#pragma once
// What the code window does with the keys that reach it (after any hooks on it): typed characters
// go in at the caret in place of the selection; Enter splits the line, Backspace and Delete remove
// the selection or one character (joining lines at a line's edge), Tab pads to the next tab stop;
// the arrows, Home/End (with Ctrl: the module's start and end) and the page keys move the caret,
// with Shift extending the selection; Ctrl+Y deletes the caret's line.
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class PaneEditor {
public:
    explicit PaneEditor(CodePane& pane) : pane_(pane) {}

    // WM_KEYDOWN: the editing and moving keys; `shift` is the vbShiftMask/vbCtrlMask state.
    void KeyDown(int vk, int shift);
    // WM_CHAR: printable characters, Enter (13), Backspace (8) and Tab (9).
    void Char(int ch);

    static constexpr long kTabWidth = 4;

private:
    void InsertText(const std::string& text);
    void NewLine();
    void Backspace();
    void DeleteForward();
    void DeleteCaretLine();
    // Removes the selection; the caret ends at its start.
    void DeleteSelection();
    void SetLine(long line, const std::string& text);

    CodePane& pane_;
};

}  // namespace vbide
