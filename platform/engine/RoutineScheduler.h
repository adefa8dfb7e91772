#pragma once
// Owns the running routines and resumes them in their frame phases. Finished and stopped routines
// are swept only when no routine is running, so a routine may stop itself or its caller safely.
// The entry list keeps its capacity, so steady play resumes routines without allocating.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace rr {

class Behaviour;
class GameClock;
class Log;

class RoutineScheduler {
public:
    RoutineScheduler(GameClock& clock, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* owner, std::string_view name, Routine routine);
    void Stop(const Behaviour* owner, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(const Behaviour* owner, std::string_view name) const;
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    void ResumePhysicsStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Called by the routines' promises while they suspend.
    Routine::WaitAwaiter PrepareWait(Routine::promise_type& promise, RoutineWait kind, double seconds = 0);
    Routine::WaitAwaiter WaitForRoutine(Routine::promise_type& promise, std::uint64_t other);
    Routine::WaitAwaiter StartChild(Routine::promise_type& parent, Routine child);

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        std::uint32_t name = 0;  // index into `names`
        std::uint64_t id = 0;
        std::uint64_t parent = 0;  // nested routine: the routine that awaits it
        bool stopped = false;
        bool done = false;
    };

    std::uint64_t Add(Behaviour* owner, std::uint32_t name, Routine routine, std::uint64_t parent);
    // Routine names are kept once each, so starting a routine never copies its name.
    std::uint32_t NameId(std::string_view name);
    bool Named(const Entry& entry, std::string_view name) const { return names[entry.name] == name; }
    void Run(std::size_t index);
    void Finished(std::uint64_t id);
    void StopEntry(std::size_t index);
    int IndexOf(std::uint64_t id) const;
    bool Ready(const Routine::promise_type& promise, RoutineWait phase) const;
    void ResumePhase(RoutineWait phase);
    void Sweep();

    GameClock& clock;
    Log& log;
    std::vector<Entry> entries;
    std::vector<std::string> names;
    std::uint64_t lastId = 0;
    std::int64_t endOfFramePhases = 0;
    int depth = 0;
};

}  // namespace rr
