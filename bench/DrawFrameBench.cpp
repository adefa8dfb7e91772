// Drawing one frame in a real window: 400 sprites and 40 text labels at 1080x1920, built into a
// draw list and drawn by the desktop renderer; the kit variant adds a screen of the interface kit's
// nine-sliced panels (their edges repeated, as the kit's are) and pill buttons, one of them held
// down. Needs a display (run it under xvfb-run); reports the median and the worst frame besides the
// mean, and the heap allocations per frame, which must be zero.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace rr;

// Paints a 512x512 RGBA sheet as a 4x4 grid of 128 px cells, each an opaque disc on transparent
// ground. Red and green rise across the whole sheet, so no two cells look alike.
std::shared_ptr<Atlas> MakeAtlas() {
    auto atlas = std::make_shared<Atlas>();
    atlas->width = 512;
    atlas->height = 512;
    atlas->rgba.resize(512 * 512 * 4);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            unsigned char* p = &atlas->rgba[static_cast<std::size_t>((y * 512 + x) * 4)];
            // Offset from the centre of the pixel's own cell, from -64 to 63: x = 200 gives 72 -
            // 64 = 8. Radius 60 keeps at least four transparent pixels between a disc and its
            // cell's edge.
            int cx = x % 128 - 64, cy = y % 128 - 64;
            bool inside = cx * cx + cy * cy < 60 * 60;
            // Halving fits 0 to 511 into a byte: 511 / 2 = 255.
            p[0] = static_cast<unsigned char>(x / 2);
            p[1] = static_cast<unsigned char>(y / 2);
            p[2] = 200;
            p[3] = inside ? 255 : 0;
        }
    }
    return atlas;
}

// Twelve framed cards with a pill button each, sliced from one 128 px frame of the atlas.
void BuildKit(GameObject& canvas, const SpriteFrameRef& face) {
    for (int i = 0; i < 12; ++i) {
        GameObject& card = canvas.CreateChild("Card");
        auto& rect = card.AddComponent<RectTransform>();
        // Two columns and six rows as fractions of the parent: i = 5 is column 1, row 2, so (0.75,
        // 0.38).
        rect.anchorMin = rect.anchorMax = {0.25f + 0.5f * static_cast<float>(i % 2),
                                           0.1f + 0.14f * static_cast<float>(i / 2)};
        rect.sizeDelta = {480, 240};
        auto& image = card.AddComponent<Image>();
        image.frame = face;
        image.type = ImageType::Sliced;
        image.border = glm::vec4(48.0f);
        image.tileEdges = true;  // as the kit's panels, whose stitched rule repeats along the edges
        GameObject& pill = card.CreateChild("Button");
        auto& pillRect = pill.AddComponent<RectTransform>();
        pillRect.sizeDelta = {360, 110};
        auto& pillImage = pill.AddComponent<Image>();
        pillImage.frame = face;
        pillImage.type = ImageType::Sliced;
        // Top and bottom borders of 55 add up to the pill's height of 110, which leaves no middle
        // band between them.
        pillImage.border = glm::vec4(55.0f);
        pill.AddComponent<Button>();
    }
}

void BuildScene(Scene& scene, const std::shared_ptr<Atlas>& atlas, bool kit) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    std::vector<SpriteFrameRef> frames;
    // One frame per atlas cell, row by row: i = 6 is column 2, row 1, so x = 256, y = 128. All
    // sixteen share ownership of the one atlas.
    for (int i = 0; i < 16; ++i) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = "f" + std::to_string(i);
        frame->atlas = atlas;
        frame->x = static_cast<std::uint16_t>((i % 4) * 128);
        frame->y = static_cast<std::uint16_t>((i / 4) * 128);
        frame->width = frame->height = 128;
        frame->pixelsPerUnit = 128;
        frames.push_back(frame);
    }
    for (int i = 0; i < 400; ++i) {
        GameObject& o = scene.CreateObject("Sprite");
        // A 20 by 20 grid: i = 45 is column 5, row 2, which lands at (-1.3, -3.8).
        o.transform().localPosition = {static_cast<float>(i % 20) * 0.28f - 2.7f,
                                       static_cast<float>(i / 20) * 0.5f - 4.8f, 0};
        o.transform().SetEulerAngles({0, 0, static_cast<float>(i * 7)});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.frame = frames[static_cast<std::size_t>(i) % frames.size()];
        // Neighbours in creation order differ in sorting order, so the draw list can't simply keep
        // that order.
        r.sortingOrder = i % 5;
        r.color.a = 0.9f;
    }
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        GameObject& label = canvas.CreateChild("Label");
        auto& rect = label.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.04f + 0.023f * static_cast<float>(i)};
        rect.sizeDelta = {1000, 44};
        auto& text = label.AddComponent<Text>();
        // Mixes two scripts and gives each label its own string: i = 0 is "スコア 0", i = 1 is "Score
        // 11".
        text.text = i % 3 == 0 ? "スコア " + std::to_string(i) : "Score " + std::to_string(i * 11);
        text.fontSize = 36;
        label.AddComponent<Outline>();
    }
    if (kit) {
        BuildKit(canvas, frames[0]);
    }
}

