/*
 * Builds the main menu: the title, the character carousel, the turbo switch, the game-services
 * buttons, the elixir counter, the shop, the options screen, the daily gift and the quit alert.
 * Each builder puts its objects on the shared canvas and wires button presses to a game component,
 * which does the work when the scene runs. The builders run in a set order, because later ones use
 * what earlier ones return and because later elements lie over earlier ones. Back buttons and
 * panels come out through reference parameters or small structs, and the screen adjuster gets them
 * at the end.
 */
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/MissedReminderPanel.h"

#include "content/scenes/AmbientLife.h"
#include "content/scenes/AnalyticsReporting.h"
#include "content/scenes/CharacterCarousel.h"
#include "content/scenes/CreditsScreen.h"
#include "content/scenes/LanguageChoice.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/ShopScreen.h"
#include "content/scenes/TopBar.h"
#include "content/scenes/UiBuilder.h"
#include "game/characters/CharactersScrollList2.h"
#include "game/characters/GoToShopAlertController.h"
#include "game/characters/MenuElixirUI.h"
#include "game/localization/LocalizedText.h"
#include "game/progress/DailyBonus.h"
#include "game/run/Play.h"
#include "game/run/QuitController.h"
#include "game/run/QuitHandler.h"
#include "game/screen/MainMenuUIAdjuster.h"
#include "game/screen/Title.h"
#include "game/services/SocialButtons.h"
#include "game/settings/ComfortSwitch.h"
#include "game/settings/FastMode.h"
#include "game/settings/LanguageChanger.h"
#include "game/settings/MusicSettings.h"
#include "game/settings/OptionsController.h"
#include "game/settings/VibrationSettings.h"
#include "game/world/Rotate.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// The title is drawn at 4.5 times its element's size; phones with a top cut-out show it at 4.
constexpr float kTitleScale = 4.5f;

// The element is made smaller by the same factor that then scales it up: 940 x 300 over 4.5 is
// about 209 x 67, drawn at 940 x 300 again. A change to kTitleScale alone therefore leaves the
// title's size on screen as it was.
GameObject& BuildTitle(GameObject& canvas) {
    GameObject& title = ui::Element(canvas, "Title", {0.5f, 0.82f}, glm::vec2(940.0f, 300.0f) / kTitleScale);
    title.transform().localScale = {kTitleScale, kTitleScale, 1.0f};
    ui::AddImage(title, glm::vec4(1.0f), "Title0").raycastTarget = false;
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"TitleAnimation", MakePlaceholderClip("TitleAnimation", 2.0f, true), 1.0f}};
    controller->defaultState = "TitleAnimation";
    auto& animator = title.AddComponent<Animator>();
    animator.controller = controller;
    title.AddComponent<Title>().titleAnimation = &animator;
    return title;
}

void BuildTurboButton(GameObject& canvas) {
    GameObject& button = ui::Element(canvas, "FastModeButton", {0.82f, 0.12f}, {200.0f, 200.0f});
    Image& face = ui::AddImage(button, {1.0f, 1.0f, 1.0f, 0.95f}, "Collectable");
    // The ring is a child of the button and a little wider than its face, 230 against 200, so it
    // shows around the edge. Only the ring has Rotate, so the face stays upright, and the ring's
    // image leaves taps to the button.
    GameObject& ring = ui::Element(button, "OuterRing", {0.5f, 0.5f}, {230.0f, 230.0f});
    ui::AddImage(ring, {1.0f, 1.0f, 1.0f, 0.8f}, "BubbleShield").raycastTarget = false;
    ring.AddComponent<Rotate>();
    auto& fast = button.AddComponent<FastMode>();
    fast.outerRing = &ring;
    fast.fastModeImage = &face;
    fast.fastModeColor = {1.0f, 0.55f, 0.15f, 1.0f};
    button.AddComponent<Button>().onClick.Add([&fast] { fast.ToggleFastMode(); });
    // The label hangs on the canvas, not on the button, so its anchor is a place on the screen:
    // the same 0.82 across, lower down.
    ui::KeyLabel(canvas, "TurboLabel", "turbo", {0.82f, 0.045f}, {300.0f, 70.0f}, 40);
}

