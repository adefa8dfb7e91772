#pragma once
// The shop as the menu, the game-over screen and the run hold it: a screen that slides up over the
// scene, with the balance, the video offer with its three looks and the elixir-received message.

namespace rr {

class Animator;
class GameObject;
class ShopController;

struct ShopScreen {
    GameObject* slider = nullptr;      // the sliding object; its animator has the two slide states
    GameObject* backButton = nullptr;  // at the top right, moved by the layout adjusters
    Animator* animation = nullptr;     // "ShopSlideUpAnimation" / "ShopSlideDownAnimation"
    ShopController* controller = nullptr;
};

// Builds "ShopSlider/ShopPanel" on `canvas`, closed.
ShopScreen BuildShopScreen(GameObject& canvas);

}  // namespace rr
