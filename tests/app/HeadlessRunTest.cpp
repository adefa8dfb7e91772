#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

using RunResult = CommandResult;

RunResult RunGame(const std::string& args) {
    return RunCommand(std::string(RR_BINARY) + " " + args);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("rr-run"); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveTheSameTraceByteForByte) {
    std::ofstream(Path("s.txt")) << "# taps and keys\n0.5 tap 0.2 0.5\n@90 key back\n2 pause\n2.5 resume\n";
    for (const char* name : {"a", "b"}) {
        std::string args = "--headless --seed 1 --frames 600 --script " + Path("s.txt") + " --data-dir " +
                           Path(name) + " --trace " + Path(name) + ".jsonl";
        ASSERT_EQ(RunGame(args).exitCode, 0);
    }
    std::string a = ReadFile(Path("a.jsonl"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadFile(Path("b.jsonl")));
    std::istringstream lines(a);
    std::string first, last, line;
    std::getline(lines, first);
    while (std::getline(lines, line)) {
        last = line;
    }
    EXPECT_EQ(nlohmann::json::parse(last)["ev"], "quit");
    EXPECT_EQ(nlohmann::json::parse(last)["f"], 600);
    EXPECT_NE(a.find(R"("ev":"scene","name":"Splash")"), std::string::npos);
}

TEST_F(HeadlessRunTest, AdLinesReachTheScriptedAdService) {
    std::ofstream(Path("ads.txt")) << "0.1 ad ready\n0.2 ad close-early\n0.3 ad finish\n0.4 ad none\n";
    std::string args = "--headless --seed 1 --frames 60 --script " + Path("ads.txt") + " --data-dir " +
                       Path("data") + " --trace " + Path("ads.jsonl");
    ASSERT_EQ(RunGame(args).exitCode, 0);
    std::string trace = ReadFile(Path("ads.jsonl"));
    ASSERT_NE(trace.find(R"("ev":"quit")"), std::string::npos);
    EXPECT_EQ(trace.find("no service answers"), std::string::npos);
    EXPECT_EQ(trace.find("does not take"), std::string::npos);
}

TEST_F(HeadlessRunTest, BadInputIsAClearErrorAndExitCodeTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    std::ofstream(Path("bad.txt")) << "0.1 tap 0.5 0.5\n\n0.2 tap 1.5 0.5\n";
    std::ofstream(Path("unknown.txt")) << "@10 jump\n";
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seed", "needs a value"},
        {"--seed abc", "bad value 'abc' for --seed"},
        {"--size 100", "bad value '100' for --size"},
        {"--frames -3", "bad value '-3' for --frames"},
        {"--headless --script " + Path("bad.txt"), "line 3"},
        {"--headless --script " + Path("unknown.txt"), "unknown command 'jump'"},
        {"--headless --script " + Path("missing.txt"), "cannot read the script"},
        {"--headless --scene Moon --data-dir " + Path("d"), "unknown scene 'Moon'"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " said: " << r.out;
    }
}

TEST_F(HeadlessRunTest, HelpListsEveryOption) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option :
         {"--headless", "--seed", "--data-dir", "--size", "--frames", "--script", "--trace", "--device-model",
          "--language", "--clock-offset", "--print-prefs", "--scene", "--autoplay"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST_F(HeadlessRunTest, PrintPrefsPrintsOneJsonObject) {
    RunResult r = RunGame("--headless --print-prefs --data-dir " + Path("p"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    nlohmann::json prefs = nlohmann::json::parse(r.out);
    EXPECT_TRUE(prefs.is_object());
}

}  // namespace
}  // namespace rr::test
