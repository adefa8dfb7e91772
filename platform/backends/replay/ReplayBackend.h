#pragma once
// Replay backend: plays a recording into the game through the backend that shows it (SDL or
// headless). Implements: each frame gets the recorded real time and the recorded input and pause
// notifications, in their order; the display's own input and notifications are dropped, so a
// replay in a window cannot be steered; closing the window still ends it. A screen capture and a copy
// to the clipboard get the session's answers (a captured picture is the display's pixels when it has
// them at the recorded size, else a blank one of that size); the player's clipboard is never written.
// The replay ends after the last recorded frame, or where the recorded window was closed.
// Not: seeking, speed control.

#include <cstddef>

#include "platform/backends/Backend.h"
#include "platform/replay/Recording.h"
#include "platform/replay/ReplayAnswers.h"

namespace rr {

class ReplayBackend : public Backend {
public:
    ReplayBackend(Backend& display, const Recording& recording)
        : display(display), recording(recording), answers(recording.answers) {}

    bool Open(const BackendSettings& settings, Log& log, std::string& why) override {
        return display.Open(settings, log, why);
    }
    int DrawableWidth() const override { return display.DrawableWidth(); }
    int DrawableHeight() const override { return display.DrawableHeight(); }
    bool Attach(Engine& engine, std::string& why) override;
    bool BeginFrame(Engine& engine, double& frameSeconds) override;
    void Draw(const DrawList& list, std::int64_t frame) override { display.Draw(list, frame); }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        return display.Screenshot(file, error);
    }
    bool CapturePlayArea(Atlas& pixels, std::string& error) override;
    void EndFrame(Engine& engine) override { display.EndFrame(engine); }
    void Close() override { display.Close(); }

    // Every recorded frame has been played.
    bool Finished() const { return nextFrame >= recording.frames.size(); }
    // The recorded answers of the platform's services, for the replaying services to hand out.
    ReplayAnswers& Answers() { return answers; }

private:
    Backend& display;
    const Recording& recording;
    ReplayAnswers answers;
    const Engine* engine = nullptr;
    std::size_t nextFrame = 0;
    std::size_t nextEvent = 0;
    bool live = false;  // while the display delivers its own input, which is dropped
};

}  // namespace rr
