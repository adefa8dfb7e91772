// Replay backend (see ReplayBackend.h).
#include "platform/backends/replay/ReplayBackend.h"

#include "platform/engine/Engine.h"

namespace rr {

bool ReplayBackend::Attach(Engine& engine, std::string& why) {
    if (!display.Attach(engine, why)) {
        return false;
    }
    engine.input.SetPushFilter([this](const InputEvent&) { return !live; });
    engine.SetPauseFilter([this](bool) { return !live; });
    return true;
}

bool ReplayBackend::BeginFrame(Engine& engine, double& frameSeconds) {
    double displaySeconds = 0.0;
    live = true;
    const bool open = display.BeginFrame(engine, displaySeconds);
    live = false;
    if (!open || Finished()) {
        return false;
    }
    const RecordedFrame& frame = recording.frames[nextFrame++];
    for (std::uint32_t i = 0; i < frame.eventCount && nextEvent < recording.events.size(); ++i) {
        const RecordedEvent& event = recording.events[nextEvent++];
        switch (event.kind) {
            case RecordedEvent::Kind::Input:
                engine.input.Push(event.input);
                break;
            case RecordedEvent::Kind::Pause:
            case RecordedEvent::Kind::Resume:
                engine.SendApplicationPause(event.kind == RecordedEvent::Kind::Pause);
                break;
            case RecordedEvent::Kind::Close:
                nextFrame = recording.frames.size();
                return false;
        }
    }
    frameSeconds = frame.seconds;
    return true;
}

}  // namespace rr
