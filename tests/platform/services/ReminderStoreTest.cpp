// The reminder file: what is scheduled outlives the process, each reminder once by id, handed out
// once when due, and a damaged file never stops the game.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/engine/Log.h"
#include "platform/services/ReminderStore.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

// Gives each test an empty folder, the path of a file not yet created in it, and a log whose lines
// are collected for checking. Tests build their own stores, because when a store is closed and
// opened again is part of what they check.
class ReminderStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("rr-reminders");
        file = folder / "reminders.db";
        log.AddSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reduces reminders to their ids in the order given, so one comparison checks content, order
    // and absence of duplicates together.
    static std::vector<std::string> Ids(const std::vector<Reminder>& reminders) {
        std::vector<std::string> ids;
        for (const Reminder& r : reminders) {
            ids.push_back(r.id);
        }
        return ids;
    }

    std::filesystem::path folder;
    std::filesystem::path file;
    Log log{false};
    std::vector<std::string> lines;
    // Read once per test, so that offsets such as now + 1h and now - 1min are measured from the
    // same instant however long the test runs.
    Clock::time_point now = Clock::now();
};

// "daily" is scheduled first but ends up due at 20 h, after "unlock" at 1 h, so the expected order
// can only come from sorting by due time, not from insertion.
TEST_F(ReminderStoreTest, KeepsRemindersAcrossReopeningOnePerIdSoonestFirst) {
    const std::string tricky = "it's \"quoted\"'); DROP TABLE reminders; --";
    {
        // The inner scope destroys the first store, so what the second one returns must have come
        // from the file.
        ReminderStore store(log);
        ASSERT_TRUE(store.Open(file));
        store.Schedule({"daily", "Daily", "old text", now + 10h});
        store.Schedule({"unlock", tricky, "Ünïcödé ✓", now + 1h});
        store.Schedule({"daily", "Daily", "new text", now + 20h});
    }
    ReminderStore store(log);
    ASSERT_TRUE(store.Open(file));
    std::vector<Reminder> all = store.All();
    ASSERT_EQ(Ids(all), (std::vector<std::string>{"unlock", "daily"}));
    EXPECT_EQ(all[0].title, tricky) << "texts are stored as they are, never read as SQL";
    EXPECT_EQ(all[0].text, "Ünïcödé ✓");
    EXPECT_EQ(all[1].text, "new text") << "scheduling an id again replaces it";
    // Compared in whole milliseconds, since the file need not keep every digit of the system
    // clock's resolution.
    EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(all[1].due),
              std::chrono::floor<std::chrono::milliseconds>(now + 20h));
    EXPECT_EQ(store.NextDue(), all[0].due);
}

