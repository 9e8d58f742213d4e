#pragma once
// A profile (INI) file read once and looked up many times.  GetPrivateProfileString reads and scans
// the whole file on every call, which makes reading a companion file with thousands of entries
// quadratic; this gives the same answers (same trimming, quotes, letter case, first section and first
// key of a name) from one pass.
#include <string>
#include <unordered_map>

namespace holdings {

class ProfileSnapshot {
public:
    // A missing or unreadable file gives an empty snapshot.
    static ProfileSnapshot FromFile(const std::string& fileName);
    static ProfileSnapshot FromText(const std::string& text);

    // As GetPrivateProfileString with a buffer of `size` characters: at most size - 1 come back.
    std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                    std::size_t size) const;

private:
    // Upper-cased section name -> upper-cased key -> value.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

}  // namespace holdings
