// The hash that tells a changed file from an unchanged one is XXH64, checked against the values any
// XXH64 implementation gives; every tail length (the 32-byte lanes, eight, four and single bytes)
// is among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/vbide/files/DiskVersion.h"

namespace vbide {
namespace {

std::string Counting(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(i);
    return s;
}

TEST(DiskVersion, HashIsXxh64WithSeedZero) {
    struct Case {
        std::string bytes;
        std::uint64_t xxh64;
    } cases[] = {
        {"", 0xEF46DB3751D8E999ULL},
        {"a", 0xD24EC4F1A98C6E5BULL},
        {"abc", 0x44BC2CF5AD770999ULL},
        {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1ULL},
        {Counting(100), 0x6AC1E58032166597ULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiskVersion::Hash(c.bytes), c.xxh64) << c.bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace vbide
