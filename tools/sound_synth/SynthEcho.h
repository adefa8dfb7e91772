#pragma once
// A feedback delay on the echo send; a few short ones together read as a small room.

namespace rr {

struct SynthEcho {
    double delaySeconds = 0.25;
    double feedback = 0.3;
    double mix = 0.3;
    double damp = 0.3;      // how much each repeat is darkened, 0..1
    bool pingPong = false;  // repeats alternate sides (stereo scores only)
};

}  // namespace rr
