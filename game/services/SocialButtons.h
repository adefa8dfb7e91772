#pragma once
// The menu's game-services buttons: achievements, leaderboard and sign-in, each forwarding to the
// game-services manager. The sign-in button shows only while the player is signed out.

#include "platform/engine/Behaviour.h"

namespace rr {

class SocialPlatformsManager;

class SocialButtons : public Behaviour {
public:
    SocialPlatformsManager* socialPlatformsManager = nullptr;
    GameObject* signInButton = nullptr;  // scene reference

    void ShowAchievements();
    void ShowLeaderBoard();
    void SignIn();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace rr
