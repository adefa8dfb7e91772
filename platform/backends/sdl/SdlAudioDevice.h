#pragma once
// SDL2 sound output: opens the default device (float32 stereo 44.1 kHz) and mixes the AudioSystem's
// voices in SDL's callback with AudioMixer. No device selection, no capture, no hot-plug recovery;
// when SDL has no usable output it logs one line and the game runs silent.

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace rr {

class SdlAudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() { Close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False (after one log line) when there is no output; the system then stays device-less.
    bool Open(AudioSystem& system, Log& log);
    // Must run before the AudioSystem it was opened with goes away.
    void Close();
    bool IsOpen() const { return device != 0; }

private:
    static void SDLCALL Callback(void* user, Uint8* stream, int bytes);

    AudioSystem* system = nullptr;
    AudioMixer mixer{kRate};
    SDL_AudioDeviceID device = 0;
    bool startedSubsystem = false;
};

}  // namespace rr
