#pragma once
// Templates of the obstacles the spawner places, and the entries that fill its obstacle pool. Every
// template builds its root at the origin, unrotated and unscaled: the root carries the volume, the
// behaviour and the tag "Obstacle" (the slow trap, which does no harm, carries none), and its
// drawings are child objects, so the spawner can turn or mirror the sprite parts while the volume
// stays upright. The volumes keep a little inside the drawn outlines: a player that visibly misses
// an obstacle is never caught by it. Each template sets its own kind and points, which the spawner
// sets again at every placement.

#include <vector>

#include "game/world/PooledObject.h"

namespace rr {

class GameObject;

// x offsets from the bank that these shapes were measured for (the spawner's defaults): Stone,
// StoneBunch, LilyPad, Crocodile, Anglerfish, SlowTrap 0.8; SideStones 0.3425; Tree 1.982 (TreeHalf
// 0.34); Shore 0.45.
void BuildStoneTemplate(GameObject& root);
void BuildStoneBunchTemplate(GameObject& root);
// Drawn against the left bank; the spawner mirrors it for the right one.
void BuildSideStonesTemplate(GameObject& root);
// Serves "Tree" and "TreeHalf". Drawn for the right bank, its leafy crown there; the collision
// box centre x is 0.453173 and the "Shadow" part stands at local x 0.24, the values the spawner
// restores when a tree comes back.
void BuildTreeTemplate(GameObject& root);
void BuildLilyPadTemplate(GameObject& root);
// Drawn as the left bank; the spawner mirrors it for the right one. It has no animation.
void BuildShoreTemplate(GameObject& root);
void BuildSlowTrapTemplate(GameObject& root);
void BuildCrocodileTemplate(GameObject& root);
void BuildAnglerfishTemplate(GameObject& root);

// One entry per pool id of the spawner's obstacle pool ("Stone", "StoneBunch", "SideStones", "Tree"
// (also for "TreeHalf"), "LilyPad", "Shore", "Crocodile", "Anglerfish", "SlowTrap"), with enough
// clones for the rows alive at once; a pool that runs short makes one more.
std::vector<PooledObject> ObstaclePooledObjects();

}  // namespace rr
