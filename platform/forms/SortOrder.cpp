#include "platform/forms/SortOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/vb/Ascii.h"

namespace forms {

int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Equal bytes are skipped eight at a time: a sorted level compares each new text with its
    // neighbour, which mostly shares its start ("Piece 1041", "Piece 1042").
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a.data() + i, sizeof wa);
        std::memcpy(&wb, b.data() + i, sizeof wb);
        if (wa != wb) {
            // On to the first byte that differs.
            const std::uint64_t diff = wa ^ wb;
            const int bit =
                std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff);
            i += static_cast<std::size_t>(bit / 8);
            break;
        }
    }
    for (; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const int ca = static_cast<unsigned char>(vb::AsciiLower(a[i]));
        const int cb = static_cast<unsigned char>(vb::AsciiLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace forms
