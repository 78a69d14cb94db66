// SPDX-License-Identifier: MIT
// Plays the browser build (build-web/, ./web) in Debian's Chromium, headless,
// with the mouse at a desktop size and with touch events as a phone's screen
// sends them at phone and tablet sizes:
//     node tests/web/browser_test.mjs BUILD_WEB OUTDIR [HANDSPA]
// Each size starts with fresh storage: the consent panel, Play, a hand,
// level 1, the first brush strokes; the game's trace (sent to the console)
// must show each step, and a screenshot of each lands in OUTDIR/SIZE/.
// A reload keeps the consent answer and the unlocks; a hidden page is the
// app in the background (sound paused, no frames) until it shows again.
// Two tabs on one storage keep each other's changes.
// With the native binary HANDSPA given, the page is also held to the frames
// of tests/web/pictures.script, which the binary plays headless: each
// picture must agree with the headless one (tools/compare_shots.py, 99% of
// pixels within 8/255, as the window's pictures are held to). And the page
// plays every end-to-end script (tests/e2e/*.script, the whole road of the
// game among them) with its screenshots held to the headless ones the same way.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {serve} from './serve.mjs';

const [buildDir, outDir, handspa] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
if (!buildDir || !outDir) {
  console.error('usage: node browser_test.mjs BUILD_WEB OUTDIR');
  process.exit(2);
}

// CSS pixels and the screen's density: 2532x1170 is a phone at 3x,
// 2400x1080 an Android phone, 1280x800 a tablet, 1350x900 a desktop window.
const SIZES = [
  {name: '1350x900', width: 1350, height: 900, dpr: 1, mobile: false},
  {name: '2532x1170', width: 844, height: 390, dpr: 3, mobile: true},
  {name: '2400x1080', width: 800, height: 360, dpr: 3, mobile: true},
  {name: '1280x800', width: 1280, height: 800, dpr: 1, mobile: true},
];

const sleep = ms => new Promise(r => setTimeout(r, ms));

class Play {
  constructor(page, size, dir) {
    this.page = page;
    this.size = size;
    this.dir = dir;
    this.lines = [];
    this.problems = [];
    page.on('console', m => this.lines.push(m.text()));
    page.on('pageerror', e => this.lines.push('PAGEERROR ' + e.message));
  }

  fail(text) {
    this.problems.push(text);
    throw new Error(text);
  }

  // Waits until a trace line after line `from` starts with `prefix`.
  async until(prefix, from = 0, ms = 20000) {
    const end = Date.now() + ms;
    for (;;) {
      const i = this.lines.findIndex((l, k) => k >= from && l.startsWith(prefix));
      if (i >= 0) return i;
      const crash = this.lines.find(l => l.startsWith('PAGEERROR') || /Aborted|RuntimeError/.test(l));
      if (crash) this.fail(`the page failed: ${crash}`);
      if (Date.now() > end) this.fail(`no "${prefix}" in the trace within ${ms / 1000} s`);
      await sleep(50);
    }
  }

  // Where the game says an object is, in CSS pixels of the page.
  async where(target) {
    const at = await this.page.evaluate(t => {
      const answer = Module.ccall('handspa_where', 'string', ['string'], [t]);
      const c = Module.canvas;
      if (!answer) return null;
      const [x, y] = answer.split(' ').map(Number);
      return {x: x * c.clientWidth / c.width, y: y * c.clientHeight / c.height};
    }, target);
    if (!at) this.fail(`no object "${target}" on the screen`);
    return at;
  }

