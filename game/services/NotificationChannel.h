#pragma once
// The one channel the game's reminders go out on, as phones group notifications. The desktop has no
// channels; the record is kept so every platform is told the same.

#include <string>

namespace rr {

struct NotificationChannel {
    enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
    enum class LockScreenVisibility { Public, Private, Secret };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

}  // namespace rr
