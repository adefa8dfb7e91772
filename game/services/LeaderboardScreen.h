#pragma once
// The game-services platform's leaderboard screen, drawn with the game's art: the best scores of the
// high-score leaderboard with their dates, the player's own best highlighted.

#include <array>
#include <vector>

#include "game/services/ServicesPanel.h"
#include "platform/services/GameServices.h"

namespace rr {

class Image;
class Text;

class LeaderboardScreen : public ServicesPanel {
public:
    LeaderboardScreen() : ServicesPanel("LeaderboardPanel") {}

    static constexpr std::size_t kRows = 10;

    struct Row {
        GameObject* root = nullptr;
        Image* band = nullptr;
        Text* rank = nullptr;
        Text* score = nullptr;
        Text* date = nullptr;
    };

    // Scene references.
    std::array<Row, kRows> rows{};
    Text* emptyText = nullptr;   // shown while the board has no score
    Text* playerText = nullptr;  // the player's rank

    void Open();

private:
    void Receive(const std::vector<LeaderboardScore>& scores);
    void Refresh() override;

    std::vector<LeaderboardScore> board;
};

}  // namespace rr
