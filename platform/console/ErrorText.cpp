/*
 * Writes a vb::Error as "error N: description", turning each single-quoted path that starts with a
 * backslash into a slashed path. "File not found: '\home\me\x.vbp'" becomes "File not found:
 * '/home/me/x.vbp'".
 */
#include "platform/console/ErrorText.h"

#include <algorithm>

#include "platform/vb/Error.h"

namespace console {

std::string PathAsWritten(const std::string& path) {
    // Only a path starting at the root changes, so "C:\x" and "x\y" stay as they are.
    if (path.empty() || path[0] != '\\') return path;
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string AsWritten(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('\'', at);
        const std::size_t close = open == std::string::npos ? open : text.find('\'', open + 1);
        // A quote left without a partner ends the scan, and the rest is copied unchanged.
        if (close == std::string::npos) break;
        const std::string quoted = text.substr(open + 1, close - open - 1);
        out += text.substr(at, open + 1 - at);
        out += PathAsWritten(quoted);
        out += '\'';
        at = close + 1;
    }
    return out + text.substr(at);
}

std::string ErrorText(const vb::Error& e) {
    return "error " + std::to_string(e.Number()) + ": " + AsWritten(e.Description());
}

}  // namespace console
