#pragma once
// The banner at the top of the view when a run starts: the best score of the mode, or, with none
// yet, a word of encouragement. It goes away when its animation has played.

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class Text;

class HighScoreGameText : public Behaviour {
public:
    Text* highScoreText = nullptr;
    Animator* bannerAnimation = nullptr;

protected:
    void Start() override;

private:
    Routine DelayedDisable();
};

}  // namespace rr
