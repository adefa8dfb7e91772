/*
 * Checks that the menu title plays the clip held by the AssetManager in place of one named state's
 * clip, and that this stays with its own Animator. The fixture loads Start first, so that
 * AssetManager::instance exists, and puts the packaged clip there. The test then loads MainMenu
 * for each name and compares the title's Animator with a second one that shares its controller.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/characters/AssetManager.h"
#include "game/screen/Title.h"
#include "platform/animation/Animator.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class TitleTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Start",
                 [](Scene& scene) { scene.CreateObject("AssetManager").AddComponent<AssetManager>(); });
        // The scene is built when it is loaded, so it reads clipName at that moment and points
        // title and other at the new Animators. Set clipName before LoadScene, and don't keep the
        // pointers across a load.
        AddScene("MainMenu", [this](Scene& scene) {
            auto controller = std::make_shared<AnimatorController>();
            controller->states = {{"TitleAnimation", MakePlaceholderClip("TitleAnimation", 1.0f, true), 1.0f},
                                  {"TitleIntro", MakePlaceholderClip("TitleIntro", 1.0f, false), 1.0f}};
            controller->defaultState = "TitleAnimation";
            GameObject& titleObject = scene.CreateObject("Title");
            title = &titleObject.AddComponent<Animator>();
            title->controller = controller;
            auto& behaviour = titleObject.AddComponent<Title>();
            behaviour.titleAnimation = title;
            // An empty name is not written to the behaviour, because that would overwrite the
            // default which the first case tests.
            if (!clipName.empty()) {
                behaviour.animationClipName = clipName;
            }
            // Another user of the same controller, such as the credits' title.
            other = &scene.CreateObject("CreditsTitle").AddComponent<Animator>();
            other->controller = controller;
        });
        Boot();
        LoadScene("Start");
        // The clip has to be in place before MainMenu is loaded. Its name differs from both
        // states, so it can't be mistaken for a placeholder.
        packaged = MakePlaceholderClip("TitleAnimationAB", 2.0f, true);
        AssetManager::instance->titleAnimationClip = packaged;
    }

    std::string clipName;  // empty: the behaviour's own default
    AnimationClipRef packaged;
    Animator* title = nullptr;
    Animator* other = nullptr;
};

TEST_F(TitleTest, ItsOwnAnimatorPlaysThePackagedClipInTheNamedState) {
    struct Case {
        const char* clipName;
        const char* replaced;
        const char* kept;
    };
    const Case cases[] = {{"", "TitleAnimation", "TitleIntro"},
                          {"TitleIntro", "TitleIntro", "TitleAnimation"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.clipName + "\"");
        clipName = c.clipName;
        LoadScene("MainMenu");
        StepFrames(1);
        EXPECT_EQ(title->StateClip(c.replaced), packaged);
        // The state that was not named still has a clip called after itself, which shows that one
        // state was replaced and not both.
        ASSERT_NE(title->StateClip(c.kept), nullptr);
        EXPECT_EQ(title->StateClip(c.kept)->name, c.kept);
        // Both Animators hold the same controller object, so a clip swapped inside the controller
        // would show up here too. The replacement has to belong to the title's Animator alone.
        for (const char* state : {"TitleAnimation", "TitleIntro"}) {
            ASSERT_NE(other->StateClip(state), nullptr);
            EXPECT_EQ(other->StateClip(state)->name, state);
        }
    }
}

}  // namespace
}  // namespace rr::test
