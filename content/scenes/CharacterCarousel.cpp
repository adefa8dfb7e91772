/*
 * Assembles the menu's character picker as a tree of UI objects and wires its buttons, sounds and
 * animations to the game components that respond. BuildCharacterCarousel gives the list component
 * one record per roster entry and two panel builders, which are stored as callbacks and not called
 * here. A panel builder fills the root it is handed and stores the parts in the fields of that
 * panel's item component. Click handlers capture components by reference, so those must live as
 * long as the buttons do. Both alerts are built closed and reached through pointers in the list.
 */
#include "content/scenes/CharacterCarousel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/characters/Roster.h"
#include "content/scenes/AnalyticsReporting.h"
#include "content/scenes/UiBuilder.h"
#include "game/characters/CarouselHint.h"
#include "game/characters/CharacterUnlockAlertController2.h"
#include "game/characters/CharactersScrollList2.h"
#include "game/characters/CharactersScrollListItem2.h"
#include "game/characters/GoToShopAlertController.h"
#include "game/run/Play.h"
#include "game/run/PlayIndicatorAnimationEvents2.h"
#include "game/run/TapDetector.h"
#include "game/screen/InvisibleButton.h"
#include "game/tutorial/TutorialScrollListItem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// The play hint pulses once over the character and goes away at its end.
AnimatorControllerRef PlayHintController() {
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = "PlayIndicatorAnimation";
    pulse->length = 1.2f;
    // Both axes take the same keys, so the hint keeps its proportions while it overshoots to 1.1
    // and settles at 1.0.
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        pulse->tracks.push_back(
            {"", axis, {{0.0f, 0.7f}, {0.3f, 1.1f}, {0.6f, 0.95f}, {0.9f, 1.05f}, {1.2f, 1.0f}}});
    }
    pulse->tracks.push_back(
        {"", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.9f, 1.0f}, {1.2f, 0.0f}}});
    // The event falls on the clip's last key, where the alpha has come down to 0, so the hint is
    // already invisible when it fires.
    pulse->events.push_back({1.2f, "AnimationEnd"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "PlayIndicator";
    controller->states = {{"PlayIndicator", pulse, 1.0f}};
    controller->defaultState = "PlayIndicator";
    return controller;
}

// The ceremony's sparkles: a glint that swells and turns.
AnimatorControllerRef SparkleController() {
    auto sparkle = std::make_shared<AnimationClip>();
    sparkle->name = "UnlockSparkle";
    sparkle->length = 0.6f;
    sparkle->loop = true;
    // The size starts and ends at 0.6, so the loop closes without a jump in scale; the turn starts
    // again from 0 after reaching 90 degrees.
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        sparkle->tracks.push_back({"", axis, {{0.0f, 0.6f}, {0.3f, 1.2f}, {0.6f, 0.6f}}});
    }
    sparkle->tracks.push_back({"", AnimatedProperty::RotationZ, {{0.0f, 0.0f}, {0.6f, 90.0f}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "UnlockSparkle";
    controller->states = {{"Sparkle", sparkle, 1.0f}};
    controller->defaultState = "Sparkle";
    return controller;
}

// A character's display animation: its state plays the packaged clip once the carousel has put it in.
AnimatorControllerRef DisplayController(std::string_view stem) {
    // One string names the controller, its state and its clip: the stem "Fish" gives
    // "FishDisplayAnimation".
    std::string state = std::string(stem) + "DisplayAnimation";
    auto controller = std::make_shared<AnimatorController>();
    controller->name = state;
    controller->states = {{state, MakePlaceholderClip(state, 1.2f, true), 1.0f}};
    controller->defaultState = state;
    return controller;
}

// Both arrays have numberOfCharacters entries and share the index, so record i always describes
// kRoster[i]. Reordering the roster therefore reorders the carousel's records too.
std::array<Character, Characters::numberOfCharacters> RosterRecords() {
    std::array<Character, Characters::numberOfCharacters> records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].name = std::string(kRoster[i].displayName);
        // Built from the object name, not the display name: "Paper Boat" needs "PaperBoatSwim0",
        // without the space.
        records[i].unlockedSprite = std::string(kRoster[i].objectName) + "Swim0";
        records[i].cost = kRoster[i].cost;
        records[i].displayController = DisplayController(kRoster[i].objectName);
    }
    return records;
}

// One panel of the carousel.
void BuildPanel(GameObject& root) {
    root.name = "Panel";
    root.AddComponent<RectTransform>();
    // Added before the children, since their handlers and the hint's event component refer to it.
    auto& item = root.AddComponent<CharactersScrollListItem2>();
    Engine& engine = root.engine();
    item.charcterSelectAudioClip = engine.sounds.Get("CharacterSelect");
    item.charcterUnlockAudioClip = engine.sounds.Get("UnlockFanfare");
    item.buttonClickAudioClip = engine.sounds.Get("ButtonClick");

    GameObject& away = ui::Fill(root, "NonPlayBackground");
    item.nonPlayBackgroundImage = &ui::AddImage(away, {1.0f, 1.0f, 1.0f, 0.0f}, "Disc");
    // The discs fill the whole panel, so as press targets they could take presses meant for what
    // lies beneath them.
    item.nonPlayBackgroundImage->raycastTarget = false;
    GameObject& near = ui::Fill(root, "PlayBackground");
    item.playBackgroundImage = &ui::AddImage(near, {1.0f, 1.0f, 1.0f, 1.0f}, "Disc");
    item.playBackgroundImage->raycastTarget = false;

    GameObject& character = ui::Element(root, "CharacterButton", {0.5f, 0.5f}, {250.0f, 250.0f});
    ui::AddImage(character, glm::vec4(1.0f)).preserveAspect = true;
    // Left without a controller here; the carousel puts in the one from the character's record.
    character.AddComponent<Animator>();
    Button& pick = character.AddComponent<Button>();
    pick.clickSound = false;  // the panel chooses its own sound for the press
    pick.onClick.Add([&item] { item.HandleCharacterButtonClick(); });
    character.AddComponent<FocusStart>();  // of them all, the centred one: the focus starts on play
    item.characterButtonObject = &character;

    // Wide enough for the price tag; the square padlock keeps its size in the middle of it.
    GameObject& lock = ui::Element(root, "LockIndicator", {0.8f, 0.2f}, {190.0f, 110.0f});
    // The sprite is whatever the item component holds by default, as nothing above sets
    // lockSprite.
    Image& lockImage = ui::AddImage(lock, glm::vec4(1.0f), item.lockSprite);
    lockImage.raycastTarget = false;
    lockImage.preserveAspect = true;
    item.lockIndicatorObject = &lock;
    // On the tag's body, right of its string hole.
    item.priceText = &ui::PlainLabel(lock, "Price", "", {0.58f, 0.48f}, {120.0f, 80.0f}, 50, ui::kInk);
    item.priceText->bold = true;
    // Without wrapping, a long price has to shrink to fit the tag, and the limit below bounds how
    // far.
    item.priceText->wrap = false;
    item.priceText->shrinkLimit = 0.6f;

    // Two sparkles of the same make, both hidden at first. The name also chooses the field that
    // receives the object, so a renamed first one would land in the second field.
    for (const char* name : {"FirstParticleEffects", "SecondParticleEffects"}) {
        GameObject& sparkle = ui::Element(root, name, {0.5f, 0.5f}, {320.0f, 320.0f});
        ui::AddImage(sparkle, glm::vec4(1.0f), "Glint").raycastTarget = false;
        sparkle.AddComponent<Animator>().controller = SparkleController();
        sparkle.SetActive(false);
        (std::string(name) == "FirstParticleEffects" ? item.firstParticleEffects
                                                     : item.secondParticleEffects) = &sparkle;
    }

    GameObject& hint = ui::Element(root, "PlayIndicator", {0.5f, 0.5f}, {240.0f, 240.0f});
    ui::AddImage(hint, glm::vec4(1.0f), "PlayHint").raycastTarget = false;
    hint.AddComponent<Animator>().controller = PlayHintController();
    // Sits on the same object as the Animator whose clip fires "AnimationEnd", and gets the item
    // so it can pass the end of the pulse on.
    hint.AddComponent<PlayIndicatorAnimationEvents2>().charactersScrollListItem = &item;
    item.playIndicatorObject = &hint;
}

// The tutorial's entry after the last character: a tap on it from the side brings it to the centre,
// as a character's panel does; a tap on it centred opens the tutorial.
void BuildTutorialPanel(GameObject& root) {
    root.name = "TutorialPanel";
    root.AddComponent<RectTransform>();
    // Plays the panel's own two sounds, as the button's click sound is turned off below.
    auto& sound = root.AddComponent<AudioSource>();
    auto& item = root.AddComponent<TutorialScrollListItem>();
    Engine& engine = root.engine();
    AudioClipRef select = engine.sounds.Get("CharacterSelect");
    AudioClipRef click = engine.sounds.Get("ButtonClick");

    GameObject& disc = ui::Fill(root, "Background");
    ui::AddImage(disc, {0.82f, 0.95f, 1.0f, 1.0f}, "Disc").raycastTarget = false;
    GameObject& entry = ui::Element(root, "TutorialButton", {0.5f, 0.63f}, {180.0f, 180.0f});
    ui::AddImage(entry, glm::vec4(1.0f), "TutorialEntry").preserveAspect = true;
    ui::KeyLabel(root, "Label", "tutorial_entry", {0.5f, 0.19f}, {300.0f, 60.0f}, 42, ui::kInk).bold = true;
    Button& open = entry.AddComponent<Button>();
    open.clickSound = false;  // as a character's panel, it sounds by itself
    // The clips are captured by value because they are locals that end with this function; the
    // root and its components are captured by reference because they outlast it.
    open.onClick.Add([&root, &item, &sound, select, click] {
        // Looked up at each press, as the panel need not be under a ScrollSnap while it is being
        // built. Without one, the press does nothing.
        auto* snap = root.GetComponentInParent<ScrollSnap>();
        if (snap == nullptr) {
            return;
        }
        // The panel finds its own position by address, so it needs no fixed index and follows any
        // change in the number of characters. With thirteen panels ahead of it, the index is 13.
        // If it is not in the list, the press is ignored.
        const std::vector<GameObject*>& panels = snap->Panels();
        auto at = std::find(panels.begin(), panels.end(), &root);
        if (at == panels.end()) {
            return;
        }
        int index = static_cast<int>(at - panels.begin());
        // Centred means a sideways offset within epsilon in either direction. The tolerance is the
        // one the character panels' class declares, so the two kinds share one value.
        if (std::fabs(snap->Displacement(index).x) <= CharactersScrollListItem2::epsilon) {
            sound.PlayOneShot(click);
            item.ShowTutorial();
        } else {
            sound.PlayOneShot(select);
            snap->GoToPanel(index);
        }
    });
}

// AlertPanel hands back the card through its last argument, and the labels and buttons go on that
// card while the controller sits on the alert itself. The message starts empty, and the controller
// holds the label so that it can be filled in later.
GameObject& BuildUnlockAlert(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& alert = ui::AlertPanel(canvas, "CharacterUnlockAlert", {860.0f, 560.0f}, card);
    auto& question = alert.AddComponent<CharacterUnlockAlertController2>();
    question.messageText =
        &ui::PlainLabel(*card, "Message", "", {0.5f, 0.64f}, {780.0f, 200.0f}, 56, ui::kInk);
    question.messageText->bold = true;
    Button& yes = ui::KeyButton(*card, "YesButton", "unlock", {0.27f, 0.2f}, {340.0f, 120.0f}, ui::kAccept);
    yes.onClick.Add([&question] { question.UnlockCharacter(); });
    // The focus starts on the accepting button, while back is tied to the cancelling one below, so
    // backing out goes through CancelUnlock.
    yes.gameObject().AddComponent<FocusStart>();
    Button& no = ui::KeyButton(*card, "NoButton", "cancel", {0.73f, 0.2f}, {340.0f, 120.0f},
                               {0.85f, 0.35f, 0.3f, 1.0f});
    no.onClick.Add([&question] { question.CancelUnlock(); });
    ui::BackPresses(alert, no);
    alert.SetActive(false);
    return alert;
}

}  // namespace

