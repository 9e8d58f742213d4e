/*
 * Turns keystrokes of a code window into edits of the pane's code module and moves of its caret.
 * Lines and columns count from 1; the caret may stand below the module's last line, so each edit
 * checks CountOfLines and writes past the end through SetLine, which appends. Char and KeyDown
 * clamp the caret to the text first, then dispatch. Deletions across a line break select the span
 * and go through DeleteSelection.
 */
#include "platform/vbide/ide/PaneEditor.h"

#include <algorithm>
#include <string>

#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/win/Types.h"

namespace vbide {

void PaneEditor::SetLine(long line, const std::string& text) {
    const auto m = pane_.CodeModule();
    if (line <= m->CountOfLines()) {
        m->ReplaceLine(line, text);
    } else {
        m->InsertLines(m->CountOfLines() + 1, text);
    }
}

void PaneEditor::DeleteSelection() {
    if (!pane_.HasSelection()) return;
    long sl, sc, el, ec;
    pane_.GetSelection(sl, sc, el, ec);
    const auto m = pane_.CodeModule();
    const std::string first = pane_.LineText(sl);
    const std::string last = pane_.LineText(el);
    // Keeps the first line up to the start column and the last line from the end column: "abcd"
    // from column 3 to "xyz" column 2 gives "ab" + "yz" = "abyz". Columns past a line's end take
    // all or none of it.
    const std::string joined = first.substr(0, static_cast<std::size_t>(std::min<long>(sc - 1, first.size()))) +
                               (ec - 1 < static_cast<long>(last.size()) ? last.substr(static_cast<std::size_t>(ec - 1)) : "");
    // The selection may end below the module, so only lines that exist are joined.
    const long lastExisting = std::min(el, m->CountOfLines());
    if (lastExisting > sl) {
        m->JoinLines(sl, lastExisting - sl + 1, joined);
    } else if (sl <= m->CountOfLines() || !joined.empty()) {
        SetLine(sl, joined);
    }
    pane_.MoveCaret(sl, sc, false);
}

void PaneEditor::InsertText(const std::string& text) {
    DeleteSelection();
    const auto caret = pane_.Caret();
    const auto m = pane_.CodeModule();
    // An existing line is changed in place; otherwise the line is built from the pane's text and
    // written through SetLine.
    if (caret.line <= m->CountOfLines()) {
        m->InsertInLine(caret.line, caret.column, text);
        pane_.MoveCaret(caret.line, caret.column + static_cast<long>(text.size()), false);
        return;
    }
    std::string line = pane_.LineText(caret.line);
    line.insert(static_cast<std::size_t>(caret.column - 1), text);
    SetLine(caret.line, line);
    pane_.MoveCaret(caret.line, caret.column + static_cast<long>(text.size()), false);
}

void PaneEditor::NewLine() {
    DeleteSelection();
    const auto caret = pane_.Caret();
    const auto m = pane_.CodeModule();
    if (caret.line <= m->CountOfLines()) {
        // The split moves the text from the caret on to a new following line.
        m->SplitLine(caret.line, caret.column);
    } else {
        // The line the caret stands on must exist before the next one can follow it.
        const std::string line = pane_.LineText(caret.line);
        const auto at = static_cast<std::size_t>(caret.column - 1);
        SetLine(caret.line, line.substr(0, at));
        m->InsertLines(caret.line + 1, line.substr(at));
    }
    pane_.MoveCaret(caret.line + 1, 1, false);
}

void PaneEditor::Backspace() {
    if (pane_.HasSelection()) return DeleteSelection();
    const auto caret = pane_.Caret();
    if (caret.column > 1) {
        std::string line = pane_.LineText(caret.line);
        // Removes the character left of the caret: column 5 erases index 3, the fourth character.
        line.erase(static_cast<std::size_t>(caret.column - 2), 1);
        SetLine(caret.line, line);
        pane_.MoveCaret(caret.line, caret.column - 1, false);
        return;
    }
    if (caret.line == 1) return;
    // At column 1, selects from the end of the previous line to the start of this one, so
    // DeleteSelection joins the two lines.
    const long prevLength = static_cast<long>(pane_.LineText(caret.line - 1).size());
    pane_.MoveCaret(caret.line - 1, prevLength + 1, false);
    pane_.MoveCaret(caret.line, 1, true);
    DeleteSelection();
}

void PaneEditor::DeleteForward() {
    if (pane_.HasSelection()) return DeleteSelection();
    const auto caret = pane_.Caret();
    const std::string line = pane_.LineText(caret.line);
    // Before or at the last character, one character goes; past it, the next line is joined,
    // unless the caret is on or below the last line.
    if (caret.column <= static_cast<long>(line.size())) {
        std::string changed = line;
        changed.erase(static_cast<std::size_t>(caret.column - 1), 1);
        SetLine(caret.line, changed);
        return;
    }
    if (caret.line >= pane_.CodeModule()->CountOfLines()) return;
    pane_.MoveCaret(caret.line + 1, 1, true);
    DeleteSelection();
}

void PaneEditor::DeleteCaretLine() {
    const auto caret = pane_.Caret();
    const auto m = pane_.CodeModule();
    if (caret.line <= m->CountOfLines()) m->DeleteLines(caret.line, 1);
    pane_.MoveCaret(caret.line, 1, false);
}

void PaneEditor::Char(int ch) {
    pane_.ClampToText();
    switch (ch) {
        case win::VK_RETURN: return NewLine();
        case win::VK_BACK: return Backspace();
        case win::VK_TAB: {
            // Deleted before reading the column, since deletion moves the caret.
            DeleteSelection();
            const long column = pane_.Caret().column;
            // Pads to the next tab stop: pad lies between 1 and kTabWidth and leaves the caret one
            // column past a multiple of kTabWidth.
            const long pad = kTabWidth - (column - 1) % kTabWidth;
            return InsertText(std::string(static_cast<std::size_t>(pad), ' '));
        }
        default: break;
    }
    // Control characters, DEL and values past one byte insert nothing.
    if (ch < 32 || ch == 127 || ch > 255) return;
    InsertText(std::string(1, static_cast<char>(ch)));
}

void PaneEditor::KeyDown(int vk, int shift) {
    pane_.ClampToText();
    const bool extend = (shift & win::vbShiftMask) != 0;
    const bool ctrl = (shift & win::vbCtrlMask) != 0;
    const auto caret = pane_.Caret();
    const long page = std::max(1L, pane_.CountOfVisibleLines());
    switch (vk) {
        case win::VK_LEFT:
            if (caret.column > 1) {
                pane_.MoveCaret(caret.line, caret.column - 1, extend);
            } else if (caret.line > 1) {
                // Left at column 1 wraps to just past the end of the previous line; right past the
                // end wraps to column 1 of the next.
                pane_.MoveCaret(caret.line - 1, static_cast<long>(pane_.LineText(caret.line - 1).size()) + 1, extend);
            }
            break;
        case win::VK_RIGHT:
            if (caret.column <= static_cast<long>(pane_.LineText(caret.line).size())) {
                pane_.MoveCaret(caret.line, caret.column + 1, extend);
            } else if (caret.line < pane_.LastCaretLine()) {
                pane_.MoveCaret(caret.line + 1, 1, extend);
            }
            break;
        case win::VK_UP: pane_.MoveCaret(caret.line - 1, caret.column, extend); break;
        case win::VK_DOWN: pane_.MoveCaret(caret.line + 1, caret.column, extend); break;
        case win::VK_HOME: pane_.MoveCaret(ctrl ? 1 : caret.line, 1, extend); break;
        case win::VK_END:
            if (ctrl) {
                const long last = pane_.LastCaretLine();
                pane_.MoveCaret(last, static_cast<long>(pane_.LineText(last).size()) + 1, extend);
            } else {
                pane_.MoveCaret(caret.line, static_cast<long>(pane_.LineText(caret.line).size()) + 1, extend);
            }
            break;
        case win::VK_PRIOR: {
            // Page Up scrolls the top line up a page, never above 1, and moves the caret up by the
            // same count.
            pane_.TopLine(std::max(1L, pane_.TopLine() - page));
            pane_.MoveCaret(caret.line - page, caret.column, extend);
            break;
        }
        case win::VK_NEXT: {
            const long top = pane_.TopLine() + page;
            pane_.MoveCaret(caret.line + page, caret.column, extend);
            // Page Down scrolls only while the new top line is still inside the module.
            if (top <= pane_.CodeModule()->CountOfLines()) pane_.TopLine(top);
            break;
        }
        case win::VK_DELETE: DeleteForward(); break;
        case 'Y':
            if (ctrl) DeleteCaretLine();
            break;
        default: break;
    }
}

}  // namespace vbide
