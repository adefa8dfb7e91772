// Replay backend (see ReplayBackend.h).
#include "platform/backends/replay/ReplayBackend.h"

#include "platform/engine/Engine.h"

namespace rr {

// Feeds a recorded session to the engine in place of live input. Attach installs filters that
// refuse whatever arrives while live is set, and BeginFrame sets it only around the display's own
// call, so the recorded events it pushes afterwards pass. nextFrame and nextEvent advance
// together, each frame consuming as many events as it counted. Captures and clipboard copies are
// answered by service and frame number.
bool ReplayBackend::Attach(Engine& engine, std::string& why) {
    if (!display.Attach(engine, why)) {
        return false;
    }
    this->engine = &engine;
    if (recording.start.headless) {
        // The session had no system clipboard: a copy was kept in the game only.
        engine.clipboard.Connect({});
    } else {
        engine.clipboard.Connect([this](const std::string&) {
            const RecordedAnswer* answer =
                answers.Take(RecordedAnswer::Service::Clipboard, this->engine->time.FrameCount());
            // With no recorded answer for this frame, the game is told the copy failed.
            return answer != nullptr && answer->success;
        });
    }
    engine.input.SetPushFilter([this](const InputEvent&) { return !live; });
    engine.SetPauseFilter([this](bool) { return !live; });
    return true;
}

bool ReplayBackend::CapturePlayArea(Atlas& pixels, std::string& error) {
    const std::int64_t frame = engine != nullptr ? engine->time.FrameCount() : 0;
    const RecordedAnswer* answer = answers.Take(RecordedAnswer::Service::Capture, frame);
    if (answer == nullptr) {
        error = "the recording holds no capture here";
        return false;
    }
    if (!answer->success) {
        error = answer->text;
        return false;
    }
    // Kept apart from error, because the recorded capture succeeded and the display's failure must
    // not reach the game.
    std::string displayError;
    if (display.CapturePlayArea(pixels, displayError) && pixels.width == answer->width &&
        pixels.height == answer->height) {
        return true;
    }
    pixels.width = answer->width;
    pixels.height = answer->height;
    // Replaces whatever the display may have written with opaque black: a 2 x 1 picture gets 8
    // zero bytes, then bytes 3 and 7 become 255.
    pixels.rgba.assign(static_cast<std::size_t>(answer->width) * answer->height * 4, 0);
    for (std::size_t alpha = 3; alpha < pixels.rgba.size(); alpha += 4) {
        pixels.rgba[alpha] = 255;
    }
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
    // The second bound ends the loop at the end of the list if a frame counts more events than
    // remain.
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
                // Skipping to the end makes Finished() true even if frames follow; frameSeconds
                // stays unwritten.
                nextFrame = recording.frames.size();
                return false;
        }
    }
    frameSeconds = frame.seconds;
    return true;
}

}  // namespace rr
