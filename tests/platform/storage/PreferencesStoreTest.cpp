/*
 * Drives PreferencesStore against real SQLite files and checks four things after each step: the
 * values the store returns, the changes its observer hears, the messages it logs and what a second
 * store reads from the same file. The fixture gives each test its own folder and collects the log.
 * Raw SQL from a separate connection, overwritten bytes, child processes killed by a signal and
 * the FailingDisk helper supply the failures. A store is usually closed by the end of an inner
 * scope before the file is reopened or spoiled, so the order of the scopes is part of the tests.
 */
#include "platform/storage/PreferencesStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/support/FailingDisk.h"

namespace rr {
namespace {

using test::FailingDisk;

namespace fs = std::filesystem;
using Value = std::variant<int32_t, std::string>;

// Returns the whole file as bytes. A file that can't be opened gives an empty string, so callers
// that compare contents should know that the file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's content. It creates no folders, so the parent folder must be there already.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Fixed seed: the damage must be the same on every run.
std::string NoiseBytes(std::size_t count, bool printable) {
    std::mt19937 generator(1234);
    // 32 to 126 are the printable ASCII characters, which make the result look like a text file;
    // otherwise any byte value can occur.
    std::uniform_int_distribution<int> byte(printable ? 32 : 0, printable ? 126 : 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

// Runs SQL on the file through a separate connection, the way another tool or process would.
void ExecSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message belongs to SQLite, so it is copied before being freed. The connection is closed
    // before the result is checked as well, because a failing ASSERT returns at once and would
    // leave it open.
    std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

// Turns a change into one short line, such as "int Lives=3" or "deleted Lives", so that whole
// sequences of changes can be compared as lists of text.
std::string Describe(const PreferenceChange& change) {
    switch (change.kind) {
        case PreferenceChange::Kind::Int:
            return "int " + change.key + "=" + std::to_string(change.intValue);
        case PreferenceChange::Kind::String:
            return "string " + change.key + "=" + change.stringValue;
        case PreferenceChange::Kind::Deleted:
            return "deleted " + change.key;
        case PreferenceChange::Kind::Cleared:
            return "cleared";
    }
    return "?";
}

// Shared ground for the tests: a folder of their own, the path of a store file two levels down
// that does not exist yet, and a log that is recorded rather than printed. Stores are built in the
// tests, several of them often on the same file.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Process id, a random number and the test's name together keep tests that run at the same
        // time out of each other's files.
        dir = fs::temp_directory_path() /
              ("rr-prefs-" + std::to_string(getpid()) + "-" + std::to_string(random()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        file = dir / "profile" / "prefs.db";
        log.SetEchoToStderr(false);
        log.AddSink([this](LogLevel level, std::string_view text) { messages.emplace_back(level, text); });
    }

    // Uses the form of remove_all that reports through an error code, so a failed removal doesn't
    // throw out of the teardown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs `work` on the file's store in a child process that is then killed without any cleanup,
    // and checks that it died of the kill.
    void KilledAfter(const std::function<void(PreferencesStore&)>& work) {
        // The child starts with a copy of the parent's memory. What `work` changes in captured
        // variables is lost with it, so the file is the only way its results reach the test.
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Only store work here, then die without any cleanup.
            Log childLog;
            childLog.SetEchoToStderr(false);
            PreferencesStore store(childLog);
            // The child leaves through _exit wherever it fails, so it never returns into the test
            // runner and runs on as a second copy of the tests. The exit code appears in the
            // parent's message.
            if (!store.Open(file)) {
                _exit(1);
            }
            work(store);
            // SIGKILL can't be caught, so the store's destructor doesn't run and nothing gets a
            // last chance to be written.
            raise(SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An ordinary exit fails here, so a child that couldn't open the file, or that gave up
        // inside `work`, isn't taken for a killed one.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    }

    // True when a single message has the level and contains every fragment; fragments spread over
    // two messages don't count.
    bool Logged(LogLevel level, std::initializer_list<std::string_view> fragments) const {
        return std::any_of(messages.begin(), messages.end(), [&](const auto& message) {
            return message.first == level &&
                   std::all_of(fragments.begin(), fragments.end(), [&](std::string_view fragment) {
                       return message.second.find(fragment) != std::string::npos;
                   });
        });
    }

    // The name expected for the n-th file moved aside: the store's own path with the suffix added,
    // so prefs.db gives prefs.db.damaged-1 in the same folder.
    fs::path Damaged(int n) const {
        fs::path path = file;
        path += ".damaged-" + std::to_string(n);
        return path;
    }

    // A genuine store spanning many pages, so damage can land in the middle of it.
    void WriteRealStore() {
        fs::remove(file);
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 100; ++i) {
            // 100 values of 1000 bytes make at least 100,000 bytes, comfortably above the 16 *
            // 4096 = 65,536 that the damage cases require.
            store.SetString("Entry" + std::to_string(i), std::string(1000, static_cast<char>('a' + i % 26)));
        }
    }

    fs::path dir;
    fs::path file;
    Log log;
    std::vector<std::pair<LogLevel, std::string>> messages;
};

TEST_F(PreferencesStoreTest, RoundTripsValuesAcrossReopen) {
    // Holds both ends of the 32-bit range, an empty text, which must stay distinct from an absent
    // key, and texts that would break a statement put together by pasting values into SQL.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"Zero", 0},
        {"Minus", -1},
        {"Lowest", INT32_MIN},
        {"Highest", INT32_MAX},
        {"Empty", std::string()},
        {"Greeting", std::string("Grüße, 世界 🎮")},
        {"Quoted", std::string("it's \"quoted\" \\ too")},
        {"Lines", std::string("one\ttwo\nthree")},
        {"'; DROP TABLE prefs; --", std::string("'; DROP TABLE prefs; --")},
    };
    // The cases are not listed in key order. The map sorts them by key, which is the order ToJson
    // is expected to give.
    std::map<std::string, Value> sorted(cases.begin(), cases.end());
    nlohmann::ordered_json expected = nlohmann::ordered_json::object();
    for (const auto& [key, value] : sorted) {
        std::visit([&, &key = key](const auto& v) { expected[key] = v; }, value);
    }

    auto check = [&](const PreferencesStore& store) {
        for (const auto& [key, value] : cases) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(store.HasKey(key));
            if (const auto* number = std::get_if<int32_t>(&value)) {
                // The default always differs from the stored value, 1 for a stored 0 and 0 for the
                // rest, so a key that went missing can't pass by luck.
                EXPECT_EQ(store.GetInt(key, *number == 0 ? 1 : 0), *number);
            } else {
                EXPECT_EQ(store.GetString(key, "absent"), std::get<std::string>(value));
            }
        }
        EXPECT_EQ(store.ToJson(), expected);
        EXPECT_EQ(store.ToJson().dump(), expected.dump());  // same key order
    };

    {
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        for (const auto& [key, value] : cases) {
            std::visit(
                [&, &key = key](const auto& v) {
                    // The choice is made at compile time, because SetInt would not compile for a
                    // string nor SetString for a number.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) {
                        store.SetInt(key, v);
                    } else {
                        store.SetString(key, v);
                    }
                },
                value);
        }
        // Checked before closing too, so a fault in the running store can be told from one in what
        // the file keeps.
        check(store);
    }
    PreferencesStore reopened(log);
    ASSERT_TRUE(reopened.Open(file));
    check(reopened);
}

// A key has one value of one kind, and the last write decides both. "Mode" goes from 3 to "hard",
// so reading it as a number gives the default -7, not the old 3.
TEST_F(PreferencesStoreTest, SettingAKeyReplacesValueAndKind) {
    {
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Mode", 3);
        store.SetString("Mode", "hard");
        store.SetString("Name", "Ada");
        store.SetInt("Name", 9);
        store.SetInt("Lives", 3);
        store.SetInt("Lives", 5);
    }
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString("Mode"), "hard");
    EXPECT_EQ(store.GetInt("Mode", -7), -7);
    EXPECT_EQ(store.GetInt("Name"), 9);
    EXPECT_EQ(store.GetString("Name", "none"), "none");
    EXPECT_EQ(store.GetInt("Lives"), 5);
    // Six writes to three keys must leave three entries, not one for each kind.
    EXPECT_EQ(store.ToJson().size(), 3u);
}

// Deletion is checked on the reopened file as well as in memory. Deleting a key that was never set
// does no harm, and a store that has been cleared takes new values.
TEST_F(PreferencesStoreTest, DeletesKeysAndClearsEverything) {
    {
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        store.SetInt("A", 1);
        store.SetString("B", "two");
        store.SetInt("C", 3);
        store.DeleteKey("B");
        store.DeleteKey("NeverSet");
        EXPECT_FALSE(store.HasKey("B"));
    }
    {
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        EXPECT_TRUE(store.HasKey("A"));
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_TRUE(store.HasKey("C"));
        store.DeleteAll();
        EXPECT_EQ(store.ToJson(), nlohmann::ordered_json::object());
    }
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.ToJson(), nlohmann::ordered_json::object());
    store.SetInt("A", 4);
    EXPECT_EQ(store.GetInt("A"), 4);
}

