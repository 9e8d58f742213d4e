#pragma once
// Reads the fields of an item string one after the other.  It never fails and never reads past the
// end: a field whose text lies (partly) past the end yields what is there, and a length field that
// the writer could not have produced ("-5", "1.5", "x") reads as the number its leading digits give.
// Whole() then says that the string was not read as the writer builds one, so that what was not
// taken in can be kept elsewhere before the string is written again.
#include <optional>
#include <string>

namespace holdings {

class ItemStringReader {
public:
    explicit ItemStringReader(const std::string& text) : text_(text) {}

    // The next field's text (shortened, or empty, when the string ends first).
    std::string NextText();
    // The same, but nullopt when the field's text lies wholly past the end: a number or date field
    // then keeps the value it has.
    std::optional<std::string> NextValue();
    // Every length field so far was a number and had its text behind it, and nothing follows the
    // last field.
    bool Whole() const { return whole_ && pos_ == text_.size(); }

private:
    std::size_t NextLength();

    const std::string& text_;
    std::size_t pos_ = 0;
    bool whole_ = true;
};

}  // namespace holdings
