#pragma once
// The scene parts of the stream's ambient life and changing looks: the pools and triggers of lily
// bunches, passing shadows and fish flocks; the run's two background layers and their changer; and
// the menu's one random background decoration.

namespace rr {

class GameObject;
class Scene;
class Spawner;

// Everything rides with `camera`; the spawner gets the pools, the fish spawn point and the manager.
void BuildAmbientLife(Scene& scene, GameObject& camera, Spawner& spawner);
// The two stream layers under `camera` ("BgStreamA" shown, "BgStreamB" hidden) and "BgChanger".
void BuildChangingBackground(Scene& scene, GameObject& camera);
// "MenuBackgroundElements": a few decorations, all hidden, of which the controller shows one.
void BuildMenuBackgroundElements(Scene& scene);

}  // namespace rr
