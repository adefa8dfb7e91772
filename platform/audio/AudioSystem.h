#pragma once
// The game-wide sound switches: one pause that silences every source at once, and a master volume.
// The backend's mixer reads them; the headless backend has no device and only keeps the state.

#include <functional>

namespace rr {

class AudioSystem {
public:
    bool IsPaused() const { return paused; }
    void SetPaused(bool value);
    float Volume() const { return volume; }
    void SetVolume(float value);

    void SetPauseObserver(std::function<void(bool)> observer) { onPause = std::move(observer); }

private:
    bool paused = false;
    float volume = 1.0f;
    std::function<void(bool)> onPause;
};

}  // namespace rr
