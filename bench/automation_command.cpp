// automation_command [--repeat N] FILE.vbp|FILE.vbg ...
//
// Inserts error handlers (label "hErr", default template) and line numbers (base 10000, step 5) into
// every procedure of one project twice, each time on freshly opened projects: once by the
// engine alone, member by member, as bench/automation does, and once as the user does it, through
// the menu's "Insert Error Handlers/Line Numbers" over the whole project, with its walk and its
// progress window (the dialog answered at once).  Prints both times and their ratio.  The goal: the
// command (its walk over the project and its progress window) takes at most 1.2 times the engine.
// Times are processor time, which other programs on a busy machine disturb far less than the clock
// on the wall.  Each run has a process of its own, in fresh memory as a user's IDE has it (a second
// run in one process reuses what the first freed and comes out faster), and the rounds alternate
// which of the two goes first; each time is the median of its --repeat N runs (default 5).  The
// command works on the active project: each project the files open is measured in turn, made the
// active one, with the others open beside it, and judged on its own, if it has half a megabyte of
// source or more (below that the figures are printed and said not to be judged).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AutomationCycle.h"
#include "bench/CpuClock.h"
#include "bench/Median.h"
#include "bench/ModuleSizes.h"
#include "bench/Verdict.h"
#include "contracts/DialogsScrivener.h"
#include "globals/CGlobals.h"
#include "main/CMainCommandbar.h"
#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/office/CommandBarButton.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "scrivener/Scrivener.h"

