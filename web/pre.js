// Runs inside the program's module, before main(): the saves on IndexedDB, the fonts' times, a
// test's input script, and the sound's worklet over the program's memory.
'use strict';

// The data folder (backend/UserPaths) lives in IndexedDB: read in before the game starts,
// written back after every file the game puts in place (its writer renames each into place),
// and when the page goes away.
const kSaves = '/data';
const kSaveTries = 3;
const kSaveRetryMs = 300;
let savesSyncing = false;
let savesAgain = false;
let savesFailed = 0;
function keepSaves() {
  if (savesSyncing) {
    savesAgain = true;
    return;
  }
  savesSyncing = true;
  FS.syncfs(false, (error) => {
    savesSyncing = false;
    // A file the game was writing as the copy began may have moved on: try again shortly.
    if (error && ++savesFailed < kSaveTries) {
      setTimeout(keepSaves, kSaveRetryMs);
      return;
    }
    if (error) console.warn('skidra: the saves were not kept: ' + error);
    savesFailed = 0;
    if (savesAgain) {
      savesAgain = false;
      keepSaves();
    }
  });
}
Module.skidraKeepSaves = keepSaves;
// Whether a copy into IndexedDB is under way or due (for the tests).
Module.skidraSaving = () => savesSyncing || savesAgain || savesFailed > 0;

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.XDG_DATA_HOME = kSaves;
  FS.mkdir(kSaves);
  FS.mount(IDBFS, {}, kSaves);
  addRunDependency('skidra-saves');
  FS.syncfs(true, (error) => {
    if (error) console.warn('skidra: no saves read: ' + error);
    removeRunDependency('skidra-saves');
  });
  const rename = FS.rename;
  FS.rename = (from, to) => {
    rename(from, to);
    if (to.startsWith(kSaves + '/')) keepSaves();
  };
  addEventListener('pagehide', keepSaves);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) keepSaves();
  });
  if (Module.skidraScript !== undefined) FS.writeFile('/tmp/skidra-script', Module.skidraScript);
});

// The preloaded fonts get the time they arrived, which the glyph cache's key holds: a fixed
// time keeps the cache good from one visit to the next.
Module.onRuntimeInitialized = () => {
  for (const font of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'])
    FS.utime('/usr/share/fonts/truetype/dejavu/' + font, 0, 0);
};

// The sound: a worklet plays the ring that backend/WebAudioOutput fills, reading it straight from
// the program's shared memory. The context starts suspended; the first press resumes it (a
// finger's tap counts only at its release, so the releases and clicks resume it too).
Module.skidraAudio = {
  context: null,
  playedAt: 0,
  heardAt: undefined,  // performance.now() when the first sound played
  start(ring, frames, channels, written, played, rate) {
    const context = new AudioContext({sampleRate: rate, latencyHint: 'interactive'});
    this.context = context;
    this.playedAt = played;
    context.audioWorklet.addModule('audio-worklet.js').then(() => {
      const node = new AudioWorkletNode(context, 'skidra-ring', {
        numberOfInputs: 0,
        outputChannelCount: [channels],
        processorOptions: {memory: HEAPU8.buffer, ring, frames, channels, written, played},
      });
      node.port.onmessage = () => {
        this.heardAt = performance.now();
      };
      node.connect(context.destination);
    });
    const resume = () => {
      if (context.state === 'suspended') context.resume();
    };
    for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'click', 'keydown'])
      addEventListener(type, resume, {capture: true});
  },
  stop() {
    if (this.context) this.context.close();
    this.context = null;
  },
  // For the page's tests: whether it plays, and the frames the worklet has played.
  state() {
    return {
      context: this.context ? this.context.state : 'none',
      played: this.context ? Atomics.load(HEAPU32, this.playedAt >> 2) : 0,
      heardAt: this.heardAt,
    };
  },
};
