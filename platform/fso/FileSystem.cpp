#include "platform/fso/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/fso/NumberedCopies.h"
#include "platform/fso/WriteBatch.h"
#include "platform/fso/WriteSteps.h"

namespace fso {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string ForwardSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes what is left to read of `in` into `out`, in pieces: a resource file can be larger than
// anything worth holding in memory.
bool CopyAll(int in, int out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) return false;
    }
}

// Another program's saves of `file` that an earlier run displaced and could not even keep under a
// name of their own (they stand at temporaries' names, marked): given that name now, and said.
void KeepMarkedAside(const std::string& file, const std::vector<std::string>& marked) {
    for (const auto& aside : marked) {
        const std::string lead = "Another program's save of " + file + ", which an earlier run displaced and could not put back,";
        const std::string kept = NumberedCopies::MoveToNext(file, kSavedByAnotherProgram, aside);
        if (kept.empty()) {
            vb::NotifyFailure(lead + " is still at " + aside + " (" + SystemErrorText(errno) + "); it is left there.");
            continue;
        }
        UnmarkKeptAside(kept);
        vb::NotifyFailure(lead + " is kept as " + kept + ".");
    }
}

// Removes the temporary files of `path` whose writer is gone (a killed save leaves its file behind):
// within a batch from its one listing of the folder.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string file = BaseOf(path);
    if (auto temps = WriteBatch::TakeTemps(folder, file)) {
        KeepMarkedAside(folder + "/" + file, RemoveTempsOfGoneWriters(folder, *temps));
        return;
    }
    auto temps = ListTemps(folder, &file);
    if (!temps.empty()) KeepMarkedAside(folder + "/" + file, RemoveTempsOfGoneWriters(folder, temps.begin()->second));
}