// Body of both benchmarks: opens a window, loads the scene into an engine, warms the renderer,
// then times whole frames. A failed open skips the benchmark before its loop starts.
void DrawFrames(benchmark::State& state, bool kit) {
    Log log(false);
    SdlWindow window;
    SdlWindow::Settings settings;
    settings.width = 1080;
    settings.height = 1920;
    if (!window.Open(settings, log)) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    EngineConfig config;
    config.usePreferencesFile = false;
    config.logToFile = false;
    config.logToStderr = false;
    config.screen = {window.width(), window.height()};
    Engine engine(config);
    auto atlas = MakeAtlas();
    engine.scenes.SetBuildList({"Bench"});
    // The builder holds atlas and kit by reference, so it may run only while this call's locals
    // are alive.
    engine.scenes.RegisterBuilder("Bench", [&](Scene& s) { BuildScene(s, atlas, kit); });
    engine.scenes.LoadScene("Bench");
    // Declared after the window and the engine, so it is destroyed before both; it was opened on
    // the window's handle.
    SdlRenderer renderer;
    if (!renderer.Open(window.Handle(), engine.screen.width, engine.screen.height, false, log)) {
        state.SkipWithError("no renderer");
        return;
    }
    std::vector<double> times;
    // Room for the samples up front: if push_back had to grow the vector inside the loop, that
    // would count in allocs_per_frame.
    times.reserve(100000);
    std::int64_t frame = 0;
    for (int i = 0; i < 10; ++i) {  // warm: textures and text made
        // The frame number goes on rising through warm-up, press and timed loop, so no two draws
        // get the same one.
        renderer.Draw(engine.render.Build(engine), ++frame);
        renderer.Present();
    }
    if (kit) {
        // One button held down for the whole run: its face is drawn sunk every frame.
        glm::vec2 at{270.0f, 1920.0f - 0.1f * 1920.0f};
        // The first card's anchor (0.25, 0.1) in pixels, with y counted from the opposite edge:
        // 0.25 * 1080 = 270 and 1920 - 192 = 1728. No PointerUp follows, which keeps the press
        // going.
        engine.input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
        // Takes in the press and draws it once before the allocation baseline is read, so that
        // first-time work stays out of the count.
        engine.RunFrame(1.0 / 60.0);
        renderer.Draw(engine.render.Build(engine), ++frame);
    }
    long long allocations = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        ++frames;
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame(1.0 / 60.0);
        renderer.Draw(engine.render.Build(engine), ++frame);
        renderer.Present();
        // The clock is read before the sample is stored, so a sample covers the engine step, the
        // draw list, the drawing and the present, but not its own bookkeeping.
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Worked out before the sort and the other counters, so nothing they allocate is included. The
    // result is a mean: 30 allocations in 600 frames show as 0.05.
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocations) /
                                         static_cast<double>(std::max(frames, 1LL));
    std::sort(times.begin(), times.end());
    // Relies on the sort above, as does the worst frame taken from the back. An even number of
    // samples gives the upper of the two middle ones: index 2 of 4.
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    // The sizes of the last draw list show whether the timings belong to a full scene.
    state.counters["sprites"] = static_cast<double>(engine.render.Last().sprites.size());
    state.counters["ui_items"] = static_cast<double>(engine.render.Last().ui.size());
    state.SetLabel(renderer.IsSoftware() ? "software renderer" : "hardware renderer");
}
void BM_DrawFrame(benchmark::State& state) {
    DrawFrames(state, false);
}
// Differs from BM_DrawFrame only in the kit flag, so the gap between the two is the cost of the
// cards, their pills and the held press.
void BM_DrawKitFrame(benchmark::State& state) {
    DrawFrames(state, true);
}
// A minimum of three seconds gathers enough frames for the median and the worst frame to mean
// something.
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DrawKitFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
