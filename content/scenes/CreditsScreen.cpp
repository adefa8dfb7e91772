#include "content/scenes/CreditsScreen.h"

#include <memory>
#include <string>

#include "content/scenes/UiBuilder.h"
#include "game/services/HyperlinkOpener.h"
#include "game/settings/CreditsAnimationEvent.h"
#include "game/settings/CreditsController.h"
#include "game/settings/CreditsLinks.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Both clips, their last keys and the closing event use this one value, so the fades stay in step
// when it changes.
constexpr float kFadeSeconds = 0.35f;

// What ships inside the game, by name and licence; names and licence ids are not translated. Each
// opens the page settings.json gives under its name (links.credits).
struct Credit {
    const char* line;
    const char* name;
};
constexpr Credit kLibraries[] = {
    {"SDL2 \u2014 Zlib", "SDL2"},
    {"SDL2_ttf \u2014 Zlib", "SDL2_ttf"},
    {"zlib \u2014 Zlib", "zlib"},
    {"FreeType \u2014 FTL", "FreeType"},
    {"HarfBuzz \u2014 MIT", "HarfBuzz"},
    {"Fontconfig \u2014 MIT", "Fontconfig"},
    {"nlohmann/json \u2014 MIT", "nlohmann/json"},
    {"GLM \u2014 MIT", "GLM"},
    {"stb_image_write \u2014 MIT", "stb_image_write"},
    {"libsndfile \u2014 LGPL-2.1+", "libsndfile"},
};
constexpr Credit kFonts[] = {
    {"DejaVu Sans \u2014 Bitstream Vera", "DejaVu Sans"},
    {"WenQuanYi Micro Hei \u2014 Apache-2.0 / GPL-3", "WenQuanYi Micro Hei"},
};
// Links are drawn in the colour of the sky over the stream, so they read as something to press.
const glm::vec4 kLinkColour{0.62f, 0.86f, 1.0f, 1.0f};

// "CreditsFadeIn" (the default, played at every showing) and "CreditsFadeOut" (on the trigger
// "FadeOut"), whose end calls HideCredits. The veil covers the screen at the start of the fade-in
// and the end of the fade-out; the roll of names rises into place as it clears.
AnimatorControllerRef CreditsFadeController() {
    auto fadeIn = std::make_shared<AnimationClip>();
    fadeIn->name = "CreditsFadeIn";
    fadeIn->length = kFadeSeconds;
    fadeIn->tracks.push_back({"Veil", AnimatedProperty::ColorA, {{0.0f, 1.0f}, {kFadeSeconds, 0.0f}}});
    // The roll fills the screen, so an offset of 0 is its place at rest. The fade-out has no track
    // for it, and the names stay put while the veil closes.
    fadeIn->tracks.push_back({"Roll", AnimatedProperty::AnchoredY, {{0.0f, -120.0f}, {kFadeSeconds, 0.0f}}});
    auto fadeOut = std::make_shared<AnimationClip>();
    fadeOut->name = "CreditsFadeOut";
    fadeOut->length = kFadeSeconds;
    fadeOut->tracks.push_back({"Veil", AnimatedProperty::ColorA, {{0.0f, 0.0f}, {kFadeSeconds, 1.0f}}});
    // At this moment the veil is fully opaque, so the screen can be switched off without a visible
    // cut.
    fadeOut->events.push_back({kFadeSeconds, "HideCredits"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "CreditsFades";
    controller->states = {{"CreditsFadeIn", fadeIn, 1.0f}, {"CreditsFadeOut", fadeOut, 1.0f}};
    // With no source state named, the trigger works from any state, so a press on back during the
    // fade-in need not wait for its end. No transition leads back, as a new showing starts from
    // the default state.
    controller->transitions = {{"", "CreditsFadeOut", "FadeOut", false}};
    controller->defaultState = "CreditsFadeIn";
    return controller;
}

// One looping state whose placeholder clip the packages replace.
Animator& AddLoopingAnimator(GameObject& object, const std::string& state, float length) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = state;
    controller->states = {{state, MakePlaceholderClip(state, length, true), 1.0f}};
    controller->defaultState = state;
    auto& animator = object.AddComponent<Animator>();
    animator.controller = controller;
    return animator;
}

// A one-line label that opens the page of `name`.
void Linked(Text& label, const char* name, CreditsLinks& links) {
    label.color = kLinkColour;
    label.wrap = false;
    label.shrinkLimit = 0.6f;
    GameObject& object = label.gameObject();
    ui::AddImage(object, glm::vec4(0.0f));  // the whole line takes the press
    object.AddComponent<Button>();
    links.labels.push_back({&object.AddComponent<HyperlinkOpener>(), name});
}

void BuildRoll(GameObject& roll, CreditsLinks& links) {
    ui::KeyLabel(roll, "Heading", "credits", {0.5f, 0.745f}, {900.0f, 110.0f}, 80).bold = true;
    ui::KeyLabel(roll, "MadeBy", "credits_made_by", {0.5f, 0.565f}, {900.0f, 70.0f}, 42);
    ui::KeyLabel(roll, "Team", "credits_team", {0.5f, 0.53f}, {960.0f, 80.0f}, 56).bold = true;
    ui::KeyLabel(roll, "Libraries", "credits_libraries", {0.5f, 0.47f}, {900.0f, 70.0f}, 48, ui::kWarm).bold =
        true;
    // Two to a line, each its own link.
    float y = 0.435f;
    int line = 0;
    for (const Credit& credit : kLibraries) {
        float x = line % 2 == 0 ? 0.27f : 0.73f;
        Linked(
            ui::PlainLabel(roll, "Library" + std::to_string(line), credit.line, {x, y}, {480.0f, 56.0f}, 36),
            credit.name, links);
        if (line++ % 2 == 1) {
            y -= 0.029f;
        }
    }
    Linked(ui::KeyLabel(roll, "Sqlite", "credits_sqlite", {0.5f, y}, {980.0f, 56.0f}, 36), "SQLite", links);
    y -= 0.045f;
    ui::KeyLabel(roll, "Fonts", "credits_fonts", {0.5f, y}, {900.0f, 70.0f}, 48, ui::kWarm).bold = true;
    y -= 0.035f;
    line = 0;
    for (const Credit& credit : kFonts) {
        Linked(ui::PlainLabel(roll, "Font" + std::to_string(line++), credit.line, {0.5f, y}, {980.0f, 56.0f},
                              36),
               credit.name, links);
        y -= 0.029f;
    }
    y -= 0.02f;
    Linked(ui::KeyLabel(roll, "Licences", "credits_licences", {0.5f, y}, {980.0f, 70.0f}, 34), "licences",
           links);
    ui::KeyLabel(roll, "Thanks", "credits_thanks", {0.5f, 0.06f}, {900.0f, 80.0f}, 52, ui::kWarm).bold = true;
}

}  // namespace

