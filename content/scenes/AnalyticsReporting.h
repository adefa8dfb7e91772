#pragma once
// Scene wiring of the design events that buttons report by number, and the scene's analytics object.

#include "game/services/AnalyticsEventType.h"

namespace rr {

class Button;
class Scene;

// First in a scene, so the service is set up before any behaviour that reports at its start.
void BuildAnalyticsManager(Scene& scene);
// The button's object gets an AnalyticsEventReporter, and each press reports `type` by its number.
void ReportOnClick(Button& button, AnalyticsEventType type);

}  // namespace rr
