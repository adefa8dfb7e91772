// The menu's carousel of characters as the game builds it: browsing by taps and drags, starting a
// run with the centred character, and buying one through the unlock question and its ceremony.
#include <string>

#include <gtest/gtest.h>

#include "content/characters/Roster.h"
#include "content/scenes/GameScenes.h"
#include "game/characters/CharactersScrollList2.h"
#include "game/characters/CharactersScrollListItem2.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/GameDataController.h"
#include "game/run/SceneController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

// Drives the menu's carousel through a booted game with simulated taps, drags and time, then
// checks the outcome in three places: the objects on screen, the stored preferences and the active
// scene. OpenMenu writes the preferences first and only then walks to the menu, so the carousel is
// built from them. Where the tests buy or start a run, they tap twice, once to centre a panel and
// once to act on it, with Settle between so the scroll has come to rest. Reopen closes and boots
// the game on the same data folder, after which ReachMenu must run before `list` is used again.
class CarouselTest : public MenuFixture {
protected:
    // Into the menu with the first `owned` characters owned and `elixir` in the wallet.
    void OpenMenu(int owned, int elixir, bool turbo = false) {
        BootPastConsent();
        std::string flags;
        // One flag for each of the thirteen characters, joined by commas with none at the end: two
        // owned gives "true,true,false,..." with eleven times false.
        for (int i = 0; i < 13; ++i) {
            flags += std::string(i > 0 ? "," : "") + (i < owned ? "true" : "false");
        }
        // With the tutorial marked as watched, a tap on an owned character leads to Game; the
        // welcome test leaves this unset and ends up in Tutorial.
        engine().prefs.SetInt("TutorialWatched", 1);
        engine().prefs.SetInt("Elixir", elixir);
        engine().prefs.SetInt("FastMode", turbo ? 1 : 0);
        engine().prefs.SetString("CharactersUnlocked", flags);
        ReachMenu();
    }
    // From the splash into the menu, on whatever the data folder holds.
    void ReachMenu() {
        ASSERT_NO_FATAL_FAILURE(MenuFixture::ReachMenu());
        // Fetched anew on each arrival, since the component belongs to the menu scene just loaded
        // and a pointer from before a Reopen is dead.
        list = engine().Find("Canvas/Characters")->GetComponent<CharactersScrollList2>();
    }
    static std::string Panel(int index) {
        return "Canvas/Characters/Carousel/Content/Panel" + std::to_string(index);
    }
    void Settle() { StepSeconds(1.0); }
    // The price on the tag's body, right of its hole, and only while the tag shows.
    void ExpectPriceTagShown(int index, int price) {
        GameObject* tag = engine().Find(Panel(index) + "/LockIndicator");
        GameObject* written = engine().Find(Panel(index) + "/LockIndicator/Price");
        ASSERT_TRUE(tag != nullptr && written != nullptr);
        const Text& text = *written->GetComponent<Text>();
        // The price is written even while the padlock shows; what changes with the sprite is
        // whether the text is enabled, so both are checked apart.
        EXPECT_EQ(text.text, std::to_string(price));
        bool onTag = tag->GetComponent<Image>()->sprite == "UiPriceTag";
        EXPECT_EQ(text.enabled(), onTag);
        auto tagRect = engine().ui.ElementRect(*tag, engine().screen);
        auto textRect = engine().ui.ElementRect(*written, engine().screen);
        ASSERT_TRUE(tagRect && textRect);
        // Both rectangles are in screen pixels, so they compare without dividing by the canvas
        // scale. The left edge must move before the width shrinks, as it needs the full width: a
        // tag 100 wide from x 50 gives a body from 70 to 150.
        UiRect body = tagRect->first;
        // Right of the string hole (the tag's left fifth), inside the rest.
        body.min.x += body.size.x * 0.2f;
        body.size.x *= 0.8f;
        EXPECT_TRUE(body.Contains(textRect->first.min) && body.Contains(textRect->first.max()));
    }
    // The game is closed and started again on the same data folder.
    void Reopen() {
        // No scene is loaded here, so a test can read what the closed game had stored before the
        // menu runs and has a chance to change it.
        Shutdown();
        Boot(3);
        GameScenes::Register(engine());
    }
    bool StoredUnlock(int index) {
        // The added comma lets the last flag match "true," like the others. For "true,false,true"
        // and index 2 the start moves from 0 to 5 to 11, where "true," is found.
        std::string text = engine().prefs.GetString("CharactersUnlocked") + ",";
        std::size_t start = 0;
        for (int i = 0; i < index && start != std::string::npos; ++i) {
            start = text.find(',', start);
            start = start == std::string::npos ? start : start + 1;
        }
        // The npos check has to come first, because compare throws on a start beyond the text. A
        // list too short for the index, or an empty one, counts as not unlocked.
        return start != std::string::npos && text.compare(start, 5, "true,") == 0;
    }
    bool Revealed(int index) {
        // A revealed character is drawn in plain white, its picture's own colours; any other tint
        // counts as still hidden.
        return engine().Find(Panel(index) + "/CharacterButton")->GetComponent<Image>()->color ==
               glm::vec4(1.0f);
    }
    void StepUntilUnlocking() {
        // Going frame by frame stops on the first frame that shows the ceremony running, so a
        // caller's next wait is measured from its start. After 300 frames without one the test
        // fails.
        for (int i = 0; i < 300 && !list->isUnlocking; ++i) {
            StepFrames(1);
        }
        ASSERT_TRUE(list->isUnlocking);
    }

