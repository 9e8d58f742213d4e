#pragma once
// The line ranges of one member of a code module.  Range 1 is the member's procedure (for a property
// the first of its parts found); ranges 2 and 3 are the other parts of a property, 0 and 0 when absent.
// A start line is the first line after the declaration and its continuation lines; an end line is the
// procedure's End line.  Lines are 1-based lines of the component's code module.
#include <cstdint>

namespace scrivener {

struct MemberRange {
    std::int32_t StartLine1 = 0;
    std::int32_t EndLine1 = 0;
    bool Found = false;
    std::int32_t StartLine2 = 0;
    std::int32_t EndLine2 = 0;
    std::int32_t StartLine3 = 0;
    std::int32_t EndLine3 = 0;
};

}  // namespace scrivener
