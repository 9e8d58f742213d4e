#pragma once
// A scratch folder for one run of a benchmark program, removed when the program ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline const std::filesystem::path& BenchFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(::getpid()));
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
