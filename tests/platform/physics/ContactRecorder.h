#pragma once
// A behaviour that writes every trigger call it gets as "<own object> <call> <other object>" into a
// shared journal ("enter", "stay", "exit" for 2D; "enter3d" … for 3D), and can act once at its first
// enter.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace rr {
class Component;
class GameObject;
}  // namespace rr

namespace rr::test {

class ContactRecorder : public Behaviour {
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : journal(journal) {}

    std::function<void()> onFirstEnter;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void Note(const char* call, const Component& other);
    void Entered();

    std::vector<std::string>& journal;
};

}  // namespace rr::test