// The shell pops open and fades when tapped.
AnimatorControllerRef ShellController() {
    // At rest the shell breathes: scale 1 to 1.06 at 0.7 s and back to 1 at 1.4 s. The last key
    // equals the first, so the loop has no jump.
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "ShellIdle";
    idle->length = 1.4f;
    idle->loop = true;
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        idle->tracks.push_back({"", axis, {{0.0f, 1.0f}, {0.7f, 1.06f}, {1.4f, 1.0f}}});
    }
    // The shell swells to 1.3 in the first 0.25 s, then shrinks to 0.2 by 0.75 s, while its alpha
    // falls evenly from 1 to 0 over the whole clip.
    auto open = std::make_shared<AnimationClip>();
    open->name = "ShellCollect";
    open->length = 0.75f;
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        open->tracks.push_back({"", axis, {{0.0f, 1.0f}, {0.25f, 1.3f}, {0.75f, 0.2f}}});
    }
    open->tracks.push_back({"", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.75f, 0.0f}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "DailyBonusShell";
    controller->states = {{"Idle", idle, 1.0f}, {"Collect", open, 1.0f}};
    // The "Collect" trigger is the one way out of Idle, and no transition leads back, so an opened
    // shell does not start to breathe again.
    controller->transitions = {{"Idle", "Collect", "Collect", false}};
    controller->defaultState = "Idle";
    return controller;
}

// The day's gift: a glitter, then a shell to tap, then the panel that says what it brought.
void BuildDailyBonus(Scene& scene, GameObject& canvas) {
    // The component comes first because the press handlers below hold a reference to it. The
    // glitter, the shell and the panel are all built switched off and handed to it, so nothing of
    // the gift shows until something switches it on.
    auto& bonus = canvas.AddComponent<DailyBonus>();

    GameObject& glitter = scene.CreateObject("DailyBonusParticles");
    glitter.transform().localPosition = {0.0f, -2.9f, 0.0f};  // behind the shell
    auto& sparks = glitter.AddComponent<ParticleEmitter>();
    sparks.sprite = "Glint";
    // At 40 sparks a second that live 0.8 s each, about 32 are in the water at once, so the cap of
    // 48 does not thin the glitter. A higher rate or a longer life needs a higher cap.
    sparks.rate = 40.0f;
    sparks.lifetime = 0.8f;
    sparks.minSpeed = 0.6f;
    sparks.maxSpeed = 1.6f;
    sparks.spread = 180.0f;
    sparks.minSize = 0.6f;
    sparks.maxSize = 1.2f;
    sparks.endSizeFactor = 0.2f;
    sparks.maxParticles = 48;
    sparks.sortingLayerName = "Effects";
    glitter.SetActive(false);
    bonus.particleEffects = &glitter;

    GameObject& shell = ui::Element(canvas, "DailyBonusShell", {0.5f, 0.21f}, {260.0f, 234.0f});
    ui::AddImage(shell, glm::vec4(1.0f), "Shell");
    shell.AddComponent<Button>().onClick.Add([&bonus] { bonus.OpenShell(); });
    auto& opening = shell.AddComponent<Animator>();
    opening.controller = ShellController();
    bonus.dailyBonusShellAnimation = &opening;
    shell.SetActive(false);
    bonus.dailyBonusShell = &shell;

    GameObject* card = nullptr;
    GameObject& panel = ui::AlertPanel(canvas, "DailyBonusPanel", {820.0f, 640.0f}, card);
    ui::KeyLabel(*card, "Title", "daily_bonus", {0.5f, 0.84f}, {760.0f, 120.0f}, 70, ui::kInk).bold = true;
    ui::KeyLabel(*card, "Text", "elixAdd", {0.5f, 0.64f}, {760.0f, 90.0f}, 48, ui::kInk);
    GameObject& icon = ui::Element(*card, "ElixirImage", {0.38f, 0.44f}, {96.0f, 128.0f});
    ui::AddImage(icon, glm::vec4(1.0f), "Collectable").raycastTarget = false;
    // The amount is read from the component once, as the scene is built; a value set on it later
    // would not reach this label.
    ui::PlainLabel(*card, "Amount", std::to_string(bonus.dailyBonusElixirAmount), {0.58f, 0.44f},
                   {200.0f, 120.0f}, 96, ui::kInk)
        .bold = true;
    Button& ok = ui::KeyButton(*card, "OkButton", "ok", {0.5f, 0.15f}, {360.0f, 120.0f}, ui::kAccept);
    ok.onClick.Add([&bonus] { bonus.ClaimBonus(); });
    ui::BackPresses(panel, ok);  // the gift is already in the balance: closing it claims it
    panel.SetActive(false);
    bonus.dailyBonusPanel = &panel;
}

