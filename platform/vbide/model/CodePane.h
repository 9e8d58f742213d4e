#pragma once
// The code window of one code module (`CodeModule.CodePane`): its window, the lines it shows and
// its selection.  Positions are 1-based; an end column is one past the last selected character,
// and a caret is a selection whose start equals its end.  The caret may stand on the line after
// the module's last line (where the next typed line goes).
#include <memory>

#include "platform/vbide/model/Fwd.h"
#include "platform/win/Types.h"

namespace vbide {

class IdeSession;

class CodePane : public std::enable_shared_from_this<CodePane> {
public:
    CodePane(std::weak_ptr<IdeSession> session, std::weak_ptr<vbide::CodeModule> module);
    CodePane(const CodePane&) = delete;
    CodePane& operator=(const CodePane&) = delete;

    vbide::CodeModulePtr CodeModule() const;
    // The code window; a closed one is opened again (hidden).
    WindowPtr Window();
    CodePanesPtr Collection() const;

    // Opens the code window, shows it and gives it the focus; it becomes VBE.ActiveCodePane.
    void Show();

    // Setting a line below 1 raises error 5; past the last line it stops at the last line.
    long TopLine() const { return topLine_; }
    void TopLine(long line);
    long CountOfVisibleLines() const;

    // Positions past the text (after an edit by code shortened it) read as the text's end.
    void GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) const;
    // Lines from 1 to one past the module's last line, columns from 1 (error 5 otherwise); a column
    // past its line's end stops at the end.  The caret goes to (endLine, endColumn) and the window
    // scrolls to show it.
    void SetSelection(long startLine, long startColumn, long endLine, long endColumn);

    // --- For the IDE's editor ---
    struct Position {
        long line = 1;
        long column = 1;
    };
    Position Anchor() const { return anchor_; }
    Position Caret() const { return caret_; }
    // Puts the caret (and, unless extending, the anchor) at a position, clamped into the text.
    void MoveCaret(long line, long column, bool extend);
    bool HasSelection() const { return anchor_.line != caret_.line || anchor_.column != caret_.column; }
    // Brings the selection back inside the text after the code changed under it (an add-in's edit).
    void ClampToText();
    // The open code window, or nullptr.
    WindowPtr OpenWindow() const;
    void SetWindow(const WindowPtr& window) { window_ = window; }
    // The text of a line ("" past the module's end).
    std::string LineText(long line) const;
    long LastCaretLine() const;

private:
    Position Clamp(long line, long column) const;
    void ScrollToCaret();

    std::weak_ptr<IdeSession> session_;
    std::weak_ptr<vbide::CodeModule> module_;
    std::weak_ptr<vbide::Window> window_;
    Position anchor_;
    Position caret_;
    long topLine_ = 1;
};

}  // namespace vbide
