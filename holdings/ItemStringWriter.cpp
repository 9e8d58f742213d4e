/*
 * Appends fields to one growing string. Numbers and dates are first turned into text through their
 * VB string forms.
 */
#include "holdings/ItemStringWriter.h"

#include <algorithm>

#include "platform/vb/Dates.h"
#include "platform/vb/Numbers.h"

namespace holdings {

void ItemStringWriter::AddText(const std::string& text) {
    const std::size_t n = std::min(text.size(), kMaxFieldLength);
    std::string length = std::to_string(n);
    // Example: a 42-character text gets the length field "42   " followed by its 42 characters.
    length.resize(5, ' ');
    out_ += length;
    out_.append(text, 0, n);
}

void ItemStringWriter::AddNumber(long value) { AddText(vb::CStr(value)); }

void ItemStringWriter::AddDate(double value) { AddText(vb::CStr(vb::Date{value})); }

}  // namespace holdings
