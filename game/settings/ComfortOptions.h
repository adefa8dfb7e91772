#pragma once
// What the three comfort options of the options screen change, in one place: reduced motion (a
// steady look instead of the revive's blinking, calmer particles), high contrast (rimmed obstacles and
// pickups on a slightly dimmed stream, interface texts with a stronger outline and shadow) and larger
// interface text. Applying writes the engine's render style; all three off is the style's default,
// which draws exactly what the scenes build.

namespace rr {

class Engine;
struct GameData;
struct RenderStyle;

class ComfortOptions {
public:
    static constexpr float kLargerTextScale = 1.25f;
    static constexpr float kStreamDimming = 0.78f;
    // The player's alpha while a revive or a popped shield keeps them safe, with reduced motion.
    static constexpr float kSteadySafeAlpha = 0.55f;

    static void Apply(Engine& engine, const GameData& data);
    static RenderStyle StyleFor(const GameData& data);
    // Whether the player asked for reduced motion; false while no GameDataController is up.
    static bool ReducedMotion();
};

}  // namespace rr
