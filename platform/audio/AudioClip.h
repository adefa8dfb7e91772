#pragma once
// A sound: its name and length. The samples are the backend's business; the headless backend has
// none and only keeps the timing.

#include <memory>
#include <string>

namespace rr {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rr
