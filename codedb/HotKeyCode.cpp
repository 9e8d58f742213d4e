/*
 * Converts between hot-key letters, their MacroDefs codes, their names and their list positions.
 * Each function checks the letter against kHotKeyLetters, and a Ctrl+Alt code is its letter's code
 * plus kCtrlAltOffset.
 */
#include "codedb/HotKeyCode.h"

#include <algorithm>

namespace codedb {

namespace {

bool IsHotKeyLetter(char letter) {
    return std::find(kHotKeyLetters.begin(), kHotKeyLetters.end(), letter) != kHotKeyLetters.end();
}

}  // namespace

long HotKeyCode(char letter, bool ctrlAlt) {
    if (!IsHotKeyLetter(letter)) return -1;
    return static_cast<long>(letter) + (ctrlAlt ? kCtrlAltOffset : 0);
}

bool IsHotKeyCode(long code) {
    // A code in the Ctrl+Alt range is first brought back to its letter. For example, 165 becomes
    // 65 (A) and passes, while 167 becomes 67 (C) and fails the letter check.
    if (code >= 'A' + kCtrlAltOffset && code <= 'Z' + kCtrlAltOffset) code -= kCtrlAltOffset;
    return code >= 'A' && code <= 'Z' && IsHotKeyLetter(static_cast<char>(code));
}

std::string HotKeyName(long code) {
    if (!IsHotKeyCode(code)) return "";
    if (code > 'Z') return std::string("Ctrl+Alt+") + static_cast<char>(code - kCtrlAltOffset);
    return std::string("Ctrl+Shift+") + static_cast<char>(code);
}

long HotKeyCodeAt(int position) {
    const int letters = static_cast<int>(kHotKeyLetters.size());
    if (position < 0 || position >= 2 * letters) return -1;
    // Position 0 gives 'A' with Ctrl+Alt, which is 165. Position 21 gives 'A' again with
    // Ctrl+Shift, which is 65. Position 41 gives 'Z', which is 90.
    return HotKeyCode(kHotKeyLetters[static_cast<std::size_t>(position % letters)], position < letters);
}

}  // namespace codedb
