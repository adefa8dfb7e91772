#pragma once
// Lets a button report a design event by number, with no code of its own: the button's handler
// calls ReportDesignEvent with the event's number.

#include <typeinfo>

#include "game/services/AnalyticsEventType.h"
#include "game/services/EnumActionAttribute.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class AnalyticsManager;

class AnalyticsEventReporter : public Behaviour {
public:
    // The argument of ReportDesignEvent is an AnalyticsEventType.
    static inline const EnumActionAttribute reportDesignEventArgument{typeid(AnalyticsEventType)};

    AnalyticsManager* analyticsManager = nullptr;

    void ReportDesignEvent(int eventType);

protected:
    void Awake() override;
};

}  // namespace rr
