#pragma once
// A bubble floating in a free lane. The player's body puts it on; worn, it meets an obstacle (or the
// bottom spike) before the player does, bursts, and leaves the player flashing and unhurt for a
// second. One that is never picked up leaves play at the bottom spike.

#include <array>

#include "game/characters/Characters.h"
#include "game/world/BubbleShieldTransformInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class ObjectPool;
class PlayerMovement;

class BubbleShield : public Behaviour {
public:
    static constexpr float kWearSeconds = 0.3f;  // from where it floats onto the player

    AudioClipRef shieldPop;
    AudioClipRef shieldActivated;
    float bubbleShieldBurstScaleMultiplier = 0.339f;
    Event<BubbleShield&> OnHit{2};
    Event<BubbleShield&> OnNotVisible{2};
    std::array<BubbleShieldTransformInfo, Characters::numberOfCharacters> bubbleShieldTransformsInfo{};

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine ActivateBubbleShield();
    void Burst();

    GameObject* player = nullptr;
    PlayerMovement* playerMovement = nullptr;
    ObjectPool* bubbleShieldBurstObjectPool = nullptr;
};

}  // namespace rr