TEST_F(PreferencesStoreTest, GivesDefaultsForAbsentAndWrongKindKeys) {
    // Reading follows the same rules with and without a file; a store on which Open was never
    // called works from memory alone.
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "file" : "memory only");
        PreferencesStore store(log);
        if (withFile) {
            ASSERT_TRUE(store.Open(file));
        }
        store.SetInt("Volume", 8);
        store.SetString("Name", "Ada");
        EXPECT_EQ(store.GetInt("Volume", 17), 8);
        EXPECT_EQ(store.GetString("Name", "none"), "Ada");
        EXPECT_EQ(store.GetInt("Missing", 17), 17);
        EXPECT_EQ(store.GetString("Missing", "none"), "none");
        // A value of the other kind is treated as absent and never converted: "Name" holds a text,
        // so GetInt returns the 17 it was given.
        EXPECT_EQ(store.GetInt("Name", 17), 17);
        EXPECT_EQ(store.GetString("Volume", "none"), "none");
        EXPECT_EQ(store.GetInt("Missing"), 0);
        EXPECT_EQ(store.GetString("Missing"), "");
        EXPECT_FALSE(store.HasKey("Missing"));
    }
}

TEST_F(PreferencesStoreTest, ObserverSeesEachSuccessfulChange) {
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    std::vector<std::string> seen;
    store.SetObserver([&](const PreferenceChange& change) { seen.push_back(Describe(change)); });

    // Each step lists exactly what the observer must hear. Changing a key from number to text is
    // one change, not a deletion and a write, and the two rejected writes, an empty key and
    // malformed text, are not reported.
    const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> steps = {
        {[&] { store.SetInt("Lives", 3); }, {"int Lives=3"}},
        {[&] { store.SetString("Lives", "three"); }, {"string Lives=three"}},
        {[&] { store.DeleteKey("Lives"); }, {"deleted Lives"}},
        {[&] { store.SetInt("", 1); }, {}},
        {[&] { store.SetString("Name", "\xff"); }, {}},
        {[&] { store.DeleteAll(); }, {"cleared"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        seen.clear();
        steps[i].first();
        EXPECT_EQ(seen, steps[i].second);
    }
}

TEST_F(PreferencesStoreTest, RejectsEmptyKeysAndMalformedText) {
    // Keys must be non-empty, and keys and texts valid UTF-8. The cut-off case has a lead byte
    // that announces three bytes and only two follow; the overlong case spends two bytes on a
    // character that fits in one.
    const std::vector<std::pair<std::string, std::function<void(PreferencesStore&)>>> cases = {
        {"empty key (int)", [](PreferencesStore& s) { s.SetInt("", 1); }},
        {"empty key (string)", [](PreferencesStore& s) { s.SetString("", "x"); }},
        {"stray byte in key", [](PreferencesStore& s) { s.SetInt("Bad\xff", 1); }},
        {"cut-off sequence", [](PreferencesStore& s) { s.SetString("Name", "ab\xe4\xb8"); }},
        {"overlong encoding", [](PreferencesStore& s) { s.SetString("Name", "\xc0\xaf"); }},
        {"surrogate", [](PreferencesStore& s) { s.SetString("Name", "\xed\xa0\x80"); }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        messages.clear();
        PreferencesStore store(log);
        // All cases share one file, so a bad entry stored by an earlier case would also show up in
        // the later ones.
        ASSERT_TRUE(store.Open(file));
        act(store);
        EXPECT_EQ(store.ToJson(), nlohmann::ordered_json::object());
        EXPECT_TRUE(Logged(LogLevel::Error, {"ignored"}));
    }
}

TEST_F(PreferencesStoreTest, FailedWriteIsLoggedAndKeepsThePreviousValue) {
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Lives", 3);
    std::vector<std::string> seen;
    store.SetObserver([&](const PreferenceChange& change) { seen.push_back(Describe(change)); });
    // Another connection removes the table under the open store, so all four calls that follow
    // fail in SQLite itself.
    ExecSql(file, "DROP TABLE prefs");

    store.SetInt("Lives", 5);
    store.SetString("Name", "Ada");
    store.DeleteKey("Lives");
    store.DeleteAll();

    // After a failure of this kind the old value 3 stays, not the 5 just set. This differs from a
    // full or read-only disk, where the store goes on with the new value and saves it later.
    EXPECT_EQ(store.GetInt("Lives"), 3);
    EXPECT_FALSE(store.HasKey("Name"));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Logged(LogLevel::Error, {"'Lives'"}));
    EXPECT_TRUE(Logged(LogLevel::Error, {"'Name'"}));
}

TEST_F(PreferencesStoreTest, KeepsValuesWrittenJustBeforeTheProcessIsKilled) {
    const int32_t score = 42;
    const std::string pilot = "Ada";
    // An ASSERT inside KilledAfter leaves only that function; this wrapper makes its failure stop
    // the test too.
    ASSERT_NO_FATAL_FAILURE(KilledAfter([&](PreferencesStore& store) {
        store.SetInt("HighScore", score);
        store.SetString("Pilot", pilot);
    }));

    PreferencesStore store(log);
    // The child was killed right after its last write and never closed the store, so these values
    // must have reached the file by the time each call returned.
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("HighScore", -1), score);
    EXPECT_EQ(store.GetString("Pilot"), pilot);
}

TEST_F(PreferencesStoreTest, AProcessKilledBeforeItsCommitStoresNothingOfTheTransaction) {
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after the commit" : "killed before the commit");
        fs::remove_all(dir);
        {
            // The scope closes the store before the fork, since an SQLite connection must not be
            // carried into a child process.
            PreferencesStore store(log);
            ASSERT_TRUE(store.Open(file));
            store.SetInt("Elixir", 500);
            store.SetString("Old", "gone");
        }
        ASSERT_NO_FATAL_FAILURE(KilledAfter([commit](PreferencesStore& store) {
            PreferencesStore::Transaction together(store);
            store.SetInt("Elixir", 200);
            store.SetString("CharactersUnlocked", "true,true");
            store.DeleteKey("Old");
            // Exit code 3 makes KilledAfter report a failed commit, instead of letting it look
            // like a transaction that was lost.
            if (commit && !together.Commit()) {
                _exit(3);
            }
        }));

        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        // The three changes stand or fall together: with the commit 200, the new key and no "Old";
        // without it 500, no new key and "Old" still there.
        EXPECT_EQ(store.GetInt("Elixir"), commit ? 200 : 500);
        EXPECT_EQ(store.HasKey("CharactersUnlocked"), commit);
        EXPECT_EQ(store.HasKey("Old"), !commit);
    }
}

