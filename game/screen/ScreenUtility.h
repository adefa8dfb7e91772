#pragma once
// Measures the screen once, in the first scene, and keeps the values for the rest of the app run:
// the visible half-width and half-height in world units, the aspect ratio, and the factor by which
// world content is scaled so that it fills the width the way it does on the 9:16 screen the game is
// drawn for. It also tells whether the phone is one of the two models with a cut-out at the top edge,
// for which the scenes' layout adjusters move the top-of-screen controls lower.

#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Camera;

class ScreenUtility : public Behaviour {
public:
    static ScreenUtility* instance;

    static constexpr std::string_view iPhone103 = "iPhone10,3";
    static constexpr std::string_view iPhone106 = "iPhone10,6";

    // Written only here, at start; every reader treats them as fixed.
    float referenceAspectRatio = 0.5625f;
    float currentAspectRatio = 0.0f;  // width / height
    float currentHalfHeight = 0.0f;   // world units
    float currentHalfWidth = 0.0f;    // world units
    float scaleFactor = 0.0f;         // currentAspectRatio / referenceAspectRatio
    bool isIPhoneX = false;
    // The first scene's camera, which the values were taken from; it goes with that scene.
    Camera* mainCam = nullptr;

    // An exact comparison: only a screen of exactly 9:16 needs no fitting.
    bool IsReferenceAspectRatio() const { return currentAspectRatio == referenceAspectRatio; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CalculateParameters();
    void CheckDeviceModel();
};

}  // namespace rr