// One row of the options screen: what it switches and the switch, which shows "ON" or "OFF".
Button& SwitchRow(GameObject& panel, const char* name, const char* key, float height, Text*& state,
                  int labelSize = 60) {
    // `height` is the row's anchor as a fraction of the panel's height. The state text starts
    // empty and goes back through `state`, for the caller to hand to the component that writes it;
    // the returned button has no handler yet.
    GameObject& row = ui::Element(panel, name, {0.5f, height}, {860.0f, 150.0f});
    // Wide enough for the longer comfort wordings on two lines, left of the switch.
    ui::KeyLabel(row, "Label", key, {0.3f, 0.5f}, {500.0f, 136.0f}, labelSize).bold = true;
    GameObject& toggle = ui::Element(row, "Switch", {0.78f, 0.5f}, {300.0f, 120.0f});
    state = &ui::PlainLabel(toggle, "State", "", {0.5f, 0.5f}, {300.0f, 120.0f}, 50);
    state->bold = true;
    state->wrap = false;
    // The state stays on one line and may shrink to 0.6 of its size, from 50 down to 30, when a
    // translation is long.
    state->shrinkLimit = 0.6f;
    ui::SwitchLook(toggle, *state);
    return toggle.AddComponent<Button>();
}

// The comfort options, under the language row: each takes effect from the press on.
void BuildComfortRows(GameObject& panel) {
    struct Row {
        const char* name;
        const char* key;
        float height;
        ComfortOption option;
    };
    // The rows go down in steps of 0.09, the same as the rows above them: sound 0.70, vibration
    // 0.61, language 0.52, then 0.43, 0.34 and 0.25. A row put between them means moving all those
    // below it.
    static constexpr Row kRows[] = {
        {"ReducedMotionRow", "reduced_motion", 0.43f, ComfortOption::ReducedMotion},
        {"HighContrastRow", "high_contrast", 0.34f, ComfortOption::HighContrast},
        {"LargerTextRow", "larger_text", 0.25f, ComfortOption::LargerText},
    };
    for (const Row& row : kRows) {
        // SwitchRow fills this before the ComfortSwitch takes it. The label size of 52, instead of
        // the usual 60, makes room for the longer wordings.
        Text* state = nullptr;
        Button& button = SwitchRow(panel, row.name, row.key, row.height, state, 52);
        auto& comfort = button.gameObject().AddComponent<ComfortSwitch>();
        comfort.option = row.option;
        comfort.statusText = state;
        button.onClick.Add([&comfort] { comfort.HandlePointerDown(); });
    }
}

