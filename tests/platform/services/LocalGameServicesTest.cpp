// The desktop's game-services platform: what it keeps in its SQLite file across sessions, what it
// refuses, its leaderboard, and a damaged file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/LocalGameServices.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Runs the local game services on a SQLite file in a temporary folder and reads back what they
// kept. Session() replaces the service with a new one on the same file, so whatever a test sees
// afterwards came through that file. Answers arrive by callback at the next Update, so the helpers
// make a call, run one Update and return what was delivered. Time is the `now` field, which a test
// moves by hand, and some tests open the file with SQLite themselves to alter or lock it.
const std::string kFirst = "RRUNLOCAL4GSA00001";
const std::string kSecond = "RRUNLOCAL4GSA00002";
const std::string kBoard = "RRUNLOCAL4GSL00001";

class LocalGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("rr-gs"); }
    void TearDown() override {
        // The service goes before the folder, so the file is no longer in use when it is deleted.
        services.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path File() const { return folder / "gameservices.db"; }

    // A new session on the same file, its clock at `now`, signed in unless told otherwise.
    LocalGameServices& Session(bool signIn = true,
                               std::vector<std::string> achievements = {kFirst, kSecond}) {
        // Without this reset the new service would be built while the old one still existed on the
        // same file, since the assignment destroys the old one only afterwards.
        services.reset();
        // The clock reads `now` at each call, so a test can change the time in the middle of a
        // session.
        services = std::make_unique<LocalGameServices>(
            log, File(), std::move(achievements), std::vector<std::string>{kBoard},
            [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
        if (signIn) {
            services->Initialise();
            EXPECT_TRUE(Answer([&](auto done) { services->Authenticate(done); }));
        }
        return *services;
    }

    // Runs a call whose answer is a success flag, delivers it and returns it.
    template <typename Call>
    std::optional<bool> Answer(Call call) {
        // Stays empty when no callback comes, which keeps "no answer" apart from a refusal: an
        // empty optional equals neither true nor false.
        std::optional<bool> answer;
        call([&](bool success) { answer = success; });
        EXPECT_FALSE(answer.has_value()) << "answers come at the next update, never at once";
        services->Update(0.0);
        return answer;
    }
    std::optional<bool> Report(const std::string& id, double percent) {
        return Answer([&](auto done) { services->ReportProgress(id, percent, done); });
    }
    std::optional<bool> Score(std::int64_t value, const std::string& board = kBoard) {
        return Answer([&](auto done) { services->ReportScore(value, board, done); });
    }
    std::vector<PlatformAchievement> Achievements() {
        std::vector<PlatformAchievement> list;
        // The callback writes to a local variable, so the Update that delivers it has to run
        // before this returns.
        services->LoadAchievements([&](const auto& loaded) { list = loaded; });
        services->Update(0.0);
        return list;
    }
    std::vector<LeaderboardScore> Scores() {
        std::vector<LeaderboardScore> rows;
        services->LoadScores(kBoard, [&](const auto& loaded) { rows = loaded; });
        services->Update(0.0);
        return rows;
    }

    Log log{false};
    std::filesystem::path folder;
    // In seconds since the system clock's epoch, the same unit in which unlock and score dates are
    // compared.
    std::int64_t now = 1'000'000;
    std::unique_ptr<LocalGameServices> services;
};

TEST_F(LocalGameServicesTest, KeepsProgressAndTheFirstUnlockTimeAcrossSessions) {
    Session();
    EXPECT_EQ(Report(kFirst, 40.0), true);
    auto list = Achievements();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].percentCompleted, 40.0);
    EXPECT_FALSE(list[0].completed);

    // The unlock happens at 2'000'000. The later reports, 100 at 3'000'000 and then 10, are
    // accepted but must change neither the percentage nor the date.
    now = 2'000'000;
    EXPECT_EQ(Report(kFirst, 100.0), true);
    now = 3'000'000;
    EXPECT_EQ(Report(kFirst, 100.0), true) << "reporting an unlocked achievement again is fine";
    EXPECT_EQ(Report(kFirst, 10.0), true);

    Session();
    ASSERT_TRUE(services->UsesFile());
    list = Achievements();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, kFirst);
    EXPECT_TRUE(list[0].completed);
    EXPECT_EQ(list[0].percentCompleted, 100.0) << "progress never goes back";
    EXPECT_EQ(list[0].unlockedAt, 2'000'000) << "the time of the first unlock stays";
    // The achievement nobody reported is still listed, locked and with 0 for its date.
    EXPECT_EQ(list[1].id, kSecond);
    EXPECT_FALSE(list[1].completed);
    EXPECT_EQ(list[1].unlockedAt, 0);
}

