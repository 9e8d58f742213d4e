// The workbench and the task list on a project with N tasks and N shortcuts: building each list
// from the state store, reopening the project (its companion file read and both lists filled), and,
// for comparison, reading the companion file alone.  Every one must grow linearly with N, and each
// list must build in well under the time the companion file takes to load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "agenda/CAgenda.h"
#include "bench/BenchFolder.h"
#include "bench/Growth.h"
#include "globals/CGlobals.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"
#include "host/HeapSettings.h"
#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "workbench/CWorkbench.h"

namespace {

namespace fs = std::filesystem;

// The suite connected to an IDE with "Billing" open from disk, its companion file holding n tasks
// and n shortcuts.
class Suite {
public:
    explicit Suite(long n) : scope_(user_) {
        win::Desktop::Reset();
        dir_ = bench::BenchFolder() / ("n" + std::to_string(n));
        fs::create_directories(dir_);
        registry::SetSettingsFilePath((dir_ / "settings.ini").string());
        user_.CancelFileDialog();  // the code assistant asks once for its database; there is none
        std::ofstream(dir_ / "Billing.vbp", std::ios::binary) << "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n";
        std::ofstream(dir_ / "modMain.bas", std::ios::binary) << "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n";
        WriteCompanion(n);

        auto registry = std::make_shared<core::ComponentRegistry>();
        core::RegisterComponents(*registry);
        registry->Register<contracts::CWorkbench>(core::kWorkbenchProgId, [this] { return workbench_ = std::make_shared<workbench::CWorkbench>(); });
        registry->Register<contracts::CAgenda>(core::kAgendaProgId, [this] { return agenda_ = std::make_shared<agenda::CAgenda>(); });
        auto vbe = vbide::VBE::Create();
        vbe->VBProjects()->AddFromFile((dir_ / "Billing.vbp").string());
        session_ = vbide::IdeSession::Create(vbe);
        core::RegisterClasses(session_->Registry(), registry);
        session_->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
        session_->Startup();
        workbench_->Show();
        agenda_->Show();
    }
    ~Suite() {
        session_->Shutdown();
        registry::SetSettingsFilePath("");
        win::Desktop::Reset();
    }

    workbench::CWorkbench& Workbench() { return *workbench_; }
    agenda::CAgenda& Agenda() { return *agenda_; }
    vbide::IdeSession& Ide() { return *session_; }
    std::string Vbp() const { return (dir_ / "Billing.vbp").string(); }
    std::shared_ptr<holdings::LoadedProject> State() { return workbench_->oG()->LoadedProjects()->Item("Billing"); }

private:
    void WriteCompanion(long n) {
        // Written afresh: a store takes in a file it did not read, and the last suite left one.
        fs::remove(dir_ / "Billing.qvi");
        holdings::LoadedProjects projects;
        projects.SetoG(std::make_shared<globals::CGlobals>());
        auto p = projects.Add("Billing");
        p->SetsQVI((dir_ / "Billing.qvi").string());
        const std::string notes(200, 'n');
        for (long i = 0; i < n; ++i) {
            const std::string k = std::to_string(i);
            p->ListViewItems()->Add("Billing/modMain/Proc" + k, "Proc" + k, "MembMethodPublic", 255);
            p->TaskItems()->Add("Task " + k, "Task " + k, notes, 46027.375 + static_cast<double>(i) / 1000, 0);
        }
        p->StoreToFile();
    }

    forms::ScriptedInteraction user_;
    forms::InteractionScope scope_;
    fs::path dir_;
    std::shared_ptr<vbide::IdeSession> session_;
    std::shared_ptr<workbench::CWorkbench> workbench_;
    std::shared_ptr<agenda::CAgenda> agenda_;
};

void BM_WorkbenchBuildList(benchmark::State& state) {
    Suite suite(state.range(0));
    for (auto _ : state) suite.Workbench().BuildList();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TaskListBuildList(benchmark::State& state) {
    Suite suite(state.range(0));
    for (auto _ : state) suite.Agenda().BuildList();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReopenProject(benchmark::State& state) {
    Suite suite(state.range(0));
    auto& ops = suite.Ide().Operations();
    for (auto _ : state) {
        ops.CloseProject(suite.Ide().VBE()->VBProjects()->Item("Billing"));
        ops.OpenProject(suite.Vbp());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_CompanionFileLoad(benchmark::State& state) {
    Suite suite(state.range(0));
    for (auto _ : state) {
        const auto p = suite.State();
        p->SetTaskItems(nullptr);
        p->SetListViewItems(nullptr);
        p->GetFromFile();
        benchmark::DoNotOptimize(p->TaskItems()->Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

}  // namespace

// Judged by a fit over four sizes, where one size's time disturbed by others' load turns the
// verdict: each run of a size takes half a second of processor time, and the median of its runs
// counts.
BENCHMARK(BM_WorkbenchBuildList)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_TaskListBuildList)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ReopenProject)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CompanionFileLoad)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
    host::KeepFreedMemory();  // as the host program runs the suite
    bench::PreferMemoryFolder();
    return bench::RunWithGrowthGoals(
        argc, argv,
        {{"BM_WorkbenchBuildList", 1.2, "the workbench's list builds linearly with the shortcuts"},
         {"BM_TaskListBuildList", 1.2, "the task list builds linearly with the tasks"},
         {"BM_ReopenProject", 1.2, "reopening grows linearly with the stored items"},
         {"BM_CompanionFileLoad", 1.2, "reading the companion file grows linearly"}});
}
