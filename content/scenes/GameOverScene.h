#pragma once

namespace rr {

class Scene;

// After a run: the score and the best score, and the buttons to swim again or go to the menu.
void BuildGameOverScene(Scene& scene);

}  // namespace rr
