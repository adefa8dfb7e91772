#pragma once
// Every vibration of the game goes through here, so the vibration switch governs them all: while it
// is off the device stays still. Kept across scene loads.

#include "game/settings/HapticKind.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;

class VibrationManager : public Behaviour {
public:
    static VibrationManager* instance;

    GameDataController* gameDataController = nullptr;

    // One vibration with the platform's default length; the kind does not change it.
    void Vibrate(HapticKind kind);
    // A short pattern of the kind, on platforms that offer patterns; elsewhere nothing.
    void HapticFeedback(HapticKind kind);
    // How long the pattern of a kind rumbles.
    static int PatternMilliseconds(HapticKind kind);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool VibrationOn() const;
};

}  // namespace rr
