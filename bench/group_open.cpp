// Opening a project group and closing it again, as the IDE does at start-up and at quit, for groups
// of 5 to 40 generated projects of one size: each project that opens is checked against the files
// the projects open before it hold, and that check must not grow with them.  Goal: a component
// costs at most 1.2 times as much in a group of 40 projects as in one of 5, on the median of five
// runs of each size (processor time, the sizes interleaved).  Each project has a companion file
// beside it that the owner table holds, as with the suite connected, so that a check which looked at
// every held companion again would grow with the group.
//
//   bench_group_open [--modules N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/Growth.h"
#include "bench/Median.h"
#include "bench/Verdict.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace {

namespace fs = std::filesystem;

constexpr long kMostProjects = 40;
constexpr long kFewestProjects = 5;
constexpr double kPerComponentGoal = 1.2;
long modulesPerProject = 100;

// Projects P1 .. P40, each generated into a folder of its own, and a group file for each size.
bool Generate() {
    const fs::path dir = bench::BenchFolder();
    for (long i = 1; i <= kMostProjects; ++i) {
        const std::string name = "P" + std::to_string(i);
        const std::string command = std::string("python3 '") + QV_SOURCE_DIR + "/tools/gen_vb6_project.py' --modules " +
                                    std::to_string(modulesPerProject) + " --procs-per-module 5 --seed " +
                                    std::to_string(i) + " --name " + name + " --out '" + (dir / name).string() +
                                    "' > /dev/null";
        if (std::system(command.c_str()) != 0) return false;
        std::ofstream(dir / name / (name + ".qvi"), std::ios::binary) << "[Workbench]\r\n";
    }
    for (long n = kFewestProjects; n <= kMostProjects; n *= 2) {
        std::ofstream group(dir / ("G" + std::to_string(n) + ".vbg"), std::ios::binary);
        group << "VBGROUP 5.0\r\n";
        for (long i = 1; i <= n; ++i) {
            group << (i == 1 ? "StartupProject=" : "Project=") << "P" << i << "\\" << "P" << i << ".vbp\r\n";
        }
    }
    return true;
}

void BM_OpenAndCloseGroup(benchmark::State& state) {
    const std::string group = (bench::BenchFolder() / ("G" + std::to_string(state.range(0)) + ".vbg")).string();
    for (auto _ : state) {
        const auto vbe = vbide::VBE::Create();
        const auto projects = vbe->VBProjects();
        projects->KeepBesideProjects(
            [](const std::string& project) { return fs::path(project).replace_extension(".qvi").string(); },
            "the companion file");
        projects->AddFromFile(group);
        if (projects->Count() != state.range(0) || !projects->GroupLoadErrors().empty()) {
            state.SkipWithError("the group did not open whole");
            return;
        }
        while (projects->Count() > 0) projects->Remove(projects->Item(projects->Count()));
    }
    state.counters["components"] = static_cast<double>(state.range(0) * modulesPerProject);
}

}  // namespace

BENCHMARK(BM_OpenAndCloseGroup)
    ->Arg(kFewestProjects)
    ->Arg(10)
    ->Arg(20)
    ->Arg(kMostProjects)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--modules") == 0 && i + 1 < argc) {
            modulesPerProject = std::atol(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (modulesPerProject < 1) {
        std::fprintf(stderr, "usage: bench_group_open [--modules N] [benchmark options]\n");
        return 2;
    }
    std::fprintf(stderr, "generating %ld projects of %ld modules...\n", kMostProjects, modulesPerProject);
    if (!Generate()) {
        std::fprintf(stderr, "bench_group_open: cannot generate the projects (python3 and tools/gen_vb6_project.py)\n");
        return 2;
    }
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(bench::kDefaultRuns);
    std::string minTime = "--benchmark_min_time=0.5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args = {rest[0], repetitions.data(), minTime.data(), interleave.data()};
    args.insert(args.end(), rest.begin() + 1, rest.end());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    bench::GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto found = reporter.Times().find("BM_OpenAndCloseGroup");
    if (found == reporter.Times().end()) return 0;  // filtered out
    double fewest = 0, most = 0;
    std::printf("\n%10s %12s %18s\n", "projects", "median ms", "us per component");
    for (const auto& [projects, seconds] : found->second) {
        const double perComponent = seconds / (projects * static_cast<double>(modulesPerProject));
        std::printf("%10.0f %12.2f %18.2f\n", projects, seconds * 1e3, perComponent * 1e6);
        if (projects == kFewestProjects) fewest = perComponent;
        if (projects == kMostProjects) most = perComponent;
    }
    if (fewest <= 0 || most <= 0) return 0;
    const double ratio = most / fewest;
    const bool holds = bench::Within(ratio, kPerComponentGoal);
    std::printf("goal: a component opens and closes in a group of %ld projects at most %.1f times its cost in one "
                "of %ld: %.2f, %s\n",
                kMostProjects, kPerComponentGoal, kFewestProjects, ratio, bench::Verdict(holds));
    return holds ? 0 : 1;
}
