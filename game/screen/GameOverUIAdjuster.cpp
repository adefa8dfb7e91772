/*
 * Checks the screen once at start and, if it has the cut-out, fits the four controls to two shared
 * boxes.
 */
#include "game/screen/GameOverUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void GameOverUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (!CutOutLayout::Applies(screenUtility, engine().log, "GameOverUIAdjuster")) {
        return;
    }
    // The background and the main panel get the same box so that they stay aligned; change them
    // together.
    CutOutLayout::Fit(elixirPanelBackgroundCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    // Both back buttons share one corner box, so they land in the same place.
    CutOutLayout::Fit(shopBackButtonRectTransform, CutOutLayout::rightCorner);
    CutOutLayout::Fit(optionsBackButtonRectTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
