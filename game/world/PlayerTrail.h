#pragma once
// What every killer does with the player's wake: it stays where the player died and fades there.

namespace rr {

class GameObject;

class PlayerTrail {
public:
    // Detaches the first particle emitter of the player (or of its children) to the top level and
    // stops its emission; the particles already out fade on their own.
    static void LeaveBehind(GameObject& player);
};

}  // namespace rr
