// Connecting the suite to an IDE with generated projects and disconnecting it again, as the IDE does
// at start-up and shut-down, for growing numbers of projects and components.  The projects are files
// on disk, each with a companion file (history and colour marks), so connecting reads every
// project's stored state and the explorer scans every project into its tree and colours it;
// disconnecting writes the state back.  Loading the projects is not timed.  Reports the time of each
// connection and disconnection (the median of five runs, every run measuring every size in turn,
// alternating the order) and the time per component, which stays flat
// when the work grows linearly (the goal: at most 1.5 times as much per component with the most
// components as with the fewest).
//
//   bench_connect [COMPONENTS_PER_PROJECT ...]     (default 500 1000 2000)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Median.h"
#include "bench/Verdict.h"
#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/win/Desktop.h"
#include "sylvan/CSylvan.h"
#include "sylvan/CtlSylvan.h"

namespace {

// Processor time: disconnecting writes files, and the wall clock would mostly time the disk (and,
// on a shared machine, the other programs).
struct Clock {
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};

double Ms(double d) { return d; }

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string ModuleCode(int index) {
    std::string code;
    for (int p = 0; p < 3; ++p) {
        code += "Public Sub Proc" + std::to_string(p) + "_" + std::to_string(index) + "()\r\n";
        code += "    Dim i As Long\r\n    i = " + std::to_string(p) + "\r\nEnd Sub\r\n\r\n";
    }
    return code;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// One field of a companion file's item string: its length in five places, then the text.
std::string Field(const std::string& text) {
    std::string length = std::to_string(text.size());
    length.resize(5, ' ');
    return length + text;
}

// ProjectN.vbp with its modules and ProjectN.qvi in folder pN; returns the project files.
std::vector<std::string> Generate(const std::filesystem::path& root, int projects, int components) {
    std::vector<std::string> files;
    for (int p = 1; p <= projects; ++p) {
        const std::string name = "Project" + std::to_string(p);
        const auto folder = root / ("p" + std::to_string(p));
        std::filesystem::create_directories(folder);
        std::string vbp = "Type=Exe\r\n";
        std::string history = "[History]\r\n", colours = "[ColoredItems]\r\n";
        for (int c = 0; c < components; ++c) {
            const std::string module = "mod" + std::to_string(c);
            vbp += "Module=" + module + "; " + module + ".bas\r\n";
            WriteFile(folder / (module + ".bas"), "Attribute VB_Name = \"" + module + "\"\r\n" + ModuleCode(c));
            if (c < 10) history += "B" + std::to_string(c) + "=" + name + "/" + module + "/Proc0_" + std::to_string(c) + "\r\n";
            if (c % 10 == 0) {
                colours += std::to_string(c / 10) + "=" + Field(name + "/" + module) + Field("255") + "\r\n";
            }
        }
        vbp += "Name=\"" + name + "\"\r\n";
        WriteFile(folder / (name + ".vbp"), vbp);
        WriteFile(folder / (name + ".qvi"), history + "\r\n" + colours);
        files.push_back((folder / (name + ".vbp")).string());
    }
    return files;
}

struct Result {
    double connectMs;
    double disconnectMs;
    long nodes;  // in the explorer's tree once connected
};

// The explorer the registry made on the last connection.
std::shared_ptr<sylvan::CSylvan> explorer;

Result RunOnce(const std::vector<std::string>& files, const std::shared_ptr<core::ComponentRegistry>& registry) {
    win::Desktop::Reset();
    forms::ScriptedInteraction user;
    forms::InteractionScope scope(user);
    user.CancelFileDialog();  // the code assistant asks once for its database; there is none
    auto vbe = vbide::VBE::Create();
    for (const auto& f : files) vbe->VBProjects()->AddFromFile(f);
    auto session = vbide::IdeSession::Create(vbe);
    core::RegisterClasses(session->Registry(), registry);
    session->AddIns()->Register(core::kConnectProgId, "Quorvane", true);

    const auto start = Clock::now();
    session->Startup();
    const auto connected = Clock::now();
    const long nodes = explorer ? explorer->Control()->TreeView()->Nodes().Count() : 0;
    session->Shutdown();
    const auto ended = Clock::now();
    explorer.reset();
    return {Ms(connected - start), Ms(ended - connected), nodes};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {500, 1000, 2000};

    const auto dir = std::filesystem::temp_directory_path() / ("qv-bench-connect-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    registry::SetSettingsFilePath((dir / "settings.ini").string());
    fso::SetAppPath(dir.string());
    vb::VirtualClock clock;
    vb::SetCurrentClock(&clock);

    auto registry = std::make_shared<core::ComponentRegistry>();
    core::RegisterComponents(*registry);
    registry->Register<contracts::CSylvan>(core::kSylvanProgId, [] {
        explorer = std::make_shared<sylvan::CSylvan>();
        return explorer;
    });

    std::printf("%8s %10s %12s %12s %14s %14s %16s\n", "projects", "components", "tree nodes", "connect ms",
                "disconnect ms", "us/component", "peak RSS MB");
    struct Point {
        int projects;
        int components;
        std::vector<std::string> files;
        std::vector<Result> runs;
    };
    std::vector<Point> points;
    for (int projects : {1, 2, 4}) {
        for (int components : sizes) {
            const auto root = dir / ("set-" + std::to_string(projects) + "-" + std::to_string(components));
            points.push_back({projects, components, Generate(root, projects, components), {}});
        }
    }
    // Every run measures every size, alternating the order, so that a burst of other programs' load
    // falls on several sizes rather than on all the runs of one.
    for (int run = 0; run < bench::kDefaultRuns; ++run) {
        for (std::size_t n = 0; n < points.size(); ++n) {
            Point& p = points[run % 2 == 0 ? n : points.size() - 1 - n];
            p.runs.push_back(RunOnce(p.files, registry));
        }
    }
    double fewest = 0, most = 0, usFewest = 0, usMost = 0;
    for (const Point& p : points) {
        std::vector<double> connects, disconnects;
        for (const Result& r : p.runs) {
            connects.push_back(r.connectMs);
            disconnects.push_back(r.disconnectMs);
        }
        const double connectMs = bench::Median(connects), disconnectMs = bench::Median(disconnects);
        const double total = static_cast<double>(p.projects) * p.components;
        const double us = 1000.0 * (connectMs + disconnectMs) / total;
        std::printf("%8d %10d %12ld %12.2f %14.2f %14.3f %16.1f\n", p.projects, p.components, p.runs.front().nodes,
                    connectMs, disconnectMs, us, PeakRssKb() / 1024.0);
        if (fewest == 0 || total < fewest) {
            fewest = total;
            usFewest = us;
        }
        if (total > most) {
            most = total;
            usMost = us;
        }
    }
    // Linear: the time per component with the most components against the fewest.
    const double growth = usFewest > 0 ? usMost / usFewest : 0.0;
    std::printf("goal: time per component at %.0f components at most 1.5 x that at %.0f: %.2f x, %s\n", most, fewest,
                growth, bench::Verdict(bench::Within(growth, 1.5)));
    vb::SetCurrentClock(nullptr);
    win::Desktop::Reset();
    registry::SetSettingsFilePath("");
    std::filesystem::remove_all(dir);
    return bench::Within(growth, 1.5) ? 0 : 1;
}
