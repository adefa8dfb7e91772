/*
 * Adds to the options panel a row with the current language and a list of languages that slides in
 * over the panel. One LanguageSettings component on the panel ties them together: a press on the
 * row's pill asks it to show the list, and it is handed the text to fill, the column that takes
 * the entries and the function that builds one entry. The list starts switched off, and an
 * Animator on the same panel moves it in and out.
 */
#include "content/scenes/LanguageChoice.h"

#include <memory>

#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "game/settings/LanguageButton.h"
#include "game/settings/LanguageSettings.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"

namespace rr {

namespace {

// Handed over as a plain function and run on a bare object, so it gives the root its own name and
// RectTransform before it adds anything that is drawn.
void BuildLanguageButton(GameObject& root) {
    root.name = "LanguageButton";
    auto& rect = root.AddComponent<RectTransform>();
    rect.sizeDelta = {620.0f, 104.0f};
    auto& button = root.AddComponent<LanguageButton>();
    // The pill takes its first colour from the component's normalImage, so the LanguageButton has
    // to be added before the image.
    button.backgroundImage = &ui::PillImage(root, button.normalImage);
    root.AddComponent<Button>().onClick.Add([&button] { button.ChangeLanguage(); });
    button.langText = &ui::PlainLabel(root, "Name", "", {0.5f, 0.5f}, {460.0f, 100.0f}, 50, ui::kInk);
    button.langText->bold = true;
    button.selectionIndicatorLeft =
        &ui::PlainLabel(root, "MarkLeft", "\u25C6", {0.08f, 0.5f}, {80.0f, 100.0f}, 44, ui::kInk)
             .gameObject();
    button.selectionIndicatorRight =
        &ui::PlainLabel(root, "MarkRight", "\u25C6", {0.92f, 0.5f}, {80.0f, 100.0f}, 44, ui::kInk)
             .gameObject();
}

}  // namespace

LanguageSettings& BuildLanguageChoice(GameObject& optionsPanel) {
    auto& settings = optionsPanel.AddComponent<LanguageSettings>();
    GameObject& row = ui::Element(optionsPanel, "LanguageRow", {0.5f, 0.52f}, {860.0f, 150.0f});
    ui::KeyLabel(row, "Label", "language", {0.3f, 0.5f}, {500.0f, 136.0f}, 60).bold = true;
    // The name on one line between the pill's round ends; a long one shrinks.
    GameObject& current = ui::Element(row, "Current", {0.78f, 0.5f}, {300.0f, 120.0f});
    ui::PillImage(current, ui::kWarm);
    settings.currentLanguageText =
        &ui::PlainLabel(current, "Name", "", {0.5f, 0.5f}, {240.0f, 96.0f}, 46, ui::kInk);
    settings.currentLanguageText->bold = true;
    current.AddComponent<Button>().onClick.Add([&settings] { settings.ShowLanguagePanel(); });

    // Under the screen's top edge, so the back button stays in reach: it closes the list first.
    GameObject& list = ui::Fill(optionsPanel, "LanguageList");
    // The list covers the lower nine tenths of the panel and leaves the upper tenth open.
    list.GetComponent<RectTransform>()->anchorMax = {1.0f, 0.9f};
    ui::PanelImage(list, {0.04f, 0.2f, 0.27f, 0.98f});
    GameObject& column = ui::Element(list, "Buttons", {0.5f, 0.5f}, {640.0f, 1300.0f});
    column.AddComponent<VerticalLayout>();
    // The entries' parent is the column, not the list around it; the list itself is reached only
    // by the animator, by its name.
    settings.languagePanel = &column;
    settings.languageButtonTemplate = BuildLanguageButton;
    list.SetActive(false);

    // This Animator belongs to the options panel; the options screen's own slide runs on one on
    // the canvas, so the list can move while the panel stays in place.
    auto& animator = optionsPanel.AddComponent<Animator>();
    animator.controller = ShowHideController("LanguageList", "LanguageListSlideLeftAnimation",
                                             "LanguageListSlideRightAnimation");
    settings.optionsAnimation = &animator;
    return settings;
}

}  // namespace rr
