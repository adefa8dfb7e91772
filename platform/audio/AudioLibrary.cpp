/*
 * Finds sounds by name under the data folder and keeps each one for later calls. Get and
 * GetStreamed both go through Find, which looks in the cache, checks the file, then either decodes
 * it whole or records only its layout for streaming. Failures come back to Find as a null clip
 * with a reason, and it turns them into a logged warning and a silent clip, so callers always
 * receive a clip object.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <sndfile.h>

#include "platform/storage/FileAccess.h"

namespace rr {

AudioLibrary::AudioLibrary(std::filesystem::path readOnlyDataFolder, Log& log)
    : folder(std::move(readOnlyDataFolder)), log(log) {}

// The suffix is appended rather than swapped in, so a name with a dot keeps all of it: "step.1"
// gives "step.1.wav".
std::filesystem::path AudioLibrary::PathOf(std::string_view name) const {
    return folder / "Audio" / (std::string(name) + ".wav");
}

AudioClipRef AudioLibrary::Get(std::string_view name) {
    return Find(name, false);
}

AudioClipRef AudioLibrary::GetStreamed(std::string_view name) {
    return Find(name, true);
}

// The cache key is the name alone, so the first request decides whether a sound is held in memory
// or streamed, and later calls get that same clip whichever way they ask.
AudioClipRef AudioLibrary::Find(std::string_view name, bool streamed) {
    std::string key(name);
    if (auto found = clips.find(key); found != clips.end()) {
        return found->second;
    }
    std::filesystem::path path = PathOf(name);
    // A FIFO in a sound's place would stop the frame in sf_open; a device would never end.
    constexpr std::uintmax_t kMaxSoundFileBytes = 1u << 30;
    std::uintmax_t size = 0;
#ifdef RR_SNDFILE_OPENS_WITH_SUFFIX
    // The browser's stand-in reads the page's decoded copy beside the named file: check that one.
    std::string error =
        FileAccess::CheckRegular(path.string() + RR_SNDFILE_OPENS_WITH_SUFFIX, kMaxSoundFileBytes, size);
#else
    std::string error = FileAccess::CheckRegular(path, kMaxSoundFileBytes, size);
#endif
    AudioClipRef clip;
    if (error.empty()) {
        clip = streamed ? OpenStreamed(path, key, error) : LoadWav(path, key, error);
    }
    if (!clip) {
        log.Warning("Sound '" + key + "' plays silent: " + path.string() + ": " + error);
        // The silent clip is cached like a good one: the warning appears once per name and the
        // file is not tried again. With zero length and no samples, its HasSamples() is false.
        clip = std::make_shared<AudioClip>(key, 0.0f);
    }
    clips.emplace(std::move(key), clip);
    return clip;
}

// Opens the file only to learn its layout and closes it at once. No limit on length is needed
// here, because nothing is allocated by frame count.
AudioClipRef AudioLibrary::OpenStreamed(const std::filesystem::path& path, std::string name,
                                        std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // With no handle to ask, libsndfile reports the latest failed open through a null one.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    sf_close(file);
    if (info.samplerate <= 0 || info.channels < 1 || info.channels > 2 || info.frames <= 0) {
        error = "unsupported layout (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) + " frames)";
        return nullptr;
    }
    return std::make_shared<AudioClip>(AudioClip::Streamed(
        std::move(name), path, static_cast<std::size_t>(info.frames), info.samplerate, info.channels));
}

// Decodes the whole file into memory, as 16-bit integers or as floats depending on its encoding.
// Each path out after a successful open closes the handle.
AudioClipRef AudioLibrary::LoadWav(const std::filesystem::path& path, std::string name, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Ten minutes bounds what a corrupt header can make us allocate; no game sound is that long.
    constexpr sf_count_t kMaxSeconds = 600;
    // The rate is tested first, so the limit is a positive number. At 44100 Hz it is 600 * 44100 =
    // 26,460,000 frames, which in 16-bit stereo comes to about 106 MB.
    if (info.samplerate <= 0 || info.channels < 1 || info.channels > 2 || info.frames <= 0 ||
        info.frames > kMaxSeconds * info.samplerate) {
        error = "unsupported layout (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) + " frames)";
        sf_close(file);
        return nullptr;
    }
    const std::size_t values =
        static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels);
    // The submask picks out the sample encoding whatever the container. Every other encoding,
    // 24-bit for example, is converted to float below.
    if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16) {
        // Kept as it is stored: exact, and half the memory of floats.
        auto pcm = std::make_shared<std::vector<std::int16_t>>(values);
        // The readf calls count frames, not single values, so the buffer must hold frames *
        // channels values.
        sf_count_t read = sf_readf_short(file, pcm->data(), info.frames);
        sf_close(file);
        // A short read rejects the whole sound; otherwise the zero-filled rest of the buffer would
        // play as silence and the length would be wrong.
        if (read != info.frames) {
            error = "truncated: " + std::to_string(read) + " of " + std::to_string(info.frames) + " frames";
            return nullptr;
        }
        return std::make_shared<AudioClip>(std::move(name), std::move(pcm), info.samplerate, info.channels);
    }
    auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(info.frames) *
                                                        static_cast<std::size_t>(info.channels));
    sf_count_t read = sf_readf_float(file, samples->data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
        error = "truncated: " + std::to_string(read) + " of " + std::to_string(info.frames) + " frames";
        return nullptr;
    }
    // A float file may hold anything; the mixer relies on finite samples within [-1, 1].
    for (float& sample : *samples) {
        // Finiteness is tested first because clamp would let NaN through. So 1.5 becomes 1, while
        // NaN and both infinities become 0. The 16-bit path needs no such pass, since dividing by
        // 32768 cannot leave the range.
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), info.samplerate, info.channels);
}

}  // namespace rr
