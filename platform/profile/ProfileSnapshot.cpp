/*
 * Reads the file once, parses it with ReadProfileText into sections_, and answers each Get from
 * that map by folded section and key names, so repeated lookups read nothing from disk; a failed
 * read gives empty text and so an empty snapshot.
 */
#include "platform/profile/ProfileSnapshot.h"

#include "platform/fso/FileSystem.h"

namespace profile {

ProfileSnapshot ProfileSnapshot::FromFile(const std::string& fileName) {
    std::string text;
    if (!fso::ReadFile(fileName, text)) text.clear();
    return FromText(text);
}

ProfileSnapshot ProfileSnapshot::FromText(const std::string& text) {
    ProfileSnapshot snap;
    snap.sections_ = ReadProfileText(text);
    return snap;
}

std::string ProfileSnapshot::Get(const std::string& section, const std::string& key,
                                 const std::string& defaultValue, std::size_t size) const {
    std::string value = defaultValue;
    const auto s = sections_.find(FoldProfileName(section));
    if (s != sections_.end()) {
        const auto k = s->second.find(FoldProfileName(key));
        if (k != s->second.end()) value = k->second;
    }
    // Cut as a C buffer of size characters would cut it: size 4 turns "hello" into "hel", and size
    // 0 gives an empty string.
    if (value.size() >= size) value.resize(size == 0 ? 0 : size - 1);
    return value;
}

}  // namespace profile
