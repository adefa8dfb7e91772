/*
 * Captures the screen to a dated file and passes it to the send action. Shares raises isProcessing
 * and starts TakeAndSend, which waits frame by frame for the callback's outcome and lowers the
 * flag on each of its ways out.
 */
#include "game/services/Share.h"

#include <array>
#include <cstdio>
#include <memory>

#include "game/services/ScreenshotFiles.h"
#include "platform/engine/Engine.h"

namespace rr {

std::string Share::FileStem(const LocalDateTime& time) {
    // A four-digit year gives 17 characters and the terminator, within the 32; snprintf would cut
    // a longer text rather than overrun.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d-%02d%02d%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return text.data();
}

void Share::Shares() {
    if (isProcessing) {
        return;
    }
    isProcessing = true;
    StartRoutine("TakeAndSend", TakeAndSend());
}

Routine Share::TakeAndSend() {
    Engine& e = engine();
    std::string stem = FileStem(LocalDateTime::FromTimePoint(e.device.Now()));
    std::filesystem::path file = ScreenshotFiles::FreePath(
        e.device.PersistentDataFolder(), stem, ScreenshotFiles::Leftover::Keep, e.Sharing(), {}, e.log);
    if (file.empty()) {
        isProcessing = false;
        co_return;
    }
    // 0 waiting, 1 written, -1 failed; the capture is taken after this frame is drawn.
    auto outcome = std::make_shared<int>(0);
    // The callback holds its own share of outcome, as it may run after the routine has stopped
    // waiting and ended.
    e.capture.Request(file, [outcome](const std::shared_ptr<const Atlas>& picture, const std::string&) {
        *outcome = picture != nullptr ? 1 : -1;
    });
    double deadline = e.time.RealTime() + kCaptureWaitSeconds;
    while (*outcome == 0 && e.time.RealTime() < deadline) {
        co_await NextFrame{};
    }
    // The outcome decides, not the clock: a picture that arrives just as the deadline passes is
    // still sent.
    if (*outcome == 1) {
        if (!e.Sharing().Send(file, "image/png")) {
            e.log.Warning("share: the send action did not start for " + file.filename().string());
        }
    } else {
        e.log.Warning("share: no screenshot to send (" +
                      std::string(*outcome == 0 ? "the capture never came" : "the capture failed") + ")");
    }
    isProcessing = false;
}

}  // namespace rr
