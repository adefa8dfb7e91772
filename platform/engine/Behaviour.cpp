/*
 * Passes a behaviour's routine calls on to the engine's shared scheduler, naming the behaviour as
 * owner except where a handle is given.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace rr {

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine) {
    // Only the object's state counts, so a disabled behaviour on an active object can still start
    // routines.
    if (!gameObject().activeInHierarchy()) {
        engine().log.Warning("Routine \"" + std::string(name) + "\" not started: object \"" +
                             gameObject().name + "\" is not active");
        return {};
    }
    return engine().routines.Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) {
    engine().routines.Stop(this, name);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    engine().routines.Stop(handle);
}

void Behaviour::StopAllRoutines() {
    engine().routines.StopAll(this);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    return engine().routines.IsRunning(this, name);
}

}  // namespace rr
