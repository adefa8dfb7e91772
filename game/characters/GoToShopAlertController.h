#pragma once
// Says the elixir is not enough and offers the shop. Closing it is announced, so the run can offer
// its revive again.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace rr {

class Animator;

class GoToShopAlertController : public Behaviour {
public:
    Event<> OnAlertClose;
    Animator* shopAnimation = nullptr;  // slides the shop in

    void GoToShop();
    void ClosePanel();
};

}  // namespace rr
