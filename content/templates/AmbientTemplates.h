#pragma once
// The stream's ambient life: a lily bunch whose leaves the player scatters, a faint fish of a flock,
// the three passing shadows (by pool id) and, for the menu, a floating bottle with its shadow and
// glitter.

#include <vector>

#include "game/world/PooledObject.h"

namespace rr {

class GameObject;

void BuildLilyBunchTemplate(GameObject& root);
void BuildFlockingFishTemplate(GameObject& root);
// "PassingShadowA" (a pike), "PassingShadowB" (a turtle), "PassingShadowC" (a heron overhead).
std::vector<PooledObject> PassingShadowPooledObjects();
// A bottle turning slowly on the water; its shadow and light stay upright beside it.
void BuildFloatingBottle(GameObject& root);

}  // namespace rr
