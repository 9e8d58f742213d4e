#pragma once
// Who holds which file among the open projects of one run: the group file, project files, the
// components' files and the files add-ins keep for themselves.  The run keeps one such table, and
// each project adds its files as it opens (and takes them out as it closes), so that a check of one
// path costs the same however many projects are open.  One file has one owner, but for a module
// file several projects of a group list: a component whose text went into a project file (or another
// component's file) would be saved over that file's own text.  A file is the same file whatever path
// leads to it (a link, "..", a name found without letter case): it is known by its device and inode
// as last read or written, and by its path.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/fso/FileSystem.h"

namespace vbide {

class FileOwners {
public:
    enum class Kind { Group, Project, ProjectOfGroup, Kept, Component };
    // What holds a file.  `key` is the holder itself (a project, a component, ...), `project` the
    // project it belongs to (null for none); `what` names holders the table's user does not name
    // itself.  One key holds one file of each kind.
    struct Holder {
        Kind kind;
        const void* key;
        const void* project = nullptr;
        std::string what;
    };

    // `holder` now holds the file at `nativePath` ("" for none), whose identity is `stamp` (not
    // `exists`: known by its path only).  What the key held of this kind before is let go.
    void Hold(const Holder& holder, const std::string& nativePath, const fso::FileStamp& stamp);
    // The key lets go of its file of this kind (nothing when it held none).
    void Release(Kind kind, const void* key);
    // The holders of the file at `nativePath` whose identity is `stamp`, each once, in the order of
    // Kind (a group or project file before a component).  One found by its identity alone is held
    // under another path: the identity is that of the file as last read or written, and a file
    // replaced since (by another program, or rewritten under its name) leaves its old inode number
    // to be given to any new file.  Such a holder counts only while the file at its own path still
    // has that identity, which is looked at then.
    std::vector<const Holder*> HoldersOf(const std::string& nativePath, const fso::FileStamp& stamp) const;
    // Every holder of `kind`, for those whose file moves under them (add-ins' files, rewritten).
    std::vector<const Holder*> All(Kind kind) const;
    const std::string* PathOf(Kind kind, const void* key) const;

    // Raises error 5: "'<file>' is already open as <owner>".
    [[noreturn]] static void Refuse(const std::string& nativePath, const std::string& owner);
    // The same for a save that would write over the file, with the way on: another name.
    [[noreturn]] static void RefuseSave(const std::string& nativePath, const std::string& owner);

private:
    using Key = std::pair<int, std::uintptr_t>;
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    struct Entry {
        Holder holder;
        std::string path;
        bool identified = false;
        Identity identity{};
    };

    std::map<Key, Entry> entries_;
    std::unordered_multimap<std::string, Key> byPath_;
    std::multimap<Identity, Key> byIdentity_;
};

}  // namespace vbide
