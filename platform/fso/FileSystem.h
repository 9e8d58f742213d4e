#pragma once
// File-system calls of the run time and of the Scripting FileSystemObject.
#include <cstddef>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fso {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
void Kill(const std::string& path);                                   // vb::Error 53 when missing

// When the rename that puts a written file in place is made durable (its folder synced): before the
// write returns, or, while a WriteBatch (WriteBatch.h) lives on this thread, when the batch ends (at
// once without one).  A failed sync fails the write, or the batch's end.
enum class FolderSync { Now, AtBatchEnd };

// A complete copy, then a rename: a link at `target` is replaced by the copy, never written through.
// The source must be a regular file (53 otherwise); a target that is a folder or a special file
// raises 75, a read-only one 70.  `sync` as for WriteFileAtomic; `why`, when it raises, what kept the
// target from being written ("it is read-only", the system's reason), else "".
void FileCopy(const std::string& source, const std::string& target, FolderSync sync = FolderSync::Now,
              std::string* why = nullptr);
// A complete copy of the regular file `source` under a name that holds nothing, taken only while it
// still does: false with `taken` set when anything stands at `target` or another program puts
// something there meanwhile (it stays); false otherwise when the copy cannot be made.
bool CopyToNewFile(const std::string& source, const std::string& target, bool& taken);
std::string GetDriveName(const std::string& path);                    // "C:" or "" on this system's paths
// Joins a folder and a file name the way `folder & "\name"` means on Windows; accepts either separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The same path written with backslashes, for texts the suite shows or uses as keys.
std::string ToBackslashes(const std::string& path);

// Why a file was not read or written.
enum class FileProblem {
    None,
    Missing,
    NotRegular,  // a folder, device, FIFO or socket
    Link,        // a symbolic link where a write would have gone through it
    HardLinked,  // a file of several names, which a write by rename would part
    ReadOnly,
    TooLarge,
    Failed,      // anything else the system refused (permissions, a full disk, no such folder)
};
// Words that follow a file's name in a message: "is not a regular file", "is read-only", ...
std::string ProblemText(FileProblem problem);
// The same, with the system's reason where it refused (`why`, as ReadFile and WriteFileAtomic give
// it): "cannot be accessed: Permission denied".
std::string ProblemText(FileProblem problem, const std::string& why);

