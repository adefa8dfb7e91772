#pragma once
// Owns one run: chooses and fades in the music (turbo plays its intro once, then the loop), counts the
// game and shows the best-score banner, decides at a death between the run's one continue offer and
// its end, commits the run and loads "GameOver", finishes a revive, and freezes the game while the
// application is in the background. The elixir picked up is the player's once collected: it is stored
// also when the application is sent away (where the system may end it unseen) or closed mid-run. In
// the "Tutorial" scene a death reloads the scene instead.

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class AudioSource;
class ElixirManager;
class GoToShopAlertController;
class ShopController;
class GameDataController;
class PlayerMovement;
class SceneController;
class ScoreManager;
class Transform;

class GameController : public Behaviour {
public:
    static constexpr float kMusicVolume = 0.6f;
    static constexpr float kMusicFadeInSeconds = 1.0f;  // game-clock time
    static constexpr float kHighScoreDelay = 0.2f;      // game-clock time
    // Horizontal centre, top edge of the view, 10 units in front of the camera.
    static constexpr glm::vec3 kHighScoreViewportPoint{0.5f, 1.0f, 10.0f};
    static constexpr float kReviveFlashSeconds = 3.0f;

    float delay = 1.0f;  // death to continue panel or "GameOver" load, game-clock seconds

    // Scene references.
    ScoreManager* scoreManager = nullptr;
    ElixirManager* elixirManager = nullptr;
    GameObject* rippleObj = nullptr;
    GameObject* player = nullptr;
    GameObject* continuePanel = nullptr;
    GameObject* resumePanel = nullptr;
    GameObject* countdownPanel = nullptr;
    GameObject* highScoreCanvas = nullptr;
    // Asked when the player dies in the "Tutorial" scene: whether the death starts it over (the
    // tutorial's director answers; without one it always does).
    std::function<bool()> tutorialAllowsReload;
    GoToShopAlertController* goToShopAlertController = nullptr;  // its closing reopens the revive offer
    ShopController* shopController = nullptr;                    // the same, for the shop it leads to
    AudioClipRef normalModeBGSound;
    AudioClipRef fastModeBGSound;      // turbo intro, played once
    AudioClipRef fastModeBGSoundLoop;  // turbo loop
    std::int32_t continueScore = 0;

    SceneController* sceneController = nullptr;
    GameDataController* gameDataController = nullptr;
    AudioSource* audioSource = nullptr;
    PlayerMovement* playerMovement = nullptr;
    std::int32_t deathCount = 0;
    std::string currentSceneName;
    bool fastModeStatus = false;
    bool runCommitted = false;  // the run's end has stored its score and elixir

    // The player has died (called by whatever killed it, and by the continue panel's cancel).
    void Gameover();
    // A revive is complete: the resume countdown has run.
    void ContinueGame();
    void ActivateRipple(const Transform& rippleTransform);
    void HandleShopClose();
    void HandleGoToShopAlertClose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

private:
    bool HasCollaborators() const;
    void SetBGSound();
    void OpenPanel(GameObject* panel);
    // Stores the run's elixir balance so far, while the run goes on.
    void StoreElixirSoFar();
    Routine FadeInMusic(bool isContinue);
    Routine PlayFastModeLoop(float delay);
    Routine ShowHighScore();
    Routine WaitAndShowContinuePanel();
    Routine WaitAndLoadGameOverScene();
};

}  // namespace rr
