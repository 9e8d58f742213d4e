#pragma once
// A scratch folder for one run of a benchmark program, removed when the program ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// The folder the scratch folder is made in; empty for the system's temporary folder.
inline std::filesystem::path& BenchFolderBase() {
    static std::filesystem::path base;
    return base;
}

// For a program whose goal is on the suite's own work, done with a small file written and read
// again and again: its scratch folder goes into memory where the system has a memory file system.
// On a disk, what one write costs the system varies with what the program wrote and deleted in
// the minutes before (ext4 without a journal searches past every recently freed inode for a new
// file's), and that, the same for every size, turns a fit over the sizes.  Call before the first
// BenchFolder().
inline void PreferMemoryFolder() {
    if (::access("/dev/shm", W_OK) == 0) BenchFolderBase() = "/dev/shm";
}

inline const std::filesystem::path& BenchFolder() {
    struct Folder {
        std::filesystem::path path =
            (BenchFolderBase().empty() ? std::filesystem::temp_directory_path() : BenchFolderBase()) /
            ("quorvane-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace bench
