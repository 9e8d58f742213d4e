#pragma once
// The steps every atomic write of this file system takes, shared by the writes (FileSystem.cpp) and
// the write batch that gathers some of them (WriteBatch.cpp): the temporary file beside the target,
// the removal of the temporaries killed writers left, and the sync that makes a rename durable.
#include <string>
#include <unordered_map>
#include <vector>

namespace fso {

// The folder of a path with forward slashes ("." for a bare name, "/" for the root's files).
std::string FolderOf(const std::string& path);
// The last part of a path with forward slashes.
std::string BaseOf(const std::string& path);

// A new, empty file beside `path` (".<file>.<pid>-<n>.tmp", so that the writer it belongs to can be
// told from the name), created exclusively; its descriptor, or -1 with errno set.
int CreateTempBeside(const std::string& path, std::string& tempPath);

// A temporary file of some writer, as CreateTempBeside names them.
struct TempName {
    std::string name;
    long long pid;
};
// Every temporary file in `folder` (only those of `onlyFile` when given), filed by the file it belongs to.
using TempsByFile = std::unordered_map<std::string, std::vector<TempName>>;
TempsByFile ListTemps(const std::string& folder, const std::string* onlyFile);
// Removes the temporary files among `temps` (of `folder`) whose writer is gone: a writer still
// running, in this process or another, keeps its own.
void RemoveTempsOfGoneWriters(const std::string& folder, const std::vector<TempName>& temps);

enum class Synced { Yes, Gone, Failed };
// Makes the renames in `folder` durable.  A folder that is no longer there (removed meanwhile) has
// nothing left to keep; a file system that cannot sync a folder has nothing to do.  On failure
// errno tells why.
Synced SyncFolder(const std::string& folder);

}  // namespace fso
