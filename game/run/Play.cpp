/*
 * Turns a press in the menu into a run: GameStart takes the centred character, checks that it is
 * unlocked, stores its index and then picks the scene by the tutorial status. Start fetches the
 * shared services this depends on, and without the scene or game data service GameStart does
 * nothing.
 */
#include "game/run/Play.h"

#include "game/characters/CharactersScrollList2.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "game/services/AnalyticsManager.h"
#include "game/settings/VibrationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace rr {

void Play::Start() {
    sceneController = SceneController::instance;
    gameDataController = GameDataController::instance;
    analyticsManager = AnalyticsManager::instance;
    if (analyticsManager != nullptr) {
        analyticsManager->ReportDesignEvent(AnalyticsEventType::MainMenu);
    }
}

int Play::SelectedCharacterIndex() const {
    return charactersScrollList2 != nullptr ? charactersScrollList2->GetSelectedCharacterIndex() : 0;
}

void Play::GameStart() {
    if (sceneController == nullptr || gameDataController == nullptr) {
        return;
    }
    int index = SelectedCharacterIndex();
    if (!gameDataController->GetCharacterUnlockStatus(index)) {
        if (VibrationManager::instance != nullptr) {
            VibrationManager::instance->Vibrate(HapticKind::Failure);
        }
        return;
    }
    // Stored before the load, because PlayerMovement::Start reads the selected index when the
    // player comes up in the next scene. The lock check above has already returned for a locked
    // character, so its index is not stored.
    gameDataController->SetSelectedCharacterIndex(index);
    sceneController->LoadSceneByName(gameDataController->GetTutorialStatus() ? "Game" : "Tutorial");
    if (GameObject* selected = engine().ui.Selected()) {
        if (Button* button = selected->GetComponent<Button>()) {
            button->interactable = false;
        }
    }
}

void Play::StopAudio() {
    std::vector<AudioSource*> sources;
    gameObject().GetComponents(sources);
    for (AudioSource* source : sources) {
        source->Stop();
    }
}

}  // namespace rr
