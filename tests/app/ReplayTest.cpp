// Whole-process tests of --record and --replay, and of the best runs the game keeps.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "app/Version.h"
#include "platform/replay/RecordingFile.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The player answers the consent prompt, and the run is left to the stream: it ends on the first
// obstacle in the middle lane.
constexpr const char* kScript =
    "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
    "0.6 click Canvas/AdConsentPanel/Card/OkButton\n"
    "2 tap 0.2 0.6\n"
    "@150 key right\n"
    "4.2 ad ready\n"
    "5 dump-ui\n"
    "12 clock +90000\n"
    "13 pause\n"
    "13.5 resume\n";

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("rr-replay");
        std::ofstream(Path("s.txt")) << kScript;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // The player's own data folder stays out of reach: a replay that wrote there would show in it.
    CommandResult Game(const std::string& args) const { return GameAt(RR_BINARY, args); }
    CommandResult GameAt(const std::string& binary, const std::string& args) const {
        return RunCommand("XDG_DATA_HOME=" + Path("xdg") + " HOME=" + Path("home") + " " + binary + " " +
                          args);
    }
    std::filesystem::path folder;
};

TEST_F(ReplayTest, RecordedScriptedSessionReplaysHeadlessToTheSameTraceAndWritesNoProgress) {
    ASSERT_EQ(
        Game("--headless --seed 4 --scene Game --frames 900 --script " + Path("s.txt") + " --data-dir " +
             Path("data") + " --trace " + Path("a.jsonl") + " --record " + Path("r.rrreplay"))
            .exitCode,
        0);
    CommandResult replay = Game("--headless --replay " + Path("r.rrreplay") + " --trace " + Path("b.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.out;
    const std::string a = ReadFile(Path("a.jsonl"));
    EXPECT_NE(a.find(R"("ev":"death")"), std::string::npos);
    EXPECT_NE(a.find(R"("ev":"scene","name":"GameOver")"), std::string::npos);
    EXPECT_NE(a.find(R"("ev":"ui")"), std::string::npos);
    EXPECT_EQ(a, ReadFile(Path("b.jsonl")));
    EXPECT_FALSE(std::filesystem::exists(Path("xdg")));
    EXPECT_FALSE(std::filesystem::exists(Path("home")));
    // Replaying again gives the same once more: the replay's own folder starts fresh each time.
    ASSERT_EQ(Game("--headless --replay " + Path("r.rrreplay") + " --trace " + Path("c.jsonl")).exitCode, 0);
    EXPECT_EQ(a, ReadFile(Path("c.jsonl")));
}

TEST_F(ReplayTest, AWindowedSessionAtItsOwnUnevenFrameRateReplaysExactly) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (the set-up script installs it)";
    }
    const std::string window =
        test::LeakCheckedEnvironment() + "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' ";
    ASSERT_EQ(RunCommand(window + RR_BINARY + " --scene Game --size 540x960 --frames 400 --script " +
                         Path("s.txt") + " --data-dir " + Path("data") + " --trace " + Path("a.jsonl") +
                         " --record " + Path("r.rrreplay") + " > /dev/null 2>&1")
                  .exitCode,
              0);
    const std::string a = ReadFile(Path("a.jsonl"));
    // The window's frames are the machine's: some trace times fall between the 1/60 s steps.
    bool uneven = false;
    for (const std::string& line : Lines(a)) {
        double t = nlohmann::json::parse(line)["t"].get<double>();
        double steps = t * 60.0;
        uneven = uneven || std::abs(steps - std::round(steps)) > 0.1;
    }
    EXPECT_TRUE(uneven);
    ASSERT_EQ(RunCommand(window + RR_BINARY + " --size 540x960 --replay " + Path("r.rrreplay") + " --trace " +
                         Path("b.jsonl") + " > /dev/null 2>&1")
                  .exitCode,
              0);
    EXPECT_EQ(a, ReadFile(Path("b.jsonl")));
    // Headless, the same game runs; only the window's own lines (renderer, fonts, sound) are missing.
    ASSERT_EQ(Game("--headless --replay " + Path("r.rrreplay") + " --trace " + Path("c.jsonl")).exitCode, 0);
    std::string gameOnly;
    for (const std::string& line : Lines(a)) {
        auto event = nlohmann::json::parse(line);
        const bool windowLine = event["ev"] == "log" && event["f"] == 0 &&
                                (event["text"].get<std::string>().rfind("Renderer:", 0) == 0 ||
                                 event["text"].get<std::string>().rfind("Text:", 0) == 0 ||
                                 event["text"].get<std::string>().rfind("Sound output:", 0) == 0);
        if (!windowLine) {
            gameOnly += line + "\n";
        }
    }
    EXPECT_EQ(gameOnly, ReadFile(Path("c.jsonl")));
}

