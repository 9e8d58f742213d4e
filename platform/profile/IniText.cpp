#include "platform/profile/IniText.h"

#include <functional>
#include <unordered_set>

#include "platform/vb/Strings.h"
#include "platform/vb/TextLines.h"

namespace profile {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && vb::UCaseChar(a[i]) != vb::UCaseChar(b[i])) return false;
    }
    return true;
}

// Files edited by other tools may end their lines in LF or CR alone; a raw line break is never part
// of a name or value (the writer refuses one), so every CR or LF ends a line.
using Line = vb::TextLine;

Line LineAt(std::string_view text, std::size_t begin) { return vb::TextLineAt(text, begin); }

// A section header: "[" name "]" after blanks, the name ending at the line's last "]".
bool SectionName(std::string_view trimmed, std::string_view& name) {
    if (trimmed.empty() || trimmed.front() != '[') return false;
    const auto close = trimmed.rfind(']');
    if (close == std::string_view::npos || close == 0) return false;
    name = Trim(trimmed.substr(1, close - 1));
    return true;
}

// A "key=value" line (not a comment): the trimmed key and the raw text after "=".
bool KeyLine(std::string_view trimmed, std::string_view& key, std::string_view& rest) {
    if (trimmed.empty() || trimmed.front() == ';') return false;
    const auto eq = trimmed.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(trimmed.substr(0, eq));
    rest = trimmed.substr(eq + 1);
    return true;
}

// Where a key and the end of a section's content lie in the text; found by one pass.
struct Place {
    bool sectionFound = false;
    std::size_t contentEnd = 0;  // just after the section's last non-blank line (its line break included)
    bool keyFound = false;
    Line keyLine;
    std::string_view keyName;  // the key as spelled in the file
    std::string_view rawValue;
};

Place Locate(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    section = Trim(section);
    key = Trim(key);
    bool inSection = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        const std::string_view trimmed = Trim(text.substr(line.begin, line.end - line.begin));
        std::string_view name;
        if (SectionName(trimmed, name)) {
            if (inSection) break;  // only the first section of that name counts
            if (SameName(name, section)) {
                inSection = true;
                place.sectionFound = true;
                place.contentEnd = line.next;
            }
            continue;
        }
        if (!inSection || trimmed.empty()) continue;
        place.contentEnd = line.next;
        std::string_view k, rest;
        if (!place.keyFound && KeyLine(trimmed, k, rest) && SameName(k, key)) {
            place.keyFound = true;
            place.keyLine = line;
            place.keyName = k;
            place.rawValue = rest;
        }
    }
    return place;
}

// A value as the reader returns it: trimmed, then one matching pair of quotes removed.
std::string_view Unquote(std::string_view raw) {
    std::string_view v = Trim(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

bool HasLineBreak(std::string_view s) {
    return vb::FirstLineBreak(s) != std::string_view::npos;
}

}  // namespace

bool FindProfileValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string& value) {
    const Place place = Locate(text, section, key);
    if (!place.keyFound) return false;
    value.assign(Unquote(place.rawValue));
    return true;
}

std::string FoldProfileName(std::string_view name) {
    const std::string_view trimmed = Trim(name);
    std::string out(trimmed);
    for (char& c : out) c = vb::UCaseChar(c);
    return out;
}

std::size_t ProfileLayout::SlotOf(std::string_view section, std::string_view key) const {
    const std::hash<std::string_view> hash;
    const std::size_t h = hash(section);
    const std::size_t mask = slots.size() - 1;
    const std::size_t start = h ^ (hash(key) + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2));
    for (std::size_t i = start & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) return i;
        const ProfileEntry& e = entries[slots[i] - 1];
        if (e.section == section && e.key == key) return i;
    }
}

std::size_t ProfileLayout::Find(std::string_view section, std::string_view key) const {
    const std::uint32_t at = slots.empty() ? 0 : slots[SlotOf(section, key)];
    return at == 0 ? std::string_view::npos : at - 1;
}

ProfileLayout ScanProfileText(std::string_view text) {
    ProfileLayout layout;
    std::unordered_set<std::string> sectionsSeen;
    std::string current;
    bool inSection = false;
    bool repeated = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        const std::string_view trimmed = Trim(text.substr(line.begin, line.end - line.begin));
        std::string_view name;
        if (SectionName(trimmed, name)) {
            // The reader takes the header and passes over what follows its "]": that text is lost.
            if (trimmed.back() != ']') ++layout.strayLines;
            current = FoldProfileName(name);
            inSection = true;
            repeated = !sectionsSeen.insert(current).second;
            continue;
        }
        if (trimmed.empty() || trimmed.front() == ';') continue;
        std::string_view key, rest;
        if (!inSection || !KeyLine(trimmed, key, rest)) {
            ++layout.strayLines;
            continue;
        }
        layout.entries.push_back(ProfileEntry{current, FoldProfileName(key), repeated, Unquote(rest)});
    }
    // Every entry of a repeated section is shadowed already; within the first section of a name, a
    // key seen before is.  All of one name lie in that one section, so one table over the whole file
    // finds them.
    std::size_t size = 16;
    while (size < 2 * layout.entries.size()) size *= 2;
    layout.slots.assign(size, 0);
    for (std::size_t n = 0; n < layout.entries.size(); ++n) {
        ProfileEntry& e = layout.entries[n];
        if (e.shadowed) continue;
        std::uint32_t& slot = layout.slots[layout.SlotOf(e.section, e.key)];
        if (slot == 0)
            slot = static_cast<std::uint32_t>(n + 1);
        else
            e.shadowed = true;
    }
    return layout;
}

bool IsWritableEntry(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view s = Trim(section);
    const std::string_view k = Trim(key);
    if (s.empty() || k.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    return k.find('=') == std::string_view::npos && k.front() != ';' && k.front() != '[';
}

bool SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value) {
    if (!IsWritableEntry(section, key, value)) return false;
    const Place place = Locate(text, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (place.keyFound) {
        // In place, keeping the key's spelling and the line's own line break.
        out.append(text, 0, place.keyLine.begin);
        out.append(place.keyName);
        out += '=';
        out.append(value);
        out.append(text, place.keyLine.end, std::string::npos);
    } else if (place.sectionFound) {
        out.append(text, 0, place.contentEnd);
        if (place.contentEnd > 0 && text[place.contentEnd - 1] != '\n' && text[place.contentEnd - 1] != '\r')
            out += "\r\n";
        out.append(Trim(key));
        out += '=';
        out.append(value);
        out += "\r\n";
        out.append(text, place.contentEnd, std::string::npos);
    } else {
        out = text;
        if (!out.empty() && out.back() != '\n') out += "\r\n";
        if (!out.empty()) out += "\r\n";
        out += '[';
        out.append(Trim(section));
        out += "]\r\n";
        out.append(Trim(key));
        out += '=';
        out.append(value);
        out += "\r\n";
    }
    text = std::move(out);
    return true;
}

}  // namespace profile
