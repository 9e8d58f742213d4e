#include "platform/vbide/files/FileOwners.h"

#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

void FileOwners::Add(const std::string& nativePath, const std::string& owner, const fso::FileStamp& stamp) {
    if (nativePath.empty()) return;
    const std::size_t index = owners_.size();
    owners_.push_back(owner);
    // The first owner of a file stays its owner.
    byPath_.emplace(nativePath, index);
    if (stamp.exists) byIdentity_.emplace(std::pair(stamp.dev, stamp.ino), index);
}

const std::string* FileOwners::Find(const std::string& nativePath) const {
    return Find(nativePath, fso::StampOf(nativePath));
}

const std::string* FileOwners::Find(const std::string& nativePath, const fso::FileStamp& stamp) const {
    if (const auto it = byPath_.find(nativePath); it != byPath_.end()) return &owners_[it->second];
    if (!stamp.exists) return nullptr;
    const auto it = byIdentity_.find(std::pair(stamp.dev, stamp.ino));
    return it == byIdentity_.end() ? nullptr : &owners_[it->second];
}

fso::FileStamp FileOwners::CheckFree(const std::string& nativePath) const {
    const fso::FileStamp stamp = fso::StampOf(nativePath);
    if (const std::string* owner = Find(nativePath, stamp)) Refuse(nativePath, *owner);
    return stamp;
}

void FileOwners::Refuse(const std::string& nativePath, const std::string& owner) {
    throw vb::Error(vb::kErrInvalidCall, "'" + ToIdePath(nativePath) + "' is already open as " + owner);
}

}  // namespace vbide
