/*
 * Collects capture requests and answers the whole batch from one reading of the screen. Each
 * request gets its own PNG, log line and callback, while successful callbacks share the same
 * pixels.
 */
#include "platform/services/ScreenCapture.h"

#include "platform/engine/Log.h"
#include "platform/services/PngWriter.h"

namespace rr {

void ScreenCapture::Request(std::filesystem::path file, Done done) {
    requests.push_back({std::move(file), std::move(done)});
}

void ScreenCapture::TakeRequested(const Reader& read, Log& log) {
    if (requests.empty()) {
        return;
    }
    // Taken out first: a callback may ask for the next capture, which belongs to a later frame.
    std::vector<Pending> answering;
    answering.swap(requests);
    auto pixels = std::make_shared<Atlas>();
    std::string readError;
    bool haveFrame = read && read(*pixels, readError);
    if (!haveFrame && readError.empty()) {
        readError = "no backend reads the screen";
    }
    for (Pending& pending : answering) {
        // Each request starts from the shared read error, so a failed write for one file does not
        // show up in the next one's message.
        std::string error = readError;
        bool written = haveFrame && PngWriter::WriteRgb(pending.file, *pixels, error);
        if (written) {
            log.Info("capture: wrote " + pending.file.string());
        } else {
            log.Warning("capture: no screenshot for " + pending.file.filename().string() + ": " + error);
        }
        if (pending.done) {
            pending.done(written ? pixels : nullptr, error);
        }
    }
}

}  // namespace rr
