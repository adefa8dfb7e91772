#pragma once
// Registers the game with the push-notification service at start, so remote messages can be shown;
// a message that arrives while the game is in front is shown as an ordinary system notification.

#include "platform/engine/Behaviour.h"

namespace rr {

struct Reminder;

class PushNotificationManager : public Behaviour {
public:
    static PushNotificationManager* instance;

    // Called when the player opens a push notification; the game does nothing with it.
    void HandleNotificationOpened(const Reminder& result);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rr
