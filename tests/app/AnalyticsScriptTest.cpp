// Whole game processes on one data folder, from a fresh one: the player answers the consent prompt,
// plays the tutorial and a run, earns elixir with shop videos over three sittings (the shop waits
// after two videos), buys a character and chooses a language. The analytics file holds the design
// events of all three, in order, one valid line each, as the trace reported them.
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

// Two shop videos from `at` on, with the shop open at `at`.
std::string TwoVideos(double at) {
    auto time = [](double t) { return std::to_string(t); };
    return time(at) + " ad ready\n" + time(at + 0.5) + " click Canvas/ElixirPanel\n" + time(at + 1.5) +
           " click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton\n" + time(at + 3.5) +
           " click Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton\n" + time(at + 4.5) +
           " click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton\n" + time(at + 6.5) +
           " click Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton\n" + time(at + 7.5) +
           " click Canvas/ShopSlider/ShopPanel/BackButton\n";
}

// The first sitting: consent, the tutorial's prompts answered and its stones dodged, a run that ends
// at the first stone, back to the menu from the game-over screen, two videos.
std::string FirstSitting() {
    std::string script =
        "0.3 click Canvas/AdConsentPanel/Card/ConsentSwitch/Box\n"
        "0.5 click Canvas/AdConsentPanel/Card/OkButton\n"
        "9 click Canvas/Characters/Carousel/Content/Panel0/CharacterButton\n";
    // Each prompt waits for a tap on its side; a click on a prompt not shown does nothing.
    for (int i = 0; i < 13; ++i) {
        double t = 10.0 + 0.5 * i;
        script += std::to_string(t) + " click TutorialCanvas/RightTapPrompt/TapArea\n" +
                  std::to_string(t + 0.25) + " click TutorialCanvas/LeftTapPrompt/TapArea\n";
    }
    script +=
        "17.5 tap 0.25 0.5\n"  // left, past the stones in the centre and on the right
        "22 tap 0.75 0.5\n"    // back to the centre, for the elixir
        "41.5 click Canvas/MenuButton\n";
    return script + TwoVideos(44);
}

std::string ThirdSitting() {
    return "3.5 ad ready\n"
           "4 click Canvas/ElixirPanel\n"
           "5 click Canvas/ShopSlider/ShopPanel/VideoOffer/VideoAdButton\n"
           "7 click Canvas/ShopSlider/ShopPanel/ElixirBoughtMessage/Card/OkButton\n"
           "8 click Canvas/ShopSlider/ShopPanel/BackButton\n"
           "9 click Canvas/Characters/Carousel/Content/Panel1/CharacterButton\n"
           "10.5 click Canvas/Characters/Carousel/Content/Panel1/CharacterButton\n"
           "11.5 click Canvas/CharacterUnlockAlert/Card/YesButton\n"
           "16 click Canvas/OptionsButton\n"
           "17 click Canvas/OptionsPanel/LanguageRow/Current\n"
           "18 click Canvas/OptionsPanel/LanguageList/Buttons/German\n";
}

TEST(AnalyticsScriptTest, AFreshPlayersTutorialRunPurchaseAndLanguageAreRecordedInOrder) {
    std::filesystem::path folder = MakeTempFolder("rr-analytics");
    std::filesystem::path data = folder / "data";
    struct Sitting {
        std::string script;
        int frames;
        int clockOffset;  // past the shop's wait after two videos
    };
    const Sitting sittings[] = {
        {FirstSitting(), 3300, 0}, {TwoVideos(3), 780, 1900}, {ThirdSitting(), 1200, 3800}};
    std::vector<std::string> traced;
    int n = 0;
    for (const Sitting& sitting : sittings) {
        std::filesystem::path script = folder / ("sitting" + std::to_string(n) + ".txt");
        std::filesystem::path trace = folder / ("sitting" + std::to_string(n++) + ".jsonl");
        std::ofstream(script) << sitting.script;
        CommandResult run = RunCommand(std::string(RR_BINARY) + " --headless --seed 4 --frames " +
                                       std::to_string(sitting.frames) + " --clock-offset " +
                                       std::to_string(sitting.clockOffset) + " --script " + script.string() +
                                       " --data-dir " + data.string() + " --trace " + trace.string());
        ASSERT_EQ(run.exitCode, 0) << run.out;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["ev"] == "analytics") {
                traced.push_back(event["text"]);
            }
        }
    }

    std::vector<std::string> recorded;
    std::string previousTime;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        auto event = nlohmann::json::parse(line);
        ASSERT_TRUE(event["time"].is_string()) << line;
        EXPECT_GE(event["time"].get<std::string>(), previousTime) << "in the order they were sent";
        previousTime = event["time"];
        EXPECT_FALSE(event.contains("value")) << line;
        recorded.push_back(event["event"]);
    }
    const std::vector<std::string> expected = {
        // The first sitting.
        "MainMenu", "Tutorial:Character:Ball", "Game:Character:Ball", "MainMenu", "ShopVisit",
        "WatchVideoForElixir", "WatchVideoForElixir",
        // The second.
        "MainMenu", "ShopVisit", "WatchVideoForElixir", "WatchVideoForElixir",
        // The third: the fifth video pays for the Leaf.
        "MainMenu", "ShopVisit", "WatchVideoForElixir", "CharacterUnlock:Leaf", "Settings",
        "LanguageChange:German"};
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(traced, expected) << "the trace reports what the file holds";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr::test
