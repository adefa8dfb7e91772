/*
 * Imitates a game-services platform with two maps, one of achievement progress and one of scores
 * per leaderboard. Calls are recorded first, whether or not they succeed; reports then change the
 * maps only while signed in and reportsSucceed is set. Results go out through Answer and Deliver.
 */
#include "platform/services/ScriptedGameServices.h"

#include <algorithm>
#include <functional>

namespace rr {

void ScriptedGameServices::SetCompleted(const std::string& id) {
    progress[id] = 100.0;
}

void ScriptedGameServices::Authenticate(ResultCallback callback) {
    ++signInAttempts;
    if (initialised && signInSucceeds) {
        signedIn = true;
    }
    // Reports the state and not this attempt, so a player already signed in gets success even with
    // signInSucceeds off.
    Answer(callback, signedIn);
}

void ScriptedGameServices::LoadAchievements(AchievementsCallback callback) {
    ++achievementLoads;
    std::vector<PlatformAchievement> list;
    if (signedIn) {
        for (const auto& [id, percent] : progress) {
            list.push_back({id, percent, percent >= 100.0, 0});
        }
    }
    Deliver(callback, std::move(list));
}

void ScriptedGameServices::ReportProgress(std::string_view id, double percent, ResultCallback callback) {
    progressReports.emplace_back(std::string(id), percent);
    bool success = signedIn && reportsSucceed;
    if (success) {
        double& stored = progress[std::string(id)];
        // Progress never falls: a report of 30 after 40 leaves 40. An id not seen before starts at
        // 0.
        stored = std::max(stored, percent);
    }
    Answer(callback, success);
}

void ScriptedGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                       ResultCallback callback) {
    scoreReports.emplace_back(std::string(leaderboardId), score);
    bool success = signedIn && reportsSucceed;
    if (success) {
        scores[std::string(leaderboardId)].push_back(score);
    }
    Answer(callback, success);
}

// Equal scores share one row: 50, 80, 80 gives rank 1 with 80 and rank 2 with 50. Sorting must
// come first, as unique only drops neighbouring duplicates. An unknown leaderboard or a signed-out
// player gets an empty list.
void ScriptedGameServices::LoadScores(std::string_view leaderboardId, ScoresCallback callback) {
    std::vector<LeaderboardScore> rows;
    auto found = scores.find(leaderboardId);
    if (signedIn && found != scores.end()) {
        std::vector<std::int64_t> values = found->second;
        std::sort(values.begin(), values.end(), std::greater<>());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        for (std::int64_t value : values) {
            rows.push_back({static_cast<int>(rows.size()) + 1, value, 0, true, rows.empty()});
        }
    }
    Deliver(callback, std::move(rows));
}

void ScriptedGameServices::Show(GameServicesScreen screen) {
    screensShown.push_back(screen);
    OpenScreen(screen);
}

}  // namespace rr
