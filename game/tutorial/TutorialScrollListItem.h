#pragma once
// The tutorial's entry in the menu's character carousel, after the last character: a returning
// player opens the guided run from it again (and may skip it there).

#include "platform/engine/Behaviour.h"

namespace rr {

class SceneController;

class TutorialScrollListItem : public Behaviour {
public:
    void ShowTutorial();

protected:
    void Start() override;

private:
    SceneController* sceneController = nullptr;
};

}  // namespace rr
