#include "holdings/ItemStringReader.h"

#include <algorithm>
#include <charconv>

namespace holdings {

std::size_t ItemStringReader::NextLength() {
    // Exactly five characters, whatever they hold: the digits of a text that begins with digits
    // ("1st") are never taken for its length.  At most five digits, so no overflow either.
    const std::size_t start = std::min(pos_, text_.size());
    const std::size_t end = std::min(start + 5, text_.size());
    pos_ += 5;
    std::size_t i = start;
    while (i < end && text_[i] == ' ') ++i;
    // The leading digits, however the field goes on; none (a sign, a letter, nothing) is 0.
    std::size_t n = 0;
    const char* digitsEnd = std::from_chars(text_.data() + i, text_.data() + end, n).ptr;
    if (end - start < 5 || digitsEnd == text_.data() + i) whole_ = false;
    for (const char* c = digitsEnd; c < text_.data() + end; ++c) {
        if (*c != ' ') whole_ = false;
    }
    return n;
}

std::string ItemStringReader::NextText() {
    const std::size_t n = NextLength();
    std::string out;
    if (pos_ < text_.size()) out = text_.substr(pos_, std::min(n, text_.size() - pos_));
    if (pos_ > text_.size() || n > text_.size() - pos_) whole_ = false;
    pos_ += n;
    return out;
}

std::optional<std::string> ItemStringReader::NextValue() {
    const bool past = pos_ + 5 >= text_.size();
    std::string t = NextText();
    if (past) {
        whole_ = false;
        return std::nullopt;
    }
    return t;
}

}  // namespace holdings
