// The menu's carousel of characters as the game builds it: browsing by taps and drags, starting a
// run with the centred character, and buying one through the unlock question and its ceremony.
#include <string>

#include <gtest/gtest.h>

#include "content/characters/Roster.h"
#include "content/scenes/GameScenes.h"
#include "game/characters/CharactersScrollList2.h"
#include "game/characters/CharactersScrollListItem2.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class CarouselTest : public GameFixture {
protected:
    // Into the menu with the first `owned` characters owned and `elixir` in the wallet.
    void OpenMenu(int owned, int elixir, bool turbo = false) {
        Boot(3);
        GameScenes::Register(engine());
        std::string flags;
        for (int i = 0; i < 13; ++i) {
            flags += std::string(i > 0 ? "," : "") + (i < owned ? "true" : "false");
        }
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetInt("Elixir", elixir);
        engine().prefs.SetInt("FastMode", turbo ? 1 : 0);
        engine().prefs.SetString("CharactersUnlocked", flags);
        LoadScene("Splash");
        for (int i = 0;
             i < 600 && !(engine().scenes.ActiveSceneName() == "MainMenu" &&
                          SceneController::instance != nullptr && SceneController::instance->isSceneReady);
             ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
        list = engine().Find("Canvas/Characters")->GetComponent<CharactersScrollList2>();
    }
    static std::string Panel(int index) {
        return "Canvas/Characters/Carousel/Content/Panel" + std::to_string(index);
    }
    bool Shown(const std::string& path) {
        GameObject* object = engine().Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    void Settle() { StepSeconds(1.0); }

    CharactersScrollList2* list = nullptr;
};

TEST_F(CarouselTest, ASideTapOnlyBringsItsPanelToTheCentreAndASecondTapSwims) {
    OpenMenu(2, 0);
    EXPECT_EQ(list->GetSelectedCharacterIndex(), 0);
    ASSERT_TRUE(Click(Panel(1) + "/CharacterButton"));
    Settle();
    EXPECT_EQ(list->GetSelectedCharacterIndex(), 1);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu") << "the first tap only moves";
    EXPECT_NEAR(engine().Find(Panel(1))->transform().localScale.x, 1.0f, 1e-3f) << "centred at full size";
    EXPECT_NEAR(engine().Find(Panel(0))->transform().localScale.x, 0.7f, 1e-3f) << "a neighbour smaller";
    ASSERT_TRUE(Click(Panel(1) + "/CharacterButton"));
    for (int i = 0; i < 240 && engine().scenes.ActiveSceneName() != "Game"; ++i) {
        StepFrames(1);
    }
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "Game");
    EXPECT_EQ(engine().prefs.GetInt("SelectedCharacter"), 1);
}

TEST_F(CarouselTest, ADragOfMoreThanAQuarterPanelGoesToTheNextOne) {
    OpenMenu(1, 0);
    auto centre = engine().ui.ElementCentre("Canvas/Characters/Carousel", engine().screen);
    ASSERT_TRUE(centre.has_value());
    glm::vec2 from{centre->x * engine().screen.width, (1.0f - centre->y) * engine().screen.height};
    engine().input.Push(InputEvent{InputEvent::Type::PointerDown, from, 0, Key::Back});
    StepFrames(1);
    for (int step = 1; step <= 10; ++step) {
        glm::vec2 at = from - glm::vec2(14.0f * static_cast<float>(step), 0.0f);  // 140 px left
        engine().input.Push(InputEvent{InputEvent::Type::PointerMove, at, 0, Key::Back});
        StepFrames(1);
    }
    engine().input.Push(
        InputEvent{InputEvent::Type::PointerUp, from - glm::vec2(140.0f, 0.0f), 0, Key::Back});
    Settle();
    EXPECT_EQ(list->GetSelectedCharacterIndex(), 1);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu") << "a drag is no tap";
}

TEST_F(CarouselTest, ExactlyThePriceOpensTheQuestionAndTheCeremonyPaysAndUnlocks) {
    const int price = kRoster[2].cost;
    OpenMenu(2, price);
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    Settle();
    EXPECT_EQ(engine().Find(Panel(2) + "/LockIndicator")->GetComponent<Image>()->sprite, "PriceTag")
        << "centred, the padlock turns into the price";
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    ASSERT_TRUE(Shown("Canvas/CharacterUnlockAlert"));
    EXPECT_NE(engine()
                  .Find("Canvas/CharacterUnlockAlert/Card/Message")
                  ->GetComponent<Text>()
                  ->text.find(std::to_string(price)),
              std::string::npos);
    ASSERT_TRUE(Click("Canvas/CharacterUnlockAlert/Card/YesButton"));
    EXPECT_FALSE(Shown("Canvas/CharacterUnlockAlert"));
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), 0) << "paid when the ceremony starts";
    EXPECT_TRUE(list->isUnlocking);
    Click(Panel(2) + "/CharacterButton");  // ignored during the ceremony
    StepSeconds(2.3);
    EXPECT_TRUE(GameDataController::instance->GetCharacterUnlockStatus(2)) << "stored at 2.2 s";
    EXPECT_EQ(engine().Find(Panel(2) + "/CharacterButton")->GetComponent<Image>()->color, glm::vec4(1.0f));
    EXPECT_TRUE(list->isUnlocking);
    StepSeconds(1.0);
    EXPECT_FALSE(list->isUnlocking) << "over after 3.2 s";
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
}

TEST_F(CarouselTest, OneElixirShortOpensTheShopAlertAndPaysNothing) {
    const int price = kRoster[2].cost;
    OpenMenu(2, price - 1);
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    Settle();
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    EXPECT_FALSE(Shown("Canvas/CharacterUnlockAlert"));
    ASSERT_TRUE(Shown("Canvas/GoToShopAlert"));
    ASSERT_TRUE(Click("Canvas/GoToShopAlert/Card/ShopButton"));
    StepFrames(1);
    EXPECT_FALSE(Shown("Canvas/GoToShopAlert"));
    EXPECT_TRUE(Shown("Canvas/ShopSlider/ShopPanel")) << "the shop comes in";
    EXPECT_EQ(engine().prefs.GetInt("Elixir"), price - 1);
}

TEST_F(CarouselTest, InTurboOnlyTheCentredPanelIsTintedAndAnimatesFaster) {
    OpenMenu(2, 0, true);
    StepFrames(2);
    auto disc = [&](int i) {
        return engine().Find(Panel(i) + "/PlayBackground")->GetComponent<Image>()->color;
    };
    auto speed = [&](int i) {
        return engine().Find(Panel(i) + "/CharacterButton")->GetComponent<Animator>()->speed;
    };
    EXPECT_FLOAT_EQ(disc(0).b, 0.015686275f);
    EXPECT_FLOAT_EQ(disc(1).b, 1.0f);
    EXPECT_FLOAT_EQ(speed(0), 1.5f);
    EXPECT_FLOAT_EQ(speed(1), 1.0f);
}

}  // namespace
}  // namespace rr::test
