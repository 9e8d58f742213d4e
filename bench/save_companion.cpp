// save_companion [--repeat N] [--modules N] [--quorvane PROGRAM]
//
// `save --all` of a generated project of 2,000 modules (or the size given) in `quorvane`, with the
// project's companion file empty and with one of a megabyte (15,000 entries: colour marks and tasks).
// The save stores the companion file once, at its end; stored after every file instead, each store
// read the file and built its whole text again, and the save grew with files times the file's size.
// A save's cost is the processor time of a run of `quorvane` that opens the project and saves it,
// less that of the same run without the save (the median of N runs each, default 5, every round
// running all four in turn, alternating the order; each run is a fresh process on a fresh copy, and the companion file's reading and the state stored at the end
// are in both).  Goal: the save with the megabyte at most 1.2 times the save with the empty file.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "holdings/ColoredItem.h"
#include "holdings/TaskItem.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 1.2;
constexpr std::size_t kCompanionBytes = std::size_t{1} << 20;

std::string quorvane = QV_QUORVANE;

// About a megabyte of the project's state: a colour mark on each of its members and tasks.
std::string LargeCompanion(long modules) {
    std::string marks = "[ColoredItems]\r\n", tasks = "[Agenda]\r\n";
    long mark = 0, task = 0;
    while (marks.size() + tasks.size() < kCompanionBytes) {
        holdings::ColoredItem m;
        m.SetKey("Synth/modGen" + std::to_string(1 + mark % modules) + "/Procedure" + std::to_string(mark));
        m.SetColor(255);
        marks += std::to_string(mark++) + "=" + m.StoreToString() + "\r\n";
        if (mark % 4 == 0) {
            holdings::TaskItem t;
            t.SetKey("T" + std::to_string(task));
            t.SetName("Check the rounding of the totals in report " + std::to_string(task));
            t.SetDescription("Compare with last year's figures before the release");
            t.SetTimeAdded(45000.5);
            tasks += std::to_string(task++) + "=" + t.StoreToString() + "\r\n";
        }
    }
    return marks + tasks;
}

// The processor time of one run of `quorvane` on a fresh copy of `source` with `companion` beside
// its project file, in seconds; ends the program when the run fails.
double Run(const fs::path& source, const std::string& companion, const std::string& script) {
    const fs::path dir = bench::BenchFolder() / "run";
    fs::remove_all(dir);
    fs::create_directories(dir / "db");
    fs::copy(source, dir / "project", fs::copy_options::recursive);
    if (!companion.empty()) std::ofstream(dir / "project" / "Synth.qvi", std::ios::binary) << companion;
    fs::copy_file(QV_CODE_DB, dir / "db" / "Ziruduzoda.dov");
    fs::permissions(dir / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(dir / "settings.ini") << "[Quorvane\\Assistants]\nCodeDbPath=" << (dir / "db").string()
                                        << "\n[Quorvane\\AutoSave]\nEnabled=0\n";
    std::ofstream(dir / "script.qvs", std::ios::binary) << script;
    // The fresh copy is written out before the run: otherwise the save's syncs would pay for it.
    if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    return QuorvaneProcessorSeconds(quorvane, dir.string(), (dir / "settings.ini").string(),
                                    (dir / "script.qvs").string(), (dir / "project" / "Synth.vbp").string(), (dir / "log.txt").string());
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = bench::kDefaultRuns;
    long modules = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--modules" && i + 1 < argc) {
            modules = std::max(1L, std::atol(argv[++i]));
        } else if (arg == "--quorvane" && i + 1 < argc) {
            quorvane = argv[++i];
        } else {
            std::fprintf(stderr, "usage: save_companion [--repeat N] [--modules N] [--quorvane PROGRAM]\n");
            return 2;
        }
    }
    const fs::path source = bench::BenchFolder() / ("companion-m" + std::to_string(modules));
    const std::string command = std::string("python3 '") + QV_SOURCE_DIR + "/tools/gen_vb6_project.py' --modules " +
                                std::to_string(modules) + " --out '" + source.string() + "' > /dev/null";
    std::fprintf(stderr, "generating %ld modules...\n", modules);
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "save_companion: the generator failed\n");
        return 2;
    }
    const std::string large = LargeCompanion(modules);
    struct Side {
        const char* name;
        std::string companion;
        std::vector<double> opens = {}, saves = {};
        double open = 0, save = 0;
    } sides[] = {{"empty", ""}, {"1 MB", large}};
    // Every round measures both sides, alternating which goes first (and within a side, whether the
    // run with the save or the one without it does).
    for (int round = 0; round < repeat; ++round) {
        for (int k = 0; k < 2; ++k) {
            Side& s = sides[round % 2 == 0 ? k : 1 - k];
            if (round % 2 == 0) s.opens.push_back(Run(source, s.companion, ""));
            s.saves.push_back(Run(source, s.companion, "save --all\n"));
            if (round % 2 == 1) s.opens.push_back(Run(source, s.companion, ""));
        }
    }
    for (Side& s : sides) {
        s.open = bench::Median(s.opens);
        s.save = bench::Median(s.saves);
    }
    std::printf("save --all of %ld modules, processor time beyond opening and closing (median of %d)\n", modules,
                repeat);
    std::printf("%-16s %12s %12s %12s\n", "companion file", "bytes", "run s", "save s");
    for (const auto& s : sides) {
        std::printf("%-16s %12zu %12.3f %12.3f\n", s.name, s.companion.size(), s.save,
                    std::max(1e-3, s.save - s.open));
    }
    const double ratio = std::max(1e-3, sides[1].save - sides[1].open) / std::max(1e-3, sides[0].save - sides[0].open);
    const bool holds = bench::Within(ratio, kGoal);
    std::printf("goal: save --all with a 1 MB companion file at most %.1f x the same save with an empty one: %.2f x, %s\n",
                kGoal, ratio, bench::Verdict(holds));
    return holds ? 0 : 1;
}
