#pragma once
// The game-services platform as the game sees it: sign the local player in, report achievement
// progress and leaderboard scores, load the player's achievements and a leaderboard's best scores,
// and open the platform's own achievements and leaderboard screens. Nothing works before
// Initialise. Every callback reaches the game on the main thread, from Update, never from inside a
// call the game makes, so a callback may call back into the service.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

// One achievement of the signed-in player.
struct PlatformAchievement {
    std::string id;
    double percentCompleted = 0.0;  // 0..100
    bool completed = false;
    std::int64_t unlockedAt = 0;  // seconds since 1970 (UTC); 0 while locked
};

// One row of a leaderboard, best first.
struct LeaderboardScore {
    int rank = 0;  // 1 for the best
    std::int64_t value = 0;
    std::int64_t date = 0;  // seconds since 1970 (UTC) when the score was first reported
    bool isLocalPlayer = false;
    // The row that stands for the local player's own best: the one a leaderboard screen highlights.
    bool isPlayersBest = false;
};

enum class GameServicesScreen { Achievements, Leaderboard };

class GameServices {
public:
    using ResultCallback = std::function<void(bool success)>;
    using AchievementsCallback = std::function<void(const std::vector<PlatformAchievement>&)>;
    using ScoresCallback = std::function<void(const std::vector<LeaderboardScore>&)>;
    // Opens one of the platform's screens; the game draws them, so they look like the game.
    using ScreenHandler = std::function<void(GameServicesScreen)>;

    virtual ~GameServices() = default;

    // The default client configuration, the platform's own debug log off, and the platform made the
    // active provider of sign-in, achievements and leaderboards. A second call changes nothing.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    // Whether signing in needs a connection; a platform kept on the player's own disk does not.
    virtual bool NeedsConnection() const { return true; }
    virtual bool IsAuthenticated() const = 0;
    // Answers false before Initialise.
    virtual void Authenticate(ResultCallback callback) = 0;
    // Every achievement of the platform's list, locked or not; an empty list while signed out.
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    // Progress only grows; 100 unlocks. False while signed out and for an id the platform does not know.
    virtual void ReportProgress(std::string_view id, double percent, ResultCallback callback) = 0;
    // False while signed out and for an unknown leaderboard.
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) = 0;
    // The best scores of the leaderboard, best first; empty while signed out.
    virtual void LoadScores(std::string_view leaderboardId, ScoresCallback callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // One handler: a second registration replaces the first; an empty one removes it.
    virtual void SetScreenHandler(ScreenHandler handler) = 0;

    // Called by the engine once a frame; delivers the callbacks that became due.
    virtual void Update(double realDeltaSeconds) = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace rr
