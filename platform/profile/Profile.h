#pragma once
// The Win32 profile-string (INI file) functions, with the rules the companion file relies on.
// Files are Windows-1252 with CRLF line ends.
#include <string>
#include <utility>
#include <vector>

namespace profile {

// Returns the value (at most size-1 characters), or `defaultValue` when the file, section or key is missing.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName,
                                    std::size_t size = 4096);
// Creates the file/section/key as needed; replaces an existing key in place.  Returns false on failure,
// and (writing nothing) for a name or value that would not read back as itself: a line break anywhere,
// an empty name, "=" in the key, or a key starting with ";" or "[".  Another program's write that
// lands between the read and the rename is never replaced: the key is set again in what it wrote.
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName);

// A whole INI file built in memory and written at once (temporary file + rename).
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};
// Returns false (and leaves any old file untouched) when the file cannot be written or an entry is
// refused as WritePrivateProfileString refuses it.
bool WriteWholeProfile(const std::string& fileName, const std::vector<IniSection>& sections);
// The text WriteWholeProfile writes; false when an entry is refused.
bool BuildProfileText(const std::vector<IniSection>& sections, std::string& text);

}  // namespace profile
