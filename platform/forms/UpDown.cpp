/*
 * Keeps Value inside the range between Min and Max, whichever bound is larger, and keeps the
 * buddy's text in step with it. The Value setter checks the range and raises Change. UserUp and
 * UserDown raise their click event and then call Step. Step starts from a number typed into the
 * buddy, then clamps or wraps.
 */
#include "platform/forms/UpDown.h"

#include <cstdlib>

#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

namespace forms {

void UpDown::Value(long v) {
    // Min may exceed Max; the range is taken between the two either way.
    const long lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (v < lo || v > hi) throw vb::Error(kErrInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    if (auto b = buddy_.lock()) b->Text(std::to_string(v));
    Change.Raise();
}

void UpDown::Step(long delta) {
    if (!Enabled()) return;
    long current = value_;
    if (auto b = buddy_.lock()) {
        const std::string& t = b->Text();
        char* end = nullptr;
        const long typed = std::strtol(t.c_str(), &end, 10);
        if (!t.empty() && end && *end == '\0') current = typed;
    }
    const long lo = std::min(min_, max_), hi = std::max(min_, max_);
    long next = current + delta;
    // Example: range 0 to 10, current 10, delta 1 gives next 11, which becomes 0 with Wrap and 10
    // without.
    if (next > hi) next = wrap_ ? lo : hi;
    if (next < lo) next = wrap_ ? hi : lo;
    if (next == value_ && current == value_) return;
    value_ = next;
    if (auto b = buddy_.lock()) b->Text(std::to_string(next));
    Change.Raise();
}

void UpDown::UserUp() {
    if (!Enabled()) return;
    UpClick.Raise();
    Step(max_ >= min_ ? increment_ : -increment_);
}

void UpDown::UserDown() {
    if (!Enabled()) return;
    DownClick.Raise();
    Step(max_ >= min_ ? -increment_ : increment_);
}

std::string UpDown::RenderValue() const {
    return std::to_string(value_) + " (" + std::to_string(min_) + ".." + std::to_string(max_) + ")";
}

}  // namespace forms
