/*
 * Builds the set of achievement and leaderboard ids from the game services settings. Load reads
 * settings.json from the device's read-only data folder and passes the result to From, which looks
 * up each id by name.
 */
#include "game/progress/GameServicesIds.h"

#include "platform/engine/Engine.h"
#include "platform/services/GameServicesSettings.h"

namespace rr {

// Each key is spelled exactly like the field it fills. A new id needs its field, a line here and
// an entry of the same name in the settings; without the line, the field keeps its default.
GameServicesIds GameServicesIds::From(const GameServicesSettings& settings) {
    GameServicesIds ids;
    ids.achievement_first_game = settings.Id("achievement_first_game");
    ids.achievement_tutorial_completed = settings.Id("achievement_tutorial_completed");
    ids.achievement_fifteen_obstacles = settings.Id("achievement_fifteen_obstacles");
    ids.achievement_twenty_five_obstacles = settings.Id("achievement_twenty_five_obstacles");
    ids.achievement_fifty_obstacles = settings.Id("achievement_fifty_obstacles");
    ids.achievement_hundred_obstacles = settings.Id("achievement_hundred_obstacles");
    ids.achievement_turbo_twenty_obstacles = settings.Id("achievement_turbo_twenty_obstacles");
    ids.achievement_turbo_fifty_obstacles = settings.Id("achievement_turbo_fifty_obstacles");
    ids.achievement_turbo_hundred_obstacles = settings.Id("achievement_turbo_hundred_obstacles");
    ids.achievement_one_skin = settings.Id("achievement_one_skin");
    ids.achievement_three_skins = settings.Id("achievement_three_skins");
    ids.achievement_five_skins = settings.Id("achievement_five_skins");
    ids.achievement_seven_skins = settings.Id("achievement_seven_skins");
    ids.achievement_twelve_skins = settings.Id("achievement_twelve_skins");
    ids.achievement_shop_first_opening = settings.Id("achievement_shop_first_opening");
    ids.leaderboard_highscore = settings.Id("leaderboard_highscore");
    return ids;
}

GameServicesIds GameServicesIds::Load(Engine& engine) {
    // The loaded settings are a temporary that lasts until From returns, and calling Load again
    // reads them anew.
    return From(GameServicesSettings::Load(engine.device.ReadOnlyDataFolder() / "settings.json", engine.log));
}

}  // namespace rr