TEST_F(ReplayTest, DamagedForeignAndClashingReplaysAreRefusedWithTwoAndAReason) {
    ASSERT_EQ(Game("--headless --seed 5 --frames 120 --script " + Path("s.txt") + " --data-dir " +
                   Path("data") + " --record " + Path("good.rrreplay"))
                  .exitCode,
              0);
    const std::string good = ReadFile(Path("good.rrreplay"));
    ASSERT_GT(good.size(), 100u);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x20);
    std::string foreign = good;
    // The version follows the magic, the format and its length; its first digit becomes another.
    foreign[16] = foreign[16] == '9' ? '8' : '9';
    std::ofstream(Path("cut.rrreplay"), std::ios::binary) << good.substr(0, good.size() / 3);
    std::ofstream(Path("flipped.rrreplay"), std::ios::binary) << flipped;
    std::ofstream(Path("foreign.rrreplay"), std::ios::binary) << foreign;
    RecordingReadResult read = RecordingFile::Load(Path("good.rrreplay"), GameVersion());
    ASSERT_TRUE(read.ok()) << read.message;
    read.recording.start.sceneAfterSplash = "Moon";
    std::string error;
    ASSERT_TRUE(RecordingFile::Save(Path("moon.rrreplay"), read.recording, error)) << error;
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--replay " + Path("cut.rrreplay"), "damaged"},
        {"--replay " + Path("flipped.rrreplay"), "checksum"},
        {"--replay " + Path("foreign.rrreplay"), "which replays only its own"},
        {"--replay " + Path("s.txt"), "not a Rillrunner recording"},
        {"--replay " + Path("missing.rrreplay"), "cannot read the recording (no such file)"},
        {"--replay /dev/null", "cannot read the recording (a device)"},
        {"--replay " + Path("moon.rrreplay"), "opens a scene this game does not have"},
        {"--replay " + Path("good.rrreplay") + " --seed 3", "cannot take --seed"},
        {"--replay " + Path("good.rrreplay") + " --script " + Path("s.txt"), "cannot take --script"},
    };
    for (const Case& c : cases) {
        CommandResult result = Game("--headless " + c.args + " --trace " + Path("t.jsonl"));
        EXPECT_EQ(result.exitCode, 2) << c.args << "\n" << result.out;
        EXPECT_NE(result.out.find(c.says), std::string::npos) << c.args << "\n" << result.out;
        EXPECT_TRUE(ReadFile(Path("t.jsonl")).empty()) << c.args;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("xdg")));
}

