/*
 * Fills in the game-over card once, in Start, from the shared GameData, then answers its buttons.
 * Start takes the best score of the mode that isFastMode selects, writes both scores, shows the
 * character and decides on the celebration. Retry and ReturnToMainMenu follow one path: silence
 * this object's sounds, ask the SceneController for a scene, then make the pressed button inert.
 * The remaining buttons hand over to the shop and the social services.
 */
#include "game/run/GameOverController.h"

#include <string>
#include <vector>

#include "game/characters/ShopController.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

void GameOverController::Start() {
    sceneController = SceneController::instance;
    gameDataController = GameDataController::instance;
    if (gameDataController == nullptr) {
        engine().log.Error("GameOverController: no game data service; the scores show 0");
        return;
    }
    const GameData& data = gameDataController->gameData;
    highScore = data.isFastMode ? data.fastModeHighScore : data.highScore;
    currentScore = data.currentScore;
    if (bestText != nullptr) {
        bestText->text = std::to_string(highScore);
    }
    if (scoreText != nullptr) {
        scoreText->text = std::to_string(currentScore);
    }
    ShowCharacter(data.selectedCharacterIndex);
    // Equality is the test, so a run that ties the best counts too: best 12 with score 12 gives
    // true, best 12 with score 9 gives false. Requiring a best above zero keeps 0 against 0 from
    // celebrating.
    highScoreBroken = highScore > 0 && highScore == currentScore;
    if (highScoreBroken && highScoreAnimationParent != nullptr) {
        highScoreAnimationParent->SetActive(true);
    }
}

void GameOverController::ShowCharacter(std::int32_t index) {
    // An empty sprite list has to leave here, because the fallback to index 0 below would read
    // past its end.
    if (characterImage == nullptr || characterSprites.empty()) {
        return;
    }
    // The run swam the first character for an index out of the roster, so the card shows that one.
    if (index < 0 || static_cast<std::size_t>(index) >= characterSprites.size()) {
        engine().log.Warning("GameOverController: no character for index " + std::to_string(index) +
                             "; showing the first one");
        index = 0;
    }
    characterImage->sprite = characterSprites[static_cast<std::size_t>(index)];
}

void GameOverController::Retry() {
    StopAudio();
    if (sceneController != nullptr) {
        sceneController->LoadPreviousScene();
    }
    DisableSelectedButton();
}

void GameOverController::ReturnToMainMenu() {
    StopAudio();
    if (sceneController != nullptr) {
        sceneController->LoadSceneByName("MainMenu");
    }
    DisableSelectedButton();
}

void GameOverController::ShowShopPanel() {
    ShopController::SlideUp(shopAnimation);
}

void GameOverController::ShowAchievements() {
    if (SocialPlatformsManager::instance != nullptr) {
        SocialPlatformsManager::instance->ShowAchievements();
    }
}

void GameOverController::ShowLeaderBoard() {
    if (SocialPlatformsManager::instance != nullptr) {
        SocialPlatformsManager::instance->ShowLeaderBoard();
    }
}

void GameOverController::StopAudio() {
    std::vector<AudioSource*> sources;
    gameObject().GetComponents(sources);
    for (AudioSource* source : sources) {
        source->Stop();
    }
}

void GameOverController::DisableSelectedButton() {
    // The interface's current selection is taken as the pressed button; with no selection, or one
    // without a Button, nothing changes.
    if (GameObject* selected = engine().ui.Selected()) {
        if (Button* button = selected->GetComponent<Button>()) {
            button->interactable = false;
        }
    }
}

}  // namespace rr
