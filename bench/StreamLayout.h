#pragma once
// The stream the physics benchmarks run on: still trigger boxes in lanes (the stream's obstacles and
// pickups) and moving circles swimming up and down them, at a multiple of 300 boxes and 50 movers.
// The numbers are chosen so that the game's physics and Box2D compute the same positions (see
// TriggerPhysicsBench), and the counts of enters and leaves both sides report.

#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>

namespace rr::bench {

constexpr float kBoxHalf = 37.0f / 128.0f;
constexpr float kMoverRadius = 39.0f / 128.0f;
constexpr float kLaneWidth = 1.0f;
constexpr float kRowSpacing = 2.0f;
constexpr int kBaseBoxes = 300;
constexpr int kBaseMovers = 50;
constexpr int kCheckSteps = 640;

struct Layout {
    int lanes;
    int rows;
    int boxes;
    int movers;
    float bottom;  // movers turn back below this height…
    float top;     // …and above this one
};

inline Layout MakeLayout(int lanes, int scale) {
    Layout layout{};
    layout.lanes = lanes;
    layout.boxes = kBaseBoxes * scale;
    layout.movers = kBaseMovers * scale;
    layout.rows = (layout.boxes + lanes - 1) / lanes;
    layout.bottom = -2.0f;
    layout.top = kRowSpacing * static_cast<float>(layout.rows);
    return layout;
}

inline glm::vec2 BoxAt(const Layout& layout, int i) {
    return {kLaneWidth * static_cast<float>(i % layout.lanes),
            kRowSpacing * static_cast<float>(i / layout.lanes)};
}

// Spread over the whole stream (a golden-ratio sequence), on an odd 64th.
inline glm::vec2 MoverStart(const Layout& layout, int j) {
    double spread = std::fmod(static_cast<double>(j) * 0.6180339887498949, 1.0);
    auto slots = static_cast<double>((layout.top - layout.bottom) * 32.0f);
    auto slot = static_cast<std::int64_t>(spread * slots);
    float y = layout.bottom + static_cast<float>(2 * slot + 1) / 64.0f;
    return {kLaneWidth * static_cast<float>(j % layout.lanes), y};
}

inline float MoverSpeed(int j) {
    float speed = j % 2 == 0 ? 2.0f : 4.0f;
    return j % 3 == 0 ? -speed : speed;
}

// Turns a mover back at either end of the stream; the same rule on both sides.
inline bool TurnsBack(const Layout& layout, float y, float vy) {
    return (y > layout.top && vy > 0.0f) || (y < layout.bottom && vy < 0.0f);
}

struct Counts {
    std::int64_t enters = 0;
    std::int64_t leaves = 0;
};

}  // namespace rr::bench
