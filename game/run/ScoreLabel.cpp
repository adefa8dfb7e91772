/*
 * Writes the chosen score once into the Text on its own object, and leaves that text as it is when
 * there is no data store.
 */
#include "game/run/ScoreLabel.h"

#include <string>

#include "game/progress/GameDataController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

void ScoreLabel::Start() {
    GameDataController* store = GameDataController::instance;
    Text* text = gameObject().GetComponent<Text>();
    if (store == nullptr || text == nullptr) {
        return;
    }
    text->text = std::to_string(shows == Shows::LastScore ? store->GetCurrentScore() : store->GetHighScore());
}

}  // namespace rr
