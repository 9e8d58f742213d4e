#pragma once
// The files the suite writes for the projects it opens, folder by folder: each project file and its
// companion file, each component's files, the group file, and the copies it keeps of any of them
// (a recovery copy, a backup, a damaged companion file's copy).  Whatever removes or names files the
// suite left behind (the temporaries of a killed writer, the recovery copies kept at a way out) asks
// here, so that a file of the user's that only looks like one of ours is never taken for it.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace holdings {

class WrittenFiles {
public:
    // The suffixes of the copies kept beside a file, each numbered on from 2 ("x.recovered2").
    static constexpr std::string_view kRecovered = ".recovered";
    static constexpr std::string_view kDamaged = ".damaged";
    // The backup of a file's old content, one per file.
    static constexpr std::string_view kBackup = ".bak";

    // The companion file of a project file (in any form of path): its three-letter extension gives
    // way to "qvi", the dot stays; "" for a project never saved.
    static std::string CompanionFileOf(const std::string& projectFile);
    // The files the suite writes for `project` under the names they have now (native paths): the
    // project file, its companion file and each component's files.  Resource files and related documents are
    // the user's own and never among them.
    static std::vector<std::string> FilesOf(const vbide::VBProject& project);

    // Adds `project`'s files, and a group file (native path).
    void Add(const vbide::VBProject& project);
    void AddFile(const std::string& file);
    // A folder whose every recovery copy is the suite's (the program's own state folder).
    void AddCopiesFolder(const std::string& folder);

    // The folders holding files added, each once, as first reached (one reached through a link and
    // by its own path too is one folder).
    std::vector<std::string> Folders() const;
    // True when `name` (a bare name) in `folder` (one of Folders()) is a file the suite writes
    // there or a copy it keeps of one.
    bool Writes(const std::string& folder, const std::string& name) const;

    // The file `name` is a recovery copy of ("x.bas" of "x.bas.recovered3"); "" for any other name.
    static std::string_view RecoveredFrom(std::string_view name);

private:
    struct Folder {
        std::string reached;
        std::set<std::string, std::less<>> names;
        bool allCopies = false;
    };
    Folder& FolderOf(const std::string& folder);

    std::map<std::string, Folder> folders_;  // by the folder's own path, links resolved
    std::map<std::string, std::string> reached_;  // each path reached, to its own path
};

}  // namespace holdings
