// automation [--check] [--runs N] [--repeat N] FILE.vbp|FILE.vbg ...
// automation --module-sizes [--total N] [--repeat N]
//
// Opens the projects and indexes their code as the IDE does when it opens them (that is the load),
// inserts error handlers (label "hErr", default template) and line numbers (base 10000, step 5) into
// every procedure, then removes line numbers and error handlers again, and prints the time of each
// step next to the load time, and how many procedures got a handler and numbers and how many were
// left out, by reason, all in processor time.  The goal: inserting takes at most 3 times the load,
// judged when the first round's load takes 10 ms or more.
//
// The first round is what a user opening the projects waits for and is reported on its own: it runs
// in --runs N processes of their own (default 5), each started from this one before it has opened
// anything, and each figure is the median of theirs.  With --repeat N the later rounds, which reuse
// the memory the first one freed, are reported apart (the median of them).  With --check it also reports every procedure where the invariant checker finds
// a fault after insertion, or where the cycle did not give the procedure back (apart from the
// "On Error Goto 0" line the remover leaves), and whether a second cycle changes anything.
// Procedures that held a handler or line numbers of the suite before are listed apart: the cycle
// takes those out by design.
//
// --module-sizes generates projects of one total of procedures (--total, default 20,000) in modules
// of 50 to 10,000 procedures and runs each in a fresh process, --repeat times (default 3), every
// size in turn each time, alternating the order, and takes the median of each figure; the first
// process repeats its round on freshly opened projects until the insertions have taken
// half a second, every other one repeats it as often, and the figures are the sums.  The goals: the
// insertion's cost per procedure in larger modules is at most 1.5 times that in the smallest, and
// the insertion takes at most 3 times the load at every size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AutomationCycle.h"
#include "bench/CpuClock.h"
#include "bench/Median.h"
#include "bench/ModuleSizes.h"
#include "globals/CGlobals.h"
#include "host/HeapSettings.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "scrivener/Scrivener.h"

