// Whole game processes on one data folder: a new player lets the bot finish the tutorial and swim
// a run past 25, then, as a returning player, earns elixir in the shop on two days and buys the
// first character for sale. The trace shows each achievement reported once, at its moment, the
// score ones at the scores that earn them, and the best score sent to the leaderboard.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameFixture.h"
#include "tests/support/LocalClock.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

const std::string kFirstGame = "RRUNLOCAL4GSA00001";
const std::string kTutorial = "RRUNLOCAL4GSA00002";
const std::string kFifteen = "RRUNLOCAL4GSA00003";
const std::string kTwentyFive = "RRUNLOCAL4GSA00004";
const std::string kOneSkin = "RRUNLOCAL4GSA00010";
const std::string kShop = "RRUNLOCAL4GSA00015";
const std::string kBoard = "RRUNLOCAL4GSL00001";

const char* kShopVideos =
    "ad finish\n"
    "click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton\n"
    "click Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton\n";

struct Session {
    std::vector<nlohmann::json> events;

    std::vector<nlohmann::json> Of(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : events) {
            if (event["ev"] == ev) {
                found.push_back(event);
            }
        }
        return found;
    }
    int Reports(const std::string& id) const {
        int count = 0;
        for (const auto& event : Of("achievement")) {
            count += event["id"] == id ? 1 : 0;
        }
        return count;
    }
};

Session Play(const std::filesystem::path& folder, const std::string& name, const std::string& arguments,
             const std::string& script) {
    std::ofstream(folder / (name + ".txt")) << script;
    std::filesystem::path trace = folder / (name + ".jsonl");
    CommandResult run = RunCommand(std::string(RR_BINARY) + " --headless --seed 4 " + arguments +
                                   " --script " + (folder / (name + ".txt")).string() + " --data-dir " +
                                   (folder / "data").string() + " --trace " + trace.string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    Session session;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        session.events.push_back(nlohmann::json::parse(line));
    }
    return session;
}

// Each video line of the shop a second apart, from `at` on.
std::string Videos(double at, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        std::istringstream lines(kShopVideos);
        double t = at + 2.0 * i;
        for (std::string line; std::getline(lines, line); t += 0.5) {
            script += std::to_string(t) + " " + line + "\n";
        }
    }
    return script;
}

TEST(AchievementsScriptTest, ANewPlayerEarnsEachAchievementOnceAtItsMomentAndTheBestReachesTheBoard) {
    std::filesystem::path folder = MakeTempFolder("rr-ach");

    // Day 1: the bot answers the consent prompt, is given the free character, finishes the tutorial
    // and swims the first run past 25 points.
    Session first = Play(folder, "first", "--autoplay --frames 3400", "");
    ASSERT_EQ(first.Of("signin").size(), 1u);
    EXPECT_TRUE(first.Of("signin")[0]["success"].get<bool>());
    EXPECT_EQ(first.Reports(kFirstGame), 1);
    EXPECT_EQ(first.Reports(kTutorial), 1);
    // The score ones at every change in their band, first at the score that earns them.
    int score = 0;
    std::map<std::string, int> scoreAtFirstReport;
    for (const auto& event : first.events) {
        if (event["ev"] == "score") {
            score = event["value"];
        } else if (event["ev"] == "achievement" && !scoreAtFirstReport.contains(event["id"])) {
            scoreAtFirstReport[event["id"]] = score;
        }
    }
    ASSERT_GE(score, 25);
    EXPECT_EQ(scoreAtFirstReport[kFifteen], 15);
    EXPECT_EQ(scoreAtFirstReport[kTwentyFive], 25);
    auto boards = first.Of("leaderboard");
    ASSERT_EQ(boards.size(), 2u) << "one report per score keeper: the tutorial's and the run's";
    for (const auto& board : boards) {
        EXPECT_EQ(board["id"], kBoard);
        EXPECT_EQ(board["score"], 0) << "the stored best: no run has ended yet";
    }

    // Day 1 again, a returning player: the daily bonus and two videos in the shop.
    Session second = Play(folder, "second", "--frames 800",
                          "5 click Canvas/DailyBonusShell\n"
                          "6.5 click Canvas/DailyBonusPanel/Card/OkButton\n"
                          "7 ad ready\n"
                          "7.5 click Canvas/ElixirPanel\n" +
                              Videos(8.0, 2) + "12 click Canvas/ShopSlider/ShopPanel/BackButton\n");
    ASSERT_EQ(second.Of("signin").size(), 1u);
    EXPECT_EQ(second.Of("achievement").size(), 1u) << "the catch-up finds nothing missing";
    EXPECT_EQ(second.Reports(kShop), 1);

    // Day 2, at 02:00: past the shop's wait and before the reminder left for 08:00, whatever the hour
    // now. Two more videos make 50 elixir, and the leaf is bought.
    Session third =
        Play(folder, "third", "--clock-offset " + std::to_string(SecondsUntilLocal(1, 2)) + " --frames 1000",
             "0.5 ad ready\n"
             "4 click Canvas/ElixirPanel\n" +
                 Videos(4.1, 2) +
                 "8.5 click Canvas/ShopSlider/ShopPanel/BackButton\n"
                 "9 click Canvas/Characters/Carousel/Content/Panel1/CharacterButton\n"
                 "10.5 click Canvas/Characters/Carousel/Content/Panel1/CharacterButton\n"
                 "11.5 click Canvas/CharacterUnlockAlert/Card/YesButton\n");
    EXPECT_EQ(third.Reports(kShop), 1);
    EXPECT_EQ(third.Reports(kOneSkin), 1);
    EXPECT_EQ(third.Of("achievement").size(), 2u);
    int shopOpenings = 0;
    for (const Session* session : {&first, &second, &third}) {
        for (const auto& event : session->Of("shop")) {
            shopOpenings += event["event"] == "opened" ? 1 : 0;
        }
    }
    EXPECT_EQ(shopOpenings, 2) << "the shop's achievement comes with each opening";
    std::filesystem::remove_all(folder);
}

TEST(AchievementsScriptTest, OfflineTheTutorialAndTheFreeCharacterAreStillRecordedOnTheDisk) {
    std::filesystem::path folder = MakeTempFolder("rr-ach");
    Session offline = Play(folder, "offline", "--autoplay --frames 3400", "0 online no\n");
    ASSERT_EQ(offline.Of("signin").size(), 1u) << "the local platform needs no connection";
    EXPECT_TRUE(offline.Of("signin")[0]["success"].get<bool>());
    EXPECT_EQ(offline.Reports(kFirstGame), 1);
    EXPECT_EQ(offline.Reports(kTutorial), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
