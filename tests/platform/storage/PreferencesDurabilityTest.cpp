// Kills a writing process at random moments of its steady writing, a few hundred times: after every
// kill the file passes SQLite's integrity check, every write the writer saw return is there, and a
// transaction is there whole or not at all. Each kill comes after a few acknowledged writes plus a
// random part of a write's time, so it lands mid-write whether the machine is idle or loaded (a kill
// at a fixed delay mostly hit a writer still starting up).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

constexpr int kKeys = 20;

std::string Key(int32_t n) {
    return "k" + std::to_string(n % kKeys);
}

// The child: carries on from what the file holds, writing n to its key, then n to both halves of a
// pair in one transaction, reporting each n on the pipe once both calls have returned.
[[noreturn]] void Writer(const std::filesystem::path& file, int ackFd) {
    Log log(false);
    PreferencesStore store(log);
    if (!store.Open(file)) {
        _exit(1);
    }
    for (int32_t n = store.GetInt("last", 0) + 1;; ++n) {
        store.SetInt(Key(n), n);
        {
            PreferencesStore::Transaction together(store);
            store.SetInt("pairA", n);
            store.SetString("pairB", std::to_string(n));
            if (!together.Commit()) {
                _exit(3);
            }
        }
        store.SetInt("last", n);
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            _exit(4);
        }
    }
}

// Read-write, as any reader of the file must be: a kill mid-commit leaves a journal to roll back.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Reads the writer's acknowledgements until `until` of them have come in all, checking that they
// count on by one, and returns how many have; fewer when the pipe closes or nothing comes for 10 s.
int32_t ReadAcknowledgements(int fd, int32_t acknowledged, int32_t until) {
    while (acknowledged < until) {
        pollfd wait{fd, POLLIN, 0};
        int32_t n = 0;
        if (poll(&wait, 1, 10000) != 1 || read(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            break;
        }
        EXPECT_EQ(n, acknowledged + 1) << "the writer carries on from the stored count";
        acknowledged = n;
    }
    return acknowledged;
}

TEST(PreferencesDurabilityTest, EveryAcknowledgedWriteSurvivesHundredsOfKillsInSteadyWriting) {
    using Clock = std::chrono::steady_clock;
    auto folder = MakeTempFolder("rr-durability");
    auto file = folder / "prefs.sqlite";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> writesBeforeKill(1, 6);
    std::uniform_real_distribution<double> partOfAWrite(0.0, 2.0);
    const auto deadline = Clock::now() + std::chrono::seconds(40);
    int32_t acknowledged = 0;
    int kills = 0;
    // How long one acknowledged write takes on this machine now, from the last writer's pace.
    Clock::duration writeTime = std::chrono::microseconds(500);
    while (kills < 300 && Clock::now() < deadline) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            Writer(file, fds[1]);
        }
        close(fds[1]);
        const int32_t first = ReadAcknowledgements(fds[0], acknowledged, acknowledged + 1);
        const auto steady = Clock::now();
        const int32_t more = writesBeforeKill(random);
        const int32_t seen = ReadAcknowledgements(fds[0], first, first + more);
        if (seen == first + more) {
            writeTime = (Clock::now() - steady) / more;
            std::this_thread::sleep_for(
                std::chrono::duration_cast<Clock::duration>(writeTime * partOfAWrite(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer status " << status;
        ASSERT_EQ(seen, first + more) << "the writer stopped acknowledging before its kill";
        ++kills;
        acknowledged = ReadAcknowledgements(fds[0], seen, std::numeric_limits<int32_t>::max());
        close(fds[0]);

        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << kills;
        Log log(false);
        PreferencesStore store(log);
        ASSERT_TRUE(store.Open(file));
        int32_t last = store.GetInt("last", 0);
        // The kill may fall between a write returning and its acknowledgement: one more is fine.
        ASSERT_GE(last, acknowledged) << "after kill " << kills;
        ASSERT_LE(last, acknowledged + 1);
        for (int32_t n = std::max(1, last - kKeys + 1); n <= last; ++n) {
            ASSERT_GE(store.GetInt(Key(n), 0), n) << "key of write " << n << " after kill " << kills;
        }
        int32_t pair = store.GetInt("pairA", 0);
        ASSERT_EQ(store.GetString("pairB", "0"), std::to_string(pair)) << "a transaction is kept whole";
        ASSERT_GE(pair, last);
        acknowledged = last;  // the next writer carries on from here
    }
    std::cout << kills << " kills, " << acknowledged << " acknowledged writes, "
              << std::chrono::duration<double, std::micro>(writeTime).count() << " us a write\n";
    EXPECT_GE(kills, 100) << "too few kills in the time allowed";
    EXPECT_GE(acknowledged, 2 * kills) << "every kill comes after at least two acknowledged writes";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
