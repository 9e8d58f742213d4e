// Storing and restoring one project's state: full back and next histories, N tasks and N workbench
// shortcuts.  Both directions must grow linearly with N (compare N = 500 and N = 5000).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/Growth.h"
#include "globals/CGlobals.h"
#include "holdings/HistItems.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"
#include "host/HeapSettings.h"

namespace {

const std::string& File() {
    static const std::string file = (bench::BenchFolder() / "Billing.qvi").string();
    return file;
}

// Each size starts without a file: a store takes in a file it did not read, which would carry the
// previous size's items along.
void NoFile() { std::filesystem::remove(File()); }

std::shared_ptr<holdings::LoadedProject> Project(holdings::LoadedProjects& projects) {
    auto p = projects.Add("Billing");
    p->SetsQVI(File());
    return p;
}

void Fill(holdings::LoadedProject& p, long n) {
    for (int i = 0; i < 15; ++i) {
        p.HistItems()->SetHistBackItem(i, "Billing/modMain/Back" + std::to_string(i));
        p.HistItems()->SetHistNextItem(i, "Billing/modMain/Next" + std::to_string(i));
    }
    const std::string notes(200, 'n');
    for (long i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        p.ListViewItems()->Add("Billing/modMain/Proc" + k, "Proc" + k, "MembMethodPublic", 255);
        p.TaskItems()->Add("Task " + k, "Task " + k, notes, 46027.375 + static_cast<double>(i) / 1000, 0);
    }
}

void BM_StoreToFile(benchmark::State& state) {
    NoFile();
    holdings::LoadedProjects projects;
    projects.SetoG(std::make_shared<globals::CGlobals>());
    const auto p = Project(projects);
    Fill(*p, state.range(0));
    for (auto _ : state) p->StoreToFile();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_GetFromFile(benchmark::State& state) {
    NoFile();
    holdings::LoadedProjects projects;
    projects.SetoG(std::make_shared<globals::CGlobals>());
    Fill(*Project(projects), state.range(0));
    projects.Item(1)->StoreToFile();
    for (auto _ : state) {
        holdings::LoadedProjects fresh;
        fresh.SetoG(projects.oG());
        const auto p = Project(fresh);
        p->GetFromFile();
        benchmark::DoNotOptimize(p->TaskItems()->Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

}  // namespace

// Judged by a fit over four sizes, where one size's time disturbed by others' load turns the
// verdict: each run of a size takes half a second of processor time, and the median of its runs
// counts.
BENCHMARK(BM_StoreToFile)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GetFromFile)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
    host::KeepFreedMemory();  // as the host program runs the suite
    bench::PreferMemoryFolder();
    return bench::RunWithGrowthGoals(argc, argv,
                                     {{"BM_StoreToFile", 1.2, "storing grows linearly with the items"},
                                      {"BM_GetFromFile", 1.2, "restoring grows linearly with the items"}});
}