TEST_F(PreferencesStoreTest, TheCopyAndTheObserverSeeATransactionOnlyOnceItIsCommitted) {
    // Holding changes back until the commit is the store's own work, not just SQLite's, so it must
    // also hold when there is no file.
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "file" : "memory only");
        fs::remove_all(dir);
        PreferencesStore store(log);
        if (withFile) {
            ASSERT_TRUE(store.Open(file));
        }
        store.SetInt("Lives", 3);
        std::vector<std::string> seen;
        store.SetObserver([&](const PreferenceChange& change) { seen.push_back(Describe(change)); });
        {
            PreferencesStore::Transaction together(store);
            store.SetInt("Lives", 5);
            // Sets and then deletes the same key. Inside the transaction GetInt still answers 3,
            // and afterwards both changes are reported, in the order they were made and not merged
            // into one.
            store.DeleteKey("Lives");
            store.SetString("Name", "Ada");
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(store.GetInt("Lives"), 3) << "the copy shows what is stored";
            EXPECT_FALSE(store.HasKey("Name"));
            EXPECT_TRUE(together.Commit());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"int Lives=5", "deleted Lives", "string Name=Ada"}));
        EXPECT_FALSE(store.HasKey("Lives"));
        EXPECT_EQ(store.GetString("Name"), "Ada");

        seen.clear();
        {
            // Leaving the scope without Commit drops the changes: no report, the old "Ada" stays,
            // and a warning is logged.
            PreferencesStore::Transaction abandoned(store);
            store.SetString("Name", "Bea");
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(store.GetString("Name"), "Ada");
        EXPECT_TRUE(Logged(LogLevel::Warning, {"without a commit"}));
        if (withFile) {
            // A second store reads the file while the first is still open, to show that its copy
            // and the file agree after both transactions.
            PreferencesStore reopened(log);
            ASSERT_TRUE(reopened.Open(file));
            EXPECT_EQ(reopened.ToJson(), store.ToJson());
        }
        store.SetInt("After", 1);
        EXPECT_EQ(seen, (std::vector<std::string>{"int After=1"})) << "single writes work as before";
    }
}

