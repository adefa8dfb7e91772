#pragma once
// Recording backend: a decorator over the backend that shows the game (SDL or headless). Implements:
// keeps, for every frame, the real time the inner backend gave it and the input and pause
// notifications the inner backend delivered, in arrival order, and a close of the window; and what
// the backend answered the game outside its frames: each screen capture's outcome and size, each
// copy to the system clipboard. What the game, the bot or a script push meanwhile is not the
// platform's and is left out: a replay runs them again. Not: the session's start (the application
// fills it), the services the application installs (it wraps them), writing the file.

#include "platform/backends/Backend.h"
#include "platform/replay/Recording.h"

namespace rr {

class RecordingBackend : public Backend {
public:
    // Room for this many frames and events is made at once, so a session of minutes grows its
    // lists a handful of times at most.
    static constexpr std::size_t kReservedFrames = 60 * 60 * 5;
    static constexpr std::size_t kReservedEvents = 8192;
    // A connectivity answer every 2 s is most of them.
    static constexpr std::size_t kReservedAnswers = 1024;

    explicit RecordingBackend(Backend& inner);

    bool Open(const BackendSettings& settings, Log& log, std::string& why) override {
        return inner.Open(settings, log, why);
    }
    int DrawableWidth() const override { return inner.DrawableWidth(); }
    int DrawableHeight() const override { return inner.DrawableHeight(); }
    bool Attach(Engine& engine, std::string& why) override;
    bool BeginFrame(Engine& engine, double& frameSeconds) override;
    void Draw(const DrawList& list, std::int64_t frame) override { inner.Draw(list, frame); }
    bool Screenshot(const std::filesystem::path& file, std::string& error) override {
        return inner.Screenshot(file, error);
    }
    bool CapturePlayArea(Atlas& pixels, std::string& error) override;
    void EndFrame(Engine& engine) override { inner.EndFrame(engine); }
    void Close() override { inner.Close(); }

    // The session so far; its start is the application's to fill.
    Recording& Recorded() { return recording; }
    const Recording& Recorded() const { return recording; }

private:
    void Add(RecordedEvent event);
    void AddAnswer(RecordedAnswer::Service service, bool success, std::string text);

    Backend& inner;
    const Engine* engine = nullptr;
    Recording recording;
    std::uint32_t eventsThisFrame = 0;
    bool capturing = false;  // only while the inner backend delivers a frame's input
};

}  // namespace rr
