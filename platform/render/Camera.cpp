/*
 * Finds the main camera by its tag and maps points between viewport and world. The two mappings
 * undo each other and use the camera's position but not its rotation.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"

namespace rr {

Camera* Camera::main(const Engine& engine) {
    GameObject* object = engine.FindWithTag("MainCamera");
    return object != nullptr ? object->GetComponent<Camera>() : nullptr;
}

float Camera::aspect() const {
    return engine().screen.Aspect();
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec3 eye = transform().position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    // Viewport 0..1 becomes -1..1 before scaling: with size 5 and aspect 2, x = 1 lies 10 to the
    // right of the eye.
    return {eye.x + (viewport.x * 2.0f - 1.0f) * halfWidth, eye.y + (viewport.y * 2.0f - 1.0f) * halfHeight,
            eye.z + viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 eye = transform().position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    return {((world.x - eye.x) / halfWidth + 1.0f) * 0.5f, ((world.y - eye.y) / halfHeight + 1.0f) * 0.5f,
            world.z - eye.z};
}

}  // namespace rr
