#pragma once

namespace rr {

class Scene;

// The banner that tells the player progress cannot be saved, on a canvas of its own that outlives
// scene loads: over the scenes' alerts, under the fade, never taking a press.
void BuildSaveProblemNotice(Scene& scene);

}  // namespace rr
