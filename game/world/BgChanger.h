#pragma once
// The run's stream background changes its look at score milestones by cross-fading two layers: the
// shown layer fades out over `transitionTime` of game time and reveals the other, already playing
// the next look, which then comes to the front. The first change is at the mode's initial score,
// each later one the initial score plus a random gap after the previous milestone, until every look
// of `bgAnimationStates` has been shown once. A score that passes a milestone without landing on it
// (a tree's two points) changes the look all the same. The layers are world-space sprites riding
// with the camera; the front one is drawn with the higher sorting order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace rr {

class Animator;
class AssetManager;
class GameDataController;
class SpriteRenderer;

class BgChanger : public Behaviour {
public:
    GameObject* bgStreamA = nullptr;
    GameObject* bgStreamB = nullptr;
    std::vector<std::string> bgAnimationStates;

    std::int32_t initialbgChangeScoreNormalMode = 7;
    std::int32_t minScoreChangeDeviationNormalMode = 2;
    std::int32_t maxScoreChangeDeviationNormalMode = 6;
    std::int32_t initialbgChangeScoreFastMode = 7;
    std::int32_t minScoreChangeDeviationFastMode = 2;
    std::int32_t maxScoreChangeDeviationFastMode = 6;
    float transitionTime = 3.0f;

    GameDataController* gameDataController = nullptr;
    AssetManager* assetManager = nullptr;

    std::int32_t bgChanges = 0;
    std::int32_t maxBgChanges = 0;
    std::int32_t currentBGChangeScore = 0;
    Animator* bgStreamAnimationA = nullptr;
    Animator* bgStreamAnimationB = nullptr;
    SpriteRenderer* bgStreamImageA = nullptr;
    SpriteRenderer* bgStreamImageB = nullptr;
    std::int32_t initialbgChangeScore = 0;
    std::int32_t minScoreChangeDeviation = 0;
    std::int32_t maxScoreChangeDeviation = 0;
    std::vector<int> bgAnimationStateIds;

    // Sorting orders of the layer in front and the one behind it.
    static constexpr int kFrontOrder = 1;
    static constexpr int kBackOrder = 0;

    void HandleScoreChange(std::int32_t score);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUpAnimations();
    Routine FadeOutBg(SpriteRenderer* oldImage, GameObject* newLayer);
    // Ends a cross-fade at once: the new layer to the front, the old one off and opaque again.
    void FinishFade(SpriteRenderer& oldImage, GameObject& newLayer);

    // The cross-fade in progress, if any, so a change that comes before it ends finishes it first.
    SpriteRenderer* fadingImage = nullptr;
    GameObject* fadingTo = nullptr;
};

}  // namespace rr
