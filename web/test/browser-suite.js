// The browser suite: the page in headless Chromium (software WebGL 2), driven as a player drives
// it, through the browser's own input events (the DevTools protocol's), never through script in
// the page: puppeteer's evaluate counts as the player's gesture and would let the sound start
// without a tap. The page is read with userGesture false for the same reason.
//   node web/test/browser-suite.js BUILD_FOLDER NATIVE_BINARY
// Prints one line a test and then "N passed, N failed"; exits 1 when one failed.
'use strict';

const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../serve.js');
const {readPng} = require('./png.js');

const [buildFolder, nativeBinary] = process.argv.slice(2);
const kPhone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const kPhoneLandscape = {...kPhone, width: 844, height: 390, isLandscape: true};
// The headless run's screen (the interface's own size): the same layouts, so the same taps.
const kHeadlessScreen = {width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const kPhoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile';
const kStartWaitMs = 60000;
const kPollMs = 100;
// The start screen takes a tap once its opening moves are over (the scripts tap at 1 s too).
const kStartScreenSettled = 1.0;
// Two controls' centres at least this far apart (page pixels) are two places to tap.
const kControlsApart = 40;

function chromium() {
  if (process.env.SKIDRA_CHROMIUM) return process.env.SKIDRA_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(folder, name))) return path.join(folder, name);
  throw new Error('no chromium on PATH (or set SKIDRA_CHROMIUM)');
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A page of the game in a context of its own (its own IndexedDB), with a reader that is no
// gesture of the player's.
async function openGame(browser, base, viewport, query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setUserAgent(kPhoneAgent);
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  const read = async (expression) => {
    const reply = await cdp.send('Runtime.evaluate', {expression, returnByValue: true, userGesture: false});
    if (reply.exceptionDetails) throw new Error(expression + ': ' + reply.exceptionDetails.text);
    return reply.result.value;
  };
  const until = async (expression, what, ms = kStartWaitMs) => {
    const end = Date.now() + ms;
    for (;;) {
      const value = await read(expression);
      if (value) return value;
      if (errors.length) throw new Error('the page failed: ' + errors.join('; '));
      if (Date.now() > end) throw new Error('waited in vain for ' + what);
      await sleep(kPollMs);
    }
  };
  const game = {context, page, read, until, errors};
  game.load = async () => {
    await page.goto(base + query);
    await until('window.skidraFirstFrameAt', 'the first picture');
    await until(`skidraState().gameTime >= ${kStartScreenSettled}`, 'the start screen to settle');
    return game;
  };
  return game.load();
}

async function tapControl(game, name) {
  const at = await game.until(`skidraControl(${JSON.stringify(name)})`, name + ' on screen');
  await game.page.touchscreen.tap(at.x, at.y);
  return at;
}

async function drag(game, from, dx, steps) {
  const {touchscreen} = game.page;
  await touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await touchscreen.touchMove(from.x + (dx * i) / steps, from.y);
    await sleep(2 * kPollMs);
  }
  return () => touchscreen.touchEnd();
}

const tests = [];
const test = (name, run) => tests.push({name, run});

test('the start screen, a tap on START and a drag steer the car', async ({browser, base}) => {
  const game = await openGame(browser, base, kPhone);
  const before = await game.read('skidraState()');
  assert.ok(before.panels.includes('startUI'), 'start panel shown: ' + before.panels);
  assert.equal(before.flags.isRaceStarted, false);
  await tapControl(game, 'StartButton');
  await game.until('skidraState().flags.isRaceStarted', 'the race to start');
  await game.until("!skidraState().panels.includes('startUI')", 'the start panel to go');
  const x = (await game.read('skidraState()')).player.x;
  // Over the lower half, where the touch pad takes drags.
  const release = await drag(game, {x: kPhone.width / 2, y: kPhone.height * 0.8}, -120, 10);
  await game.until(`skidraState().player.x < ${x} - 0.5`, 'the car to steer left');
  await release();
  await game.context.close();
});

