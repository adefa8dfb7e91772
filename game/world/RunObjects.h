#pragma once
// The run's shared objects as the stream's behaviours find them at their start: the run controller
// with its music, score and elixir counter (all on the object tagged "GameController") and the
// player. Any of them may be missing in a scene built without it; each field is then null.

namespace rr {

class AudioSource;
class ElixirManager;
class Engine;
class GameController;
class GameObject;
class PlayerMovement;
class ScoreManager;

struct RunObjects {
    GameController* gameController = nullptr;
    AudioSource* music = nullptr;
    ScoreManager* scoreManager = nullptr;
    ElixirManager* elixirManager = nullptr;
    GameObject* player = nullptr;
    PlayerMovement* playerMovement = nullptr;

    static RunObjects Find(const Engine& engine);
};

}  // namespace rr
