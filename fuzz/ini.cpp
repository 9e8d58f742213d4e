// The profile reader over arbitrary file bytes, and the writer's promise that what it sets reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two bytes choose how much of the rest names the section and the key.
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::size_t sectionLength = in.empty() ? 0 : static_cast<unsigned char>(in[0]) % 12;
    const std::size_t keyLength = in.size() < 2 ? 0 : static_cast<unsigned char>(in[1]) % 12;
    in.remove_prefix(std::min<std::size_t>(2, in.size()));
    const std::string section(in.substr(0, sectionLength));
    in.remove_prefix(std::min(sectionLength, in.size()));
    const std::string key(in.substr(0, keyLength));
    in.remove_prefix(std::min(keyLength, in.size()));
    std::string text(in);

    std::string value;
    for (const char* s : {"History", "Workbench", ""}) profile::FindProfileValue(text, s, "0", value);

    // One scan of the text agrees with the reader: each entry not shadowed is the one the reader
    // gives back for its name, and the scan's own table finds it; a shadowed entry is found under its
    // name only as the earlier entry that shadows it.
    const profile::ProfileLayout layout = profile::ScanProfileText(text);
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const profile::ProfileEntry& e = layout.entries[i];
        const std::size_t at = layout.Find(e.section, e.key);
        if (e.shadowed ? at >= i && at != std::string_view::npos : at != i) std::abort();
        if (e.shadowed) continue;
        if (!profile::FindProfileValue(text, e.section, e.key, value) || value != e.value) std::abort();
    }
    profile::FindProfileValue(text, section, key, value);

    if (profile::SetProfileValue(text, section, key, "fuzz value")) {
        if (!profile::FindProfileValue(text, section, key, value) || value != "fuzz value") std::abort();
    }
    return 0;
}
