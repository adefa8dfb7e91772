/*
 * Tries a numbered series of file names and returns the first usable one, or an empty path after
 * kMaxTries. No file is created, so a returned name is held only by what the next call's busy list
 * and sharing service report.
 */
#include "game/services/ScreenshotFiles.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/services/ShareService.h"

namespace rr {

std::filesystem::path ScreenshotFiles::FreePath(const std::filesystem::path& folder, const std::string& stem,
                                                Leftover leftover, const ShareService& sharing,
                                                const std::vector<std::filesystem::path>& busy, Log& log) {
    for (int n = 1; n <= kMaxTries; ++n) {
        std::filesystem::path candidate =
            folder / (n == 1 ? stem + ".png" : stem + "-" + std::to_string(n) + ".png");
        // Comes before the look at the disk, so Replace cannot delete a picture that is being
        // handed over or awaited.
        if (sharing.IsHandingOver(candidate) ||
            std::find(busy.begin(), busy.end(), candidate) != busy.end()) {
            continue;
        }
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) {
            if (leftover == Leftover::Keep) {
                continue;
            }
            // A file that has vanished meanwhile is no error to remove, and its name is then used.
            std::filesystem::remove(candidate, error);
            if (error) {
                log.Warning("share: cannot replace the old screenshot " + candidate.string() + ": " +
                            error.message());
                continue;
            }
        }
        return candidate;
    }
    log.Warning("share: no free name for a screenshot in " + folder.string());
    return {};
}

}  // namespace rr
