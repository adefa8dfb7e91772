#pragma once
// The main menu's title: its animator's built-in title clip is replaced, at start, by the one the
// asset packages bring.

#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AssetManager;

class Title : public Behaviour {
public:
    Animator* titleAnimation = nullptr;
    std::string animationClipName = "TitleAnimation";
    AssetManager* assetManager = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
