/*
 * Swaps the background look as the score climbs, using two layers that take turns in front. Start
 * picks the milestone settings for the current mode, caches both layers' components and installs
 * the clips. From then on score events reach HandleScoreChange, which starts a fade and sets the
 * next milestone. The counter bgChanges is both the number of changes made and the index of the
 * next look.
 */
#include "game/world/BgChanger.h"

#include <algorithm>

#include "game/characters/AssetManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/ScoreManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace rr {

namespace {

constexpr const char* kDefaultClip = "BgStreamAnimationDefault";

}  // namespace

void BgChanger::OnEnable() {
    ScoreManager::OnScoreChange.Add(this, &BgChanger::HandleScoreChange);
}

void BgChanger::OnDisable() {
    ScoreManager::OnScoreChange.Remove(this, &BgChanger::HandleScoreChange);
}

void BgChanger::Start() {
    gameDataController = GameDataController::instance;
    assetManager = AssetManager::instance;
    bool fastMode = gameDataController != nullptr && gameDataController->GetFastModeStatus();
    initialbgChangeScore = fastMode ? initialbgChangeScoreFastMode : initialbgChangeScoreNormalMode;
    minScoreChangeDeviation = fastMode ? minScoreChangeDeviationFastMode : minScoreChangeDeviationNormalMode;
    maxScoreChangeDeviation = fastMode ? maxScoreChangeDeviationFastMode : maxScoreChangeDeviationNormalMode;
    bgChanges = 0;
    currentBGChangeScore = initialbgChangeScore;
    maxBgChanges = static_cast<std::int32_t>(bgAnimationStates.size());
    if (bgStreamA == nullptr || bgStreamB == nullptr) {
        engine().log.Error("BgChanger: needs both background layers; the background stays as it is");
        // With zero, HandleScoreChange returns before it touches a missing layer, because
        // bgChanges has already reached the limit.
        maxBgChanges = 0;
        return;
    }
    bgStreamImageA = bgStreamA->GetComponent<SpriteRenderer>();
    bgStreamImageB = bgStreamB->GetComponent<SpriteRenderer>();
    bgStreamAnimationA = bgStreamA->GetComponent<Animator>();
    bgStreamAnimationB = bgStreamB->GetComponent<Animator>();
    if (bgStreamImageA == nullptr || bgStreamImageB == nullptr || bgStreamAnimationA == nullptr ||
        bgStreamAnimationB == nullptr) {
        engine().log.Error("BgChanger: a background layer lacks its sprite or animation; no changes");
        maxBgChanges = 0;
        return;
    }
    SetUpAnimations();
}

void BgChanger::SetUpAnimations() {
    bgAnimationStateIds.clear();
    for (Animator* animation : {bgStreamAnimationA, bgStreamAnimationB}) {
        if (assetManager != nullptr && assetManager->bgStreamDefaultAnimationClip) {
            animation->OverrideClip(kDefaultClip, assetManager->bgStreamDefaultAnimationClip);
        }
        for (const std::string& look : bgAnimationStates) {
            const AnimationClipRef* clip = nullptr;
            if (assetManager != nullptr) {
                // Packaged clips are keyed by the look's name plus "AB", while the animator's own
                // clip, overridden below, goes by the bare name.
                auto found = assetManager->bgStreamAnimationClips.find(look + "AB");
                if (found != assetManager->bgStreamAnimationClips.end()) {
                    clip = &found->second;
                }
            }
            if (clip != nullptr) {
                animation->OverrideClip(look, *clip);
            } else if (animation == bgStreamAnimationA) {
                // Logged on the first layer's pass only, so a missing clip gives one warning
                // instead of two.
                engine().log.Warning("BgChanger: no packaged clip for the look " + look +
                                     "; it keeps its built-in one");
            }
        }
    }
    for (const std::string& look : bgAnimationStates) {
        // Kept in the order of bgAnimationStates, so one bgChanges value picks both the hash to
        // play and the name to trace.
        bgAnimationStateIds.push_back(Animator::StringToHash(look));
    }
}

void BgChanger::HandleScoreChange(std::int32_t score) {
    // Reached or passed: a score that jumps over the milestone must not stop the changes for the run.
    if (score == 0 || score < currentBGChangeScore || bgChanges >= maxBgChanges) {
        return;
    }
    if (fadingImage != nullptr) {
        // A routine left running would call FinishFade later and switch off a layer that is in use
        // again. Once the fade is closed, only its newer layer is active, which the aShown test
        // below relies on.
        StopRoutine("FadeOutBg");
        FinishFade(*fadingImage, *fadingTo);
    }
    bool aShown = bgStreamA->activeSelf();
    GameObject* newLayer = aShown ? bgStreamB : bgStreamA;
    SpriteRenderer* oldImage = aShown ? bgStreamImageA : bgStreamImageB;
    Animator* newAnimation = aShown ? bgStreamAnimationB : bgStreamAnimationA;
    // The old layer stays in front while it fades, so the new one shows through it.
    oldImage->sortingOrder = kFrontOrder;
    newLayer->GetComponent<SpriteRenderer>()->sortingOrder = kBackOrder;
    fadingImage = oldImage;
    fadingTo = newLayer;
    StartRoutine("FadeOutBg", FadeOutBg(oldImage, newLayer));
    newLayer->SetActive(true);
    newAnimation->Play(bgAnimationStateIds[static_cast<std::size_t>(bgChanges)]);
    if (engine().trace.IsOpen()) {
        engine().trace.Emit("background", {{"look", bgAnimationStates[static_cast<std::size_t>(bgChanges)]},
                                           {"score", score}});
    }
    // One event changes the look at most once; if the score is already past the next milestone
    // too, the next event makes that change.
    ++bgChanges;
    // With the default settings and draws of 3 and 5, the milestones are 7, then 7 + 7 + 3 = 17,
    // then 7 + 17 + 5 = 29. The sum builds on the old milestone, not on the score that passed it,
    // so an overshoot does not shift later ones.
    currentBGChangeScore = initialbgChangeScore + currentBGChangeScore +
                           engine().random.Range(minScoreChangeDeviation, maxScoreChangeDeviation);
}

Routine BgChanger::FadeOutBg(SpriteRenderer* oldImage, GameObject* newLayer) {
    float elapsed = 0.0f;
    float progress = 0.0f;
    while (progress <= 1.0f) {
        elapsed += engine().time.DeltaTime();
        // At 3 s, 1.5 s elapsed gives progress 0.5 and alpha 0.5. A transitionTime of zero or less
        // gives 2.0, which hides the old layer at once and ends the loop after a single pass.
        progress = transitionTime > 0.0f ? elapsed / transitionTime : 2.0f;
        oldImage->color.a = std::clamp(1.0f - progress, 0.0f, 1.0f);
        co_await NextFrame{};
    }
    FinishFade(*oldImage, *newLayer);
}

void BgChanger::FinishFade(SpriteRenderer& oldImage, GameObject& newLayer) {
    newLayer.GetComponent<SpriteRenderer>()->sortingOrder = kFrontOrder;
    oldImage.sortingOrder = kBackOrder;
    oldImage.gameObject().SetActive(false);
    // Restores the alpha the fade took away, so the layer is opaque when it is next brought in;
    // the colour is reset to white as well.
    oldImage.color = glm::vec4(1.0f);
    fadingImage = nullptr;
    fadingTo = nullptr;
}

}  // namespace rr
