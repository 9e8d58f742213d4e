// The project explorer on whole projects: for each project (or group) given, the time the IDE takes
// to load it, then, with the suite connected, the time to build the explorer's tree afresh and open
// every branch (every component and member read from the code), and the time to refresh every
// component of every project, in processor milliseconds.  The median of --repeat N rounds (default
// 5), every round measuring every project in turn, alternating the order.  The goal: the tree costs no
// more than the load, and grows linearly with the project.  Beside them, "plain ms": the tree's keys
// filed with no tree (see PlainFilingMs), for what this machine's caches make of that many nodes.
//
//   bench_explorer [--repeat N] FILE.vbp|FILE.vbg ...
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Median.h"
#include "bench/SuiteRegistry.h"
#include "bench/Verdict.h"
#include "globals/CGlobals.h"
#include "host/ExplorerView.h"
#include "host/HeapSettings.h"
#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/NodeKeyIndex.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "sylvan/CSylvan.h"
#include "sylvan/CtlSylvan.h"

namespace {

// Processor time of the program: on a shared machine the wall clock also counts the others' work.
struct Clock {
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};

double Ms(double d) { return d; }

double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

struct Round {
    double loadMs = 0, treeMs = 0, refreshMs = 0, plainMs = 0;
    long nodes = 0;
};

// The same keys filed with no tree at all: a record of a node's size for each, written into fresh
// blocks, its key's hash filed in an open-addressed table of 8-byte entries (the tree's own kind of
// index).  No goal: it shows what filing that many keys costs on this machine, so that the tree's
// growth can be told apart from the step out of the processor's caches.
double PlainFilingMs(const std::vector<std::string>& keys) {
    struct Record {
        char bytes[sizeof(forms::Node)];
    };
    struct Entry {
        std::uint32_t hash, slot;
    };
    constexpr std::size_t kPerBlock = 256;
    const auto started = Clock::now();
    std::vector<std::unique_ptr<Record[]>> blocks;
    std::vector<Record*> records;
    std::vector<Entry> table(64, Entry{0, 0});
    for (const auto& key : keys) {
        const auto hash = static_cast<std::uint32_t>(forms::NodeKeyIndex::Hash(key));
        if ((records.size() + 1) * 4 > table.size() * 3) {
            std::vector<Entry> old(table.size() * 2, Entry{0, 0});
            old.swap(table);
            for (const Entry& e : old) {
                if (!e.slot) continue;
                std::size_t i = e.hash & (table.size() - 1);
                while (table[i].slot) i = (i + 1) & (table.size() - 1);
                table[i] = e;
            }
        }
        std::size_t i = hash & (table.size() - 1);
        while (table[i].slot) i = (i + 1) & (table.size() - 1);
        if (records.size() % kPerBlock == 0) blocks.emplace_back(new Record[kPerBlock]);
        Record* r = &blocks.back()[records.size() % kPerBlock];
        std::memset(r->bytes, 0, sizeof r->bytes);
        std::memcpy(r->bytes, key.data(), std::min(key.size(), sizeof r->bytes));
        records.push_back(r);
        table[i] = Entry{hash, static_cast<std::uint32_t>(records.size())};
    }
    return Ms(Clock::now() - started);
}

Round RunOnce(const std::string& file, const std::shared_ptr<core::ComponentRegistry>& registry,
              std::shared_ptr<sylvan::CSylvan>& made) {
    win::Desktop::Reset();
    forms::ScriptedInteraction user;
    forms::InteractionScope scope(user);
    user.CancelFileDialog();  // the code assistant asks once for its database; there is none
    Round r;
    auto vbe = vbide::VBE::Create();
    const auto started = Clock::now();
    vbe->VBProjects()->AddFromFile(file);
    // Loaded as the IDE loads: until it knows every module's members (its code index is built then).
    for (const auto& p : *vbe->VBProjects()) {
        for (const auto& c : *p->VBComponents()) {
            if (c->Type() != vbide::vbext_ct_ResFile && c->Type() != vbide::vbext_ct_RelatedDocument) {
                c->CodeModule()->CountOfDeclarationLines();
            }
        }
    }
    r.loadMs = Ms(Clock::now() - started);

    auto session = vbide::IdeSession::Create(vbe);
    core::RegisterClasses(session->Registry(), registry);
    session->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    session->Startup();
    auto& explorer = *made;
    auto& tree = *explorer.Control()->TreeView();

    const auto treeStart = Clock::now();
    std::vector<vbide::VBProjectPtr> projects(vbe->VBProjects()->begin(), vbe->VBProjects()->end());
    for (const auto& p : projects) explorer.WrapRemoveProject(p->Name());
    for (const auto& p : projects) explorer.AddProject(p);
    host::ExpandEveryBranch(tree);  // as the host's `expand "Project Explorer" --all`
    r.treeMs = Ms(Clock::now() - treeStart);
    r.nodes = tree.Nodes().Count();
    std::vector<std::string> keys;
    for (const auto& n : tree.Nodes().All()) keys.push_back(n->Key());
    r.plainMs = PlainFilingMs(keys);

    const auto refreshStart = Clock::now();
    for (const auto& p : projects) explorer.RefreshProject(p);
    r.refreshMs = Ms(Clock::now() - refreshStart);

    session->Shutdown();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // As the host program runs the suite.  Without it, each round handed the memory of the last
    // back to the system and faulted it in again, which cost more than making the tree.
    host::KeepFreedMemory();
    int repeat = bench::kDefaultRuns;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_explorer [--repeat N] FILE.vbp|FILE.vbg ...\n");
        return 2;
    }

