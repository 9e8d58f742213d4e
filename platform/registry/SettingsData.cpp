#include "platform/registry/SettingsData.h"

#include <string_view>

#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"
#include "platform/vb/TextLines.h"

namespace registry {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

constexpr std::string_view kFirstLine =
    "; Quorvane settings (UTF-8). \"%XX\" stands for a byte that cannot be written as is; a header's last "
    "\"\\\" ends the application name.";
// What the writer put first while it escaped "\" in the application instead of the section.  Its
// files split a header at the first raw "\": their sections may hold raw ones ("Caption\Normal").
constexpr std::string_view kFirstLineOfAppEscapes =
    "; Quorvane settings (UTF-8). \"%XX\" stands for a byte that cannot be written as is.";

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// `extra` lists the characters that need "%XX" in this position besides "%" and control characters.
std::string Escape(const std::string& ansi, std::string_view extra) {
    const std::string utf8 = vb::Utf8FromAnsi(ansi);
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsControl(c) || ch == '%' || extra.find(ch) != std::string_view::npos) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

enum class Decoded { Exact, Lossy, Broken };

// Back to Windows-1252.  Text that does not come back whole (malformed UTF-8, characters outside
// Windows-1252) is kept with "?" but counts as damage; a broken escape leaves nothing to keep.
Decoded Unescape(std::string_view text, std::string& ansi) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            utf8 += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return Decoded::Broken;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return Decoded::Broken;
        utf8 += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    ansi = vb::AnsiFromUtf8(utf8);
    return vb::Utf8FromAnsi(ansi) == utf8 ? Decoded::Exact : Decoded::Lossy;
}

std::string Fold(const std::string& s) {
    return vb::UCase(s);
}

std::string SectionKey(const std::string& app, const std::string& section) {
    // The length keeps "a\b"+"c" apart from "a"+"b\c".
    return std::to_string(app.size()) + ":" + Fold(app) + "\\" + Fold(section);
}

}  // namespace

bool SettingsData::Parse(const std::string& utf8, std::size_t* firstBadLine) {
    sections_.clear();
    Reindex();
    bool sound = true;
    std::size_t lineNo = 0;
    auto damage = [&] {
        if (sound && firstBadLine) *firstBadLine = lineNo;
        sound = false;
    };
    Section* current = nullptr;
    bool inBadSection = false;  // entries under a broken header belong nowhere
    std::string_view rest(utf8);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    const bool appEscapes = rest.substr(0, vb::TextLineAt(rest, 0).end) == kFirstLineOfAppEscapes;
    while (!rest.empty()) {
        ++lineNo;
        // Lines end in LF, CRLF or (from other tools) CR alone; a CR inside a name or value is
        // always written as "%0D", so a raw one can only be a line end.
        const vb::TextLine at = vb::TextLineAt(rest, 0);
        std::string_view line = rest.substr(0, at.end);
        rest.remove_prefix(at.next);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            current = nullptr;
            inBadSection = true;
            const auto split = appEscapes ? line.find('\\') : line.rfind('\\');
            if (line.size() < 2 || line.back() != ']' || split == std::string_view::npos) {
                damage();
                continue;
            }
            std::string app, name;
            const Decoded a = Unescape(line.substr(1, split - 1), app);
            const Decoded n = Unescape(line.substr(split + 1, line.size() - split - 2), name);
            if (a != Decoded::Exact || n != Decoded::Exact) damage();
            if (a == Decoded::Broken || n == Decoded::Broken) continue;
            current = &SectionFor(app, name);
            inBadSection = false;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || current == nullptr) {
            if (!inBadSection || eq == std::string_view::npos) damage();
            continue;
        }
        std::string key, value;
        const Decoded k = Unescape(line.substr(0, eq), key);
        const Decoded v = Unescape(line.substr(eq + 1), value);
        if (k != Decoded::Exact || v != Decoded::Exact) damage();
        if (k == Decoded::Broken || v == Decoded::Broken) continue;
        // A repeated key (only in a hand-edited file) keeps its first value.
        const auto index = static_cast<std::size_t>(current - sections_.data());
        auto& keys = keyIndex_[index];
        if (keys.emplace(Fold(key), current->entries.size()).second) {
            current->entries.emplace_back(std::move(key), std::move(value));
        }
    }
    return sound;
}