    CharactersScrollList2* list = nullptr;
};

TEST_F(CarouselTest, ASideTapOnlyBringsItsPanelToTheCentreAndASecondTapSwims) {
    // Both characters are owned, so the second tap starts a run and does not ask about a purchase.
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
    // Only the first character is owned, so the drag also shows that a locked panel can be browsed
    // to.
    OpenMenu(1, 0);
    auto centre = engine().ui.ElementCentre("Canvas/Characters/Carousel", engine().screen);
    ASSERT_TRUE(centre.has_value());
    // The centre comes as fractions of the screen, while pointer events take pixels with y counted
    // from the other edge: a y of 0.25 on a screen 1920 high becomes 1440.
    glm::vec2 from{centre->x * engine().screen.width, (1.0f - centre->y) * engine().screen.height};
    engine().input.Push(InputEvent{InputEvent::Type::PointerDown, from, 0, Key::Back});
    StepFrames(1);
    // One move of 14 px per frame, so the carousel sees a finger travelling and not a single jump.
    for (int step = 1; step <= 10; ++step) {
        glm::vec2 at = from - glm::vec2(14.0f * static_cast<float>(step), 0.0f);  // 140 px left
        engine().input.Push(InputEvent{InputEvent::Type::PointerMove, at, 0, Key::Back});
        StepFrames(1);
    }
    // Released exactly where the last move ended, so letting go adds no distance of its own.
    engine().input.Push(
        InputEvent{InputEvent::Type::PointerUp, from - glm::vec2(140.0f, 0.0f), 0, Key::Back});
    Settle();
    EXPECT_EQ(list->GetSelectedCharacterIndex(), 1);
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu") << "a drag is no tap";
}

TEST_F(CarouselTest, ExactlyThePriceOpensTheQuestionAndTheCeremonyPaysAndUnlocks) {
    // With two characters owned, index 2 is the first locked one. A wallet of exactly its price
    // tests the edge of what is affordable.
    const int price = kRoster[2].cost;
    OpenMenu(2, price);
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    Settle();
    EXPECT_EQ(engine().Find(Panel(2) + "/LockIndicator")->GetComponent<Image>()->sprite, "UiPriceTag")
        << "centred, the padlock turns into the price tag";
    ExpectPriceTagShown(2, price);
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
    // Must stop the test when no event was traced, since back() on an empty list is undefined.
    ASSERT_FALSE(TraceEvents("elixir").empty());
    EXPECT_EQ(TraceEvents("elixir").back()["cause"], "purchase");
    EXPECT_EQ(TraceEvents("elixir").back()["value"], 0);
    EXPECT_TRUE(StoredUnlock(2)) << "owned from the same moment";
    EXPECT_TRUE(list->isUnlocking);
    Click(Panel(2) + "/CharacterButton");  // ignored during the ceremony
    // The waits add up to 2.0, 2.3 and 3.3 s, one on each side of the reveal at 2.2 s and the last
    // just past the end at 3.2 s.
    StepSeconds(2.0);
    EXPECT_FALSE(Revealed(2)) << "the ceremony reveals it at 2.2 s";
    StepSeconds(0.3);
    EXPECT_TRUE(Revealed(2));
    EXPECT_TRUE(list->isUnlocking);
    StepSeconds(1.0);
    EXPECT_FALSE(list->isUnlocking) << "over after 3.2 s";
    EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
}

