#pragma once
// The game-services account's resource ids by their constant names, read from the settings (ids are
// configuration, never code). A name the settings lack gives an empty id, which nothing reports to.

#include <string>

namespace rr {

class Engine;
struct GameServicesSettings;

struct GameServicesIds {
    std::string achievement_first_game;
    std::string achievement_tutorial_completed;
    std::string achievement_fifteen_obstacles;
    std::string achievement_twenty_five_obstacles;
    std::string achievement_fifty_obstacles;
    std::string achievement_hundred_obstacles;
    std::string achievement_turbo_twenty_obstacles;
    std::string achievement_turbo_fifty_obstacles;
    std::string achievement_turbo_hundred_obstacles;
    std::string achievement_one_skin;
    std::string achievement_three_skins;
    std::string achievement_five_skins;
    std::string achievement_seven_skins;
    std::string achievement_twelve_skins;
    std::string achievement_shop_first_opening;
    std::string leaderboard_highscore;

    static GameServicesIds From(const GameServicesSettings& settings);
    // From <read-only data>/settings.json.
    static GameServicesIds Load(Engine& engine);
};

}  // namespace rr
