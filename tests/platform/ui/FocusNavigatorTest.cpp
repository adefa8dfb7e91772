/*
 * Drives keyboard focus through a small menu in a booted engine and checks where it lands, when
 * the ring shows and which buttons get pressed. The fixture builds the scene; the tests then send
 * keys or taps and read the outcome from the engine's focus state and from a list of names that
 * the button handlers append to. Focus and ring are checked separately, because a button can hold
 * the focus while no ring is drawn. The stick test at the end needs no engine: it feeds raw axis
 * values to its own input object and reads back the held keys.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/StickKeys.h"
#include "platform/render/DrawList.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// A menu of five buttons (a row of three over a row of two, the middle of the top row marked as the
// start) and a closed panel layer with two buttons that the back key closes.
class FocusNavigatorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            AddButton(canvas, "A", {0.2f, 0.7f});
            AddButton(canvas, "B", {0.5f, 0.7f}).AddComponent<FocusStart>();
            AddButton(canvas, "C", {0.8f, 0.7f});
            AddButton(canvas, "D", {0.3f, 0.4f});
            AddButton(canvas, "E", {0.7f, 0.4f});
            panel = &canvas.CreateChild("Panel");
            panel->AddComponent<RectTransform>().Stretch();
            panel->AddComponent<Image>();
            panel->AddComponent<Canvas>().sortingOrder = 5;
            AddButton(*panel, "Yes", {0.3f, 0.5f});
            GameObject& no = AddButton(*panel, "No", {0.7f, 0.5f});
            no.AddComponent<FocusStart>();
            // Runs in addition to the recorder that AddButton attached, so pressing No both logs
            // its name and closes the panel.
            no.GetComponent<Button>()->onClick.Add([this] { panel->SetActive(false); });
            panel->AddComponent<BackTarget>().button = no.GetComponent<Button>();
            // Switched off last, so each test begins with only the menu's five buttons in play.
            panel->SetActive(false);
        });
        Boot();
        LoadScene("Menu");
    }

    GameObject& AddButton(GameObject& parent, const char* name, glm::vec2 anchor) {
        GameObject& button = parent.CreateChild(name);
        auto& rect = button.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = {200.0f, 120.0f};
        button.AddComponent<Image>();
        // The lambda keeps the bare pointer, so name must outlive the button; the callers pass
        // string literals, which do.
        button.AddComponent<Button>().onClick.Add([this, name] { clicks.emplace_back(name); });
        return button;
    }

    // Gives an empty string when nothing has the focus, so a failed comparison reports a mismatch
    // instead of dereferencing null.
    std::string Focused() {
        GameObject* focused = engine().ui.Focused();
        return focused != nullptr ? focused->name : "";
    }
    bool RingShows() { return engine().ui.FocusRingTarget() != nullptr; }

    GameObject* panel = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, ArrowsAndTabMoveTheFocusFromWhereItStarts) {
    EXPECT_FALSE(RingShows()) << "no ring before a key";
    PressKey(Key::Down);
    EXPECT_EQ(Focused(), "B") << "the first key shows the start and moves nothing";
    EXPECT_TRUE(RingShows());
    struct Step {
        Key key;
        const char* to;
    };
    // Each step starts where the last one ended, so the order matters. Down from A (x 0.2) picks D
    // at 0.3 over E at 0.7, and Up from E (0.7) picks C at 0.8 over B at 0.5. Next follows
    // creation order, so C leads to D on the row below.
    for (Step step : {Step{Key::Left, "A"}, Step{Key::Left, "A"} /* nothing further left */,
                      Step{Key::Down, "D"}, Step{Key::Right, "E"}, Step{Key::Up, "C"}, Step{Key::Next, "D"},
                      Step{Key::Next, "E"}, Step{Key::Next, "A"} /* wraps */, Step{Key::Previous, "E"}}) {
        PressKey(step.key);
        EXPECT_EQ(Focused(), step.to) << "key " << static_cast<int>(step.key);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
    PressKey(Key::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"E"});
}

