#pragma once
// The guided first run's prompts over the stream: the two tap prompts with their tap areas, what to
// do next, and the closing words with their 3-2-1.

namespace rr {

class GameController;
class GameObject;
class Scene;

// Puts the tutorial's director on `controller` with its prompts on a canvas of their own, under the
// run's controls (the skip button stays pressable over a prompt), and wires the skip button to it.
void BuildTutorialPrompts(Scene& scene, GameObject& controller, GameController& run, GameObject& skipPanel);

}  // namespace rr
