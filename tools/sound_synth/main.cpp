// rrsynth: renders one sound source (content/audio/<name>.json) into a 44.1 kHz 16-bit WAV, and
// prints the figures worth checking: length, peak and RMS level, offset, and for loops the seam.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/sound_synth/SoundFile.h"
#include "tools/sound_synth/SoundScore.h"
#include "tools/sound_synth/Synthesizer.h"

namespace {

double Decibels(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -200.0;
}

void PrintFigures(const std::string& name, const rr::SoundScore& score, const rr::SynthBuffer& buffer) {
    double peak = 0;
    double sumSquares = 0;
    double sum = 0;
    for (float v : buffer.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(v)));
        sumSquares += static_cast<double>(v) * v;
        sum += v;
    }
    // Counts single samples, not frames, so a stereo sound's RMS and offset are taken over both
    // channels together.
    auto count = static_cast<double>(std::max<std::size_t>(1, buffer.samples.size()));
    std::size_t c = static_cast<std::size_t>(buffer.channels);
    double seam = 0;
    // Compares the first frame with the last, channel by channel, and keeps the largest jump. With
    // 8 stereo samples, sample 0 is set against 6 and 1 against 7.
    for (std::size_t ch = 0; ch < c; ++ch) {
        seam = std::max(seam, static_cast<double>(std::abs(buffer.samples[ch] -
                                                           buffer.samples[buffer.samples.size() - c + ch])));
    }
    std::printf("%s: %.3f s, %d ch, peak %.2f dBFS, RMS %.1f dBFS, offset %.1e%s", name.c_str(),
                buffer.Seconds(), buffer.channels, Decibels(peak), Decibels(std::sqrt(sumSquares / count)),
                sum / count, score.loop ? ", loop" : "");
    if (score.loop) {
        std::printf(", seam step %.4f", seam);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rrsynth <source.json> <output.wav>\n";
        return 2;
    }
    std::filesystem::path source = argv[1];
    std::filesystem::path output = argv[2];
    std::ifstream in(source);
    if (!in) {
        std::cerr << "rrsynth: cannot read " << source.string() << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<rr::SoundScore> score = rr::SoundScore::FromText(text.str(), error);
    if (!score) {
        std::cerr << "rrsynth: " << source.string() << ": " << error << "\n";
        return 1;
    }
    rr::SynthBuffer buffer = rr::Synthesizer::Render(*score);
    // A bare file name has an empty parent path, so there is no folder to create.
    if (!output.parent_path().empty()) {
        std::filesystem::create_directories(output.parent_path());
    }
    if (!rr::SoundFile::WriteWav(output, buffer, error)) {
        std::cerr << "rrsynth: " << error << "\n";
        return 1;
    }
    PrintFigures(source.stem().string(), *score, buffer);
    return 0;
}
