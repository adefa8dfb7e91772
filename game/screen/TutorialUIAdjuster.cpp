/*
 * Fits the tutorial's elixir panel and skip panel to the shared boxes at start, provided the
 * screen check passes.
 */
#include "game/screen/TutorialUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void TutorialUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    // A missing screen service also ends here, after being logged under this name.
    if (!CutOutLayout::Applies(screenUtility, engine().log, "TutorialUIAdjuster")) {
        return;
    }
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(skipPanelMainCanvasTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
