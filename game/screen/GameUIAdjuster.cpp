#include "game/screen/GameUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void GameUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (screenUtility == nullptr) {
        engine().log.Error("GameUIAdjuster: no screen service; the layout stays as built");
        return;
    }
    if (!screenUtility->isIPhoneX) {
        return;
    }
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(pauseButtonMainCanvasTransform, CutOutLayout::pauseButton);
    CutOutLayout::Fit(shopBackButtonRectTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