    const auto dir = std::filesystem::temp_directory_path() / ("qv-bench-explorer-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    registry::SetSettingsFilePath((dir / "settings.ini").string());
    fso::SetAppPath(dir.string());
    vb::VirtualClock clock;
    vb::SetCurrentClock(&clock);

    std::shared_ptr<sylvan::CSylvan> made;
    const auto registry = bench::SuiteRegistry(made);

    std::printf("%-40s %10s %12s %14s %12s %10s %12s %12s\n", "project", "nodes", "load ms", "tree+expand ms",
                "refresh ms", "tree/load", "peak RSS MB", "plain ms");
    // Every round measures every project, alternating the order, so that a burst of other programs'
    // load falls on several projects rather than on all the runs of one.
    std::vector<std::vector<Round>> runs(files.size());
    for (int run = 0; run < repeat; ++run) {
        for (std::size_t n = 0; n < files.size(); ++n) {
            const std::size_t i = run % 2 == 0 ? n : files.size() - 1 - n;
            runs[i].push_back(RunOnce(files[i], registry, made));
            made.reset();
        }
    }
    std::vector<Round> rounds;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto median = [&](double Round::*field) {
            std::vector<double> all;
            for (const Round& r : runs[i]) all.push_back(r.*field);
            return bench::Median(std::move(all));
        };
        const Round m{median(&Round::loadMs), median(&Round::treeMs), median(&Round::refreshMs),
                      median(&Round::plainMs), runs[i].front().nodes};
        std::printf("%-40s %10ld %12.1f %14.1f %12.1f %10.2f %12.1f %12.2f\n",
                    std::filesystem::path(files[i]).filename().string().c_str(), m.nodes, m.loadMs, m.treeMs,
                    m.refreshMs, m.treeMs / m.loadMs, PeakMb(), m.plainMs);
        rounds.push_back(m);
    }
    bool met = true;
    double worst = 0;
    for (const Round& r : rounds) worst = std::max(worst, r.treeMs / r.loadMs);
    met = bench::Within(worst, 1.0);
    std::printf("goal: tree and expand at most 1 x the load: %.2f x, %s\n", worst, bench::Verdict(met));
    const auto [fewest, most] = std::minmax_element(rounds.begin(), rounds.end(),
                                                    [](const Round& a, const Round& b) { return a.nodes < b.nodes; });
    if (fewest->nodes > 0 && most->nodes > fewest->nodes) {
        const double nodes = static_cast<double>(most->nodes) / static_cast<double>(fewest->nodes);
        const double growth = (most->treeMs / fewest->treeMs) / nodes;
        const bool linear = bench::Within(growth, 1.1);
        met = met && linear;
        std::printf("goal: tree and expand for %.1f x the nodes at most 1.1 x linear: %.2f x the time, %.2f x linear, %s\n",
                    nodes, most->treeMs / fewest->treeMs, growth, bench::Verdict(linear));
        std::printf("plain filing of the same keys (no goal): %.2f x the time\n", most->plainMs / fewest->plainMs);
    }
    vb::SetCurrentClock(nullptr);
    win::Desktop::Reset();
    registry::SetSettingsFilePath("");
    std::filesystem::remove_all(dir);
    return met ? 0 : 1;
}