FileStamp StampOfStat(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.dev = static_cast<std::uint64_t>(st.st_dev);
    stamp.ino = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

// What ReplaceWith gives back when `unchanged` said the target is no longer the file the content
// was made from: nothing was replaced.
constexpr int kChangedMeanwhile = -1;

using Unchanged = std::function<bool(const std::string& at)>;

// Whether nothing at all (no file, no link, not even one to nothing) stands at `at`.
bool NothingAt(const std::string& at) {
    struct stat st {};
    return ::lstat(at.c_str(), &st) != 0 && errno == ENOENT;
}

// Another program's save, displaced by a step of ours that could not be undone (`err` says why),
// is kept where nothing of this suite removes it: beside the file under a name that says what it
// is, numbered past the earlier ones.  Said on standard error with both paths; where even that
// name cannot be given, it stays at `aside` and the user is told to move it.
void KeepOthersSave(const std::string& aside, const std::string& target, int err) {
    const std::string lead = "Another program saved " + target + " at the instant this program replaced or removed it, "
                             "and its save could not be put back (" + SystemErrorText(err) + ")";
    const std::string kept = NumberedCopies::MoveToNext(target, kSavedByAnotherProgram, aside);
    if (!kept.empty()) {
        vb::NotifyFailure(lead + "; it is kept as " + kept + ".");
        return;
    }
    const int keptErr = errno;
    if (MarkKeptAside(aside)) {
        vb::NotifyFailure(lead + "; it is still at " + aside + " (" + SystemErrorText(keptErr) +
                          "), marked so that the suite never removes it: the suite gives it that name once it can.");
        return;
    }
    vb::NotifyFailure(lead + "; it is still at " + aside + " (" + SystemErrorText(keptErr) +
                      "): move it away before the suite runs again in that folder, which clears such names.");
}

std::atomic<std::uint64_t> filesPutInPlace{0};

// Puts the complete `temp` at `target` only while `unchanged` holds for what stands there, so that a
// save another program makes meanwhile is never replaced: looked at before, and, since a rename
// waits its turn behind others in a busy folder, again after, by exchanging the two names instead of
// renaming.  The file displaced then stands at `temp`: the file read, it goes (held until the batch
// ends, as a replaced file is); another program's, it is put back by exchanging again, or kept
// aside when that fails.  0, kChangedMeanwhile, or the system's error; `tempIsOurs` false when
// `temp` is no longer our file to remove.
int PutInPlace(const std::string& temp, const std::string& target, const Unchanged& unchanged, bool& tempIsOurs) {
    tempIsOurs = true;
    if (!unchanged(target)) return kChangedMeanwhile;
    if (RenameAt(temp, target, RENAME_EXCHANGE) == 0) {
        tempIsOurs = false;
        if (unchanged(temp)) {
            WriteBatch::HoldReplaced(temp);  // freed with the batch's others, as a replaced file is
            ::unlink(temp.c_str());
            return 0;
        }
        // Ours stands at the target: exchanged back it is at `temp` again, renamed over it is gone.
        if (RenameAt(temp, target, RENAME_EXCHANGE) == 0 || RenameAt(temp, target, 0) == 0) {
            tempIsOurs = true;
            return kChangedMeanwhile;
        }
        const int err = errno == 0 ? EIO : errno;
        KeepOthersSave(temp, target, err);
        return err;
    }
    // Nothing there to exchange with: the name is taken only while it is still free.
    if (errno == ENOENT) {
        if (RenameAt(temp, target, RENAME_NOREPLACE) == 0) return 0;
        return errno == EEXIST ? kChangedMeanwhile : errno;
    }
    // A file system that cannot exchange names: the look before the rename is all there is.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    return RenameAt(temp, target, 0) == 0 ? 0 : errno;
}

// Puts `bytes` into a temporary file beside `target` and renames it over the target only once it
// is complete and on disk, so a reader sees either the old file or the new one, never a part.
// `mode` (when not 0) is given to the new file, as a copy keeps its source's permissions.  `fill`
// writes the content into the open temporary file.  `written` (when given) receives the stamp of the
// file renamed into place.  `unchanged` (when given) is asked once the temporary is on disk, the
// step that takes longest (see PutInPlace): false leaves the target alone.
template <class Fill>
int ReplaceWith(const std::string& target, Fill fill, mode_t mode, FileStamp* written = nullptr,
                FolderSync sync = FolderSync::Now, const Unchanged* unchanged = nullptr) {
    std::string temp;
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0) return errno == 0 ? EIO : errno;
    bool ok = fill(fd);
    if (ok && mode != 0) ok = ::fchmod(fd, mode) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    struct stat ours {};
    if (ok && written) ok = ::fstat(fd, &ours) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && unchanged) {
        bool tempIsOurs = true;
        err = PutInPlace(temp, target, *unchanged, tempIsOurs);
        if (err != 0 && !tempIsOurs) return err;
        if (err == kChangedMeanwhile) ::unlink(temp.c_str());
        if (err != 0) ok = false;
    }
    const int replaced = ok && !unchanged ? WriteBatch::HoldReplaced(target) : -1;
    // rename() replaces the name itself: a link there is replaced, what it points to is untouched.
    if (ok && !unchanged && RenameAt(temp, target, 0) != 0) {
        ok = false;
        err = errno;
    }
    if (err == kChangedMeanwhile) return err;
    if (!ok) {
        WriteBatch::Release(replaced);
        ::unlink(temp.c_str());
        return err == 0 ? EIO : err;
    }
    filesPutInPlace.fetch_add(1, std::memory_order_relaxed);
    // The rename is made durable by syncing its folder; within a batch, when asked, once, when the
    // batch ends, before whoever saved learns that the save is complete.  Until then a crash leaves
    // each file of the batch whole, old or new.
    const std::string folder = FolderOf(target);
    int synced = 0;
    if (!(sync == FolderSync::AtBatchEnd && WriteBatch::SyncsAtEnd(folder)) && SyncFolder(folder) == Synced::Failed)
        synced = errno == 0 ? EIO : errno;
    if (written) {
        // The rename changed the file's ctime; what stands there now is ours only when it is the
        // inode written, as written: another program may have truncated or rewritten it in place
        // since (an editor's save).  Otherwise the stamp must match no file, so that what replaced
        // or changed it is seen.
        struct stat now {};
        const bool stillOurs = ::stat(target.c_str(), &now) == 0 && now.st_dev == ours.st_dev &&
                                now.st_ino == ours.st_ino && now.st_size == ours.st_size &&
                                now.st_mtim.tv_sec == ours.st_mtim.tv_sec &&
                                now.st_mtim.tv_nsec == ours.st_mtim.tv_nsec;
        *written = stillOurs ? StampOfStat(now) : FileStamp{};
    }
    RemoveStaleTemps(target);
    return synced;
}

