#pragma once
// One entry of a MultiObjectPool: the template cloned for an id, how many clones exist before the
// first request, and the id callers ask by. Filled in by the scene.

#include <cstdint>
#include <string>

#include "platform/engine/Engine.h"

namespace rr {

struct PooledObject {
    Template templateObject;
    std::int32_t numberInPool = 0;
    std::string id;
};

}  // namespace rr
