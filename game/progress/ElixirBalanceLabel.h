#pragma once
// A label that shows the stored elixir balance and follows every change of it: the counters of the
// menus, outside a run.

#include "platform/engine/Behaviour.h"

namespace rr {

class GameDataController;
class Text;

class ElixirBalanceLabel : public Behaviour {
public:
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameDataController* subscribedTo = nullptr;
};

}  // namespace rr
