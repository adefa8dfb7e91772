#pragma once

namespace rr {

class Scene;

// The menu: the stream, the title, the character to start a run with, the turbo switch and the
// quit alert behind the back key.
void BuildMainMenuScene(Scene& scene);

}  // namespace rr