// Larger than any file the suite reads (projects, code, scripts, settings, companion files) can
// really be; a bigger one is refused rather than read until memory runs out.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// What tells one version of a file from another without reading it: a write by rename changes the
// inode, one in place the size or the times.  The times tick coarsely (a kernel tick; two seconds on
// some file systems), so two writes within one tick may leave equal stamps.
struct FileStamp {
    bool exists = false;
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;

    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at `path` (a link is followed); `exists` false when there is none.
FileStamp StampOf(const std::string& path);
// The wall clock in nanoseconds, as file times count.
std::int64_t NowNs();

// Reads a whole regular file of at most kMaxReadBytes; false (and `bytes` untouched) otherwise, with
// the reason in `problem` when given.  A FIFO or device is refused before it is read, never waited on;
// without `followLinks`, so is a link (FileProblem::Link).  `stamp`, when given, receives the stamp of
// the file as it was opened; one written while it was read no longer has that stamp.  `why`, when
// the system refused it (FileProblem::Failed), the system's reason ("Permission denied"), else "".
bool ReadFile(const std::string& path, std::string& bytes, FileProblem* problem = nullptr, bool followLinks = true,
              FileStamp* stamp = nullptr, std::string* why = nullptr);

// What a link at the path to be written means: refused, or replaced by a regular file.
enum class LinkRule { Refuse, Replace };

// Writes a whole file atomically: temporary file in the same folder, flush, rename; the temporary
// files an earlier, killed writer left for the same file go after a success.  Never writes through a
// link, onto a folder or special file, over a read-only file, or (LinkRule::Refuse) over a file with
// other names, which would keep the old content; false on failure, with the reason in
// `problem` when given.  A replaced file keeps its permissions.  `written`, when given, receives the
// stamp of the file written (one that matches no file when another writer replaced it at once);
// `why`, the system's reason when it refused a step (SystemErrorText: "Not a directory"), else "".
bool WriteFileAtomic(const std::string& path, const std::string& bytes, FileProblem* problem = nullptr,
                     LinkRule links = LinkRule::Refuse, FileStamp* written = nullptr,
                     FolderSync sync = FolderSync::Now, std::string* why = nullptr);
// The one write for a file another program may write meanwhile (an editor saving it): as
// WriteFileAtomic, but once the temporary is complete and on disk (its fsync is the long step),
// `unchanged(path)` is asked whether the file in place is still the one the new content was made
// from.  When it is not, nothing is replaced, the temporary goes, `changed` is set and false
// returned, so that the caller reads the file again, redoes its change and writes again.  Where the
// file system can exchange two names, the file displaced is asked about again after the rename
// (`unchanged` given its new name) and put back when another program saved it in that instant; when
// that fails, it is kept as "<path>.saved-by-another-program" (said, with both paths) and the write
// fails.
bool WriteFileLookingAgain(const std::string& path, const std::string& bytes,
                           const std::function<bool(const std::string& at)>& unchanged, bool& changed,
                           FileProblem* problem = nullptr, LinkRule links = LinkRule::Refuse,
                           FileStamp* written = nullptr, FolderSync sync = FolderSync::Now, std::string* why = nullptr);
// Writes a whole new file (as WriteFileAtomic) under a name that holds nothing, taken only while it
// is still free: a file or link that stands there, or that another program puts there meanwhile,
// is never replaced; false with `taken` set then, so that the caller tries another name.
bool WriteNewFile(const std::string& path, const std::string& bytes, bool& taken, std::string* why = nullptr);
// Removes the file at `path` only while `unchanged(at)` holds for it: looked at before, and again
// once it is moved aside under a temporary's name, so that a save another program makes at that
// instant is put back (or, when it cannot be, kept as "<path>.saved-by-another-program", said) and
// never removed.  True when the file is gone (also when there was none); false with `changed` set
// when another program saved it, so that the caller reads it again; false otherwise with the
// system's reason in `why`.
bool RemoveFileLookingAgain(const std::string& path, const std::function<bool(const std::string& at)>& unchanged,
                            bool& changed, std::string* why = nullptr);
// What a save of another program's is kept as when a write or removal displaced it and could not
// put it back: "<file>.saved-by-another-program", numbered as NumberedCopies numbers.
inline constexpr const char* kSavedByAnotherProgram = ".saved-by-another-program";
// How many files this program has put in place so far (written or copied under their names): while
// it stays the same, no file this program writes has a new identity (device and inode).
std::uint64_t FilesPutInPlace();
// Whether the file at `path` is still the one whose stamp was `read`: the same device, inode, size
// and modification time to the nanosecond (none there when `read` says there was none).
bool StillAsStamped(const std::string& path, const FileStamp& read);
// Longer than any file system's time tick (FAT counts in two seconds): a file whose time lies
// closer than this to the moment it was read may be rewritten in place without its stamp changing.
constexpr std::int64_t kStampTickNs = std::int64_t{2} * 1000000000;
// The same, and the file still holds `bytes`: a rewrite in place within one tick of the file
// system's clock leaves the stamp as it was.  `takenNs`, the clock (NowNs) just before `read` was
// taken, spares the read where the stamp alone decides: a file whose time was a tick older than
// that cannot have been rewritten since without a later time.  Without it the file is always read.
constexpr std::int64_t kTakenUnknown = INT64_MIN;
bool StillAsRead(const std::string& path, const FileStamp& read, std::string_view bytes,
                 std::int64_t takenNs = kTakenUnknown);
// Removes the temporary files in `folder` that a writer of this layer left when it was killed before
// its rename, of the files `written` says this program writes there (given a bare name), and whose
// writer is gone (see WriteSteps.h); a live writer's, in this program or another, stay, and so does
// every file named alike that belongs to no file of ours.  Each write removes its own file's; this
// clears a folder at once.
void RemoveStaleTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& written);
// The system's words for an error number ("Permission denied", "File name too long").
std::string SystemErrorText(int err);
// Whether the folder of `path` refuses the files a write makes and renames there (this user may not
// change it, or it is on a read-only file system); `err`, when given, receives the system's reason.
// A write refused so says so in `why`, naming the folder.
bool FolderRefusesWrites(const std::string& path, int* err = nullptr);
// A name beside `path` for a file of this program's own that it fills before giving it its place
// (".<name>.<pid>-<n>-<system>.tmp", as a write's temporary): none of this or any other program has
// it, so nothing stands there to be removed first.
std::string TemporaryNameBeside(const std::string& path);
// Whether this user can make a file beside `path` as a write makes its temporary there: one is made
// under a temporary's name and removed at once, and `path` itself is never touched (another
// program may be saving it).  0, or the system's error.
int TryFileBeside(const std::string& path);
// What WriteFileAtomic would refuse the path for before it writes anything (None when it would try);
// `why` as for WriteFileAtomic.
FileProblem WriteProblem(const std::string& path, LinkRule links = LinkRule::Refuse, std::string* why = nullptr);

// The add-in's own folder (App.Path); settable for tests and the host.
std::string AppPath();
void SetAppPath(const std::string& path);  // "" returns to the program's own folder

// A host may fill the add-in's folder only as the add-in looks into it (the files its build ships,
// copied on first use): `install` is called with a file's name when AppFile finds it missing.
using AppFileInstaller = std::function<void(const std::string& name)>;
void SetAppFileInstaller(AppFileInstaller install);  // empty: none
// The path of `name` in AppPath(), after the installer has had its chance to put it there.
std::string AppFile(const std::string& name);

}  // namespace fso