// Stored preferences larger than a recording holds: --record says so at the start instead of writing,
// at the end, a file that --replay would refuse.
TEST_F(ReplayTest, ASessionThatCannotBeRecordedWholeSaysSoAtItsStart) {
    ASSERT_EQ(Game("--headless --seed 5 --frames 10 --data-dir " + Path("big")).exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "big" / "prefs.db").c_str(), &db), SQLITE_OK);
    const std::string insert =
        "INSERT INTO prefs VALUES ('Notes', NULL, '" + std::string(RecordingFile::kMaxTextBytes, 'n') + "')";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    CommandResult result = Game("--headless --seed 5 --frames 10 --data-dir " + Path("big") + " --record " +
                                Path("big.rrreplay"));
    EXPECT_EQ(result.exitCode, 2) << result.out;
    EXPECT_NE(result.out.find("cannot record this session"), std::string::npos) << result.out;
    EXPECT_FALSE(RecordingFile::Load(Path("big.rrreplay"), GameVersion()).ok());
}

TEST_F(ReplayTest, TheBestRunOfItsModeIsKeptAndReplaysToItsEnd) {
    ASSERT_EQ(Game("--headless --seed 4 --scene Game --frames 900 --script " + Path("s.txt") +
                   " --data-dir " + Path("data") + " --trace " + Path("a.jsonl"))
                  .exitCode,
              0);
    const std::filesystem::path best = folder / "data" / "Replays" / "best-normal.rrreplay";
    ASSERT_TRUE(std::filesystem::exists(best));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Replays" / "best-turbo.rrreplay"));
    ASSERT_EQ(Game("--headless --replay " + best.string() + " --trace " + Path("b.jsonl")).exitCode, 0);
    std::vector<std::string> replayed = Lines(ReadFile(Path("b.jsonl")));
    // The kept run stops where its "GameOver" opened; up to there it is the session, line for line.
    // Then the replay quits in that frame, and the game leaving schedules its reminders, as at any end.
    auto gameOver = std::find_if(replayed.begin(), replayed.end(), [](const std::string& line) {
        auto event = nlohmann::json::parse(line);
        return event["ev"] == "scene" && event["name"] == "GameOver";
    });
    ASSERT_NE(gameOver, replayed.end());
    auto end = nlohmann::json::parse(*gameOver);
    EXPECT_EQ(nlohmann::json::parse(replayed.back())["ev"], "quit");
    for (auto line = gameOver + 1; line != replayed.end() - 1; ++line) {
        auto event = nlohmann::json::parse(*line);
        EXPECT_EQ(event["f"], end["f"]) << *line;
        EXPECT_EQ(event["ev"], "notification") << *line;
        EXPECT_EQ(event["action"], "scheduled") << *line;
    }
    replayed.erase(gameOver + 1, replayed.end());
    std::vector<std::string> session;
    for (const std::string& line : Lines(ReadFile(Path("a.jsonl")))) {
        if (nlohmann::json::parse(line)["f"] <= end["f"]) {
            session.push_back(line);
        }
    }
    EXPECT_EQ(session, replayed);
}

