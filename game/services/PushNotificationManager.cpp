/*
 * Keeps one object across scene loads as the receiver of opened push messages: Awake publishes it
 * as instance, and the callback registered in Start looks it up there at each call.
 */
#include "game/services/PushNotificationManager.h"

#include "platform/engine/Engine.h"

namespace rr {

PushNotificationManager* PushNotificationManager::instance = nullptr;

void PushNotificationManager::Awake() {
    instance = this;
    engine().KeepAcrossSceneLoads(gameObject());
}

void PushNotificationManager::Start() {
    PushNotifications& push = engine().push;
    // Through `instance`, as the service may outlive this object.
    push.Start([](const Reminder& result) {
        if (instance != nullptr) {
            instance->HandleNotificationOpened(result);
        }
    });
    push.SetForegroundDisplay(PushNotifications::ForegroundDisplay::SystemNotification);
}

void PushNotificationManager::HandleNotificationOpened(const Reminder&) {}

void PushNotificationManager::OnDestroy() {
    // Another object's Awake may have taken over instance, so only the current holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace rr
