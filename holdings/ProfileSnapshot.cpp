/*
 * Parses profile text in one pass into folded section names, each mapping folded keys to values,
 * and answers lookups from that map. Lines are split on LF, a trailing CR is dropped, and blanks
 * and tabs are trimmed. Only the first header of a section name opens a map. Comment lines and
 * lines without '=' are skipped, and a matching pair of quotes around a value is removed. Get
 * folds its arguments the same way and truncates like a fixed-size buffer.
 */
#include "holdings/ProfileSnapshot.h"

#include <string_view>
#include <unordered_set>

#include "platform/fso/FileSystem.h"
#include "platform/vb/Strings.h"

namespace holdings {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Names compare without letter case, Windows-1252 letters included.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = vb::UCaseChar(c);
    return out;
}

}  // namespace

ProfileSnapshot ProfileSnapshot::FromFile(const std::string& fileName) {
    std::string text;
    // On a failed read the text is cleared, so the snapshot comes out empty.
    if (!fso::ReadFile(fileName, text)) text.clear();
    return FromText(text);
}

ProfileSnapshot ProfileSnapshot::FromText(const std::string& text) {
    ProfileSnapshot snap;
    std::unordered_set<std::string> seen;
    std::unordered_map<std::string, std::string>* current = nullptr;
    const std::string_view all(text);
    for (std::size_t pos = 0; pos < all.size();) {
        const std::size_t lf = all.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? all.size() : lf;
        const std::size_t next = lf == std::string_view::npos ? all.size() : lf + 1;
        if (end > pos && all[end - 1] == '\r') --end;
        const std::string_view line = Trim(all.substr(pos, end - pos));
        pos = next;
        if (!line.empty() && line.front() == '[') {
            // The last ']' closes the name, so "[a]b]" names "a]b". A '[' line with no ']' falls
            // through and is handled as an ordinary line.
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos && close != 0) {
                // Only the first section of a name counts; later ones are passed over.
                const std::string name = Fold(Trim(line.substr(1, close - 1)));
                // A repeated section sets current to null, so its keys are skipped until the next
                // header.
                current = seen.insert(name).second ? &snap.sections_[name] : nullptr;
                continue;
            }
        }
        if (!current || line.empty() || line.front() == ';') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // Only a pair of the same quote is stripped: "x" gives x, while a value opened with one
        // kind of quote and closed with the other is kept as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first key of a name wins.
        current->emplace(Fold(Trim(line.substr(0, eq))), std::string(value));
    }
    return snap;
}

std::string ProfileSnapshot::Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                                 std::size_t size) const {
    std::string value = defaultValue;
    const auto s = sections_.find(Fold(Trim(section)));
    if (s != sections_.end()) {
        const auto k = s->second.find(Fold(Trim(key)));
        if (k != s->second.end()) value = k->second;
    }
    // A value that would not fit with a terminator is cut to size - 1 characters, and size 0 gives
    // "". For example, "abcdef" with size 4 gives "abc".
    if (value.size() >= size) value.resize(size == 0 ? 0 : size - 1);
    return value;
}

}  // namespace holdings
