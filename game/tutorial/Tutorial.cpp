/*
 * Leads the player through numbered messages, with messageCount as both the panel to show and the
 * step to run. Prompts 0 and 1 stop time until the right and left taps are answered, and the pair
 * is run twice. From 2 on ShowMessage moves itself along: control is handed over, a first row of
 * obstacles comes, then a row with a collectable that returns until it is picked up. Picking it up
 * leads to message 5, the countdown and the game scene.
 */
#include "game/tutorial/Tutorial.h"

#include <string>

#include "game/progress/AchievementsManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/CountdownDisplay.h"
#include "game/run/PanelSwitch.h"
#include "game/run/PlayerMovement.h"
#include "game/run/SceneController.h"
#include "game/world/Collectable.h"
#include "game/world/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace rr {

void Tutorial::Start() {
    gameDataController = GameDataController::instance;
    sceneController = SceneController::instance;
    if (playerMovement != nullptr) {
        playerMovement->ignoreInput = true;  // real taps do nothing until they have been learnt
    }
    allowReload = true;
    messageCount = 0;
    tapPromptsShownOnce = false;
    if (skipPanel != nullptr) {
        // Skipping is offered only to a player whose tutorial is already stored as completed.
        skipPanel->SetActive(gameDataController != nullptr && gameDataController->GetTutorialStatus());
    }
    StartRoutine("WaitForSceneLoad", WaitForSceneLoad());
}

Routine Tutorial::WaitForSceneLoad() {
    // Holds back the first prompt, and with it the stopping of time, until the scene is ready;
    // without a scene controller it goes straight on.
    while (sceneController != nullptr && !sceneController->isSceneReady) {
        co_await NextFrame{};
    }
    StartShowMessage(0.5f, true);
}

void Tutorial::StartShowMessage(float delay, bool pause) {
    StartRoutine("ShowMessage", ShowMessage(delay, pause));
}

// Waits first and reads messageCount afterwards, so callers set the count before or right after
// starting it. A new step may start the next message itself, which makes the sequence a chain of
// routines.
Routine Tutorial::ShowMessage(float delay, bool pause) {
    co_await WaitSeconds{delay};
    if (pause) {
        // Time stops only once the delay is over and stays stopped until AnswerTapPrompt or a skip
        // sets it going.
        engine().time.SetTimeScale(0.0f);
    }
    std::size_t shown = static_cast<std::size_t>(messageCount);
    for (std::size_t i = 0; i < messagePanels.size(); ++i) {
        // Every panel is set, so the previous one goes as the new one comes; a count beyond the
        // last panel turns them all off.
        PanelSwitch::Set(messagePanels[i], i == shown);
    }
    // Counts 0 and 1 fall to the default, since a tap has to move those prompts on.
    switch (messageCount) {
        case 2:
            if (playerMovement != nullptr) {
                // Both taps have been practised twice by now, so real input reaches the player.
                playerMovement->ignoreInput = false;
            }
            // Raised before the next message starts, so that after two seconds it finds panel 3
            // and the first row.
            messageCount = 3;
            StartShowMessage(2.0f, false);
            break;
        case 3:
            // The first row: the centre and the right lane, the left one open.
            messageCount = 4;
            if (spawner != nullptr) {
                spawner->SpawnObstacle(Spawner::Direction::Centre, spawner->centreObstacles);
                spawner->SpawnObstacle(Spawner::Direction::Right, spawner->singleObstacles);
            }
            StartShowMessage(4.0f, false);
            break;
        case 4:
            // The count stays at 4 here; only a pickup raises it to 5, however often the row has
            // to return.
            StartRoutine("WaitAndSpawnCollectableAndObstacle", WaitAndSpawnCollectableAndObstacle(0.0f));
            break;
        case 5:
            StartRoutine("ShowTutorialCompletionMessage", ShowTutorialCompletionMessage());
            break;
        default:
            break;
    }
}

// Shared by both taps: sets time going, makes the player's move and hides the prompt. False means
// no prompt was waiting, and the caller must then leave the count alone.
bool Tutorial::AnswerTapPrompt(bool right) {
    if (engine().time.TimeScale() != 0.0f) {
        return false;  // only a waiting prompt takes the tap
    }
    // Time runs again before the move is made and before the caller starts the next message's
    // delay.
    engine().time.SetTimeScale(1.0f);
    if (playerMovement != nullptr) {
        if (right) {
            playerMovement->SimulateRightClick();
        } else {
            playerMovement->SimulateLeftClick();
        }
    }
    // The count still names the answered prompt, as the callers change it only afterwards.
    if (messageCount >= 0 && static_cast<std::size_t>(messageCount) < messagePanels.size()) {
        PanelSwitch::Set(messagePanels[static_cast<std::size_t>(messageCount)], false);
    }
    return true;
}