// The options screen: the sound and vibration switches, the language and the comfort options, opened
// by the button at the top right.
void BuildOptions(GameObject& canvas, GameObject*& backButton) {
    // The controller sits on the canvas and not on the panel, so the button that opens the screen
    // can reach it while the panel is hidden.
    auto& options = canvas.AddComponent<OptionsController>();
    // Under the panel it opens, whose back button takes the same corner.
    GameObject& open = ui::Element(canvas, "OptionsButton", {0.9f, 0.952f}, {150.0f, 110.0f});
    ui::PillImage(open, {0.05f, 0.16f, 0.22f, 0.55f});
    ui::PlainLabel(open, "Gear", "\u2699", {0.5f, 0.5f}, {150.0f, 110.0f}, 72).bold = true;
    Button& openButton = open.AddComponent<Button>();
    openButton.onClick.Add([&options] { options.SlideLeft(); });
    ReportOnClick(openButton, AnalyticsEventType::Settings);
    // This call also sets `backButton`, which the handler below needs and which the caller later
    // passes to the screen adjuster.
    GameObject& panel = BuildClosablePanel(canvas, "OptionsPanel", "settings", backButton, false);
    auto& animator = canvas.AddComponent<Animator>();
    animator.controller =
        ShowHideController("OptionsPanel", "OptionsSlideLeftAnimation", "OptionsSlideRightAnimation");
    options.slideAnimation = &animator;
    backButton->GetComponent<Button>()->onClick.Add([&options] { options.SlideRight(); });

    Text* soundState = nullptr;
    Button& sound = SwitchRow(panel, "SoundRow", "sound", 0.70f, soundState);
    sound.gameObject().AddComponent<FocusStart>();
    // The settings component shares the switch's object and writes its state into the text that
    // SwitchRow handed out; the vibration switch works the same way.
    auto& music = sound.gameObject().AddComponent<MusicSettings>();
    music.audioStatusText = soundState;
    sound.onClick.Add([&music] { music.HandlePointerDown(); });
    Text* vibrationState = nullptr;
    Button& vibration = SwitchRow(panel, "VibrationRow", "vibration", 0.61f, vibrationState);
    auto& buzz = vibration.gameObject().AddComponent<VibrationSettings>();
    buzz.vibrationStatusText = vibrationState;
    vibration.onClick.Add([&buzz] { buzz.HandlePointerDown(); });
    BuildComfortRows(panel);
    BuildCreditsScreen(canvas, panel);
    // Last, so its list lies over the rows when it slides in.
    options.languageSettings = &BuildLanguageChoice(panel);
    // The options screen's own words follow a language chosen on it at once.
    auto& relabel = panel.AddComponent<LanguageChanger>();
    // The labels are found by object name, so this has to run after the rows, the credits button
    // and the language row are built. A path that finds nothing, or a label without both Text and
    // LocalizedText, is passed over silently: a renamed row would just keep its old words until
    // the scene is built again.
    for (const char* path :
         {"Title", "SoundRow/Label", "VibrationRow/Label", "LanguageRow/Label", "CreditsButton/Label"}) {
        if (GameObject* label = panel.FindChild(path)) {
            if (Text* text = label->GetComponent<Text>();
                text != nullptr && label->GetComponent<LocalizedText>() != nullptr) {
                relabel.texts.push_back(text);
            }
        }
    }
}

// The counter at the top counts to each new balance it is told of, and a tap on it opens the shop.
void BuildMenuElixirCounter(const ElixirPanel& elixir, const ShopScreen& shop) {
    // The counter sits on the panel's front part and is given the shop's animation, so the shop
    // has to be built before this runs.
    auto& counter = elixir.main->AddComponent<MenuElixirUI>();
    counter.elixirText = elixir.count;
    counter.mainMenuAnimation = shop.animation;
    counter.elixirHighlightAnimation = elixir.icon;
    counter.sfxAudioSource = &elixir.main->AddComponent<AudioSource>();
    counter.elixirChangeSound = elixir.main->engine().sounds.Get("ElixirCollect");
    // Clear: the backdrop lies on the background canvas; this only takes the tap.
    ui::AddImage(*elixir.main, glm::vec4(0.0f));
    Button& openShop = elixir.main->AddComponent<Button>();
    openShop.onClick.Add([&counter] { counter.ShowShopPanel(); });
    ReportOnClick(openShop, AnalyticsEventType::ShopVisit);
}

// The alert is returned switched off, with its handler on the alert itself. The QuitController
// that gets it sits on the canvas, which stays active and so can still bring it up.
GameObject& BuildQuitAlert(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& alert = ui::AlertPanel(canvas, "QuitAlert", {860.0f, 560.0f}, card);
    auto& handler = alert.AddComponent<QuitHandler>();
    ui::KeyLabel(*card, "Title", "quit_title", {0.5f, 0.8f}, {800.0f, 100.0f}, 58, ui::kInk).bold = true;
    ui::KeyLabel(*card, "Text", "quit_text", {0.5f, 0.55f}, {780.0f, 160.0f}, 42, ui::kInk);
    ui::KeyButton(*card, "YesButton", "yes", {0.27f, 0.18f}, {320.0f, 120.0f}, {0.85f, 0.35f, 0.3f, 1.0f})
        .onClick.Add([&handler] { handler.Quit(); });
    Button& no = ui::KeyButton(*card, "NoButton", "no", {0.73f, 0.18f}, {320.0f, 120.0f}, ui::kAccept);
    no.onClick.Add([&handler] { handler.Cancel(); });
    no.gameObject().AddComponent<FocusStart>();  // an Enter pressed by mistake keeps playing
    ui::BackPresses(alert, no);                  // the back key that opened it closes it again
    alert.SetActive(false);
    return alert;
}

