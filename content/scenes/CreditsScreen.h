#pragma once
// The credits screen of the options: who made the game, and the libraries and fonts it ships with
// under their licences. It fades in when shown and fades out before it hides.

namespace rr {

class CreditsController;
class GameObject;

// The screen on `canvas`, hidden, and its controller; `optionsPanel` gets the button that opens it.
CreditsController& BuildCreditsScreen(GameObject& canvas, GameObject& optionsPanel);

}  // namespace rr
