#pragma once
// Where a new screenshot may go: never onto a file that is still being handed over (a share sheet
// shows it) or still awaited from a capture, so no share ever loses or swaps its picture. A free
// name is the wanted one, else the same with "-2", "-3", ... before the extension. A file left over
// from an earlier share under a free name is either replaced (the share sheet's one working file,
// so no share attaches an old picture) or kept (the send action's dated pictures, the player's).

#include <filesystem>
#include <string>
#include <vector>

namespace rr {

class ShareService;
class Log;

class ScreenshotFiles {
public:
    static constexpr int kMaxTries = 1000;

    enum class Leftover { Replace, Keep };

    // `busy`: files awaited from captures not yet written. Empty when no name is free.
    static std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& stem,
                                          Leftover leftover, const ShareService& sharing,
                                          const std::vector<std::filesystem::path>& busy, Log& log);
};

}  // namespace rr