// The system's reason for a refused write, naming the folder where it was the folder's.
std::string WhyRefused(const std::string& path, int err, bool inFolder) {
    if (err == 0) return "";
    if (!inFolder) return SystemErrorText(err);
    return "its folder " + FolderOf(path) + " does not let this user make files in it (" + SystemErrorText(err) + ")";
}

// Windows' read-only attribute has no owner: a file nobody may write counts, whoever runs (root
// ignores the bits); so does one this user may not write.
bool IsReadOnly(const std::string& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // A file renamed away since it was looked at (an editor saving it) refuses nothing: the rename
    // puts a new one at its name.
    return ::access(path.c_str(), W_OK) != 0 && errno != ENOENT;
}

// What stands in the way of replacing `path` (see WriteProblem); `mode` receives the permissions
// the new file keeps (0 for a new file), `err` (when given) the system's error number behind Failed,
// `inFolder` whether it was the folder that refused.
FileProblem TargetProblem(const std::string& path, LinkRule links, mode_t& mode, int* err = nullptr,
                          bool* inFolder = nullptr) {
    mode = 0;
    if (inFolder) *inFolder = false;
    if (path.empty()) {
        if (err) *err = ENOENT;
        return FileProblem::Failed;
    }
    // Checked after what the target itself is, which says more: a link is a link in any folder.
    const auto folderRefuses = [&] {
        int folderErr = 0;
        if (!FolderRefusesWrites(path, &folderErr)) return false;
        if (err) *err = folderErr;
        if (inFolder) *inFolder = true;
        return true;
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return folderRefuses() ? FileProblem::Failed : FileProblem::None;
        if (err) *err = errno;
        return FileProblem::Failed;
    }
    if (S_ISLNK(st.st_mode)) {
        if (links == LinkRule::Refuse) return FileProblem::Link;
        return folderRefuses() ? FileProblem::Failed : FileProblem::None;
    }
    if (!S_ISREG(st.st_mode)) return FileProblem::NotRegular;
    // The rename puts a new file at this one name: the file's other names (a copy in a dotfiles
    // folder made with `ln`) would keep the old content without a word.  Writing in place instead
    // would show readers half a file, so such a file is refused as a symbolic link is.
    if (links == LinkRule::Refuse && st.st_nlink > 1) return FileProblem::HardLinked;
    if (folderRefuses()) return FileProblem::Failed;
    if (IsReadOnly(path, st)) return FileProblem::ReadOnly;
    mode = st.st_mode & 07777;
    return FileProblem::None;
}

void Report(FileProblem* out, FileProblem problem) {
    if (out) *out = problem;
}

// Opens a regular file for reading without waiting on (or setting off) anything else: the type is
// checked before the open, and again on what was opened.
int OpenRegular(const std::string& path, struct stat& st, FileProblem& problem, bool followLinks = true) {
    problem = FileProblem::None;
    if (!followLinks && !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        problem = FileProblem::Link;
        return -1;
    }
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        problem = path.empty() || errno == ENOENT || errno == ENOTDIR ? FileProblem::Missing : FileProblem::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = FileProblem::NotRegular;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        problem = errno == ENOENT ? FileProblem::Missing : errno == ELOOP ? FileProblem::Link : FileProblem::Failed;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = FileProblem::NotRegular;
        return -1;
    }
    return fd;
}

