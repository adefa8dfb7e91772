// A long headless soak: the autoplay bot plays run after run while random taps land anywhere on the
// screen, and resident memory is sampled as it goes. After the warm-up (packages read, pools grown,
// every screen seen) the resident set should stay flat; the tool prints the samples and the growth,
// how many frames each scene had (a soak that idles on a screen tests little), and exits 1 when the
// growth reaches the limit.
//
//   SoakRun [frames=1000000] [warmup=100000] [seed=4] [limit_kib=1024]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "bench/LocalServices.h"
#include "content/scenes/GameScenes.h"
#include "platform/engine/Engine.h"

namespace {

using namespace rr;

// The resident set now, in KiB (from /proc/self/statm: the second field, in pages).
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    if (!(statm >> size >> resident)) {
        return -1;
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long Argument(int argc, char** argv, int i, long fallback) {
    return argc > i ? std::strtol(argv[i], nullptr, 10) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = Argument(argc, argv, 1, 1'000'000);
    const long warmup = Argument(argc, argv, 2, 100'000);
    const long seed = Argument(argc, argv, 3, 4);
    const long limitKiB = Argument(argc, argv, 4, 1024);

    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    config.autoplay = true;
    config.seed = static_cast<std::uint32_t>(seed);
    // Screenshots, reminders and the like of the random taps land in a folder of the soak's own.
    char folder[] = "/tmp/rr-soak-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    config.device.persistentDataFolder = folder;
    Engine engine(config);
    bench::InstallLocalGameServices(engine, folder);
    GameScenes::Register(engine);
    engine.scenes.LoadScene("Splash");

    // Taps of their own generator, so the game's random numbers stay the game's.
    std::mt19937 taps(static_cast<std::uint32_t>(seed));
    std::uniform_real_distribution<float> across(0.0f, 1.0f);
    std::uniform_int_distribution<int> every(20, 240);  // frames to the next tap
    long nextTap = every(taps);
    bool released = true;

    long atWarmup = -1;
    long highest = 0;
    std::map<std::string, long> framesIn;  // by scene; a handful of names, all seen during the warm-up
    for (long frame = 0; frame < frames; ++frame) {
        if (!released) {
            engine.input.Push(InputEvent{InputEvent::Type::PointerUp, {}, 0, Key::Back});
            released = true;
        }
        if (frame == nextTap) {
            glm::vec2 at{across(taps) * static_cast<float>(engine.screen.width),
                         across(taps) * static_cast<float>(engine.screen.height)};
            engine.input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
            engine.input.Push(InputEvent{InputEvent::Type::PointerMove, at, 0, Key::Back});
            released = false;
            nextTap = frame + every(taps);
        }
        engine.RunFrame(1.0 / 60.0);
        engine.render.Build(engine);
        ++framesIn[engine.scenes.ActiveSceneName()];
        if (frame + 1 == warmup) {
            atWarmup = ResidentKiB();
            std::printf("after %ld warm-up frames: %ld KiB resident\n", warmup, atWarmup);
        }
        if (frame + 1 > warmup && (frame + 1) % 50'000 == 0) {
            long now = ResidentKiB();
            highest = std::max(highest, now);
            std::printf("frame %ld: %ld KiB resident (%+ld KiB), scene %s\n", frame + 1, now, now - atWarmup,
                        engine.scenes.ActiveSceneName().c_str());
            std::fflush(stdout);
        }
    }
    for (const auto& [scene, count] : framesIn) {
        std::printf("scene %s: %ld frames (%.1f %%)\n", scene.c_str(), count,
                    100.0 * static_cast<double>(count) / static_cast<double>(frames));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    long growth = atWarmup < 0 ? 0 : std::max(0L, highest - atWarmup);
    std::printf("frames %ld, peak resident %ld KiB, growth after warm-up %ld KiB (limit %ld KiB)\n", frames,
                usage.ru_maxrss, growth, limitKiB);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return atWarmup >= 0 && growth < limitKiB ? 0 : 1;
}
