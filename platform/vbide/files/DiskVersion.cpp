#include "platform/vbide/files/DiskVersion.h"

#include <functional>

namespace vbide {
namespace {

// Longer than any file system's time tick (FAT counts in two seconds): a file whose time lies
// closer than this to the moment it was read may be written again without its stamp changing.
constexpr std::int64_t kTickNs = std::int64_t{2} * 1000000000;

}  // namespace

DiskVersion::DiskVersion(const fso::FileStamp& stamp, std::string_view bytes, std::int64_t takenNs)
    : known_(true), stamp_(stamp), size_(bytes.size()), hash_(Hash(bytes)), takenNs_(takenNs) {}

std::size_t DiskVersion::Hash(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

DiskVersion::Now DiskVersion::Compare(const std::string& nativePath) const {
    const fso::FileStamp now = fso::StampOf(nativePath);
    if (!now.exists) return Now::Gone;
    // A file last written well before it was read cannot have been rewritten since without its
    // stamp changing.
    if (now == stamp_ && stamp_.mtimeNs < takenNs_ - kTickNs) return Now::Same;
    std::string bytes;
    if (!fso::ReadFile(nativePath, bytes)) return Now::Changed;
    return bytes.size() == size_ && Hash(bytes) == hash_ ? Now::Same : Now::Changed;
}

}  // namespace vbide
