#pragma once
// On phones with a top cut-out, moves the tutorial's elixir counter and skip panel below the
// cut-out, once, when the "Tutorial" scene starts.

#include "platform/engine/Behaviour.h"

namespace rr {

class RectTransform;
class ScreenUtility;

class TutorialUIAdjuster : public Behaviour {
public:
    RectTransform* elixirPanelMainCanvasTransform = nullptr;
    RectTransform* skipPanelMainCanvasTransform = nullptr;
    ScreenUtility* screenUtility = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
