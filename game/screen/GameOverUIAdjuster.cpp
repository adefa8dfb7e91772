#include "game/screen/GameOverUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void GameOverUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (screenUtility == nullptr) {
        engine().log.Error("GameOverUIAdjuster: no screen service; the layout stays as built");
        return;
    }
    if (!screenUtility->isIPhoneX) {
        return;
    }
    CutOutLayout::Fit(elixirPanelBackgroundCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(shopBackButtonRectTransform, CutOutLayout::rightCorner);
    CutOutLayout::Fit(optionsBackButtonRectTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