TEST_F(ReplayTest, ASessionStartedOnEarlierPlayReplaysWithItsRemindersAndGameServicesAsTheyWere) {
    // The first session plays a run (the game services keep its score) and leaves reminders behind.
    ASSERT_EQ(Game("--headless --seed 4 --scene Game --frames 900 --script " + Path("s.txt") +
                   " --data-dir " + Path("data"))
                  .exitCode,
              0);
    ASSERT_TRUE(std::filesystem::exists(folder / "data" / "reminders.db"));
    ASSERT_TRUE(std::filesystem::exists(folder / "data" / "gameservices.db"));
    // Four days later its reminders have fallen due while the game was closed.
    ASSERT_EQ(Game("--headless --seed 4 --frames 400 --clock-offset 345600 --data-dir " + Path("data") +
                   " --trace " + Path("a.jsonl") + " --record " + Path("r.rrreplay"))
                  .exitCode,
              0);
    const std::string a = ReadFile(Path("a.jsonl"));
    EXPECT_NE(a.find("fell due while the game was closed"), std::string::npos);
    CommandResult replay = Game("--headless --replay " + Path("r.rrreplay") + " --trace " + Path("b.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(a, ReadFile(Path("b.jsonl")));
}

// A copy of the game whose settings point the real connectivity probe, in headless runs too, at a
// port on this machine, asked again a millisecond after an answer (a headless session is over in a
// fraction of a second of the machine's clock); `connectivity` adds to those settings. The
// executable finds the data folder beside it.
std::string GameWithProbeAt(const std::filesystem::path& folder, int port,
                            const nlohmann::json& connectivity = nlohmann::json::object()) {
    namespace fs = std::filesystem;
    const fs::path bin = folder / "probing" / "bin";
    const fs::path data = bin / "data";
    fs::create_directories(data);
    const fs::path realData = fs::path(RR_BINARY).parent_path().parent_path() / "data";
    for (const fs::directory_entry& entry : fs::directory_iterator(realData)) {
        if (entry.path().filename() != "settings.json") {
            fs::create_directory_symlink(entry.path(), data / entry.path().filename());
        }
    }
    nlohmann::json settings = nlohmann::json::parse(ReadFile(realData / "settings.json"));
    settings["connectivity"]["probeAddress"] = "http://127.0.0.1:" + std::to_string(port) + "/";
    settings["connectivity"]["timeoutSeconds"] = 1;
    settings["connectivity"]["headless"] = true;
    settings["connectivity"]["intervalSeconds"] = 0.001;
    settings["connectivity"].update(connectivity);
    std::ofstream(data / "settings.json") << settings.dump(2);
    std::error_code ec;
    fs::create_hard_link(RR_BINARY, bin / "rillrunner", ec);
    if (ec) {
        fs::copy_file(RR_BINARY, bin / "rillrunner");
    }
    return (bin / "rillrunner").string();
}

TEST_F(ReplayTest, ARunWhoseRealProbeWentFromOfflineToOnlineReplaysExactlyWithoutTheNetwork) {
    // The address refuses the session's first probe and answers the next, so the session is offline
    // and then online however fast or slow this machine runs it.
    const std::string trace = Path("a.jsonl");
    std::string game;
    CommandResult session;
    {
        test::LocalHttpServer server(test::LocalHttpServer::Mode::FailFirst, 200);
        game = GameWithProbeAt(folder, server.Port());
        session = GameAt(game, "--headless --seed 6 --frames 60000 --data-dir " + Path("data") + " --trace " +
                                   trace + " --record " + Path("r.rrreplay"));
        EXPECT_GE(server.Connections(), 2);
    }
    ASSERT_EQ(session.exitCode, 0) << session.out;
    const std::string a = ReadFile(trace);
    const std::size_t offline = a.find("did not answer");
    const std::size_t online = a.find(R"("ev":"online","value":true)");
    ASSERT_NE(offline, std::string::npos);
    ASSERT_NE(online, std::string::npos) << "the session never came online";
    EXPECT_LT(offline, online);
    // Nothing listens on the port now: the replay's answers can only come from the recording.
    CommandResult replay =
        GameAt(game, "--headless --replay " + Path("r.rrreplay") + " --trace " + Path("b.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(a, ReadFile(Path("b.jsonl")));
}

TEST_F(ReplayTest, WithTheProbeSwitchedOffNothingAsksTheNetworkAndTheGameCountsAsOnline) {
    const std::string trace = Path("a.jsonl");
    test::LocalHttpServer server(test::LocalHttpServer::Mode::Answer, 200);
    const std::string game = GameWithProbeAt(folder, server.Port(), {{"enabled", false}});
    CommandResult session =
        GameAt(game, "--headless --seed 6 --frames 600 --data-dir " + Path("data") + " --trace " + trace);
    ASSERT_EQ(session.exitCode, 0) << session.out;
    EXPECT_EQ(server.Connections(), 0);
    const std::string a = ReadFile(trace);
    EXPECT_NE(a.find("the probe is switched off"), std::string::npos);
    EXPECT_NE(a.find(R"("ev":"online","value":true)"), std::string::npos);
}

}  // namespace
}  // namespace rr::test
