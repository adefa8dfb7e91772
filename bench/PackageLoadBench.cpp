// Reading every package of the game's data folder as the splash does: open each in slices, read all
// its clips and pictures, release it. Warm (the files sit in the page cache after the first pass).
// Counters: the packages read and the pixels that would be inflated if all of them were drawn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/ReadPackage.h"
#include "platform/device/Device.h"

namespace {

using namespace rr;

void BM_ReadEveryPackage(benchmark::State& state) {
    auto data = Device::FindReadOnlyDataFolder();
    if (!data) {
        state.SkipWithError("no data folder next to the benchmark");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(*data / "AssetBundles" / "Android")) {
        files.push_back(entry.path());
    }
    double rawBytes = 0;
    for (auto _ : state) {
        std::vector<bench::LoadedPackage> all(files.size());
        rawBytes = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::string error;
            if (!bench::ReadPackage(files[i], all[i], error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            std::set<const Atlas*> atlases;
            for (const SpriteFrameRef& s : all[i].sprites) {
                if (atlases.insert(s->atlas.get()).second) {
                    rawBytes += static_cast<double>(s->atlas->width) * s->atlas->height * 4;
                }
            }
        }
        benchmark::DoNotOptimize(all);
    }
    state.counters["packages"] = static_cast<double>(files.size());
    state.counters["rgba_MB"] = rawBytes / 1e6;
}
BENCHMARK(BM_ReadEveryPackage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