namespace {

constexpr double kInsertPerLoad = 3.0;       // insert at most this many times the load
constexpr double kPerProcedureSpread = 1.5;  // larger modules against the smallest
// A first round whose load takes less processor time than this is not judged: it cannot be repeated
// (it is the one in fresh memory), and a window of a few milliseconds is mostly the system's one-off
// costs (the program's first pages, the heap's first growth), so the corpus's small projects read
// 0.3 to over 3 from run to run.
constexpr double kShortestJudgedLoad = 0.010;

// Processor time: the wall clock on a shared machine mostly measures the other programs.
double Seconds(double since) {
    return bench::CpuSeconds() - since;
}

// A round is repeated on fresh projects this often at most for one figure of --module-sizes.
constexpr int kMaxRounds = 20;

int Usage() {
    std::fprintf(stderr,
                 "usage: automation [--check] [--runs N] [--repeat N] FILE.vbp|FILE.vbg ...\n"
                 "       automation --module-sizes [--total N] [--repeat N]\n");
    return 2;
}

vbide::VBEPtr Open(const std::vector<std::string>& files) {
    auto ide = vbide::VBE::Create();
    for (const auto& file : files) {
        try {
            ide->VBProjects()->AddFromFile(file);
        } catch (const vb::Error& e) {
            std::fprintf(stderr, "%s: cannot open (%ld %s)\n", file.c_str(), e.Number(),
                         e.Description().c_str());
            return nullptr;
        }
    }
    return ide;
}

template <class Each>
void ForEachCodeModule(const vbide::VBEPtr& ide, Each each) {
    for (const auto& project : *ide->VBProjects())
        for (const auto& component : *project->VBComponents())
            if (component->Type() != vbide::vbext_ct_ResFile && component->Type() != vbide::vbext_ct_RelatedDocument)
                each(*component->CodeModule());
}

struct Round {
    double read = 0;   // the files into code modules
    double index = 0;  // the first read of every module, which indexes it
    double insert = 0;
    double remove = 0;
    long members = 0;
    long procedures = 0;
    long lines = 0;
    long projects = 0;
    int rounds = 1;  // how many rounds the figures add up
    double Load() const { return read + index; }
};

struct Check {
    bool wanted = false;
    int faults = 0;
};

// One round on freshly opened projects; with `check`, the round trip is checked and reported too.
// `tally` receives what the inserters served and left out, by reason.
bool RunRound(const std::vector<std::string>& files, Round& r, Check* check,
              scrivener_test::Tally* tally = nullptr) {
    double t = bench::CpuSeconds();
    auto ide = Open(files);
    if (!ide) return false;
    r.read = Seconds(t);
    t = bench::CpuSeconds();
    ForEachCodeModule(ide, [&](vbide::CodeModule& cm) { cm.CountOfDeclarationLines(); });
    r.index = Seconds(t);

    auto g = std::make_shared<globals::CGlobals>();
    g->SetVBInstance(ide);
    scrivener::Scrivener engine;
    engine.SetoG(g);

    const auto members = scrivener_test::CodeMembers(ide);
    r.members = static_cast<long>(members.size());
    r.projects = ide->VBProjects()->Count();
    r.lines = 0;
    r.procedures = 0;
    ForEachCodeModule(ide, [&](vbide::CodeModule& cm) {
        r.lines += cm.CountOfLines();
        const long decl = cm.CountOfDeclarationLines();
        for (const auto& m : *cm.Members())
            for (long kind = vbide::vbext_pk_Proc; kind <= vbide::vbext_pk_Get; ++kind)
                if (cm.TryProcBodyLine(m->Name(), kind) > decl) ++r.procedures;
    });
    // The copy of every line the check compares with is only made for the check: the insertion
    // is timed on a project as the user has it open.
    const bool checking = check && check->wanted;
    scrivener_test::CodeSnapshot original;
    if (checking) original = scrivener_test::TakeSnapshot(ide);

    t = bench::CpuSeconds();
    scrivener_test::InsertAll(engine, members, tally);
    r.insert = Seconds(t);
    std::vector<std::string> invariantFaults;
    if (checking) invariantFaults = scrivener_test::CheckInvariants(original, ide);
    t = bench::CpuSeconds();
    scrivener_test::RemoveAll(engine, members);
    r.remove = Seconds(t);
    if (!checking) return true;

    for (const auto& fault : invariantFaults) {
        std::printf("INVARIANT %s\n", fault.c_str());
        ++check->faults;
    }
    const auto once = scrivener_test::TakeSnapshot(ide);
    const auto comparison = scrivener_test::Compare(original, once);
    for (const auto& fault : comparison.faults) {
        std::printf("NOT RESTORED %s\n", fault.c_str());
        ++check->faults;
    }
    for (const auto& where : comparison.preexisting) std::printf("held the suite's marks before: %s\n", where.c_str());
    scrivener_test::InsertAll(engine, members);
    scrivener_test::RemoveAll(engine, members);
    for (const auto& fault : scrivener_test::Compare(once, scrivener_test::TakeSnapshot(ide), true).faults) {
        std::printf("SECOND CYCLE %s\n", fault.c_str());
        ++check->faults;
    }
    return true;
}

// Each figure the median of those of `rounds` (their counts as the first has them).
Round MedianRound(const std::vector<Round>& rounds) {
    Round m = rounds.front();
    const auto median = [&](auto field) {
        std::vector<double> all;
        for (const Round& r : rounds) all.push_back(field(r));
        return bench::Median(std::move(all));
    };
    m.read = median([](const Round& r) { return r.read; });
    m.index = median([](const Round& r) { return r.index; });
    m.insert = median([](const Round& r) { return r.insert; });
    m.remove = median([](const Round& r) { return r.remove; });
    return m;
}

void PrintRound(const char* title, const Round& r) {
    std::printf("%s\n", title);
    std::printf("  load            %9.3f s  (read %.3f s, index %.3f s)\n", r.Load(), r.read, r.index);
    std::printf("  insert EH + LN  %9.3f s  (%.2f x load, %.2f us/procedure)\n", r.insert,
                r.Load() > 0 ? r.insert / r.Load() : 0.0, 1e6 * r.insert / static_cast<double>(std::max(1L, r.procedures)));
    std::printf("  remove LN + EH  %9.3f s  (%.2f x load)\n", r.remove, r.Load() > 0 ? r.remove / r.Load() : 0.0);
}

int RunProjects(const std::vector<std::string>& files, int runs, int repeat, bool check) {
    // The first round in processes of its own, each started from this one before it has opened
    // anything, so that each meets the heap as a user opening the projects does; this process's own
    // first round, which also counts and checks, is the last of them.
    std::vector<Round> firsts;
    for (int run = 1; run < runs; ++run) {
        const auto r = bench::InFreshProcess<Round>([&] {
            Round one;
            if (!RunRound(files, one, nullptr)) std::_Exit(1);
            return one;
        });
        if (!r) return 1;
        firsts.push_back(*r);
    }
    Round own;
    Check checked{check, 0};
    scrivener_test::Tally tally;
    if (!RunRound(files, own, &checked, &tally)) return 1;
    firsts.push_back(own);
    const Round first = MedianRound(firsts);
    std::printf("projects %ld, members %ld, procedures %ld, code lines %ld\n", first.projects, first.members,
                first.procedures, first.lines);
    char firstTitle[112];
    std::snprintf(firstTitle, sizeof firstTitle,
                  "first round (what a user opening the projects waits for), median of %d processes:", runs);
    PrintRound(firstTitle, first);
    const auto report = [](const char* what, long done, const std::map<std::string, long>& skips) {
        long skipped = 0;
        for (const auto& [reason, n] : skips) skipped += n;
        std::printf("%-15s %9ld procedures, %ld left out\n", what, done, skipped);
        for (const auto& [reason, n] : skips) std::printf("    %-40s %ld\n", reason.c_str(), n);
    };
    report("error handlers", tally.handlers, tally.handlerSkips);
    report("line numbers", tally.numbered, tally.numberSkips);
    const double ratio = first.Load() > 0 ? first.insert / first.Load() : 0.0;
    const bool judged = first.Load() >= kShortestJudgedLoad;
    if (judged)
        std::printf("goal: insert <= %.1f x load: %.2f x, %s\n", kInsertPerLoad, ratio, bench::Verdict(bench::Within(ratio, kInsertPerLoad)));
    else
        std::printf("goal: insert <= %.1f x load: %.2f x, not judged: a load under %.0f ms is too short to time once\n",
                    kInsertPerLoad, ratio, kShortestJudgedLoad * 1000);
    if (repeat > 1) {
        // Later rounds in the same process, which reuse the memory the first one freed.
        std::vector<Round> later;
        for (int round = 1; round < repeat; ++round) {
            Round r;
            if (!RunRound(files, r, nullptr)) return 1;
            later.push_back(r);
        }
        char title[96];
        std::snprintf(title, sizeof title, "median of the %d later rounds (memory reused, not a user's case):",
                      repeat - 1);
        PrintRound(title, MedianRound(later));
    }
    if (check) std::printf("check: %d fault(s)\n", checked.faults);
    const bool holds = !judged || bench::Within(ratio, kInsertPerLoad);
    return checked.faults == 0 && holds ? 0 : 1;
}

int RunModuleSizes(long total, int repeat) {
    const auto points = bench::GenerateModuleSizes(total, bench::DefaultModuleSizes());
    if (points.empty()) {
        std::fprintf(stderr, "automation: cannot generate the projects (python3 and tools/gen_vb6_project.py)\n");
        return 1;
    }
    std::printf("%-10s %9s %9s %7s %9s %9s %9s %11s %12s   (seconds: the sums of the rounds)\n", "procs/mod", "procs",
                "lines", "rounds", "load s", "insert s", "remove s", "insert/load", "us/proc");
    std::vector<double> perProcedure;
    double worstRatio = 0;
    // Every process runs as many rounds as the first needed to fill its window: a later round reuses
    // the memory the ones before freed and costs less, so figures of different numbers of rounds
    // do not compare.
    int rounds = 0;
    // Every run measures every size, alternating the order, so that a burst of other programs' load
    // falls on several sizes rather than on all the runs of one.
    std::vector<std::vector<Round>> runs(points.size());
    for (int k = 0; k < repeat; ++k) {
        for (std::size_t n = 0; n < points.size(); ++n) {
            const std::size_t i = k % 2 == 0 ? n : points.size() - 1 - n;
            const auto& point = points[i];
            const auto r = bench::InFreshProcess<Round>([&] {
                Round sum;
                sum.rounds = 0;
                const auto more = [&](int round) {
                    if (rounds > 0) return round < rounds;
                    return round < kMaxRounds && sum.insert < bench::kMinWindowSeconds;
                };
                for (int round = 0; more(round); ++round) {
                    Round one;
                    if (!RunRound({point.vbp}, one, nullptr)) std::_Exit(1);
                    sum.read += one.read;
                    sum.index += one.index;
                    sum.insert += one.insert;
                    sum.remove += one.remove;
                    sum.procedures += one.procedures;
                    sum.lines = one.lines;
                    ++sum.rounds;
                }
                return sum;
            });
            if (!r) return 1;
            if (rounds == 0) rounds = r->rounds;
            runs[i].push_back(*r);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& point = points[i];
        const Round median = MedianRound(runs[i]);
        const double ratio = median.insert / median.Load();
        const double us = 1e6 * median.insert / static_cast<double>(std::max(1L, median.procedures));
        perProcedure.push_back(us);
        worstRatio = std::max(worstRatio, ratio);
        std::printf("%-10ld %9ld %9ld %7d %9.3f %9.3f %9.3f %11.2f %12.2f\n", point.procsPerModule,
                    median.procedures / median.rounds, median.lines, median.rounds, median.Load(), median.insert,
                    median.remove, ratio, us);
    }
    // Growth is what the goal is about: the cost per procedure in larger modules against the smallest.
    double growth = 0;
    for (double us : perProcedure) growth = std::max(growth, us / perProcedure.front());
    std::printf("goal: insert cost per procedure at most %.1f x that in modules of %ld: %.2f x, %s\n",
                kPerProcedureSpread, points.front().procsPerModule, growth, bench::Verdict(bench::Within(growth, kPerProcedureSpread)));
    std::printf("goal: insert <= %.1f x load at every module size: %.2f x at most, %s\n", kInsertPerLoad, worstRatio,
                bench::Verdict(bench::Within(worstRatio, kInsertPerLoad)));
    return bench::Within(growth, kPerProcedureSpread) && bench::Within(worstRatio, kInsertPerLoad) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    host::KeepFreedMemory();  // as the host program runs the suite
    bool check = false;
    bool moduleSizes = false;
    int repeat = 0;
    int runs = 0;
    long total = 20000;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--module-sizes") {
            moduleSizes = true;
        } else if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
            if (repeat < 1) return Usage();
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) return Usage();
        } else if (arg == "--total" && i + 1 < argc) {
            total = std::atol(argv[++i]);
            if (total < 50) return Usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (moduleSizes) return files.empty() && !check && runs == 0 ? RunModuleSizes(total, repeat > 0 ? repeat : 3) : Usage();
    if (files.empty()) return Usage();
    return RunProjects(files, runs > 0 ? runs : bench::kDefaultRuns, repeat > 0 ? repeat : 1, check);
}
