// The page around the game: checks what the browser has, shows the loading bar, hands the
// program its arguments from the address, and offers the game's state to the page's tests.
//
// The address takes: ?args=--seed%207+--seconds%205 (the command line's options), clock=fixed
// (one game frame an animation frame, as headless runs), script=TEXT (an input script, as
// --script reads it).
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const message = (text) => {
    loading.style.display = 'none';
    const box = document.getElementById('message');
    box.textContent = text;
    box.style.display = 'flex';
  };

  // Asked cheaply here (a trial context would cost a start of the GPU's process); the program
  // says so too when its context cannot be made.
  const kNoWebGl2 = 'Skidra needs WebGL 2, which this browser does not offer (or has turned ' +
                    'off). A current Chrome, Firefox, Safari or Edge has it.';
  const noWebGl2 = () => message(kNoWebGl2);
  if (typeof WebGL2RenderingContext === 'undefined') {
    noWebGl2();
    return;
  }
  if (!self.crossOriginIsolated) {
    message('Skidra makes its sounds on a second thread, which the browser allows only to a ' +
            'page served cross-origin isolated (the headers Cross-Origin-Opener-Policy: ' +
            'same-origin and Cross-Origin-Embedder-Policy: require-corp). ./scripts/web ' +
            'serves it so.');
    return;
  }

  // A press keeps the pointer's events on the canvas until its release, even outside the
  // browser's window: no press is left hanging.
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('pointerdown', (e) => canvas.setPointerCapture(e.pointerId));

  let lastError = '';
  const args = (params.get('args') || '').split(/\s+/).filter(Boolean);
  if (params.has('script')) args.push('--script', '/tmp/skidra-script');
  const progress = (share) => {
    bar.style.width = Math.round(Math.min(1, share) * 100) + '%';
  };

  window.Module = {
    canvas,
    arguments: args,
    skidraFixedClock: params.get('clock') === 'fixed',
    skidraScript: params.has('script') ? params.get('script') : undefined,
    print: (text) => console.log(text),
    printErr: (text) => {
      lastError = text;
      console.warn(text);
    },
    // The fonts' download reports itself as "Downloading data... (done/total)".
    setStatus: (text) => {
      const got = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (got) progress(0.1 + 0.8 * (Number(got[1]) / Number(got[2])));
    },
    monitorRunDependencies: (left) => {
      if (left === 0) progress(0.95);
    },
    skidraShown: () => {
      window.skidraFirstFrameAt = performance.now();
      loading.style.display = 'none';
    },
    skidraEnded: (code) => {
      window.skidraExitCode = code;
      if (code === 0 || window.skidraFirstFrameAt !== undefined) return;
      message(lastError.includes('WebGL 2') ? kNoWebGl2 : 'Skidra cannot start: ' + lastError);
    },
    onAbort: (what) => message('Skidra stopped: ' + what),
  };
  progress(0.05);

  // The run's state, the JSON that --state writes.
  window.skidraState = () => JSON.parse(Module.UTF8ToString(Module._skidraState()));
  window.skidraControl = (name) =>
    JSON.parse(Module.ccall('skidraControl', 'string', ['string'], [name]));
  window.skidraAudioState = () => (Module.skidraAudio ? Module.skidraAudio.state() : null);

  const program = document.createElement('script');
  program.src = 'skidra.js';
  document.body.appendChild(program);
})();
