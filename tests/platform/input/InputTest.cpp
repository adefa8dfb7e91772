/*
 * Feeds hand-made events to Input and checks what a game would read from it. Pushed events take
 * effect at the next BeginFrame, which also ends the one-frame states of the frame before. Each
 * step is therefore a group of Push calls, one BeginFrame and then the queries.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace rr {
namespace {

InputEvent At(InputEvent::Type type, float x, float y, int finger = 0) {
    // The key only fills the last field here; the key event is built directly in its test.
    return InputEvent{type, {x, y}, finger, Key::Back};
}

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input input;
    input.Push(At(InputEvent::Type::PointerDown, 10, 20));
    input.Push(At(InputEvent::Type::PointerUp, 10, 20));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(10, 20));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(InputTest, TouchPhasesAndTheFirstFingerAsPrimaryPress) {
    Input input;
    input.Push(At(InputEvent::Type::TouchDown, 1, 1, 7));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "one touch is one press";
    input.Push(At(InputEvent::Type::TouchDown, 5, 5, 8));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "a second finger is not another press";
    // GetTouch takes a position in the list, not a finger id: finger 7 is at 0 and finger 8 at 1.
    // Finger 7 had no event in this frame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Push(At(InputEvent::Type::TouchMove, 2, 2, 7));
    input.Push(At(InputEvent::Type::TouchUp, 5, 5, 8));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // A lifted finger stays listed for the frame in which it ends.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButton(0));
    input.Push(At(InputEvent::Type::TouchUp, 2, 2, 7));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTest, KeysAndInterfaceHitTest) {
    Input input;
    EXPECT_FALSE(input.IsPointerOverInterface());
    input.SetInterfaceHitTest([](glm::vec2 at) { return at.y > 100; });
    input.Push(InputEvent{InputEvent::Type::KeyDown, {}, 0, Key::Back});
    input.Push(At(InputEvent::Type::PointerMove, 0, 150));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.IsPointerOverInterface());
    // No KeyUp was pushed, so the one-frame press ends while the key stays held.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
}

}  // namespace
}  // namespace rr