std::string SettingsData::Serialize() const {
    std::string out(kFirstLine);
    out += '\n';
    for (const auto& section : sections_) {
        // The application keeps its "\" as the user reads it ("Quorvane\Quorvane - Workbench"); the
        // section's, rarer, are escaped so that the last raw one is the split.
        out += "\n[";
        out += Escape(section.app, "");
        out += '\\';
        out += Escape(section.name, "\\");
        out += "]\n";
        for (const auto& [key, value] : section.entries) {
            out += Escape(key, "=[;");
            out += '=';
            out += Escape(value, "");
            out += '\n';
        }
    }
    return out;
}

const SettingsData::Section* SettingsData::FindSection(const std::string& app,
                                                       const std::string& section) const {
    const auto it = sectionIndex_.find(SectionKey(app, section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const std::string* SettingsData::Find(const std::string& app, const std::string& section,
                                      const std::string& key) const {
    const auto it = sectionIndex_.find(SectionKey(app, section));
    if (it == sectionIndex_.end()) return nullptr;
    const auto& keys = keyIndex_[it->second];
    const auto k = keys.find(Fold(key));
    return k == keys.end() ? nullptr : &sections_[it->second].entries[k->second].second;
}

SettingsData::Section& SettingsData::SectionFor(const std::string& app, const std::string& section) {
    const auto [it, added] = sectionIndex_.emplace(SectionKey(app, section), sections_.size());
    if (added) {
        sections_.push_back(Section{app, section, {}});
        keyIndex_.emplace_back();
    }
    return sections_[it->second];
}

void SettingsData::Set(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) {
    Section& s = SectionFor(app, section);
    auto& keys = keyIndex_[static_cast<std::size_t>(&s - sections_.data())];
    const auto [it, added] = keys.emplace(Fold(key), s.entries.size());
    if (added) {
        s.entries.emplace_back(key, value);
    } else {
        s.entries[it->second].second = value;
    }
}

bool SettingsData::DeleteKey(const std::string& app, const std::string& section, const std::string& key) {
    const auto it = sectionIndex_.find(SectionKey(app, section));
    if (it == sectionIndex_.end()) return false;
    auto& keys = keyIndex_[it->second];
    const auto k = keys.find(Fold(key));
    if (k == keys.end()) return false;
    auto& entries = sections_[it->second].entries;
    const std::size_t gone = k->second;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(gone));
    keys.erase(k);
    for (auto& [folded, index] : keys) {
        if (index > gone) --index;
    }
    return true;
}

bool SettingsData::DeleteSection(const std::string& app, const std::string& section) {
    const std::string foldedApp = Fold(app);
    const std::string foldedSection = Fold(section);
    const std::string below = foldedSection + "\\";
    const auto before = sections_.size();
    std::erase_if(sections_, [&](const Section& s) {
        if (s.app.size() != app.size() || Fold(s.app) != foldedApp) return false;
        if (section.empty()) return true;
        const std::string name = Fold(s.name);
        return name == foldedSection || name.starts_with(below);
    });
    if (sections_.size() == before) return false;
    Reindex();
    return true;
}

void SettingsData::Reindex() {
    sectionIndex_.clear();
    keyIndex_.assign(sections_.size(), {});
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sectionIndex_.emplace(SectionKey(sections_[i].app, sections_[i].name), i);
        for (std::size_t j = 0; j < sections_[i].entries.size(); ++j) {
            keyIndex_[i].emplace(Fold(sections_[i].entries[j].first), j);
        }
    }
}

std::size_t SettingsData::KeyCount() const {
    std::size_t n = 0;
    for (const auto& s : sections_) n += s.entries.size();
    return n;
}

}  // namespace registry
