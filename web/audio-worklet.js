// Plays the ring of mixed frames that the game keeps filled in its shared memory
// (backend/WebAudioOutput): what is not there yet is silence, never stale frames.
'use strict';

const kAudible = 1e-3;

class SkidraRing extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.samples = new Float32Array(o.memory, o.ring, o.frames * o.channels);
    this.written = new Uint32Array(o.memory, o.written, 1);
    this.played = new Uint32Array(o.memory, o.played, 1);
    this.frames = o.frames;
    this.channels = o.channels;
    this.heard = false;
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const length = out[0].length;
    const played = Atomics.load(this.played, 0);
    const ready = Math.min(length, (Atomics.load(this.written, 0) - played) >>> 0);
    for (let c = 0; c < out.length; ++c) {
      const channel = out[c];
      const from = Math.min(c, this.channels - 1);
      for (let i = 0; i < ready; ++i)
        channel[i] = this.samples[((played + i) % this.frames) * this.channels + from];
      channel.fill(0, ready);
    }
    Atomics.store(this.played, 0, (played + ready) >>> 0);
    // The page learns when the first sound that is not silence plays.
    if (!this.heard && out[0].some((v) => Math.abs(v) > kAudible)) {
      this.heard = true;
      this.port.postMessage('heard');
    }
    return true;
  }
}

registerProcessor('skidra-ring', SkidraRing);