bool WriteWhole(const std::string& path, const std::string& bytes, const Unchanged* unchanged,
                bool& changed, FileProblem* problem, LinkRule links, FileStamp* written, FolderSync sync,
                std::string* why) {
    changed = false;
    mode_t mode = 0;
    int err = 0;
    bool inFolder = false;
    const FileProblem refused = TargetProblem(path, links, mode, &err, &inFolder);
    Report(problem, refused);
    if (refused == FileProblem::None) {
        err = ReplaceWith(
            path, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, mode, written, sync, unchanged);
        if (err == kChangedMeanwhile) {
            changed = true;
            if (why) why->clear();
            return false;
        }
        if (err != 0) Report(problem, FileProblem::Failed);
    }
    if (why) *why = WhyRefused(path, err, inFolder);
    return refused == FileProblem::None && err == 0;
}

std::mutex appPathMutex;
std::string appPathOverride;
AppFileInstaller appFileInstaller;

}  // namespace

// A write makes its temporary file in the target's folder and renames it there: a folder this
// user may not change refuses every write, however writable the file itself is.
bool FolderRefusesWrites(const std::string& path, int* err) {
    if (::access(FolderOf(path).c_str(), W_OK | X_OK) == 0) return false;
    const int e = errno;
    if (e != EACCES && e != EROFS && e != EPERM) return false;  // a folder that is missing, say: the write says so
    if (err) *err = e;
    return true;
}

std::string TemporaryNameBeside(const std::string& path) {
    return NewTempPath(path);
}

int TryFileBeside(const std::string& path) {
    std::string temp;
    const int fd = CreateTempBeside(path, temp);
    if (fd < 0) return errno == 0 ? EIO : errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return 0;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Kill(const std::string& path) {
    if (!FileExists(path)) throw vb::Error(vb::kErrFileNotFound);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) throw vb::Error(vb::kErrFileNotFound);
        throw vb::Error(vb::kErrPermission);
    }
}

void FileCopy(const std::string& source, const std::string& target, FolderSync sync, std::string* why) {
    if (why) why->clear();
    struct stat st {};
    FileProblem problem = FileProblem::None;
    const int in = OpenRegular(source, st, problem);
    if (in < 0) throw vb::Error(problem == FileProblem::Failed ? vb::kErrPermission : vb::kErrFileNotFound);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    if (target.empty() || !FolderExists(FolderOf(target))) {
        if (why) *why = "its folder does not exist";
        throw vb::Error(vb::kErrPathNotFound);
    }
    mode_t ignored = 0;
    int refusedErr = 0;
    const FileProblem refused = TargetProblem(target, LinkRule::Replace, ignored, &refusedErr);
    if (refused != FileProblem::None && why) {
        *why = refused == FileProblem::Failed && refusedErr != 0 ? SystemErrorText(refusedErr)
                                                                 : "it " + ProblemText(refused);
    }
    switch (refused) {
        case FileProblem::None: break;
        case FileProblem::ReadOnly: throw vb::Error(vb::kErrPermission);
        case FileProblem::Failed:  // a folder this user may not write, as the rename would have found
            if (refusedErr == EACCES || refusedErr == EPERM || refusedErr == EROFS) throw vb::Error(vb::kErrPermission);
            throw vb::Error(75);
        default: throw vb::Error(75);  // "Path/File access error", as for a folder
    }
    const auto copy = [&](int out) { return CopyAll(in, out); };
    const int err = ReplaceWith(target, copy, st.st_mode & 07777, nullptr, sync);
    if (err != 0 && why) *why = SystemErrorText(err);
    if (err != 0) throw vb::Error(err == EACCES || err == EPERM || err == EROFS ? vb::kErrPermission : 75);
}

bool CopyToNewFile(const std::string& source, const std::string& target, bool& taken) {
    const Unchanged free = NothingAt;
    taken = !NothingAt(target);
    if (taken) return false;
    struct stat st {};
    FileProblem problem = FileProblem::None;
    const int in = OpenRegular(source, st, problem);
    if (in < 0) return false;
    const auto copy = [&](int out) { return CopyAll(in, out); };
    const int err = ReplaceWith(target, copy, st.st_mode & 07777, nullptr, FolderSync::Now, &free);
    ::close(in);
    taken = err == kChangedMeanwhile;
    return err == 0;
}

