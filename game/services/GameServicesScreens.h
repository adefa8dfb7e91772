#pragma once
// Opens the platform's screens when the platform asks for them (they are drawn by the game), and
// formats the dates they show.

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class AchievementsScreen;
class Engine;
class LeaderboardScreen;

class GameServicesScreens : public Behaviour {
public:
    AchievementsScreen* achievementsScreen = nullptr;
    LeaderboardScreen* leaderboardScreen = nullptr;

    // "25 Dec 2026" in the chosen language's words and order ("2026年12月25日"), local time.
    static std::string FormatDate(Engine& engine, std::int64_t secondsSince1970);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rr