  // A finger on a touch screen; on the desktop size, the mouse.
  async touch(type, points) {
    if (this.size.mobile) {
      await this.cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(p => ({x: p.x, y: p.y, id: 0, radiusX: 6, radiusY: 6, force: 1})),
      });
      return;
    }
    const mouse = this.page.mouse;
    if (type === 'touchEnd') return mouse.up();
    await mouse.move(points[0].x, points[0].y);
    if (type === 'touchStart') await mouse.down();
  }

  async tap(target) {
    const p = await this.where(target);
    await this.touch('touchStart', [p]);
    await sleep(60);
    await this.touch('touchEnd', []);
    await sleep(60);
  }

  // A finger put on a tool and rubbed back and forth through the middle of
  // `over` with the tool's working end, as the e2e scripts rub: 0.6 world
  // units either side, a quarter of a second a pass.
  async rub(tool, over, strokes) {
    let finger = await this.where(tool);
    await this.touch('touchStart', [finger]);
    await sleep(100);  // the tool may jump under the finger
    const work = await this.where('work:' + tool);
    const offset = {x: work.x - finger.x, y: work.y - finger.y};
    const centre = await this.where(over);
    const origin = await this.where('0,0'), unit = await this.where('1,0');
    const reach = 0.6 * Math.abs(unit.x - origin.x);
    const moveTo = async (x, y) => {
      const to = {x: x - offset.x, y: y - offset.y};
      for (let k = 1; k <= 15; k++) {
        await this.touch('touchMove', [{x: finger.x + (to.x - finger.x) * k / 15,
                                        y: finger.y + (to.y - finger.y) * k / 15}]);
        await sleep(16);
      }
      finger = to;
    };
    const side = work.x <= centre.x ? -1 : 1;
    await moveTo(centre.x + side * reach, centre.y);
    for (let i = 0; i < strokes; i++) await moveTo(centre.x + (i % 2 ? side : -side) * reach, centre.y);
    await this.touch('touchEnd', []);
  }

  // --- held to the frames of a script ---------------------------------------
  async step(n) {
    await this.page.evaluate(k => Module.ccall('handspa_step', 'number', ['number'], [k]), n);
  }

  // The commands of tests/web/pictures.script, as the native script runner
  // plays them: a tap is a press and a frame, a release and a frame; "until"
  // looks before each frame.
  async playScript(file, dir) {
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      const [command, ...rest] = line.trim().split(/\s+/);
      const arg = rest.join(' ');
      if (!command || command.startsWith('#')) continue;
      if (command === 'frames') {
        await this.step(Number(arg));
      } else if (command === 'shot') {
        await this.page.screenshot({path: path.join(dir, arg)});
      } else if (command === 'tap') {
        const p = await this.where(arg);
        await this.touch('touchStart', [p]);
        await this.step(1);
        await this.touch('touchEnd', []);
        await this.step(1);
      } else if (command === 'gate') {
        const answered = await this.page.evaluate(
          pass => Module.ccall('handspa_gate', 'number', ['number'], [pass]), arg === 'pass' ? 1 : 0);
        if (!answered) this.fail(`${path.basename(file)}: "gate ${arg}" with no gate showing`);
        await this.step(1);  // the script runner's answer takes a frame too
      } else if (command === 'until') {
        for (let i = 0; !this.lines.includes(arg); i++) {
          if (i >= 600) this.fail(`${path.basename(file)}: no "${arg}" within 600 frames`);
          await this.step(1);
        }
      } else {
        this.fail(`${path.basename(file)}: the browser test does not play "${command}"`);
      }
    }
  }

  async shot(name) {
    await this.page.screenshot({path: path.join(this.dir, name + '.png')});
  }
}

// The page held to the frames of pictures.script, against the same script
// played headless by the native game at the same size.
async function picturesAt(browser, base, size) {
  const dir = path.join(outDir, size.name);
  const mine = path.join(dir, 'pictures'), theirs = path.join(dir, 'headless');
  fs.mkdirSync(mine, {recursive: true});
  fs.mkdirSync(theirs, {recursive: true});
  const script = path.join(here, 'pictures.script');
  const pixels = `${size.width * size.dpr}x${size.height * size.dpr}`;
  const problems = [];
  try {
    execFileSync(handspa, ['--headless', '--size', pixels, '--script', script, '--shots', theirs,
                           '--prefs', path.join(theirs, 'prefs.txt'), '--trace', path.join(theirs, 'trace.txt')],
                 {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}, stdio: 'pipe'});
  } catch (e) {
    problems.push(`the headless run of pictures.script failed: ${e.stderr}`);
    return problems;
  }
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: size.width, height: size.height, deviceScaleFactor: size.dpr,
                          hasTouch: true, isMobile: size.mobile});
  const play = new Play(page, size, mine);
  play.cdp = await page.createCDPSession();
  try {
    await page.goto(base + '?trace&shots-only&held');
    await play.until('@scene MainMenu');
    await play.playScript(script, mine);
    const compared = execFileSync('/usr/bin/python3', [path.join(root, 'tools', 'compare_shots.py'),
                                                        '--diff', path.join(dir, 'differences'), theirs, mine],
                                  {stdio: 'pipe'}).toString();
    console.log(compared.trim().split('\n').map(l => `     ${size.name} ${l}`).join('\n'));
  } catch (e) {
    problems.push(e.stdout ? `the pictures disagree:\n${e.stdout}` : e.message);
  } finally {
    fs.writeFileSync(path.join(mine, 'trace.txt'), play.lines.join('\n') + '\n');
    await context.close();
  }
  return problems;
}

