#pragma once
// The browser build reads sounds the page has already decoded (the browser decodes audio): beside
// each "<name>.wav" the page writes "<name>.wav.pcm", a little-endian int32 sample rate and channel
// count, then the interleaved float samples. These are the few libsndfile calls the sound library
// makes, over that file.
#include <cstdint>

// What sf_open adds to the path it is given: the file it really opens (and the one to check).
#define RR_SNDFILE_OPENS_WITH_SUFFIX ".pcm"

using sf_count_t = std::int64_t;

struct SF_INFO {
    sf_count_t frames = 0;
    int samplerate = 0;
    int channels = 0;
    int format = 0;
    int sections = 0;
    int seekable = 0;
};

struct SNDFILE;

constexpr int SFM_READ = 0x10;
// The page's samples are floats: `format` stays 0, never 16-bit PCM.
constexpr int SF_FORMAT_SUBMASK = 0x0000FFFF;
constexpr int SF_FORMAT_PCM_16 = 0x0002;

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info);
sf_count_t sf_readf_float(SNDFILE* file, float* frames, sf_count_t count);
sf_count_t sf_readf_short(SNDFILE* file, short* frames, sf_count_t count);
// To frame `frames` from the start (`whence` SEEK_SET only, as streamed music asks); -1 when it cannot.
sf_count_t sf_seek(SNDFILE* file, sf_count_t frames, int whence);
int sf_close(SNDFILE* file);
const char* sf_strerror(SNDFILE* file);
