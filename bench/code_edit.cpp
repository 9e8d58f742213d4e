// Inserting one line into every procedure of a project through CodeModule::InsertLines, on 10% and
// on 100% of its modules, and along the module-size axis:
//
//   bench_code_edit PROJECT.vbp [--repeat N]
//   bench_code_edit --module-sizes [--total N] [--repeat N]
//
// (a project: python3 tools/gen_vb6_project.py --modules 2000 --procs-per-module 50 --out /tmp/gen2000)
//
// Three edits are timed: an ordinary statement, a continued statement (for both the index only moves
// the lines below them) and the same statement after rewriting the procedure's header line with
// ReplaceLine, as a tool that rewrites a header in place does.  The goals: the time per procedure on
// 100% of a project is at most 1.5 times that on 10%, and in modules of up to 10,000 procedures at
// most 1.5 times that in modules of 50 (--module-sizes: one total of procedures, default 20,000; each size and kind in fresh
// processes).  Times are processor time; every timed figure adds up the edits of as many fresh loads
// of the project as it takes to fill half a second, so that a window of a few milliseconds does not
// decide a verdict, and is the median of --repeat N runs (default 5 on a project, 3 along the module
// sizes), every run measuring each fraction or size in turn, alternating the order.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CpuClock.h"
#include "bench/Median.h"
#include "bench/ModuleSizes.h"
#include "host/HeapSettings.h"

#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace {

double Seconds(double since) {
    return bench::CpuSeconds() - since;
}

// A project loaded this often at most for one figure, however short its edits are.
constexpr int kMaxLoads = 25;

long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

struct Loaded {
    vbide::VBEPtr vbe;  // the modules hold their parents only weakly
    std::vector<vbide::CodeModulePtr> modules;
};

// `seconds`: reading the files; `indexSeconds`: the first read of every module, which indexes it.
Loaded LoadModules(const std::string& vbp, double& seconds, double& indexSeconds) {
    double start = bench::CpuSeconds();
    vbide::VBEPtr vbe = vbide::VBE::Create();
    vbide::VBProjectPtr project = vbe->VBProjects()->AddFromFile(vbp);
    std::vector<vbide::CodeModulePtr> modules;
    for (const vbide::VBComponentPtr& c : *project->VBComponents())
        if (c->Type() != 4 && c->Type() != 10) modules.push_back(c->CodeModule());
    seconds = Seconds(start);
    start = bench::CpuSeconds();
    for (auto& m : modules) m->CountOfDeclarationLines();
    indexSeconds = Seconds(start);
    return Loaded{vbe, std::move(modules)};
}

struct Result {
    long procedures = 0;
    double seconds = 0;
    int loads = 1;  // how many fresh loads the figures add up
};

// For every procedure (each part of a property): find its header, skip its continuation lines and
// insert `text` as the first line of its body.
Result InsertIntoEveryProcedure(const std::vector<vbide::CodeModulePtr>& modules, size_t count,
                                const std::string& text, bool rewriteHeader) {
    Result r;
    double start = bench::CpuSeconds();
    for (size_t i = 0; i < count; ++i) {
        vbide::CodeModule& cm = *modules[i];
        vbide::MembersPtr members = cm.Members();
        for (const vbide::MemberPtr& m : *members) {
            if (m->Type() != vbide::vbext_mt_Method && m->Type() != vbide::vbext_mt_Property) continue;
            for (long kind = vbide::vbext_pk_Proc; kind <= vbide::vbext_pk_Get; ++kind) {
                long line = cm.TryProcBodyLine(m->Name(), kind);
                if (line <= 1 || line <= cm.CountOfDeclarationLines()) continue;  // none, or a Declare
                if (rewriteHeader) cm.ReplaceLine(line, cm.Lines(line, 1));
                while (cm.Lines(line, 1).ends_with(" _")) ++line;
                cm.InsertLines(line + 1, text);
                ++r.procedures;
            }
        }
    }
    r.seconds = Seconds(start);
    return r;
}

constexpr double kSpread = 1.5;  // the most the time per procedure may differ between two runs

struct Kind {
    const char* name;
    const char* text;
    bool rewriteHeader;
};
constexpr Kind kKinds[] = {{"statement", "    Debug.Print \"touched\"", false},
                           {"continued statement", "    Debug.Print \"touched\", _\r\n        \"twice\"", false},
                           {"header rewritten", "    Debug.Print \"touched\"", true}};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

double UsPerProcedure(const Result& r) {
    return 1e6 * r.seconds / static_cast<double>(std::max(1L, r.procedures));
}

// Loads the project afresh (not timed) and edits the first `fraction` of its modules, again and
// again until the edits have taken kMinWindowSeconds: the sum of every load's edits.
Result EditRepeatedly(const std::string& vbp, double fraction, const Kind& k, long& lines, double& loadSeconds,
                      double& indexSeconds) {
    Result sum;
    sum.loads = 0;
    for (int load = 0; load < kMaxLoads && sum.seconds < bench::kMinWindowSeconds; ++load) {
        Loaded loaded = LoadModules(vbp, loadSeconds, indexSeconds);
        lines = 0;
        for (auto& m : loaded.modules) lines += m->CountOfLines();
        const size_t count = static_cast<size_t>(static_cast<double>(loaded.modules.size()) * fraction + 0.5);
        const Result r = InsertIntoEveryProcedure(loaded.modules, count, k.text, k.rewriteHeader);
        sum.procedures += r.procedures;
        sum.seconds += r.seconds;
        ++sum.loads;
    }
    return sum;
}