TEST_F(CarouselTest, AGameClosedDuringAPurchaseKeepsBothThePriceAndTheCharacter) {
    const int price = kRoster[2].cost;
    // Five over the price leaves a remainder that can't be mistaken: 5 means paid once, price + 5
    // means not paid.
    OpenMenu(2, price + 5);
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    Settle();
    ASSERT_TRUE(Click(Panel(2) + "/CharacterButton"));
    ASSERT_TRUE(Click("Canvas/CharacterUnlockAlert/Card/YesButton"));
    StepSeconds(1.0);
    ASSERT_TRUE(list->isUnlocking);
    ASSERT_FALSE(Revealed(2)) << "closed before the ceremony's reveal";

    Reopen();
    // The default of -1 tells a missing value from a stored one.
    EXPECT_EQ(engine().prefs.GetInt("Elixir", -1), 5);
    EXPECT_TRUE(StoredUnlock(2));
    ReachMenu();
    StepFrames(2);
    EXPECT_TRUE(Revealed(2));
    EXPECT_FALSE(list->isUnlocking);
    EXPECT_EQ(GameDataController::instance->GetElixir(), 5);
}

TEST_F(CarouselTest, AGameClosedDuringTheWelcomeKeepsTheFreeCharacterOrWelcomesAgain) {
    enum class Moment { BeforeTheCeremony, AsItStarts, BeforeItsReveal };
    for (Moment moment : {Moment::BeforeTheCeremony, Moment::AsItStarts, Moment::BeforeItsReveal}) {
        SCOPED_TRACE(static_cast<int>(moment));
        // Booted by hand, because OpenMenu would store the unlock flags and the watched tutorial,
        // and this game has to be on its first opening.
        Boot(3);
        GameScenes::Register(engine());
        engine().prefs.SetInt("FirstOpen", 1);
        engine().prefs.SetInt("AdConsent", 1);
        ReachMenu();
        if (moment == Moment::BeforeTheCeremony) {
            StepSeconds(0.5);
            ASSERT_FALSE(list->isUnlocking);
        } else {
            StepUntilUnlocking();
            // The ceremony's reveal comes at 2.2 s, so 0.1 s is just after its start and 2.0 s
            // just before the reveal.
            StepSeconds(moment == Moment::AsItStarts ? 0.1 : 2.0);
            ASSERT_FALSE(Revealed(0));
        }

        Reopen();
        // The start of the ceremony is the dividing line: from then on the character is stored as
        // owned and the first opening as over, whether or not the reveal was seen.
        bool welcomed = moment != Moment::BeforeTheCeremony;
        EXPECT_EQ(engine().prefs.GetInt("FirstOpen", -1), welcomed ? 0 : 1);
        EXPECT_EQ(StoredUnlock(0), welcomed);
        ReachMenu();
        StepSeconds(4.5);  // a welcome that has not happened yet happens now, 1 s + 3.2 s
        EXPECT_TRUE(StoredUnlock(0));
        EXPECT_EQ(engine().prefs.GetInt("FirstOpen", -1), 0);
        EXPECT_FALSE(list->isUnlocking);
        ASSERT_TRUE(Click(Panel(0) + "/CharacterButton"));
        for (int i = 0; i < 240 && engine().scenes.ActiveSceneName() == "MainMenu"; ++i) {
            StepFrames(1);
        }
        EXPECT_EQ(engine().scenes.ActiveSceneName(), "Tutorial") << "a run starts with the free character";
        Shutdown();
        // Emptied after the shutdown, so that the next moment begins as a first opening again and
        // inherits no unlock.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
}

TEST_F(CarouselTest, TheFreeCharacterAwaitingItsWelcomeIsNeverCalledLocked) {
    Boot(3);
    GameScenes::Register(engine());
    engine().prefs.SetInt("FirstOpen", 1);
    engine().prefs.SetInt("AdConsent", 1);
    ReachMenu();
    auto hint = [&] { return engine().Find("Canvas/TapToStart")->GetComponent<Text>()->text; };
    StepSeconds(0.5);
    ASSERT_FALSE(Revealed(0));
    EXPECT_EQ(hint(), "") << "the player's own character, before its welcome";
    // 5 s in all since the menu, past the 1 s wait and the 3.2 s ceremony.
    StepSeconds(4.5);
    EXPECT_EQ(hint(), "Tap to start");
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
    // Blue is the channel that tells the tint from white: almost none on the centred disc, full on
    // its neighbour.
    EXPECT_FLOAT_EQ(disc(0).b, 0.015686275f);
    EXPECT_FLOAT_EQ(disc(1).b, 1.0f);
    EXPECT_FLOAT_EQ(speed(0), 1.5f);
    EXPECT_FLOAT_EQ(speed(1), 1.0f);
}

TEST_F(CarouselTest, TheTutorialEntryAfterTheLastCharacterOpensTheTutorialSkippableOnceWatched) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched before" : "never watched");
        OpenMenu(2, 0);
        // Has to follow OpenMenu, which stores the tutorial as watched on both passes.
        GameDataController::instance->SetTutorialStatus(watched);
        const std::string entry = "Canvas/Characters/Carousel/Content/TutorialPanel";
        ASSERT_NE(engine().Find(entry), nullptr);
        const auto& panels = list->scrollSnap->Panels();
        ASSERT_EQ(panels.size(), 14u);
        EXPECT_EQ(panels.back(), engine().Find(entry)) << "after the thirteen characters";
        // Centres the last character, so that the tutorial's entry at index 13 is the side
        // neighbour and the first tap can only move to it.
        list->scrollSnap->GoToPanel(12);
        Settle();
        ASSERT_TRUE(Click(entry + "/TutorialButton"));
        Settle();
        EXPECT_EQ(list->scrollSnap->CurrentPanel(), 13);
        EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu") << "a tap from the side only centres it";
        list->ShowPlayIndicator();  // a press on the carousel area while the entry is centred

        ASSERT_TRUE(Click(entry + "/TutorialButton"));
        // The scene's name alone is not enough: the wait also lasts until the controller reports
        // the scene ready, before the skip panel is judged.
        for (int i = 0; i < 240 && !(engine().scenes.ActiveSceneName() == "Tutorial" &&
                                     SceneController::instance->isSceneReady);
             ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), "Tutorial");
        GameObject* skip = engine().Find("Canvas/SkipPanel");
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->activeSelf(), watched);
        if (watched) {
            StepSeconds(1.0);
            ASSERT_TRUE(Click("Canvas/SkipPanel"));
            for (int i = 0; i < 240 && engine().scenes.ActiveSceneName() != "Game"; ++i) {
                StepFrames(1);
            }
            EXPECT_EQ(engine().scenes.ActiveSceneName(), "Game") << "skipped straight into a run";
        }
        Shutdown();
    }
}

