#include "game/characters/GoToShopAlertController.h"

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"

namespace rr {

void GoToShopAlertController::GoToShop() {
    gameObject().SetActive(false);
    if (shopAnimation != nullptr) {
        shopAnimation->Play(Animator::StringToHash("ShopSlideUpAnimation"), 0.0f);
    }
}

void GoToShopAlertController::ClosePanel() {
    if (OnAlertClose.Count() > 0) {
        OnAlertClose.Raise();
    }
    gameObject().SetActive(false);
}

}  // namespace rr
