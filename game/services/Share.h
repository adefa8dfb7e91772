#pragma once
// The share button's send action: captures the screen once the frame is drawn into a file named
// after the local date and time ("2027-03-05-140709.png") in the persistent data folder, then hands
// it to the send action. Presses while one is under way are ignored. Two shares within one second
// get two files ("...-2.png"); an earlier picture is never replaced. A capture that fails or never
// arrives (kCaptureWaitSeconds of real time) ends the share, logged.

#include <filesystem>
#include <string>

#include "platform/device/LocalDateTime.h"
#include "platform/engine/Behaviour.h"

namespace rr {

class Share : public Behaviour {
public:
    static constexpr double kCaptureWaitSeconds = 5.0;

    bool isProcessing = false;

    void Shares();

    // "yyyy-MM-dd-HHmmss", the file's name without its extension.
    static std::string FileStem(const LocalDateTime& time);

protected:
    // A share cut short by the button going away must not leave the button dead when it returns.
    void OnDisable() override { isProcessing = false; }

private:
    Routine TakeAndSend();
};

}  // namespace rr
