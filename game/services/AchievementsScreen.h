#pragma once
// The game-services platform's achievements screen, drawn with the game's art: every achievement of
// the catalogue, locked or unlocked, with its name, description and the date it was unlocked, in the
// current language, a page of rows at a time.

#include <array>
#include <cstdint>
#include <vector>

#include "game/services/ServicesPanel.h"
#include "platform/services/GameServices.h"

namespace rr {

class Image;
class Text;

class AchievementsScreen : public ServicesPanel {
public:
    AchievementsScreen() : ServicesPanel("AchievementsPanel") {}

    static constexpr std::size_t kRowsPerPage = 5;

    struct Row {
        GameObject* root = nullptr;
        Image* card = nullptr;
        Image* icon = nullptr;
        Text* title = nullptr;
        Text* description = nullptr;
        Text* date = nullptr;
    };

    // Scene references.
    std::array<Row, kRowsPerPage> rows{};
    Text* pageText = nullptr;
    GameObject* previousButton = nullptr;
    GameObject* nextButton = nullptr;

    // Shows the panel at its first page and asks the platform for the player's achievements.
    void Open();
    void NextPage();
    void PreviousPage();

    int Page() const { return page; }
    int PageCount() const;

private:
    void Receive(const std::vector<PlatformAchievement>& list);
    void Refresh() override;

    std::vector<PlatformAchievement> platformList;
    int page = 0;
};

}  // namespace rr