// The words under the carousel say what a tap on the centred panel does: start a run with a character
// the player owns, or what a locked one costs. They follow the carousel, an unlock and the language.
TEST_F(CarouselTest, TheHintUnderTheCarouselNamesTheCentredLockedCharactersPrice) {
    OpenMenu(2, 0);
    auto hint = [&] { return engine().Find("Canvas/TapToStart")->GetComponent<Text>()->text; };
    // Built from the texts of the language current at the time of the call, so the same helper
    // gives the expected words after the switch to French.
    auto price = [&](int i) {
        return LocalizationManager::TextOf("unlockMsg") + " " + std::to_string(list->characters[i].cost) +
               " " + LocalizationManager::TextOf("elixirLower");
    };
    const std::string tapToStart = LocalizationManager::TextOf("tap_to_start");
    ASSERT_EQ(tapToStart, "Tap to start");
    struct Case {
        int centred;
        bool priced;
    };
    // Owned, owned, locked, locked further on, the last character, then the tutorial's entry.
    for (Case c :
         {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, true}, Case{12, true}, Case{13, false}}) {
        list->scrollSnap->GoToPanel(c.centred);
        Settle();
        ASSERT_EQ(list->GetSelectedCharacterIndex(), c.centred);
        EXPECT_EQ(hint(), c.priced ? price(c.centred) : tapToStart) << "panel " << c.centred;
        // The centred one for sale wears its price tag; a locked neighbour keeps its padlock.
        for (int i : {c.centred - 1, c.centred, c.centred + 1}) {
            // Skips the two owned characters and the tutorial's entry, which have no lock to
            // check. With panel 12 centred, 11 must show a padlock, 12 the tag, and 13 is passed
            // over.
            if (i >= 2 && i < 13) {
                SCOPED_TRACE("panel " + std::to_string(i) + " with panel " + std::to_string(c.centred) +
                             " centred");
                EXPECT_EQ(engine().Find(Panel(i) + "/LockIndicator")->GetComponent<Image>()->sprite,
                          i == c.centred ? "UiPriceTag" : "Padlock");
                ExpectPriceTagShown(i, list->characters[i].cost);
            }
        }
    }
    list->scrollSnap->GoToPanel(2);
    Settle();
    // Spelled out in English, so the hint is also held to fixed words and not only to those the
    // helper puts together.
    EXPECT_EQ(hint(), "Unlock for " + std::to_string(list->characters[2].cost) + " elixir");
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::French);
    StepFrames(1);
    EXPECT_EQ(hint(), price(2)) << "in the new language at once";
    // rfind from position 0 finds the words only at the very start, so a result other than 0
    // proves that the hint has left English.
    EXPECT_NE(hint().rfind("Unlock for", 0), 0u);
    // Bought, the same panel starts a run.
    list->characters[2].isUnlocked = true;
    // Ownership was set directly, with no purchase or ceremony, so one frame must be enough for
    // the hint to notice it.
    StepFrames(1);
    EXPECT_EQ(hint(), LocalizationManager::TextOf("tap_to_start"));
}

}  // namespace
}  // namespace rr::test
