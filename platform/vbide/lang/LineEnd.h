#pragma once
// How a line of a user's file ends.  A module's lines keep theirs from the file they were read from
// to the file they are written to, through every edit, so that a file several tools wrote (CRLF,
// LF, CR alone, mixed line by line) comes back with the ends it had.
#include <cstdint>
#include <string_view>

namespace vbide {

enum class LineEnd : std::uint8_t { CrLf, Lf, Cr };

inline std::string_view LineEndText(LineEnd end) {
    return end == LineEnd::CrLf ? std::string_view("\r\n") : end == LineEnd::Lf ? std::string_view("\n") : std::string_view("\r");
}

}  // namespace vbide
