#pragma once
// The settings store in memory, and its text form in the settings file.
//
// The file is UTF-8, one section per header line "[application\section]" followed by its
// "key=value" lines; lines starting with ";" are comments.  Names and values are written with
// "%XX" for "%", line breaks and other control characters, so any text survives; a key also
// escapes "=", "[" and ";", and the section escapes "\" (the last raw "\" of a header ends the
// application).  Files of the earlier writer, known by their first line, escaped "\" in the
// application instead and are read so.
//
// People edit the file by hand, so it is read as the profile functions read INI files (blanks
// around a name and a value do not count; names compare without letter case) and written as an
// edit of the text read: a write changes only the lines of the keys whose value changed, adds a new
// key at the end of its section and a new section at the end of the file, and leaves comments, blank
// lines, order, line ends and the bytes of every other line (in whatever encoding) as they were.
// A section whose header holds no "\" is not the store's (the user's "[Notes]", or "[Notes" missing
// its "]"): every line of it is kept as text, whatever it holds, as are the lines above the first
// header.  Only lines of the store's own sections that cannot be read (no "=", a name or value that
// does not decode, everything under a header of the store's that cannot be read) are left out (a
// copy of the damaged file is kept first, see Settings.cpp).
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace registry {

class SettingsData {
  public:
    struct Section {
        std::string app;   // Windows-1252, as given by the first writer
        std::string name;  // may hold "\" for subsections
        std::vector<std::pair<std::string, std::string>> entries;
    };

    // Lines of one of the store's own sections that could not be read: its header as written, and
    // their 1-based numbers (the header's own when it is the header that cannot be read).
    struct SetAside {
        std::string header;
        std::vector<std::size_t> lines;
    };
    // Reads the file's text.  Returns false when some line of the store's own sections could not be
    // read (it is skipped, and left out when the text is written); `setAside` then lists them, by
    // section.  A name or value that is not UTF-8 is read as Windows-1252, as an editor of that
    // encoding wrote it.
    bool Parse(const std::string& utf8, std::vector<SetAside>* setAside = nullptr);
    std::string Serialize() const;

    // Names compare without letter case, as in the registry.
    const std::string* Find(const std::string& app, const std::string& section, const std::string& key) const;
    const Section* FindSection(const std::string& app, const std::string& section) const;
    void Set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value);
    bool DeleteKey(const std::string& app, const std::string& section, const std::string& key);
    // Removes the section and every subsection below it; "" removes all sections of the application.
    bool DeleteSection(const std::string& app, const std::string& section);

    const std::vector<Section>& Sections() const { return sections_; }
    std::size_t KeyCount() const;
    // Whether there is anything of anyone's in it: a key, or a line other than blanks and the header
    // comment this writer puts first.
    bool HoldsText() const;

  private:
    // A line of the text read, as it was.
    struct Line {
        // Repeat: a later line of a key already read (only in a hand-edited file), which reading
        // ignores; it goes with its key and its section.
        enum class Kind { Text, Header, Entry, Repeat, Unreadable };
        Kind kind = Kind::Text;
        std::string text;  // without its end
        std::string end;   // "\n", "\r\n", "\r", or "" for a last line without one
        std::string section;  // Header, Entry, Repeat: the folded section it belongs to
        std::string key, value;  // Entry, Repeat: as read
        bool rewrite = false;  // a header in the earlier writer's form: written anew
    };

    Section& SectionFor(const std::string& app, const std::string& section);
    void Reindex();

    std::vector<Section> sections_;
    // Folded "app\section" -> index into sections_, and per section folded key -> index into entries.
    std::unordered_map<std::string, std::size_t> sectionIndex_;
    std::vector<std::unordered_map<std::string, std::size_t>> keyIndex_;
    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
};

}  // namespace registry
