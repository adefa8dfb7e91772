#include "game/services/LocalNotificationManager.h"

#include <ctime>
#include <string>

#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {

// The text of a key in the current language; the English one while no language is loaded.
std::string TextOr(const char* key, const char* english) {
    std::string text = LocalizationManager::TextOf(key);
    return text.empty() ? english : text;
}

}  // namespace

void LocalNotificationManager::Start() {
    engine().KeepAcrossSceneLoads(gameObject());
    gameDataController = GameDataController::instance;
    CreateNotificationChannel();
}

void LocalNotificationManager::CreateNotificationChannel() {
    androidNotificationChannel.id = channelId;
    androidNotificationChannel.name = "Default Channel";
    androidNotificationChannel.description = "Generic notifications";
    androidNotificationChannel.importance = NotificationChannel::Importance::High;
    androidNotificationChannel.canBypassDnd = false;
    androidNotificationChannel.canShowBadge = false;
    androidNotificationChannel.enableLights = false;
    androidNotificationChannel.enableVibration = false;
    androidNotificationChannel.lockScreenVisibility = NotificationChannel::LockScreenVisibility::Private;
}

LocalNotificationManager::Clock::time_point LocalNotificationManager::NextMorning(Clock::time_point now) {
    std::time_t seconds = Clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_mday += 1;  // mktime carries it into the next month or year
    local.tm_hour = 8;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // whatever daylight saving says on that day
    return Clock::from_time_t(std::mktime(&local));
}

void LocalNotificationManager::SetDailyBonusNotification() {
    engine().notifications.Schedule({dailyRewardId, TextOr("notify_daily_title", "Daily Reward"),
                                     TextOr("notify_daily_text", "Claim your daily reward."),
                                     NextMorning(engine().device.Now())});
}

void LocalNotificationManager::SetCharacterUnlockNotification() {
    engine().notifications.Schedule(
        {characterUnlockId, TextOr("notify_unlock_title", "Unlock new characters"),
         TextOr("notify_unlock_text", "You have enough elixir to unlock a new character."),
         engine().device.Now() + kUnlockDelay});
}

bool LocalNotificationManager::CanAffordNewCharacter() const {
    return gameDataController != nullptr && gameDataController->GetElixir() > kUnlockElixirThreshold &&
           gameDataController->GetNumberOfUnlockedCharacters() < gameDataController->numberOfCharacters - 1;
}

void LocalNotificationManager::ScheduleReminders() {
    SetDailyBonusNotification();
    if (CanAffordNewCharacter()) {
        SetCharacterUnlockNotification();
    }
    isNotificationSet = true;
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    // Each direction does the same however often it is announced: a second pause notice must not
    // cancel what the first scheduled while the player is still away.
    if (paused) {
        if (!isNotificationSet) {
            ScheduleReminders();
        }
        return;
    }
    engine().notifications.CancelAll();
    isNotificationSet = false;
}

void LocalNotificationManager::OnApplicationQuit() {
    if (!isNotificationSet) {
        ScheduleReminders();
    }
}

}  // namespace rr
