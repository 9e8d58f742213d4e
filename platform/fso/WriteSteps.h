#pragma once
// The steps every atomic write of this file system takes, shared by the writes (FileSystem.cpp) and
// the write batch that gathers some of them (WriteBatch.cpp): the temporary file beside the target,
// the removal of the temporaries killed writers left, and the sync that makes a rename durable.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fso {

// The folder of a path with forward slashes ("." for a bare name, "/" for the root's files).
std::string FolderOf(const std::string& path);
// The last part of a path with forward slashes.
std::string BaseOf(const std::string& path);

// A new, empty file beside `path`, created exclusively; its descriptor, or -1 with errno set.  Its
// name (TempNameOf) tells which writer it belongs to.
int CreateTempBeside(const std::string& path, std::string& tempPath);
// A name for a temporary of `path` that no file of this program's had before (TempNameOf); nothing
// is made.
std::string NewTempPath(const std::string& path);

// The system's renameat2 on two paths (flags 0 is a plain rename), through which the steps that put
// a file in place and undo that go.  A test sets a call of its own to fail a chosen step, as a
// folder made read-only or a failing disk would at that instant; empty gives back the system's.
using RenameCall = std::function<int(const char* from, const char* to, unsigned flags)>;
RenameCall SetRenameCall(RenameCall call);  // gives back the one it replaces
int RenameAt(const std::string& from, const std::string& to, unsigned flags);

// The name of the temporary file number `n` of the writer `pid` of this system for `file` (a bare
// name): ".<file>.<pid>-<n>-<system>.tmp".  A process number means a writer only among the
// processes of one pid namespace of one boot of one machine, which <system> names (WriterSystem), so
// that the temporary of a writer in a container sharing the folder, or on another machine writing to
// a network share, is never judged by a number that means another process here.
std::string TempNameOf(const std::string& file, long long pid, unsigned long long n);
// This system's name in the temporaries its writers make: 12 hexadecimal digits of the boot's
// identity and the pid namespace's; "" where the system does not tell them (the temporaries are then
// named without, as before, and judged as another system's).
const std::string& WriterSystem();
// How old a temporary must be before it counts as left whoever wrote it: no write lasts this long,
// even one whose program was stopped for a working day.
inline constexpr long long kLongestWriteSeconds = 24 * 60 * 60;

// A temporary file of some writer, as CreateTempBeside names them: `pidHere` when the name carries
// this system's name, so that its process number means its writer; without (another system's, or
// one named before systems were), only its age can tell that its writer is gone.
struct TempName {
    std::string name;
    long long pid;
    bool pidHere;
};
// Every temporary file in `folder` (only those of `onlyFile` when given), filed by the file it belongs to.
using TempsByFile = std::unordered_map<std::string, std::vector<TempName>>;
TempsByFile ListTemps(const std::string& folder, const std::string* onlyFile);
// Removes the temporary files among `temps` (of `folder`) whose writer is gone: a writer of this
// system that still runs keeps its own, and so does any writer elsewhere until the file is older than
// any write lasts.  One marked as kept aside (MarkKeptAside) is never removed: its path is given back.
std::vector<std::string> RemoveTempsOfGoneWriters(const std::string& folder, const std::vector<TempName>& temps);
// Marks the file at the temporary's name `path` as another program's save that a step of ours
// displaced and could not put anywhere else: it is no temporary of ours, whatever its name says, and
// no removal of temporaries takes it.  False when the file system takes no mark (then errno says why).
bool MarkKeptAside(const std::string& path);
// Takes the mark off a file kept aside once it has a name of its own.
void UnmarkKeptAside(const std::string& path);

enum class Synced { Yes, Gone, Failed };
// Makes the renames in `folder` durable.  A folder that is no longer there (removed meanwhile) has
// nothing left to keep; a file system that cannot sync a folder has nothing to do.  On failure
// errno tells why.
Synced SyncFolder(const std::string& folder);

}  // namespace fso
