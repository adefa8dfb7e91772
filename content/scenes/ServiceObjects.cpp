#include "content/scenes/ServiceObjects.h"

#include "game/characters/AssetManager.h"
#include "game/progress/GameDataController.h"
#include "platform/engine/Scene.h"

namespace rr {

void BuildServiceObjects(Scene& scene) {
    // First, so its Awake (which loads the stored state) runs before any other behaviour's.
    scene.CreateObject("GameDataController").AddComponent<GameDataController>();
    auto& assets = scene.CreateObject("AssetManager").AddComponent<AssetManager>();
    for (const char* name : {"bgstream", "bgstreamdefault", "ripple", "floatinghighscore",
                             "highscorecelebration", "title", "deathparticle", "obstacles", "characters"}) {
        assets.localPackageInfos.push_back({name, std::string("AssetBundles/Android/") + name});
    }
}

}  // namespace rr
