/*
 * Builds the achievements list and the leaderboard table as two closed panels on one canvas. The
 * screen components are created first; the panel builders then lay out labels, rows and buttons
 * and store pointers to them in those components, which later fill in the contents. Button
 * handlers lead back to the same components for paging and closing. Finally both screens are
 * handed to a component on the same canvas that gives access to them.
 */
#include "content/scenes/ServicesOverlay.h"

#include <string>

#include "content/scenes/TopBar.h"
#include "content/scenes/UiBuilder.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/GameServicesScreens.h"
#include "game/services/LeaderboardScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Over the scenes' own screens (shop, options), under their alerts.
constexpr int kServicesLayer = ui::kScreenLayer + 50;

// Rows are placed by anchor, as fractions of the panel's height from its bottom: row i sits at
// 0.70 - 0.115 * i, so row 2 is at 0.47. On a 1920-pixel-high panel one step is about 221 pixels,
// which leaves some 21 between cards 200 high.
constexpr float kFirstRowY = 0.70f;
constexpr float kRowStep = 0.115f;
// The table is tighter: a step of 0.056 is about 108 pixels at that height, for bands 96 high.
// Raising a row's height means raising its step too, or neighbours overlap.
constexpr float kFirstScoreY = 0.68f;
constexpr float kScoreStep = 0.056f;

// The label starts empty; the screen that holds the pointer writes the text.
Text& LeftLabel(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, int fontSize) {
    Text& label = ui::PlainLabel(parent, name, "", anchor, size, fontSize, ui::kInk);
    label.alignment = TextAnchor::MiddleLeft;
    return label;
}

// A left-aligned line of a card that shrinks rather than wraps.
Text& LineLabel(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, int fontSize) {
    Text& label = LeftLabel(parent, name, anchor, size, fontSize);
    label.wrap = false;
    label.shrinkLimit = 0.6f;
    return label;
}

// Returns the button without a click handler, so the caller decides which way it pages; `x` is the
// anchor across the panel, with both buttons on the same height as the page number.
Button& PageButton(GameObject& panel, const char* name, const char* arrow, float x) {
    GameObject& object = ui::Element(panel, name, {x, 0.11f}, {180.0f, 120.0f});
    ui::PillImage(object, ui::kWarm);
    ui::PlainLabel(object, "Arrow", arrow, {0.5f, 0.5f}, {180.0f, 120.0f}, 72, ui::kInk).bold = true;
    return object.AddComponent<Button>();
}

// The screen's panel over the scenes' own screens, its back button closing the screen.
GameObject& ScreenPanel(GameObject& canvas, const char* name, const char* titleKey, ServicesPanel& screen) {
    // Filled in by BuildClosablePanel through its reference parameter. The last argument, false,
    // keeps the back button from closing the panel by itself, so closing goes through the screen's
    // Close and the screen knows of it.
    GameObject* back = nullptr;
    GameObject& panel = BuildClosablePanel(canvas, name, titleKey, back, false);
    panel.GetComponent<Canvas>()->sortingOrder = kServicesLayer;
    back->GetComponent<Button>()->onClick.Add([&screen] { screen.Close(); });
    screen.panel = &panel;
    return panel;
}

void BuildAchievementsPanel(GameObject& canvas, AchievementsScreen& screen) {
    GameObject& panel = ScreenPanel(canvas, "AchievementsPanel", "achievements", screen);
    for (std::size_t i = 0; i < AchievementsScreen::kRowsPerPage; ++i) {
        AchievementsScreen::Row& row = screen.rows[i];
        float y = kFirstRowY - kRowStep * static_cast<float>(i);
        GameObject& root = ui::Element(panel, "Row" + std::to_string(i), {0.5f, y}, {960.0f, 200.0f});
        row.root = &root;
        row.card = &ui::PanelImage(root, ui::kCard);
        GameObject& icon = ui::Element(root, "Icon", {0.1f, 0.5f}, {130.0f, 130.0f});
        row.icon = &ui::AddImage(icon, glm::vec4(1.0f), "Padlock");
        // Achievement pictures need not be square; this keeps their proportions inside the 130 by
        // 130 box.
        row.icon->preserveAspect = true;
        // Three single lines inside the card's stitched rule (ui::kCardInner): a long one shrinks.
        row.title = &LineLabel(root, "Name", {0.58f, 0.735f}, {740.0f, 58.0f}, 44);
        row.title->bold = true;
        row.description = &LineLabel(root, "Description", {0.58f, 0.47f}, {740.0f, 44.0f}, 32);
        row.date = &LineLabel(root, "Date", {0.58f, 0.26f}, {740.0f, 36.0f}, 28);
    }
    Button& previous = PageButton(panel, "PreviousButton", "\u2039", 0.22f);
    previous.onClick.Add([&screen] { screen.PreviousPage(); });
    screen.previousButton = &previous.gameObject();
    Button& next = PageButton(panel, "NextButton", "\u203a", 0.78f);
    next.onClick.Add([&screen] { screen.NextPage(); });
    screen.nextButton = &next.gameObject();
    screen.pageText = &ui::PlainLabel(panel, "PageText", "1 / 1", {0.5f, 0.11f}, {300.0f, 100.0f}, 52);
}

void BuildLeaderboardPanel(GameObject& canvas, LeaderboardScreen& screen) {
    GameObject& panel = ScreenPanel(canvas, "LeaderboardPanel", "leaderboard", screen);
    for (std::size_t i = 0; i < LeaderboardScreen::kRows; ++i) {
        LeaderboardScreen::Row& row = screen.rows[i];
        float y = kFirstScoreY - kScoreStep * static_cast<float>(i);
        GameObject& root = ui::Element(panel, "Row" + std::to_string(i), {0.5f, y}, {900.0f, 96.0f});
        row.root = &root;
        row.band = &ui::PillImage(root, ui::kCard);
        row.rank = &LeftLabel(root, "Rank", {0.13f, 0.5f}, {180.0f, 90.0f}, 46);
        row.rank->bold = true;
        row.score = &ui::PlainLabel(root, "Score", "", {0.4f, 0.5f}, {260.0f, 90.0f}, 50, ui::kInk);
        row.score->bold = true;
        row.date = &ui::PlainLabel(root, "Date", "", {0.77f, 0.5f}, {380.0f, 90.0f}, 36, ui::kInk);
    }
    // Lies across the area of the rows (row 2 is centred at 0.568, this text at 0.55), so it is
    // readable when the rows are hidden.
    screen.emptyText = &ui::PlainLabel(panel, "EmptyText", "", {0.5f, 0.55f}, {900.0f, 200.0f}, 48);
    screen.playerText =
        &ui::PlainLabel(panel, "PlayerRank", "", {0.5f, 0.1f}, {900.0f, 110.0f}, 56, ui::kWarm);
    screen.playerText->bold = true;
}

}  // namespace

void BuildServicesOverlay(Scene& scene) {
    GameObject& canvas = scene.CreateObject("GameServicesCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = kServicesLayer;
    // Both components must exist before the panels are built: the click handlers keep references
    // to them, and those must stay valid as long as the buttons do. Sharing one canvas ties their
    // lifetimes together.
    auto& achievements = canvas.AddComponent<AchievementsScreen>();
    auto& leaderboard = canvas.AddComponent<LeaderboardScreen>();
    BuildAchievementsPanel(canvas, achievements);
    BuildLeaderboardPanel(canvas, leaderboard);
    auto& screens = canvas.AddComponent<GameServicesScreens>();
    screens.achievementsScreen = &achievements;
    screens.leaderboardScreen = &leaderboard;
}

}  // namespace rr
