// Settings lists of 10,000 keys, written and read back: in 100 sections of 100 keys, and in one
// section of 10,000 keys (every operation scans the lines, so the one big section is the slow
// shape). Items are keys.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"

namespace {

constexpr int kTotalKeys = 10000;

struct Keys {
    std::vector<std::string> sections;
    std::vector<std::string> idents;
};

Keys MakeKeys(int sectionCount) {
    Keys keys;
    for (int s = 0; s < sectionCount; ++s) keys.sections.push_back("Series" + std::to_string(s));
    for (int k = 0; k < kTotalKeys / sectionCount; ++k) keys.idents.push_back("Line.Color" + std::to_string(k));
    return keys;
}

void WriteAll(TZyIniList& ini, const Keys& keys) {
    int value = 0;
    for (const auto& section : keys.sections) {
        for (const auto& ident : keys.idents) ini.WriteInteger(section, ident, ++value);
    }
}

long long ReadAll(const TZyIniList& ini, const Keys& keys) {
    long long sum = 0;
    for (const auto& section : keys.sections) {
        for (const auto& ident : keys.idents) sum += ini.ReadInteger(section, ident, 0);
    }
    return sum;
}

void BM_SettingsWrite(benchmark::State& state) {
    const Keys keys = MakeKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TZyIniList ini;
        WriteAll(ini, keys);
        benchmark::DoNotOptimize(ini.Count());
    }
    state.SetItemsProcessed(state.iterations() * kTotalKeys);
}

void BM_SettingsRead(benchmark::State& state) {
    const Keys keys = MakeKeys(static_cast<int>(state.range(0)));
    TZyIniList ini;
    WriteAll(ini, keys);
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(ini, keys));
    state.SetItemsProcessed(state.iterations() * kTotalKeys);
}

// Load a file of 10,000 keys and save it again: the file's share of a settings round trip.
void BM_SettingsFileLoadSave(benchmark::State& state) {
    const Keys keys = MakeKeys(static_cast<int>(state.range(0)));
    std::string folder = (std::filesystem::temp_directory_path() / "helvora-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = folder + "/settings.ini";
    {
        TZyLargeIniFile ini(file);
        WriteAll(ini, keys);
    }
    for (auto _ : state) {
        TZyLargeIniFile ini(file);
        ini.Save();
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kTotalKeys);
}

}  // namespace

BENCHMARK(BM_SettingsWrite)->ArgName("sections")->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsRead)->ArgName("sections")->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsFileLoadSave)->ArgName("sections")->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);

// A results list written key by key, as a calculated line publishes thousands of extrema: each
// write finds its place without scanning the section again.
namespace {

void ResultsSectionWrittenKeyByKey(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TZyIniList results;
        results.WriteString("Graph", "Caption", "g");
        for (int k = 0; k < keys; ++k) results.WriteReal("Interpolation", "Max" + std::to_string(k) + ".X", k * 0.5);
        benchmark::DoNotOptimize(results.Count());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(ResultsSectionWrittenKeyByKey)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
