#pragma once

namespace rr {

class Scene;

// The first scene: the service objects, the game's name, the loading bar and the consent panel.
void BuildSplashScene(Scene& scene);

}  // namespace rr
