#pragma once
// Fits the run scene's screen-bound volumes to the screen once, at start: the row trigger and the top
// volume as wide as the view, the elixir counter's volume into the view's top-left corner, the two
// centre-stop volumes so that the player stops on the centre lane, and the bottom spike to the width
// of screens that are not 9:16.

#include "platform/engine/Behaviour.h"

namespace rr {

class BoxCollider;
class BoxCollider2D;
class ScreenUtility;
class SphereCollider;

class AdjustGameElements : public Behaviour {
public:
    // Scene references; the volumes ride with the camera, so their positions are relative to the view.
    BoxCollider* spawnCollider = nullptr;
    BoxCollider* topCollider = nullptr;
    BoxCollider2D* elixirUITriggerCollider = nullptr;
    GameObject* bottomSpike = nullptr;
    BoxCollider* centerLeftCollider = nullptr;
    BoxCollider* centerRightCollider = nullptr;
    SphereCollider* playerCollider = nullptr;

    ScreenUtility* screenUtility = nullptr;

protected:
    void Start() override;

private:
    void FitElixirUITrigger();
    void PlaceCentreStops();
    void FitBottomSpike();
};

}  // namespace rr
