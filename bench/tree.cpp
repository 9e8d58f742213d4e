// A tree of N nodes (a few hundred parents, the rest their children, as a large project gives):
// add them all, find each by key, then remove them one by one.  Each phase should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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

void BM_TreeRemoveEach(benchmark::State& state) {
    const auto keys = Keys(state.range(0));
    OnFreshTrees(state, keys, [&](forms::Nodes& nodes) {
        // Children first, then their parents: every removal is a single node.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) nodes.Remove(*it);
    });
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

BENCHMARK(BM_TreeAdd)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFindByKey)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeRemoveEach)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeIndexAfterRemovals)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Near-linear: a position is a walk of O(log n), and the node table outgrows the caches on the way
// from the smallest size to the largest.
int main(int argc, char** argv) {
    return bench::RunWithGrowthGoals(argc, argv,
                                     {{"BM_TreeAdd", 1.2, "adding N nodes is near-linear"},
                                      {"BM_TreeFindByKey", 1.2, "finding N keys is near-linear"},
                                      {"BM_TreeRemoveEach", 1.2, "removing N nodes is near-linear"},
                                      {"BM_TreeIndexAfterRemovals", 1.2, "N/2 positions are near-linear"}});
}
