#pragma once
// How AddForce reads its vector: Force and Acceleration act over the next physics step (Force divided
// by the mass), Impulse and VelocityChange change the velocity at once (Impulse divided by the mass).

namespace rr {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class ForceMode2D { Force, Impulse };

}  // namespace rr
