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
    // gives back, and the scan's own table finds it.
    const profile::ProfileLayout layout = profile::ScanProfileText(text);
    const profile::ProfileMap map = profile::ReadProfileText(text);
    std::size_t readable = 0;
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const profile::ProfileEntry& e = layout.entries[i];
        if (e.shadowed) continue;
        ++readable;
        if (layout.Find(e.section, e.key) != i) std::abort();
        const auto s = map.find(e.section);
        if (s == map.end()) std::abort();
        const auto k = s->second.find(e.key);
        if (k == s->second.end() || k->second != e.value) std::abort();
    }
    std::size_t mapped = 0;
    for (const auto& entry : map) mapped += entry.second.size();
    if (mapped != readable) std::abort();
    profile::FindProfileValue(text, section, key, value);

    if (profile::SetProfileValue(text, section, key, "fuzz value")) {
        if (!profile::FindProfileValue(text, section, key, value) || value != "fuzz value") std::abort();
    }
    return 0;
}
