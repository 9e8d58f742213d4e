#include "platform/fso/WriteBatch.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace fso {

namespace {

// What a WriteBatch holds while it lives on this thread.
struct OpenBatch {
    // The temporary files of each folder written into, listed once, at its first write.
    std::unordered_map<std::string, TempsByFile> tempsByFolder;
    // The folders whose renames are still to be made durable when the batch ends.
    std::vector<std::string> foldersToSync;
    // The files the batch replaced, held open so that the system frees them when the batch ends
    // rather than one by one between its writes.  On ext4 without a journal each new file's inode is
    // searched for past every inode freed in the last minutes, so a save of thousands of files that
    // freed one per file made each next file slower than the last.  At most half of the files this
    // process may open are held; the rest are freed as before.
    std::vector<int> replacedHeldOpen;
    std::size_t holdAtMost = 0;

    OpenBatch() = default;
    OpenBatch(const OpenBatch&) = delete;
    OpenBatch& operator=(const OpenBatch&) = delete;
    ~OpenBatch() {
        for (const int fd : replacedHeldOpen) ::close(fd);
    }
};
thread_local std::unique_ptr<OpenBatch> openBatch;

}  // namespace

WriteBatch::WriteBatch() {
    if (openBatch) return;
    openBatch = std::make_unique<OpenBatch>();
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        const rlim_t half = files.rlim_cur == RLIM_INFINITY ? rlim_t{1} << 20 : files.rlim_cur / 2;
        openBatch->holdAtMost = static_cast<std::size_t>(half);
    }
    outermost_ = true;
}

WriteBatch::~WriteBatch() {
    End();
}

std::vector<std::string> WriteBatch::End() {
    if (!outermost_) return {};
    outermost_ = false;
    const std::unique_ptr<OpenBatch> batch = std::move(openBatch);
    std::vector<std::string> failed;
    for (const auto& folder : batch->foldersToSync) {
        if (SyncFolder(folder) == Synced::Failed) failed.push_back(folder);
    }
    return failed;
}

std::optional<std::vector<TempName>> WriteBatch::TakeTemps(const std::string& folder, const std::string& file) {
    if (!openBatch) return std::nullopt;
    auto [listing, fresh] = openBatch->tempsByFolder.try_emplace(folder);
    if (fresh) listing->second = ListTemps(folder, nullptr);
    const auto found = listing->second.find(file);
    if (found == listing->second.end()) return std::vector<TempName>{};
    std::vector<TempName> temps = std::move(found->second);
    listing->second.erase(found);
    return temps;
}

// O_PATH: no permission is needed to hold it, and nothing is set off by opening it.
int WriteBatch::HoldReplaced(const std::string& target) {
    if (!openBatch || openBatch->replacedHeldOpen.size() >= openBatch->holdAtMost) return -1;
    const int fd = ::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) openBatch->replacedHeldOpen.push_back(fd);
    return fd;
}

void WriteBatch::Release(int held) {
    if (held < 0 || !openBatch) return;
    auto& fds = openBatch->replacedHeldOpen;
    if (const auto at = std::find(fds.begin(), fds.end(), held); at != fds.end()) {
        fds.erase(at);
        ::close(held);
    }
}

bool WriteBatch::SyncsAtEnd(const std::string& folder) {
    if (!openBatch) return false;
    auto& folders = openBatch->foldersToSync;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    return true;
}

}  // namespace fso
