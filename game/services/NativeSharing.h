#pragma once
// The share button's sheet: captures the screen into "Rillrunner_Screenshot.png" in the persistent
// data folder, waits for the file, then opens the share sheet with it and the share message (the
// localised invitation, a line break and the store page's English address). A capture that never
// arrives is given up after kCaptureWaitSeconds of real time, logged, and nothing opens. A press
// while an earlier sheet still shows its picture captures into a file of its own.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/SpriteFrame.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class NativeSharing : public Behaviour {
public:
    static constexpr const char* kScreenshotStem = "Rillrunner_Screenshot";
    static constexpr double kPollSeconds = 0.05;
    static constexpr double kCaptureWaitSeconds = 5.0;

    void ShareScreenshotWithText();
    // The invitation and the store address, as the sheet and the clipboard get it.
    std::string ShareMessage() const;

protected:
    void Awake() override;

private:
    struct Capture {
        std::filesystem::path file;
        std::shared_ptr<const Atlas> picture;
        bool failed = false;
    };

    Routine ShareWhenWritten(std::shared_ptr<Capture> capture, std::string message);

    std::string storePageEnglish;
    std::vector<std::filesystem::path> awaited;  // captures asked for and not yet written
};

}  // namespace rr
