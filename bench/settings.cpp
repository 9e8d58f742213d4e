// GetSetting over stores of growing size: a lookup must not grow with the store, a first load
// (parse) and a write (whole file) must grow linearly.
#include "platform/registry/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/Growth.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/SettingsData.h"

namespace {

using bench::BenchFolder;

constexpr int kKeysPerSection = 100;

std::string KeyName(int i) {
    return "Key" + std::to_string(i % kKeysPerSection);
}
std::string SectionName(int i) {
    return "Section " + std::to_string(i / kKeysPerSection) + "\\Normal";
}

// A store of `keys` keys written straight to a file (saving them one by one would rewrite it each time).
std::string MakeStore(int keys) {
    const auto& folder = BenchFolder();
    const std::string path = (folder / ("settings-" + std::to_string(keys) + ".ini")).string();
    registry::SettingsData data;
    for (int i = 0; i < keys; ++i)
        data.Set("Quorvane", SectionName(i), KeyName(i), "value of key " + std::to_string(i));
    fso::WriteFileAtomic(path, data.Serialize());
    return path;
}

void BM_GetSetting(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    registry::SetSettingsFilePath(MakeStore(keys));
    registry::GetSetting("Quorvane", SectionName(0), KeyName(0));  // loaded once, outside the measure
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry::GetSetting("Quorvane", SectionName(i), KeyName(i)));
        i = (i + 7919) % keys;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetSetting)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000);

// All keys read once, as a window restoring its state would: dominated by lookups, not by loading.
void BM_GetSettingEveryKey(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    registry::SetSettingsFilePath(MakeStore(keys));
    registry::GetSetting("Quorvane", SectionName(0), KeyName(0));
    for (auto _ : state) {
        for (int i = 0; i < keys; ++i)
            benchmark::DoNotOptimize(registry::GetSetting("Quorvane", SectionName(i), KeyName(i)));
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_GetSettingEveryKey)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first read after another process changed the file: a whole parse.
void BM_LoadStore(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = MakeStore(keys);
    const std::string other = MakeStore(1);
    for (auto _ : state) {
        registry::SetSettingsFilePath(other);
        benchmark::DoNotOptimize(registry::GetSetting("Quorvane", "x", "y"));
        registry::SetSettingsFilePath(path);
        benchmark::DoNotOptimize(registry::GetSetting("Quorvane", SectionName(0), KeyName(0)));
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_LoadStore)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One SaveSetting: the whole file is written again (temporary file, fsync, rename).
void BM_SaveSetting(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    registry::SetSettingsFilePath(MakeStore(keys));
    registry::GetSetting("Quorvane", SectionName(0), KeyName(0));
    int n = 0;
    for (auto _ : state) registry::SaveSetting("Quorvane", SectionName(0), KeyName(0), std::to_string(n++));
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_SaveSetting)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A lookup is a hash probe: "does not grow" leaves room for the caches a larger store outgrows.
    return bench::RunWithGrowthGoals(
        argc, argv,
        {{"BM_GetSetting", 0.25, "a lookup does not grow with the store"},
         {"BM_GetSettingEveryKey", 1.2, "reading every key grows linearly"},
         {"BM_LoadStore", 1.2, "a first read (parse) grows linearly"},
         {"BM_SaveSetting", 1.2, "a write (whole file) grows linearly"}});
}
