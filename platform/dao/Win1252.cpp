#include "platform/dao/Win1252.h"

#include "platform/vb/ByteSearch.h"
#include "platform/vb/Encoding.h"

namespace dao::detail {
namespace {

// Decodes one code point at `i` and advances; a malformed sequence yields U+FFFD and one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(len);
    return c;
}

}  // namespace

// Plain ASCII reads the same in both (most names and code are ASCII): copied as it is, without
// going through the converter, whose cost a large dynaset would pay for every text it reads.
std::string Win1252ToUtf8(std::string_view text) {
    if (vb::bytes::IsAscii(text)) return std::string(text);
    return vb::Utf8FromAnsi(std::string(text));
}

std::string Utf8ToWin1252(std::string_view text) {
    if (vb::bytes::IsAscii(text)) return std::string(text);
    return vb::AnsiFromUtf8(std::string(text));
}


char32_t FoldCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    switch (c) {
        case 0xFF:
            return 0x178;  // ÿ -> Ÿ
        case 0x161:
            return 0x160;  // š -> Š
        case 0x153:
            return 0x152;  // œ -> Œ
        case 0x17E:
            return 0x17D;  // ž -> Ž
        default:
            return c;
    }
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(NextCodePoint(a, i));
        const char32_t cb = FoldCase(NextCodePoint(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace dao::detail
