/*
 * Draws the platform's scores into a fixed set of rows, marks the player's best and repeats its
 * rank on a line of its own. Open empties the board, shows the panel and requests the scores;
 * Receive stores the answer and redraws. The rows follow the order in which the platform delivers
 * the scores, with no sorting here.
 */
#include "game/services/LeaderboardScreen.h"

#include <algorithm>
#include <string>

#include "game/localization/LocalizationManager.h"
#include "game/services/GameServicesScreens.h"
#include "game/services/SocialPlatformsManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

const glm::vec4 kBand{0.97f, 0.95f, 0.88f, 0.92f};
const glm::vec4 kPlayersBand{1.0f, 0.78f, 0.22f, 1.0f};

}  // namespace

void LeaderboardScreen::Open() {
    board.clear();
    ShowPanel();
    std::string id = SocialPlatformsManager::instance != nullptr
                         ? SocialPlatformsManager::instance->gameServicesIds.leaderboard_highscore
                         : std::string();
    engine().GameServicesPlatform().LoadScores(
        id, [this](const std::vector<LeaderboardScore>& scores) { Receive(scores); });
}

void LeaderboardScreen::Receive(const std::vector<LeaderboardScore>& scores) {
    board = scores;
    Refresh();
}

void LeaderboardScreen::Refresh() {
    // Scores that arrive while the panel is hidden are kept in `board` but not drawn.
    if (!PanelShown()) {
        return;
    }
    // Points into `board`, which the next Receive replaces, so it must not be kept beyond this
    // call.
    const LeaderboardScore* players = nullptr;
    for (std::size_t i = 0; i < kRows; ++i) {
        Row& row = rows[i];
        if (row.root == nullptr) {
            continue;
        }
        row.root->SetActive(i < board.size());
        if (i >= board.size()) {
            continue;
        }
        const LeaderboardScore& entry = board[i];
        // Looked for only among the rows drawn here, so the rank line stays hidden when the
        // player's entry lies past the last row.
        if (entry.isPlayersBest) {
            players = &entry;
        }
        row.band->color = entry.isPlayersBest ? kPlayersBand : kBand;
        row.rank->text = std::to_string(entry.rank) + ".";
        row.score->text = std::to_string(entry.value);
        // An entry without a date gets an empty text, which also clears what the row showed
        // before.
        row.date->text =
            entry.date > 0 ? GameServicesScreens::FormatDate(engine(), entry.date) : std::string();
    }
    if (emptyText != nullptr) {
        // An empty board shows this text whether the answer is still on its way or held no scores.
        emptyText->gameObject().SetActive(board.empty());
        emptyText->text = LocalizationManager::TextOf("lb_empty");
    }
    if (playerText != nullptr) {
        playerText->gameObject().SetActive(players != nullptr);
        if (players != nullptr) {
            playerText->text =
                LocalizationManager::TextOf("lb_your_rank") + " " + std::to_string(players->rank);
        }
    }
}

}  // namespace rr
