#pragma once
// The panels a run opens over the stream: the revive offer after a death, the pause panel, and the
// 3-2-1 countdown back into play.

namespace rr {

class GameController;
class GameObject;
class PlayerMovement;

// Builds the three panels closed on `canvas`, with the resume countdown on `controller`, and hands
// them to the run controller. `pauseButton` may be null (the tutorial has none).
void BuildRunPanels(GameObject& canvas, GameObject& controller, GameController& run, PlayerMovement& movement,
                    GameObject* pauseButton);

}  // namespace rr
