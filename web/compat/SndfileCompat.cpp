// The page's decoded sounds read as libsndfile would read the WAV files (see sndfile.h beside this).
#include "sndfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Owns the open stream until sf_close. The frame count is fixed at open and bounds sf_seek.
struct SNDFILE {
    std::FILE* file = nullptr;
    int channels = 0;
    sf_count_t frames = 0;
};

namespace {
// Shared by all handles and set only when sf_open fails; a later success leaves the old text in
// place.
const char* lastError = "no error";
}

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info) {
    if (mode != SFM_READ) {
        lastError = "only reading is supported";
        return nullptr;
    }
    std::string decoded = std::string(path) + RR_SNDFILE_OPENS_WITH_SUFFIX;
    std::FILE* file = std::fopen(decoded.c_str(), "rb");
    if (file == nullptr) {
        lastError = "the page has not decoded this sound";
        return nullptr;
    }
    std::int32_t header[2] = {0, 0};
    // Stays -1 if the header can't be read in full, so the single size test below covers that case
    // too.
    long size = -1;
    if (std::fread(header, sizeof header, 1, file) == 1 && std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
    }
    // The channel count must be at least 1 before it is used as a divisor below.
    if (size < static_cast<long>(sizeof header) || header[1] < 1 ||
        std::fseek(file, sizeof header, SEEK_SET) != 0) {
        std::fclose(file);
        lastError = "the decoded sound is damaged";
        return nullptr;
    }
    // Frames come from the file length: a stereo file of 808 bytes has 800 after the header, at 8
    // per frame, so 100. A trailing partial frame is not counted.
    auto* handle =
        new SNDFILE{file, header[1],
                    (size - static_cast<long>(sizeof header)) / static_cast<long>(sizeof(float) * header[1])};
    *info = SF_INFO{};
    info->samplerate = header[0];
    info->channels = header[1];
    info->frames = handle->frames;
    return handle;
}

sf_count_t sf_readf_float(SNDFILE* file, float* frames, sf_count_t count) {
    // One fread item is a whole frame, so the result is already in frames.
    std::size_t got = std::fread(frames, sizeof(float) * static_cast<std::size_t>(file->channels),
                                 static_cast<std::size_t>(count), file->file);
    return static_cast<sf_count_t>(got);
}

sf_count_t sf_readf_short(SNDFILE* file, short* frames, sf_count_t count) {
    // As libsndfile converts: full scale is 32767, beyond it clipped.
    std::size_t channels = static_cast<std::size_t>(file->channels);
    sf_count_t done = 0;
    // Room for mono or stereo; with more channels the loop never runs and 0 is returned.
    float frame[2];
    for (; done < count && channels <= 2 && std::fread(frame, sizeof(float) * channels, 1, file->file) == 1;
         ++done) {
        for (std::size_t c = 0; c < channels; ++c) {
            // NaN is unequal to itself and would pass through the clamp, so it becomes silence.
            float v = frame[c] == frame[c] ? std::clamp(frame[c], -1.0f, 1.0f) : 0.0f;
            // -1.0 gives -32767, so -32768 is never produced.
            frames[static_cast<std::size_t>(done) * channels + c] =
                static_cast<short>(std::lrint(v * 32767.0f));
        }
    }
    return done;
}

sf_count_t sf_seek(SNDFILE* file, sf_count_t frames, int whence) {
    // Seeking to exactly the frame count is allowed; the next read then returns 0.
    if (whence != SEEK_SET || frames < 0 || frames > file->frames) {
        return -1;
    }
    const long at = static_cast<long>(2 * sizeof(std::int32_t)) +
                    static_cast<long>(frames) * static_cast<long>(sizeof(float)) * file->channels;
    return std::fseek(file->file, at, SEEK_SET) == 0 ? frames : -1;
}

int sf_close(SNDFILE* file) {
    if (file != nullptr) {
        std::fclose(file->file);
        delete file;
    }
    return 0;
}

// Ignores the handle, so it also works with the null from a failed sf_open.
const char* sf_strerror(SNDFILE*) {
    return lastError;
}
