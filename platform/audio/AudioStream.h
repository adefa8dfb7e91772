#pragma once
// Music played from its file rather than held whole: a window of decoded frames just ahead of where a
// voice plays, refilled by the main thread and read by the mixer. The window follows the voice's
// order, so a looping voice reads across the file's end into its start without a seam. The mixer only
// reads frames and lets go of those behind it; it never decodes, allocates or touches the file. Both
// sides run under the device lock. A file that gives fewer frames than its header promised is damaged:
// the stream stops filling and says so once, and what was not decoded plays as silence.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rr {

class AudioStream {
public:
    // About 0.75 s at 44.1 kHz: many frames of the game's loop may pass before the mixer runs dry.
    static constexpr std::size_t kWindowFrames = 32768;

    AudioStream();
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Main thread. Plays `clip` (a streamed one) from its start; the file stays open while the stream
    // keeps this clip, so a restart only rewinds. False, with the reason, when the file cannot be opened.
    bool Start(const AudioClipRef& streamed, std::string& error);
    // Decodes ahead until the window is full, from the file's start again past its end when `loop`.
    void Fill(bool loop);
    // The damage found since the last call, once; empty otherwise.
    std::string TakeError();
    const AudioClip* Clip() const { return clip.get(); }

    // Mixer. Frame `frame` of the clip is decoded and not yet let go of.
    bool Holds(std::size_t frame) const { return Distance(frame) < filled; }
    // Channel `channel` of a held frame, in [-1, 1].
    float Sample(std::size_t frame, int channel) const;
    // Frames played before `frame` (in the voice's order) are no longer needed.
    void ReleaseBefore(std::size_t frame);

private:
    std::size_t Distance(std::size_t frame) const {
        return length == 0 ? filled : (frame + length - head % length) % length;
    }
    void Close();

    struct File;  // the open sound file (libsndfile's, or the browser build's stand-in)

    AudioClipRef clip;
    std::unique_ptr<File> file;
    std::vector<float> window;  // kWindowFrames interleaved frames, a ring
    std::size_t length = 0;     // frames in the clip
    std::size_t channels = 1;
    std::size_t head = 0;      // the clip frame at the window's start
    std::size_t headSlot = 0;  // where it sits in the ring
    std::size_t filled = 0;    // frames decoded ahead from `head`
    std::size_t decoded = 0;   // the file's read position, in frames
    bool damaged = false;
    std::string error;
};

}  // namespace rr
