/*
 * Saves a synthesized buffer as a 16-bit WAV. The data goes to a neighbouring ".part" file that is
 * renamed once complete, so the final name never shows a half-written sound.
 */
#include "tools/sound_synth/SoundFile.h"

#include <system_error>

#include <sndfile.h>

namespace rr {

bool SoundFile::WriteWav(const std::filesystem::path& path, const SynthBuffer& buffer, std::string& error) {
    std::filesystem::path partial = path;
    partial += ".part";
    SF_INFO info{};
    info.samplerate = buffer.sampleRate;
    info.channels = buffer.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = "cannot write " + partial.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    auto frames = static_cast<sf_count_t>(buffer.Frames());
    // Libsndfile counts in frames of one value per channel, so 100 stereo frames read 200 floats.
    sf_count_t written = sf_writef_float(file, buffer.samples.data(), frames);
    // Closing can fail as well, so its result is checked, and it must come before the rename.
    int closed = sf_close(file);
    if (written != frames || closed != 0) {
        error = "short write to " + partial.string();
        std::filesystem::remove(partial);
        return false;
    }
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        error = "cannot move " + partial.string() + " into place: " + failed.message();
        return false;
    }
    return true;
}

}  // namespace rr
