#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace rr {

void AudioSystem::SetPaused(bool value) {
    if (value == paused) {
        return;
    }
    paused = value;
    if (onPause) {
        onPause(value);
    }
}

void AudioSystem::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace rr
