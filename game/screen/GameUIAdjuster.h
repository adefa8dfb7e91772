#pragma once
// On phones with a top cut-out, moves the run's elixir counter, pause button and shop back button
// below the cut-out, once, when the "Game" scene starts.

#include "platform/engine/Behaviour.h"

namespace rr {

class RectTransform;
class ScreenUtility;

class GameUIAdjuster : public Behaviour {
public:
    RectTransform* elixirPanelMainCanvasTransform = nullptr;
    RectTransform* pauseButtonMainCanvasTransform = nullptr;
    RectTransform* shopBackButtonRectTransform = nullptr;
    ScreenUtility* screenUtility = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
