/*
 * Replays a recorded connectivity answer once its frame is due, logging its stored lines first.
 */
#include "platform/replay/ReplayConnectivityProbe.h"

#include <algorithm>

#include "platform/engine/GameClock.h"
#include "platform/engine/Log.h"
#include "platform/replay/ReplayAnswers.h"

namespace rr {

std::optional<bool> ReplayConnectivityProbe::TakeAnswer() {
    if (const RecordedAnswer* answer =
            answers.Take(RecordedAnswer::Service::Connectivity, clock.FrameCount())) {
        std::string_view lines = answer->text;
        while (!lines.empty()) {
            // With no newline left, npos is cut to the size, so "a\nb" logs a, then b, and the
            // prefix never runs past the end.
            const std::size_t end = std::min(lines.find('\n'), lines.size());
            log.Info(lines.substr(0, end));
            lines.remove_prefix(std::min(end + 1, lines.size()));
        }
        return answer->success;
    }
    return std::nullopt;
}

}  // namespace rr
