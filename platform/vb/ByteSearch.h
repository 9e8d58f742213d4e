#pragma once
// Searches of text for a few bytes many at a time, for the readers that look at every byte of a
// project (line ends, statement separators, the words that bound a procedure).  This file holds the
// processor's side only: sixteen bytes a step where it has SSE2 (a plain loop stands in elsewhere),
// and eight bytes a step in a 64-bit number on any processor.  Each caller keeps its own predicate;
// a port to another processor touches this file alone.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vb::bytes {

// --- Sixteen bytes a step ---

namespace detail {
// Bit i set where p[i] | orBits (i < 16) is one of `wanted`.
template <class... Wanted>
inline std::uint32_t OredMatchMask16(const char* p, char orBits, Wanted... wanted) {
#if defined(__SSE2__)
    const __m128i x =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(orBits));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(wanted))))), ...);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(hit));
#else
    std::uint32_t mask = 0;
    for (int i = 0; i < 16; ++i) {
        const char c = static_cast<char>(p[i] | orBits);
        if (((c == static_cast<char>(wanted)) || ...)) mask |= std::uint32_t{1} << i;
    }
    return mask;
#endif
}
}  // namespace detail

// Bit i set where p[i] (i < 16) is one of `wanted`.
template <class... Wanted>
inline std::uint32_t MatchMask16(const char* p, Wanted... wanted) {
    return detail::OredMatchMask16(p, 0, wanted...);
}

// The same for ASCII letters in either case: `wanted` are lower-case letters, and p[i] counts in
// upper case too (its case bit, 0x20, is set before the comparison).
template <class... Wanted>
inline std::uint32_t CaselessMatchMask16(const char* p, Wanted... wanted) {
    return detail::OredMatchMask16(p, 0x20, wanted...);
}

// Bit i set where p[i] (i < 16) lies in [low, high], both taken as unsigned bytes.
inline std::uint32_t RangeMask16(const char* p, char low, char high) {
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i in = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(low)), x),
                                     _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(high)), x));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(in));
#else
    std::uint32_t mask = 0;
    for (int i = 0; i < 16; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= static_cast<unsigned char>(low) && c <= static_cast<unsigned char>(high))
            mask |= std::uint32_t{1} << i;
    }
    return mask;
#endif
}

// The position of the lowest bit of a mask that is not 0: the first match of its sixteen bytes.
inline std::size_t FirstOfMask(std::uint32_t mask) {
    return static_cast<std::size_t>(std::countr_zero(mask));
}

// How many bytes of `text` are `c`.  The baseline processor has no instruction to count the bits of
// a mask, so each byte lane counts its own matches, for at most 255 steps.
inline std::size_t CountOf(std::string_view text, char c) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    while (i + 16 <= n) {
        __m128i hits = _mm_setzero_si128();
        for (int step = 0; step < 255 && i + 16 <= n; ++step, i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            hits = _mm_sub_epi8(hits, _mm_cmpeq_epi8(x, wanted));
        }
        const __m128i sums = _mm_sad_epu8(hits, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < n; ++i) count += p[i] == c ? 1 : 0;
    return count;
}

// --- Eight bytes a step, in a 64-bit number ---

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;  // one in each byte
inline constexpr std::uint64_t kHighs = kOnes * 0x80;         // the high bit of each byte
inline constexpr std::uint64_t kCaseBits = kOnes * 0x20;      // the ASCII case bit of each byte

// The eight bytes at `p` as one number, the first in the lowest byte where the processor is
// little-endian (the marks below then find the first match; see kMarksInOrder).
inline std::uint64_t Load8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// The high bit of each zero byte of `x` is set (the classic (x - 1) & ~x & 0x80 per byte).  Exact
// for "some byte is zero"; past the lowest true mark a borrow may add false ones, so only the lowest
// mark tells a position.
inline constexpr std::uint64_t ZeroByteMarks(std::uint64_t x) {
    return (x - kOnes) & ~x & kHighs;
}

// The same for the bytes of `x` equal to `c`.
inline constexpr std::uint64_t ByteMarks(std::uint64_t x, char c) {
    return ZeroByteMarks(x ^ (kOnes * static_cast<unsigned char>(c)));
}

// Whether the lowest mark is the first byte in memory: where it is not, the marks still tell whether
// a byte matched, but not which one.
inline constexpr bool kMarksInOrder = std::endian::native == std::endian::little;

// The byte (0 to 7) of the lowest mark of `marks`, not 0.
inline std::size_t FirstMarked(std::uint64_t marks) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// Whether no byte of `text` lies in the upper half (0x80 to 0xFF): eight bytes a step, since every
// text a large read hands over is asked.
inline bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
        if (Load8(text.data() + i) & kHighs) return false;
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// The eight bytes of `x`, all below 0x80, with the lower-case letters 'a' to 'z' in upper case.
// Adding 0x80 - 'a' to a byte sets its high bit from 'a' on, adding 0x80 - 'z' - 1 from the byte
// after 'z' on; the two differ on the lower-case letters only, and 0x80 >> 2 is the case bit.  (No
// byte carries into the next: each stays below 0x100.)
inline constexpr std::uint64_t UpperAscii8(std::uint64_t x) {
    const std::uint64_t fromA = x + kOnes * (0x80 - 'a');
    const std::uint64_t pastZ = x + kOnes * (0x80 - 'z' - 1);
    return x ^ (((fromA ^ pastZ) & kHighs) >> 2);
}

}  // namespace vb::bytes
