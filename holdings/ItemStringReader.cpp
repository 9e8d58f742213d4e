#include "holdings/ItemStringReader.h"

#include <algorithm>

namespace holdings {

std::size_t ItemStringReader::NextLength() {
    // Exactly five characters, whatever they hold: the digits of a text that begins with digits
    // ("1st") are never taken for its length.  At most five digits, so no overflow either.
    const std::size_t start = std::min(pos_, text_.size());
    const std::size_t end = std::min(start + 5, text_.size());
    pos_ += 5;
    std::size_t i = start;
    while (i < end && text_[i] == ' ') ++i;
    std::size_t n = 0;
    while (i < end && text_[i] >= '0' && text_[i] <= '9') n = n * 10 + static_cast<std::size_t>(text_[i++] - '0');
    return n;
}

std::string ItemStringReader::NextText() {
    const std::size_t n = NextLength();
    std::string out;
    if (pos_ < text_.size()) out = text_.substr(pos_, std::min(n, text_.size() - pos_));
    pos_ += n;
    return out;
}

std::optional<std::string> ItemStringReader::NextValue() {
    const bool past = pos_ + 5 >= text_.size();
    std::string t = NextText();
    if (past) return std::nullopt;
    return t;
}

}  // namespace holdings
