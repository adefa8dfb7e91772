#pragma once
// A game script. Besides the component lifecycle it receives, in frame order: Start (once, before its
// first per-frame or physics call), FixedUpdate each physics step, Update each frame, LateUpdate after
// animation, trigger contacts (3D and 2D apart), and the application notifications. It owns timed
// routines, which end when its object is switched off or destroyed.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace rr {

class Collider;
class Collider2D;

class Behaviour : public Component {
public:
    // Runs the routine at once up to its first wait. Returns an empty handle (and logs) when the
    // object is not active, as a switched-off object runs no routines.
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    // Stops every running routine of this behaviour with that name.
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // The Stay defaults note that this behaviour does nothing with them, and the physics world stops
    // calling them; an override must therefore not call these.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) { ignoresStay = true; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) { ignoresStay2D = true; }
    virtual void OnTriggerExit2D(Collider2D&) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Animation clip events call this with the event's function name; return true when handled.
    virtual bool OnAnimationEvent(std::string_view) { return false; }

    Behaviour* AsBehaviour() override { return this; }

private:
    friend class Engine;
    friend class PhysicsWorld;
    bool started = false;
    bool ignoresStay = false;
    bool ignoresStay2D = false;
    bool queuedForStart = false;
};

}  // namespace rr
