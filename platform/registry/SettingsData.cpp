#include "platform/registry/SettingsData.h"

#include <string_view>
#include <unordered_map>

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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// `extra` lists the characters that need "%XX" in this position besides "%" and control characters.
// A blank at either end is escaped too: the reader trims blanks around names and values.
std::string Escape(const std::string& ansi, std::string_view extra) {
    const std::string utf8 = vb::Utf8FromAnsi(ansi);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char ch = utf8[i];
        const auto c = static_cast<unsigned char>(ch);
        const bool edgeBlank = ch == ' ' && (i == 0 || i + 1 == utf8.size());
        if (IsControl(c) || ch == '%' || edgeBlank || extra.find(ch) != std::string_view::npos) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

constexpr std::string_view kKeyExtra = "=[;";

std::string HeaderText(const std::string& app, const std::string& name) {
    // The application keeps its "\" as the user reads it ("Quorvane\Quorvane - Workbench"); the
    // section's, rarer, are escaped so that the last raw one is the split.
    return "[" + Escape(app, "") + "\\" + Escape(name, "\\") + "]";
}

std::string EntryText(const std::string& key, const std::string& value) {
    return Escape(key, kKeyExtra) + "=" + Escape(value, "");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Back to Windows-1252; false for a broken escape, which leaves nothing to keep.  Text that is not
// UTF-8 was written so by an editor that saves Windows-1252: its bytes are its characters.  A
// character Windows-1252 cannot hold reads as "?", as everywhere in the IDE; the line itself is
// kept as written until its key is given another value.
bool Unescape(std::string_view text, std::string& ansi) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            utf8 += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        utf8 += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    ansi = vb::IsWellFormedUtf8(utf8) ? vb::AnsiFromUtf8(utf8) : std::move(utf8);
    return true;
}

std::string Fold(const std::string& s) {
    return vb::UCase(s);
}

std::string SectionKey(const std::string& app, const std::string& section) {
    // The length keeps "a\b"+"c" apart from "a"+"b\c".
    return std::to_string(app.size()) + ":" + Fold(app) + "\\" + Fold(section);
}

}  // namespace

bool SettingsData::Parse(const std::string& utf8, std::vector<SetAside>* setAside) {
    sections_.clear();
    lines_.clear();
    Reindex();
    if (setAside) setAside->clear();
    bool sound = true;
    std::size_t lineNo = 0;
    // The header of the store's section the lines now read belong to, as written.
    std::string header;
    auto damage = [&] {
        sound = false;
        if (!setAside) return;
        if (setAside->empty() || setAside->back().header != header) setAside->push_back(SetAside{header, {}});
        setAside->back().lines.push_back(lineNo);
    };
    Section* current = nullptr;
    bool inBadSection = false;  // entries under a broken header belong nowhere
    // Under a section the store does not own (a header without "\\", the user's own), or above the
    // first header: the user's text, kept as it is like a comment.
    bool inOthers = true;
    std::string_view rest(utf8);
    byteOrderMark_ = rest.substr(0, 3) == "\xEF\xBB\xBF";
    if (byteOrderMark_) rest.remove_prefix(3);
    const bool appEscapes = rest.substr(0, vb::TextLineAt(rest, 0).end) == kFirstLineOfAppEscapes;
    while (!rest.empty()) {
        ++lineNo;
        // Lines end in LF, CRLF or (from other tools) CR alone; a CR inside a name or value is
        // always written as "%0D", so a raw one can only be a line end.
        const vb::TextLine at = vb::TextLineAt(rest, 0);
        Line& kept = lines_.emplace_back();
        kept.text = std::string(rest.substr(0, at.end));
        kept.end = std::string(rest.substr(at.end, at.next - at.end));
        rest.remove_prefix(at.next);
        const std::string_view line = TrimBlanks(kept.text);
        if (line.empty() || line[0] == ';') {
            // The earlier writer's first line gives way to this writer's: the headers change form.
            if (appEscapes && lineNo == 1) kept.text = kFirstLine;
            continue;
        }
        kept.kind = Line::Kind::Unreadable;
        if (line[0] == '[') {
            current = nullptr;
            const bool closed = line.size() >= 2 && line.back() == ']';
            const std::string_view inside = TrimBlanks(closed ? line.substr(1, line.size() - 2) : line.substr(1));
            const auto split = appEscapes ? inside.find('\\') : inside.rfind('\\');
            // No "\\": a section of the user's own, whatever else is wrong with its header; what
            // follows is the user's too.
            if (split == std::string_view::npos) {
                kept.kind = Line::Kind::Text;
                inBadSection = false;
                inOthers = true;
                continue;
            }
            header = std::string(line);
            inBadSection = true;
            inOthers = false;
            std::string app, name;
            if (!closed || !Unescape(TrimBlanks(inside.substr(0, split)), app) ||
                !Unescape(TrimBlanks(inside.substr(split + 1)), name)) {
                damage();
                continue;
            }
            current = &SectionFor(app, name);
            inBadSection = false;
            kept.kind = Line::Kind::Header;
            kept.section = SectionKey(app, name);
            kept.rewrite = appEscapes;
            continue;
        }
        if (inOthers) {
            kept.kind = Line::Kind::Text;
            continue;
        }
        if (inBadSection) {
            damage();
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            damage();
            continue;
        }
        std::string key, value;
        if (!Unescape(TrimBlanks(line.substr(0, eq)), key) || !Unescape(TrimBlanks(line.substr(eq + 1)), value)) {
            damage();
            continue;
        }
        // A repeated key (only in a hand-edited file) keeps its first value.
        const auto index = static_cast<std::size_t>(current - sections_.data());
        auto& keys = keyIndex_[index];
        kept.kind = Line::Kind::Repeat;
        if (keys.emplace(Fold(key), current->entries.size()).second) {
            current->entries.emplace_back(key, value);
            kept.kind = Line::Kind::Entry;
        }
        kept.section = SectionKey(current->app, current->name);
        kept.key = std::move(key);
        kept.value = std::move(value);
    }
    return sound;
}

