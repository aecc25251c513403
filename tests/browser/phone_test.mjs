// The built page played in Debian's chromium on an emulated phone (360x640
// at device-pixel ratio 2, touch), as a player plays it: agree to the terms,
// play, tap to change lanes, crash, see the best in the menu, reload and
// find the best and the agreement kept; the back key in the menu leaves the
// page running; without WebGL the page says so. Also measures the first
// frame's time and the frame rate.
//   node tests/browser/phone_test.mjs SITE_DIR NODE_MODULES_DIR SHOTS_DIR
// Prints one line per check and "N passed, N failed" at the end; exit code 1
// when any check failed.
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

import { serveSite } from '../../web/serve.mjs';

const [siteDir, modulesDir, shotsDir] = process.argv.slice(2);
if (!siteDir || !modulesDir || !shotsDir) {
  console.error('usage: node tests/browser/phone_test.mjs SITE_DIR NODE_MODULES_DIR SHOTS_DIR');
  process.exit(2);
}
const puppeteer = createRequire(path.join(path.resolve(modulesDir), 'x.js'))('puppeteer-core');

const kChromium = process.env.LAPSWAP_CHROMIUM || '/usr/bin/chromium';
const kPhone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kPhoneAgent =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36';
// The goal for the first frame, and the time beyond which it is a fault
// whatever else the machine is busy with (the goal is reported either way).
const kFirstFrameGoalMs = 1500;
const kFirstFrameLimitMs = 3000;
// The run is drawn at the display's 60 frames/s; this much lower counts as a
// fault, while a busy machine's occasional lost frames do not.
const kFpsFloor = 50;
const kWholeTestMs = 240000;

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/// Polls window.lapswap.state() until `test(state)` holds; the last state, or null after `ms`.
async function waitForState(page, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const state = await page.evaluate(() => (window.lapswap ? window.lapswap.state() : null));
    if (state && test(state)) return state;
    if (Date.now() > end) return null;
    await sleep(50);
  }
}

/// Taps the middle of the UI control `name`, as a finger does.
async function tapControl(page, name) {
  const r = await page.evaluate((n) => window.lapswap.control(n), name);
  if (!r) return false;
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  return true;
}

async function shot(page, name) {
  const file = path.join(shotsDir, `${name}.png`);
  await page.screenshot({ path: file });
  console.log(`     screenshot ${file}`);
}

/// Frames per second of the game over `ms` of wall time.
async function measureFps(page, ms) {
  return page.evaluate(async (span) => {
    const first = window.lapswap.state().frames;
    const start = performance.now();
    await new Promise((resolve) => setTimeout(resolve, span));
    return ((window.lapswap.state().frames - first) * 1000) / (performance.now() - start);
  }, ms);
}

/// When the page reached each step of loading and its first game frame, in ms from its start.
async function firstFrameTimes(page) {
  await page.waitForFunction(() => window.lapswap && window.lapswap.firstFrameMs !== null, { timeout: 15000 });
  const [steps, firstFrame] = await page.evaluate(() => [window.lapswap.loadingMs, window.lapswap.firstFrameMs]);
  const text = Object.entries(steps).map(([k, v]) => `${k} ${Math.round(v)} ms`).join(', ');
  return { firstFrame, text: `${text}, first frame ${Math.round(firstFrame)} ms` };
}

