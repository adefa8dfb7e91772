#pragma once
// Headless backend: no window, no sound device, no input of its own (scripts and the bot feed the
// engine's queue). Every frame covers exactly 1/60 s, so a seed and a script give the same run every
// time, as fast as the machine allows. Frames are still turned into draw lists, so scripted and bot
// runs exercise the drawing path; the list's size is kept for tests. Not: pictures, screenshots or
// captures (refused with a reason, never a made-up picture).

#include "platform/backends/Backend.h"

namespace rr {

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    bool Open(const BackendSettings& settings, Log& log, std::string& why) override;
    int DrawableWidth() const override { return width; }
    int DrawableHeight() const override { return height; }
    bool Attach(Engine& engine, std::string& why) override;
    bool BeginFrame(Engine& engine, double& frameSeconds) override;
    void Draw(const DrawList& list, std::int64_t frame) override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) override;
    bool CapturePlayArea(Atlas& pixels, std::string& error) override;
    void EndFrame(Engine&) override {}
    void Close() override {}

    // What the last frame drew.
    std::size_t LastSpriteCount() const { return lastSprites; }
    std::size_t LastInterfaceCount() const { return lastInterface; }
    std::int64_t FramesDrawn() const { return framesDrawn; }

private:
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::size_t lastSprites = 0;
    std::size_t lastInterface = 0;
    std::int64_t framesDrawn = 0;
};

}  // namespace rr