int RunProject(const std::string& vbp, int repeat) {
    bool holds = true;
    for (const Kind& k : kKinds) {
        std::vector<double> us[2];
        const double fractions[2] = {0.1, 1.0};
        // The two fractions side by side, alternating which goes first, so that a burst of other
        // programs' load falls on both rather than on all the runs of one.
        for (int run = 0; run < repeat; ++run) {
            for (int n = 0; n < 2; ++n) {
                const int f = run % 2 == 0 ? n : 1 - n;
                double loadSeconds = 0, indexSeconds = 0;
                long lines = 0;
                const Result r = EditRepeatedly(vbp, fractions[f], k, lines, loadSeconds, indexSeconds);
                us[f].push_back(UsPerProcedure(r));
                std::printf(
                    "%-20s %4.0f%%: %ld lines (loaded in %.2f s, indexed in %.2f s), %d loads, %ld procedures "
                    "edited in %.3f s = %.2f us/procedure\n",
                    k.name, fractions[f] * 100, lines, loadSeconds, indexSeconds, r.loads, r.procedures, r.seconds,
                    us[f].back());
            }
        }
        const double at10 = bench::Median(us[0]), at100 = bench::Median(us[1]);
        std::printf("%-20s median of %d runs: %.2f us/procedure at 10%%, %.2f at 100%%\n", k.name, repeat, at10,
                    at100);
        const double ratio = at100 / at10;
        holds = holds && bench::Within(ratio, kSpread);
        std::printf("goal: %s, time per procedure 100%% / 10%% within %.1f x: %.2f x, %s\n", k.name, kSpread, ratio,
                    bench::Verdict(bench::Within(ratio, kSpread)));
    }
    std::printf("peak memory %ld MB\n", PeakRssMb());
    return holds ? 0 : 1;
}

struct SizeResult {
    double us[kKindCount];
    long procedures;
    long lines;
};

int RunModuleSizes(long total, int repeat) {
    const auto points = bench::GenerateModuleSizes(total, bench::DefaultModuleSizes());
    if (points.empty()) {
        std::fprintf(stderr, "bench_code_edit: cannot generate the projects (python3 and tools/gen_vb6_project.py)\n");
        return 1;
    }
    std::printf("%-10s %9s %9s", "procs/mod", "procs", "lines");
    for (const Kind& k : kKinds) std::printf(" %20s", k.name);
    std::printf("   (us/procedure)\n");
    // Each size and kind in fresh processes of its own; every run measures every size in turn,
    // alternating the order, so that a burst of other programs' load falls on several sizes rather
    // than on all the runs of one.
    std::vector<SizeResult> results(points.size());
    std::vector<std::vector<double>> us(points.size() * kKindCount);
    for (int run = 0; run < repeat; ++run) {
        for (std::size_t n = 0; n < points.size(); ++n) {
            const std::size_t i = run % 2 == 0 ? n : points.size() - 1 - n;
            for (int k = 0; k < kKindCount; ++k) {
                const auto r = bench::InFreshProcess<SizeResult>([&] {
                    SizeResult out{};
                    double loadSeconds = 0, indexSeconds = 0;
                    const Result edited = EditRepeatedly(points[i].vbp, 1.0, kKinds[k], out.lines, loadSeconds, indexSeconds);
                    out.us[k] = UsPerProcedure(edited);
                    out.procedures = edited.procedures / edited.loads;
                    return out;
                });
                if (!r) return 1;
                us[i * kKindCount + k].push_back(r->us[k]);
                results[i].procedures = r->procedures;
                results[i].lines = r->lines;
            }
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int k = 0; k < kKindCount; ++k) results[i].us[k] = bench::Median(us[i * kKindCount + k]);
        std::printf("%-10ld %9ld %9ld", points[i].procsPerModule, results[i].procedures, results[i].lines);
        for (double perProcedure : results[i].us) std::printf(" %20.2f", perProcedure);
        std::printf("\n");
    }
    // Growth is what the goal is about: the cost per procedure in larger modules against the smallest.
    bool holds = true;
    for (int k = 0; k < kKindCount; ++k) {
        double growth = 0;
        for (const SizeResult& r : results) growth = std::max(growth, r.us[k] / results.front().us[k]);
        holds = holds && bench::Within(growth, kSpread);
        std::printf("goal: %s, time per procedure at most %.1f x that in modules of %ld: %.2f x, %s\n",
                    kKinds[k].name, kSpread, points.front().procsPerModule, growth, bench::Verdict(bench::Within(growth, kSpread)));
    }
    return holds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    host::KeepFreedMemory();
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--module-sizes") {
        long total = 20000;
        int repeat = 3;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--total" && i + 1 < argc) {
                total = std::atol(argv[++i]);
            } else if (arg == "--repeat" && i + 1 < argc) {
                repeat = std::atoi(argv[++i]);
            } else {
                total = 0;
                break;
            }
        }
        if (total < 50 || repeat < 1) {
            std::fprintf(stderr, "usage: bench_code_edit --module-sizes [--total N] [--repeat N]\n");
            return 2;
        }
        return RunModuleSizes(total, repeat);
    }
    const std::string vbp = argc > 1 ? argv[1] : "/tmp/gen2000/Synth.vbp";
    int repeat = bench::kDefaultRuns;
    bool wrong = argc > 2;
    if (argc == 4 && std::string(argv[2]) == "--repeat") {
        repeat = std::atoi(argv[3]);
        wrong = repeat < 1;
    }
    if (wrong || !std::filesystem::exists(vbp)) {
        std::fprintf(stderr,
                     "usage: bench_code_edit PROJECT.vbp [--repeat N] | --module-sizes [--total N] [--repeat N]\n"
                     "(generate a project: python3 tools/gen_vb6_project.py --modules 2000 --procs-per-module 50 "
                     "--out /tmp/gen2000)\n");
        return 2;
    }
    return RunProject(vbp, repeat);
}