test('the keys steer, Escape pauses the game and resumes it', async ({browser, base}) => {
  const game = await openGame(browser, base, kPhone);
  await tapControl(game, 'StartButton');
  await game.until("skidraState().flags.isRaceStarted && !skidraState().panels.includes('startUI')", 'the race');
  const x = (await game.read('skidraState()')).player.x;
  await game.page.keyboard.down('ArrowRight');
  await game.until(`skidraState().player.x > ${x} + 0.5`, 'the car to steer right');
  await game.page.keyboard.up('ArrowRight');
  // Escape opens the pause menu: the loop goes on drawing it, and game time stands still.
  await game.page.keyboard.press('Escape');
  await game.until("skidraState().panels.includes('pauseMenu')", 'the pause menu');
  const held = (await game.read('skidraState()')).gameTime;
  await sleep(10 * kPollMs);
  assert.equal((await game.read('skidraState()')).gameTime, held, 'no game time while paused');
  await game.page.keyboard.press('Escape');
  await game.until(`skidraState().gameTime > ${held}`, 'the game to go on');
  await game.context.close();
});

test('the fixed clock reaches the state of a headless run of the same seed and script', async ({browser, base}) => {
  const seconds = 6;
  const seed = 7;
  const script = '1.0 tap StartButton\n2.5 steer -150 0.5\n4.0 steer 200 0.5\n';
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'skidra-web-'));
  fs.writeFileSync(path.join(folder, 'script'), script);
  execFileSync(nativeBinary, ['--headless', '--seed', String(seed), '--seconds', String(seconds),
    '--script', path.join(folder, 'script'), '--state', path.join(folder, 'state.json'),
    '--data-dir', path.join(folder, 'data')], {stdio: ['ignore', 'ignore', 'ignore']});
  const native = JSON.parse(fs.readFileSync(path.join(folder, 'state.json'), 'utf8'));
  fs.rmSync(folder, {recursive: true, force: true});

  const args = encodeURIComponent(`--seed ${seed} --seconds ${seconds}`);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kHeadlessScreen);
  const cdp = await page.createCDPSession();
  await page.goto(`${base}?clock=fixed&args=${args}&script=${encodeURIComponent(script)}`);
  const end = Date.now() + 8 * kStartWaitMs;  // a frame drawn at 1080x1920 in software each turn
  let code;
  while ((code = (await cdp.send('Runtime.evaluate', {expression: 'window.skidraExitCode', returnByValue: true})).result.value) === undefined) {
    assert.ok(Date.now() < end, 'the run did not end');
    await sleep(kPollMs);
  }
  assert.equal(code, 0);
  const web = (await cdp.send('Runtime.evaluate', {expression: 'skidraState()', returnByValue: true})).result.value;
  delete web.realTime;
  delete native.realTime;
  assert.ok(native.flags.isRaceStarted, 'the script started the race');
  assert.deepEqual(web, native);
  await context.close();
});

test('the sound starts only with the first real tap', async ({browser, base}) => {
  const game = await openGame(browser, base, kPhone);
  await sleep(10 * kPollMs);
  const silent = await game.read('skidraAudioState()');
  assert.notEqual(silent.context, 'running', 'the sound plays before any tap');
  assert.equal(silent.played, 0);
  assert.equal(silent.heardAt, undefined);
  await tapControl(game, 'StartButton');
  await game.until("skidraAudioState().context === 'running'", 'the sound to start');
  const first = (await game.read('skidraAudioState()')).played;
  await game.until(`skidraAudioState().played > ${first}`, 'the sound to go on');
  await game.until('skidraAudioState().heardAt !== undefined', 'a sound that is not silence');
  await game.context.close();
});

test('a save survives a reload', async ({browser, base}) => {
  const game = await openGame(browser, base, kPhone);
  // A level skipped is a level won: the progress is saved at once.
  assert.equal((await game.read('skidraState()')).preferences.levelNumber, 0);
  await tapControl(game, 'SkipLevelButton');
  await game.until('skidraState().preferences.levelNumber === 1', 'the level to be skipped');
  await game.until('!Module.skidraSaving()', 'the copy into IndexedDB');
  await game.load();
  assert.equal((await game.read('skidraState()')).preferences.levelNumber, 1);
  await game.context.close();
});

