// The sound output's audio-thread side (an AudioWorklet): plays the stereo chunks that the page
// mixes with the game's mixer (interleaved floats) and hands each one back once played, moved, not
// copied; the page refills it and sends it again. The chunks in flight are the output's buffer, so
// its latency stays what the page chose; a chunk that comes late is heard as silence, never as a
// stale repeat.
class MixerOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // frames of the first chunk already played
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }
  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1] || left;
    let at = 0;
    while (at < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const frames = Math.min(left.length - at, chunk.length / 2 - this.offset);
      for (let i = 0; i < frames; ++i) {
        left[at + i] = chunk[(this.offset + i) * 2];
        right[at + i] = chunk[(this.offset + i) * 2 + 1];
      }
      at += frames;
      this.offset += frames;
      if (this.offset * 2 >= chunk.length) {
        this.chunks.shift();
        this.offset = 0;
        this.port.postMessage(chunk, [chunk.buffer]);
      }
    }
    left.fill(0, at);
    if (right !== left) right.fill(0, at);
    return true;
  }
}
registerProcessor("rr-mixer", MixerOutput);
