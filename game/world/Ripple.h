#pragma once
// A ring spreading on the water where a score pop-up appears. The run controller moves it there and
// switches it on; it plays its clip from the start and switches itself off at the clip's end.

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AssetManager;

class Ripple : public Behaviour {
public:
    Animator* rippleAnimation = nullptr;
    std::string animationClipName = "RippleAnimation";

    void Deactivate();
    bool OnAnimationEvent(std::string_view functionName) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    AssetManager* assetManager = nullptr;
};

}  // namespace rr
