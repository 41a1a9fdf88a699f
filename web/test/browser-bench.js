// The browser build's figures: its files' sizes (raw and gzipped), the time from navigation to
// the first start-screen frame against a minimal WebGL 2 page (a first and a cached visit), the
// race's frame time at 540x960 in software WebGL against that page's, and the wasm heap's peak.
//   node web/test/browser-bench.js BUILD_FOLDER [RUNS]
// Timed, so not a test: it prints figures to compare, not a verdict.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {serve} = require('../serve.js');

const [buildFolder, runsArg] = process.argv.slice(2);
const kRuns = Number(runsArg || 5);
const kScreen = {width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const kRaceSeconds = 10;
const kStartScreenSettled = 1.5;  // game seconds: its opening moves are over
const kPollMs = 50;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  console.log('file                 bytes   gzipped');
  for (const name of ['skidra.wasm', 'skidra.js', 'skidra.worker.js', 'skidra.data', 'page.js', 'index.html', 'audio-worklet.js']) {
    const bytes = fs.readFileSync(path.join(buildFolder, name));
    console.log(`${name.padEnd(18)} ${String(bytes.length).padStart(8)} ${String(zlib.gzipSync(bytes, {level: 9}).length).padStart(9)}`);
  }
}

async function reader(page) {
  const cdp = await page.createCDPSession();
  const read = async (expression) =>
    (await cdp.send('Runtime.evaluate', {expression, returnByValue: true, userGesture: false})).result.value;
  read.until = async (expression) => {
    for (;;) {
      const value = await read(expression);
      if (value) return value;
      await sleep(kPollMs);
    }
  };
  return read;
}

// Milliseconds from navigation to the first frame: a first visit (a fresh context: nothing
// cached), then a second in the same context (the HTTP cache, the saved glyph and sound caches).
async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kScreen);
  const read = await reader(page);
  const visits = [];
  for (let visit = 0; visit < 2; ++visit) {
    await page.goto(url);
    visits.push(await read.until('window.skidraFirstFrameAt'));
    await sleep(1000);  // the caches are written and copied into IndexedDB
  }
  await context.close();
  return visits;
}

// A second visit (the sounds' cache kept), the first tap on START and the race.
async function race(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kScreen);
  const read = await reader(page);
  await page.goto(base);
  await read.until('window.skidraFirstFrameAt && skidraState().gameTime > 1');
  await sleep(3000);  // the sounds are made and kept
  await page.goto(base);
  await read.until(`window.skidraFirstFrameAt && skidraState().gameTime > ${kStartScreenSettled}`);
  const start = await read.until("skidraControl('StartButton')");
  const tappedAt = await read('performance.now()');
  await page.touchscreen.tap(start.x, start.y);
  const heard = (await read.until('skidraAudioState().heardAt')) - tappedAt;
  await read.until('skidraState().flags.isRaceStarted');
  await sleep(1000);
  let peak = 0;
  const before = await read('[performance.now(), skidraState().frames]');
  const end = Date.now() + kRaceSeconds * 1000;
  while (Date.now() < end) {
    peak = Math.max(peak, await read('Module._sbrk(0)'));
    await sleep(200);
  }
  const after = await read('[performance.now(), skidraState().frames, skidraState().flags, HEAPU8.length]');
  await context.close();
  return {msPerFrame: (after[0] - before[0]) / (after[1] - before[1]), heapTop: peak, memory: after[3], heard};
}

async function minimalFrameTime(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kScreen);
  const read = await reader(page);
  await page.goto(url);
  await read.until('window.frames > 10');
  const before = await read('[performance.now(), window.frames]');
  await sleep(3000);
  const after = await read('[performance.now(), window.frames]');
  await context.close();
  return (after[0] - before[0]) / (after[1] - before[1]);
}

(async () => {
  sizes();
  const server = await new Promise((ready) => serve(buildFolder, '127.0.0.1', 0, ready));
  const base = `http://127.0.0.1:${server.address().port}/`;
  // The yardstick is served from the same server, beside the game.
  fs.copyFileSync(path.join(__dirname, 'minimal-webgl2.html'), path.join(buildFolder, 'minimal-webgl2.html'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=document-user-activation-required', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidra-chromium-'));
  const browser = await puppeteer.launch({executablePath: process.env.SKIDRA_CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile});
  const game = [[], []], minimal = [[], []];
  for (let run = 0; run < kRuns; ++run) {
    const g = await firstFrame(browser, base);
    const m = await firstFrame(browser, base + 'minimal-webgl2.html');
    for (const visit of [0, 1]) {
      game[visit].push(g[visit]);
      minimal[visit].push(m[visit]);
    }
  }
  for (const [visit, name] of [[0, 'first visit'], [1, 'cached visit']]) {
    const g = median(game[visit]), m = median(minimal[visit]);
    console.log(`navigation to the first frame, ${name}: game ${g.toFixed(0)} ms, minimal WebGL 2 page ${m.toFixed(0)} ms: ${(g / m).toFixed(2)}x (median of ${kRuns})`);
  }
  const r = await race(browser, base);
  const m = await minimalFrameTime(browser, base + 'minimal-webgl2.html');
  console.log(`race at 540x960, software WebGL: ${r.msPerFrame.toFixed(1)} ms a frame; minimal page ${m.toFixed(1)} ms a frame`);
  console.log(`the first sound heard ${r.heard.toFixed(0)} ms after the first tap (a cached visit)`);
  console.log(`wasm heap: peak top ${(r.heapTop / 1048576).toFixed(1)} MiB of ${(r.memory / 1048576).toFixed(0)} MiB memory`);
  await browser.close();
  server.close();
  fs.rmSync(path.join(buildFolder, 'minimal-webgl2.html'));
  fs.rmSync(profile, {recursive: true, force: true});
})();
