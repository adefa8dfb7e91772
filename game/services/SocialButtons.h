#pragma once
// The menu's game-services buttons: achievements, leaderboard and sign-in, each forwarding to the
// game-services manager. The sign-in button shows only while the player is signed out; pressing it
// says what it does and then whether it worked, on a line that fades after a few seconds.

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace rr {

class SocialPlatformsManager;
class Text;

class SocialButtons : public Behaviour {
public:
    static constexpr double kMessageSeconds = 4.0;

    SocialPlatformsManager* socialPlatformsManager = nullptr;
    GameObject* signInButton = nullptr;        // scene reference
    Text* signInMessage = nullptr;             // scene reference
    GameObject* signInMessagePanel = nullptr;  // scene reference; shown while the message speaks

    void ShowAchievements();
    void ShowLeaderBoard();
    void SignIn();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Say(const std::string& key);
    void RefreshMessage();
    Routine HideMessageLater();

    std::string messageKey;  // empty while nothing is said
    // The answer comes a frame later; a menu gone by then has nothing to say it on.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace rr
