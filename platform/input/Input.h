#pragma once
// Input as the game reads it each frame. Backends (and scripts and the bot) push raw events into a
// queue at any time; the engine applies the queue once at the start of a frame, so every behaviour
// sees the same state for the whole frame. The first touch also drives the primary press, as on a
// phone; the mouse never creates touches.

#include <array>
#include <functional>
#include <vector>

#include "platform/input/InputEvent.h"

namespace rr {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;

    Input();

    void Push(const InputEvent& event);
    // The backend boundary's tap: sees every pushed event before it is queued and drops it by
    // returning false. A recording copies the platform's events through it; a replay drops them.
    void SetPushFilter(std::function<bool(const InputEvent&)> filter) { pushFilter = std::move(filter); }
    // Engine side: applies the queued events for the frame that begins.
    void BeginFrame();

    // Primary press (mouse button 0 or the first touch).
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && pressedThisFrame; }
    bool GetMouseButton(int button = 0) const { return button == 0 && held; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && releasedThisFrame; }
    glm::vec2 mousePosition() const { return pointer; }

    int touchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches[static_cast<std::size_t>(index)]; }

    bool GetKeyDown(Key key) const { return keyDown[static_cast<std::size_t>(key)]; }
    bool GetKey(Key key) const { return keyHeld[static_cast<std::size_t>(key)]; }

    // Whether a pointer (touch finger id, or -1 for the mouse) is over an interface element that
    // takes presses. The interface layer answers; without one, nothing is.
    bool IsPointerOverInterface(int pointerId = -1) const;
    void SetInterfaceHitTest(std::function<bool(glm::vec2)> hitTest) {
        interfaceHitTest = std::move(hitTest);
    }
    // The interface element that currently has the selection (the last one pressed), if any.
    GameObject* SelectedInterfaceElement() const { return selectedElement ? selectedElement() : nullptr; }
    void SetSelectedElementQuery(std::function<GameObject*()> query) { selectedElement = std::move(query); }

private:
    void Apply(const InputEvent& event);
    Touch* FindTouch(int fingerId);

    std::vector<InputEvent> queue;
    std::vector<InputEvent> applying;
    std::vector<Touch> touches;
    std::function<bool(const InputEvent&)> pushFilter;
    std::function<bool(glm::vec2)> interfaceHitTest;
    std::function<GameObject*()> selectedElement;
    glm::vec2 pointer{0.0f};
    int primaryFinger = -1;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyHeld{};
};

}  // namespace rr
