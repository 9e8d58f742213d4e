#pragma once
// Builds an item string: each field is a five-character length field (decimal digits padded with
// blanks on the right) followed directly by the field's text.
#include <string>

namespace holdings {

class ItemStringWriter {
public:
    // The longest text a five-digit length field can announce.
    static constexpr std::size_t kMaxFieldLength = 99999;

    // A longer text is cut to kMaxFieldLength, so the length field never grows a sixth digit and
    // the fields behind it stay where the reader looks for them.
    void AddText(const std::string& text);
    void AddNumber(long value);
    // An OLE date in the locale's short date and long time form.
    void AddDate(double value);

    const std::string& Result() const { return out_; }

private:
    std::string out_;
};

}  // namespace holdings
