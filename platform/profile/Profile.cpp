#include "platform/profile/Profile.h"

#include "platform/fso/FileSystem.h"
#include "platform/profile/IniText.h"

namespace profile {

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName,
                                    std::size_t size) {
    std::string text;
    std::string value;
    if (!fso::ReadFile(fileName, text) || !FindProfileValue(text, section, key, value)) value = defaultValue;
    // The caller's buffer holds size-1 characters and the terminating zero.
    if (value.size() >= size) value.resize(size == 0 ? 0 : size - 1);
    return value;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& fileName) {
    // Another program may write the file between the read and the rename: the key is then set again
    // in what it wrote, so that none of its keys is lost.
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string disk;
        fso::FileStamp read;
        // A file that is there but cannot be read is never replaced by one holding only this key.
        if (!fso::ReadFile(fileName, disk, nullptr, true, &read)) {
            if (fso::FileExists(fileName) || fso::FolderExists(fileName)) return false;
            read = fso::FileStamp{};
        }
        std::string text = disk;
        if (!SetProfileValue(text, section, key, value)) return false;
        bool changed = false;
        if (fso::WriteFileLookingAgain(
                fileName, text, [&](const std::string& at) { return fso::StillAsRead(at, read, disk); }, changed))
            return true;
        if (!changed) return false;
    }
    return false;
}

bool WriteWholeProfile(const std::string& fileName, const std::vector<IniSection>& sections) {
    std::string text;
    return BuildProfileText(sections, text) && fso::WriteFileAtomic(fileName, text);
}

bool BuildProfileText(const std::vector<IniSection>& sections, std::string& text) {
    text.clear();
    // Sized once: a file of thousands of long entries would otherwise be copied at every growth.
    std::size_t size = 0;
    for (const auto& section : sections) {
        size += section.name.size() + 6;
        for (const auto& [key, value] : section.entries) size += key.size() + value.size() + 3;
    }
    text.reserve(size);
    for (const auto& section : sections) {
        if (!IsWritableEntry(section.name, "k", "")) return false;
        if (!text.empty()) text += "\r\n";
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const auto& [key, value] : section.entries) {
            if (!IsWritableEntry(section.name, key, value)) return false;
            text += key;
            text += '=';
            text += value;
            text += "\r\n";
        }
    }
    return true;
}

}  // namespace profile
