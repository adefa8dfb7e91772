#pragma once

namespace rr {

class Scene;

// The run: the player with its body and colliders, the centre-stop volumes, the camera that follows
// the player, and the "GameController" object with the score.
void BuildGameScene(Scene& scene);

}  // namespace rr
