#pragma once
// Where a bar stands and whether it shows: what the host keeps of its bars from one session to the
// next.
#include <string>

namespace office {

struct BarLayout {
    std::string name;
    long position = 0;
    bool visible = false;
    long top = 0;
    long left = 0;
    long rowIndex = 0;
    bool operator==(const BarLayout&) const = default;
};

}  // namespace office
