#pragma once
// Writes rendered sounds as 16-bit PCM WAV through libsndfile. The file appears complete or not at
// all (written beside, then renamed), so an interrupted build never leaves a truncated sound behind.

#include <filesystem>
#include <string>

#include "tools/sound_synth/SynthBuffer.h"

namespace rr {

class SoundFile {
public:
    static bool WriteWav(const std::filesystem::path& path, const SynthBuffer& buffer, std::string& error);
};

}  // namespace rr
