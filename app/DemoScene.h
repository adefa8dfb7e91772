#pragma once

namespace rr {

class Scene;

// A small scene for looking at the desktop backend: a few package sprites, a button, a filled bar
// and texts in several scripts, Japanese among them.
void BuildDemoScene(Scene& scene);

}  // namespace rr