TEST_F(FocusNavigatorTest, TheFocusKeepsToTheTopmostLayerAndComesBackWhenItCloses) {
    PressKey(Key::Down);
    PressKey(Key::Right);
    ASSERT_EQ(Focused(), "C");
    panel->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Focused(), "No") << "a panel that opens takes the focus, to its start";
    // The menu has rows above and below the panel's buttons, at 0.7 and 0.4 against 0.5, so Up and
    // Down would have somewhere to go if the layers were mixed.
    for (Key key : {Key::Up, Key::Down, Key::Right, Key::Next, Key::Next}) {
        PressKey(key);
        EXPECT_TRUE(Focused() == "Yes" || Focused() == "No") << "never below the panel: " << Focused();
    }
    PressKey(Key::Back);
    EXPECT_FALSE(panel->activeSelf());
    StepFrames(1);
    EXPECT_EQ(Focused(), "C") << "back where it stood before the panel";
    PressKey(Key::Confirm);
    // Only the last entry is compared, because closing the panel through No has already logged a
    // click.
    EXPECT_EQ(clicks.back(), "C");
}

TEST_F(FocusNavigatorTest, APointerHidesTheRingAndConfirmThenPressesWhatItPressed) {
    PressKey(Key::Down);
    ASSERT_TRUE(RingShows());
    // Anchors count y from the bottom, so D's 0.4 becomes 1 - 0.4 = 0.6 here.
    Tap(0.3f, 0.6f);  // D, y from the top
    StepFrames(1);
    ASSERT_EQ(clicks, std::vector<std::string>{"D"});
    EXPECT_FALSE(RingShows()) << "a pointer player never sees the ring";
    const DrawList& list = engine().render.Build(engine());
    // The size is copied before the next Build, as list is only a reference to what the renderer
    // returned.
    std::size_t withoutRing = list.ui.size();
    PressKey(Key::Confirm);
    EXPECT_EQ(clicks.back(), "D");
    EXPECT_TRUE(RingShows());
    EXPECT_GT(engine().render.Build(engine()).ui.size(), withoutRing) << "the ring is drawn";
}

TEST_F(FocusNavigatorTest, WhileARunClaimsTheLanesOnlyAPanelTakesTheArrows) {
    engine().ui.ClaimLaneKeys();
    PressKey(Key::Confirm);
    ASSERT_EQ(clicks, std::vector<std::string>{"B"}) << "Confirm still presses";
    for (Key key : {Key::Left, Key::Right, Key::Down, Key::Next}) {
        PressKey(key);
        EXPECT_EQ(Focused(), "B");
        EXPECT_FALSE(RingShows()) << "no ring over a playing run";
    }
    panel->SetActive(true);
    // Two presses reach Yes even if the first only shows the ring on No; Yes is the leftmost
    // button, so a spare press changes nothing.
    PressKey(Key::Left);
    PressKey(Key::Left);
    EXPECT_EQ(Focused(), "Yes") << "on a panel Left moves the focus";
    engine().ui.ReleaseLaneKeys();
}

TEST_F(FocusNavigatorTest, AKeyShortcutPressesItsButtonAndIsNoStop) {
    engine().Find("Canvas/E")->AddComponent<KeyShortcut>().key = Key::Right;
    engine().ui.ClaimLaneKeys();
    PressKey(Key::Right);
    EXPECT_EQ(clicks, std::vector<std::string>{"E"}) << "even while the lanes hold Right";
    engine().ui.ReleaseLaneKeys();
    PressKey(Key::Down);
    // Without E four stops remain, so five presses go past a full round.
    for (int i = 0; i < 5; ++i) {
        PressKey(Key::Next);
        EXPECT_NE(Focused(), "E");
    }
}

TEST(StickKeysTest, TheStickPressesAnArrowPastHalfWayAndLetsGoUnderAThird) {
    Input input;
    StickKeys stick;
    struct Case {
        int axis;
        std::int16_t value;
        Key key;
        bool down;  // the key held after the move
    };
    // The cases share one stick and run in order. 12000 is about 37% of full travel, between a
    // third and a half, so it leaves Right up when coming from rest but keeps it down after 20000.
    for (Case c : {Case{0, 12000, Key::Right, false}, Case{0, 20000, Key::Right, true},
                   Case{0, 12000, Key::Right, true} /* between the two: still held */,
                   Case{0, 5000, Key::Right, false}, Case{0, -30000, Key::Left, true},
                   Case{0, 30000, Key::Left, false} /* straight across lets Left go */,
                   Case{1, -20000, Key::Up, true}, Case{1, 20000, Key::Down, true}}) {
        stick.Feed(input, c.axis, c.value);
        input.BeginFrame();
        EXPECT_EQ(input.GetKey(c.key), c.down) << "axis " << c.axis << " at " << c.value;
    }
}

}  // namespace
}  // namespace rr::test