TEST_F(PreferencesStoreTest, OneFailedChangeFailsTheWholeTransaction) {
    // Each spoils the second of two changes; the first must not be stored without it.
    const std::vector<std::pair<std::string, std::function<void(PreferencesStore&)>>> spoilers = {
        {"rejected key", [](PreferencesStore& s) { s.SetInt("", 1); }},
        {"rejected text", [](PreferencesStore& s) { s.SetString("CharactersUnlocked", "\xff"); }},
        {"failed write",
         [this](PreferencesStore& s) {
             // The trigger refuses one key only, so writing "Elixir" succeeds and the failure
             // comes at the second change, when there is already something to roll back.
             ExecSql(file,
                     "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'CharactersUnlocked' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
             PreferencesStore::Transaction together(s);
             s.SetInt("Elixir", 200);
             s.SetString("CharactersUnlocked", "true");
             EXPECT_FALSE(together.Commit());
         }},
    };
    for (const auto& [name, spoil] : spoilers) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        messages.clear();
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Elixir", 500);
        std::vector<std::string> seen;
        store.SetObserver([&](const PreferenceChange& change) { seen.push_back(Describe(change)); });
        if (name == "failed write") {
            spoil(store);
        } else {
            PreferencesStore::Transaction together(store);
            store.SetInt("Elixir", 200);
            spoil(store);
            // A valid change after the bad one must not rescue the transaction; "Later" is dropped
            // with the rest.
            store.SetInt("Later", 1);
            EXPECT_FALSE(together.Commit());
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(store.GetInt("Elixir"), 500);
        EXPECT_TRUE(Logged(LogLevel::Error, {"none of them was stored"}));
        PreferencesStore reopened(log);
        ASSERT_TRUE(reopened.Open(file));
        // The file holds 500 and nothing else: neither the 200 written before the failure nor the
        // key set after it.
        EXPECT_EQ(reopened.ToJson(), nlohmann::ordered_json({{"Elixir", 500}}));
    }
}

// Transactions don't nest. The inner one is refused with an error, but the change made while it
// exists belongs to the outer one, and its end must not close the outer one either.
TEST_F(PreferencesStoreTest, ASecondTransactionInsideTheFirstIsRefused) {
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    PreferencesStore::Transaction outer(store);
    store.SetInt("A", 1);
    {
        PreferencesStore::Transaction inner(store);
        store.SetInt("B", 2);
        // Returning false here means that "B" is not yet stored, not that it is lost: the outer
        // commit stores it together with "A".
        EXPECT_FALSE(inner.Commit());
    }
    EXPECT_TRUE(Logged(LogLevel::Error, {"already open"}));
    EXPECT_FALSE(store.HasKey("B")) << "still held for the open transaction";
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(store.GetInt("A"), 1);
    EXPECT_EQ(store.GetInt("B"), 2);
}

TEST_F(PreferencesStoreTest, MovesDamagedFilesAsideAndStartsFresh) {
    // The damage ranges from bytes that are no database to files SQLite opens without complaint
    // but whose rows or columns break the store's own rules. Each function leaves a spoiled file
    // at the same path and can be run again on top of the fresh store left by the round before.
    const std::vector<std::pair<std::string, std::function<void()>>> damages = {
        {"text instead of a database", [&] { WriteBytes(file, NoiseBytes(4096, true)); }},
        {"pages overwritten in the middle",
         [&] {
             WriteRealStore();
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 16u * 4096u);
             // Rounds half the size down to a multiple of 4096, so whole pages are overwritten.
             // With 31 pages, 126,976 bytes, half is 63,488 and the start becomes 61,440. As the
             // file has more than 16 pages, the four replaced ones fit and its length stays the
             // same.
             std::size_t start = bytes.size() / 2 / 4096 * 4096;
             bytes.replace(start, 4 * 4096, NoiseBytes(4 * 4096, false));
             WriteBytes(file, bytes);
         }},
        {"truncated in the middle",
         [&] {
             WriteRealStore();
             std::uintmax_t size = fs::file_size(file);
             ASSERT_GT(size, 16u * 4096u);
             // The extra 100 bytes end the file inside a page: a file of 126,976 bytes is cut to
             // 61,540.
             fs::resize_file(file, size / 2 / 4096 * 4096 + 100);
         }},
        {"row breaking the table's rules",
         [&] {
             fs::remove(file);
             {
                 // Lets the store create its proper table first, so the row added next is the only
                 // thing wrong with the file.
                 PreferencesStore store(log);
                 ASSERT_TRUE(store.Open(file));
             }
             ExecSql(file, "PRAGMA ignore_check_constraints=ON; INSERT INTO prefs VALUES ('Both', 1, 'one')");
         }},
        {"table with the wrong columns",
         [&] {
             fs::remove(file);
             ExecSql(file,
                     "CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES ('A', x'01')");
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        // The text case writes the file directly, and nothing else would have made its folder
        // after the removal above.
        fs::create_directories(file.parent_path());
        std::vector<std::string> originals;
        // The second round damages the file again while the first copy is still there, so the
        // store has to pick the next number.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            damage();
            // Kept from before Open, so the files moved aside can be compared byte for byte at the
            // end.
            originals.push_back(ReadBytes(file));
            messages.clear();
            {
                PreferencesStore store(log);
                ASSERT_TRUE(store.Open(file));
                EXPECT_EQ(store.ToJson(), nlohmann::ordered_json::object());
                // The warning must name both the file and where it went, so that the player's data
                // can be found again.
                EXPECT_TRUE(Logged(LogLevel::Warning, {file.string(), Damaged(round).string()}));
                store.SetInt("Round", round);
            }
            // Opening once more shows that the replacement is a sound store: it keeps the value
            // and isn't moved aside in its turn.
            PreferencesStore store(log);
            ASSERT_TRUE(store.Open(file));
            EXPECT_EQ(store.GetInt("Round"), round);
            EXPECT_FALSE(fs::exists(Damaged(round + 1)));
        }
        // The first copy is compared after both rounds, so it would also show being overwritten by
        // the second.
        EXPECT_EQ(ReadBytes(Damaged(1)), originals[0]);
        EXPECT_EQ(ReadBytes(Damaged(2)), originals[1]);
    }
}

// Single bad rows are passed over, unlike the cases above where the whole file is given up. The
// good entry is kept and the file stays in its place.
TEST_F(PreferencesStoreTest, SkipsUnreadableRowsButKeepsTheRest) {
    {
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Good", 1);
    }
    // 1099511627776 is 2 to the power of 40, too large for a 32-bit value. The other two rows
    // carry bytes that aren't valid UTF-8, one in the text and one in the key. The table accepts
    // all three, so the store has to check them as it reads.
    ExecSql(file,
            "INSERT INTO prefs VALUES ('Huge', 1099511627776, NULL);"
            "INSERT INTO prefs VALUES ('Broken', NULL, CAST(x'C328' AS TEXT));"
            "INSERT INTO prefs VALUES (CAST(x'FF' AS TEXT), 2, NULL);");
    messages.clear();
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.ToJson(), nlohmann::ordered_json({{"Good", 1}}));
    // The JSON library throws when it writes out invalid UTF-8, so a bad text that had slipped
    // through would surface here.
    EXPECT_NO_THROW((void)store.ToJson().dump());
    EXPECT_TRUE(Logged(LogLevel::Warning, {"skipped 3"}));
    EXPECT_FALSE(fs::exists(Damaged(1)));
}

