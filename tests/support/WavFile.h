#pragma once
// Writes interleaved float samples as a WAV file (16-bit unless told), for tests of the sound code.

#include <filesystem>
#include <string>
#include <vector>

#include <sndfile.h>

namespace rr::test {

// False (with libsndfile's reason in `why`) when the file cannot be written.
inline bool WriteWavFile(const std::filesystem::path& path, const std::vector<float>& samples, int rate,
                         int channels, std::string& why, int encoding = SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | encoding;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        why = sf_strerror(nullptr);
        return false;
    }
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    sf_close(file);
    return true;
}

}  // namespace rr::test
