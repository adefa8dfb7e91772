/*
 * Takes a screenshot and opens the share sheet once the picture's file exists.
 * ShareScreenshotWithText picks a path, requests the capture and starts a routine; the capture's
 * callback and the routine meet in one shared Capture record while the routine polls the disk. A
 * path stays in awaited from the request until its file appears or the wait is given up, so a
 * second press in that time gets another name.
 */
#include "game/services/NativeSharing.h"

#include <algorithm>

#include "game/localization/LocalizationManager.h"
#include "game/services/ScreenshotFiles.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkSettings.h"

namespace rr {

namespace {

ShareSheetLabels SheetLabels() {
    ShareSheetLabels labels;
    // Without the localisation service (a bare test scene) the sheet keeps its English words.
    if (LocalizationManager::instance != nullptr) {
        labels.title = LocalizationManager::TextOf("share_title");
        labels.copyText = LocalizationManager::TextOf("share_copy_text");
        labels.textCopied = LocalizationManager::TextOf("share_text_copied");
        labels.openFolder = LocalizationManager::TextOf("share_open_folder");
    }
    return labels;
}

}  // namespace

void NativeSharing::Awake() {
    storePageEnglish =
        LinkSettings::Load(engine().device.ReadOnlyDataFolder() / "settings.json", engine().log)
            .storePageEnglish;
}

std::string NativeSharing::ShareMessage() const {
    std::string invitation = LocalizationManager::instance != nullptr
                                 ? LocalizationManager::TextOf("share_message")
                                 : "You must checkout this game I am playing! #rillrunnerthegame";
    return invitation + "\n" + storePageEnglish;
}

void NativeSharing::ShareScreenshotWithText() {
    Engine& e = engine();
    std::filesystem::path file =
        ScreenshotFiles::FreePath(e.device.PersistentDataFolder(), kScreenshotStem,
                                  ScreenshotFiles::Leftover::Replace, e.Sharing(), awaited, e.log);
    if (file.empty()) {
        return;
    }
    // Owned by the callback and the routine together, so a callback that comes after the routine
    // has given up still writes to a live record.
    auto capture = std::make_shared<Capture>();
    capture->file = file;
    awaited.push_back(file);
    e.capture.Request(file, [capture](std::shared_ptr<const Atlas> picture, const std::string&) {
        capture->picture = std::move(picture);
        capture->failed = capture->picture == nullptr;
    });
    // The message is built at the press, so a language change during the wait does not alter it.
    StartRoutine("ShareWhenWritten", ShareWhenWritten(capture, ShareMessage()));
}

Routine NativeSharing::ShareWhenWritten(std::shared_ptr<Capture> capture, std::string message) {
    double deadline = engine().time.RealTime() + kCaptureWaitSeconds;
    bool written = false;
    while (!written) {
        std::error_code error;
        // With an error_code a failed query returns false instead of throwing, so it counts as not
        // yet written. The disk is asked before the give-up test below: a file found on the last
        // poll is still shared, even past the deadline.
        written = std::filesystem::exists(capture->file, error);
        if (!written && (capture->failed || engine().time.RealTime() >= deadline)) {
            std::erase(awaited, capture->file);
            engine().log.Warning("share: gave up waiting for the screenshot " +
                                 capture->file.filename().string() +
                                 (capture->failed ? " (the capture failed)" : " (never written)"));
            co_return;
        }
        co_await WaitSeconds{kPollSeconds};
    }
    // The routine does not suspend between dropping the name here and opening the sheet; from then
    // on FreePath depends on IsHandingOver to leave the file alone.
    std::erase(awaited, capture->file);
    ShareRequest request;
    request.text = std::move(message);
    request.file = capture->file;
    request.mimeType = "image/png";
    request.chooser = true;
    request.picture = capture->picture;
    engine().Sharing().ShowShareSheet(request, SheetLabels());
}

}  // namespace rr