// The game-services buttons down the left edge, across from the turbo switch.
void BuildSocialButtons(GameObject& canvas) {
    // One component on the canvas serves all three buttons and the message strip.
    auto& social = canvas.AddComponent<SocialButtons>();
    ui::KeyButton(canvas, "AchievementsButton", "achievements", {0.2f, 0.135f}, {330.0f, 96.0f}, ui::kWater)
        .onClick.Add([&social] { social.ShowAchievements(); });
    ui::KeyButton(canvas, "LeaderboardButton", "leaderboard", {0.2f, 0.075f}, {330.0f, 96.0f}, ui::kWater)
        .onClick.Add([&social] { social.ShowLeaderBoard(); });
    Button& signIn =
        ui::KeyButton(canvas, "SignInButton", "signin", {0.2f, 0.195f}, {330.0f, 96.0f}, ui::kAccept);
    signIn.onClick.Add([&social] { social.SignIn(); });
    // It gets the button's whole object, not just the Button, so the component can act on the
    // button with its label and pill together.
    social.signInButton = &signIn.gameObject();
    // What a press on sign-in does and how it went, on a dark strip above the buttons.
    GameObject& strip = ui::Element(canvas, "SignInMessage", {0.5f, 0.25f}, {960.0f, 90.0f});
    // The strip only informs, so its pill takes no taps.
    ui::PillImage(strip, {0.05f, 0.16f, 0.22f, 0.8f}).raycastTarget = false;
    Text& message = ui::PlainLabel(strip, "Text", "", {0.5f, 0.5f}, {900.0f, 80.0f}, 34);
    message.shrinkLimit = 0.6f;
    social.signInMessage = &message;
    social.signInMessagePanel = &strip;
    // The text is empty at first, so the strip starts switched off; otherwise a dark bar without
    // words would lie on the menu.
    strip.SetActive(false);
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    BuildAnalyticsManager(scene);
    BuildCamera(scene);
    BuildStreamBackground(scene);
    BuildMenuBackgroundElements(scene);
    // This canvas is sorted at -1, below the main one, and takes the elixir counter's backdrop, so
    // the backdrop lies behind all that is on the main canvas.
    GameObject& backgroundCanvas = BuildCanvas(scene, -1);
    backgroundCanvas.name = "BackgroundCanvas";
    GameObject& canvas = BuildCanvas(scene);
    // Play is added before the carousel, whose builder takes it.
    auto& play = canvas.AddComponent<Play>();
    GameObject& title = BuildTitle(canvas);
    CharactersScrollList2& carousel = BuildCharacterCarousel(canvas, play);
    BuildTurboButton(canvas);
    BuildSocialButtons(canvas);
    ElixirPanel elixir = BuildElixirPanel(canvas, &backgroundCanvas);
    ShopScreen shop = BuildShopScreen(canvas);
    BuildMenuElixirCounter(elixir, shop);
    // The carousel was built before the shop, so that its panel lies under the shop's; the alert
    // that sends the player there can only get the shop's animation here. This relies on
    // goToShopPanel carrying a GoToShopAlertController.
    carousel.goToShopPanel->GetComponent<GoToShopAlertController>()->shopAnimation = shop.animation;
    GameObject* shopBack = shop.backButton;
    GameObject* optionsBack = nullptr;
    BuildOptions(canvas, optionsBack);
    // The gift, the reminder and the quit alert come after the shop and the options screen, so
    // their panels lie over both.
    BuildDailyBonus(scene, canvas);
    BuildMissedReminderAlert(canvas);
    canvas.AddComponent<QuitController>().quitAlertPanel = &BuildQuitAlert(canvas);

    // The adjuster comes last because it needs parts from nearly every builder above;
    // `optionsBack` in particular is null until BuildOptions has run.
    auto& adjuster = canvas.AddComponent<MainMenuUIAdjuster>();
    adjuster.elixirPanelBackgroundCanvasTransform = elixir.background->GetComponent<RectTransform>();
    adjuster.elixirPanelMainCanvasTransform = elixir.main->GetComponent<RectTransform>();
    adjuster.shopBackButtonRectTransform = shopBack->GetComponent<RectTransform>();
    adjuster.optionsBackButtonRectTransform = optionsBack->GetComponent<RectTransform>();
    // The title is passed as its Transform, where its scale is kept, while the other elements are
    // passed as RectTransforms.
    adjuster.titleTransform = &title.transform();
}

}  // namespace rr
