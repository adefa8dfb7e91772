// What a window costs in resident memory before the game puts anything in it: the peak after opening
// a window and the game's renderer, after frames of nothing but a clear colour, and after every atlas
// of the nine packages has been drawn once (each a texture at full size, as on a phone-sized play
// area). Set beside the game's own `--report-memory`, it shows how much of a windowed peak is the
// graphics driver's: with software OpenGL (llvmpipe), most of it.
//
//   WindowMemory [width=1080] [height=1920] [frames=120]
//
// The figures are the kernel's high-water mark (ru_maxrss), the measure `--report-memory` gives.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/ReadPackage.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"

namespace {

using namespace rr;

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long Argument(int argc, char** argv, int i, long fallback) {
    return argc > i ? std::strtol(argv[i], nullptr, 10) : fallback;
}

// Every sprite of every package in the data folder; false with a message when one cannot be read.
bool ReadSprites(const std::filesystem::path& folder, std::vector<SpriteFrameRef>& sprites,
                 std::string& error) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        bench::LoadedPackage package;
        if (!bench::ReadPackage(entry.path(), package, error)) {
            error = entry.path().string() + ": " + error;
            return false;
        }
        sprites.insert(sprites.end(), package.sprites.begin(), package.sprites.end());
    }
    return true;
}

void Frames(SdlRenderer& renderer, const DrawList& list, long count) {
    for (long i = 0; i < count; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        renderer.Draw(list, i + 1);
        renderer.Present();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int width = static_cast<int>(Argument(argc, argv, 1, 1080));
    const int height = static_cast<int>(Argument(argc, argv, 2, 1920));
    const long frames = Argument(argc, argv, 3, 120);
    auto data = Device::FindReadOnlyDataFolder();
    if (!data) {
        std::fprintf(stderr, "WindowMemory: no data folder next to the program\n");
        return 1;
    }
    std::vector<SpriteFrameRef> sprites;
    std::string error;
    if (!ReadSprites(*data / "AssetBundles" / "Android", sprites, error)) {
        std::fprintf(stderr, "WindowMemory: %s\n", error.c_str());
        return 1;
    }
    const long started = PeakKiB();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "WindowMemory: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("WindowMemory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    Log log(false);
    SdlRenderer renderer;
    if (window == nullptr || !renderer.Open(window, width, height, false, log)) {
        std::fprintf(stderr, "WindowMemory: no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.Handle(), &info);
    const long opened = PeakKiB();

    DrawList empty;
    empty.screenWidth = width;
    empty.screenHeight = height;
    empty.clearColor = {0.2f, 0.5f, 0.7f, 1.0f};
    Frames(renderer, empty, frames);
    const long cleared = PeakKiB();

    // One picture from each atlas, drawn at twice its size so the whole atlas goes up.
    DrawList full = empty;
    std::set<const Atlas*> seen;
    double atlasBytes = 0.0;
    for (const SpriteFrameRef& sprite : sprites) {
        if (sprite->atlas == nullptr || !seen.insert(sprite->atlas.get()).second) {
            continue;
        }
        atlasBytes += static_cast<double>(sprite->atlas->width) * sprite->atlas->height * 4.0;
        UiDrawItem image;
        image.frame = sprite.get();
        image.rect.size = {sprite->width * 2.0f, sprite->height * 2.0f};
        full.ui.push_back(image);
    }
    // The first of these frames uploads them all: what a page coming back costs, per megabyte.
    const Uint64 before = SDL_GetPerformanceCounter();
    Frames(renderer, full, 1);
    const double uploadMs =
        1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - before) / SDL_GetPerformanceFrequency();
    Frames(renderer, full, frames);
    const long drawn = PeakKiB();
    renderer.Close();
    SDL_DestroyWindow(window);
    SDL_Quit();

    std::printf("window %dx%d, renderer %s, %ld frames a step; peak resident memory in KiB:\n", width, height,
                info.name != nullptr ? info.name : "?", frames);
    std::printf("  %-52s %8ld\n", "packages read, no window", started);
    std::printf("  %-52s %8ld  (+%ld)\n", "window and renderer open", opened, opened - started);
    std::printf("  %-52s %8ld  (+%ld)\n", "frames of a clear colour", cleared, cleared - opened);
    std::printf("  %-52s %8ld  (+%ld; the atlases hold %.0f)\n", "every atlas drawn once", drawn,
                drawn - cleared, atlasBytes / 1024.0);
    std::printf("the frame that uploaded them took %.1f ms (%.2f ms a megabyte of pixels)\n", uploadMs,
                uploadMs / (atlasBytes / 1e6));
    return 0;
}
