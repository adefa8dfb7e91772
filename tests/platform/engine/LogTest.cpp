/*
 * Runs a real Log against temporary folders and in-memory sinks to check its size cap, its line
 * format and its handling of sinks. The file tests keep the Log in an inner scope, so it is
 * destroyed before its output is measured or read back. Echo to stderr is switched off in each
 * test.
 */
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

TEST(LogTest, FileIsCappedAndRotated) {
    auto folder = MakeTempFolder("rr-log");
    auto file = folder / "game.log";
    {
        Log log;
        log.SetEchoToStderr(false);
        ASSERT_TRUE(log.OpenFile(file, 4096));
        // The text alone comes to about 80 KB, far past the 4096 byte cap, so the log has to
        // rotate.
        for (int i = 0; i < 2000; ++i) {
            log.Info("line " + std::to_string(i) + " of a long run that keeps logging");
        }
    }
    EXPECT_LE(std::filesystem::file_size(file), 4096u + 200u);
    auto old = folder / "game.log.1";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(old), 4096u + 200u);
    std::filesystem::remove_all(folder);
}

TEST(LogTest, FileLinesCarryTheLocalTimeAndSinksTheBareText) {
    auto folder = MakeTempFolder("rr-log");
    std::string seen;
    {
        Log log;
        log.SetEchoToStderr(false);
        log.AddSink([&](LogLevel, std::string_view text) { seen = text; });
        ASSERT_TRUE(log.OpenFile(folder / "game.log"));
        log.Warning("careful");
    }
    std::ifstream in(folder / "game.log");
    std::string line;
    std::getline(in, line);
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[warning\] careful)")))
        << line;
    EXPECT_EQ(seen, "careful") << "the trace's log lines stay the same from run to run";
    std::filesystem::remove_all(folder);
}

TEST(LogTest, SinksSeeEveryLineAndALoggingSinkDoesNotRecurse) {
    Log log;
    log.SetEchoToStderr(false);
    int lines = 0;
    log.AddSink([&](LogLevel level, std::string_view text) {
        ++lines;
        EXPECT_EQ(level, LogLevel::Warning);
        EXPECT_EQ(text, "careful");
        // If the log passed this line on to its sinks, it would call this one again without end;
        // lines must therefore stay at 1.
        log.Error("from inside a sink");
    });
    log.Warning("careful");
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace rr::test
