#pragma once
// The bookkeeping the local and the scripted game-services platforms share: whether the platform is
// initialised and the player signed in, the game's screen handler, and the queue that holds every
// callback until the next Update.

#include <utility>
#include <vector>

#include "platform/services/CallbackQueue.h"
#include "platform/services/GameServices.h"

namespace rr {

class QueuedGameServices : public GameServices {
public:
    bool IsInitialised() const override { return initialised; }
    bool IsAuthenticated() const override { return signedIn; }
    void ShowAchievementsUI() override { Show(GameServicesScreen::Achievements); }
    void ShowLeaderboardUI() override { Show(GameServicesScreen::Leaderboard); }
    void SetScreenHandler(ScreenHandler handler) override { screenHandler = std::move(handler); }
    void Update(double /*realDeltaSeconds*/) override { queue.Deliver(); }

protected:
    // Asked to open a screen; OpenScreen hands it to the game.
    virtual void Show(GameServicesScreen screen) = 0;

    // Each queues its callback, if there is one, for the next Update.
    void Answer(const ResultCallback& callback, bool success) {
        if (callback) {
            queue.PushAnswer(callback, success);
        }
    }
    template <typename Item>
    void Deliver(const std::function<void(const std::vector<Item>&)>& callback, std::vector<Item> items) {
        if (callback) {
            queue.Push([callback, items = std::move(items)] { callback(items); });
        }
    }
    void OpenScreen(GameServicesScreen screen) {
        queue.Push([this, screen] {
            if (screenHandler) {
                screenHandler(screen);
            }
        });
    }

    bool initialised = false;
    bool signedIn = false;

private:
    CallbackQueue queue;
    ScreenHandler screenHandler;
};

}  // namespace rr
