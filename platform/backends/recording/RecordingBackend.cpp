// Recording backend (see RecordingBackend.h).
#include "platform/backends/recording/RecordingBackend.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace rr {

// Wraps another backend and writes down what it delivers. Attach hooks the engine's input and
// pause paths, and BeginFrame raises capturing around the inner call, so those hooks add events
// only then; it ends by storing the frame's time and event count. Clipboard and capture results go
// to a separate list, stamped with the frame number. The inner backend is held by reference and
// must outlive this one.
RecordingBackend::RecordingBackend(Backend& inner) : inner(inner) {
    recording.frames.reserve(kReservedFrames);
    recording.events.reserve(kReservedEvents);
    recording.answers.reserve(kReservedAnswers);
}

bool RecordingBackend::Attach(Engine& engine, std::string& why) {
    if (!inner.Attach(engine, why)) {
        return false;
    }
    this->engine = &engine;
    // Whether the system took a copied text is the desktop's answer; without one, the copy is kept.
    if (Clipboard::SystemClipboard system = engine.clipboard.Connected()) {
        // The earlier function is captured by value, so it still does the copying once this one
        // has taken its place.
        engine.clipboard.Connect([this, system](const std::string& text) {
            const bool copied = system(text);
            AddAnswer(RecordedAnswer::Service::Clipboard, copied, {});
            return copied;
        });
    }
    engine.input.SetPushFilter([this](const InputEvent& event) {
        if (capturing) {
            Add(RecordedEvent{RecordedEvent::Kind::Input, event});
        }
        // True lets the event through: the filter only listens, also outside capturing.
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

void RecordingBackend::AddAnswer(RecordedAnswer::Service service, bool success, std::string text) {
    RecordedAnswer answer;
    answer.frame = engine != nullptr ? static_cast<std::uint32_t>(engine->time.FrameCount()) : 0;
    answer.service = service;
    answer.success = success;
    answer.text = std::move(text);
    recording.answers.push_back(std::move(answer));
}

bool RecordingBackend::CapturePlayArea(Atlas& pixels, std::string& error) {
    const bool captured = inner.CapturePlayArea(pixels, error);
    AddAnswer(RecordedAnswer::Service::Capture, captured, captured ? std::string() : error);
    if (captured) {
        // AddAnswer has just appended this capture's answer, so back() is that one.
        recording.answers.back().width = pixels.width;
        recording.answers.back().height = pixels.height;
    }
    return captured;
}

bool RecordingBackend::BeginFrame(Engine& engine, double& frameSeconds) {
    eventsThisFrame = 0;
    capturing = true;
    const bool open = inner.BeginFrame(engine, frameSeconds);
    capturing = false;
    if (!open) {
        // Add does not look at capturing, so this still counts as the closing frame's last event:
        // after two inputs, the frame is stored with three events and 0 seconds.
        Add(RecordedEvent{RecordedEvent::Kind::Close, {}});
    }
    recording.frames.push_back(RecordedFrame{open ? frameSeconds : 0.0, eventsThisFrame});
    return open;
}

}  // namespace rr
