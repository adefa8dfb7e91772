#pragma once
// The shop's "you earned N elixir!" message. Each time it comes up it announces the elixir received
// and not yet announced, and empties that amount; closing it lets the menu's counter count to the
// new balance.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class Text;

class ElixirBoughtMessage : public Behaviour {
public:
    Text* messageText = nullptr;

    // The close button's handler.
    void CloseMessage();

protected:
    void OnEnable() override;

private:
    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
