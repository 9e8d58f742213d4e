#include "platform/fso/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/vb/Error.h"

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

// A new, empty file beside `path`, created exclusively so two writers never share one. The mode
// 0666 lets the umask decide the permissions, as for any file the user creates.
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

// Puts `bytes` into a temporary file beside `target` and renames it over the target only once it
// is complete and on disk, so a reader sees either the old file or the new one, never a part.
// `mode` (when not 0) is given to the new file, as a copy keeps its source's permissions.
int ReplaceWith(const std::string& target, const std::string& bytes, mode_t mode) {
    std::string temp;
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0) return errno == 0 ? EIO : errno;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (ok && mode != 0) ok = ::fchmod(fd, mode) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return err == 0 ? EIO : err;
    }
    // Make the rename itself durable; a failure here cannot undo a complete file, so it is ignored.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

std::mutex appPathMutex;
std::string appPathOverride;

}  // namespace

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

void FileCopy(const std::string& source, const std::string& target) {
    struct stat st {};
    if (source.empty() || ::stat(source.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        throw vb::Error(vb::kErrFileNotFound);
    }
    std::string bytes;
    if (!ReadFile(source, bytes)) throw vb::Error(vb::kErrPermission);
    if (target.empty() || !FolderExists(FolderOf(target))) throw vb::Error(vb::kErrPathNotFound);
    if (FolderExists(target)) throw vb::Error(75);  // "Path/File access error", as for a folder
    const int err = ReplaceWith(target, bytes, st.st_mode & 07777);
    if (err != 0) throw vb::Error(err == EACCES || err == EPERM || err == EROFS ? vb::kErrPermission : 75);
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

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    if (path.empty() || FolderExists(path)) return false;
    // A link (say, a settings file kept elsewhere) stays a link: the file it points to is replaced.
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const auto resolved = std::filesystem::canonical(path, ec);
        if (!ec) target = resolved.string();
    }
    // Keep the permissions of the file being replaced (a read-only one stays read-only).
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    return ReplaceWith(target, bytes, mode) == 0;
}

bool ReadFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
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

}  // namespace fso
