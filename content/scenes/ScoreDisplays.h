#pragma once
// How a run shows its scores: the pop-up over the player at each point, the banner with the best
// score at the start, the star where the best is passed, and the celebration of a new best.

namespace rr {

class GameController;
class GameObject;
class Scene;
class ScoreManager;

void BuildScoreDisplays(Scene& scene, GameObject& camera, ScoreManager& score, GameController& run);

// The eight-piece burst with its fanfare, switched off, a child of `parent` at `height` above it.
GameObject& BuildHighScoreCelebration(GameObject& parent, float height);

}  // namespace rr
