// A whole game played with the keyboard alone, from a fresh data folder: the consent card, the menu,
// a switch flipped on the options screen and back, the shop and back, and a run steered by the arrows.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

TEST(KeyboardScriptTest, AKeyboardPlayerGetsFromTheConsentThroughTheMenusIntoARun) {
    std::filesystem::path folder = MakeTempFolder("rr-keys");
    std::ofstream(folder / "keys.txt")
        // The card: the first key shows the focus on the switch, Enter ticks it, then to Accept.
        << "0.5 key down\n0.6 key enter\n0.7 key down\n0.8 key right\n0.9 key enter\n"
           // The menu (from about 2 s): back from the centred character to the gear, open the options;
           // their focus starts on the sound switch, which Enter flips; Back closes them.
           "2.7 key shift-tab\n2.8 key enter\n3.7 key enter\n4.0 key back\n4.3 dump-ui\n"
           // Left from the gear is the elixir counter, which opens the shop; Back closes it.
           "4.6 key left\n4.7 key enter\n5.6 key back\n"
           // Down to the centred character, which plays: the first run is the tutorial, whose
           // prompts the arrows answer; then an arrow steers.
           "6.2 key down\n6.3 key enter\n7.8 key right\n9.0 key left\n10.1 key right\n11.3 key left\n"
           "13 key left\n";
    std::string trace = (folder / "keys.jsonl").string();
    CommandResult run = RunCommand(std::string(RR_BINARY) + " --headless --seed 1 --frames 840 --script " +
                                   (folder / "keys.txt").string() + " --data-dir " +
                                   (folder / "data").string() + " --trace " + trace);
    ASSERT_EQ(run.exitCode, 0) << run.out;

    std::ifstream in(trace);
    std::string line;
    std::vector<std::string> story;
    while (std::getline(in, line)) {
        auto event = nlohmann::json::parse(line);
        const std::string ev = event["ev"];
        if (ev == "pref" && (event["key"] == "AdConsent" || event["key"] == "Music") && event["f"] != 0) {
            story.push_back(event["key"].get<std::string>() + " " +
                            std::to_string(event["value"].get<int>()));
        } else if (ev == "analytics" && event["text"] == "Settings") {
            story.push_back("options");
        } else if (ev == "focus") {
            story.push_back("focus " + event["path"].get<std::string>() + (event["ring"] ? " ringed" : ""));
        } else if (ev == "shop" || ev == "scene") {
            story.push_back(ev + " " + event[ev == "shop" ? "event" : "name"].get<std::string>());
        } else if (ev == "panel" && event["name"].get<std::string>().ends_with("TapPrompt") &&
                   !event["active"]) {
            story.push_back("answered");
        } else if (ev == "lane") {
            story.push_back("lane " + event["lane"].get<std::string>());
        }
    }
    EXPECT_EQ(story,
              (std::vector<std::string>{"scene Splash", "AdConsent 1", "scene MainMenu", "options", "Music 0",
                                        "focus Canvas/OptionsButton ringed", "shop opened", "shop closed",
                                        "scene Tutorial", "answered", "lane Right", "answered", "lane Centre",
                                        "answered", "lane Right", "answered", "lane Centre", "lane Left"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
