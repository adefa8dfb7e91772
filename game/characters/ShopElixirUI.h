#pragma once
// The balance shown in the shop: it jumps to each new balance at once, and then lets the
// elixir-received message say what a video brought.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class Text;

class ShopElixirUI : public Behaviour {
public:
    Text* elixirText = nullptr;
    GameObject* elixirBoughtMessage = nullptr;  // may be absent

    void SetElixirText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameDataController* gameDataController = nullptr;
};

}  // namespace rr
