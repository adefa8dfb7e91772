#pragma once
// On phones with a top cut-out, moves the game-over screen's elixir panel (and its background)
// and the shop and options back buttons below the cut-out, once, when the "GameOver" scene starts.

#include "platform/engine/Behaviour.h"

namespace rr {

class RectTransform;
class ScreenUtility;

class GameOverUIAdjuster : public Behaviour {
public:
    RectTransform* elixirPanelBackgroundCanvasTransform = nullptr;
    RectTransform* elixirPanelMainCanvasTransform = nullptr;
    RectTransform* shopBackButtonRectTransform = nullptr;
    RectTransform* optionsBackButtonRectTransform = nullptr;
    ScreenUtility* screenUtility = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