// `shopAnimation` is only stored here, so null is accepted while building; it has to be set before
// the shop button can play it.
GameObject& BuildGoToShopAlert(GameObject& canvas, Animator* shopAnimation) {
    GameObject* card = nullptr;
    GameObject& alert = ui::AlertPanel(canvas, "GoToShopAlert", {860.0f, 560.0f}, card);
    auto& shop = alert.AddComponent<GoToShopAlertController>();
    shop.shopAnimation = shopAnimation;
    ui::KeyLabel(*card, "Message", "not_enough", {0.5f, 0.66f}, {780.0f, 200.0f}, 56, ui::kInk).bold = true;
    Button& toShop = ui::KeyButton(*card, "ShopButton", "shop", {0.27f, 0.2f}, {340.0f, 120.0f}, ui::kWarm);
    toShop.onClick.Add([&shop] { shop.GoToShop(); });
    // A second listener on the same button, added after the one that opens the shop, so one press
    // does both.
    ReportOnClick(toShop, AnalyticsEventType::ShopVisit);
    Button& close =
        ui::KeyButton(*card, "CloseButton", "cancel", {0.73f, 0.2f}, {340.0f, 120.0f}, ui::kAccept);
    close.onClick.Add([&shop] { shop.ClosePanel(); });
    ui::BackPresses(alert, close);
    alert.SetActive(false);
    return alert;
}

