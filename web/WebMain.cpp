// The browser build's start and its frames. The page calls main once its data is in place, then
// rr_web_frame from every animation frame; input, pauses and sound reach the engine through the
// other exported functions. The services are the local ones a page can host: preferences, game
// services and analytics in the page's persistent folder (kept in the browser's storage by the
// page), links opened in a new tab, pictures shared through the browser's share sheet or downloaded.
#include <emscripten/emscripten.h>

#include <chrono>
#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "platform/backends/web/WebBackend.h"
#include "platform/backends/web/WebShareService.h"
#include "platform/backends/web/WebUrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/services/AdServiceSettings.h"
#include "platform/services/GameServicesSettings.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalVideoAdMediation.h"
#include "platform/services/NetworkServiceSettings.h"

// clang-format off
EM_JS(void, rr_page_language, (char* out, int size), { stringToUTF8(Module.rr.language(), out, size); });
EM_JS(void, rr_page_started, (int ok, const char* why), { Module.rr.started(ok !== 0, UTF8ToString(why)); });
// clang-format on

namespace {

// Where the page keeps the game's data and its progress (see web/shell/rillrunner.js).
constexpr const char* kDataFolder = "/data";
constexpr const char* kPersistentFolder = "/persist";
constexpr const char* kTraceFile = "/trace/trace.jsonl";

struct WebGame {
    rr::WebBackend backend;
    std::unique_ptr<rr::Engine> engine;
    bool paused = false;
};

WebGame* game = nullptr;

void InstallServices(rr::Engine& engine) {
    const std::filesystem::path settingsFile = engine.device.ReadOnlyDataFolder() / "settings.json";
    rr::AdServiceSettings ads = rr::AdServiceSettings::Load(settingsFile, engine.log);
    if (ads.service == rr::AdServiceSettings::Service::LocalVideo) {
        engine.SetAdMediation(std::make_unique<rr::LocalVideoAdMediation>(engine, ads.videoSeconds));
    }
    engine.SetUrlOpener(std::make_unique<rr::WebUrlOpener>(engine.log, engine.trace));
    engine.SetSharing(std::make_unique<rr::WebShareService>(engine.log, engine.trace));
    rr::NetworkServiceSettings network = rr::NetworkServiceSettings::Load(settingsFile, engine.log);
    engine.push.Configure(network.pushApplicationId);
    rr::Device& device = engine.device;
    engine.SetAnalytics(std::make_unique<rr::LocalAnalyticsService>(
        device.PersistentDataFolder() / "analytics.jsonl", engine.log, [&device] { return device.Now(); }));
    rr::GameServicesSettings services = rr::GameServicesSettings::Load(settingsFile, engine.log);
    engine.SetGameServices(std::make_unique<rr::LocalGameServices>(
        engine.log, device.PersistentDataFolder() / "gameservices.db",
        services.IdsStartingWith("achievement_"), services.IdsStartingWith("leaderboard_"),
        [&device] { return device.Now(); }));
}

}  // namespace

extern "C" {

// One frame covering `seconds` of real time.
EMSCRIPTEN_KEEPALIVE void rr_web_frame(double seconds) {
    if (game == nullptr || !game->engine) {
        return;
    }
    rr::Engine& e = *game->engine;
    game->backend.SetFrameSeconds(seconds);
    double dt = 0.0;
    game->backend.BeginFrame(e, dt);
    e.RunFrame(dt);
    game->backend.Draw(e.render.Build(e), e.time.FrameCount());
    if (e.capture.HasRequests()) {
        e.capture.TakeRequested(
            [](rr::Atlas& pixels, std::string& error) {
                return game->backend.CapturePlayArea(pixels, error);
            },
            e.log);
    }
    game->backend.EndFrame(e);
}

// Pointer and touch input in play-area pixels, y up; `type` is an InputEvent::Type.
EMSCRIPTEN_KEEPALIVE void rr_web_input(int type, float x, float y, int finger) {
    if (game != nullptr && game->engine && type >= 0 &&
        type <= static_cast<int>(rr::InputEvent::Type::KeyUp)) {
        game->engine->input.Push(
            rr::InputEvent{static_cast<rr::InputEvent::Type>(type), {x, y}, finger, rr::Key::Back});
    }
}

// A key (rr::Key) pressed or released.
EMSCRIPTEN_KEEPALIVE void rr_web_key(int key, int down) {
    if (game != nullptr && game->engine && key >= 0 && key < rr::kKeyCount) {
        game->engine->input.Push(
            rr::InputEvent{down ? rr::InputEvent::Type::KeyDown : rr::InputEvent::Type::KeyUp,
                           {},
                           0,
                           static_cast<rr::Key>(key)});
    }
}

// The page was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void rr_web_pause(int paused) {
    if (game != nullptr && game->engine && game->paused != (paused != 0)) {
        game->paused = paused != 0;
        game->engine->SendApplicationPause(game->paused);
    }
}

// Fills `frames` stereo frames of sound.
EMSCRIPTEN_KEEPALIVE void rr_web_mix(float* out, int frames) {
    if (game != nullptr) {
        game->backend.MixSound(out, frames);
    }
}

// The centre of an interface element (by its path, as scripts name it) as fractions of the play
// area from its top left;
// false when it is not on screen. For the page's tests.
EMSCRIPTEN_KEEPALIVE int rr_web_element_centre(const char* path, float* out) {
    if (game == nullptr || !game->engine) {
        return 0;
    }
    std::optional<glm::vec2> centre = game->engine->ui.ElementCentre(path, game->engine->screen);
    if (!centre) {
        return 0;
    }
    out[0] = centre->x;
    out[1] = centre->y;
    return 1;
}

EMSCRIPTEN_KEEPALIVE int rr_web_play_width() {
    return game != nullptr && game->engine ? game->engine->screen.width : 0;
}

EMSCRIPTEN_KEEPALIVE int rr_web_play_height() {
    return game != nullptr && game->engine ? game->engine->screen.height : 0;
}

}  // extern "C"

int main() {
    game = new WebGame();
    std::string why;
    rr::Log bootLog(true);
    if (!game->backend.Open(rr::BackendSettings{}, bootLog, why)) {
        rr_page_started(0, why.c_str());
        return 1;
    }
    rr::EngineConfig config;
    config.headless = false;
    config.seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffffu);
    char language[64] = {};
    rr_page_language(language, sizeof language);
    if (language[0] != '\0') {
        config.device.language = std::string(language);
    }
    config.device.model = "Browser";
    config.device.readOnlyDataFolder = kDataFolder;
    config.device.persistentDataFolder = kPersistentFolder;
    config.tracePath = kTraceFile;
    config.logToFile = false;
    config.screen = rr::Screen::FitPlayArea(game->backend.DrawableWidth(), game->backend.DrawableHeight());
    game->engine = std::make_unique<rr::Engine>(config);
    rr::Engine& e = *game->engine;
    InstallServices(e);
    rr::GameScenes::Register(e);
    e.scenes.LoadScene(e.scenes.BuildList().front());
    if (!game->backend.Attach(e, why)) {
        rr_page_started(0, why.c_str());
        return 1;
    }
    rr_page_started(1, "");
    return 0;
}
