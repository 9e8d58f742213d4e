#include <gtest/gtest.h>

#include "platform/vb/Ascii.h"

namespace {

// The words of formats change case by the ASCII letters alone: a Windows-1252 letter (é, Š) or any
// other byte stays as it is, whatever the locale says.
TEST(AsciiCase, OnlyTheAsciiLettersChange) {
    EXPECT_EQ(vb::AsciiUpper(std::string("select Name_1 from t\xe9\x9a")), "SELECT NAME_1 FROM T\xe9\x9a");
    EXPECT_EQ(vb::AsciiLower(std::string("<B>Bold</B>\xc9\x8a")), "<b>bold</b>\xc9\x8a");
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        if (!letter) {
            EXPECT_EQ(vb::AsciiUpper(c), c) << b;
            EXPECT_EQ(vb::AsciiLower(c), c) << b;
        } else {
            EXPECT_EQ(vb::AsciiLower(vb::AsciiUpper(c)), vb::AsciiLower(c)) << b;
        }
    }
}

}  // namespace