TEST_F(LocalGameServicesTest, RefusesBeforeSignInAndForWhatItDoesNotKnow) {
    Session(false);
    EXPECT_EQ(Answer([&](auto done) { services->Authenticate(done); }), false) << "not initialised";
    EXPECT_EQ(Report(kFirst, 100.0), false);
    EXPECT_EQ(Score(5), false);
    EXPECT_TRUE(Achievements().empty());
    EXPECT_FALSE(services->IsAuthenticated());

    services->Initialise();
    EXPECT_EQ(Answer([&](auto done) { services->Authenticate(done); }), true);
    EXPECT_EQ(Report("NOTINTHECATALOGUE1", 100.0), false);
    EXPECT_EQ(Score(5, "NOSUCHBOARD"), false);
    // NaN compares false with everything, so a check for "below 0 or above 100" alone would let it
    // through.
    EXPECT_EQ(Report(kFirst, std::numeric_limits<double>::quiet_NaN()), false);
    // Covers the refused reports together: neither the 100 sent before signing in nor the NaN may
    // have unlocked it.
    EXPECT_FALSE(Achievements()[0].completed);
}

TEST_F(LocalGameServicesTest, TheLeaderboardShowsThePlayersBestOnceDatedWhenFirstReached) {
    Session();
    EXPECT_EQ(Score(0), true);
    EXPECT_TRUE(Scores().empty()) << "a best of 0 is no score yet";
    // The clock moves before each report: 5 comes at 1'000'001, 12 at 1'000'002 and the second 12
    // at 1'000'004. Equalling the best must not move its date, so the row keeps 1'000'002.
    for (std::int64_t value : {5, 12, 7, 12, 3}) {
        ++now;
        EXPECT_EQ(Score(value), true);
    }
    Session();
    auto rows = Scores();
    ASSERT_EQ(rows.size(), 1u) << "one player, one row";
    EXPECT_EQ(rows[0].value, 12);
    EXPECT_EQ(rows[0].date, 1'000'002) << "the day the best was first reached";
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_TRUE(rows[0].isLocalPlayer);
    EXPECT_TRUE(rows[0].isPlayersBest);
}

