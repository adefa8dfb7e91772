// SDL2 sound output: the device's lifetime and its callback, which runs AudioMixer over the voice pool.
// Mixing itself lives in platform/audio so it is tested without a device; this file only connects it.
// Asks SDL to convert to the hardware format, so the mixer always sees float32 stereo at 44.1 kHz.

#include "platform/backends/sdl/SdlAudioDevice.h"

#include <dlfcn.h>

#include <string>

namespace rr {

namespace {

void IgnoreSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a dozen lines of its own on standard error while SDL looks for a device that is not
// there; the game's one "No sound" line says what matters. The library is loaded here first, kept
// loaded, and given a handler that drops them; SDL's own load then shares it. Without ALSA nothing
// changes.
void QuietSoundLibrary() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreSoundLibraryMessage);
    }
}

}  // namespace

bool SdlAudioDevice::Open(AudioSystem& target, Log& log) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        QuietSoundLibrary();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log.Warning(std::string("No sound: SDL audio could not start (") + SDL_GetError() + ")");
            return false;
        }
        startedSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    system = &target;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        log.Warning(std::string("No sound: no audio output device (") + SDL_GetError() + ")");
        system = nullptr;
        Close();
        return false;
    }
    SDL_AudioDeviceID id = device;
    target.AttachDevice([id] { SDL_LockAudioDevice(id); }, [id] { SDL_UnlockAudioDevice(id); });
    SDL_PauseAudioDevice(device, 0);
    log.Info(std::string("Sound output: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(have.freq) +
             " Hz, " + std::to_string(have.samples) + " frames a buffer");
    return true;
}

void SdlAudioDevice::Close() {
    if (device != 0) {
        // Detaching takes the lock once more, so it must happen while the device still exists.
        if (system != nullptr) {
            system->DetachDevice();
        }
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    system = nullptr;
    if (startedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem = false;
    }
}

void SDLCALL SdlAudioDevice::Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    // SDL holds the device lock while calling this, which is what the main thread's voice changes take.
    self->mixer.Mix(reinterpret_cast<float*>(stream), frames, *self->system);
}

}  // namespace rr
