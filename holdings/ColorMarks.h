#pragma once
// The eight colour marks a user can give an explorer node, a shortcut or a task: colour values with
// red in the low byte, as stored in the companion file. 0 is no mark.
#include <string>

namespace holdings {

struct ColorMark {
    const char* caption;
    long color;
};

// In the order the pop-up menus list them.
inline constexpr ColorMark kColorMarks[8] = {
    {"Default", 0},      {"Red", 128},            {"Green", 32768},          {"Blue", 8388608},
    {"Bright Red", 255}, {"Bright Green", 65280}, {"Bright Blue", 16711680}, {"Gray", 8421504},
};

// The mark's caption; a value that is no mark (a hand-edited file) shows as its number.
inline std::string ColorMarkName(long color) {
    for (const auto& mark : kColorMarks) {
        if (mark.color == color) return mark.caption;
    }
    return std::to_string(color);
}

}  // namespace holdings