// Every end-to-end script played by the page (?script=, frames of 1/60 s)
// and by the native game headless; their screenshots compared.
async function scriptsInBrowser(browser, base) {
  const e2e = path.join(root, 'tests', 'e2e');
  const problems = [];
  for (const file of fs.readdirSync(e2e).filter(f => f.endsWith('.script')).sort()) {
    const name = path.basename(file, '.script');
    const dir = path.join(outDir, 'scripts', name);
    const mine = path.join(dir, 'browser'), theirs = path.join(dir, 'headless');
    fs.mkdirSync(mine, {recursive: true});
    fs.mkdirSync(theirs, {recursive: true});
    // "# scene: NAME" on the first line starts the script in that scene.
    const first = fs.readFileSync(path.join(e2e, file), 'utf8').split('\n')[0];
    const scene = first.startsWith('# scene: ') ? first.slice(9).trim() : '';
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1350, height: 900});
    const lines = [];
    page.on('console', m => lines.push(m.text()));
    try {
      await page.goto(`${base}?shots-only&script=/e2e/${file}` + (scene ? `&scene=${scene}` : ''));
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.scriptStatus !== undefined,
                                 {timeout: 300000, polling: 250});
      const status = await page.evaluate(() => Module.scriptStatus);
      if (status !== 0) {
        problems.push(`${file} in the browser: status ${status}: ${lines.filter(l => l.startsWith('handspa:')).join(' ')}`);
        continue;
      }
      const shots = await page.evaluate(() => Module.FS.readdir('/shots').filter(f => f.endsWith('.png')).map(f => {
        const bytes = Module.FS.readFile('/shots/' + f);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return [f, btoa(text)];
      }));
      for (const [f, data] of shots) fs.writeFileSync(path.join(mine, f), Buffer.from(data, 'base64'));
      execFileSync(handspa, ['--headless', ...(scene ? ['--scene', scene] : []), '--script', path.join(e2e, file),
                             '--shots', theirs, '--prefs', path.join(theirs, 'prefs.txt'),
                             '--trace', path.join(theirs, 'trace.txt')],
                   {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}, stdio: 'pipe'});
      const compared = execFileSync('/usr/bin/python3', [path.join(root, 'tools', 'compare_shots.py'),
                                                          '--diff', path.join(dir, 'differences'), theirs, mine],
                                    {stdio: 'pipe'}).toString().trim().split('\n');
      console.log(`ok   ${file}: played in the browser, ${shots.length} pictures agree with headless ones` +
                  ` (the least: ${compared.map(l => /([\d.]+)% agree/.exec(l)).filter(Boolean)
                                           .map(m => Number(m[1])).sort((a, b) => a - b)[0]}%)`);
    } catch (e) {
      problems.push(`${file}: ${e.stdout ? 'the pictures disagree:\n' + e.stdout : e.stderr || e.message}`);
    } finally {
      fs.writeFileSync(path.join(mine, 'console.txt'), lines.join('\n') + '\n');
      await context.close();
    }
  }
  return problems;
}