CreditsController& BuildCreditsScreen(GameObject& canvas, GameObject& optionsPanel) {
    GameObject& screen = ui::Fill(canvas, "CreditsCanvas");
    auto& credits = canvas.AddComponent<CreditsController>();
    credits.creditsCanvas = &screen;
    screen.AddComponent<CreditsAnimationEvent>();
    auto& fades = screen.AddComponent<Animator>();
    fades.controller = CreditsFadeController();
    fades.unscaledTime = true;
    credits.creditsAnimation = &fades;

    GameObject& background = ui::Fill(screen, "Background");
    ui::AddImage(background, glm::vec4(1.0f), "BgDefault0");
    credits.backgroundAnimation = &AddLoopingAnimator(background, "BgStreamAnimationBlue", 1.2f);
    ui::AddImage(ui::Fill(screen, "Shade"), {0.02f, 0.08f, 0.12f, 0.62f});

    GameObject& title = ui::Element(screen, "Title", {0.5f, 0.875f}, {720.0f, 230.0f});
    ui::AddImage(title, glm::vec4(1.0f), "Title0").raycastTarget = false;
    credits.titleAnimation = &AddLoopingAnimator(title, "TitleAnimation", 2.0f);
    GameObject& fish = ui::Element(screen, "Character", {0.5f, 0.655f}, {190.0f, 190.0f});
    ui::AddImage(fish, glm::vec4(1.0f), "FishSwim0").raycastTarget = false;
    credits.characterAnimation = &AddLoopingAnimator(fish, "FishDisplayAnimation", 1.2f);

    BuildRoll(ui::Fill(screen, "Roll"), screen.AddComponent<CreditsLinks>());
    // Over the rest, clear between the fades; it never takes a press.
    ui::AddImage(ui::Fill(screen, "Veil"), {0.04f, 0.12f, 0.16f, 0.0f}).raycastTarget = false;

    GameObject& backObject = ui::Element(screen, "BackButton", {0.9f, 0.952f}, {190.0f, 110.0f});
    ui::PillImage(backObject, ui::kWarm);
    ui::PlainLabel(backObject, "Arrow", "\u2190", {0.5f, 0.5f}, {190.0f, 110.0f}, 72, ui::kInk).bold = true;
    auto& back = backObject.AddComponent<Button>();
    back.onClick.Add([&credits] { credits.HideCredits(); });
    ui::Layer(screen, ui::kScreenLayer + 10, &back);
    screen.SetActive(false);

    ui::KeyButton(optionsPanel, "CreditsButton", "credits", {0.5f, 0.12f}, {560.0f, 130.0f}, ui::kWarm)
        .onClick.Add([&credits] { credits.ShowCredits(); });
    return credits;
}

}  // namespace rr
