/*
 * Turns the engine's trigger calls into journal lines; both enter calls also run the one-time
 * action, after their line is written, so anything the action records comes later.
 */
#include "tests/platform/physics/ContactRecorder.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"

namespace rr::test {

void ContactRecorder::OnTriggerEnter(Collider& other) {
    Note("enter3d", other);
    Entered();
}
void ContactRecorder::OnTriggerStay(Collider& other) {
    Note("stay3d", other);
}
void ContactRecorder::OnTriggerExit(Collider& other) {
    Note("exit3d", other);
}

void ContactRecorder::OnTriggerEnter2D(Collider2D& other) {
    Note("enter", other);
    Entered();
}
void ContactRecorder::OnTriggerStay2D(Collider2D& other) {
    Note("stay", other);
}
void ContactRecorder::OnTriggerExit2D(Collider2D& other) {
    Note("exit", other);
}

void ContactRecorder::Note(const char* call, const Component& other) {
    journal.push_back(gameObject().name + " " + call + " " + other.gameObject().name);
}

void ContactRecorder::Entered() {
    if (onFirstEnter) {
        // The member is emptied before the action runs, so an enter caused by the action itself
        // does not repeat it.
        std::exchange(onFirstEnter, nullptr)();
    }
}

}  // namespace rr::test
