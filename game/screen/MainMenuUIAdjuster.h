#pragma once
// On phones with a top cut-out, moves the main menu's elixir panel (and its background) and the
// shop and options back buttons below the cut-out and enlarges the title, once, when the "MainMenu"
// scene starts.

#include "platform/engine/Behaviour.h"

namespace rr {

class RectTransform;
class ScreenUtility;
class Transform;

class MainMenuUIAdjuster : public Behaviour {
public:
    RectTransform* elixirPanelBackgroundCanvasTransform = nullptr;
    RectTransform* elixirPanelMainCanvasTransform = nullptr;
    RectTransform* shopBackButtonRectTransform = nullptr;
    RectTransform* optionsBackButtonRectTransform = nullptr;
    Transform* titleTransform = nullptr;
    ScreenUtility* screenUtility = nullptr;

protected:
    void Start() override;
};

}  // namespace rr
