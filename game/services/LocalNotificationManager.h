#pragma once
// Schedules the game's two reminders when the player leaves it and cancels them on the way back: the
// daily-reward reminder for 08:00 of the next calendar day, and, when the stored balance would buy a
// character not yet owned, the unlock reminder an hour after leaving. Leaving schedules and returning
// cancels however often either is announced, so a repeated pause notice never drops the reminders.
// A quit with reminders already scheduled leaves them as they are.

#include <chrono>

#include "game/services/NotificationChannel.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;

class LocalNotificationManager : public Behaviour {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* channelId = "0";
    static constexpr const char* dailyRewardId = "daily_reward";
    static constexpr const char* characterUnlockId = "character_unlock";
    // More than this much elixir buys a character.
    static constexpr int kUnlockElixirThreshold = 64;
    static constexpr std::chrono::hours kUnlockDelay{1};

    GameDataController* gameDataController = nullptr;
    NotificationChannel androidNotificationChannel;
    bool isNotificationSet = false;

    void CreateNotificationChannel();
    void SetDailyBonusNotification();
    void SetCharacterUnlockNotification();

    // Today's local date, plus one day, at 08:00 local time.
    static Clock::time_point NextMorning(Clock::time_point now);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ScheduleReminders();
    bool CanAffordNewCharacter() const;
};

}  // namespace rr
