#include "content/scenes/SplashScene.h"

#include "content/scenes/SceneParts.h"
#include "content/scenes/ServiceObjects.h"
#include "content/scenes/UiBuilder.h"
#include "game/localization/LocalizedText.h"
#include "game/run/SplashScreen.h"
#include "game/services/AdConsentController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwitchFace.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rr {

namespace {

// The bar only displays progress, so the slider takes no input; it works by sizing `fillRect`, a
// child that stretches over the track. The words hang on the canvas rather than on the bar, and
// BuildSplashScene looks them up there by name.
Slider& BuildLoadingBar(GameObject& canvas) {
    GameObject& bar = ui::Element(canvas, "LoadingBar", {0.5f, 0.2f}, {760.0f, 36.0f});
    ui::BarImage(bar, {0.05f, 0.16f, 0.22f, 0.8f}).raycastTarget = false;
    GameObject& fill = ui::Fill(bar, "Fill");
    ui::BarImage(fill, ui::kWarm).raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    slider.interactable = false;
    slider.fillRect = fill.GetComponent<RectTransform>();
    ui::KeyLabel(canvas, "LoadingText", "loading", {0.5f, 0.24f}, {760.0f, 70.0f}, 44);
    return slider;
}

// The kit's switch, its word showing ON or OFF; it keeps the object path scripts and the bot press.
Toggle& BuildConsentSwitch(GameObject& card) {
    GameObject& row = ui::Element(card, "ConsentSwitch", {0.5f, 0.29f}, {820.0f, 130.0f});
    GameObject& box = ui::Element(row, "Box", {0.15f, 0.5f}, {230.0f, 96.0f});
    Text& state = ui::KeyLabel(box, "State", "OFF", {0.5f, 0.5f}, {230.0f, 96.0f}, 40);
    state.bold = true;
    state.wrap = false;
    state.shrinkLimit = 0.6f;
    SwitchFace& face = ui::SwitchLook(box, state);
    box.AddComponent<Button>();
    box.AddComponent<FocusStart>();  // the first thing a player answers on the card
    auto& toggle = box.AddComponent<Toggle>();
    auto* word = state.gameObject().GetComponent<LocalizedText>();
    toggle.onValueChanged.Add([&face, word](bool on) {
        face.Show(on);
        word->key = on ? "ON" : "OFF";
        word->LoadData();
    });
    // A clear gap after the switch, so its rim never touches the first letter.
    Text& label =
        ui::KeyLabel(row, "Label", "consent_switch", {0.665f, 0.5f}, {530.0f, 130.0f}, 40, ui::kInk);
    label.alignment = TextAnchor::MiddleLeft;
    return toggle;
}

void BuildConsentPanel(GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = ui::AlertPanel(canvas, "AdConsentPanel", {920.0f, 960.0f}, card);
    Text& title =
        ui::KeyLabel(*card, "Title", "consent_title", {0.5f, 0.89f}, {840.0f, 110.0f}, 60, ui::kInk);
    title.bold = true;
    Text& body = ui::KeyLabel(*card, "Body", "consent_text", {0.5f, 0.66f}, {820.0f, 300.0f}, 40, ui::kInk);
    body.alignment = TextAnchor::UpperLeft;
    // The privacy text, opened in the browser through the opener that takes web addresses only.
    Button& privacy =
        ui::KeyButton(*card, "PrivacyLink", "consent_privacy", {0.5f, 0.45f}, {560.0f, 90.0f}, ui::kWater);

    Toggle& toggle = BuildConsentSwitch(*card);

    // Two answers side by side: a plain no is as easy to give as a yes, and either one plays.
    Button& noThanks = ui::KeyButton(*card, "NoThanksButton", "consent_decline", {0.27f, 0.1f},
                                     {390.0f, 120.0f}, ui::kWater);
    Button& ok =
        ui::KeyButton(*card, "OkButton", "consent_accept", {0.73f, 0.1f}, {390.0f, 120.0f}, ui::kAccept);
    ok.disabledColor = glm::vec4(1.0f);  // the controller greys it out itself
    auto& consent = panel.AddComponent<AdConsentController>();
    consent.okButton = &ok;
    consent.okButtonImage = ok.gameObject().GetComponent<Image>();
    consent.okButtonText = ok.gameObject().FindChild("Label")->GetComponent<Text>();
    consent.buttonNormalColor = ui::kAccept;
    consent.buttonDisabledColor = {0.62f, 0.66f, 0.66f, 1.0f};
    toggle.onValueChanged.Add([&consent](bool on) { consent.HandleAdConsentToggle(on); });
    ok.onClick.Add([&consent] { consent.HandleOkButtonClick(); });
    noThanks.onClick.Add([&consent] { consent.HandleNoThanksButtonClick(); });
    privacy.onClick.Add([&consent] { consent.HandlePrivacyLinkClick(); });
}

}  // namespace

void BuildSplashScene(Scene& scene) {
    BuildServiceObjects(scene);
    BuildCamera(scene);
    GameObject& canvas = BuildCanvas(scene);
    Text& name = ui::PlainLabel(canvas, "GameName", "Rillrunner", {0.5f, 0.62f}, {1000.0f, 200.0f}, 130);
    name.bold = true;
    auto& splash = canvas.AddComponent<SplashScreen>();
    splash.slider = &BuildLoadingBar(canvas);
    // BuildLoadingBar creates this object, so the lookup has to come after that call.
    splash.loadingLabel = canvas.FindChild("LoadingText");
    // In English whatever the language: the texts may be among the damaged files.
    Text& notice = ui::PlainLabel(canvas, "LoadFailedNotice",
                                  "The game's files are damaged or missing. Please reinstall.", {0.5f, 0.2f},
                                  {900.0f, 200.0f}, 48);
    // The notice covers the same spot as the bar and its label, so it starts off and must not be
    // shown together with them.
    notice.gameObject().SetActive(false);
    splash.loadFailedNotice = &notice.gameObject();
    BuildConsentPanel(canvas);
}

}  // namespace rr
