// Recording backend (see RecordingBackend.h).
#include "platform/backends/recording/RecordingBackend.h"

#include "platform/engine/Engine.h"

namespace rr {

RecordingBackend::RecordingBackend(Backend& inner) : inner(inner) {
    recording.frames.reserve(kReservedFrames);
    recording.events.reserve(kReservedEvents);
}

bool RecordingBackend::Attach(Engine& engine, std::string& why) {
    if (!inner.Attach(engine, why)) {
        return false;
    }
    engine.input.SetPushFilter([this](const InputEvent& event) {
        if (capturing) {
            Add(RecordedEvent{RecordedEvent::Kind::Input, event});
        }
        return true;
    });
    engine.SetPauseFilter([this](bool paused) {
        if (capturing) {
            Add(RecordedEvent{paused ? RecordedEvent::Kind::Pause : RecordedEvent::Kind::Resume, {}});
        }
        return true;
    });
    return true;
}

void RecordingBackend::Add(RecordedEvent event) {
    recording.events.push_back(event);
    ++eventsThisFrame;
}

bool RecordingBackend::BeginFrame(Engine& engine, double& frameSeconds) {
    eventsThisFrame = 0;
    capturing = true;
    const bool open = inner.BeginFrame(engine, frameSeconds);
    capturing = false;
    if (!open) {
        Add(RecordedEvent{RecordedEvent::Kind::Close, {}});
    }
    recording.frames.push_back(RecordedFrame{open ? frameSeconds : 0.0, eventsThisFrame});
    return open;
}

}  // namespace rr
