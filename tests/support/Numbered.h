#pragma once
// Numbered names for test data ("k" & n).
#include <string>

namespace test_support {

// Written out with append: `"k" + std::to_string(n)` trips a false -Wrestrict in GCC 12 at -O3.
inline std::string Numbered(const char* prefix, long n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

}  // namespace test_support
