#pragma once
// The controls along the top edge of the screen that several scenes share: the elixir counter, the
// back buttons of the shop and options panels, the run's pause button and the tutorial's skip panel.
// Phones with a cut-out at the top move these rectangles lower (the scenes' layout adjusters).

#include <glm/glm.hpp>

namespace rr {

class Animator;
class GameObject;
class Text;

struct ElixirPanel {
    GameObject* background = nullptr;  // the backdrop, on the background canvas when there is one
    GameObject* main = nullptr;        // the icon and the count, on the main canvas
    Text* count = nullptr;
    Animator* icon = nullptr;  // pops with the trigger "Scale" or the state "ElixirChangeAnimation"
};

// The counter at the top left. With a background canvas the backdrop goes there and the icon and count
// on `canvas`; without one the backdrop is the panel itself.
ElixirPanel BuildElixirPanel(GameObject& canvas, GameObject* backgroundCanvas);

// A full-screen panel on the screen layer that starts closed, with a title and a back button at the top
// right that closes it (unless `backCloses` is false: then the caller decides); the back key presses
// that button. Returns the panel; `backButton` is the
// button's object.
GameObject& BuildClosablePanel(GameObject& canvas, const char* name, const char* titleKey,
                               GameObject*& backButton, bool backCloses = true);

// The run's pause button at the top right.
GameObject& BuildPauseButton(GameObject& canvas);

// The tutorial's skip panel at the top right; it starts switched off.
GameObject& BuildSkipPanel(GameObject& canvas);

}  // namespace rr
