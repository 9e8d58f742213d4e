#include "platform/forms/TextBox.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace forms {

void TextBox::Text(const std::string& v) {
    if (v == text_) return;
    text_ = v;
    selStart_ = 0;
    selLength_ = 0;
    dataChanged_ = true;
    Change.Raise();
}

void TextBox::ShowData(const std::string& text) {
    // Cleared before the text changes too, so a Change handler sees that the user changed nothing.
    dataChanged_ = false;
    if (text != text_) {
        text_ = text;
        selStart_ = 0;
        selLength_ = 0;
        Change.Raise();
    }
    dataChanged_ = false;
}

void TextBox::SelStart(long v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    selStart_ = std::min<long>(v, static_cast<long>(text_.size()));
    selLength_ = 0;
}

void TextBox::SelLength(long v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    selLength_ = std::min<long>(v, static_cast<long>(text_.size()) - selStart_);
}

std::string TextBox::SelText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TextBox::SelText(const std::string& v) { Replace(selStart_, selLength_, v); }

void TextBox::MaxLength(long v) {
    if (v < 0) throw vb::Error(kErrInvalidPropertyValue);
    maxLength_ = v;
}

void TextBox::Replace(long start, long length, const std::string& with) {
    std::string next = text_;
    next.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
    selStart_ = start + static_cast<long>(with.size());
    selLength_ = 0;
    if (next == text_) return;
    text_ = std::move(next);
    dataChanged_ = true;
    Change.Raise();
}

// A line break is one character to the user: the caret steps over CR LF at once, and Backspace
// or Delete takes both, never leaving half a break behind.
long TextBox::CharBefore(long at) const {
    if (at <= 0) return 0;
    const auto i = static_cast<std::size_t>(at);
    return at >= 2 && text_[i - 1] == '\n' && text_[i - 2] == '\r' ? 2 : 1;
}

long TextBox::CharAfter(long at) const {
    const auto i = static_cast<std::size_t>(at);
    if (i >= text_.size()) return 0;
    return i + 1 < text_.size() && text_[i] == '\r' && text_[i + 1] == '\n' ? 2 : 1;
}

void TextBox::OnKeyDown(int& keyCode, int shift) {
    const long len = static_cast<long>(text_.size());
    switch (keyCode) {
        case win::VK_DELETE:
            if (locked_) return;
            if (selLength_ > 0)
                Replace(selStart_, selLength_, "");
            else if (selStart_ < len)
                Replace(selStart_, CharAfter(selStart_), "");
            return;
        case win::VK_LEFT: SelStart(selLength_ > 0 ? selStart_ : selStart_ - CharBefore(selStart_)); return;
        case win::VK_RIGHT: SelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + CharAfter(selStart_)); return;
        case win::VK_HOME:
            // Shift+Home selects from the start of the text to the caret, Shift+End from the
            // selection's start to the end of the text.
            if (shift & win::vbShiftMask) {
                const long caret = selStart_ + selLength_;
                selStart_ = 0;
                selLength_ = caret;
                return;
            }
            SelStart(0);
            return;
        case win::VK_END:
            if (shift & win::vbShiftMask) {
                selLength_ = len - selStart_;
                return;
            }
            SelStart(len);
            return;
        case win::VK_RETURN:
            // Ctrl+Enter types no character; in a multi-line box it is the same line break as Enter.
            if ((shift & win::vbCtrlMask) != 0 && (shift & win::vbAltMask) == 0) {
                int enter = win::VK_RETURN;
                OnChar(enter);
            }
            return;
        default: break;
    }
}

void TextBox::OnChar(int& keyAscii) {
    if (locked_) return;
    if (keyAscii == win::VK_BACK) {
        if (selLength_ > 0)
            Replace(selStart_, selLength_, "");
        else if (selStart_ > 0)
            Replace(selStart_ - CharBefore(selStart_), CharBefore(selStart_), "");
        return;
    }
    std::string with;
    if (keyAscii == win::VK_RETURN) {
        if (!multiLine_) return;
        with = "\r\n";
    } else if (keyAscii >= 32 && keyAscii <= 255) {
        with = std::string(1, static_cast<char>(keyAscii));
    } else {
        return;
    }
    if (maxLength_ > 0) {
        const long room = maxLength_ - (static_cast<long>(text_.size()) - selLength_);
        if (room < static_cast<long>(with.size())) return;  // the box refuses the character
    }
    Replace(selStart_, selLength_, with);
}

std::string TextBox::RenderValue() const { return Quote(text_); }

std::string TextBox::Render(int indent) const {
    if (CurrentRenderDetail() == RenderDetail::Full || text_.find_first_of("\r\n") == std::string::npos)
        return Control::Render(indent);
    std::string out = Indent(indent) + Id() + " TextBox" + RenderStates() + "\n";
    const std::string& text = text_;
    // A box shows a line break as the line's end, whichever of CR LF, CR or LF the text holds.
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", at);
        out += Indent(indent + 2) + "| " + text.substr(at, end == std::string::npos ? std::string::npos : end - at) + "\n";
        if (end == std::string::npos) break;
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (at == text.size()) break;
    }
    return out;
}

std::string TextBox::RenderStates() const {
    std::string s = Control::RenderStates();
    if (locked_) s += " locked";
    return s;
}

}  // namespace forms
