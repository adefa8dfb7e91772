#include "content/templates/BottomSpikeTemplate.h"

#include "content/templates/DeathParticlesTemplate.h"
#include "content/templates/TemplateParts.h"
#include "game/world/BottomSpike.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace rr {

namespace {

// The rocks drawing is 6 units wide and 0.65 tall; their tips reach 0.57 above its lower edge.
constexpr float kDrawingHeight = 0.65f;
constexpr float kVolumeTop = 0.45f;
constexpr float kVolumeHeight = 3.0f;
// Wider than any screen and than the widest obstacle standing at a bank.
constexpr float kVolumeWidth = 8.0f;

}  // namespace

void BuildBottomSpikeTemplate(GameObject& root) {
    root.name = "BottomSpike";
    root.tag = "BotSpike";
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {kVolumeWidth, kVolumeHeight, 2.0f};
    volume.center = {0.0f, kVolumeTop - kVolumeHeight / 2.0f, 0.0f};
    auto& spike = root.AddComponent<BottomSpike>();
    spike.deathAudioClip = root.engine().sounds.Get("Death");
    spike.deathParticles = BuildDeathParticlesTemplate;

    GameObject& rocks = root.CreateChild("Rocks");
    rocks.transform().localPosition = {0.0f, kDrawingHeight / 2.0f, 0.0f};
    AddSprite(rocks, "BottomSpike", 0, "Foreground");
}

}  // namespace rr
