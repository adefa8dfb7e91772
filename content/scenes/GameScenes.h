#pragma once
// The game's build list and the builders of its scenes.

namespace rr {

class Engine;

class GameScenes {
public:
    // Registers the five scenes in build order: Splash, MainMenu, Game, GameOver, Tutorial.
    static void Register(Engine& engine);
};

}  // namespace rr
