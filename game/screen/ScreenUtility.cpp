/*
 * Derives the view's measurements from the main camera and the cut-out flag from the device model,
 * then stays alive across scenes as the shared instance. Start has to set the camera and the
 * reference ratio before it calls CalculateParameters, which reads both.
 */
#include "game/screen/ScreenUtility.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace rr {

ScreenUtility* ScreenUtility::instance = nullptr;

void ScreenUtility::Start() {
    // Published in Start, so readers find null before this has run.
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
    mainCam = Camera::main(engine());
    referenceAspectRatio = 0.5625f;
    isIPhoneX = false;
    CalculateParameters();
    CheckDeviceModel();
}

void ScreenUtility::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ScreenUtility::CalculateParameters() {
    // Without a camera in the first scene the view is taken as the default one (half-height 5).
    if (mainCam == nullptr) {
        engine().log.Warning("ScreenUtility: no main camera; measuring with the default view");
    }
    currentHalfHeight = mainCam != nullptr ? mainCam->orthographicSize : 5.0f;
    currentAspectRatio = mainCam != nullptr ? mainCam->aspect() : engine().screen.Aspect();
    // At half-height 5 and an aspect of 0.5 the half-width is 2.5 and the scale factor 0.5 /
    // 0.5625, about 0.89.
    currentHalfWidth = currentAspectRatio * currentHalfHeight;
    scaleFactor = currentAspectRatio / referenceAspectRatio;
}

void ScreenUtility::CheckDeviceModel() {
    const std::string& model = engine().device.DeviceModel();
    // The whole model string must match; for other models the flag keeps the false set in Start.
    if (model == iPhone103 || model == iPhone106) {
        isIPhoneX = true;
    }
}

}  // namespace rr
