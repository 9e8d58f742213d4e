// host_commands [--repeat N] [--quorvane PROGRAM]
//
// Two script commands of `quorvane` on the sample project (examples/StockList), each run in a fresh
// process on a fresh copy, with every tool window open: `wait` of 1, 100 and 1,000 hours on the
// virtual clock, and `type` into new lines of a code window's declarations, 1,000,000 characters in
// all, once in lines of 10,000 and once in lines of 100,000.  A command's cost is the processor time of the run
// less that of the same script without it, each the median of N runs (default 5), every round running
// every script in turn, alternating the order.  Goals: a wait costs the
// same whatever time it lets pass (1,000 hours at most 1.5 times 1 hour), and typing costs the same
// per character into a long line as into a short one (lines of 100,000 at most 1.5 times lines of
// 10,000).
//
// A wait on its own costs far less than what two processes differ by, so the script makes each one
// 10,000 times in a row.  `--quorvane` measures another build of the program (by default the one built
// beside this benchmark).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Median.h"
#include "QuorvaneRun.h"
#include "Verdict.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 1.5;
constexpr int kWaitsPerRun = 10000;
constexpr std::size_t kTypedPerRun = 1'000'000;

const char* const kSetup =
    "menu \"Quorvane > Project Explorer\"\n"
    "menu \"Quorvane > Workbench\"\n"
    "menu \"Quorvane > Task List\"\n"
    "menu \"Quorvane > Code Database Manager\"\n"
    "menu \"Quorvane > Macrodefinitions Manager\"\n"
    "code modMain 1 1\n"
    "wait 1s\n";

std::string quorvane = QV_QUORVANE;

// The processor time of one run of the script, in seconds; ends the program when the run fails.
double Run(const std::string& script) {
    const fs::path dir = bench::BenchFolder() / "run";
    fs::remove_all(dir);
    fs::create_directories(dir / "db");
    fs::copy(fs::path(QV_SOURCE_DIR) / "examples" / "StockList", dir / "StockList");
    fs::copy_file(QV_CODE_DB, dir / "db" / "Ziruduzoda.dov");
    fs::permissions(dir / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(dir / "settings.ini") << "[Quorvane\\Assistants]\nCodeDbPath=" << (dir / "db").string() << "\n";
    std::ofstream(dir / "script.qvs", std::ios::binary) << script;
    return QuorvaneProcessorSeconds(quorvane, dir.string(), (dir / "settings.ini").string(),
                                    (dir / "script.qvs").string(), (dir / "StockList" / "StockList.vbp").string(), (dir / "log.txt").string());
}

// The median of `repeat` runs of each script.  Every round runs every script, alternating the order,
// so that a burst of other programs' load falls on several scripts rather than on all the runs of
// one (a command's cost is a difference of two of them).
std::vector<double> Medians(const std::vector<std::string>& scripts, int repeat) {
    std::vector<std::vector<double>> runs(scripts.size());
    for (int round = 0; round < repeat; ++round) {
        for (std::size_t n = 0; n < scripts.size(); ++n) {
            const std::size_t i = round % 2 == 0 ? n : scripts.size() - 1 - n;
            runs[i].push_back(Run(scripts[i]));
        }
    }
    std::vector<double> medians;
    for (auto& r : runs) medians.push_back(bench::Median(std::move(r)));
    return medians;
}

std::string Waits(const char* duration) {
    std::string s = kSetup;
    for (int i = 0; i < kWaitsPerRun; ++i) s += std::string("wait ") + duration + "\n";
    return s;
}

// A new line above the first, then lines of `length` characters typed one below the other (or only
// the keys between them): each a statement that declares nothing, read again by the code model as
// every character comes.
std::string Typing(std::size_t length, bool typed = true) {
    std::string s = std::string(kSetup) + "key Enter\nkey Up\n";
    const std::string line = "type \"" + std::string(length, 'x') + "\"\n";
    for (std::size_t done = 0; done < kTypedPerRun; done += length) s += (typed ? line : "") + "key Enter\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = bench::kDefaultRuns;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--quorvane" && i + 1 < argc) {
            quorvane = argv[++i];
        } else {
            std::fprintf(stderr, "usage: host_commands [--repeat N] [--quorvane PROGRAM]\n");
            return 2;
        }
    }
    const char* const durations[] = {"1h", "100h", "1000h"};
    const std::size_t lengths[] = {10'000u, 100'000u};
    std::vector<std::string> scripts = {kSetup, Typing(10'000, false)};
    for (const char* d : durations) scripts.push_back(Waits(d));
    for (std::size_t n : lengths) scripts.push_back(Typing(n));
    const std::vector<double> seconds = Medians(scripts, repeat);
    const double base = seconds[0];
    const double typedBase = seconds[1];
    std::printf("median of %d runs, processor time beyond the script's setup (%.3f s)\n", repeat, base);

    std::vector<std::pair<const char*, double>> waits;
    std::size_t next = 2;
    for (const char* d : durations) {
        waits.emplace_back(d, std::max(1e-4, seconds[next++] - base) / kWaitsPerRun);
        std::printf("wait %-6s %9.3f ms each\n", d, waits.back().second * 1e3);
    }
    std::vector<std::pair<std::size_t, double>> typed;
    for (std::size_t n : lengths) {
        typed.emplace_back(n, std::max(1e-4, seconds[next++] - typedBase));
        std::printf("type in lines of %6zu %9.3f s  (%.3f us per character)\n", n, typed.back().second,
                    typed.back().second / static_cast<double>(kTypedPerRun) * 1e6);
    }

    const double waitRatio = waits.back().second / waits.front().second;
    const double typeRatio = typed[1].second / typed[0].second;
    const bool waitHolds = bench::Within(waitRatio, kGoal), typeHolds = bench::Within(typeRatio, kGoal);
    std::printf("goal: wait 1000h at most %.1f x wait 1h: %.2f x, %s\n", kGoal, waitRatio,
                waitHolds ? "holds" : "NOT MET");
    std::printf("goal: type, time per character into lines of 100,000 at most %.1f x lines of 10,000: %.2f x, %s\n",
                kGoal, typeRatio, typeHolds ? "holds" : "NOT MET");
    return waitHolds && typeHolds ? 0 : 1;
}
