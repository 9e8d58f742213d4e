/*
 * Keeps one table of who holds which file, each holder keyed by its kind and its address. Two
 * indexes lead from a path and from a device-and-inode identity back to those keys. Hold and
 * Release keep the three maps in step, so every index entry names an entry that exists. HoldersOf
 * merges both lookups and re-checks each identity match against the disk at that moment.
 */
#include "platform/vbide/files/FileOwners.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

void FileOwners::Hold(const Holder& holder, const std::string& nativePath, const fso::FileStamp& stamp) {
    // Releasing first leaves each key at most one file per kind; an empty path stops right after,
    // so Hold with "" acts as a release.
    Release(holder.kind, holder.key);
    if (nativePath.empty()) return;
    // The holder's address, as an integer, orders keys within a kind, so All can walk one kind as
    // a contiguous range of the map.
    const Key key(static_cast<int>(holder.kind), reinterpret_cast<std::uintptr_t>(holder.key));
    Entry entry{holder, nativePath, stamp.exists, Identity(stamp.dev, stamp.ino)};
    byPath_.emplace(nativePath, key);
    // A file that did not exist when stamped is indexed by its path only.
    if (entry.identified) byIdentity_.emplace(entry.identity, key);
    entries_.emplace(key, std::move(entry));
}

void FileOwners::Release(Kind kind, const void* key) {
    const auto it = entries_.find(Key(static_cast<int>(kind), reinterpret_cast<std::uintptr_t>(key)));
    if (it == entries_.end()) return;
    const Entry& e = it->second;
    // Several holders may share a path, so only the index entry pointing at this key is erased,
    // and the others stay.
    for (auto [at, end] = byPath_.equal_range(e.path); at != end; ++at) {
        if (at->second == it->first) {
            byPath_.erase(at);
            break;
        }
    }
    if (e.identified) {
        for (auto [at, end] = byIdentity_.equal_range(e.identity); at != end; ++at) {
            if (at->second == it->first) {
                byIdentity_.erase(at);
                break;
            }
        }
    }
    entries_.erase(it);
}

std::vector<const FileOwners::Holder*> FileOwners::HoldersOf(const std::string& nativePath,
                                                             const fso::FileStamp& stamp) const {
    std::vector<Key> keys;
    for (auto [at, end] = byPath_.equal_range(nativePath); at != end; ++at) keys.push_back(at->second);
    if (stamp.exists) {
        // Example: a component holds /x/M.bas stamped as device 1, inode 9. A query for /x/m.bas
        // with that identity misses by path, finds it here, and counts it only if /x/M.bas still
        // stats as device 1, inode 9.
        for (auto [at, end] = byIdentity_.equal_range(Identity(stamp.dev, stamp.ino)); at != end; ++at) {
            const std::string& held = entries_.at(at->second).path;
            if (held == nativePath) continue;  // found by its path already
            const fso::FileStamp now = fso::StampOf(held);
            if (now.exists && now.dev == stamp.dev && now.ino == stamp.ino) keys.push_back(at->second);
        }
    }
    // Few holders share a file: sorting them is sorting a handful.
    std::sort(keys.begin(), keys.end());
    // A holder found both by path and by identity is kept once.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<const Holder*> holders;
    holders.reserve(keys.size());
    for (const Key& k : keys) holders.push_back(&entries_.at(k).holder);
    // Stable by kind, so holders of the same kind keep their key order from the sort above.
    std::stable_sort(holders.begin(), holders.end(),
                     [](const Holder* a, const Holder* b) { return a->kind < b->kind; });
    return holders;
}

std::vector<const FileOwners::Holder*> FileOwners::All(Kind kind) const {
    std::vector<const Holder*> holders;
    // Key (kind, 0) sorts first among that kind's keys, since pairs order by kind first.
    const auto first = entries_.lower_bound(Key(static_cast<int>(kind), 0));
    for (auto it = first; it != entries_.end() && it->first.first == static_cast<int>(kind); ++it)
        holders.push_back(&it->second.holder);
    return holders;
}

const std::string* FileOwners::PathOf(Kind kind, const void* key) const {
    const auto it = entries_.find(Key(static_cast<int>(kind), reinterpret_cast<std::uintptr_t>(key)));
    // The pointer stays valid until this key of this kind is released or holds again.
    return it == entries_.end() ? nullptr : &it->second.path;
}

void FileOwners::Refuse(const std::string& nativePath, const std::string& owner) {
    throw vb::Error(vb::kErrInvalidCall, "'" + ToIdePath(nativePath) + "' is already open as " + owner);
}

void FileOwners::RefuseSave(const std::string& nativePath, const std::string& owner) {
    throw vb::Error(vb::kErrInvalidCall, "'" + ToIdePath(nativePath) + "' is already open as " + owner +
                                             ": choose another name for the file (Save As)");
}

}  // namespace vbide
