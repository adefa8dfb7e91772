/*
 * Asks the wrapped probe for its answer and, when there is one, appends it to the session's
 * answers with the current frame number and the log lines written meanwhile. The log sink added in
 * the constructor collects lines only while TakeAnswer has the shared flag set.
 */
#include "platform/replay/RecordingConnectivityProbe.h"

#include <utility>

#include "platform/engine/GameClock.h"
#include "platform/engine/Log.h"
#include "platform/replay/RecordingFile.h"

namespace rr {

RecordingConnectivityProbe::RecordingConnectivityProbe(std::unique_ptr<ConnectivityProbe> inner,
                                                       const GameClock& clock, Log& log,
                                                       std::vector<RecordedAnswer>& answers)
    : inner(std::move(inner)), clock(clock), answers(answers) {
    log.AddSink([listening = listening](LogLevel, std::string_view line) {
        if (listening->active) {
            listening->lines.append(line);
            listening->lines.push_back('\n');
        }
    });
}

std::optional<bool> RecordingConnectivityProbe::TakeAnswer() {
    listening->active = true;
    std::optional<bool> answer = inner->TakeAnswer();
    listening->active = false;
    // Emptied even when no answer came, so those lines do not end up in a later answer's text.
    std::string lines = std::exchange(listening->lines, {});
    if (answer) {
        RecordedAnswer recorded;
        recorded.frame = static_cast<std::uint32_t>(clock.FrameCount());
        recorded.service = RecordedAnswer::Service::Connectivity;
        recorded.success = *answer;
        recorded.text = std::move(lines);
        // Decoding refuses the whole recording over one longer text, so it is cut here.
        if (recorded.text.size() > RecordingFile::kMaxAnswerTextBytes) {
            recorded.text.resize(RecordingFile::kMaxAnswerTextBytes);
        }
        answers.push_back(std::move(recorded));
    }
    return answer;
}

}  // namespace rr
