/*
 * Sets up a scene's analytics object and lets button presses report design events through a
 * reporter on the button's own object.
 */
#include "content/scenes/AnalyticsReporting.h"

#include "game/services/AnalyticsEventReporter.h"
#include "game/services/AnalyticsManager.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"

namespace rr {

void BuildAnalyticsManager(Scene& scene) {
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
}

void ReportOnClick(Button& button, AnalyticsEventType type) {
    GameObject& object = button.gameObject();
    auto* reporter = object.GetComponent<AnalyticsEventReporter>();
    // A button given two event types keeps one reporter but gains two handlers, so each press
    // reports both.
    if (reporter == nullptr) {
        reporter = &object.AddComponent<AnalyticsEventReporter>();
    }
    int number = static_cast<int>(type);
    button.onClick.Add([reporter, number] { reporter->ReportDesignEvent(number); });
}

}  // namespace rr
