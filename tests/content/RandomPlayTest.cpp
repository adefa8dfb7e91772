// Random play over many seeds, from the menu and from the run scene: taps anywhere, presses of what is
// on screen, Back, the lane keys, rewarded videos that come, go or close early, and the application
// sent away and back at random moments. Whatever happens, the game never sits in the foreground with
// its clock stopped and nothing to press for more than a few seconds, and a death always leads to the
// revive offer or the game-over screen. Each seed plays the same way every time: the player's choices
// come from their own generator, seeded with it.
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/ui/Button.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// Longer than any wait the game shows with nothing to press (the 3-2-1 takes three seconds).
constexpr double kLongestWaitWithNothingToPress = 4.0;
// From a death to the revive offer, or to the end of the fade into the game-over screen.
constexpr double kLongestWaitForTheRunsEnd = 6.0;
constexpr int kFrames = 7200;  // two minutes of play per seed
constexpr std::uint32_t kSeeds = 16;
// Pressing it ends the session, so the player never does.
constexpr std::string_view kQuitButton = "Canvas/QuitAlert/Card/YesButton";

class RandomPlayTest : public GameFixture {
protected:
    // Plays one seed from the splash on; returns what went wrong, or nothing. With `bot`, the game's
    // own autoplay steers the runs and starts the next ones, so they last long enough to earn the
    // revive offer, while the random player's presses go on over it.
    std::string Play(std::uint32_t seed, const std::string& sceneAfterSplash, bool bot) {
        Shutdown();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Boot(seed, [&](EngineConfig& config) {
            config.sceneAfterSplash = sceneAfterSplash;
            config.autoplay = bot;
        });
        pace = bot ? 0.1 : 1.0;  // over the bot, fewer presses, so that its runs last
        GameScenes::Register(engine());
        random.seed(seed);
        actions.clear();
        awayFrames = 0;
        held.reset();
        // A returning player who has answered the consent prompt; some have done the tutorial, some
        // have the elixir for a revive.
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        engine().prefs.SetInt("TutorialWatched", Chance(0.7) ? 1 : 0);
        engine().prefs.SetInt("Elixir", Between(0, 3) * 10);
        engine().prefs.SetString(
            "CharactersUnlocked",
            "true,false,false,false,false,false,false,false,false,false,false,false,false");
        LoadScene("Splash");
        double stuckFor = 0.0;
        double deadFor = 0.0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            Act(frame);
            StepFrames(1);
            bool stuck = !engine().ApplicationPaused() && engine().time.TimeScale() == 0.0f &&
                         PressableButtons().empty();
            stuckFor = stuck ? stuckFor + kFrameTime : 0.0;
            if (stuckFor > kLongestWaitWithNothingToPress) {
                return Describe(seed, frame, "the clock has stood still with nothing to press");
            }
            // Nor does a run whose player has gone stay short of the revive offer or the game-over
            // screen, however it was paused meanwhile.
            GameObject* player =
                engine().scenes.ActiveSceneName() == "Game" ? engine().Find("Player") : nullptr;
            bool deadAndGoingOn = player != nullptr && !player->activeSelf() &&
                                  engine().time.TimeScale() > 0.0f && !engine().ApplicationPaused();
            deadFor = deadAndGoingOn ? deadFor + kFrameTime : 0.0;
            if (deadFor > kLongestWaitForTheRunsEnd) {
                return Describe(seed, frame, "the player has gone and the run does not end");
            }
            if (engine().QuitRequested()) {
                return Describe(seed, frame, "the game quit");
            }
        }
        return {};
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    glm::vec2 ScreenSize() {
        return {static_cast<float>(engine().screen.width), static_cast<float>(engine().screen.height)};
    }

    // Every button a press would reach now, at its centre: on, pressable and not drawn over.
    std::vector<std::pair<Button*, glm::vec2>> PressableButtons() {
        std::vector<std::pair<Button*, glm::vec2>> found;
        engine().ui.Visit(ScreenSize(), [&](GameObject& object, const UiRect& rect, float) {
            Button* button = object.GetComponent<Button>();
            if (button != nullptr && button->isActiveAndEnabled() && button->interactable &&
                engine().ui.Reaches(rect.centre(), object)) {
                found.emplace_back(button, rect.centre());
            }
        });
        return found;
    }

    bool WouldQuit(glm::vec2 at) {
        GameObject* quit = engine().Find(kQuitButton);
        auto placed = quit != nullptr ? engine().ui.ElementRect(*quit, engine().screen) : std::nullopt;
        if (!placed) {
            return false;
        }
        const UiRect& rect = placed->first;
        bool inside =
            at.x >= rect.min.x && at.y >= rect.min.y && at.x <= rect.max().x && at.y <= rect.max().y;
        return inside && engine().ui.Reaches(at, *quit);
    }

