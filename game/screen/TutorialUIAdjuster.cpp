#include "game/screen/TutorialUIAdjuster.h"

#include "game/screen/CutOutLayout.h"
#include "game/screen/ScreenUtility.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void TutorialUIAdjuster::Start() {
    screenUtility = ScreenUtility::instance;
    if (!screenUtility->isIPhoneX) {
        return;
    }
    CutOutLayout::Fit(*elixirPanelMainCanvasTransform, CutOutLayout::elixirPanel);
    CutOutLayout::Fit(*skipPanelMainCanvasTransform, CutOutLayout::rightCorner);
}

}  // namespace rr
