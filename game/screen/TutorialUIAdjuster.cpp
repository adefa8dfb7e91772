#include "game/screen/TutorialUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void TutorialUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (screenUtility == nullptr) {
        engine().log.Error("TutorialUIAdjuster: no screen service; the layout stays as built");
        return;
    }
    if (!screenUtility->isIPhoneX) {
        return;
    }
    CutOutLayout::Fit(elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(skipPanelMainCanvasTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
