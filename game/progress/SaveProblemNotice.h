#pragma once
// Tells the player, once for each kind of trouble, that progress cannot be saved and why (a full
// disk, a read-only data folder, a save file that cannot be used): a small banner at the top of the
// screen for a few seconds, in every scene, that never takes a press, so a run goes on under it.
// The store keeps retrying meanwhile; nothing here writes.

#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/storage/PreferencesStore.h"

namespace rr {

class Text;

class SaveProblemNotice : public Behaviour {
public:
    static constexpr double shownSeconds = 6.0;  // real time, so a frozen game clock does not keep it

    GameObject* banner = nullptr;
    Text* messageText = nullptr;

    static const char* TextKey(SaveProblem problem);

protected:
    void Awake() override;
    void Update() override;

private:
    std::array<bool, 4> told{};  // by SaveProblem
    double hideAt = -1.0;
};

}  // namespace rr
