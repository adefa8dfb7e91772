#pragma once
// Clips made in memory for the audio tests: a constant level shows every gain step exactly, a sine of
// whole cycles shows whether a loop joins up.

#include <string>

#include "platform/audio/AudioClip.h"

namespace rr::test {

AudioClipRef ConstantClip(std::string name, float value, int frames, int rate = 44100);
AudioClipRef StereoConstantClip(std::string name, float left, float right, int frames, int rate = 44100);
// `cycles` whole periods of a sine over `frames` frames.
AudioClipRef SineClip(std::string name, int frames, int cycles, float amplitude = 0.5f, int rate = 44100);

}  // namespace rr::test