namespace {

constexpr double kGoal = 1.2;

double Seconds(double since) { return bench::CpuSeconds() - since; }

// The dialog as a user fills it for the whole project.
class WholeProject : public contracts::DialogsScrivener {
public:
    bool GetInsertCCParameters(short&, std::string&, bool&, short&, long&, short&, short, long, std::string&) override {
        return false;
    }
    bool GetRemoveCCParameters(short&, short&, short, long) override { return false; }
    bool GetInsertEHParameters(short& Scope, bool& InsertEH, bool& InsertLN, std::string& EHLabel, std::string& EHCode,
                               std::string& LNBase, std::string& LNStep, short, long, std::string&) override {
        Scope = 3;
        InsertEH = InsertLN = true;
        EHLabel = "hErr";
        EHCode = scrivener_test::DefaultHandlerTemplate();
        LNBase = "10000";
        LNStep = "5";
        return true;
    }
    bool GetRemoveEHParameters(short&, bool&, bool&, short, long) override { return false; }
};

// The files opened, with their project number `active` (1-based) made the active project.
vbide::VBEPtr Open(const std::vector<std::string>& files, long active) {
    auto ide = vbide::VBE::Create();
    for (const auto& file : files) {
        try {
            ide->VBProjects()->AddFromFile(file);
        } catch (const vb::Error& e) {
            std::fprintf(stderr, "%s: cannot open (%ld %s)\n", file.c_str(), e.Number(), e.Description().c_str());
            return nullptr;
        }
    }
    if (active > ide->VBProjects()->Count()) return nullptr;
    ide->SetActiveVBProject(ide->VBProjects()->Item(active));
    return ide;
}

// How often at most one run repeats its side to fill its window.
constexpr int kMaxPasses = 200;

// The bytes of the active project's files: its project file and its components' files.
std::size_t SourceBytes(const vbide::VBProjectPtr& p) {
    std::error_code error;
    std::size_t bytes = 0;
    const auto add = [&](const std::string& idePath) {
        const auto size = std::filesystem::file_size(vbide::ToNativePath(idePath), error);
        if (!error) bytes += static_cast<std::size_t>(size);
    };
    add(p->FileName());
    for (const auto& c : *p->VBComponents()) add(c->FileNames(1));
    return bytes;
}

double EngineOnce(const std::vector<std::string>& files, long project, std::size_t& members, std::string& name,
                  std::size_t& sourceBytes) {
    auto ide = Open(files, project);
    if (!ide) std::exit(1);
    sourceBytes = SourceBytes(ide->ActiveVBProject());
    auto g = std::make_shared<globals::CGlobals>();
    g->SetVBInstance(ide);
    scrivener::Scrivener engine;
    engine.SetoG(g);
    auto all = scrivener_test::CodeMembers(ide);
    const std::string active = ide->ActiveVBProject()->Name();
    name = active;
    std::erase_if(all, [&](const scrivener_test::MemberRef& m) { return m.project != active; });
    members = all.size();
    const double t = bench::CpuSeconds();
    const std::string code = scrivener_test::DefaultHandlerTemplate();
    for (const auto& m : all) {
        engine.ErrorHandlerInserter(m.project, m.component, m.member, "hErr", code);
        engine.LineNumbersInserter(m.project, m.component, m.member, 10000, 5);
    }
    return Seconds(t);
}

double MenuOnce(const std::vector<std::string>& files, long project) {
    win::Desktop::Reset();
    forms::ScriptedInteraction user;
    forms::InteractionScope scope(user);
    user.CancelFileDialog();  // the code assistant asks once for its database; there is none
    auto ide = Open(files, project);
    if (!ide) std::exit(1);
    auto session = vbide::IdeSession::Create(ide);
    auto registry = std::make_shared<core::ComponentRegistry>();
    core::RegisterComponents(*registry);
    std::shared_ptr<core::CMainCommandbar> menu;
    registry->Register<contracts::CMainCommandbar>(core::kMainCommandbarProgId, [&menu] {
        return menu = std::make_shared<core::CMainCommandbar>([] { return std::make_shared<WholeProject>(); });
    });
    core::RegisterClasses(session->Registry(), registry);
    session->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    session->Startup();
    if (!menu || !menu->cbcMenuEHInsert) {
        std::fprintf(stderr, "the menu was not built\n");
        std::exit(1);
    }
    // The connection may have made another project active (the one its explorer shows first).
    ide->SetActiveVBProject(ide->VBProjects()->Item(project));
    const double t = bench::CpuSeconds();
    menu->cbcMenuEHInsert->Execute();
    const double seconds = Seconds(t);
    session->Shutdown();
    return seconds;
}

// The time per pass of `once`, repeated until the passes add up to the window.
template <class Once>
double PerPass(Once once) {
    double total = 0;
    int passes = 0;
    while (passes < kMaxPasses && (passes == 0 || total < bench::kMinWindowSeconds)) {
        total += once();
        ++passes;
    }
    return total / passes;
}

double EngineAlone(const std::vector<std::string>& files, long project, std::size_t& members, std::string& name,
                  std::size_t& sourceBytes) {
    return PerPass([&] { return EngineOnce(files, project, members, name, sourceBytes); });
}

double ThroughTheMenu(const std::vector<std::string>& files, long project) {
    return PerPass([&] { return MenuOnce(files, project); });
}

// What a measuring process hands back through its pipe: plain bytes.
struct EngineRun {
    double seconds;
    std::size_t members;
    std::size_t sourceBytes;
    char name[128];
};

// Measures project number `project` and prints its figures and its verdict; false when a
// measuring process failed.
bool MeasureProject(const std::vector<std::string>& files, long project, int repeat, bool& holds) {
    const auto engineRun = [&] {
        return bench::InFreshProcess<EngineRun>([&] {
            EngineRun r{0, 0, 0, {}};
            std::string name;
            r.seconds = EngineAlone(files, project, r.members, name, r.sourceBytes);
            std::snprintf(r.name, sizeof r.name, "%s", name.c_str());
            return r;
        });
    };
    std::string name = "number " + std::to_string(project);
    const auto commandRun = [&] { return bench::InFreshProcess<double>([&] { return ThroughTheMenu(files, project); }); };
    std::vector<double> engines, commands;
    std::size_t members = 0, sourceBytes = 0;
    for (int round = 0; round < repeat; ++round) {
        std::optional<EngineRun> e;
        std::optional<double> c;
        if (round % 2 == 0) {
            e = engineRun();
            c = commandRun();
        } else {
            c = commandRun();
            e = engineRun();
        }
        if (!e || !c) {
            std::fprintf(stderr, "automation_command: a measuring process failed (project %s)\n", name.c_str());
            return false;
        }
        members = e->members;
        sourceBytes = e->sourceBytes;
        name = e->name;
        engines.push_back(e->seconds);
        commands.push_back(*c);
    }
    const double engine = bench::Median(engines), command = bench::Median(commands);
    const double sourceMb = bench::Megabytes(sourceBytes);
    std::printf("project %s, procedures %zu, source %.2f MB\n", name.c_str(), members, sourceMb);
    std::printf("  engine alone     %9.3f ms processor time per pass\n", engine * 1000.0);
    const double ratio = engine > 0 ? command / engine : 0.0;
    std::printf("  menu command     %9.3f ms processor time per pass  (%.2f x the engine)\n", command * 1000.0, ratio);
    const bench::Outcome outcome = bench::Judge(ratio, kGoal, sourceMb);
    holds = !bench::Fails(outcome);
    std::printf("goal: %s: the menu command at most %.1f x the engine alone (projects of %.1f MB of source or more): "
                "%.2f x, %s\n",
                name.c_str(), kGoal, bench::kJudgedFromMb, ratio, bench::Verdict(outcome));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = bench::kDefaultRuns;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: automation_command [--repeat N] FILE.vbp|FILE.vbg ...\n");
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: automation_command [--repeat N] FILE.vbp|FILE.vbg ...\n");
        return 2;
    }
    // How many projects the files open, counted in a process of its own: the measuring processes
    // start from this one's memory, which must not hold what a load freed.
    const auto projects = bench::InFreshProcess<long>([&] {
        const auto ide = Open(files, 1);
        return ide ? ide->VBProjects()->Count() : 0L;
    });
    if (!projects || *projects == 0) {
        std::fprintf(stderr, "automation_command: the files open no project\n");
        return 2;
    }
    std::printf("median of %d runs each, every run in a process of its own, each run the time per pass of as\n"
                "many passes on freshly opened projects as fill %.1f s:\n",
                repeat, bench::kMinWindowSeconds);
    bool holds = true;
    for (long k = 1; k <= *projects; ++k) {
        bool projectHolds = true;
        if (!MeasureProject(files, k, repeat, projectHolds)) return 2;
        holds = holds && projectHolds;
    }
    return holds ? 0 : 1;
}