test('portrait and landscape: the canvas fills the screen at the pixel ratio and the controls fit', async ({browser, base}) => {
  const game = await openGame(browser, base, kPhone);
  for (const viewport of [kPhone, kPhoneLandscape, kPhone]) {
    await game.page.setViewport(viewport);
    const {width, height, deviceScaleFactor} = viewport;
    await game.until(`canvas.width === ${width * deviceScaleFactor} && canvas.height === ${height * deviceScaleFactor}`,
                     `the canvas at ${width}x${height}`, 10000);
    await sleep(5 * kPollMs);  // the next frame lays the interface out
    const page = await game.read('[innerWidth, innerHeight, document.documentElement.scrollHeight, document.documentElement.scrollWidth]');
    assert.deepEqual(page, [width, height, height, width], 'the page does not scroll');
    const controls = [];
    for (const name of ['StartButton', 'SkipLevelButton']) {
      const at = await game.until(`skidraControl('${name}')`, name + ' on screen', 10000);
      assert.ok(at.x > 0 && at.x < width && at.y > 0 && at.y < height, `${name} at ${at.x},${at.y} in ${width}x${height}`);
      controls.push(at);
    }
    const apart = Math.hypot(controls[0].x - controls[1].x, controls[0].y - controls[1].y);
    assert.ok(apart > kControlsApart, `START and SKIP LEVEL ${apart.toFixed(0)} px apart`);
  }
  await game.context.close();
});

test('a screenshot shows the sky, the road, the title and the START button', async ({browser, base}) => {
  const game = await openGame(browser, base, kPhone);
  const start = await game.until("skidraControl('StartButton')", 'START on screen');
  await sleep(5 * kPollMs);
  const picture = readPng(await game.page.screenshot({type: 'png'}));
  const ratio = picture.width / kPhone.width;
  const colour = (x, y) => picture.pixel(Math.round(x * ratio), Math.round(y * ratio));
  const near = (got, want, slack, what) =>
    assert.ok(got.every((v, i) => Math.abs(v - want[i]) <= slack), `${what}: ${got} not near ${want}`);
  const [r, g, b] = colour(start.x, start.y - 12);  // START's yellow, above its label
  assert.ok(r > 200 && g > 150 && b < 100, `START is yellow: ${[r, g, b]}`);
  const sky = colour(kPhone.width / 2, 3);
  assert.ok(sky[2] > sky[0] + 40 && sky[2] > 150, `the sky is blue: ${sky}`);
  const road = colour(kPhone.width * 0.3, kPhone.height * 0.92);
  near(road, [road[0], road[0], road[0]], 25, 'the road is grey');
  // The title's yellow letters stand at the top.
  let yellow = 0;
  for (let y = 0; y < kPhone.height * 0.12; y += 2)
    for (let x = kPhone.width * 0.2; x < kPhone.width * 0.8; x += 2) {
      const [tr, tg, tb] = colour(x, y);
      if (tr > 200 && tg > 150 && tb < 90) ++yellow;
    }
  assert.ok(yellow > 200, `the title's letters: ${yellow} yellow samples`);
  await game.context.close();
});

test('without WebGL 2 the page says so', async ({browser, base}) => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.goto(base);
  // The program finds no context and says so; the page shows it in place of the game.
  const cdp = await page.createCDPSession();
  const shown = "(m => m.style.display === 'flex' ? m.textContent : '')(document.getElementById('message'))";
  let text = '';
  for (const end = Date.now() + kStartWaitMs; !text && Date.now() < end; await sleep(kPollMs))
    text = (await cdp.send('Runtime.evaluate', {expression: shown, returnByValue: true})).result.value;
  assert.match(text, /WebGL 2/);
  await context.close();
});

(async () => {
  const server = await new Promise((ready) => serve(buildFolder, '127.0.0.1', 0, ready));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // The policy of a desktop browser: no sound before the player's gesture.
    '--autoplay-policy=document-user-activation-required',
    // The machine's network is closed: nothing of the browser's own goes out.
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidra-chromium-'));
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args, userDataDir: profile});
  let passed = 0;
  let failed = 0;
  for (const {name, run} of tests) {
    const started = Date.now();
    try {
      await run({browser, base});
      ++passed;
      console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAILED ${name}: ${e.message}`);
    }
  }
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
