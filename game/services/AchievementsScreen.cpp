/*
 * Draws one page of the game's own achievement catalogue into a fixed set of row widgets; the
 * platform's list supplies only the unlock state and date, matched by id. Open resets the page and
 * the list and then asks the platform, whose answer comes back through Receive, which stores it
 * and redraws. The page buttons move `page` and redraw from the stored list without asking again.
 */
#include "game/services/AchievementsScreen.h"

#include <algorithm>
#include <string>

#include "game/localization/LocalizationManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/services/GameServicesScreens.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

const glm::vec4 kUnlockedCard{0.97f, 0.95f, 0.88f, 1.0f};
const glm::vec4 kLockedCard{0.70f, 0.76f, 0.78f, 1.0f};
const glm::vec4 kUnlockedInk{0.11f, 0.17f, 0.23f, 1.0f};
const glm::vec4 kLockedInk{0.27f, 0.33f, 0.38f, 1.0f};

// Without a manager the reference points to an empty list that lives as long as the program, so
// callers can hold it either way.
const std::vector<Achievement>& Catalogue() {
    static const std::vector<Achievement> none;
    return AchievementsManager::instance != nullptr
               ? AchievementsManager::instance->achievementsContainer.achievements
               : none;
}

}  // namespace

int AchievementsScreen::PageCount() const {
    auto count = static_cast<int>(Catalogue().size());
    // Rounds up: 11 entries at 5 a page give (11 + 4) / 5 = 3. An empty catalogue still counts as
    // one page, so the last page index is never below 0.
    return std::max(1, (count + static_cast<int>(kRowsPerPage) - 1) / static_cast<int>(kRowsPerPage));
}

void AchievementsScreen::Open() {
    page = 0;
    // With the list emptied, a redraw before the answer arrives shows locked rows, not the result
    // of an earlier opening.
    platformList.clear();
    ShowPanel();
    engine().GameServicesPlatform().LoadAchievements(
        [this](const std::vector<PlatformAchievement>& list) { Receive(list); });
}

void AchievementsScreen::NextPage() {
    page = std::min(page + 1, PageCount() - 1);
    Refresh();
}

void AchievementsScreen::PreviousPage() {
    page = std::max(page - 1, 0);
    Refresh();
}

void AchievementsScreen::Receive(const std::vector<PlatformAchievement>& list) {
    platformList = list;
    Refresh();
}

void AchievementsScreen::Refresh() {
    // An answer that arrives while the panel is hidden has been stored by Receive but is not
    // drawn.
    if (!PanelShown()) {
        return;
    }
    const std::vector<Achievement>& catalogue = Catalogue();
    for (std::size_t i = 0; i < kRowsPerPage; ++i) {
        Row& row = rows[i];
        // `page` counts from 0, so page 2 covers entries 10 to 14; rows past the catalogue's end
        // are hidden.
        std::size_t index = static_cast<std::size_t>(page) * kRowsPerPage + i;
        if (row.root == nullptr) {
            continue;
        }
        row.root->SetActive(index < catalogue.size());
        if (index >= catalogue.size()) {
            continue;
        }
        const Achievement& entry = catalogue[index];
        auto found =
            std::find_if(platformList.begin(), platformList.end(),
                         [&](const PlatformAchievement& item) { return item.id == entry.androidId; });
        // An achievement missing from the platform's list counts as locked. `found` may be read
        // below only when this is true.
        bool unlocked = found != platformList.end() && found->completed;
        row.card->color = unlocked ? kUnlockedCard : kLockedCard;
        row.icon->sprite = unlocked ? "HighScoreStar" : "Padlock";
        row.title->text = LocalizationManager::TextOf(entry.name);
        row.title->color = unlocked ? kUnlockedInk : kLockedInk;
        row.description->text = LocalizationManager::TextOf(entry.name + "_desc");
        row.description->color = row.title->color;
        // An unlocked entry without a time shows the word alone.
        if (unlocked && found->unlockedAt > 0) {
            row.date->text = LocalizationManager::TextOf("ach_unlocked") + " " +
                             GameServicesScreens::FormatDate(engine(), found->unlockedAt);
        } else {
            row.date->text = LocalizationManager::TextOf(unlocked ? "ach_unlocked" : "locked");
        }
        row.date->color = row.title->color;
    }
    if (pageText != nullptr) {
        pageText->text = std::to_string(page + 1) + " / " + std::to_string(PageCount());
    }
    if (previousButton != nullptr) {
        previousButton->SetActive(page > 0);
    }
    if (nextButton != nullptr) {
        nextButton->SetActive(page + 1 < PageCount());
    }
}

}  // namespace rr
