#pragma once
// The IDE's window captions are made of a few things that seldom change: the names of projects and
// components, the active project, the selected component, run mode, and which windows show what.
// The IDE brings every caption up to date before each event it raises (a save raises two for every
// file); counting each change of those lets it make the captions again only after one.
#include <cstdint>

namespace vbide {

class CaptionInputs {
public:
    static void Changed() noexcept { ++count_; }
    static std::uint64_t Count() noexcept { return count_; }

private:
    static inline std::uint64_t count_ = 1;
};

}  // namespace vbide
