#pragma once
// The number that names a macro hot key in MacroDefs.Key: the letter's virtual-key code (65 for A
// to 90 for Z) for Ctrl+Shift+letter, 100 more for Ctrl+Alt+letter.  The macro definitions window
// offers the two combinations of 21 letters; C, I, J, V and X have no hot key (the IDE keeps them).
#include <array>
#include <string>

namespace codedb {

// The letters with a hot key, in alphabetical order.
inline constexpr std::array<char, 21> kHotKeyLetters = {'A', 'B', 'D', 'E', 'F', 'G', 'H', 'K', 'L', 'M', 'N',
                                                        'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'W', 'Y', 'Z'};
inline constexpr long kCtrlAltOffset = 100;
inline constexpr int kHotKeyCount = 42;

// The code of Ctrl+Shift+letter or Ctrl+Alt+letter; -1 for a letter without a hot key.
long HotKeyCode(char letter, bool ctrlAlt);

// True for the 42 codes of the hot keys.
bool IsHotKeyCode(long code);

// "Ctrl+Shift+A", "Ctrl+Alt+Z"; "" for a code that names no hot key.
std::string HotKeyName(long code);

// The hot key at a position of the macro definitions window's list: 0 to 20 the Ctrl+Alt keys,
// 21 to 41 the Ctrl+Shift keys, each in letter order.  -1 outside 0 to 41.
long HotKeyCodeAt(int position);

}  // namespace codedb
