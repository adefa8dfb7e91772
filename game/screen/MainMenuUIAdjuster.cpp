/*
 * Applies the cut-out layout to the menu at start: four controls go through the shared boxes, and
 * the title is scaled directly.
 */
#include "game/screen/MainMenuUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void MainMenuUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (!CutOutLayout::Applies(screenUtility, engine().log, "MainMenuUIAdjuster")) {
        return;
    }
    CutOutLayout::Fit(elixirPanelBackgroundCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(shopBackButtonRectTransform, CutOutLayout::rightCorner);
    CutOutLayout::Fit(optionsBackButtonRectTransform, CutOutLayout::rightCorner);
    // The title bypasses Fit and its null check, so it needs one here. The scale is absolute and
    // replaces whatever the scene had set.
    if (titleTransform != nullptr) {
        titleTransform->localScale = glm::vec3(4.0f, 4.0f, 1.0f);
    }
}

}  // namespace rr
