/*
 * Keeps Min <= Value <= Max: Min and Max refuse to cross each other and pull Value back into
 * range, while Value itself is refused outside the range.
 */
#include "platform/forms/ProgressBar.h"

#include <sstream>

#include "platform/vb/Error.h"

namespace forms {

void ProgressBar::Min(float v) {
    if (v > max_) throw vb::Error(kErrInvalidPropertyValue);
    min_ = v;
    // With Value 10, setting Min to 20 raises Value to 20.
    if (value_ < min_) value_ = min_;
}

void ProgressBar::Max(float v) {
    if (v < min_) throw vb::Error(kErrInvalidPropertyValue);
    max_ = v;
    if (value_ > max_) value_ = max_;
}

void ProgressBar::Value(float v) {
    if (v < min_ || v > max_) throw vb::Error(kErrInvalidPropertyValue);
    value_ = v;
}

std::string ProgressBar::RenderValue() const {
    std::ostringstream s;
    s << value_ << " of " << min_ << ".." << max_;
    return s.str();
}

}  // namespace forms