TEST_F(PreferencesStoreTest, UnusableLocationFallsBackToMemory) {
    // In both places no database can exist: one path is itself a folder, the other would need a
    // regular file to act as a folder.
    const std::vector<std::pair<std::string, std::function<fs::path()>>> places = {
        {"a folder",
         [&] {
             fs::create_directories(dir / "folder");
             return dir / "folder";
         }},
        {"below a regular file",
         [&] {
             fs::create_directories(dir);
             WriteBytes(dir / "blocker", "not a folder");
             return dir / "blocker" / "prefs.db";
         }},
    };
    for (const auto& [name, makePlace] : places) {
        SCOPED_TRACE(name);
        fs::path place = makePlace();
        messages.clear();
        PreferencesStore store(log);
        EXPECT_FALSE(store.Open(place));
        EXPECT_TRUE(Logged(LogLevel::Error, {"memory only"}));
        store.SetInt("Volume", 7);
        EXPECT_EQ(store.GetInt("Volume"), 7);
        // An unusable place is not a damaged file, so nothing may be renamed; moving a folder
        // aside could take along whatever is in it.
        fs::path aside = place;
        aside += ".damaged-1";
        EXPECT_FALSE(fs::exists(aside));
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// A change the disk refuses for a passing reason is not lost: the copy keeps it, the observer hears of
// it only once it is stored, and the store says why it could not be.
TEST_F(PreferencesStoreTest, ARefusedChangeStaysUnsavedAndIsStoredWhenTheDiskTakesIt) {
    // Pairs a way for the disk to fail with the problem the store must report, and says what makes
    // it save again once the disk is healthy.
    struct Case {
        const char* what;
        FailingDisk::Mode mode;
        SaveProblem problem;
        bool healByAnotherChange;  // else by a retry
    };
    const Case cases[] = {
        {"full disk, space freed, another change", FailingDisk::Mode::Full, SaveProblem::DiskFull, true},
        {"full disk, space freed, a retry", FailingDisk::Mode::Full, SaveProblem::DiskFull, false},
        {"read-only folder, made writable", FailingDisk::Mode::ReadOnly, SaveProblem::ReadOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        // Declared before the store, so it is destroyed after it and is in place for all of the
        // store's file work.
        FailingDisk disk;
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        ASSERT_TRUE(store.SetInt("Elixir", 100));
        std::vector<std::string> seen;
        store.SetObserver([&](const PreferenceChange& change) { seen.push_back(Describe(change)); });

        disk.Set(c.mode);
        EXPECT_FALSE(store.SetInt("Elixir", 150));
        EXPECT_FALSE(store.SetString("CharactersUnlocked", "true,true"));
        // A deletion waits like a write, even for a key that was never there, and is reported in
        // its turn once stored.
        EXPECT_FALSE(store.DeleteKey("Gone"));
        EXPECT_EQ(store.GetInt("Elixir"), 150) << "the session goes on with its values";
        EXPECT_TRUE(seen.empty()) << "nothing is reported before it is stored";
        EXPECT_EQ(store.Problem(), c.problem);
        EXPECT_TRUE(store.HasUnsaved());
        // Trying again while the disk still fails must change nothing: the changes go on waiting
        // and can be tried later.
        EXPECT_FALSE(store.RetryUnsaved());

        disk.Set(FailingDisk::Mode::Healthy);
        if (c.healByAnotherChange) {
            // A new change first brings the waiting ones to the file, then itself, so "HighScore"
            // comes last in what the observer sees.
            EXPECT_TRUE(store.SetInt("HighScore", 7));
        } else {
            EXPECT_TRUE(store.RetryUnsaved());
        }
        EXPECT_FALSE(store.HasUnsaved());
        EXPECT_EQ(store.Problem(), SaveProblem::None);
        // The order is that of the calls, not of the keys. The first value set, 100, is missing
        // because it was stored before the observer was attached.
        std::vector<std::string> expected = {"int Elixir=150", "string CharactersUnlocked=true,true",
                                             "deleted Gone"};
        if (c.healByAnotherChange) {
            expected.emplace_back("int HighScore=7");
        }
        EXPECT_EQ(seen, expected);
        PreferencesStore reopened(log);
        ASSERT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.GetInt("Elixir"), 150);
        EXPECT_EQ(reopened.GetString("CharactersUnlocked"), "true,true");
    }
}

// A transaction promises all or nothing at the moment of Commit, so it can't be left waiting as a
// single change can.
TEST_F(PreferencesStoreTest, ATransactionIsRefusedWhileTheDiskFailsOrEarlierChangesWait) {
    FailingDisk disk;
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Elixir", 100);
    disk.Set(FailingDisk::Mode::Full);
    {
        PreferencesStore::Transaction together(store);
        store.SetInt("Elixir", 50);
        store.SetString("CharactersUnlocked", "true,true");
        EXPECT_FALSE(together.Commit());
    }
    EXPECT_EQ(store.GetInt("Elixir"), 100) << "a refused transaction keeps nothing";
    EXPECT_EQ(store.Problem(), SaveProblem::DiskFull);
    // Compare this with the single write of 110 below, which is kept in memory and does wait.
    EXPECT_FALSE(store.HasUnsaved());

    // The disk is still full here, so 110 stays unsaved until the next transaction begins its work
    // on a healthy disk.
    store.SetInt("Elixir", 110);
    disk.Set(FailingDisk::Mode::Healthy);
    {
        // The waiting change goes first; the transaction follows it.
        PreferencesStore::Transaction together(store);
        store.SetInt("Elixir", 60);
        store.SetString("CharactersUnlocked", "true,true");
        EXPECT_TRUE(together.Commit());
    }
    PreferencesStore reopened(log);
    ASSERT_TRUE(reopened.Open(file));
    // The end result is 60. Had the waiting 110 been written after the transaction, it would have
    // replaced the newer value.
    EXPECT_EQ(reopened.ToJson(),
              nlohmann::ordered_json({{"CharactersUnlocked", "true,true"}, {"Elixir", 60}}));
}

// A file that could not be opened at the start is tried again; but one that then holds entries this
// session never read is someone's progress, and is never written over.
TEST_F(PreferencesStoreTest, AStoreThatCouldNotBeOpenedIsTriedAgainWithoutOverwritingUnreadData) {
    struct Case {
        const char* what;
        FailingDisk::Mode mode;
        SaveProblem problem;
        // Decides the outcome of the retry: without earlier data the waiting change may be stored,
        // with it the file must be left alone.
        bool fileHadData;
    };
    const Case cases[] = {
        {"read-only folder, no file yet", FailingDisk::Mode::ReadOnly, SaveProblem::ReadOnly, false},
        {"disk full, no file yet", FailingDisk::Mode::Full, SaveProblem::DiskFull, false},
        {"file could not be opened", FailingDisk::Mode::Unopenable, SaveProblem::Unavailable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        if (c.fileHadData) {
            // Stores an entry and closes again at the end of the block, before the disk is made to
            // fail, so the later store meets a file whose contents it can't read.
            PreferencesStore earlier(log);
            ASSERT_TRUE(earlier.Open(file));
            earlier.SetInt("HighScore", 99);
        }
        FailingDisk disk;
        // Set before Open, unlike in the tests above, so the store never has a working file to
        // begin with.
        disk.Set(c.mode);
        PreferencesStore store(log);
        EXPECT_FALSE(store.Open(file));
        EXPECT_EQ(store.Problem(), c.problem);
        std::vector<std::string> seen;
        store.SetObserver([&](const PreferenceChange& change) { seen.push_back(Describe(change)); });
        EXPECT_FALSE(store.SetInt("Elixir", 10));
        EXPECT_EQ(store.GetInt("Elixir"), 10);
        EXPECT_TRUE(seen.empty());
        {
            PreferencesStore::Transaction together(store);
            store.SetInt("Elixir", 5);
            // Although single changes are accepted and kept in memory, the transaction is refused,
            // and its 5 must not replace the 10 that waits.
            EXPECT_FALSE(together.Commit()) << "nothing can be committed without the file";
        }

        disk.Set(FailingDisk::Mode::Healthy);
        // Expects success only where there was no earlier data. In the third case the file can be
        // opened again but holds "HighScore", which this store never loaded.
        EXPECT_EQ(store.RetryUnsaved(), !c.fileHadData);
        disk.Set(FailingDisk::Mode::Healthy);
        PreferencesStore reopened(log);
        ASSERT_TRUE(reopened.Open(file));
        if (c.fileHadData) {
            EXPECT_EQ(reopened.ToJson(), nlohmann::ordered_json({{"HighScore", 99}}));
            EXPECT_TRUE(seen.empty());
            // The problem stays reported although the disk is healthy, since the change to
            // "Elixir" still has no place to go.
            EXPECT_NE(store.Problem(), SaveProblem::None);
        } else {
            EXPECT_EQ(reopened.ToJson(), nlohmann::ordered_json({{"Elixir", 10}}));
            EXPECT_EQ(seen, std::vector<std::string>{"int Elixir=10"});
        }
    }
}

// The same through the real file system's permissions, where they bind.
TEST_F(PreferencesStoreTest, AReadOnlyDataFolderKeepsChangesUnsavedUntilItIsWritableAgain) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes through a folder's permissions; the FailingDisk cases cover this";
    }
    PreferencesStore store(log);
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetInt("Elixir", 100));
    // Takes write permission from the folder, not from the file: SQLite has to create its journal
    // beside the database, so the write fails although the file itself is writable.
    fs::permissions(file.parent_path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(store.SetInt("Elixir", 150));
    EXPECT_EQ(store.Problem(), SaveProblem::ReadOnly);
    // Giving the permission back makes the retry possible, and also lets TearDown delete what is
    // in the folder.
    fs::permissions(file.parent_path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(store.RetryUnsaved());
    PreferencesStore reopened(log);
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("Elixir"), 150);
}

}  // namespace
}  // namespace rr