// A date the game cannot have written (the file was changed by something else) reads as no date,
// rather than overflow the clock the screens format it with.
TEST_F(LocalGameServicesTest, StoredDatesOutOfAnyClocksRangeReadAsNoDate) {
    Session();
    ASSERT_EQ(Report(kFirst, 100.0), true);
    ASSERT_EQ(Score(3), true);
    ASSERT_EQ(Score(4), true);
    // The service is let go before a second connection changes its file.
    services.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The achievement gets the largest 64-bit integer, the score of 3 the smallest, and the score
    // of 4 a date that fits easily in 64 bits yet must be rejected too.
    EXPECT_EQ(sqlite3_exec(db,
                           "UPDATE achievement SET unlocked_at = 9223372036854775807; "
                           "UPDATE score SET reported_at = CASE value WHEN 3 THEN -9223372036854775808 "
                           "ELSE 253402300800 END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Session();
    const auto achievements = Achievements();
    ASSERT_FALSE(achievements.empty());
    // Only the date is dropped; the achievement itself stays unlocked.
    EXPECT_TRUE(achievements.front().completed);
    EXPECT_EQ(achievements.front().unlockedAt, 0);
    for (const LeaderboardScore& row : Scores()) {
        EXPECT_EQ(row.date, 0) << row.value;
    }
}

TEST_F(LocalGameServicesTest, IdsReachTheFileAsDataNeverAsSql) {
    // Pasted into a quoted SQL value, this id would end the string and the statement, drop the
    // score table and comment out the rest. It is put in the catalogue because an unknown id would
    // be refused before being stored.
    const std::string odd = "x'); DROP TABLE score; --";
    Session(true, {odd});
    EXPECT_EQ(Report(odd, 100.0), true);
    EXPECT_EQ(Score(9), true);
    Session(true, {odd});
    auto list = Achievements();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, odd);
    EXPECT_TRUE(list[0].completed);
    // The score can be read back only if its table is still there.
    ASSERT_EQ(Scores().size(), 1u);
}

TEST_F(LocalGameServicesTest, ADamagedFileOrOneOfTheWrongShapeIsMovedAsideAndAFreshOneUsed) {
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path&);
    };
    // The first file is not SQLite at all. The second is a valid database whose achievement table
    // lacks the columns the service needs, so it opens without error and fails only on its shape.
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) { std::ofstream(file) << std::string(4096, 'x'); }},
        {"a table of another shape",
         [](const std::filesystem::path& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE achievement(name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so the file moved aside gets the number 1 both
        // times.
        services.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.damage(File());
        Session();
        EXPECT_TRUE(services->UsesFile());
        EXPECT_TRUE(std::filesystem::exists(folder / "gameservices.db.damaged-1"));
        // The replacement must really store data: this report is read back by another session.
        EXPECT_EQ(Report(kFirst, 100.0), true);
        Session();
        EXPECT_TRUE(Achievements()[0].completed);
    }
}

TEST_F(LocalGameServicesTest, AFileLockedByAnotherProgramKeepsItsHistoryAndAnOlderDamagedCopyStays) {
    // Takes the number 1 in advance, so the next damaged file has to be given another.
    std::ofstream(folder / "gameservices.db.damaged-1") << "an older copy";
    Session();
    ASSERT_EQ(Score(42), true);
    services.reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Plays the other program: the open exclusive transaction holds the lock until the COMMIT
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Session(false);
    EXPECT_FALSE(services->UsesFile()) << "the locked session keeps its reports in memory";
    services.reset();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A locked file is not a damaged one, so it must not have been moved aside.
    EXPECT_FALSE(std::filesystem::exists(folder / "gameservices.db.damaged-2"));
    Session();
    EXPECT_TRUE(services->UsesFile());
    ASSERT_EQ(Scores().size(), 1u) << "the score history outlived the lock";
    EXPECT_EQ(Scores()[0].value, 42);

    services.reset();
    // Now the file really is damaged. It must become number 2, leaving the text of the older copy
    // as it was.
    std::ofstream(File(), std::ios::trunc) << std::string(4096, 'x');
    Session();
    std::ifstream older(folder / "gameservices.db.damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older copy");
    EXPECT_TRUE(std::filesystem::exists(folder / "gameservices.db.damaged-2"));
}

TEST_F(LocalGameServicesTest, ItsScreensOpenThroughTheGamesHandlerAfterSigningIn) {
    Session(false);
    std::vector<GameServicesScreen> opened;
    services->SetScreenHandler([&](GameServicesScreen screen) { opened.push_back(screen); });
    services->ShowLeaderboardUI();
    EXPECT_TRUE(services->IsInitialised()) << "offline, the game never initialised it; a screen does";
    EXPECT_TRUE(services->IsAuthenticated()) << "opening a screen signs the local player in";
    EXPECT_TRUE(opened.empty()) << "the screen reaches the game at the next Update, not inside the call";
    // Asked for while the first screen is still waiting: one Update delivers both, in the order of
    // the calls.
    services->ShowAchievementsUI();
    services->Update(0.0);
    EXPECT_EQ(opened, (std::vector<GameServicesScreen>{GameServicesScreen::Leaderboard,
                                                       GameServicesScreen::Achievements}));
}

}  // namespace
}  // namespace rr::test
