#pragma once
// The order the list and tree controls sort their texts in.
#include <string>

namespace forms {

// <0, 0 or >0.  ASCII letters compare without regard to case; every other byte by its value, so
// the order does not depend on the code page.
int CompareNoCase(const std::string& a, const std::string& b);

}  // namespace forms
