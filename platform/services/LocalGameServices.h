#pragma once
// The desktop's game-services platform: one local player profile, signed in on request (no account,
// no network, so it needs no connection), achievements with their progress and the time each was
// unlocked, and leaderboards that show the player's best with the date it was first reached, all
// kept in an SQLite file in the data folder. Every value reaches the file through prepared
// statements with bound values. A file SQLite reports damaged, or whose tables have the wrong
// shape, is moved aside to "<file>.damaged-N" (first free N) and a fresh one takes its place; a file
// that is only locked, on a full disk or read-only stays as it is, and the platform keeps working in
// memory for the session, as it does without any usable file. Its screens are drawn by the
// game through the screen handler; opening one while signed out signs the player in first.
// Not implemented: other players, friends, several profiles, syncing.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/QueuedGameServices.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

class Log;

class LocalGameServices : public QueuedGameServices {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `achievementIds` and `leaderboardIds` are the account's catalogue: what the platform knows.
    LocalGameServices(Log& log, const std::filesystem::path& file, std::vector<std::string> achievementIds,
                      std::vector<std::string> leaderboardIds, Clock clock);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    void Initialise() override;
    bool NeedsConnection() const override { return false; }
    void Authenticate(ResultCallback callback) override;
    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(std::string_view id, double percent, ResultCallback callback) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) override;
    void LoadScores(std::string_view leaderboardId, ScoresCallback callback) override;
    std::string_view Name() const override { return "local"; }

    // True while the data lives in the file (false: in memory only, for this session).
    bool UsesFile() const { return usesFile; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    bool OpenFile(const std::filesystem::path& file, std::string& why, bool& damaged);
    bool Prepare(std::string& why, bool& damaged);
    void OpenInMemory();
    void CloseDatabase();
    bool Knows(const std::vector<std::string>& catalogue, std::string_view id) const;
    std::int64_t Now() const;
    bool SignIn();
    std::vector<PlatformAchievement> ReadAchievements();
    std::vector<LeaderboardScore> ReadScores(std::string_view leaderboardId);
    bool StoreProgress(std::string_view id, double percent);
    bool StoreScore(std::string_view leaderboardId, std::int64_t score);
    void Show(GameServicesScreen screen) override;

    Log& log;
    std::vector<std::string> achievementIds;
    std::vector<std::string> leaderboardIds;
    Clock clock;
    std::unique_ptr<sqlite3, DatabaseCloser> database;
    StatementPtr insertProfile;
    StatementPtr selectAchievements;
    StatementPtr upsertAchievement;
    StatementPtr insertScore;
    StatementPtr selectScores;
    std::vector<std::string> unlocked;  // ids already unlocked in the file, read at sign-in
    bool usesFile = false;
};

}  // namespace rr
