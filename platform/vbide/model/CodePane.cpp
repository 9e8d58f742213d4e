/*
 * Tracks one module's caret, selection anchor and top line, and finds or opens its code window
 * through the session. Positions are clamped so that lines fall in 1..CountOfLines()+1 and columns
 * in 1..length+1, and the selection is read back ordered start before end. Moving the caret
 * scrolls topLine_ just enough to keep the caret within the visible lines, which are counted from
 * the window's height.
 */
#include "platform/vbide/model/CodePane.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Desktop.h"

namespace vbide {
namespace {

// Pixels per line of the code window's font.
constexpr long kLineHeight = 16;

}  // namespace

CodePane::CodePane(std::weak_ptr<IdeSession> session, std::weak_ptr<vbide::CodeModule> module)
    : session_(std::move(session)), module_(std::move(module)) {}

CodeModulePtr CodePane::CodeModule() const {
    auto m = module_.lock();
    // The pane holds its module weakly; once the module is gone, every call that needs it raises
    // 91.
    if (!m) throw vb::Error(vb::kErrObjectRequired, "The code module is gone");
    return m;
}

CodePanesPtr CodePane::Collection() const {
    const auto session = session_.lock();
    return session ? session->CodePanes() : nullptr;
}

WindowPtr CodePane::OpenWindow() const {
    auto w = window_.lock();
    // A window that has closed counts as none, so Window() opens a new one.
    return w && !w->Closed() ? w : nullptr;
}

WindowPtr CodePane::Window() {
    if (auto w = OpenWindow()) return w;
    const auto session = session_.lock();
    if (!session) throw vb::Error(vb::kErrObjectRequired, "The IDE has ended");
    return session->OpenCodeWindow(shared_from_this());
}

void CodePane::Show() {
    const auto w = Window();
    if (const auto session = session_.lock()) session->SetActiveCodePane(shared_from_this());
    w->SetFocus();
}

void CodePane::TopLine(long line) {
    if (line < 1) throw vb::Error(vb::kErrInvalidCall, "Invalid line");
    // Clamped to the last line, and to at least 1 in an empty module: TopLine(500) on a 120-line
    // module sets 120.
    topLine_ = std::min(line, std::max(1L, CodeModule()->CountOfLines()));
}

long CodePane::CountOfVisibleLines() const {
    const auto w = OpenWindow();
    // Without an open window or an existing desktop there are no visible lines.
    if (!w || !win::Desktop::Existing()) return 0;
    const win::RECT r = win::Desktop::Instance().Rect(w->hWnd());
    // Example: a window 200 pixels high shows 200 / 16 = 12 lines; a very short one still counts
    // 1.
    return std::max(1L, static_cast<long>(r.bottom - r.top) / kLineHeight);
}

void CodePane::GetSelection(long& startLine, long& startColumn, long& endLine, long& endColumn) const {
    Position a = Clamp(anchor_.line, anchor_.column);
    Position b = Clamp(caret_.line, caret_.column);
    // The anchor may lie after the caret (a selection made upward); swapping yields start before
    // end.
    if (b.line < a.line || (b.line == a.line && b.column < a.column)) std::swap(a, b);
    startLine = a.line;
    startColumn = a.column;
    endLine = b.line;
    endColumn = b.column;
}

long CodePane::LastCaretLine() const {
    // The caret may stand on the line after the last, where text would be appended.
    return CodeModule()->CountOfLines() + 1;
}

std::string CodePane::LineText(long line) const {
    const auto m = CodeModule();
    return line >= 1 && line <= m->CountOfLines() ? m->Lines(line, 1) : std::string();
}

CodePane::Position CodePane::Clamp(long line, long column) const {
    line = std::clamp(line, 1L, LastCaretLine());
    // The length alone: the caret moves at every character typed, also in a very long line.
    const auto m = CodeModule();
    const long length = line <= m->CountOfLines() ? static_cast<long>(m->LineText(line).size()) : 0;
    column = std::clamp(column, 1L, length + 1);
    return {line, column};
}

void CodePane::SetSelection(long startLine, long startColumn, long endLine, long endColumn) {
    const long last = LastCaretLine();
    // Lines beyond the caret's range and columns below 1 raise 5, but a column past its line's end
    // is only clamped.
    if (startLine < 1 || endLine < 1 || startLine > last || endLine > last || startColumn < 1 || endColumn < 1) {
        throw vb::Error(vb::kErrInvalidCall, "Invalid selection");
    }
    anchor_ = Clamp(startLine, startColumn);
    caret_ = Clamp(endLine, endColumn);
    ScrollToCaret();
}

void CodePane::ClampToText() {
    anchor_ = Clamp(anchor_.line, anchor_.column);
    caret_ = Clamp(caret_.line, caret_.column);
}

void CodePane::MoveCaret(long line, long column, bool extend) {
    caret_ = Clamp(line, column);
    if (!extend) anchor_ = caret_;
    ScrollToCaret();
}

void CodePane::ScrollToCaret() {
    const long visible = std::max(1L, CountOfVisibleLines());
    if (caret_.line < topLine_) topLine_ = caret_.line;
    if (caret_.line >= topLine_ + visible) topLine_ = caret_.line - visible + 1;
}

}  // namespace vbide
