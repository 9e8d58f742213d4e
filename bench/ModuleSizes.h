#pragma once
// The module-size axis of the code benchmarks: one total of procedures cut into modules of 50 up to
// 10,000 procedures, so that a cost that grows with the size of a module shows even where the size of
// the project does not change.  Each point runs in a process of its own, with a fresh heap, as a user
// opening a project has it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/Verdict.h"

namespace bench {

inline const std::vector<long>& DefaultModuleSizes() {
    static const std::vector<long> sizes = {50, 200, 1000, 2500, 10000};
    return sizes;
}

struct SizePoint {
    long procsPerModule;
    std::string vbp;
};

// Generates (into the scratch folder) a project of `total` procedures for each size, with the
// generator of the source tree.  Empty when the generator cannot run.
inline std::vector<SizePoint> GenerateModuleSizes(long total, const std::vector<long>& sizes) {
    std::vector<SizePoint> points;
    for (long perModule : sizes) {
        const long modules = std::max(1L, total / perModule);
        // Strings appended piece by piece: GCC 12 warns wrongly on + over a literal at -O3.
        std::string folder = "p";
        folder += std::to_string(perModule);
        const std::filesystem::path out = BenchFolder() / folder;
        std::string command = "python3 '";
        command += QV_SOURCE_DIR;
        command += "/tools/gen_vb6_project.py' --modules ";
        command += std::to_string(modules);
        command += " --procs-per-module ";
        command += std::to_string(perModule);
        command += " --out '";
        command += out.string();
        command += "' > /dev/null";
        std::fprintf(stderr, "generating %ld modules of %ld procedures...\n", modules, perModule);
        if (std::system(command.c_str()) != 0) return {};
        points.push_back({perModule, (out / "Synth.vbp").string()});
    }
    return points;
}

// Runs `work` in a child process and gives back what it returned (nothing when the child failed).
template <class Result, class Work>
std::optional<Result> InFreshProcess(Work work) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(fds[0]);
        const Result result = work();
        const bool written = write(fds[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    Result result{};
    const bool read_ = read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

}  // namespace bench
