#pragma once
// Gives a benchmark's engine the game services a headless rillrunner run has (the local platform,
// kept in `folder`), instead of the scripted test double that records every call it gets.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/services/GameServicesSettings.h"
#include "platform/services/LocalGameServices.h"

namespace rr::bench {

inline void InstallLocalGameServices(Engine& engine, const std::filesystem::path& folder) {
    GameServicesSettings settings =
        GameServicesSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log);
    Device& device = engine.device;
    engine.SetGameServices(std::make_unique<LocalGameServices>(
        engine.log, folder / "gameservices.db", settings.IdsStartingWith("achievement_"),
        settings.IdsStartingWith("leaderboard_"), [&device] { return device.Now(); }));
}

// A fresh folder under /tmp, removed with the object.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        char name[] = "/tmp/rr-bench-XXXXXX";
        if (mkdtemp(name) != nullptr) {
            path = name;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace rr::bench
