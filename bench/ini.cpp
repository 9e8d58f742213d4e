// INI files of growing size: reading one key, writing one key and writing the whole file must all
// grow linearly with the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/Growth.h"
#include "platform/profile/Profile.h"

namespace {

using bench::BenchFolder;

// Each section holds this many keys, so 1000 keys make ten sections, Section0 to Section9.
constexpr int kKeysPerSection = 100;

std::vector<profile::IniSection> MakeSections(int keys) {
    std::vector<profile::IniSection> sections;
    for (int i = 0; i < keys; ++i) {
        // A section opens at every multiple of the count, and i starts at 0, so the first pass
        // always opens one and back() below always has a section; key 250, for example, lands in
        // Section2.
        if (i % kKeysPerSection == 0)
            sections.push_back({"Section" + std::to_string(i / kKeysPerSection), {}});
        // Key names are the running index, unique across the file, and each value ends with the
        // same index, so no two lines are alike.
        sections.back().entries.emplace_back(std::to_string(i),
                                             "20   Billing/modMain/Main4    Main" + std::to_string(i));
    }
    return sections;
}

// Each size gets one file in the bench folder, and every benchmark rewrites that file in its own
// setup.
std::string PathFor(int keys) {
    const auto& folder = BenchFolder();
    return (folder / ("profile-" + std::to_string(keys) + ".ini")).string();
}

// This is the section holding key keys - 1: for 1000 keys, 999 / 100 = 9, so Section9.
std::string LastSection(int keys) {
    return "Section" + std::to_string((keys - 1) / kKeysPerSection);
}

// The last key: the reader walks the whole file.
void BM_IniReadKey(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = PathFor(keys);
    // The file is written before the timed loop, so only the lookup is measured.
    profile::WriteWholeProfile(path, MakeSections(keys));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            profile::GetPrivateProfileString(LastSection(keys), std::to_string(keys - 1), "", path));
    }
    // Items are counted as keys in the file, not keys touched, so the rate per item shows whether
    // the time grows with the file's size.
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_IniReadKey)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One key replaced near the end: read, edit, write the whole file atomically.
void BM_IniWriteKey(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = PathFor(keys);
    profile::WriteWholeProfile(path, MakeSections(keys));
    // The counter gives each write a new value for the same key.
    int n = 0;
    for (auto _ : state) {
        profile::WritePrivateProfileString(LastSection(keys), std::to_string(keys - 1), std::to_string(n++),
                                           path);
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_IniWriteKey)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IniWriteWhole(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = PathFor(keys);
    // The sections are built once, outside the loop, so only the writing is timed.
    const auto sections = MakeSections(keys);
    for (auto _ : state) profile::WriteWholeProfile(path, sections);
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_IniWriteWhole)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Each goal names one of the benchmarks registered above by its function name.
    return bench::RunWithGrowthGoals(argc, argv,
                                     {{"BM_IniReadKey", 1.2, "reading a key grows linearly with the file"},
                                      {"BM_IniWriteKey", 1.2, "writing a key grows linearly with the file"},
                                      {"BM_IniWriteWhole", 1.2, "writing the file grows linearly with it"}});
}
