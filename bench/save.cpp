// Saving whole projects with the suite connected: generated projects of 500 and 5,000 modules (or
// the sizes given) are loaded, every branch of the explorer is opened, one line is added to every
// module, and the project is saved as the user's "Save Project" saves it, every module and the
// project file written atomically while the suite backs up and refreshes the explorer after each
// file and stores its state at the end.  Each round runs in a process of its own on a fresh copy of
// the files; the processor time of the load and of the save are each the median of --repeat N rounds
// (default 3).
// Most of a save's processor time is the system's, making each file durable, and how much that is
// depends on what else the machine's disk is doing: so every round measures every size, in turn
// (alternating the order), and the system's share is shown apart.
// Goals: a file costs at most 1.2 times as much to save in the largest project as in the smallest,
// and saving every file costs at most the project's load.
//
//   bench_save [--repeat N] [--modules N,N,...] [--procs-per-module N] [--backup]
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/CpuClock.h"
#include "bench/Median.h"
#include "bench/ModuleSizes.h"
#include "bench/SuiteRegistry.h"
#include "host/ExplorerView.h"
#include "host/HeapSettings.h"
#include "main/ComponentRegistry.h"
#include "main/CoreSettings.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/TreeView.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "sylvan/CSylvan.h"
#include "sylvan/CtlSylvan.h"

namespace {

constexpr double kGrowthGoal = 1.2;
constexpr double kLoadGoal = 1.0;

// Processor time: a save's wait for the disk is the disk's.
double CpuMs() {
    return bench::CpuSeconds() * 1000.0;
}

// The system's share of this process's processor time so far.
double SystemMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_stime.tv_sec) * 1000.0 + static_cast<double>(u.ru_stime.tv_usec) / 1000.0;
}

struct Round {
    double loadMs = 0;
    double saveMs = 0;
    double saveSystemMs = 0;
    long files = 0;
    bool saved = false;
};

bool IsCode(const vbide::VBComponentPtr& c) {
    return c->Type() != vbide::vbext_ct_ResFile && c->Type() != vbide::vbext_ct_RelatedDocument;
}

