#pragma once
// The version of a user file this program last read or wrote, to tell before it writes the file
// again whether another program changed it meanwhile.  The stamp answers without reading the file;
// the content's hash settles what the stamp cannot: a stamp that differs while the bytes do not (a
// `touch`, an editor saving the same text), and a rewrite within the tick of the file's time, which
// may leave the stamp as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fso/FileSystem.h"

namespace vbide {

class DiskVersion {
public:
    enum class Now { Same, Changed, Gone };

    DiskVersion() = default;
    // The file held `bytes` with `stamp` (from the read or write itself); `takenNs` is the clock just
    // before that read or write.
    DiskVersion(const fso::FileStamp& stamp, std::string_view bytes, std::int64_t takenNs);

    // False for a file never read or written (nothing to compare with).
    bool Known() const { return known_; }
    // The file's stamp as read or written (`exists` false when not Known): its identity among others.
    const fso::FileStamp& Stamp() const { return stamp_; }
    // What the file at `nativePath` holds now compared with this version.  Reads the file only when
    // its stamp alone cannot tell.  `stamp`, when given, receives the file's stamp as taken before
    // anything of it was read.
    Now Compare(const std::string& nativePath, fso::FileStamp* stamp = nullptr) const;
    // Whether this version's content is `bytes` (by size and hash: no file is read).
    bool Holds(std::string_view bytes) const { return known_ && bytes.size() == size_ && Hash(bytes) == hash_; }

    // The content's hash: XXH64 with seed 0, so that any reference implementation can check it.
    static std::uint64_t Hash(std::string_view bytes);

private:

    bool known_ = false;
    fso::FileStamp stamp_;
    std::size_t size_ = 0;
    std::uint64_t hash_ = 0;
    std::int64_t takenNs_ = 0;
};

}  // namespace vbide
