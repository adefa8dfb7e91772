/*
 * Fits three of the run's controls to their boxes at start, or leaves the layout alone when the
 * check fails.
 */
#include "game/screen/GameUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void GameUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (!CutOutLayout::Applies(screenUtility, engine().log, "GameUIAdjuster")) {
        return;
    }
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    // Has a box of its own, 4% of the parent's width by 5% of its height, narrower than the corner
    // box.
    CutOutLayout::Fit(pauseButtonMainCanvasTransform, CutOutLayout::pauseButton);
    CutOutLayout::Fit(shopBackButtonRectTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
