// The settings-file reader over arbitrary bytes; a file read as sound is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/registry/SettingsData.h"

namespace {

// Compares sections pairwise in order, with the same app, name and entries, so a round trip that
// reorders sections counts as a difference even when the content is the same.
bool Same(const registry::SettingsData& a, const registry::SettingsData& b) {
    if (a.Sections().size() != b.Sections().size()) return false;
    for (std::size_t i = 0; i < a.Sections().size(); ++i) {
        const auto& x = a.Sections()[i];
        const auto& y = b.Sections()[i];
        if (x.app != y.app || x.name != y.name || x.entries != y.entries) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    registry::SettingsData first;
    if (!first.Parse(text)) return 0;
    const std::string written = first.Serialize();
    registry::SettingsData second;
    // A text that parses is written back once and read again; the second reading must match the
    // first, and its Serialize must equal the first written text byte for byte.
    if (!second.Parse(written) || !Same(first, second) || second.Serialize() != written) std::abort();
    return 0;
}
