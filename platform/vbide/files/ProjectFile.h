#pragma once
// A .vbp file as lines: the keys (`Type=`, `Reference=`, `Module=name; path`, `Startup=`, ...) and
// the trailing `[Section]` blocks, all kept in file order so that an untouched project file is
// written back byte for byte.  A line that lists a component remembers that component, so that a
// rename, a new path, an added or a removed component rewrites only its own line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/model/Fwd.h"
#include "platform/vbide/files/LineFile.h"

namespace vbide {

class ProjectFile {
public:
    struct Entry {
        std::string text;
        std::weak_ptr<VBComponent> component;  // set on component lines whose component loaded
    };

    // Raises vb::Error 321 for a file that is not a project file (binary data, no `Type=` key).
    static std::unique_ptr<ProjectFile> Parse(std::string_view bytes);
    // The file of a new project of that type and name.
    static std::unique_ptr<ProjectFile> New(long projectType, const std::string& name);

    std::string Save() const;

    // The value of the first `key=` line before the sections, quotes removed; "" when missing.
    std::string Value(std::string_view key) const;
    bool Has(std::string_view key) const;
    long Count(std::string_view key) const;
    // Sets the first `key=` line (the value as written, quotes included), or adds one before the
    // sections.
    void SetValue(std::string_view key, const std::string& rawValue);

    std::vector<Entry>& Entries() { return entries_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The index of the first `[Section]` line (entries_.size() when none).
    std::size_t SectionStart() const;
    // Where a new component line goes: after the last component, Object or Reference line.
    std::size_t ComponentInsertPoint() const;

    // Key and value of a key line ("" key for section lines, blank lines and others).
    static std::string_view KeyOf(std::string_view line);
    static std::string_view ValueOf(std::string_view line);
    // The component type a key lists (vbext_ct_*), 0 for other keys.
    static long ComponentTypeOfKey(std::string_view key);
    static const char* KeyOfComponentType(long type);
    // The path part of a component line's value (`name; path`, `path`, `"path"`).
    static std::string PathOfValue(std::string_view key, std::string_view value);
    static std::string NameOfValue(std::string_view key, std::string_view value);
    // A component line for the given type, name and path.
    static std::string ComponentLine(long type, const std::string& name, const std::string& idePath);

    // What is said of a line of a project or group file that could not be loaded: the line, then
    // `reason`.  A line too long to read (a damaged file) is cut, its length said, and so is a long
    // word of the reason (the path the line gives), so that the line is told once, in a few lines.
    static std::string NotLoaded(std::string_view line, std::string_view reason);

    static const char* TypeWord(long projectType);
    static long ProjectTypeOfWord(std::string_view word);

private:
    std::vector<Entry> entries_;
    LineFile lines_;
};

}  // namespace vbide
