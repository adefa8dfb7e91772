#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sndfile.h>

namespace rr {

struct AudioStream::File {
    SNDFILE* handle = nullptr;
    ~File() {
        if (handle != nullptr) {
            sf_close(handle);
        }
    }
};

AudioStream::AudioStream() : window(kWindowFrames * 2, 0.0f) {}

AudioStream::~AudioStream() {
    Close();
}

void AudioStream::Close() {
    file.reset();
    clip.reset();
}

bool AudioStream::Start(const AudioClipRef& streamed, std::string& why) {
    if (!streamed || !streamed->Streamed() || streamed->channels < 1 || streamed->channels > 2) {
        why = "not a streamed clip";
        return false;
    }
    if (clip != streamed || file == nullptr) {
        Close();
        SF_INFO info{};
        SNDFILE* handle = sf_open(streamed->streamPath.c_str(), SFM_READ, &info);
        if (handle == nullptr) {
            why = streamed->streamPath.string() + ": " + sf_strerror(nullptr);
            return false;
        }
        file = std::make_unique<File>();
        file->handle = handle;
        // The header read when the clip was made decides its length; a file changed since is refused.
        if (info.channels != streamed->channels || info.samplerate != streamed->sampleRate ||
            info.frames != static_cast<sf_count_t>(streamed->Frames())) {
            why = streamed->streamPath.string() + ": changed since it was read";
            Close();
            return false;
        }
        clip = streamed;
        damaged = false;
    }
    length = clip->Frames();
    channels = static_cast<std::size_t>(clip->channels);
    head = 0;
    headSlot = 0;
    filled = 0;
    if (!damaged && sf_seek(file->handle, 0, SEEK_SET) != 0) {
        damaged = true;
        error = clip->streamPath.string() + ": cannot go back to its start";
    }
    decoded = 0;
    return true;
}

void AudioStream::Fill(bool loop) {
    if (file == nullptr || damaged || length == 0) {
        return;
    }
    const std::size_t capacity = std::min(kWindowFrames, length);
    while (filled < capacity) {
        std::size_t next = head + filled;
        if (next >= length) {
            if (!loop) {
                return;  // the clip ends here
            }
            next %= length;
        }
        if (next != decoded) {
            // The mixer went past what was decoded (the main thread was late), or a loop came round.
            if (sf_seek(file->handle, static_cast<sf_count_t>(next), SEEK_SET) < 0) {
                damaged = true;
                error = clip->streamPath.string() + ": cannot seek to frame " + std::to_string(next);
                return;
            }
            decoded = next;
        }
        const std::size_t slot = (headSlot + filled) % kWindowFrames;
        // Up to the ring's end, the file's end and what the window still takes, whichever comes first.
        const std::size_t want = std::min({kWindowFrames - slot, length - next, capacity - filled});
        float* to = window.data() + slot * 2;
        const sf_count_t got = sf_readf_float(file->handle, to, static_cast<sf_count_t>(want));
        if (got <= 0) {
            damaged = true;
            error = clip->streamPath.string() + ": damaged at frame " + std::to_string(next) + " of " +
                    std::to_string(length);
            return;
        }
        const std::size_t count = static_cast<std::size_t>(got);
        // Interleaved as read; spread to two floats a frame, from the back so nothing is overwritten
        // before it is moved. A float file may hold anything: the mixer relies on [-1, 1].
        for (std::size_t f = count; f-- > 0;) {
            for (std::size_t c = 2; c-- > 0;) {
                float v = to[f * channels + std::min(c, channels - 1)];
                to[f * 2 + c] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
        }
        decoded += count;
        filled += count;
    }
}

std::string AudioStream::TakeError() {
    std::string taken;
    taken.swap(error);
    return taken;
}

float AudioStream::Sample(std::size_t frame, int channel) const {
    const std::size_t slot = (headSlot + Distance(frame)) % kWindowFrames;
    return window[slot * 2 + static_cast<std::size_t>(channel)];
}

void AudioStream::ReleaseBefore(std::size_t frame) {
    if (length == 0) {
        return;
    }
    frame %= length;
    const std::size_t distance = Distance(frame);
    if (distance <= filled) {
        headSlot = (headSlot + distance) % kWindowFrames;
        filled -= distance;
    } else {
        // Played past everything decoded: start again from there.
        headSlot = 0;
        filled = 0;
    }
    head = frame;
}

}  // namespace rr
