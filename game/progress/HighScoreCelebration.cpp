/*
 * Swaps the shared clip into each piece's animator, then runs two routines in turn: the first
 * shows the pieces in a fixed order and hides them, the second waits for the sound before
 * switching the whole object off.
 */
#include "game/progress/HighScoreCelebration.h"

#include "game/characters/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {

struct Step {
    std::size_t piece;
    double wait;  // game seconds after it appears
};
// Each piece index from 0 to 7 appears once. The waits add up: piece 0 shows at 0 s, 5 at 0.1, 3
// at 0.5, and 7 at 2.0, and all are hidden at 3.0.
constexpr std::array<Step, 8> kOrder{
    {{0, 0.1}, {5, 0.4}, {3, 0.5}, {1, 0.1}, {6, 0.4}, {2, 0.1}, {4, 0.4}, {7, 1.0}}};

}  // namespace

void HighScoreCelebration::Start() {
    AssetManager* assets = AssetManager::instance;
    for (GameObject* piece : highScoreAnimationObjects) {
        Animator* animator = piece != nullptr ? piece->GetComponent<Animator>() : nullptr;
        if (animator != nullptr && assets != nullptr && assets->highScoreCelebrationAnimationClip) {
            animator->OverrideClip(highScoreCelebrationAnimationClipName,
                                   assets->highScoreCelebrationAnimationClip);
        }
    }
    StartRoutine("StartCelebration", StartCelebration());
    if (audioSource != nullptr) {
        audioSource->Play();
    }
}

Routine HighScoreCelebration::StartCelebration() {
    for (const Step& step : kOrder) {
        // An empty slot shows nothing but its wait still passes, so the later pieces keep their
        // timing.
        if (GameObject* piece = highScoreAnimationObjects[step.piece]) {
            piece->SetActive(true);
        }
        co_await WaitSeconds{step.wait};
    }
    for (GameObject* piece : highScoreAnimationObjects) {
        if (piece != nullptr) {
            piece->SetActive(false);
        }
    }
    StartRoutine("WaitForSfxToFinish", WaitForSfxToFinish());
}

Routine HighScoreCelebration::WaitForSfxToFinish() {
    // With no audio source the loop ends at once and the object goes away.
    while (audioSource != nullptr && audioSource->isPlaying()) {
        co_await NextFrame{};
    }
    gameObject().SetActive(false);
}

}  // namespace rr
