#include "platform/fso/WriteSteps.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>

#include "platform/vb/Numbers.h"

namespace fso {

namespace {

// The kernel never hands out a process number above this (its PID_MAX_LIMIT); a name with one
// outside 1..this was never made by a writer of ours, whatever the rest of it says.  Not the
// machine's pid_max: lowering it leaves the processes above it running, and a temporary of another
// machine's (a container's) numbers is only ever judged by its age.
constexpr long long kHighestPid = 4 * 1024 * 1024;

bool IsSystemName(std::string_view text) {
    if (text.size() != 12) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The file `name` is a temporary of (".<file>.<pid>-<n>[-<system>].tmp"), with its writer; false for
// any other name, and for a process number no writer can have had.
bool ParseTempName(std::string_view name, std::string_view& file, TempName& temp) {
    if (name.size() < 6 || name.front() != '.' || !name.ends_with(".tmp")) return false;
    const std::string_view stem = name.substr(1, name.size() - 5);
    const auto dot = stem.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string_view writer = stem.substr(dot + 1);
    const auto dash = writer.find('-');
    if (dash == std::string_view::npos) return false;
    const auto writerPid = vb::DigitsValue(writer.substr(0, dash));
    writer.remove_prefix(dash + 1);
    std::string_view system;
    if (const auto second = writer.find('-'); second != std::string_view::npos) {
        system = writer.substr(second + 1);
        if (!IsSystemName(system)) return false;
        writer = writer.substr(0, second);
    }
    if (!writerPid || *writerPid < 1 || *writerPid > kHighestPid || !vb::DigitsValue(writer)) return false;
    file = stem.substr(0, dot);
    temp.pid = *writerPid;
    temp.pidHere = !system.empty() && system == WriterSystem();
    return true;
}

bool ReadWhole(const char* path, std::string& text) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return false;
    text.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

std::string MakeWriterSystem() {
    std::string boot;
    char ns[128] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
    if (!ReadWhole("/proc/sys/kernel/random/boot_id", boot) || n <= 0) return "";
    // FNV-1a: the name needs to differ between systems, not to resist anyone.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : boot + "/" + std::string(ns, static_cast<std::size_t>(n))) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    static const char digits[] = "0123456789abcdef";
    std::string name(12, '0');
    for (auto& c : name) {
        c = digits[hash & 15];
        hash >>= 4;
    }
    return name;
}

bool WriterGone(const TempName& temp, const struct stat& st) {
    if (::time(nullptr) - st.st_mtim.tv_sec > kLongestWriteSeconds) return true;
    if (!temp.pidHere || temp.pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(temp.pid), 0) != 0 && errno == ESRCH;
}

// The extended attribute that tells a file kept aside under a temporary's name (MarkKeptAside).
constexpr const char* kKeptAsideMark = "user.quorvane.kept-aside";

RenameCall& RenameCallSet() {
    static RenameCall call;
    return call;
}

}  // namespace

RenameCall SetRenameCall(RenameCall call) {
    RenameCall previous = std::move(RenameCallSet());
    RenameCallSet() = std::move(call);
    return previous;
}

int RenameAt(const std::string& from, const std::string& to, unsigned flags) {
    if (const RenameCall& call = RenameCallSet()) return call(from.c_str(), to.c_str(), flags);
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempNameOf(const std::string& file, long long pid, unsigned long long n) {
    const std::string& system = WriterSystem();
    return "." + file + "." + std::to_string(pid) + "-" + std::to_string(n) + (system.empty() ? "" : "-" + system) +
           ".tmp";
}

const std::string& WriterSystem() {
    static const std::string name = MakeWriterSystem();
    return name;
}

std::string NewTempPath(const std::string& path) {
    static std::atomic<unsigned long long> counter{0};
    return FolderOf(path) + "/" + TempNameOf(BaseOf(path), ::getpid(), counter.fetch_add(1));
}

// The mode 0666 lets the umask decide the permissions, as for any file the user creates.
int CreateTempBeside(const std::string& path, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = NewTempPath(path);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

TempsByFile ListTemps(const std::string& folder, const std::string* onlyFile) {
    TempsByFile temps;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return temps;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view file;
        TempName temp{entry->d_name, 0, false};
        if (!ParseTempName(entry->d_name, file, temp)) continue;
        if (onlyFile && file != *onlyFile) continue;
        temps[std::string(file)].push_back(std::move(temp));
    }
    ::closedir(dir);
    return temps;
}

std::vector<std::string> RemoveTempsOfGoneWriters(const std::string& folder, const std::vector<TempName>& temps) {
    std::vector<std::string> kept;
    for (const auto& temp : temps) {
        const std::string full = folder + "/" + temp.name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !WriterGone(temp, st)) continue;
        // Asked only of those whose writer is gone, which are rare: a write's own cleanup pays nothing.
        if (::lgetxattr(full.c_str(), kKeptAsideMark, nullptr, 0) >= 0) {
            kept.push_back(full);
            continue;
        }
        ::unlink(full.c_str());
    }
    return kept;
}

bool MarkKeptAside(const std::string& path) {
    static const char value[] = "another program's save";
    return ::lsetxattr(path.c_str(), kKeptAsideMark, value, sizeof value - 1, 0) == 0;
}

void UnmarkKeptAside(const std::string& path) {
    ::lremovexattr(path.c_str(), kKeptAsideMark);
}

Synced SyncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno == ENOENT || errno == ENOTDIR ? Synced::Gone : Synced::Failed;
    const bool ok = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int err = errno;
    ::close(dir);
    errno = err;
    return ok ? Synced::Yes : Synced::Failed;
}

}  // namespace fso