// Issue 26: two tabs of the game on one storage. A reads the preferences,
// B switches the music off, then A switches the sound off: what is stored
// holds both (A's write used to put all of A's memory over B's change).
async function twoTabs(browser, base) {
  const size = SIZES[0];
  const dir = path.join(outDir, 'two-tabs');
  fs.mkdirSync(dir, {recursive: true});
  const context = await browser.createBrowserContext();
  const open = async name => {
    const page = await context.newPage();
    await page.setViewport({width: size.width, height: size.height});
    const play = new Play(page, size, dir);
    play.name = name;
    await page.goto(base + '?trace');
    await play.until('@scene MainMenu');
    await sleep(500);
    return play;
  };
  const plays = [];
  const problems = [];
  try {
    const a = await open('a');
    plays.push(a);
    let from = a.lines.length;
    await a.tap('CloseButton');  // the cross answers at once (the tick asks a grown-up first)
    await a.until('@pref InitailScene=2', from);
    await sleep(500);  // stored
    const b = await open('b');
    plays.push(b);
    from = b.lines.length;
    await b.page.bringToFront();
    await b.tap('MusicSwitch');
    await b.until('@pref music_off=1', from);
    await sleep(500);
    from = a.lines.length;
    await a.page.bringToFront();  // a tab behind gets no frames
    await sleep(300);
    await a.tap('SoundSwitch');
    await a.until('@pref sound_off=1', from);
    await sleep(500);
    const stored = await b.page.evaluate(() => new Promise(done => Module.FS.syncfs(true, () =>
      done(Module.FS.readFile('/libsdl/handspa/HandSpa/prefs.txt', {encoding: 'utf8'})))));
    for (const line of ['InitailScene=2', 'music_off=1', 'sound_off=1'])
      if (!stored.split('\n').includes(line)) problems.push(`two tabs: the stored preferences lack ${line}:\n${stored}`);
    if (!problems.length) console.log('ok   two tabs: each keeps the other\'s change');
  } catch (e) {
    problems.push(`two tabs: ${e.message}`);
  } finally {
    for (const p of plays) fs.writeFileSync(path.join(dir, `trace-${p.name}.txt`), p.lines.join('\n') + '\n');
    await context.close();
  }
  return problems;
}

