// Headless backend (see HeadlessBackend.h).
#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/device/QuitSignals.h"
#include "platform/render/DrawList.h"

namespace rr {

bool HeadlessBackend::Open(const BackendSettings& settings, Log&, std::string&) {
    // Each side falls back on its own: a width of 720 asked for without a height gives 720 x 1920.
    width = settings.width.value_or(kDefaultWidth);
    height = settings.height.value_or(kDefaultHeight);
    return true;
}

bool HeadlessBackend::Attach(Engine&, std::string&) {
    return true;
}

bool HeadlessBackend::BeginFrame(Engine&, double& frameSeconds) {
    // Set before the quit check, so the caller has a frame time even when the answer is false.
    frameSeconds = kFrameSeconds;
    // A quit signal ends the session as a window's close would.
    return !QuitSignals::Requested();
}

void HeadlessBackend::Draw(const DrawList& list, std::int64_t) {
    // The two list sizes are replaced at each draw, while framesDrawn keeps adding up over the
    // run.
    lastSprites = list.sprites.size();
    lastInterface = list.ui.size();
    ++framesDrawn;
}

bool HeadlessBackend::Screenshot(const std::filesystem::path&, std::string& error) {
    error = "a headless run draws no picture";
    return false;
}

}  // namespace rr

namespace rr {

bool HeadlessBackend::CapturePlayArea(Atlas&, std::string& error) {
    // `pixels` is left as the caller passed it.
    error = "a headless run draws no pixels to capture";
    return false;
}

}  // namespace rr
