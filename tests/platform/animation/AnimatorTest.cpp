/*
 * Drives animators through whole frames and checks which state they are in, what pose they leave
 * and which events they send. The fixture builds one controller with a looping idle and a one-shot
 * attack, and MakeAnimated gives it to new objects that also have a jaw to move and a catcher for
 * events. Tests swap clips by name on a single object, then step time and read the results. Two
 * tests stop the game clock to separate animators on real time from those on scaled time.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;

// Records handled events with the game time at which they arrived; calls and times grow together,
// so equal indices belong to one event.
class EventCatcher : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<double> times;
    bool OnAnimationEvent(std::string_view name) override {
        // Other names are reported as not handled and leave no record, so a test that uses a new
        // event name must add it here.
        if (name != "Kill" && name != "Exit") {
            return false;
        }
        calls.emplace_back(name);
        times.push_back(engine().time.Time());
        return true;
    }
};

AnimationClipRef Clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks = {},
                      std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    clip->events = std::move(events);
    return clip;
}

class AnimatorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Empty", [](Scene&) {});
        Boot();
        LoadScene("Empty");
        auto c = std::make_shared<AnimatorController>();
        // Attack is entered by the trigger of the same name and left for Idle when its clip ends.
        // Overrides look up the clip names, CrocIdle and CrocAttack, not the state names.
        c->states = {{"Idle", MakePlaceholderClip("CrocIdle", 1.0f, true), 1.0f},
                     {"Attack", MakePlaceholderClip("CrocAttack", 0.5f, false), 1.0f}};
        c->transitions = {{"", "Attack", "Attack", false}, {"Attack", "Idle", "", true}};
        c->defaultState = "Idle";
        controller = c;
    }

    Animator& MakeAnimated(const std::string& name) {
        GameObject& object = engine().Instantiate([&](GameObject& root) {
            root.name = name;
            root.AddComponent<EventCatcher>();
            root.CreateChild("Jaw").AddComponent<SpriteRenderer>();
            // Objects made here share this controller, so an override has to stay with its own
            // animator and must not write into the controller.
            root.AddComponent<Animator>().controller = controller;
        });
        return *object.GetComponent<Animator>();
    }

    AnimatorControllerRef controller;
};

TEST_F(AnimatorTest, TriggerPlaysTheAttackAndItsEndReturnsToTheDefaultState) {
    Animator& animator = MakeAnimated("Croc");
    StepFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger(Animator::StringToHash("Attack"));
    StepFrames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(), 0.5f);
    animator.speed = 2.0f;
    // The reported length allows for speed: 0.5 seconds at double speed is 0.25, so the 0.3
    // seconds stepped next are enough to finish the attack.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(), 0.25f);
    StepSeconds(0.3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AClipThatEndsIntoAnotherStateLeavesItsEndPose) {
    Animator& animator = MakeAnimated("Croc");
    // A lunge that tilts the jaw and brings it back; the idle it returns to drives nothing.
    animator.OverrideClip("CrocAttack", Clip("Lunge", 0.5f, false,
                                             {AnimationTrack{"Jaw",
                                                             AnimatedProperty::RotationZ,
                                                             {{0.0f, 0.0f}, {0.25f, 30.0f}, {0.5f, 0.0f}}}}));
    StepFrames(1);
    animator.SetTrigger(Animator::StringToHash("Attack"));
    StepFrames(1, 0.01);
    ASSERT_EQ(animator.CurrentStateName(), "Attack");
    // Frames that straddle the clip's end, so no frame lands on it exactly.
    for (int i = 0; i < 12 && animator.CurrentStateName() != "Idle"; ++i) {
        // Twelve frames of 0.06 cover 0.72 seconds, more than the clip needs, and the limit ends
        // the loop if the state never changes.
        StepFrames(1, 0.06);
    }
    ASSERT_EQ(animator.CurrentStateName(), "Idle");
    // The last frame inside the clip falls near 0.49 seconds, where the jaw is still tilted by
    // about 1.2 degrees. Idle has no track to correct that, so the end key must be applied on the
    // way out.
    EXPECT_NEAR(animator.gameObject().FindChild("Jaw")->transform().rotation().z, 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, OverrideReplacesOneStatesClipOnOneObjectOnly) {
    Animator& a = MakeAnimated("A");
    Animator& b = MakeAnimated("B");
    auto packaged = Clip("CrocAttackAB", 0.8f, false,
                         {AnimationTrack{"Jaw", AnimatedProperty::PositionY, {{0.0f, 0.0f}, {0.8f, 2.0f}}}});
    a.OverrideClip("CrocAttack", packaged);
    EXPECT_EQ(a.StateClip("Attack"), packaged);
    EXPECT_EQ(b.StateClip("Attack")->name, "CrocAttack");
    EXPECT_EQ(a.StateClip("Idle")->name, "CrocIdle") << "other states keep their clips";
    // The start is a fraction of the clip: half of 0.8 seconds is 0.4, where the track from 0 to 2
    // reads 1.0. The tiny frame below applies the pose while barely moving it.
    a.Play("Attack", 0.5f);
    StepFrames(1, 0.0001);
    EXPECT_NEAR(a.gameObject().FindChild("Jaw")->transform().localPosition.y, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(b.gameObject().FindChild("Jaw")->transform().localPosition.y, 0.0f);
}

TEST_F(AnimatorTest, ClipEventsReachTheHandlerAtTheirTimeEveryLoop) {
    Animator& animator = MakeAnimated("Croc");
    animator.OverrideClip("CrocIdle", Clip("CrocIdleAB", 0.5f, true, {}, {{0.25f, "Kill"}}));
    auto* catcher = animator.gameObject().GetComponent<EventCatcher>();
    // The half-second loop passes the event at 0.25 and 0.75; the third pass would come at 1.25,
    // after the stepping ends.
    StepSeconds(1.2);
    ASSERT_THAT(catcher->calls, ElementsAre("Kill", "Kill"));
    // An event is noticed by the frame that passes it, so it may arrive up to one frame of 1/60
    // second late.
    EXPECT_NEAR(catcher->times[0], 0.25, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(catcher->times[1], 0.75, 1.0 / 60 + 1e-6);

    // An event at the very end of a one-shot clip fires once, then the clip's end moves it on.
    animator.OverrideClip("CrocAttack", Clip("CrocAttackAB", 0.5f, false, {}, {{0.5f, "Exit"}}));
    catcher->calls.clear();
    animator.Play("Attack");
    StepSeconds(1.0);
    // Exit is counted by itself because Idle resumes after half a second and its looping clip
    // sends Kill again.
    EXPECT_EQ(std::count(catcher->calls.begin(), catcher->calls.end(), "Exit"), 1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, SpriteFramesAndTheActiveFlagAreStepped) {
    Animator& animator = MakeAnimated("Croc");
    auto frame = [](const char* name) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = name;
        return SpriteFrameRef(f);
    };
    // Copying the helper's result gives a clip that can still be changed, so the sprite list can
    // be filled in below.
    auto clip = std::make_shared<AnimationClip>(
        *Clip("CrocIdleAB", 1.0f, true,
              {AnimationTrack{"Jaw", AnimatedProperty::SpriteFrame, {{0.0f, 0.0f}, {0.5f, 1.0f}}},
               AnimationTrack{"Jaw", AnimatedProperty::Active, {{0.0f, 1.0f}, {0.9f, 0.0f}}}}));
    // Sprite keys hold positions in this list: value 0 shows Open and value 1 shows Shut.
    clip->sprites = {frame("Open"), frame("Shut")};
    animator.OverrideClip("CrocIdle", clip);
    auto* jaw = animator.gameObject().FindChild("Jaw");
    StepSeconds(0.45);
    EXPECT_EQ(jaw->GetComponent<SpriteRenderer>()->frame->name, "Open");
    StepSeconds(0.1);
    EXPECT_EQ(jaw->GetComponent<SpriteRenderer>()->frame->name, "Shut");
    EXPECT_TRUE(jaw->activeSelf());
    // Brings the clip to 0.95 seconds, beyond the Active key at 0.9 but short of the loop at 1.0,
    // which would switch the jaw on again.
    StepSeconds(0.4);
    EXPECT_FALSE(jaw->activeSelf());
}

TEST_F(AnimatorTest, AnElementSlidesByItsAnchoredOffsetAndOnlyARealTimeAnimatorPlaysWhileFrozen) {
    // Builds a panel that rises from -1000 to 0 in one second and returns its transform; the two
    // calls differ in name and clock.
    auto slider = [&](const char* name, bool unscaled) -> RectTransform& {
        GameObject& root = engine().Instantiate([&](GameObject& object) {
            object.name = name;
            object.CreateChild("Panel").AddComponent<RectTransform>();
            auto rise = std::make_shared<AnimatorController>();
            rise->states = {
                {"Rise",
                 Clip("Rise", 1.0f, false,
                      {AnimationTrack{
                          "Panel", AnimatedProperty::AnchoredY, {{0.0f, -1000.0f}, {1.0f, 0.0f}}}}),
                 1.0f}};
            rise->defaultState = "Rise";
            auto& animator = object.AddComponent<Animator>();
            animator.controller = rise;
            animator.unscaledTime = unscaled;
        });
        return *root.FindChild("Panel")->GetComponent<RectTransform>();
    };
    RectTransform& realTime = slider("Shop", true);
    RectTransform& gameTime = slider("Options", false);
    // Time is frozen before the first frame, so the scaled animator can apply its opening pose but
    // never advance.
    engine().time.SetTimeScale(0.0f);
    StepSeconds(0.5);
    // Half a second covers half the rise. The tolerance of 20 units equals 0.02 seconds of
    // movement, a little over one frame.
    EXPECT_NEAR(realTime.anchoredPosition.y, -500.0f, 20.0f);
    EXPECT_EQ(gameTime.anchoredPosition.y, -1000.0f);
    StepSeconds(0.6);
    // After 1.1 seconds the clip is past its end and holds the last key, so the comparison can be
    // exact.
    EXPECT_EQ(realTime.anchoredPosition.y, 0.0f);
}

TEST_F(AnimatorTest, AnAnimatorOnRealTimePlaysWhileTheGameClockIsFrozen) {
    Animator& frozen = MakeAnimated("Frozen");
    Animator& real = MakeAnimated("Real");
    real.unscaledTime = true;
    // Both animators get one frame of normal time, so they are already playing when the clock
    // stops; the tolerances below allow for that frame.
    StepFrames(1);
    engine().time.SetTimeScale(0.0f);
    StepSeconds(0.3);
    EXPECT_NEAR(real.CurrentStateTime(), 0.3f, 0.02f);
    EXPECT_NEAR(frozen.CurrentStateTime(), 0.0f, 0.02f);
    engine().time.SetTimeScale(1.0f);
}

}  // namespace
}  // namespace rr::test