async function playAt(browser, base, size) {
  const dir = path.join(outDir, size.name);
  fs.mkdirSync(dir, {recursive: true});
  const context = await browser.createBrowserContext();  // storage of its own
  const page = await context.newPage();
  await page.setViewport({width: size.width, height: size.height, deviceScaleFactor: size.dpr,
                          hasTouch: true, isMobile: size.mobile});
  const play = new Play(page, size, dir);
  play.cdp = await page.createCDPSession();
  try {
    const started = Date.now();
    await page.goto(base + '?trace');
    await play.until('@scene MainMenu');
    const loaded = Date.now() - started;
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const want = [size.width * size.dpr, size.height * size.dpr];
    if (canvas[0] !== want[0] || canvas[1] !== want[1])
      play.fail(`the canvas is ${canvas.join('x')} pixels, not ${want.join('x')}`);
    await sleep(500);
    await play.shot('1_consent');
    // No sound before the first touch (browsers allow none); it starts with it.
    const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext
                                             ? Module.SDL2.audioContext.state : 'none');
    if (await audio() !== 'suspended') play.fail(`the sound is ${await audio()} before the first touch`);

    // The grown-up's answer, then the child's way into level 1.
    let from = play.lines.length;
    await play.tap('AcceptButton');
    // Personalised ads: a grown-up's three digits on the parental gate, tapped.
    await play.until('@gate shown', from);
    for (let i = 0; i < 3; i++) await play.tap('gate:next');
    await play.until('@pref InitailScene=1', from);
    if (await audio() !== 'running') play.fail(`the sound is ${await audio()} after the first touch`);
    await sleep(300);
    await play.shot('2_menu');
    from = play.lines.length;
    await play.tap('play');
    await play.until('@scene FirstSelectionScene', from);
    await sleep(700);
    await play.shot('3_hands');
    from = play.lines.length;
    await play.tap('Hand1');
    await play.until('@scene SecondSelectionScene', from);
    await sleep(700);
    await play.shot('4_levels');
    from = play.lines.length;
    await play.tap('Button1');
    await play.until('@scene Scene1', from, 30000);
    await play.until('@ad interstitial', from);
    await sleep(500);
    await play.tap('4.45,2.75');  // the interstitial's close button
    await sleep(1500);
    await play.shot('5_level1');

    // The first step of the level: the brush, rubbed over the nail's dust.
    from = play.lines.length;
    await play.tap('NailDustBtn');
    await sleep(1200);
    await play.rub('NailDustBrush', 'dustOnNail1', 17);
    await play.until('@sound task2', from);
    await sleep(500);
    await play.shot('6_brushed');

    // The page hidden (another tab, the phone's home button) and shown again.
    from = play.lines.length;
    await page.evaluate(hidden => {
      for (const [key, value] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']])
        Object.defineProperty(document, key, {value, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, true);
    await play.until('@background', from);
    await sleep(200);
    if (await audio() !== 'suspended') play.fail(`the sound is ${await audio()} on a hidden page`);
    await page.evaluate(() => {
      for (const [key, value] of [['hidden', false], ['visibilityState', 'visible']])
        Object.defineProperty(document, key, {value, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await play.until('@foreground', from);
    await sleep(200);
    if (await audio() !== 'running') play.fail(`the sound is ${await audio()} when the page shows again`);

    // A reload keeps what was stored: the menu starts without the consent panel.
    await sleep(500);  // the preferences reach IndexedDB
    from = play.lines.length;
    await page.reload();
    await play.until('@scene MainMenu', from);
    await play.until('@ad init consent=true', from);
    await sleep(500);
    await play.shot('7_reloaded');
    // Escape is the back key: the quit box (after its interstitial), then No.
    from = play.lines.length;
    await page.keyboard.press('Escape');
    await play.until('@ad interstitial', from);
    await sleep(300);
    await play.tap('4.45,2.75');
    await play.until('@ad native nativeAd on', from);
    await sleep(500);
    await play.shot('7b_quit_box');
    await play.tap('No');
    await play.until('@ad native nativeAd off', from);

    // An unlock stored before a reload opens its level after it: the stored
    // file gains level 2's unlock (alone, without the copy beside it, as a
    // file written by hand is trusted), and level 2's button starts level 2.
    const stored = await page.evaluate(() => {
      const dir = '/libsdl/handspa/HandSpa/';
      const text = Module.FS.readFile(dir + 'prefs.txt', {encoding: 'utf8'});
      const lines = text.split('\n').filter(l => l && !l.startsWith('#'));
      Module.FS.writeFile(dir + 'prefs.txt', lines.concat(['level2_saves=1']).join('\n') + '\n');
      Module.FS.unlink(dir + 'prefs.txt.last-good');
      // Straight to IndexedDB: the game's own sync would read the folder back first.
      return new Promise(done => Module.FS.syncfs(false, () => done(text)));
    });
    if (!/^InitailScene=1$/m.test(stored)) play.fail(`the stored preferences lack the consent answer: ${stored}`);
    await sleep(500);
    from = play.lines.length;
    await page.reload();
    await play.until('@scene MainMenu', from);
    await sleep(500);
    from = play.lines.length;
    await play.tap('play');
    await play.until('@scene FirstSelectionScene', from);
    await sleep(700);
    await play.tap('Hand1');
    await play.until('@scene SecondSelectionScene', from);
    await sleep(700);
    await play.shot('8_level2_open');
    await play.tap('Button2');
    await play.until('@scene Scene2', from, 30000);
    console.log(`ok   ${size.name}: first scene ${loaded} ms after the page was asked for`);
  } catch (e) {
    if (!play.problems.length) play.problems.push(e.message);
  } finally {
    fs.writeFileSync(path.join(dir, 'trace.txt'), play.lines.join('\n') + '\n');
    await context.close();
  }
  if (handspa) play.problems.push(...await picturesAt(browser, base, size));
  for (const p of play.problems) console.log(`FAIL ${size.name}: ${p} (trace: ${dir}/trace.txt)`);
  return play.problems.length === 0;
}

const server = await serve(buildDir, path.join(root, 'tests', 'e2e'));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  protocolTimeout: 600000,  // a whole script plays inside one call
  // Root has no sandbox here; WebGL through Chromium's software GPU.
  // No sound before a touch, as in a browser that a person uses.
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         '--autoplay-policy=document-user-activation-required'],
});
let ok = true;
try {
  for (const size of SIZES) ok = (await playAt(browser, base, size)) && ok;
  const tabs = await twoTabs(browser, base);
  for (const p of tabs) console.log(`FAIL ${p}`);
  ok = ok && tabs.length === 0;
  if (handspa) {
    const problems = await scriptsInBrowser(browser, base);
    for (const p of problems) console.log(`FAIL ${p}`);
    ok = ok && problems.length === 0;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(ok ? 0 : 1);
