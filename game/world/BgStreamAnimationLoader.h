#pragma once
// On a single stream background (menus): gives its animation the stream's default look from the
// packages.

#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AssetManager;

class BgStreamAnimationLoader : public Behaviour {
public:
    Animator* bgStreamAnimation = nullptr;
    std::string animationClipName = "BgStreamAnimationDefault";
    AssetManager* assetManager = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
