/*
 * Both ways out hide the alert, but only ClosePanel raises OnAlertClose; GoToShop slides the shop
 * in without raising it.
 */
#include "game/characters/GoToShopAlertController.h"

#include "game/characters/ShopController.h"
#include "platform/engine/GameObject.h"

namespace rr {

void GoToShopAlertController::GoToShop() {
    gameObject().SetActive(false);
    ShopController::SlideUp(shopAnimation);
}

void GoToShopAlertController::ClosePanel() {
    if (OnAlertClose.Count() > 0) {
        OnAlertClose.Raise();
    }
    gameObject().SetActive(false);
}

}  // namespace rr
