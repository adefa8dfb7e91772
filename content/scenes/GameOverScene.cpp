#include "content/scenes/GameOverScene.h"

#include <string>

#include "content/characters/Roster.h"
#include "content/scenes/AnalyticsReporting.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/ScoreDisplays.h"
#include "content/scenes/ShopScreen.h"
#include "content/scenes/TopBar.h"
#include "content/scenes/UiBuilder.h"
#include "game/characters/CharacterUnlockNotification.h"
#include "game/progress/ElixirBalanceLabel.h"
#include "game/run/GameOverController.h"
#include "game/screen/GameOverUIAdjuster.h"
#include "game/services/NativeSharing.h"
#include "game/services/RatenReview.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStart.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rr {

void BuildGameOverScene(Scene& scene) {
    BuildAnalyticsManager(scene);
    GameObject& camera = BuildCamera(scene);
    BuildStreamBackground(scene);
    GameObject& backgroundCanvas = BuildCanvas(scene, -1);
    backgroundCanvas.name = "BackgroundCanvas";
    GameObject& canvas = BuildCanvas(scene);
    auto& controller = canvas.AddComponent<GameOverController>();
    // The screen's own card, under its buttons: not an alert over them.
    GameObject& panel = ui::Fill(canvas, "ScorePanel");
    ui::AddImage(panel, {ui::kShade.r, ui::kShade.g, ui::kShade.b, 0.25f});
    GameObject* card = &ui::Element(panel, "Card", {0.5f, 0.5f}, {820.0f, 760.0f});
    ui::PanelImage(*card, ui::kCard);
    // The character that swam on the left, the scores on the right.
    GameObject& character = ui::Element(*card, "Character", {0.21f, 0.5f}, {260.0f, 260.0f});
    controller.characterImage = &ui::AddImage(character, glm::vec4(1.0f));
    controller.characterImage->preserveAspect = true;
    controller.characterImage->raycastTarget = false;
    for (const RosterEntry& entry : kRoster) {
        controller.characterSprites.push_back(std::string(entry.objectName) + "Swim0");
    }
    ui::KeyLabel(*card, "ScoreTitle", "score", {0.665f, 0.86f}, {440.0f, 90.0f}, 54, ui::kInk).bold = true;
    Text& score = ui::PlainLabel(*card, "ScoreText", "0", {0.665f, 0.66f}, {440.0f, 200.0f}, 170, ui::kInk);
    score.bold = true;
    // A long score shrinks rather than wraps.
    score.wrap = false;
    score.shrinkLimit = 0.5f;
    controller.scoreText = &score;
    ui::KeyLabel(*card, "BestTitle", "best", {0.665f, 0.42f}, {440.0f, 80.0f}, 46, ui::kInk);
    Text& best = ui::PlainLabel(*card, "BestText", "0", {0.665f, 0.28f}, {440.0f, 120.0f}, 90, ui::kInk);
    best.wrap = false;
    best.shrinkLimit = 0.5f;
    controller.bestText = &best;
    // Played when the run reached the best score of its mode.
    controller.highScoreAnimationParent = &BuildHighScoreCelebration(camera, 2.6f);

    // Retry swims the run scene again (the scene before this one in the build order).
    Button& retry =
        ui::KeyButton(canvas, "RetryButton", "retry", {0.5f, 0.24f}, {560.0f, 150.0f}, ui::kAccept);
    retry.onClick.Add([&controller] { controller.Retry(); });
    retry.gameObject().AddComponent<FocusStart>();
    Button& menu = ui::KeyButton(canvas, "MenuButton", "menu", {0.29f, 0.13f}, {370.0f, 130.0f}, ui::kWarm);
    menu.onClick.Add([&controller] { controller.ReturnToMainMenu(); });
    // With no panel open the back key leaves for the menu.
    menu.gameObject().AddComponent<BackTarget>().button = &menu;

    // After a run with elixir to spare: a reminder that a new character is within reach.
    GameObject* reminderCard = nullptr;
    GameObject& reminder =
        ui::AlertPanel(canvas, "CharacterUnlockNotification", {860.0f, 560.0f}, reminderCard);
    auto& notice = canvas.AddComponent<CharacterUnlockNotification>();
    notice.characterUnlockNotifPanel = &reminder;
    ui::KeyLabel(*reminderCard, "Message", "unlock_reminder", {0.5f, 0.64f}, {780.0f, 220.0f}, 54, ui::kInk)
        .bold = true;
    ui::KeyButton(*reminderCard, "OkButton", "ok", {0.27f, 0.2f}, {340.0f, 120.0f}, ui::kAccept)
        .onClick.Add([&notice] { notice.HandleOkClick(); });
    Button& cancel = ui::KeyButton(*reminderCard, "CancelButton", "cancel", {0.73f, 0.2f}, {340.0f, 120.0f},
                                   {0.85f, 0.35f, 0.3f, 1.0f});
    cancel.onClick.Add([&notice] { notice.HandleCancelClick(); });
    ui::BackPresses(reminder, cancel);
    reminder.SetActive(false);

    // Share: the screenshot and the invitation through the share sheet (the send action, Share, is
    // the other choice for this button).
    auto& sharing = canvas.AddComponent<NativeSharing>();
    // Paired with the menu button under Retry: room between them on phones narrower than 9:16 too
    // (the canvas is then narrower than its reference width), and room for the longest word.
    Button& share =
        ui::KeyButton(canvas, "ShareButton", "share", {0.71f, 0.13f}, {370.0f, 130.0f}, ui::kWater);
    share.onClick.Add([&sharing] { sharing.ShareScreenshotWithText(); });
    ReportOnClick(share, AnalyticsEventType::Share);

    // The rating prompt, at the game-over of the games its threshold names.
    GameObject* rateCard = nullptr;
    GameObject& ratePanel = ui::AlertPanel(canvas, "RatePanel", {860.0f, 620.0f}, rateCard);
    ui::KeyLabel(*rateCard, "Title", "rate_title", {0.5f, 0.8f}, {780.0f, 100.0f}, 60, ui::kInk).bold = true;
    ui::KeyLabel(*rateCard, "Message", "rate_message", {0.5f, 0.56f}, {780.0f, 200.0f}, 46, ui::kInk);
    auto& rating = canvas.AddComponent<RatenReview>();
    ui::KeyButton(*rateCard, "RateButton", "rate_now", {0.27f, 0.18f}, {340.0f, 120.0f}, ui::kAccept)
        .onClick.Add([&rating] { rating.RateButtonClicked(); });
    Button& later =
        ui::KeyButton(*rateCard, "LaterButton", "rate_later", {0.73f, 0.18f}, {340.0f, 120.0f}, ui::kWarm);
    later.onClick.Add([&rating] { rating.LaterButtonClicked(); });
    ui::BackPresses(ratePanel, later);
    rating.ratePanel = &ratePanel;
    rating.celebration = controller.highScoreAnimationParent;

    // The game-services screens, side by side under the menu button.
    ui::KeyButton(canvas, "AchievementsButton", "achievements", {0.27f, 0.045f}, {400.0f, 100.0f}, ui::kWater)
        .onClick.Add([&controller] { controller.ShowAchievements(); });
    ui::KeyButton(canvas, "LeaderboardButton", "leaderboard", {0.73f, 0.045f}, {400.0f, 100.0f}, ui::kWater)
        .onClick.Add([&controller] { controller.ShowLeaderBoard(); });

    ElixirPanel elixir = BuildElixirPanel(canvas, &backgroundCanvas);
    elixir.count->gameObject().AddComponent<ElixirBalanceLabel>();
    // Above the card: a video for elixir before the next run.
    Button& toShop = ui::KeyButton(canvas, "ShopButton", "shop", {0.5f, 0.775f}, {440.0f, 120.0f}, ui::kWarm);
    toShop.onClick.Add([&controller] { controller.ShowShopPanel(); });
    ReportOnClick(toShop, AnalyticsEventType::ShopVisit);
    ShopScreen shop = BuildShopScreen(canvas);
    controller.shopAnimation = shop.animation;
    GameObject* shopBack = shop.backButton;
    GameObject* optionsBack = nullptr;
    BuildClosablePanel(canvas, "OptionsPanel", "settings", optionsBack);
    auto& adjuster = canvas.AddComponent<GameOverUIAdjuster>();
    adjuster.elixirPanelBackgroundCanvasTransform = elixir.background->GetComponent<RectTransform>();
    adjuster.elixirPanelMainCanvasTransform = elixir.main->GetComponent<RectTransform>();
    adjuster.shopBackButtonRectTransform = shopBack->GetComponent<RectTransform>();
    adjuster.optionsBackButtonRectTransform = optionsBack->GetComponent<RectTransform>();
}

}  // namespace rr
