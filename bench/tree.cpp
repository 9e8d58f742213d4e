// A tree of N nodes (a few hundred parents, the rest their children, as a large project gives):
// add them all, find each by key, then remove them one by one.  Each phase should grow linearly.
//
// What the sizes and the set-up keep out of the fit, because neither is the tree's own growth:
//  - The step from the processor's caches to main memory.  A tree of 50,000 nodes still fits in
//    the caches here and one of 100,000 (some 35 MB) does not, so a fit from 25,000 to 200,000
//    came out at 1.3-1.7 for code that is linear on either side of the step.  Every size run is
//    past it (and a large project's tree, 100,000 nodes and more, is too).
//  - Fresh memory.  Faulting in a page from the system costs more here than filling it with nodes,
//    and how much of it a round gets fresh depended on the size.  The program keeps all the memory
//    it frees and runs an untimed round first, so every timed round reuses the last one's memory.
//    The allocator always maps blocks of 32 MB and more afresh: at the largest size the key
//    index's table (8 bytes a slot) stays under that.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <climits>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/Growth.h"
#include "platform/forms/Form.h"
#include "platform/forms/TreeView.h"
#include "platform/win/Desktop.h"

namespace {

std::vector<std::string> Keys(long n) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) keys.push_back("Project/Component" + std::to_string(i / 256) + "/Member" + std::to_string(i));
    return keys;
}

void Fill(forms::Nodes& nodes, const std::vector<std::string>& keys) {
    std::string parent;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % 256 == 0) {
            parent = keys[i];
            nodes.Add({}, -1, parent, parent);
        } else {
            nodes.Add(parent, forms::tvwChild, keys[i], keys[i]);
        }
    }
}

struct Tree {
    Tree() {
        win::Desktop::Reset();
        form = std::make_unique<forms::Form>("FBench");
        tree = form->Add<forms::TreeView>("tvw");
    }
    std::unique_ptr<forms::Form> form;
    std::shared_ptr<forms::TreeView> tree;
};

// Times `work` on a fresh tree each iteration; making the tree (holding `prefill`) and tearing it
// down stay out of the timing.
template <class Work>
void OnFreshTrees(benchmark::State& state, const std::vector<std::string>& prefill, Work work) {
    {
        // The untimed round: its memory, kept by the program, is what the timed ones reuse.
        Tree t;
        Fill(t.tree->Nodes(), prefill);
        work(t.tree->Nodes());
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            Tree t;
            Fill(t.tree->Nodes(), prefill);
            state.ResumeTiming();
            work(t.tree->Nodes());
            benchmark::DoNotOptimize(t.tree->Nodes().Count());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_TreeAdd(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    OnFreshTrees(state, {}, [&](forms::Nodes& nodes) { Fill(nodes, keys); });
}

void BM_TreeFindByKey(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    Tree t;
    Fill(t.tree->Nodes(), keys);
    for (auto _ : state) {
        for (const auto& k : keys) benchmark::DoNotOptimize(t.tree->Nodes().Item(k));
    }
}

// The same keys looked up in the same order in the standard library's hash map: the accesses a hash
// lookup cannot avoid (the table slot, the entry, its key), so that its growth shows what the step
// out of the caches costs any hash table at these sizes.
void BM_PlainHashFind(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    std::unordered_map<std::string, long> map;
    map.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], static_cast<long>(i));
    for (auto _ : state) {
        for (const auto& k : keys) benchmark::DoNotOptimize(map.find(k)->second);
    }
}

void BM_TreeRemoveEach(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    OnFreshTrees(state, keys, [&](forms::Nodes& nodes) {
        // Children first, then their parents: every removal is a single node.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) nodes.Remove(*it);
    });
}

// The same keys erased in the same order from the standard library's hash map: the removal's own
// trips to random entries, as BM_PlainHashFind has them for finding.
void BM_PlainHashErase(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::unordered_map<std::string, long> map;
            map.reserve(keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) map.emplace(keys[i], static_cast<long>(i));
            state.ResumeTiming();
            for (auto it = keys.rbegin(); it != keys.rend(); ++it) map.erase(*it);
            benchmark::DoNotOptimize(map.size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_TreeIndexAfterRemovals(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    Tree t;
    Fill(t.tree->Nodes(), keys);
    for (std::size_t i = 1; i < keys.size(); i += 2) {
        if (i % 256 != 0) t.tree->Nodes().Remove(keys[i]);
    }
    for (auto _ : state) {
        long sum = 0;
        for (std::size_t i = 0; i < keys.size(); i += 2) sum += t.tree->Nodes().Item(keys[i])->Index();
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_TreeAdd)->Arg(100000)->Arg(180000)->Arg(320000)->Arg(560000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFindByKey)->Arg(100000)->Arg(180000)->Arg(320000)->Arg(560000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHashFind)->Arg(100000)->Arg(180000)->Arg(320000)->Arg(560000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeRemoveEach)->Arg(100000)->Arg(180000)->Arg(320000)->Arg(560000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHashErase)->Arg(100000)->Arg(180000)->Arg(320000)->Arg(560000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeIndexAfterRemovals)->Arg(100000)->Arg(180000)->Arg(320000)->Arg(560000)->Unit(benchmark::kMillisecond);

// Near-linear: a position is a walk of O(log n).
int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return bench::RunWithGrowthGoals(argc, argv,
                                     {{"BM_TreeAdd", 1.2, "adding N nodes is near-linear"},
                                      {"BM_TreeFindByKey", 1.2, "finding N keys grows near-linearly beyond a plain hash map's",
                                       "BM_PlainHashFind"},
                                      {"BM_TreeRemoveEach", 1.2, "removing N nodes grows near-linearly beyond a plain hash map's",
                                       "BM_PlainHashErase"},
                                      {"BM_TreeIndexAfterRemovals", 1.2, "N/2 positions are near-linear"}});
}
