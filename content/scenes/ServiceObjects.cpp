#include "content/scenes/ServiceObjects.h"

#include "game/progress/GameDataController.h"
#include "platform/engine/Scene.h"

namespace rr {

void BuildServiceObjects(Scene& scene) {
    // First, so its Awake (which loads the stored state) runs before any other behaviour's.
    scene.CreateObject("GameDataController").AddComponent<GameDataController>();
}

}  // namespace rr
