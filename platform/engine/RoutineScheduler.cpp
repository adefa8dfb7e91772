/*
 * Keeps started routines in one list and resumes each when what it waits for has come. A routine's
 * co_await records the wait in its promise; the three Resume calls then scan the list once per
 * phase, test the entries with Ready and run those that are due. A wait on another routine is not
 * polled: Finished resumes the waiter. Ending or stopping only marks an entry, and Sweep destroys
 * marked frames once depth is back to zero.
 */
#include "platform/engine/RoutineScheduler.h"

#include <string>

#include "platform/engine/GameClock.h"
#include "platform/engine/Log.h"

namespace rr {

namespace {
constexpr double kWaitSlackSeconds = 1e-6;
}  // namespace

// The promise's waits only record what they wait for; the scheduler decides when to resume.
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return scheduler->PrepareWait(*this, RoutineWait::NextFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextPhysicsStep) {
    return scheduler->PrepareWait(*this, RoutineWait::PhysicsStep);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return scheduler->PrepareWait(*this, RoutineWait::EndOfFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait) {
    return scheduler->PrepareWait(*this, RoutineWait::GameSeconds, wait.seconds);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds wait) {
    return scheduler->PrepareWait(*this, RoutineWait::RealSeconds, wait.seconds);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    condition = std::move(wait.condition);
    return scheduler->PrepareWait(*this, RoutineWait::Condition);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
    return scheduler->WaitForRoutine(*this, other.id);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    return scheduler->StartChild(*this, std::move(child));
}

RoutineScheduler::RoutineScheduler(GameClock& clock, Log& log) : clock(clock), log(log) {
    entries.reserve(256);
    names.reserve(128);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

// The routine runs to its first wait before this returns. One that ends on the way there gives
// back an empty handle, and so does an invalid routine.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string_view name, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    std::uint64_t id = Add(owner, NameId(name), std::move(routine), 0);
    Run(entries.size() - 1);
    Sweep();
    return RoutineHandle{IsRunning(RoutineHandle{id}) ? id : 0};
}

std::uint32_t RoutineScheduler::NameId(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<std::uint32_t>(i);
        }
    }
    names.emplace_back(name);
    return static_cast<std::uint32_t>(names.size() - 1);
}

std::uint64_t RoutineScheduler::Add(Behaviour* owner, std::uint32_t name, Routine routine,
                                    std::uint64_t parent) {
    Entry entry;
    entry.handle = routine.Release();
    entry.owner = owner;
    entry.name = name;
    // Ids start at 1 and are not reused, so 0 can mean no routine or no parent, and an old handle
    // does not match a newer routine.
    entry.id = ++lastId;
    entry.parent = parent;
    auto& promise = entry.handle.promise();
    // Must be set before the first resume, since every await_transform goes through this pointer;
    // the coroutine is created suspended, so its body has not begun.
    promise.scheduler = this;
    promise.id = entry.id;
    entries.push_back(entry);
    return lastId;
}

void RoutineScheduler::Run(std::size_t index) {
    if (entries[index].stopped || entries[index].done) {
        return;
    }
    Routine::Handle handle = entries[index].handle;
    std::uint64_t id = entries[index].id;
    // While it runs it waits for nothing, so neither Ready nor Finished can pick it for a second
    // resume from within.
    handle.promise().wait = RoutineWait::None;
    ++depth;
    handle.resume();
    --depth;
    // Nested starts may have grown the list; the index still names this entry since nothing is
    // erased while a routine runs.
    Entry& entry = entries[index];
    if (!handle.done()) {
        return;
    }
    entry.done = true;
    if (handle.promise().error) {
        // An exception ends only this routine: it is logged, and waiters, a parent among them, go
        // on as after a normal end.
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            log.Error("Routine \"" + names[entry.name] + "\" ended with an exception: " + e.what());
        } catch (...) {
            log.Error("Routine \"" + names[entry.name] + "\" ended with an unknown exception");
        }
    }
    Finished(id);
}

void RoutineScheduler::Finished(std::uint64_t id) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& promise = entries[i].handle.promise();
        if (!entries[i].stopped && !entries[i].done && promise.wait == RoutineWait::OtherRoutine &&
            promise.awaited == id) {
            Run(i);
        }
    }
}

Routine::WaitAwaiter RoutineScheduler::PrepareWait(Routine::promise_type& promise, RoutineWait kind,
                                                   double seconds) {
    promise.wait = kind;
    switch (kind) {
        case RoutineWait::PhysicsStep:
            promise.since = clock.PhysicsStepCount();
            break;
        case RoutineWait::EndOfFrame:
            promise.since = endOfFramePhases;
            break;
        case RoutineWait::GameSeconds:
            // The frame is noted as well as the time, so that even a wait of 0 seconds lasts until
            // a later frame. A wait of 1.5 begun at 2.0 gets an until of 3.5.
            promise.since = clock.FrameCount();
            promise.until = clock.Time() + seconds;
            break;
        case RoutineWait::RealSeconds:
            promise.since = clock.FrameCount();
            promise.until = clock.RealTime() + seconds;
            break;
        default:
            promise.since = clock.FrameCount();
            break;
    }
    return {};
}