async function run(base, browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: kPhone, userAgent: kPhoneAgent });
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));

  // A first visit: the terms, with the bot of ?autoplay ready for later.
  await page.goto(`${base}/?autoplay`, { waitUntil: 'load' });
  const terms = await waitForState(page, (s) => s.scene === 'Loader', 15000);
  check(terms !== null, 'the page starts the game in the loader', problems.join('; '));
  const firstVisit = await firstFrameTimes(page);
  console.log(`     first visit in a fresh browser: ${firstVisit.text}`);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(size[0] === 720 && size[1] === 1280, 'the canvas fills the phone at its pixel ratio', `${size[0]}x${size[1]}`);
  await waitForState(page, () => true, 500);
  await page.waitForFunction(() => window.lapswap.control('Agree') !== null, { timeout: 10000 });
  await sleep(800);  // the dialog's slide-in
  await shot(page, 'terms');

  check(await tapControl(page, 'Agree'), 'the terms have an I AGREE button');
  const menu = await waitForState(page, (s) => s.scene === 'Home' && s.state === 'Menu', 10000);
  check(menu !== null, 'agreeing opens the menu');
  await sleep(600);
  await shot(page, 'menu');

  check(await tapControl(page, 'PlayGameBtn'), 'the menu has the play button');
  const playing = await waitForState(page, (s) => s.state === 'Play', 10000);
  check(playing !== null, 'the countdown leads into the run');
  const fps = await measureFps(page, 3000);
  check(fps >= kFpsFloor, `the run draws at the display's 60 frames/s (at least ${kFpsFloor})`,
        `${fps.toFixed(1)} frames/s, machine load ${os.loadavg()[0].toFixed(1)}`);
  await shot(page, 'run');

  // The bot keeps the runner alive through the first laps; then the
  // player's taps throw it from lane to lane until it meets an opponent.
  const lapped = await waitForState(page, (s) => s.state === 'Play' && s.laps >= 1, 60000);
  check(lapped !== null, 'the runner completes a lap');
  const end = Date.now() + 30000;
  let crashed = null;
  while (!crashed && Date.now() < end) {
    await page.touchscreen.tap(kPhone.width / 2, kPhone.height * 0.7);
    crashed = await waitForState(page, (s) => s.state === 'Killed', 120);
  }
  check(crashed !== null, 'tapping lanes into an opponent ends the run', crashed ? `${crashed.laps} laps` : '');
  await sleep(700);  // the result's entrance
  await shot(page, 'crash');
  const best = await waitForState(page, (s) => s.state === 'Menu', 5000);
  check(best !== null && best.bests[0] >= 1 && best.bests[0] === crashed.laps && best.total === best.bests[0],
        'the menu shows the run as the best of the track', best ? `bests ${JSON.stringify(best.bests)}` : '');
  await page.evaluate(() => window.lapswap.stored());
  const memory = await page.evaluate(() => (typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0));
  console.log(`     the page's memory after the terms, the menu and a run: ${(memory / 1048576).toFixed(1)} MB`);

  // A reload: the agreement and the best come back from IndexedDB.
  await page.goto(base, { waitUntil: 'load' });
  const reload = await firstFrameTimes(page);
  console.log(`     reload: ${reload.text}`);
  const load = os.loadavg()[0].toFixed(1);
  console.log(`     first frame ${Math.round(reload.firstFrame)} ms: the goal of ${kFirstFrameGoalMs} ms ` +
              `${reload.firstFrame <= kFirstFrameGoalMs ? 'met' : 'missed'} (machine load ${load} on ${os.cpus().length} cores)`);
  check(reload.firstFrame <= kFirstFrameLimitMs, `the page's first frame within ${kFirstFrameLimitMs} ms of opening`,
        `${Math.round(reload.firstFrame)} ms`);
  const again = await waitForState(page, (s) => s.scene === 'Home' && s.state === 'Menu', 15000);
  check(again !== null, 'after a reload the game opens on the menu: the agreement was kept');
  check(again !== null && best !== null && again.bests[0] === best.bests[0], 'after a reload the best is kept',
        again ? `bests ${JSON.stringify(again.bests)}` : '');

  // The back key in the menu would quit on a desktop; a page runs on.
  await page.keyboard.press('Escape');
  await page.touchscreen.tap(5, 5);  // a first gesture arms the back gesture
  await page.goBack({ timeout: 2000 }).catch(() => null);
  const before = await page.evaluate(() => window.lapswap.state().frames);
  await sleep(1000);
  const after = await waitForState(page, () => true, 1000);
  check(page.url().startsWith(base) && after.scene === 'Home' && after.state === 'Menu' && after.frames > before + 30,
        'the back key and the back gesture in the menu leave the page running', `${after.frames - before} frames in 1 s`);
  // A notched phone: the UI moves inside the page's env(safe-area-inset-*).
  const kNotch = { top: 40, bottom: 24 };
  const open = await page.evaluate(() => window.lapswap.control('SettingsButton'));
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: kNotch });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));  // as a rotation does
  await sleep(300);
  const notched = await page.evaluate(() => window.lapswap.control('SettingsButton'));
  check(open && notched && notched.y >= kNotch.top && notched.y > open.y,
        'under a notch the menu keeps clear of it', open && notched ? `settings button at y ${open.y} then ${notched.y}` : '');
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  await cdp.detach();

  // Offline: the service worker's copy opens the game without the server.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  const offline = await waitForState(page, (s) => s.scene === 'Home' && s.state === 'Menu', 15000);
  check(offline !== null, 'offline, the page opens the game from its own copy');
  await page.setOfflineMode(false);
  check(problems.length === 0, 'no script errors on the page', problems.join('; '));
  await page.close();
}

/// A browser without WebGL: the page says the game needs it, and the game runs no frames.
async function runWithoutWebGl(base, browser) {
  const page = await browser.newPage();
  await page.goto(base, { waitUntil: 'load' });
  const told = await page
    .waitForFunction(() => !document.getElementById('problem').hidden, { timeout: 15000 })
    .then(() => page.evaluate(() => document.getElementById('problem').textContent), () => '');
  check(told.includes('needs WebGL'), 'without WebGL the page says the game needs it', told);
  await sleep(500);
  const state = await page.evaluate(() => window.lapswap.state());
  check(!state || state.frames === 0, 'without WebGL the game runs no frames', state ? `${state.frames} frames` : '');
  await page.close();
}

/// Runs `test(base, browser)` in a fresh headless chromium with `extraArgs`.
async function inBrowser(base, extraArgs, test) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'lapswap-chromium-'));
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: kChromium, headless: true, args, userDataDir: profile, protocolTimeout: 30000,
  });
  try {
    await test(base, browser);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

mkdirSync(shotsDir, { recursive: true });
const server = await serveSite(siteDir, 0);
const base = `http://127.0.0.1:${server.address().port}`;
const timer = setTimeout(() => {
  console.log('FAIL the browser test took longer than its limit');
  process.exit(1);
}, kWholeTestMs);
try {
  await inBrowser(base, [], run);
  await inBrowser(base, ['--disable-webgl', '--disable-3d-apis'], runWithoutWebGl);
} catch (error) {
  check(false, 'the browser test ran to its end', String(error && error.stack ? error.stack : error));
} finally {
  clearTimeout(timer);
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