std::string SettingsData::Serialize() const {
    std::string out;
    if (byteOrderMark_) out += "\xEF\xBB\xBF";
    // New lines end as the file's first line does.
    std::string newEnd = "\n";
    for (const auto& line : lines_) {
        if (!line.end.empty()) {
            newEnd = line.end;
            break;
        }
    }
    bool endMissing = false;  // the last line put has no end yet (the file's last line had none)
    bool blankBefore = true;  // nothing put yet, or the last line put was blank
    auto put = [&](std::string_view text, std::string_view end) {
        if (endMissing) out += newEnd;
        out += text;
        out += end;
        endMissing = end.empty();
        blankBefore = TrimBlanks(text).empty();
    };
    if (lines_.empty()) put(kFirstLine, newEnd);

    // Where each section's lines end in the text read, and which of its keys have a line.
    std::unordered_map<std::string, std::size_t> lastLine;
    std::unordered_map<std::string, std::unordered_map<std::string, bool>> keysWithLine;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Text || line.kind == Line::Kind::Unreadable) continue;
        lastLine[line.section] = i;
        if (line.kind == Line::Kind::Entry) keysWithLine[line.section][Fold(line.key)] = true;
    }
    auto putNewEntries = [&](std::size_t sectionIndex) {
        const Section& s = sections_[sectionIndex];
        const auto withLine = keysWithLine.find(SectionKey(s.app, s.name));
        for (const auto& [key, value] : s.entries) {
            if (withLine != keysWithLine.end() && withLine->second.contains(Fold(key))) continue;
            put(EntryText(key, value), newEnd);
        }
    };

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const bool inSection = line.kind == Line::Kind::Header || line.kind == Line::Kind::Entry ||
                               line.kind == Line::Kind::Repeat;
        const auto section = inSection ? sectionIndex_.find(line.section) : sectionIndex_.end();
        switch (line.kind) {
        case Line::Kind::Text:
            put(line.text, line.end);
            break;
        case Line::Kind::Unreadable:
            break;
        case Line::Kind::Header:
            if (section == sectionIndex_.end()) break;  // deleted
            if (line.rewrite) {
                const Section& s = sections_[section->second];
                put(HeaderText(s.app, s.name), line.end);
            } else {
                put(line.text, line.end);
            }
            break;
        case Line::Kind::Repeat:
            // Gone with its section or its key: it would otherwise stand outside any section, or
            // become the key's value.
            if (section != sectionIndex_.end() && keyIndex_[section->second].contains(Fold(line.key))) {
                put(line.text, line.end);
            }
            break;
        case Line::Kind::Entry: {
            if (section == sectionIndex_.end()) break;
            const auto& keys = keyIndex_[section->second];
            const auto k = keys.find(Fold(line.key));
            if (k == keys.end()) break;  // deleted
            const auto& [key, value] = sections_[section->second].entries[k->second];
            if (key == line.key && value == line.value) {
                put(line.text, line.end);
            } else {
                put(EntryText(key, value), line.end);
            }
            break;
        }
        }
        if (section != sectionIndex_.end() && lastLine.at(line.section) == i) putNewEntries(section->second);
    }
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (lastLine.contains(SectionKey(s.app, s.name))) continue;
        if (!blankBefore) put("", newEnd);
        put(HeaderText(s.app, s.name), newEnd);
        putNewEntries(i);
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

bool SettingsData::HoldsText() const {
    if (KeyCount() > 0) return true;
    for (const auto& line : lines_) {
        const std::string_view text = TrimBlanks(line.text);
        if (!text.empty() && text != kFirstLine) return true;
    }
    return false;
}

std::size_t SettingsData::KeyCount() const {
    std::size_t n = 0;
    for (const auto& s : sections_) n += s.entries.size();
    return n;
}

}  // namespace registry
