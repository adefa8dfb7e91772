#pragma once

namespace rr {

class Scene;

// The run: the player with its body and colliders, the centre-stop volumes, the camera that follows
// the player, the "GameController" object with the score, and the stream: the obstacle pool, the
// spawner, the row trigger and the bottom spike.
void BuildGameScene(Scene& scene);

}  // namespace rr
