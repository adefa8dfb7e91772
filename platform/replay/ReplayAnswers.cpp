/*
 * Finds a service's next due answer with one cursor per service over a single shared list.
 */
#include "platform/replay/ReplayAnswers.h"

namespace rr {

const RecordedAnswer* ReplayAnswers::Take(RecordedAnswer::Service service, std::int64_t frame) {
    std::size_t& i = next[static_cast<std::size_t>(service)];
    // Entries passed over belong to other services, whose own cursors still reach them.
    while (i < answers.size() && answers[i].service != service) {
        ++i;
    }
    if (i >= answers.size() || static_cast<std::int64_t>(answers[i].frame) > frame) {
        return nullptr;
    }
    return &answers[i++];
}

}  // namespace rr
