#include "platform/fso/WriteSteps.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/vb/Numbers.h"

namespace fso {

namespace {

// The file `name` is a temporary of (".<file>.<pid>-<n>.tmp"), with its writer; false for any other name.
bool ParseTempName(std::string_view name, std::string_view& file, long long& pid) {
    if (name.size() < 6 || name.front() != '.' || !name.ends_with(".tmp")) return false;
    const std::string_view stem = name.substr(1, name.size() - 5);
    const auto dot = stem.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view writer = stem.substr(dot + 1);
    const auto dash = writer.find('-');
    if (dash == std::string_view::npos) return false;
    const auto writerPid = vb::DigitsValue(writer.substr(0, dash));
    if (!writerPid || !vb::DigitsValue(writer.substr(dash + 1))) return false;
    file = stem.substr(0, dot);
    pid = *writerPid;
    return true;
}

bool WriterGone(long long pid) {
    if (pid == ::getpid()) return false;
    return !(pid > 0 && pid <= INT32_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH));
}

}  // namespace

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

// The mode 0666 lets the umask decide the permissions, as for any file the user creates.
int CreateTempBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = FolderOf(path) + "/." + BaseOf(path) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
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
        long long pid = 0;
        if (!ParseTempName(entry->d_name, file, pid)) continue;
        if (onlyFile && file != *onlyFile) continue;
        temps[std::string(file)].push_back({entry->d_name, pid});
    }
    ::closedir(dir);
    return temps;
}

void RemoveTempsOfGoneWriters(const std::string& folder, const std::vector<TempName>& temps) {
    for (const auto& temp : temps) {
        if (!WriterGone(temp.pid)) continue;
        const std::string full = folder + "/" + temp.name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
    }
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
