// The browser test of the web build: serves build/web on 127.0.0.1, opens it in the system
// chromium (headless, WebGL 2 through SwiftShader) at 540 x 960 with touch, as a phone would, and
// checks that the game starts and draws the field as the desktop screenshot test checks it, that a
// held touch plays, and that the save written to IndexedDB is there again after a reload. Any
// console error, page error or failed request fails the test, and so does a call to the Vibration
// API that the browser blocked (one made before the player touched the page).
//
//   node tests/web/browser-test.mjs <build/web> [--screenshots <folder>]
//
// Pictures go to --screenshots, else to $LOOPLINE_SCREENSHOT_DIR when set. Every wait is on the
// game's own state (frames drawn, strikes made, saves written back), never on a fixed time, so a
// slow or loaded machine only makes it slower. It prints the time to the first frame and the
// download sizes; it asserts no timing.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { Serve } from './StaticServer.mjs';
import { CheckGameScreenshot } from './ScreenshotCheck.mjs';

const kWidth = 540, kHeight = 960;  // the desktop window's portrait size, CSS pixels
const kStartTimeoutMs = 180000;     // SwiftShader compiles the shaders on the CPU; generous on a loaded machine
const kPulsesPerHold = 3;           // the first hold lasts until the game has played this many haptics (parts picked up)
const kFramesPerHold = 240;         // a later hold lasts this many frames of the game
const kFramesBeforeShot = 120;      // as the desktop screenshot test: --frames 120

const root = process.argv[2];
const shotsIndex = process.argv.indexOf('--screenshots');
const shots = shotsIndex > 0 ? process.argv[shotsIndex + 1] : (process.env.LOOPLINE_SCREENSHOT_DIR || null);
if (!root || !fs.existsSync(path.join(root, 'loopline.wasm'))) {
  console.error(`browser test: ${root || '(no folder)'}: no loopline.wasm; build it with scripts/web --build-only`);
  process.exit(2);
}
const chromium = process.env.LOOPLINE_CHROMIUM || '/usr/bin/chromium';

const failures = [];
function Expect(condition, what) {
  if (!condition) failures.push(what);
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
}

