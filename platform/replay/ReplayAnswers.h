#pragma once
// Hands a replay the recorded answers of the platform's services, each service's in the order they
// were taken, and none before the frame it was taken in: a service asked in that frame of the replay
// gets what it said then. Asked when nothing is left for it (a recording the game no longer follows),
// it gets nothing, and the replaying service answers as a failure.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/replay/Recording.h"

namespace rr {

class ReplayAnswers {
public:
    explicit ReplayAnswers(const std::vector<RecordedAnswer>& answers) : answers(answers) {}

    // The next answer of `service` taken at `frame` or before; null when none is due.
    const RecordedAnswer* Take(RecordedAnswer::Service service, std::int64_t frame);

private:
    const std::vector<RecordedAnswer>& answers;
    std::array<std::size_t, RecordedAnswer::kServiceCount> next{};
};

}  // namespace rr
