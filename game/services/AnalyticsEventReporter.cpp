#include "game/services/AnalyticsEventReporter.h"

#include "game/services/AnalyticsManager.h"

namespace rr {

void AnalyticsEventReporter::Awake() {
    analyticsManager = AnalyticsManager::instance;
}

void AnalyticsEventReporter::ReportDesignEvent(int eventType) {
    // A button built before the scene's analytics object takes it at its first press.
    if (analyticsManager == nullptr) {
        analyticsManager = AnalyticsManager::instance;
    }
    if (analyticsManager != nullptr) {
        analyticsManager->ReportDesignEvent(static_cast<AnalyticsEventType>(eventType));
    }
}

}  // namespace rr
