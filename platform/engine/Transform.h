#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are computed
// from the parent chain on request; the stream's hierarchies are shallow, so nothing is cached.

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    GameObject& gameObject() const { return *owner; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    // Euler angles in degrees (x, then y, then z).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    // Turns about the object's own axes by the given degrees.
    void Rotate(const glm::vec3& degrees);
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const;
    // Moves the object under a new parent (nullptr: to the top level of its scene).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by slash-separated path of names ("Canvas/ContinuePanel").
    Transform* Find(std::string_view path) const;

private:
    glm::mat4 LocalMatrix() const;

    GameObject* owner;
};

}  // namespace rr
