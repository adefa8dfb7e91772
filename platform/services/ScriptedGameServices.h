#pragma once
// The scriptable game-services platform for tests: in memory, told whether sign-in and reports
// succeed, which achievements are already completed, and counting what the game asked of it.
// Callbacks arrive at the next Update, as the real platforms' do; no clock, so runs repeat exactly.
// Any id is known to it.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/QueuedGameServices.h"

namespace rr {

class ScriptedGameServices : public QueuedGameServices {
public:
    bool signInSucceeds = true;
    bool reportsSucceed = true;

    // What the game asked for, in order.
    int signInAttempts = 0;
    int achievementLoads = 0;
    std::vector<std::pair<std::string, double>> progressReports;
    std::vector<std::pair<std::string, std::int64_t>> scoreReports;
    std::vector<GameServicesScreen> screensShown;

    // An achievement the platform already holds as completed (from an earlier session).
    void SetCompleted(const std::string& id);
    // Starts signed in, as a player whose platform remembered them.
    void SetSignedIn(bool value) { signedIn = value; }

    void Initialise() override { initialised = true; }
    void Authenticate(ResultCallback callback) override;
    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(std::string_view id, double percent, ResultCallback callback) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) override;
    void LoadScores(std::string_view leaderboardId, ScoresCallback callback) override;
    std::string_view Name() const override { return "scripted"; }

private:
    void Show(GameServicesScreen screen) override;

    std::map<std::string, double, std::less<>> progress;
    std::map<std::string, std::vector<std::int64_t>, std::less<>> scores;
};

}  // namespace rr
