#include "platform/vbide/files/DiskVersion.h"

#include <bit>
#include <cstring>

namespace vbide {
namespace {

constexpr std::int64_t kTickNs = fso::kStampTickNs;

// XXH64's primes and steps, as Yann Collet's xxHash documents them.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t Word32(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t Round(std::uint64_t acc, std::uint64_t input) {
    return std::rotl(acc + input * kPrime2, 31) * kPrime1;
}

std::uint64_t Merge(std::uint64_t h, std::uint64_t acc) {
    return (h ^ Round(0, acc)) * kPrime1 + kPrime4;
}

// Every file read is hashed whole, so the hash runs four independent lanes of multiplications
// rather than one chain of them (a byte-at-a-time or one-lane hash was a visible part of opening a
// project).  64 bits of a well-mixed hash: two different contents of the same size that hash alike
// are not to be expected.
std::uint64_t ContentHash(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::uint64_t h;
    if (bytes.size() >= 32) {
        std::uint64_t a = kPrime1 + kPrime2, b = kPrime2, c = 0, d = 0 - kPrime1;
        for (; end - p >= 32; p += 32) {
            a = Round(a, Word(p));
            b = Round(b, Word(p + 8));
            c = Round(c, Word(p + 16));
            d = Round(d, Word(p + 24));
        }
        h = std::rotl(a, 1) + std::rotl(b, 7) + std::rotl(c, 12) + std::rotl(d, 18);
        h = Merge(Merge(Merge(Merge(h, a), b), c), d);
    } else {
        h = kPrime5;
    }
    h += bytes.size();
    for (; end - p >= 8; p += 8) h = std::rotl(h ^ Round(0, Word(p)), 27) * kPrime1 + kPrime4;
    if (end - p >= 4) {
        h = std::rotl(h ^ Word32(p) * kPrime1, 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p) h = std::rotl(h ^ (static_cast<unsigned char>(*p) * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

}  // namespace

DiskVersion::DiskVersion(const fso::FileStamp& stamp, std::string_view bytes, std::int64_t takenNs)
    : known_(true), stamp_(stamp), size_(bytes.size()), hash_(Hash(bytes)), takenNs_(takenNs) {}

std::uint64_t DiskVersion::Hash(std::string_view bytes) {
    return ContentHash(bytes);
}

DiskVersion::Now DiskVersion::Compare(const std::string& nativePath, fso::FileStamp* stamp) const {
    const fso::FileStamp now = fso::StampOf(nativePath);
    if (stamp) *stamp = now;
    if (!now.exists) return Now::Gone;
    // A file last written well before it was read cannot have been rewritten since without its
    // stamp changing.
    if (now == stamp_ && stamp_.mtimeNs < takenNs_ - kTickNs) return Now::Same;
    std::string bytes;
    if (!fso::ReadFile(nativePath, bytes)) return Now::Changed;
    return bytes.size() == size_ && Hash(bytes) == hash_ ? Now::Same : Now::Changed;
}

}  // namespace vbide
