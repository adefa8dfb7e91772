/*
 * Turns queued raw events into per-frame pointer, touch and key state. Push only filters and
 * queues; BeginFrame clears last frame's one-frame flags, ages the touches and then applies the
 * events in order. The first finger down also becomes the primary one, and its events are replayed
 * as pointer events through Apply.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace rr {

Input::Input() {
    queue.reserve(64);
    applying.reserve(64);
    touches.reserve(kMaxTouches);
}

void Input::Push(const InputEvent& event) {
    if (pushFilter && !pushFilter(event)) {
        return;
    }
    queue.push_back(event);
}

void Input::BeginFrame() {
    pressedThisFrame = false;
    releasedThisFrame = false;
    keyDown.fill(false);
    // Touches that ended last frame are gone; the others are stationary until an event moves them.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
    }
    // Swapping hands the queue an empty buffer and lets both keep their capacity from frame to
    // frame.
    std::swap(queue, applying);
    for (const InputEvent& event : applying) {
        Apply(event);
    }
    applying.clear();
}

// Skips finished touches, so a finger that lifts and lands again within one frame gets a new entry
// beside the ended one.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches) {
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

void Input::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::PointerDown:
            pointer = event.position;
            // Only a change from up to down counts as a press. A down and up in the same frame
            // leave both one-frame flags set and held false.
            if (!held) {
                pressedThisFrame = true;
            }
            held = true;
            break;
        case Type::PointerUp:
            pointer = event.position;
            if (held) {
                releasedThisFrame = true;
            }
            held = false;
            break;
        case Type::PointerMove:
            pointer = event.position;
            break;
        case Type::TouchDown:
            // A repeated down for a live finger, or one beyond kMaxTouches, adds no entry, yet it
            // can still become primary below.
            if (FindTouch(event.fingerId) == nullptr && touches.size() < kMaxTouches) {
                touches.push_back(Touch{event.fingerId, event.position, TouchPhase::Began});
            }
            if (primaryFinger < 0) {
                primaryFinger = event.fingerId;
                Apply(InputEvent{Type::PointerDown, event.position, event.fingerId, event.key});
            }
            break;
        case Type::TouchMove:
            if (Touch* touch = FindTouch(event.fingerId)) {
                touch->position = event.position;
                // A touch that lands and moves in one frame stays Began, so its start isn't lost.
                if (touch->phase != TouchPhase::Began) {
                    touch->phase = TouchPhase::Moved;
                }
            }
            if (event.fingerId == primaryFinger) {
                pointer = event.position;
            }
            break;
        case Type::TouchUp:
        case Type::TouchCancel:
            if (Touch* touch = FindTouch(event.fingerId)) {
                touch->position = event.position;
                touch->phase = event.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            if (event.fingerId == primaryFinger) {
                // Fingers already down don't take over; the next TouchDown does. A cancel also
                // ends the press as a release.
                primaryFinger = -1;
                Apply(InputEvent{Type::PointerUp, event.position, event.fingerId, event.key});
            }
            break;
        case Type::KeyDown:
            // Repeated KeyDown events for a held key don't count as new presses.
            if (!keyHeld[static_cast<std::size_t>(event.key)]) {
                keyDown[static_cast<std::size_t>(event.key)] = true;
            }
            keyHeld[static_cast<std::size_t>(event.key)] = true;
            break;
        case Type::KeyUp:
            keyHeld[static_cast<std::size_t>(event.key)] = false;
            break;
    }
}

bool Input::IsPointerOverInterface(int pointerId) const {
    if (!interfaceHitTest) {
        return false;
    }
    // A negative or unknown id falls back to the primary pointer's position. With two entries for
    // one finger, the later one wins.
    glm::vec2 at = pointer;
    if (pointerId >= 0) {
        for (const Touch& touch : touches) {
            if (touch.fingerId == pointerId) {
                at = touch.position;
            }
        }
    }
    return interfaceHitTest(at);
}

}  // namespace rr
