/*
 * Maps the force modes onto Push's two flags: the first is set for Force and Impulse, the second
 * for Impulse and VelocityChange.
 */
#include "platform/physics/Rigidbody.h"

namespace rr {

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            Push(force, true, false);
            break;
        case ForceMode::Acceleration:
            Push(force, false, false);
            break;
        case ForceMode::Impulse:
            Push(force, true, true);
            break;
        case ForceMode::VelocityChange:
            Push(force, false, true);
            break;
    }
}

}  // namespace rr
