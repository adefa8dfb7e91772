/*
 * Converts between an object's local values and world space by walking the parent links held in
 * its GameObject. Getters combine local values up to the root on each call; world setters undo the
 * parent's part and store only local values. A change to a parent therefore shows in its
 * descendants at the next read, with no update step.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace rr {

namespace {

// Brings each angle into the 0 to 360 range. fmod keeps the sign, so -90 stays -90 and becomes
// 270, while 450 becomes 90.
glm::vec3 Wrap360(glm::vec3 degrees) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(degrees[i], 360.0f);
        if (d < 0) {
            d += 360.0f;
        }
        degrees[i] = d;
    }
    return degrees;
}

}  // namespace

// Points are scaled first, then rotated, then moved, because the rightmost factor applies first.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const GameObject* at = owner->parentObject; at != nullptr; at = at->parentObject) {
        // Each ancestor multiplies from the left, so the object's own transform applies first and
        // the root's last.
        m = at->transformData.LocalMatrix() * m;
    }
    return m;
}

glm::vec3 Transform::position() const {
    if (owner->parentObject == nullptr) {
        return localPosition;
    }
    return glm::vec3(owner->parentObject->transformData.localToWorldMatrix() *
                     glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (owner->parentObject == nullptr) {
        localPosition = world;
        return;
    }
    // With a parent at x = 10 scaled by 2, world x = 14 is stored as 2. The parent's matrix must
    // be invertible, so no ancestor may have a zero scale.
    localPosition = owner->parentObject->transformData.InverseTransformPoint(world);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation;
    for (const GameObject* at = owner->parentObject; at != nullptr; at = at->parentObject) {
        q = at->transformData.localRotation * q;
    }
    return q;
}

void Transform::SetRotation(const glm::quat& world) {
    if (owner->parentObject == nullptr) {
        localRotation = world;
        return;
    }
    // Solves parent * local = world for local; scale plays no part.
    localRotation = glm::inverse(owner->parentObject->transformData.rotation()) * world;
}

// Multiplies scales per axis and ignores rotations, so it is only approximate when a turned object
// sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale;
    for (const GameObject* at = owner->parentObject; at != nullptr; at = at->parentObject) {
        s *= at->transformData.localScale;
    }
    return s;
}

// Angles are derived from the quaternion, so they can differ from those last set while meaning the
// same rotation.
glm::vec3 Transform::eulerAngles() const {
    return Wrap360(glm::degrees(glm::eulerAngles(rotation())));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::localEulerAngles() const {
    return Wrap360(glm::degrees(glm::eulerAngles(localRotation)));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding
    // errors from building up over repeated calls.
    localRotation = glm::normalize(localRotation * glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

Transform* Transform::parent() const {
    return owner->parentObject != nullptr ? &owner->parentObject->transformData : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->engine().Reparent(*owner, newParent != nullptr ? &newParent->gameObject() : nullptr,
                             worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(owner->children.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return &owner->children[static_cast<std::size_t>(index)]->transformData;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner->FindChild(path);
    return found != nullptr ? &found->transform() : nullptr;
}

}  // namespace rr