// The list and `play` end up pointing at each other, so both must stay alive while either is in
// use. The area, viewport and ring are nested, while the hint line and the alerts hang directly on
// the canvas.
CharactersScrollList2& BuildCharacterCarousel(GameObject& canvas, Play& play) {
    // The character area: a press on it that no panel takes shows the centred panel's play hint.
    GameObject& area = ui::Element(canvas, "Characters", {0.5f, 0.5f}, {1080.0f, 640.0f});
    area.AddComponent<InvisibleButton>();
    auto& list = area.AddComponent<CharactersScrollList2>();
    list.play = &play;
    list.characters = RosterRecords();
    // The builders are handed over as functions, so the list can run them for the panels it makes.
    list.characterItem = BuildPanel;
    list.tutorialItem = BuildTutorialPanel;
    play.charactersScrollList2 = &list;
    auto& taps = area.AddComponent<TapDetector>();
    taps.charactersScrollList2 = &list;
    // The detector and the trigger sit on the same object, so the captured reference lasts as long
    // as the listener.
    area.AddComponent<PointerDownTrigger>().onPointerDown.Add([&taps] { taps.HandlePointerDown(); });

    GameObject& ring = ui::Element(area, "OuterCircle", {0.5f, 0.5f}, {400.0f, 400.0f});
    // The ring lies over the middle of the carousel area, so it must not take the presses meant
    // for the panels.
    ui::AddImage(ring, {1.0f, 1.0f, 1.0f, 0.9f}, "BubbleShield").raycastTarget = false;
    list.outerCircleRectTransform = ring.GetComponent<RectTransform>();
    // As wide as the area but only 360 of its 640 high, which leaves 140 above and below where a
    // press falls to the area itself.
    GameObject& viewport = ui::Element(area, "Carousel", {0.5f, 0.5f}, {1080.0f, 360.0f});
    list.scrollSnap = &viewport.AddComponent<ScrollSnap>();

    // Starts empty; CarouselHint gets this label together with the list and supplies the words.
    Text& hint = ui::PlainLabel(canvas, "TapToStart", "", {0.5f, 0.34f}, {900.0f, 90.0f}, 56);
    hint.bold = true;
    hint.wrap = false;
    hint.shrinkLimit = 0.7f;  // a long price in a long language stays on its line
    auto& says = area.AddComponent<CarouselHint>();
    says.charactersScrollList2 = &list;
    says.hintText = &hint;
    list.characterUnlockAlertPanel = &BuildUnlockAlert(canvas);
    // Built without a shop animation, which can be set on the alert's controller later.
    list.goToShopPanel = &BuildGoToShopAlert(canvas, nullptr);
    return list;
}

}  // namespace rr
