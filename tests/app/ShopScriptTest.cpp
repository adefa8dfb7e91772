// Whole game processes played by scripts: the player opens the shop from the menu's counter,
// watches a video to its end, is paid, and leaves the shop by its back button; the game-over
// screen's shop opens and closes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

TEST(ShopScriptTest, APlayerWatchesAVideoInTheMenusShopAndIsPaidTen) {
    std::filesystem::path folder = MakeTempFolder("rr-shop");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it. The ad lines at 4.5 and 4.6 come before the click at 5, so a video
    // is loaded and its ending set when the button is pressed.
    std::ofstream(folder / "shop.txt")
        << "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
           "0.5 click Canvas/AdConsentPanel/Card/OkButton\n"
           "4 click Canvas/ElixirPanel\n"
           "4.5 ad ready\n"
           "4.6 ad finish\n"
           "5 click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton\n"
           "6 click Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton\n"
           "7 click Canvas/ShopSlider/ShopPanel/BackButton\n"
           "7.5 dump-ui\n";
    std::string trace = (folder / "shop.jsonl").string();
    // The frames must carry the run past the last script time, 7.5 s, for the dump to be written.
    CommandResult run = RunCommand(std::string(RR_BINARY) + " --headless --seed 4 --frames 480 --script " +
                                   (folder / "shop.txt").string() + " --data-dir " +
                                   (folder / "data").string() + " --trace " + trace);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    std::ifstream in(trace);
    std::string line;
    std::vector<std::string> story;
    std::vector<int> balances;
    bool shopStillOnScreen = false;
    while (std::getline(in, line)) {
        auto event = nlohmann::json::parse(line);
        if (event["ev"] == "shop") {
            // Shop and ad events go into one list in trace order, so the comparison below also
            // proves the video was watched while the shop was open.
            story.push_back("shop " + event["event"].get<std::string>());
        } else if (event["ev"] == "ad" && event["event"] == "closed") {
            story.push_back(event["rewarded"].get<bool>() ? "watched" : "closed early");
        } else if (event["ev"] == "pref" && event["key"] == "Elixir") {
            balances.push_back(event["value"]);
        } else if (event["ev"] == "ui" && event["path"].get<std::string>().starts_with("Canvas/ShopSlider")) {
            shopStillOnScreen = true;
        }
    }
    EXPECT_EQ(story, (std::vector<std::string>{"shop opened", "watched", "shop closed"}));
    // Two writes are needed before the last one can be compared with the one before it; size() - 2
    // would wrap around on a shorter list.
    ASSERT_GE(balances.size(), 2u);
    EXPECT_EQ(balances.back(), balances[balances.size() - 2] + 10);
    EXPECT_FALSE(shopStillOnScreen);
    // A failed ASSERT returns before this line, so the folder with the script and trace then stays
    // behind.
    std::filesystem::remove_all(folder);
}

TEST(ShopScriptTest, TheGameOverScreensShopOpensAndClosesByItsArrowAndByBack) {
    std::filesystem::path folder = MakeTempFolder("rr-shop");
    std::ofstream(folder / "shop.txt") << "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
                                          "0.5 click Canvas/AdConsentPanel/Card/OkButton\n"
                                          "3 click Canvas/ShopButton\n"
                                          "4 click Canvas/ShopSlider/ShopPanel/BackButton\n"
                                          "5 click Canvas/ShopButton\n"
                                          "6 key back\n"
                                          "7 dump-ui\n";
    std::string trace = (folder / "shop.jsonl").string();
    CommandResult run = RunCommand(
        std::string(RR_BINARY) + " --headless --seed 4 --scene GameOver --frames 480 --script " +
        (folder / "shop.txt").string() + " --data-dir " + (folder / "data").string() + " --trace " + trace);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::ifstream in(trace);
    std::vector<std::string> story;
    // Starts false, so a dump without the retry button fails the test as well as one where
    // something covers it.
    bool retryOffered = false;
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["ev"] == "shop") {
            story.push_back(event["event"]);
        } else if (event["ev"] == "scene" && event["name"] != "Splash") {
            // Scene names join the shop events in the story. If the back key at 6 s also left the
            // game-over screen, another name would follow the last "closed".
            story.push_back(event["name"]);
        } else if (event["ev"] == "ui" && event["path"] == "Canvas/RetryButton") {
            retryOffered = !event["covered"].get<bool>();
        }
    }
    EXPECT_EQ(story, (std::vector<std::string>{"GameOver", "opened", "closed", "opened", "closed"}))
        << "Back closed the shop, and only the shop";
    EXPECT_TRUE(retryOffered) << "the game-over screen is back in front";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