    void Note(int frame, const std::string& what) {
        actions.push_back("@" + std::to_string(frame) + " " + what);
        if (actions.size() > 16) {
            actions.pop_front();
        }
    }

    std::string Describe(std::uint32_t seed, int frame, const char* what) {
        std::ostringstream out;
        out << "seed " << seed << ", frame " << frame << ", scene " << engine().scenes.ActiveSceneName()
            << ": " << what << "; the last actions:";
        for (const std::string& action : actions) {
            out << "\n  " << action;
        }
        // And what the game did meanwhile.
        out << "\nthe last changes of scene, panel, clock and player:";
        std::deque<std::string> changes;
        for (const nlohmann::json& line : TraceEvents()) {
            const std::string ev = line.value("ev", "");
            if (ev == "scene" || ev == "panel" || ev == "timescale" || ev == "death" || ev == "ad") {
                changes.push_back(line.dump());
                if (changes.size() > 16) {
                    changes.pop_front();
                }
            }
        }
        for (const std::string& change : changes) {
            out << "\n  " << change;
        }
        return out.str();
    }

    // One frame of the player: now and then a press, a key, a video's fate or a trip away.
    void Act(int frame) {
        if (awayFrames > 0) {
            if (--awayFrames == 0) {
                Note(frame, "resume");
                engine().SendApplicationPause(false);
            }
            return;  // nobody presses anything in a game that is away
        }
        if (held) {
            // Let go in the frame after the press, alone, as a finger or a key would.
            engine().input.Push(*held);
            held.reset();
            return;
        }
        if (Chance(pace * 1.0 / 45.0)) {
            auto buttons = PressableButtons();
            std::erase_if(buttons, [](const auto& b) { return b.first->gameObject().Path() == kQuitButton; });
            if (!buttons.empty()) {
                const auto& [button, at] =
                    buttons[static_cast<std::size_t>(Between(0, static_cast<int>(buttons.size()) - 1))];
                Note(frame, "click " + button->gameObject().Path());
                Press(at);
            }
        } else if (Chance(pace * 1.0 / 30.0)) {
            glm::vec2 at{static_cast<float>(Between(0, engine().screen.width - 1)),
                         static_cast<float>(Between(0, engine().screen.height - 1))};
            if (!WouldQuit(at)) {
                Note(frame, "tap " + std::to_string(at.x / ScreenSize().x) + " " +
                                std::to_string(1.0f - at.y / ScreenSize().y));
                Press(at);
            }
        } else if (Chance(pace * 1.0 / 30.0)) {
            bool right = Chance(0.5);
            Note(frame, right ? "key right" : "key left");
            HoldKey(right ? Key::Right : Key::Left);
        } else if (Chance(pace * 1.0 / 150.0)) {
            Note(frame, "key back");
            HoldKey(Key::Back);
        } else if (Chance(pace * 1.0 / 300.0)) {
            const char* commands[] = {"ready", "none", "close-early"};
            const char* command = commands[Between(0, 2)];
            Note(frame, std::string("ad ") + command);
            dynamic_cast<ScriptedAdMediation&>(engine().Ads()).Command(command);
        } else if (Chance(pace * 1.0 / 300.0)) {
            awayFrames = Between(1, 300);
            Note(frame, "pause, resume " + std::to_string(awayFrames) + " frames later");
            engine().SendApplicationPause(true);
        }
    }

    void HoldKey(Key key) {
        engine().input.Push(InputEvent{InputEvent::Type::KeyDown, {}, 0, key});
        held = InputEvent{InputEvent::Type::KeyUp, {}, 0, key};
    }
    void Press(glm::vec2 at) {
        engine().input.Push(InputEvent{InputEvent::Type::PointerDown, at, 0, Key::Back});
        held = InputEvent{InputEvent::Type::PointerUp, at, 0, Key::Back};
    }

    std::mt19937 random;
    std::deque<std::string> actions;
    int awayFrames = 0;
    double pace = 1.0;  // how often the player does something, as a share of a busy player's rate
    std::optional<InputEvent> held;
};

TEST_F(RandomPlayTest, FromTheMenuNothingEverLeavesThePlayerStuck) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        std::string fault = Play(seed, "", seed % 2 == 0);
        ASSERT_TRUE(fault.empty()) << fault;
    }
}

TEST_F(RandomPlayTest, InTheRunSceneNothingEverLeavesThePlayerStuck) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        std::string fault = Play(seed, "Game", seed % 2 == 0);
        ASSERT_TRUE(fault.empty()) << fault;
    }
}

}  // namespace
}  // namespace rr::test
