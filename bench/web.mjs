// SPDX-License-Identifier: MIT
// The browser build against its goals (figures in bench/README.md):
//     node bench/web.mjs [BUILD_WEB]        (after ./web --build-only and
//                                            (cd tests/web && npm ci))
// - the download: handspa.wasm, .js and .data (and the page) as a web server
//   sends them, gzip and brotli;
// - from asking for the page to its first drawn frame, in headless Chromium
//   here (the median of five loads, each with an empty cache);
// - frames a second and the page's main-thread share of a core over ten
//   seconds of the main menu and of level 1 (started with ?scene=Scene1).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const {serve} = await import(new URL('../tests/web/serve.mjs', import.meta.url));
const dir = path.resolve(process.argv[2] || new URL('../build-web', import.meta.url).pathname);

const files = ['index.html', 'handspa.js', 'handspa.wasm', 'handspa.data'];
let raw = 0, gz = 0, br = 0;
console.log('download        raw      gzip    brotli');
for (const f of files) {
  const data = fs.readFileSync(path.join(dir, f));
  const g = zlib.gzipSync(data, {level: 9}).length;
  const b = zlib.brotliCompressSync(data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  raw += data.length; gz += g; br += b;
  console.log(`${f.padEnd(14)} ${(data.length / 1e6).toFixed(2).padStart(6)} MB ${(g / 1e6).toFixed(2).padStart(6)} MB ${(b / 1e6).toFixed(2).padStart(6)} MB`);
}
console.log(`${'all'.padEnd(14)} ${(raw / 1e6).toFixed(2).padStart(6)} MB ${(gz / 1e6).toFixed(2).padStart(6)} MB ${(br / 1e6).toFixed(2).padStart(6)} MB  (goal: at most 4 MB)`);

const server = await serve(dir);
const base = `http://127.0.0.1:${server.address().port}/?trace`;
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true, args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader']});
const sleep = ms => new Promise(r => setTimeout(r, ms));

// The page notes when the first scene's first frame is drawn: the first
// animation frame after the trace's first "@scene".
async function firstFrame() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1350, height: 900});
  await page.evaluateOnNewDocument(() => {
    const log = console.log;
    console.log = (...a) => {
      if (!window.firstFrameMs && String(a[0]).startsWith('@scene'))
        requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrameMs = performance.now(); }));
      log(...a);
    };
  });
  await page.goto(base);
  await page.waitForFunction(() => window.firstFrameMs, {timeout: 30000});
  const ms = await page.evaluate(() => window.firstFrameMs);
  await context.close();
  return ms;
}

const loads = [];
for (let i = 0; i < 5; i++) loads.push(await firstFrame());
loads.sort((a, b) => a - b);
console.log(`first frame: ${loads.map(ms => ms.toFixed(0)).join(', ')} ms; median ${loads[2].toFixed(0)} ms (goal: at most 1500)`);

// Frames and the main thread's busy time over ten seconds.
async function pace(page, cdp, what) {
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  await page.evaluate(() => { window.frames_ = 0; const f = () => { window.frames_++; requestAnimationFrame(f); }; requestAnimationFrame(f); });
  const a = await metric(), f0 = await page.evaluate(() => window.frames_), t0 = Date.now();
  await sleep(10000);
  const b = await metric(), f1 = await page.evaluate(() => window.frames_), t = (Date.now() - t0) / 1000;
  console.log(`${what}: ${((f1 - f0) / t).toFixed(1)} frames a second; main thread ${(100 * (b.TaskDuration - a.TaskDuration) / t).toFixed(0)}% of a core (scripts ${(100 * (b.ScriptDuration - a.ScriptDuration) / t).toFixed(0)}%)`);
}
const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport({width: 1350, height: 900});
const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');
const lines = [];
page.on('console', m => lines.push(m.text()));
await page.goto(base);
await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, {timeout: 30000});
await sleep(1500);
await pace(page, cdp, 'main menu (consent panel)');
// Level 1 straight away (?scene=), with its interstitial closed by a click.
await page.goto(base + '&scene=Scene1');
await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, {timeout: 30000});
await sleep(1500);
const close = await page.evaluate(() => Module.ccall('handspa_where', 'string', ['string'], ['4.45,2.75']));
if (close) {
  const [x, y] = close.split(' ').map(Number);
  await page.mouse.click(x, y);
}
await sleep(1000);
await pace(page, cdp, 'level 1');
await browser.close();
server.close();
