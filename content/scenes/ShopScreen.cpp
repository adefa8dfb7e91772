/*
 * Builds the shop: a slider object whose animator moves the panel inside it, with the balance, the
 * video offer and the elixir-received message on that panel. The slide clips are made in code and
 * both move the panel and switch it on or off. Presses on the back and video buttons go to the
 * shop controller on the slider, which holds pointers to the parts it has to change. The returned
 * struct gives the owning scene the animator, the controller and the back button.
 */
#include "content/scenes/ShopScreen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "content/scenes/TopBar.h"
#include "content/scenes/UiBuilder.h"
#include "game/characters/ElixirBoughtMessage.h"
#include "game/characters/ShopController.h"
#include "game/characters/ShopElixirUI.h"

#include "content/scenes/AnalyticsReporting.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Below the screen's bottom edge, in reference pixels: where the shop slides in from and out to.
constexpr float kBelowScreen = -1920.0f;

// The shop rises from below the screen, settling softly, and drops back down before it switches off.
AnimatorControllerRef ShopSlideController() {
    auto clip = [](const char* name, float length, std::vector<Keyframe> rise, std::vector<Keyframe> shown) {
        auto made = std::make_shared<AnimationClip>();
        made->name = name;
        made->length = length;
        // The track finds its target by name below the animator's object, so "ShopPanel" must
        // match the name the panel is built with in BuildShopScreen. A rename on one side alone
        // would leave the slide without a target.
        made->tracks.push_back({"ShopPanel", AnimatedProperty::AnchoredY, std::move(rise)});
        made->tracks.push_back({"ShopPanel", AnimatedProperty::Active, std::move(shown)});
        return made;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "ShopSlides";
    // The rise covers less ground in each stretch: -1920 to -576 in the first 0.12 s, to -96 by
    // 0.24 s and to 0 at 0.35 s, which gives the soft settling. The drop does the reverse,
    // reaching just -384 after 0.1 s and -1920 at 0.25 s. The panel's Active key falls to 0 at
    // that last moment, so it stays visible all the way down.
    controller->states = {
        {"ShopHidden", clip("ShopHidden", 0.01f, {{0.0f, kBelowScreen}}, {{0.0f, 0.0f}}), 1.0f},
        {"ShopSlideUpAnimation",
         clip("ShopSlideUpAnimation", 0.35f,
              {{0.0f, kBelowScreen},
               {0.12f, kBelowScreen * 0.3f},
               {0.24f, kBelowScreen * 0.05f},
               {0.35f, 0.0f}},
              {{0.0f, 1.0f}}),
         1.0f},
        {"ShopSlideDownAnimation",
         clip("ShopSlideDownAnimation", 0.25f,
              {{0.0f, 0.0f}, {0.1f, kBelowScreen * 0.2f}, {0.25f, kBelowScreen}},
              {{0.0f, 1.0f}, {0.25f, 0.0f}}),
         1.0f},
    };
    // Until one of the slides is played, the shop rests in this state: below the screen and
    // switched off.
    controller->defaultState = "ShopHidden";
    return controller;
}

// Takes the message panel as well, because the balance display holds a pointer to it; the message
// therefore has to be built before this is called.
void BuildBalance(GameObject& panel, GameObject& message) {
    GameObject& balance = ui::Element(panel, "Balance", {0.5f, 0.69f}, {520.0f, 150.0f});
    ui::PillImage(balance, {0.05f, 0.16f, 0.22f, 0.55f}).raycastTarget = false;
    GameObject& icon = ui::Element(balance, "ElixirImage", {0.22f, 0.5f}, {96.0f, 128.0f});
    ui::AddImage(icon, glm::vec4(1.0f), "Collectable").raycastTarget = false;
    Text& count = ui::PlainLabel(balance, "ElixirText", "0", {0.6f, 0.5f}, {300.0f, 130.0f}, 96);
    count.bold = true;
    count.alignment = TextAnchor::MiddleLeft;
    auto& shown = balance.AddComponent<ShopElixirUI>();
    shown.elixirText = &count;
    shown.elixirBoughtMessage = &message;
}

// The offer: a card saying what a video brings, and the button that plays one. Usable, it shows the
// reward and a gold rim; otherwise a line says why not (no video yet, or the time until the next).
void BuildVideoOffer(GameObject& panel, ShopController& shop) {
    GameObject& card = ui::Element(panel, "VideoOffer", {0.5f, 0.42f}, {860.0f, 700.0f});
    ui::PanelImage(card, ui::kCard).raycastTarget = false;
    ui::KeyLabel(card, "Hint", "shop_hint", {0.5f, 0.86f}, {780.0f, 140.0f}, 46, ui::kInk).bold = true;

    // The rim is an object of its own, larger than the button by 20 pixels on each side (700 by
    // 330 around 660 by 290). The controller can thus show or hide it without touching the button.
    GameObject& border = ui::Element(card, "VideoAdButtonBorder", {0.5f, 0.46f}, {700.0f, 330.0f});
    ui::PillImage(border, ui::kWarm).raycastTarget = false;
    GameObject& button = ui::Element(card, "VideoAdButton", {0.5f, 0.46f}, {660.0f, 290.0f});
    ui::PillImage(button, ui::kAccept);
    auto& press = button.AddComponent<Button>();
    press.onClick.Add([&shop] { shop.ShowVideoAd(); });
    button.AddComponent<FocusStart>();
    ReportOnClick(press, AnalyticsEventType::WatchVideoForElixir);
    GameObject& film = ui::Element(button, "VideoIcon", {0.2f, 0.5f}, {170.0f, 170.0f});
    ui::AddImage(film, glm::vec4(1.0f), "ShopVideo").raycastTarget = false;
    ui::KeyLabel(button, "Label", "watch_video", {0.64f, 0.7f}, {400.0f, 100.0f}, 52).bold = true;

    GameObject& reward = ui::Element(button, "VideoAdButtonElixirImage", {0.64f, 0.3f}, {300.0f, 110.0f});
    GameObject& drop = ui::Element(reward, "ElixirImage", {0.25f, 0.5f}, {72.0f, 96.0f});
    ui::AddImage(drop, glm::vec4(1.0f), "Collectable").raycastTarget = false;
    // The amount is read once, while the shop is being built: a reward of 50 gives "+50". Changing
    // the controller's value afterwards does not change this label.
    ui::PlainLabel(reward, "Amount", "+" + std::to_string(shop.videoAdElixirReward), {0.65f, 0.5f},
                   {180.0f, 110.0f}, 72)
        .bold = true;

    // Under the button, in up to two lines right of the clock: the icon stands outside the words'
    // rectangle so a line never runs under it.
    GameObject& timer = ui::Element(card, "CountdownText", {0.56f, 0.12f}, {660.0f, 110.0f});
    GameObject& clock = ui::Element(timer, "TimerIcon", {0.0f, 0.5f}, {80.0f, 80.0f});
    // Anchored to the left edge of the words' rectangle and moved 50 pixels further left: the
    // 80-pixel icon spans -90 to -10, which leaves a gap of 10.
    clock.GetComponent<RectTransform>()->anchoredPosition = {-50.0f, 0.0f};
    ui::AddImage(clock, glm::vec4(1.0f), "ShopTimer").raycastTarget = false;
    auto& countdown = timer.AddComponent<Text>();
    countdown.fontSize = 44;
    countdown.shrinkLimit = 0.7f;
    countdown.bold = true;
    countdown.color = ui::kInk;
    // The clock is a child of this object, so switching it on or off shows or hides icon and words
    // together.
    timer.SetActive(false);

    shop.videoAdButton = &press;
    shop.videoAdButtonElixirImage = &reward;
    shop.videoAdButtonBorder = &border;
    shop.countdownText = &countdown;
}

// The message is wired while its parts are built and switched off last. The OK button closes it
// through its own behaviour, and the back key presses that same button, so both ways out run the
// same code.
GameObject& BuildElixirBoughtMessage(GameObject& panel) {
    GameObject* card = nullptr;
    GameObject& message = ui::AlertPanel(panel, "ElixirBoughtMessage", {820.0f, 600.0f}, card);
    GameObject& icon = ui::Element(*card, "ElixirImage", {0.5f, 0.74f}, {120.0f, 160.0f});
    ui::AddImage(icon, glm::vec4(1.0f), "Collectable").raycastTarget = false;
    auto& behaviour = message.AddComponent<ElixirBoughtMessage>();
    Text& text = ui::PlainLabel(*card, "MessageText", "", {0.5f, 0.45f}, {760.0f, 200.0f}, 60, ui::kInk);
    text.bold = true;
    behaviour.messageText = &text;
    Button& ok = ui::KeyButton(*card, "OkButton", "ok", {0.5f, 0.15f}, {360.0f, 120.0f}, ui::kAccept);
    ok.onClick.Add([&behaviour] { behaviour.CloseMessage(); });
    ui::BackPresses(message, ok);
    message.SetActive(false);
    return message;
}

}  // namespace

ShopScreen BuildShopScreen(GameObject& canvas) {
    ShopScreen shop;
    GameObject& slider = ui::Fill(canvas, "ShopSlider");
    shop.slider = &slider;
    // The false argument leaves closing to the caller. A panel that switched itself off on the
    // press would vanish at once instead of sliding down, so the back button calls the
    // controller's CloseShop below.
    GameObject& panel = BuildClosablePanel(slider, "ShopPanel", "shop", shop.backButton, false);
    auto& animator = slider.AddComponent<Animator>();
    animator.controller = ShopSlideController();
    animator.unscaledTime = true;  // in a run it slides over the frozen game
    shop.animation = &animator;
    auto& controller = slider.AddComponent<ShopController>();
    shop.controller = &controller;
    shop.backButton->GetComponent<Button>()->onClick.Add([&controller] { controller.CloseShop(); });

    // As a child of the panel, the message moves with the shop and disappears with it. It is also
    // needed by both the controller and the balance, hence its place ahead of them.
    GameObject& message = BuildElixirBoughtMessage(panel);
    controller.elixirBoughtMessage = &message;
    BuildBalance(panel, message);
    BuildVideoOffer(panel, controller);
    return shop;
}

}  // namespace rr
