#pragma once
// A profile (INI) file read once and looked up many times.  GetPrivateProfileString reads and scans
// the whole file on every call, which makes reading a file with thousands of entries quadratic; this
// gives the same answers from one pass.
#include <cstddef>
#include <string>

#include "platform/profile/IniText.h"

namespace profile {

class ProfileSnapshot {
public:
    // A missing or unreadable file gives an empty snapshot.
    static ProfileSnapshot FromFile(const std::string& fileName);
    static ProfileSnapshot FromText(const std::string& text);

    // As GetPrivateProfileString with a buffer of `size` characters: at most size - 1 come back.
    std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue,
                    std::size_t size) const;

private:
    ProfileMap sections_;
};

}  // namespace profile