void Tutorial::HandleRightTap() {
    if (!AnswerTapPrompt(true)) {
        return;
    }
    ++messageCount;
    StartShowMessage(1.0f, true);
}

// Ends a round of the pair. The counts run 0, 1, then back to 0, 1, and only the second left tap
// goes on to 2.
void Tutorial::HandleLeftTap() {
    if (!AnswerTapPrompt(false)) {
        return;
    }
    if (!tapPromptsShownOnce) {
        // The right and left pair is asked for a second time.
        tapPromptsShownOnce = true;
        messageCount = 0;
        StartShowMessage(1.0f, true);
    } else {
        ++messageCount;
        // No pause this time: message 2 waits for no tap, and AnswerTapPrompt is what would end a
        // stop.
        StartShowMessage(1.0f, false);
    }
}

void Tutorial::ShowNextMessage() {
    ++messageCount;
    StartShowMessage(2.0f, false);
}

// Spawns an obstacle on the left and the collectable in the centre, then listens for whichever
// comes first, pickup or miss.
Routine Tutorial::WaitAndSpawnCollectableAndObstacle(float delay) {
    co_await WaitSeconds{delay};
    if (spawner == nullptr) {
        co_return;
    }
    spawner->SpawnObstacle(Spawner::Direction::Left, spawner->singleObstacles);
    GameObject* drop = spawner->SpawnCollectable(Spawner::Direction::Centre);
    Collectable* collectable = drop != nullptr ? drop->GetComponent<Collectable>() : nullptr;
    if (collectable != nullptr) {
        collectable->OnCollected.Add(this, &Tutorial::HandleElixirCollection);
        collectable->OnPlayerCrossed.Add(this, &Tutorial::HandlePlayerCrossed);
    }
}

// Drops both handlers whichever event fired, so one collectable cannot both raise the count and
// call for another row.
void Tutorial::Unsubscribe(Collectable& collectable) {
    collectable.OnCollected.Remove(this, &Tutorial::HandleElixirCollection);
    collectable.OnPlayerCrossed.Remove(this, &Tutorial::HandlePlayerCrossed);
}

void Tutorial::HandleElixirCollection(Collectable& collectable) {
    Unsubscribe(collectable);
    // From 4 to 5, the completion message.
    ++messageCount;
    StartShowMessage(1.0f, false);
}

void Tutorial::HandlePlayerCrossed(Collectable& collectable) {
    Unsubscribe(collectable);
    // The elixir row comes again until one is picked up.
    StartRoutine("WaitAndSpawnCollectableAndObstacle", WaitAndSpawnCollectableAndObstacle(1.0f));
}

// Closes the tutorial in a fixed order: spikes off, a second for the words, the countdown, then
// the completion is stored and reported before the game scene is asked for.
Routine Tutorial::ShowTutorialCompletionMessage() {
    if (bottomSpikeCollider != nullptr) {
        bottomSpikeCollider->SetEnabled(false);  // nothing ends the run during the closing words
    }
    co_await WaitSeconds{1.0};
    if (completionText != nullptr) {
        completionText->gameObject().SetActive(false);
    }
    // Waits for the countdown to finish, so nothing below happens while it is still showing.
    co_await CountdownDisplay::Show(countdownText);
    if (gameDataController != nullptr) {
        gameDataController->SetTutorialStatus(true);
    }
    if (AchievementsManager::instance != nullptr) {
        AchievementsManager::instance->ReportAchievement(AchievementType::TutorialCompleted);
    }
    LoadGame();
}

void Tutorial::HandleSkipButtonClick() {
    allowReload = false;  // a death during the scene change no longer starts the tutorial over
    LoadGame();
    // A skip may come while a prompt holds time at 0; no tap will answer that prompt now, so time
    // is set going here.
    if (engine().time.TimeScale() == 0.0f) {
        engine().time.SetTimeScale(1.0f);
    }
}

void Tutorial::LoadGame() {
    if (sceneController != nullptr) {
        sceneController->LoadSceneByName("Game");
    }
}

}  // namespace rr