std::string GetDriveName(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        return path.substr(0, 2);
    }
    // A UNC path's drive is its server and share: \\server\share.
    if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2])) {
        const auto serverEnd = path.find_first_of("/\\", 2);
        if (serverEnd == std::string::npos || serverEnd + 1 >= path.size()) return "";
        const auto shareEnd = path.find_first_of("/\\", serverEnd + 1);
        if (shareEnd == serverEnd + 1) return "";
        return path.substr(0, shareEnd);
    }
    return "";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string left = ForwardSlashes(folder);
    std::string right = ForwardSlashes(name);
    std::size_t skip = 0;
    while (skip < right.size() && right[skip] == '/') ++skip;
    right.erase(0, skip);
    if (left.empty()) return right;
    while (left.size() > 1 && left.back() == '/') left.pop_back();
    if (right.empty()) return left;
    if (left == "/") return left + right;
    return left + "/" + right;
}

std::string ToBackslashes(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

std::string ProblemText(FileProblem problem) {
    switch (problem) {
        case FileProblem::None: return "can be used";
        case FileProblem::Missing: return "does not exist";
        case FileProblem::NotRegular: return "is not a regular file";
        case FileProblem::Link: return "is a symbolic link, which is never written through";
        case FileProblem::HardLinked:
            return "has other names (hard links), which a write would leave with the old content, so it is never "
                   "written";
        case FileProblem::ReadOnly: return "is read-only";
        case FileProblem::TooLarge: return "is larger than " + std::to_string(kMaxReadBytes >> 20) + " MB";
        case FileProblem::Failed: break;
    }
    return "cannot be accessed";
}

std::string ProblemText(FileProblem problem, const std::string& why) {
    return problem == FileProblem::Failed && !why.empty() ? ProblemText(problem) + ": " + why : ProblemText(problem);
}

FileProblem WriteProblem(const std::string& path, LinkRule links, std::string* why) {
    mode_t mode = 0;
    int err = 0;
    bool inFolder = false;
    const FileProblem problem = TargetProblem(path, links, mode, &err, &inFolder);
    if (why) *why = WhyRefused(path, err, inFolder);
    return problem;
}

std::string SystemErrorText(int err) {
    char buffer[256];
    // The GNU strerror_r gives back where its text is, which need not be the buffer.
    return ::strerror_r(err, buffer, sizeof buffer);
}

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileStamp{};
    return StampOfStat(st);
}

std::int64_t NowNs() {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, FileProblem* problem, LinkRule links,
                     FileStamp* written, FolderSync sync, std::string* why) {
    bool changed = false;
    return WriteWhole(path, bytes, nullptr, changed, problem, links, written, sync, why);
}

bool WriteFileLookingAgain(const std::string& path, const std::string& bytes,
                           const std::function<bool(const std::string& at)>& unchanged, bool& changed,
                           FileProblem* problem,
                           LinkRule links, FileStamp* written, FolderSync sync, std::string* why) {
    return WriteWhole(path, bytes, &unchanged, changed, problem, links, written, sync, why);
}

bool WriteNewFile(const std::string& path, const std::string& bytes, bool& taken, std::string* why) {
    taken = !NothingAt(path);
    if (taken) {
        if (why) why->clear();
        return false;
    }
    if (WriteFileLookingAgain(path, bytes, NothingAt, taken, nullptr, LinkRule::Refuse, nullptr, FolderSync::Now, why))
        return true;
    // A link or a folder put there meanwhile is refused before the look: the name is taken all the same.
    taken = taken || !NothingAt(path);
    return false;
}

bool RemoveFileLookingAgain(const std::string& path, const std::function<bool(const std::string& at)>& unchanged,
                            bool& changed, std::string* why) {
    changed = false;
    if (why) why->clear();
    const auto refused = [&](int err) {
        if (why) *why = SystemErrorText(err == 0 ? EIO : err);
        return false;
    };
    if (!unchanged(path)) {
        changed = true;
        return false;
    }
    // Moved aside first and looked at there: a save another program makes after the look lands on
    // the free name, or is the file moved aside, and then goes back.
    const std::string aside = NewTempPath(path);
    if (RenameAt(path, aside, RENAME_NOREPLACE) != 0) {
        if (errno == ENOENT) return true;  // gone already
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return refused(errno);
        // A file system that cannot take a name only while it is free: the look is all there is.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
        return refused(errno);
    }
    if (unchanged(aside)) {
        if (::unlink(aside.c_str()) != 0) return refused(errno);
        // Made durable at once: a crash must not bring back entries the user removed.
        return SyncFolder(FolderOf(path)) != Synced::Failed || refused(errno);
    }
    // Another program's save: it goes back where it was, unless yet another one stands there now.
    if (RenameAt(aside, path, RENAME_NOREPLACE) == 0) {
        changed = true;
        return false;
    }
    const int err = errno == 0 ? EIO : errno;
    KeepOthersSave(aside, path, err);
    changed = err == EEXIST;
    return changed ? false : refused(err);
}

