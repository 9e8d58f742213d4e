/*
 * Holds a project file as its lines in order, so that keys can be read, changed and added while
 * everything else is written back untouched. Parse and New split their text through LineFile,
 * which keeps the file's line ends so that Save can restore them with Join. Keys count only before
 * the first section line: Value, Count, SetValue and ComponentInsertPoint all stop at
 * SectionStart. Component lines are matched to component types through one table, which both
 * directions of lookup share.
 */
#include "platform/vbide/files/ProjectFile.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {
namespace {

// Pairs a component key word in the project file with its component type constant.
struct KeyType {
    const char* key;
    long type;
};

// The order is also the order of lookup for a type's key: forms are written as `Form=` whether
// they are MDI forms or not.
constexpr KeyType kComponentKeys[] = {
    {"Module", vbext_ct_StdModule},          {"Class", vbext_ct_ClassModule},
    {"Form", vbext_ct_VBForm},               {"Form", vbext_ct_VBMDIForm},
    {"UserControl", vbext_ct_UserControl},   {"PropertyPage", vbext_ct_PropPage},
    {"UserDocument", vbext_ct_DocObject},    {"Designer", vbext_ct_ActiveXDesigner},
    {"RelatedDoc", vbext_ct_RelatedDocument}, {"ResFile32", vbext_ct_ResFile},
};

// After trimming blanks, a line is a section header when it begins with '[' and ends with ']', so
// "[]" counts and a lone "[" does not.
bool IsSectionLine(std::string_view line) {
    line = TrimBlanks(line);
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

}  // namespace

// A NUL anywhere refuses the whole file before it is split. A file that has sections but no Type
// key before them is refused too.
std::unique_ptr<ProjectFile> ProjectFile::Parse(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        throw vb::Error(kErrBadFileFormat, "Invalid file format: the project file holds binary data");
    }
    auto f = std::make_unique<ProjectFile>();
    std::vector<std::string> lines;
    f->lines_ = LineFile::Split(bytes, lines);
    f->entries_.reserve(lines.size());
    for (auto& l : lines) f->entries_.push_back({std::move(l), {}});
    if (!f->Has("Type")) throw vb::Error(kErrBadFileFormat, "Invalid file format: not a project file (no Type)");
    return f;
}

// The text is split just as read bytes would be, so that lines_ records CRLF as the file's form
// and a final line end.
std::unique_ptr<ProjectFile> ProjectFile::New(long projectType, const std::string& name) {
    auto f = std::make_unique<ProjectFile>();
    const std::string eol = "\r\n";
    std::string text = std::string("Type=") + TypeWord(projectType) + eol;
    text += "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\WINDOWS\\system32\\stdole2.tlb#OLE Automation" + eol;
    // A new project has no component yet, so nothing to start with.
    text += "Startup=\"(None)\"" + eol;
    text += "Name=\"" + name + "\"" + eol;
    std::vector<std::string> lines;
    f->lines_ = LineFile::Split(text, lines);
    for (auto& l : lines) f->entries_.push_back({std::move(l), {}});
    return f;
}

// Join gives each entry's text back the end of the line it matches in the file as read.
std::string ProjectFile::Save() const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const auto& e : entries_) lines.push_back(e.text);
    return lines_.Join(lines);
}

// A section line has no key even if it holds '='. A line without '=' has an empty key, and the key
// is not trimmed: for "Name=\"P\"" it is "Name".
std::string_view ProjectFile::KeyOf(std::string_view line) {
    if (IsSectionLine(line)) return {};
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

// Takes everything after the first '=': "Startup=\"(None)\"" gives "\"(None)\"", which Value then
// unquotes.
std::string_view ProjectFile::ValueOf(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

// Returns the index of the first section line, or the entry count when there is none; keys live in
// [0, that).
std::size_t ProjectFile::SectionStart() const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (IsSectionLine(entries_[i].text)) return i;
    }
    return entries_.size();
}

// The first matching key wins. An absent key returns "" just as an empty value does, so use Has to
// tell them apart.
std::string ProjectFile::Value(std::string_view key) const {
    const std::size_t end = SectionStart();
    for (std::size_t i = 0; i < end; ++i) {
        if (SameName(KeyOf(entries_[i].text), key)) return Unquote(ValueOf(entries_[i].text));
    }
    return {};
}

bool ProjectFile::Has(std::string_view key) const {
    return Count(key) > 0;
}

// Keys such as Reference and Module may repeat, so this counts rather than stops.
long ProjectFile::Count(std::string_view key) const {
    const std::size_t end = SectionStart();
    long n = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (SameName(KeyOf(entries_[i].text), key)) ++n;
    }
    return n;
}