Round RunOnce(const std::filesystem::path& source, const std::string& vbpName, bool backup) {
    namespace fs = std::filesystem;
    const fs::path work = bench::BenchFolder() / ("run-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(source, work / "project", fs::copy_options::recursive);
    // The fresh copy is written out before the clock starts: otherwise the save's own syncs would
    // also pay for writing it, ten times as much of it in the larger project.
    if (const int fd = ::open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    registry::SetSettingsFilePath((work / "settings.ini").string());
    fso::SetAppPath(work.string());
    if (backup) core::WriteSetting(core::keys::Backup, "True");
    vb::VirtualClock clock;
    vb::SetCurrentClock(&clock);
    win::Desktop::Reset();
    forms::ScriptedInteraction user;
    forms::InteractionScope scope(user);
    user.CancelFileDialog();  // the code assistant asks once for its database; there is none

    std::shared_ptr<sylvan::CSylvan> made;
    const auto registry = bench::SuiteRegistry(made);

    Round r;
    auto vbe = vbide::VBE::Create();
    const double loadStart = CpuMs();
    vbe->VBProjects()->AddFromFile((work / "project" / vbpName).string());
    // Loaded as the IDE loads: until it knows every module's members.
    for (const auto& p : *vbe->VBProjects()) {
        for (const auto& c : *p->VBComponents()) {
            if (IsCode(c)) c->CodeModule()->CountOfDeclarationLines();
        }
    }
    r.loadMs = CpuMs() - loadStart;

    auto session = vbide::IdeSession::Create(vbe);
    core::RegisterClasses(session->Registry(), registry);
    session->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    session->Startup();
    // Every member node exists, so the refresh after each save has the most to do.
    host::ExpandEveryBranch(*made->Control()->TreeView());

    const auto project = vbe->VBProjects()->Item(1);
    for (const auto& c : *project->VBComponents()) {
        if (!IsCode(c)) continue;
        const auto code = c->CodeModule();
        code->InsertLines(code->CountOfLines() + 1, "' saved by bench_save");
        ++r.files;
    }
    ++r.files;  // the project file
    const double systemStart = SystemMs();
    const double saveStart = CpuMs();
    r.saved = session->Operations().SaveProject(project);
    r.saveMs = CpuMs() - saveStart;
    r.saveSystemMs = SystemMs() - systemStart;

    session->Shutdown();
    vb::SetCurrentClock(nullptr);
    registry::SetSettingsFilePath("");
    // The copy stays until the program ends: deleting thousands of files just before the next
    // round would make that round's new files slower to create on some file systems (ext4 without
    // a journal passes over recently freed inodes), a cost of this program and not of the save.
    return r;
}

std::vector<long> ParseSizes(const std::string& text) {
    std::vector<long> sizes;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (const long n = std::atol(part.c_str()); n > 0) sizes.push_back(n);
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    host::KeepFreedMemory();  // as the host program runs the suite
    int repeat = 3;
    long procsPerModule = 15;
    bool backup = false;
    std::vector<long> sizes = {500, 5000};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--modules" && i + 1 < argc) {
            sizes = ParseSizes(argv[++i]);
        } else if (arg == "--procs-per-module" && i + 1 < argc) {
            procsPerModule = std::max(1L, std::atol(argv[++i]));
        } else if (arg == "--backup") {
            backup = true;
        } else {
            std::fprintf(stderr, "usage: bench_save [--repeat N] [--modules N,N,...] [--procs-per-module N] [--backup]\n");
            return 2;
        }
    }
    std::sort(sizes.begin(), sizes.end());
    if (sizes.size() < 2) {
        std::fprintf(stderr, "bench_save: give at least two sizes\n");
        return 2;
    }

    struct Point {
        long modules;
        std::filesystem::path source;
        std::vector<Round> runs;
        Round median{};
    };
    std::vector<Point> points;
    for (const long modules : sizes) {
        const std::filesystem::path source = bench::BenchFolder() / ("m" + std::to_string(modules));
        std::string command = "python3 '";
        command += QV_SOURCE_DIR;
        command += "/tools/gen_vb6_project.py' --modules " + std::to_string(modules) + " --procs-per-module " +
                   std::to_string(procsPerModule) + " --out '" + source.string() + "' > /dev/null";
        std::fprintf(stderr, "generating %ld modules of %ld procedures...\n", modules, procsPerModule);
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "bench_save: the generator failed\n");
            return 2;
        }
        points.push_back({modules, source, {}, {}});
    }
    for (int run = 0; run < repeat; ++run) {
        for (std::size_t k = 0; k < points.size(); ++k) {
            Point& p = points[run % 2 == 0 ? k : points.size() - 1 - k];
            const auto r = bench::InFreshProcess<Round>([&] { return RunOnce(p.source, "Synth.vbp", backup); });
            if (!r || !r->saved) {
                std::fprintf(stderr, "bench_save: the save of %ld modules failed\n", p.modules);
                return 2;
            }
            p.runs.push_back(*r);
        }
    }
    for (Point& p : points) {
        const auto median = [&](double Round::*field) {
            std::vector<double> values;
            for (const Round& r : p.runs) values.push_back(r.*field);
            return bench::Median(std::move(values));
        };
        p.median = p.runs.front();
        p.median.loadMs = median(&Round::loadMs);
        p.median.saveMs = median(&Round::saveMs);
        p.median.saveSystemMs = median(&Round::saveSystemMs);
    }
    std::printf("%-10s %8s %12s %12s %14s %14s %10s\n", "modules", "files", "load ms", "save ms", "save ms/file",
                "of it system", "save/load");
    for (const auto& p : points) {
        std::printf("%-10ld %8ld %12.1f %12.1f %14.4f %14.4f %10.2f\n", p.modules, p.median.files, p.median.loadMs,
                    p.median.saveMs, p.median.saveMs / static_cast<double>(p.median.files),
                    p.median.saveSystemMs / static_cast<double>(p.median.files), p.median.saveMs / p.median.loadMs);
    }

    const auto perFile = [](const Round& r) { return r.saveMs / static_cast<double>(r.files); };
    const double growth = perFile(points.back().median) / perFile(points.front().median);
    const bool linear = bench::Within(growth, kGrowthGoal);
    double worst = 0;
    for (const auto& p : points) worst = std::max(worst, p.median.saveMs / p.median.loadMs);
    const bool withinLoad = bench::Within(worst, kLoadGoal);
    std::printf("goal: saving costs at most %.1f x as much per file at %ld modules as at %ld: %.2f x, %s\n",
                kGrowthGoal, points.back().modules, points.front().modules, growth, bench::Verdict(linear));
    std::printf("goal: saving every file costs at most %.0f x the load, at every size: %.2f x, %s\n", kLoadGoal,
                worst, bench::Verdict(withinLoad));
    return linear && withinLoad ? 0 : 1;
}
