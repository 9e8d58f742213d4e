#pragma once
// The settings store in memory, and its text form in the settings file.
//
// The file is UTF-8, one section per header line "[application\section]" followed by its
// "key=value" lines; lines starting with ";" are comments.  Names and values are written with
// "%XX" for "%", line breaks and other control characters, so any text survives; a key also
// escapes "=", "[" and ";", and the section escapes "\" (the last raw "\" of a header ends the
// application).  Files of the earlier writer, known by their first line, escaped "\" in the
// application instead and are read so.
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

    // Reads the file's text.  Returns false when some part was not sound (that part is skipped,
    // or kept with "?" for characters that Windows-1252 cannot hold); `firstBadLine` is then its
    // 1-based line number.
    bool Parse(const std::string& utf8, std::size_t* firstBadLine = nullptr);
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

  private:
    Section& SectionFor(const std::string& app, const std::string& section);
    void Reindex();

    std::vector<Section> sections_;
    // Folded "app\section" -> index into sections_, and per section folded key -> index into entries.
    std::unordered_map<std::string, std::size_t> sectionIndex_;
    std::vector<std::unordered_map<std::string, std::size_t>> keyIndex_;
};

}  // namespace registry
