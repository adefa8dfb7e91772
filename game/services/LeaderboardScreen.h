#pragma once
// The game-services platform's leaderboard screen, drawn with the game's art: the best scores of the
// high-score leaderboard with their dates, the player's own best highlighted.

#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/services/GameServices.h"

namespace rr {

class Image;
class Text;

class LeaderboardScreen : public Behaviour {
public:
    static constexpr std::size_t kRows = 10;

    struct Row {
        GameObject* root = nullptr;
        Image* band = nullptr;
        Text* rank = nullptr;
        Text* score = nullptr;
        Text* date = nullptr;
    };

    // Scene references.
    GameObject* panel = nullptr;
    std::array<Row, kRows> rows{};
    Text* emptyText = nullptr;   // shown while the board has no score
    Text* playerText = nullptr;  // the player's rank

    void Open();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Receive(const std::vector<LeaderboardScore>& scores);
    void Refresh();

    std::vector<LeaderboardScore> board;
};

}  // namespace rr
