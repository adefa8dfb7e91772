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

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Animation clip events call this with the event's function name; return true when handled.
    virtual bool OnAnimationEvent(std::string_view) { return false; }

private:
    friend class Engine;
    bool started = false;
    bool queuedForStart = false;
};

}  // namespace rr