std::uint64_t FilesPutInPlace() {
    return filesPutInPlace.load(std::memory_order_relaxed);
}

bool StillAsStamped(const std::string& path, const FileStamp& read) {
    const FileStamp now = StampOf(path);
    if (now.exists != read.exists) return false;
    // The change time is left out: a rename changes it, and the file is the same.
    return !now.exists || (now.dev == read.dev && now.ino == read.ino && now.size == read.size &&
                           now.mtimeNs == read.mtimeNs);
}

bool StillAsRead(const std::string& path, const FileStamp& read, std::string_view bytes, std::int64_t takenNs) {
    if (!StillAsStamped(path, read)) return false;
    if (!read.exists) return true;
    // Any write since gave the file a time after `takenNs`: the same stamp is the same content.
    if (takenNs != kTakenUnknown && read.mtimeNs < takenNs - kStampTickNs) return true;
    // A rewrite in place within one tick of the file's clock leaves the stamp as it was: the
    // content settles it.
    std::string there;
    return ReadFile(path, there) && there == bytes;
}

bool ReadFile(const std::string& path, std::string& bytes, FileProblem* problem, bool followLinks,
              FileStamp* stamp, std::string* why) {
    if (why) why->clear();
    struct stat st {};
    FileProblem opened = FileProblem::None;
    const int fd = OpenRegular(path, st, opened, followLinks);
    Report(problem, opened);
    if (fd < 0) {
        if (opened == FileProblem::Failed && why) *why = SystemErrorText(errno);
        return false;
    }
    std::string out;
    if (static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) {
        ::close(fd);
        Report(problem, FileProblem::TooLarge);
        return false;
    }
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    // The size seen before is no promise: the file may grow while it is read.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (why) *why = SystemErrorText(errno);
            ::close(fd);
            Report(problem, FileProblem::Failed);
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > kMaxReadBytes) {
            ::close(fd);
            Report(problem, FileProblem::TooLarge);
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    // The stamp of the file as it was opened.  A write in place while it was read leaves bytes of
    // neither version, and gives the file a later change time: the stamp never matches it again.
    // (Asking again after the read would tell only that, at the price of a system call for every
    // file of a project opened.)
    if (stamp) *stamp = StampOfStat(st);
    ::close(fd);
    bytes = std::move(out);
    return true;
}

std::string AppPath() {
    {
        std::lock_guard<std::mutex> lock(appPathMutex);
        if (!appPathOverride.empty()) return appPathOverride;
    }
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    return FolderOf(std::string(buffer, static_cast<std::size_t>(n)));
}

void SetAppPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(appPathMutex);
    appPathOverride = path;
}

void SetAppFileInstaller(AppFileInstaller install) {
    std::lock_guard<std::mutex> lock(appPathMutex);
    appFileInstaller = std::move(install);
}

std::string AppFile(const std::string& name) {
    AppFileInstaller install;
    {
        std::lock_guard<std::mutex> lock(appPathMutex);
        install = appFileInstaller;
    }
    const std::string file = JoinPath(AppPath(), name);
    if (install && !FileExists(file)) install(name);
    return file;
}

void RemoveStaleTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& written) {
    const std::string at = folder.empty() ? "." : folder;
    for (const auto& [file, temps] : ListTemps(at, nullptr)) {
        if (written(file)) KeepMarkedAside(at + "/" + file, RemoveTempsOfGoneWriters(at, temps));
    }
}

}  // namespace fso
