#pragma once
// Who holds which file among the open projects of one run: project files, the group file and the
// components' files.  One file has one owner: a component whose text went into a project file (or
// another component's file) would be saved over that file's own text.  A file is the same file
// whatever path leads to it (a link, "..", a name found without letter case): it is known by its
// device and inode, and by its path where it does not exist (yet).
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
    // `owner` says what holds the file, as in "'<file>' is already open as <owner>"
    // ("project 'Billing'", "component 'modMain' of project 'Billing'").
    void Add(const std::string& nativePath, const std::string& owner) {
        Add(nativePath, owner, fso::StampOf(nativePath));
    }
    // As above, with the file's stamp taken already (CheckFree's).
    void Add(const std::string& nativePath, const std::string& owner, const fso::FileStamp& stamp);
    // The owner of the file at `nativePath`, nullptr when it has none here.
    const std::string* Find(const std::string& nativePath) const;
    // Raises error 5 ("'<file>' is already open as <owner>") when the file has an owner here;
    // otherwise gives the file's stamp, for Add.
    fso::FileStamp CheckFree(const std::string& nativePath) const;
    // Raises that error for the file and its owner.
    [[noreturn]] static void Refuse(const std::string& nativePath, const std::string& owner);

private:
    const std::string* Find(const std::string& nativePath, const fso::FileStamp& stamp) const;

    std::vector<std::string> owners_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> byIdentity_;
    std::unordered_map<std::string, std::size_t> byPath_;
};

}  // namespace vbide
