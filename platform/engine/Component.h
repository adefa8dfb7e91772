#pragma once
// Base of everything attached to a scene object. The engine drives the lifecycle: Awake once when the
// object is first active in the world, OnEnable / OnDisable as the component becomes live or not,
// OnDestroy once at the end (only for components that were awoken).

namespace rr {

class Behaviour;
class Engine;
class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The component as a behaviour, if it is one (cheaper than a cast where it is asked often).
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool live = false;  // OnEnable has been called and OnDisable not yet
    bool destroyed = false;
    bool destroyQueued = false;  // in the end-of-frame queue, so a second Destroy adds nothing
};

}  // namespace rr
