#pragma once
// The game's build list and the builders of its scenes.

#include <string>
#include <vector>

namespace rr {

class Engine;

class GameScenes {
public:
    // The scene names in build order, known before any engine exists.
    static const std::vector<std::string>& BuildList();
    // Registers the five scenes in build order: Splash, MainMenu, Game, GameOver, Tutorial.
    static void Register(Engine& engine);
};

}  // namespace rr