// A file written by something else may hold any 64-bit due time; the ends of the range must read as
// the far future and the far past (in nanoseconds they overflow the clock).
TEST_F(ReminderStoreTest, DueTimesAtTheEndsOfTheRangeReadAsFarFutureAndFarPast) {
    {
        // Opened and closed only to have the store create its own table, which the raw INSERT
        // below then fills.
        ReminderStore store(log);
        ASSERT_TRUE(store.Open(file));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The third value lies well below INT64_MAX, so a reader that treats only the two extreme
    // values specially would still get 'beyond' wrong.
    const std::string insert = "INSERT INTO reminders VALUES ('late', 'L', 'l', " +
                               std::to_string(INT64_MAX) + "), ('past', 'P', 'p', " +
                               std::to_string(INT64_MIN) + "), ('beyond', 'B', 'b', 9300000000000000)";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ReminderStore store(log);
    ASSERT_TRUE(store.Open(file));
    const Clock::time_point century = now + std::chrono::hours(24 * 365 * 100);
    for (const Reminder& reminder : store.All()) {
        if (reminder.id == "past") {
            EXPECT_LT(reminder.due, now - std::chrono::hours(24 * 365 * 100));
        } else {
            EXPECT_GT(reminder.due, century) << reminder.id;
        }
    }
    // Only 'past' may be handed out: a far-future time that wrapped round to a negative one would
    // show up here as due.
    EXPECT_EQ(Ids(store.RemoveDue(now)), (std::vector<std::string>{"past"}));
}

// The limit is inclusive: a reminder due exactly at the given time is handed out along with the
// one a minute earlier, soonest first, and the one at 2 h stays.
TEST_F(ReminderStoreTest, HandsOutDueRemindersOnceAndLeavesTheRest) {
    ReminderStore store(log);
    ASSERT_TRUE(store.Open(file));
    store.Schedule({"later", "", "", now + 2h});
    store.Schedule({"past", "", "", now - 1min});
    store.Schedule({"now", "", "", now});
    EXPECT_EQ(Ids(store.RemoveDue(now)), (std::vector<std::string>{"past", "now"}));
    EXPECT_TRUE(store.RemoveDue(now).empty());
    // Closing and reopening the same object makes the next All() read the file, so a removal done
    // only in memory would be noticed.
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(Ids(store.All()), std::vector<std::string>{"later"}) << "removal reached the file";
    EXPECT_EQ(Ids(store.RemoveAll()), std::vector<std::string>{"later"});
    EXPECT_EQ(store.NextDue(), std::nullopt);
}

TEST_F(ReminderStoreTest, ADamagedFileIsMovedAsideAndAFreshOneUsed) {
    // A case is a way to spoil the file: one leaves bytes that are no database, the other a valid
    // database whose table has different columns.
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& path) { std::ofstream(path) << std::string(4096, '\x5a'); }},
        {"a table of another shape",
         [](const std::filesystem::path& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE reminders (name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    // The folder is kept between cases: each damaged file takes the next free name, never an older
    // copy's.
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.what);
        // The fresh database left by the previous case has to go first, or CREATE TABLE would meet
        // an existing reminders table and change nothing. On the first pass there is no file,
        // which remove accepts.
        std::filesystem::remove(file);
        c.damage(file);
        auto bytes = std::filesystem::file_size(file);
        // Emptied per case because exactly one line is expected from each Open.
        lines.clear();
        ReminderStore store(log);
        EXPECT_TRUE(store.Open(file));
        // n counts from 0 and the names from 1, so the first case looks for damaged-1 and the
        // second for damaged-2.
        std::filesystem::path aside = folder / ("reminders.db.damaged-" + std::to_string(n + 1));
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(std::filesystem::file_size(aside), bytes);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        store.Schedule({"daily", "", "", now});
        EXPECT_EQ(Ids(store.All()), std::vector<std::string>{"daily"});
    }
}

TEST_F(ReminderStoreTest, AFileLockedByAnotherProgramIsKeptAsItIs) {
    {
        ReminderStore store(log);
        ASSERT_TRUE(store.Open(file));
        store.Schedule({"daily", "", "", now + 1h});
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The second connection keeps its lock on the file until the COMMIT below, so the store's Open
    // runs entirely while the file is busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ReminderStore store(log);
        EXPECT_FALSE(store.Open(file)) << "this session keeps its reminders in memory";
        EXPECT_TRUE(store.All().empty());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A busy file is not a damaged one: moving it aside would take the reminders away from the
    // program using it.
    EXPECT_FALSE(std::filesystem::exists(folder / "reminders.db.damaged-1"));
    ReminderStore store(log);
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(Ids(store.All()), std::vector<std::string>{"daily"}) << "the reminder outlived the lock";
}

TEST_F(ReminderStoreTest, WithoutAUsableFileKeepsRemindersInMemory) {
    // Creating a folder below the file's path makes the path itself a folder, and one that isn't
    // empty, so no database can be opened there.
    std::filesystem::create_directories(file / "a folder, not a file");
    ReminderStore store(log);
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(lines.empty());
    store.Schedule({"daily", "", "", now + 1h});
    // The same rules hold in memory: the second "daily" replaces the first, so a single one is
    // left after "past" is taken.
    store.Schedule({"daily", "", "", now + 2h});
    store.Schedule({"past", "", "", now - 1h});
    EXPECT_EQ(Ids(store.RemoveDue(now)), std::vector<std::string>{"past"});
    EXPECT_EQ(Ids(store.All()), std::vector<std::string>{"daily"});
}

}  // namespace
}  // namespace rr::test
