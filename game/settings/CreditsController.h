#pragma once
// The credits screen of the options: shown at once, hidden through its fade-out, whose end hides
// the screen's object (CreditsAnimationEvent). Its background, title and character play the clips
// the asset packages bring.

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AssetManager;

class CreditsController : public Behaviour {
public:
    GameObject* creditsCanvas = nullptr;
    Animator* creditsAnimation = nullptr;  // the screen's fades; takes the trigger "FadeOut"
    Animator* backgroundAnimation = nullptr;
    Animator* titleAnimation = nullptr;
    Animator* characterAnimation = nullptr;
    AssetManager* assetManager = nullptr;

    // The credits button.
    void ShowCredits();
    // The credits screen's back button.
    void HideCredits();

protected:
    void Start() override;
};

}  // namespace rr