// Replaces the first match and keeps the key's spelling from the file; `rawValue` is written as
// given, so the caller adds any quotes. With entries Type, Name, "", [X], end is 3 and a new key
// goes in at 2.
void ProjectFile::SetValue(std::string_view key, const std::string& rawValue) {
    const std::size_t end = SectionStart();
    for (std::size_t i = 0; i < end; ++i) {
        if (SameName(KeyOf(entries_[i].text), key)) {
            entries_[i].text = std::string(KeyOf(entries_[i].text)) + "=" + rawValue;
            return;
        }
    }
    // Before the blank line that separates the keys from the sections, if there is one.
    std::size_t at = end;
    while (at > 0 && TrimBlanks(entries_[at - 1].text).empty()) --at;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), {std::string(key) + "=" + rawValue, {}});
}

// Places a new component after the last component, Object or Reference key; failing that, after
// Type; failing that, at 0. With Type, Reference, Form, Name this gives 3.
std::size_t ProjectFile::ComponentInsertPoint() const {
    const std::size_t end = SectionStart();
    std::size_t at = 0;
    bool found = false;
    for (std::size_t i = 0; i < end; ++i) {
        const auto key = KeyOf(entries_[i].text);
        if (ComponentTypeOfKey(key) != 0 || SameName(key, "Object") || SameName(key, "Reference")) {
            at = i + 1;
            found = true;
        }
    }
    if (found) return at;
    for (std::size_t i = 0; i < end; ++i) {
        if (SameName(KeyOf(entries_[i].text), "Type")) return i + 1;
    }
    return 0;
}

// Returns 0 for a key that is not a component. "Form" always finds VBForm first, so a key never
// yields an MDI form.
long ProjectFile::ComponentTypeOfKey(std::string_view key) {
    for (const auto& k : kComponentKeys) {
        if (SameName(key, k.key)) return k.type;
    }
    return 0;
}

// An MDI form gives "Form"; a type missing from the table gives "".
const char* ProjectFile::KeyOfComponentType(long type) {
    for (const auto& k : kComponentKeys) {
        if (k.type == type) return k.key;
    }
    return "";
}

// A Module or Class value is "name; path", so the path is what follows the first ';'.
std::string ProjectFile::PathOfValue(std::string_view key, std::string_view value) {
    if (SameName(key, "Module") || SameName(key, "Class")) {
        const auto semi = value.find(';');
        if (semi != std::string_view::npos) value = value.substr(semi + 1);
    }
    return Unquote(value);
}

// Gives the trimmed part before ';', or "" for other keys and for values without ';'.
std::string ProjectFile::NameOfValue(std::string_view key, std::string_view value) {
    if (SameName(key, "Module") || SameName(key, "Class")) {
        const auto semi = value.find(';');
        if (semi != std::string_view::npos) return std::string(TrimBlanks(value.substr(0, semi)));
    }
    return {};
}

// A 500-character line becomes its first 100 characters, "...", its last 12, then " (500
// characters)". Any word of `reason` longer than 300 is cut the same way.
std::string ProjectFile::NotLoaded(std::string_view line, std::string_view reason) {
    // Far longer than any line a tool writes, and short enough to read in a terminal.
    constexpr std::size_t kLongest = 300;
    // Its start and its end: the end holds the extension, and the quote that closes a path.
    const auto cut = [](std::string_view text) {
        return std::string(text.substr(0, 100)).append("...").append(text.substr(text.size() - 12));
    };
    std::string said;
    if (line.size() <= kLongest) {
        said = line;
    } else {
        said.append(cut(line)).append(" (").append(std::to_string(line.size())).append(" characters)");
    }
    said += ": ";
    // Each step moves past the space it stopped at, so runs of spaces are kept as they are.
    for (std::size_t at = 0; at < reason.size();) {
        std::size_t end = reason.find(' ', at);
        if (end == std::string_view::npos) end = reason.size();
        const std::string_view word = reason.substr(at, end - at);
        said.append(word.size() <= kLongest ? std::string(word) : cut(word));
        if (end < reason.size()) said += ' ';
        at = end + 1;
    }
    return said;
}

// The reverse of NameOfValue and PathOfValue: modules and classes are written as "name; path", and
// a resource file's path in quotes.
std::string ProjectFile::ComponentLine(long type, const std::string& name, const std::string& idePath) {
    const std::string key = KeyOfComponentType(type);
    if (type == vbext_ct_StdModule || type == vbext_ct_ClassModule) return key + "=" + name + "; " + idePath;
    if (type == vbext_ct_ResFile) return key + "=\"" + idePath + "\"";
    return key + "=" + idePath;
}

// Every other type, the standard EXE included, is written as "Exe".
const char* ProjectFile::TypeWord(long projectType) {
    switch (projectType) {
        case vbext_pt_ActiveXExe: return "OleExe";
        case vbext_pt_ActiveXDll: return "OleDll";
        case vbext_pt_ActiveXControl: return "Control";
        default: return "Exe";
    }
}

// An unknown word reads as a standard EXE.
long ProjectFile::ProjectTypeOfWord(std::string_view word) {
    word = TrimBlanks(word);
    if (SameName(word, "OleExe")) return vbext_pt_ActiveXExe;
    if (SameName(word, "OleDll")) return vbext_pt_ActiveXDll;
    if (SameName(word, "Control")) return vbext_pt_ActiveXControl;
    return vbext_pt_StandardExe;
}

}  // namespace vbide
