/*
 * Drives coroutines on a Waiter through simulated frames and checks when their waits resume, how
 * stopping works and whether coroutine memory is returned. The routines append words to steps as
 * they pass certain points (Frame writes to a list it is given), so the tests read both timing and
 * order from a list. Each test starts from a booted engine with an empty scene and one active
 * Waiter, starts routines by name, then steps frames, seconds or physics and compares the result.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/RoutineFrameAllocator.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

using ::testing::ElementsAre;

// Routines under test, each noting its steps.
class Waiter : public Behaviour {
public:
    std::vector<std::string> steps;
    int fixedSteps = 0;
    bool flag = false;

    void FixedUpdate() override { ++fixedSteps; }

    Routine GameSeconds(double s) {
        co_await WaitSeconds{s};
        steps.push_back("game");
    }
    Routine RealSeconds(double s) {
        co_await WaitRealSeconds{s};
        steps.push_back("real");
    }
    Routine Frames() {
        // There is no end condition: the routine lives until it is stopped or its object is
        // switched off.
        for (int i = 0;; ++i) {
            steps.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Physics() {
        co_await NextPhysicsStep{};
        // Reads the counter at the moment of resuming, which shows whether FixedUpdate had already
        // run in that step.
        steps.push_back("physics@" + std::to_string(fixedSteps));
    }
    Routine Condition() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("condition");
    }
    // The reference is used after the wait, so the caller's list must outlive the routine.
    Routine Frame(std::vector<std::string>& order) {
        co_await EndOfFrame{};
        order.push_back("end of frame");
    }
    Routine Inner() {
        steps.push_back("inner start");
        co_await NextFrame{};
        co_await NextFrame{};
        steps.push_back("inner end");
    }
    Routine Outer() {
        steps.push_back("outer start");
        co_await Inner();
        steps.push_back("outer end");
    }
    Routine WaitFor(RoutineHandle other) {
        co_await other;
        steps.push_back("other ended");
    }
    Routine StopsItself() {
        steps.push_back("before");
        // Stops the routine by the name it was started under, so a test must start it as
        // "StopsItself". The body still runs on to the next co_await and is not resumed from
        // there.
        StopRoutine("StopsItself");
        co_await NextFrame{};
        steps.push_back("after");
    }
};

class OrderProbe : public Behaviour {
public:
    // Must be set before the next frame, as both updates use it unchecked.
    std::vector<std::string>* order = nullptr;
    void Update() override { order->push_back("update"); }
    void LateUpdate() override { order->push_back("late update"); }
};

class RoutineTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The scene is registered before Boot and loaded before the Waiter is created. The single
        // frame at the end means that a test begins after the object's first frame.
        AddScene("Empty", [](Scene&) {});
        Boot();
        LoadScene("Empty");
        object = &engine().Instantiate([](GameObject& root) { root.AddComponent<Waiter>(); });
        waiter = object->GetComponent<Waiter>();
        StepFrames(1);
    }
    GameObject* object = nullptr;
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, TimeScaleZeroStopsGameClockWaitsAndPhysicsButNotRealTime) {
    waiter->StartRoutine("Game", waiter->GameSeconds(0.5));
    waiter->StartRoutine("Real", waiter->RealSeconds(0.5));
    engine().time.SetTimeScale(0);
    int stepsBefore = waiter->fixedSteps;
    StepSeconds(1.0);
    EXPECT_THAT(waiter->steps, ElementsAre("real"));
    EXPECT_EQ(waiter->fixedSteps, stepsBefore) << "no physics step while frozen";
    engine().time.SetTimeScale(1);
    // Frozen time counted nothing towards the game wait: 0.45 s leaves it short of 0.5 s, and 0.1
    // s more brings it to 0.55 s.
    StepSeconds(0.45);
    EXPECT_THAT(waiter->steps, ElementsAre("real"));
    StepSeconds(0.1);
    EXPECT_THAT(waiter->steps, ElementsAre("real", "game"));
    EXPECT_GT(waiter->fixedSteps, stepsBefore);
    auto scales = TraceEvents("timescale");
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0]["value"], 0);
    EXPECT_EQ(scales[1]["value"], 1);
}

TEST_F(RoutineTest, ASecondsWaitEndsOnTheFrameThatCompletesIt) {
    // 1/60 s frames summed never reach exactly 1.0; the wait must not run a frame late because of it.
    for (double seconds : {1.0, 3.0, 0.5}) {
        waiter->steps.clear();
        waiter->StartRoutine("Game", waiter->GameSeconds(seconds));
        waiter->StartRoutine("Real", waiter->RealSeconds(seconds));
        // Adding 0.5 rounds to the nearest whole frame before the cast cuts off the fraction: 0.5
        // s gives 30.5, so 30 frames.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        StepFrames(frames - 1);
        EXPECT_TRUE(waiter->steps.empty()) << seconds;
        StepFrames(1);
        EXPECT_THAT(waiter->steps, ElementsAre("game", "real")) << seconds << " s is " << frames << " frames";
    }
}

TEST_F(RoutineTest, StartRunsAtOnceThenOncePerFrame) {
    waiter->StartRoutine("Frames", waiter->Frames());
    EXPECT_THAT(waiter->steps, ElementsAre("frame0"));
    StepFrames(2);
    EXPECT_THAT(waiter->steps, ElementsAre("frame0", "frame1", "frame2"));
}

TEST_F(RoutineTest, StopByNameAndSwitchingTheObjectOffEndRoutines) {
    waiter->StartRoutine("Frames", waiter->Frames());
    waiter->StartRoutine("Game", waiter->GameSeconds(0.1));
    EXPECT_TRUE(waiter->IsRoutineRunning("Frames"));
    waiter->StopRoutine("Frames");
    EXPECT_FALSE(waiter->IsRoutineRunning("Frames"));
    EXPECT_TRUE(waiter->IsRoutineRunning("Game"));
    object->SetActive(false);
    EXPECT_FALSE(waiter->IsRoutineRunning("Game"));
    // Switching back on does not revive the ended wait: 0.5 s is well past its 0.1 s, yet "game"
    // must not appear.
    object->SetActive(true);
    StepSeconds(0.5);
    EXPECT_THAT(waiter->steps, ElementsAre("frame0"));
    EXPECT_EQ(engine().routines.RunningCount(), 0u);
    EXPECT_FALSE(waiter->StartRoutine("Frames", waiter->Frames()) == RoutineHandle{})
        << "a live object runs them";
    object->SetActive(false);
    EXPECT_EQ(waiter->StartRoutine("Frames", waiter->Frames()), RoutineHandle{})
        << "a switched-off one does not";
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    waiter->StartRoutine("StopsItself", waiter->StopsItself());
    StepFrames(2);
    EXPECT_THAT(waiter->steps, ElementsAre("before"));
}

TEST_F(RoutineTest, NestedRoutinesAndWaitingForAnother) {
    waiter->StartRoutine("Outer", waiter->Outer());
    EXPECT_THAT(waiter->steps, ElementsAre("outer start", "inner start"));
    // Inner waits for two frames, and Outer goes on in the same frame in which Inner ends.
    StepFrames(2);
    EXPECT_THAT(waiter->steps, ElementsAre("outer start", "inner start", "inner end", "outer end"));

    waiter->steps.clear();
    RoutineHandle frames = waiter->StartRoutine("Frames", waiter->Frames());
    waiter->StartRoutine("WaitFor", waiter->WaitFor(frames));
    StepFrames(1);
    // No frame is stepped after this, so a stopped routine counts as ended and the one waiting for
    // it resumes within the call.
    waiter->StopRoutine(frames);
    EXPECT_EQ(waiter->steps.back(), "other ended");
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheNestedOne) {
    waiter->StartRoutine("Outer", waiter->Outer());
    waiter->StopRoutine("Outer");
    // One frame more than Inner would need to reach its end if it were still running.
    StepFrames(3);
    EXPECT_THAT(waiter->steps, ElementsAre("outer start", "inner start"));
    EXPECT_EQ(engine().routines.RunningCount(), 0u);
}

TEST_F(RoutineTest, FramesOfEndedAndStoppedRoutinesAreReturnedAndReused) {
    std::size_t before = RoutineFrameAllocator::LiveFrames();
    waiter->StartRoutine("Outer", waiter->Outer());  // ends by itself, with a nested one
    waiter->StartRoutine("Frames", waiter->Frames());
    // Three coroutine frames are alive: Outer, the Inner it awaits, and Frames.
    EXPECT_EQ(RoutineFrameAllocator::LiveFrames(), before + 3);
    StepFrames(3);
    waiter->StopRoutine("Frames");
    EXPECT_EQ(RoutineFrameAllocator::LiveFrames(), before) << "every frame went back";

    // A returned frame serves the next routine of its size class; a big one goes to the heap.
    void* first = RoutineFrameAllocator::Allocate(200);
    RoutineFrameAllocator::Free(first, 200);
    void* second = RoutineFrameAllocator::Allocate(250);
    EXPECT_EQ(second, first);
    void* big = RoutineFrameAllocator::Allocate(64 * 1024);
    EXPECT_NE(big, nullptr);
    RoutineFrameAllocator::Free(big, 64 * 1024);
    // Free is given the size each block was requested with: 200 for first, but 250 for the same
    // memory held as second.
    RoutineFrameAllocator::Free(second, 250);
    EXPECT_EQ(RoutineFrameAllocator::LiveFrames(), before);
}

TEST_F(RoutineTest, PhysicsStepConditionAndEndOfFrameWaits) {
    waiter->StartRoutine("Physics", waiter->Physics());
    int before = waiter->fixedSteps;
    StepPhysics(1);
    ASSERT_EQ(waiter->steps.size(), 1u);
    EXPECT_EQ(waiter->steps[0], "physics@" + std::to_string(before + 1)) << "resumed right after FixedUpdate";

    waiter->StartRoutine("Condition", waiter->Condition());
    StepFrames(3);
    EXPECT_EQ(waiter->steps.size(), 1u);
    waiter->flag = true;
    StepFrames(1);
    EXPECT_EQ(waiter->steps.back(), "condition");

    std::vector<std::string> order;
    object->AddComponent<OrderProbe>().order = &order;
    // A full frame runs and its notes are discarded, so the comparison below covers exactly one
    // frame with the probe already active.
    StepFrames(1);
    order.clear();
    waiter->StartRoutine("Frame", waiter->Frame(order));
    StepFrames(1);
    EXPECT_THAT(order, ElementsAre("update", "late update", "end of frame"));
}

}  // namespace
}  // namespace rr::test