// Console errors fail the test, and so does chromium's warning for a vibration it refused.
function WatchConsole(page, verbose) {
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') failures.push(`console error: ${text}`);
    else if (/Blocked call to navigator\.vibrate/.test(text)) failures.push(`blocked vibration: ${text}`);
    if (verbose) console.log(`page: ${text}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
}

// The sandbox needs user namespaces or a setuid helper, which containers and CI machines often
// lack; the browser here opens only the game served from 127.0.0.1, so it runs without one.
const kBrowserArgs = ['--headless=new', '--no-sandbox'];

function Sizes() {
  for (const name of ['loopline.wasm', 'loopline.js', 'loopline.data']) {
    const bytes = fs.readFileSync(path.join(root, name));
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log(`size: ${name} ${bytes.length} bytes, ${gzip} gzip-compressed`);
  }
}

const server = await Serve(root);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'loopline-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,  // the new headless mode
  userDataDir: profile,
  args: [...kBrowserArgs, '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
let exitCode = 1;
try {
  const page = await browser.newPage();
  WatchConsole(page, process.env.LOOPLINE_VERBOSE);
  page.on('requestfailed', (request) => failures.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  // Headless chromium has no vibration motor: the Vibration API is recorded instead.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });

  const url = `http://127.0.0.1:${server.address().port}/index.html?seed=1`;
  const Started = async () => {
    await page.waitForFunction(() => window.loopline && (window.loopline.firstFrameMs !== null || window.loopline.ended !== null),
                               { timeout: kStartTimeoutMs });
    return page.evaluate(() => ({ firstFrameMs: loopline.firstFrameMs, ended: loopline.ended, loadedSave: loopline.loadedSave }));
  };
  const Frames = () => page.evaluate(() => loopline.frames);
  const WaitFrames = async (count) => {
    const target = (await Frames()) + count;
    await page.waitForFunction((n) => loopline.frames >= n, { timeout: kStartTimeoutMs }, target);
  };
  // Holds the pointer down (a touch or the mouse button), then lets go; returns how long it held.
  // The first hold of a fresh game lasts until the train has driven into the veins and picked up
  // what its tools threw (the game plays a haptic for each burst it picks up, at most four a second;
  // the strikes themselves play none): `pulses` haptics. Later holds, whose hold may be full, last
  // kFramesPerHold frames of the game.
  const Drive = async (press, release, shotName, pulses = 0) => {
    const before = await page.evaluate(() => ({ haptics: loopline.haptics, frames: loopline.frames }));
    const pressedAt = Date.now();
    await press();
    if (pulses > 0)
      await page.waitForFunction((n) => loopline.haptics >= n, { timeout: kStartTimeoutMs }, before.haptics + pulses);
    else
      await page.waitForFunction((n) => loopline.frames >= n, { timeout: kStartTimeoutMs }, before.frames + kFramesPerHold);
    const heldMs = Date.now() - pressedAt;
    if (shots && shotName) fs.writeFileSync(path.join(shots, shotName), await page.screenshot({ type: 'png' }));
    await release();
    await WaitFrames(2);
    return heldMs;
  };
  const Touch = (shotName, pulses = 0) => Drive(() => page.touchscreen.touchStart(kWidth / 2, kHeight * 0.45),
                                                () => page.touchscreen.touchEnd(), shotName, pulses);

  await page.goto(url);
  const first = await Started();
  Expect(first.ended === null, `the game runs (exit status ${first.ended})`);
  if (first.ended !== null) throw new Error('the game ended at start');
  console.log(`time to first frame: ${Math.round(first.firstFrameMs)} ms after navigation`);
  Expect(first.loadedSave === null, 'a fresh profile starts without a save');

  await WaitFrames(kFramesBeforeShot);
  const shot = await page.screenshot({ type: 'png' });
  if (shots) fs.writeFileSync(path.join(shots, 'web-start.png'), shot);
  for (const [ok, what] of await CheckGameScreenshot(browser, shot, kWidth, kHeight)) Expect(ok, what);

  // A tap first: browsers allow vibrations only once the player has touched the page (a touch
  // that ended), so a hold before any tap plays its strikes without them. Then a held touch in the
  // lower middle of the view, and a release.
  await page.touchscreen.tap(kWidth / 2, kHeight * 0.45);
  const heldMs = await Touch('web-play.png', kPulsesPerHold);
  const vibrations = await page.evaluate(() => window.vibrations);
  // Mining strikes play no haptic by default; what does play (a burst of parts picked up) reaches
  // the Vibration API after the tap, and stays within four pulses a second.
  Expect(vibrations.length >= 1, `the pick-ups vibrate once the page was touched (${vibrations.length})`);
  Expect(vibrations.length <= 4 * Math.ceil(heldMs / 1000) + 1,
         `the strikes do not buzz: at most four vibrations a second (${vibrations.length} in ${heldMs} ms)`);

  // Losing focus saves (as on the desktop), and the page writes the data folder back to IndexedDB.
  const writeBacks = await page.evaluate(() => loopline.writeBacks);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await page.waitForFunction((before) => loopline.readSave() !== null && loopline.writeBacks > before && !loopline.writing,
                             { timeout: kStartTimeoutMs }, writeBacks);
  const saved = await page.evaluate(() => loopline.readSave());
  // The held touch drives the train, whose tools strike the veins beside the track.
  Expect(SaveProgress(saved) > 0, `the held touch drove the train into the veins (progress ${SaveProgress(saved)})`);
  const analyticsBefore = await page.evaluate(() => loopline.readAnalytics()) || '';
  Expect(analyticsBefore.includes('\n'), `the game's start is in the analytics log (${analyticsBefore.trim()})`);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));

  await page.reload();
  const again = await Started();
  Expect(again.ended === null, `the game runs again after the reload (exit status ${again.ended})`);
  Expect(again.loadedSave !== null, 'the save is loaded from IndexedDB after the reload');
  Expect(again.loadedSave === saved || SaveProgress(again.loadedSave) >= SaveProgress(saved),
         `the reloaded save keeps the progress saved before it (${SaveProgress(saved)} -> ${SaveProgress(again.loadedSave)})`);
  await WaitFrames(10);
  const analyticsAfter = await page.evaluate(() => loopline.readAnalytics()) || '';
  Expect(analyticsBefore && analyticsAfter.startsWith(analyticsBefore),
         'the analytics log is kept in the browser\'s storage across the reload');

  // Closing the page is a quit, which saves: more driving, then a reload with no focus change first.
  await Touch(null);
  await page.reload();
  const closed = await Started();
  Expect(SaveProgress(closed.loadedSave) > SaveProgress(again.loadedSave),
         `the quit on closing the page saved the driving since the reload (${SaveProgress(again.loadedSave)} -> ${SaveProgress(closed.loadedSave)})`);

  // The mouse drives as a finger does: a held left button, then a save on focus loss.
  await page.mouse.move(kWidth / 2, kHeight * 0.45);
  await Drive(() => page.mouse.down(), () => page.mouse.up(), null);
  const beforeMouseSave = await page.evaluate(() => loopline.writeBacks);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await page.waitForFunction((before) => loopline.writeBacks > before && !loopline.writing, { timeout: kStartTimeoutMs },
                             beforeMouseSave);
  const mouseSave = await page.evaluate(() => loopline.readSave());
  Expect(SaveProgress(mouseSave) > SaveProgress(closed.loadedSave),
         `the held mouse button drove the train (${SaveProgress(closed.loadedSave)} -> ${SaveProgress(mouseSave)})`);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));

  // Installable: chromium finds nothing wrong with the manifest, its icons and the service worker.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  Expect(manifest.errors.length === 0, `the manifest reads clean (${JSON.stringify(manifest.errors)})`);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  Expect(installabilityErrors.length === 0, `the game is installable (${JSON.stringify(installabilityErrors)})`);
  await cdp.detach();

  // Offline: the service worker has cached the build, so the game starts without a network.
  await page.setOfflineMode(true);
  await page.reload();
  const offline = await Started();
  Expect(offline.ended === null && offline.firstFrameMs !== null, 'the game starts offline from the service worker\'s cache');
  await page.setOfflineMode(false);

  // The command line's switches as URL parameters: an input script that quits after a second ends
  // the run with status 0, as `loopline --input` does.
  const scripted = await browser.newPage();
  WatchConsole(scripted, process.env.LOOPLINE_VERBOSE);
  await scripted.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await scripted.setBypassServiceWorker(true);  // the script below is answered here, not by the network
  await scripted.setRequestInterception(true);
  scripted.on('request', (request) => {
    if (new URL(request.url()).pathname === '/test-scripts/quit.txt')
      request.respond({ status: 200, contentType: 'text/plain', body: '# a click, then quit\n0.5 click 270 480\n1 quit\n' });
    else request.continue();
  });
  await scripted.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=7&autoplay=1&input=test-scripts/quit.txt&sw=0`);
  await scripted.waitForFunction(() => window.loopline && window.loopline.ended !== null, { timeout: kStartTimeoutMs });
  Expect(await scripted.evaluate(() => loopline.ended) === 0, '?input=… with a quitting script ends the run with status 0');
  await scripted.close();

  // An autoplayed start nobody has touched: the strikes play no vibration (the browser would block
  // each call and warn), while the game counts them as played. puppeteer's evaluate runs as a user
  // gesture, which would count as a touch, so this page is read through plain Runtime.evaluate.
  const untouched = await browser.newPage();
  WatchConsole(untouched, process.env.LOOPLINE_VERBOSE);
  await untouched.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await untouched.evaluateOnNewDocument(() => {
    window.vibrations = [];
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return vibrate(pattern); };
  });
  await untouched.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=7&autoplay=1&sw=0`);
  const untouchedCdp = await untouched.createCDPSession();
  const ReadUntouched = async (expression) =>
    (await untouchedCdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false })).result.value;
  await ReadUntouched(`new Promise((resolve) => {
    const check = () => (window.loopline && loopline.haptics >= ${kPulsesPerHold}) ? resolve(true) : requestAnimationFrame(check);
    check();
  })`);
  const untouchedVibrations = await ReadUntouched('window.vibrations');
  Expect(await ReadUntouched('navigator.userActivation.hasBeenActive') === false, 'nothing touched the autoplayed page');
  Expect(untouchedVibrations.length === 0,
         `an autoplayed start nobody touched calls no Vibration API (${JSON.stringify(untouchedVibrations.slice(0, 5))})`);
  await untouchedCdp.detach();
  await untouched.close();
  exitCode = failures.length ? 1 : 0;
} catch (error) {
  failures.push(`${error.message}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// A browser without WebGL 2 gets a plain message instead of the game, and no error.
const plain = await puppeteer.launch({
  executablePath: chromium, headless: true,
  args: [...kBrowserArgs, '--disable-webgl2'],
});
try {
  const page = await plain.newPage();
  WatchConsole(page, process.env.LOOPLINE_VERBOSE);
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?sw=0`);
  const text = await page.$eval('#message', (element) => element.textContent);
  Expect(text.includes('needs WebGL 2'), `without WebGL 2 the page says so (“${text}”)`);
  Expect(await page.evaluate(() => typeof window.Module === 'undefined'), 'without WebGL 2 the game is not loaded');
} catch (error) {
  failures.push(`${error.message}`);
} finally {
  await plain.close();
  server.close();
}
Sizes();
for (const failure of failures) console.error(`browser test: ${failure}`);
process.exit(failures.length ? 1 : exitCode);

// How far the save has got: the damage its veins have absorbed and the parts they dropped.
function SaveProgress(text) {
  if (!text) return -1;
  let total = 0;
  const Walk = (value, key) => {
    if (Array.isArray(value)) value.forEach((v) => Walk(v, key));
    else if (value && typeof value === 'object') for (const [k, v] of Object.entries(value)) Walk(v, k);
    else if (typeof value === 'number' && (key === 'absorbedDamage' || key === 'partsDropped')) total += value;
  };
  try { Walk(JSON.parse(text), ''); } catch (error) { return -1; }
  return total;
}
