#pragma once
// The game-services account's resource ids, from the "gameServices" object of <data>/settings.json:
//   {"gameServices": {"ids": {"achievement_first_game": "…", …, "leaderboard_highscore": "…"}}}
// Names are the constants the game looks ids up by; an id is 1..64 letters, digits, '_' or '-'.
// A missing or damaged file, or a bad entry, is logged and leaves that id out.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class Log;

struct GameServicesSettings {
    static constexpr std::size_t kMaxIdLength = 64;

    std::map<std::string, std::string, std::less<>> ids;  // name -> id

    // The id of a name; empty when the settings have none.
    std::string Id(std::string_view name) const;
    // The ids whose names start with `prefix` ("achievement_", "leaderboard_"), by name.
    std::vector<std::string> IdsStartingWith(std::string_view prefix) const;

    static bool IsValidId(std::string_view id);
    static GameServicesSettings Load(const std::filesystem::path& file, Log& log);
};

}  // namespace rr