Routine::WaitAwaiter RoutineScheduler::WaitForRoutine(Routine::promise_type& promise, std::uint64_t other) {
    // A routine that has ended, an empty handle or the routine itself would never bring a wake-up,
    // so the awaiter is marked ready and co_await goes straight on.
    if (!IsRunning(RoutineHandle{other}) || other == promise.id) {
        return {true};
    }
    promise.wait = RoutineWait::OtherRoutine;
    promise.awaited = other;
    return {};
}

Routine::WaitAwaiter RoutineScheduler::StartChild(Routine::promise_type& parent, Routine child) {
    int parentIndex = IndexOf(parent.id);
    if (!child.Valid() || parentIndex < 0) {
        return {true};
    }
    Entry& owner = entries[static_cast<std::size_t>(parentIndex)];
    // Owner and name are read before Add can grow the list and leave the reference dangling. With
    // the parent's name, the child's errors are logged under it.
    std::uint64_t id = Add(owner.owner, owner.name, std::move(child), parent.id);
    Run(entries.size() - 1);
    // The child may have ended during Run, when the parent was not yet marked as waiting;
    // WaitForRoutine then finds it no longer running and the parent goes on without suspending.
    return WaitForRoutine(parent, id);
}

bool RoutineScheduler::Ready(const Routine::promise_type& promise, RoutineWait phase) const {
    if (phase == RoutineWait::PhysicsStep) {
        return promise.wait == RoutineWait::PhysicsStep && promise.since < clock.PhysicsStepCount();
    }
    if (phase == RoutineWait::EndOfFrame) {
        return promise.wait == RoutineWait::EndOfFrame && promise.since < endOfFramePhases;
    }
    if (promise.since >= clock.FrameCount()) {
        return false;
    }
    switch (promise.wait) {
        case RoutineWait::NextFrame:
            return true;
        // Frame times summed in double fall a hair short of a whole number of seconds (60 frames of
        // 1/60 s end below 1.0); without the microsecond of slack every such wait ran a frame late.
        case RoutineWait::GameSeconds:
            return clock.Time() + kWaitSlackSeconds >= promise.until;
        case RoutineWait::RealSeconds:
            return clock.RealTime() + kWaitSlackSeconds >= promise.until;
        case RoutineWait::Condition:
            return !promise.condition || promise.condition();
        default:
            return false;
    }
}

void RoutineScheduler::ResumePhase(RoutineWait phase) {
    // Routines started during this phase have already run to their first wait.
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries[i].stopped && !entries[i].done && Ready(entries[i].handle.promise(), phase)) {
            Run(i);
        }
    }
    // Marked entries stay in their slots until the loop is over, so i and count hold throughout.
    Sweep();
}

void RoutineScheduler::ResumePhysicsStep() {
    ResumePhase(RoutineWait::PhysicsStep);
}
void RoutineScheduler::ResumeFrame() {
    ResumePhase(RoutineWait::NextFrame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    // Counted up before the scan: a wait noted at count 7 is due when this makes it 8, while one
    // begun during the scan notes 8 and is held for the next such phase.
    ++endOfFramePhases;
    ResumePhase(RoutineWait::EndOfFrame);
}

void RoutineScheduler::StopEntry(std::size_t index) {
    if (entries[index].stopped || entries[index].done) {
        return;
    }
    // Marked before the children are visited. A routine that stops itself still runs on to its
    // next wait or its end, as marking does not interrupt it.
    entries[index].stopped = true;
    std::uint64_t id = entries[index].id;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].parent == id) {
            StopEntry(i);
        }
    }
}

void RoutineScheduler::Stop(const Behaviour* owner, std::string_view name) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Nested routines carry the parent's name, so only top-level ones are matched here;
        // StopEntry takes their children with them. Every such routine of that owner and name is
        // stopped.
        if (entries[i].owner == owner && entries[i].parent == 0 && Named(entries[i], name)) {
            StopEntry(i);
        }
    }
    Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    int index = IndexOf(handle.id);
    if (index >= 0) {
        // Marked stopped first, so a resumed waiter that asks IsRunning or waits on the handle
        // again sees it as ended.
        StopEntry(static_cast<std::size_t>(index));
        // Whoever waited on it by handle goes on, as it would after a normal end.
        Finished(handle.id);
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].owner == owner) {
            StopEntry(i);
        }
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(const Behaviour* owner, std::string_view name) const {
    for (const Entry& entry : entries) {
        if (entry.owner == owner && entry.parent == 0 && Named(entry, name) && !entry.stopped &&
            !entry.done) {
            return true;
        }
    }
    return false;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    int index = IndexOf(handle.id);
    return index >= 0 && !entries[static_cast<std::size_t>(index)].stopped &&
           !entries[static_cast<std::size_t>(index)].done;
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const Entry& entry : entries) {
        n += (!entry.stopped && !entry.done) ? 1 : 0;
    }
    return n;
}

int RoutineScheduler::IndexOf(std::uint64_t id) const {
    if (id == 0) {
        return -1;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RoutineScheduler::Sweep() {
    // A frame that is still executing must not be destroyed, and the indices held by callers
    // further up must stay valid.
    if (depth > 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].stopped || entries[i].done) {
            entries[i].handle.destroy();
            continue;
        }
        if (kept != i) {
            // Survivors move down in order, so routines keep resuming in start order: with the
            // second of three stopped, the third moves from slot 2 to slot 1.
            entries[kept] = entries[i];
        }
        ++kept;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

}  // namespace rr
