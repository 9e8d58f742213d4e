#pragma once
// The profile-file rules on INI text held in memory, shared by the file functions and the fuzzer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// The value of `key` in the first section named `section` (names trimmed, compared without letter
// case), trimmed of blanks and of one matching pair of quotes.  False when section or key is missing.
bool FindProfileValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string& value);

// Sets `key` as WritePrivateProfileString does: replaces the first such key in place, adds a new key
// at the end of its section, or adds the section at the end of the text.  False (text unchanged)
// when a name or the value cannot be written as one line that reads back as the same key.
bool SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value);

// Whether the names and value fit the layout (no line breaks, a key without "=" that does not look
// like a comment or a section header).
bool IsWritableEntry(std::string_view section, std::string_view key, std::string_view value);

// Every entry of the text in file order, for telling whether a reader took in all of it.  `shadowed`
// marks an entry the reader never sees (in a repeated section, or a repeated key); `strayLines` counts
// the lines that are neither blank, a comment, a section header nor a key line, and key lines before
// the first section.  `value` is the entry's value as the reader gives it back, within the text
// scanned.
struct ProfileEntry {
    std::string section;  // folded
    std::string key;      // folded
    bool shadowed = false;
    std::string_view value;
};
struct ProfileLayout {
    std::vector<ProfileEntry> entries;
    std::size_t strayLines = 0;
    // The entry the reader gives back for a folded section and key name, the one not shadowed
    // (npos when there is none).
    std::size_t Find(std::string_view section, std::string_view key) const;
    // The slot of `slots` holding the entry of that name, else the free one where it would go.
    std::size_t SlotOf(std::string_view section, std::string_view key) const;
    // Open addressing over the entries not shadowed: 1 + the entry's position, 0 for a free slot.
    std::vector<std::uint32_t> slots;
};
ProfileLayout ScanProfileText(std::string_view text);
// A section or key name trimmed and upper-cased (Windows-1252 letters included), for lookups among the entries of a ProfileLayout.
std::string FoldProfileName(std::string_view name);

}  // namespace profile
