#pragma once

namespace rr {

class Scene;

// The game-services platform's screens (achievements list, leaderboard table) on a canvas of their
// own that survives scene loads, each a screen layer that the back key closes.
void BuildServicesOverlay(Scene& scene);

}  // namespace rr
