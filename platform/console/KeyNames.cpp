/*
 * Turns a key name a user writes into a KeyStroke: ParseKey strips each "modifier+" prefix into
 * vbCtrlMask, vbShiftMask or vbAltMask bits, then NamedKey turns what remains into a virtual-key
 * code, where 0 means the name is no key.
 */
#include "platform/console/KeyNames.h"

#include <map>
#include <string_view>

#include "platform/console/CommandError.h"
#include "platform/vb/Ascii.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/win/Types.h"

namespace console {

namespace {

// Expects lower-case text; tries the named keys, then one letter or digit, then F1 to F12. For
// "f12" the digits read 12, giving VK_F1 + 11; "f0" and "f13" give 0.
int NamedKey(const std::string& lower) {
    static const std::map<std::string, int> names = {
        {"enter", win::VK_RETURN},   {"return", win::VK_RETURN}, {"esc", win::VK_ESCAPE},
        {"escape", win::VK_ESCAPE},  {"tab", win::VK_TAB},       {"space", win::VK_SPACE},
        {"backspace", win::VK_BACK}, {"back", win::VK_BACK},     {"delete", win::VK_DELETE},
        {"del", win::VK_DELETE},     {"insert", win::VK_INSERT}, {"ins", win::VK_INSERT},
        {"home", win::VK_HOME},      {"end", win::VK_END},       {"pageup", win::VK_PRIOR},
        {"pgup", win::VK_PRIOR},     {"pagedown", win::VK_NEXT}, {"pgdn", win::VK_NEXT},
        {"up", win::VK_UP},          {"down", win::VK_DOWN},     {"left", win::VK_LEFT},
        {"right", win::VK_RIGHT},    {"[", win::VK_OEM_4},       {"]", win::VK_OEM_6},
    };
    const auto it = names.find(lower);
    if (it != names.end()) return it->second;
    if (lower.size() == 1) {
        const char c = lower[0];
        // Windows virtual-key codes for letters and digits equal their upper-case ASCII codes.
        if (c >= 'a' && c <= 'z') return vb::AsciiUpper(c);
        if (c >= '0' && c <= '9') return c;
    }
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        const auto n = vb::DigitsValue(std::string_view(lower).substr(1));
        if (n && *n >= 1 && *n <= 12) return win::VK_F1 + static_cast<int>(*n) - 1;
    }
    return 0;
}

}  // namespace

KeyStroke ParseKey(const std::string& name) {
    KeyStroke k;
    std::string rest = name;
    for (;;) {
        // "Ctrl+Shift+C" sets Ctrl, then Shift, leaving "C". "Ctrl++" leaves "+", which no name
        // matches, so it throws.
        const auto plus = rest.find('+');
        // A lone "+" (or one at the end) is no separator; the plus key is not needed by any command.
        if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size()) break;
        const std::string mod = vb::LCase(rest.substr(0, plus));
        // A modifier named twice only sets its bit again.
        if (mod == "ctrl" || mod == "control")
            k.shift |= win::vbCtrlMask;
        else if (mod == "shift")
            k.shift |= win::vbShiftMask;
        else if (mod == "alt")
            k.shift |= win::vbAltMask;
        else
            throw CommandError("\"" + name + "\" is not a key: unknown modifier \"" + rest.substr(0, plus) + "\"");
        rest = rest.substr(plus + 1);
    }
    k.vk = NamedKey(vb::LCase(rest));
    if (k.vk == 0) throw CommandError("\"" + name + "\" is not a key");
    return k;
}

}  // namespace console
