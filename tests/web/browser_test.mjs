// The programs' pages in Debian's chromium: node browser_test.mjs WEB_BUILD REFERENCE_FOLDER.
// Screens are compared with the headless host's frames for the same input (web_reference).
import assert from "node:assert/strict";
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync, copyFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, describe as nodeDescribe, test} from "node:test";
import * as web from "./lib.mjs";

const [build, references, client] = process.argv.slice(2);

// VGAKIT_WEB_SUITE runs only the suites whose names hold it: each suite's tests follow one
// page from its start, so a suite reruns whole.
const only = process.env.VGAKIT_WEB_SUITE;
const describe = (name, ...rest) => {
  const options = typeof rest[0] === "object" ? rest.shift() : {};
  return nodeDescribe(name, {...options, skip: options.skip || (!!only && !name.includes(only))},
                      ...rest);
};

// A binary PPM as the canvas gives it: {width, height, rgb}.
function reference(name) {
  const data = readFileSync(`${references}/${name}.ppm`);
  const header = String(data.subarray(0, 20)).match(/^P6\n(\d+) (\d+)\n255\n/);
  return {width: Number(header[1]), height: Number(header[2]), rgb: data.subarray(header[0].length)};
}

function differences(screen, ref) {
  if (screen.width !== ref.width || screen.height !== ref.height) return Infinity;
  let n = 0;
  for (let i = 0, j = 0; i < ref.rgb.length; i += 3, j += 4)
    if (screen.rgba[j] !== ref.rgb[i] || screen.rgba[j + 1] !== ref.rgb[i + 1] ||
        screen.rgba[j + 2] !== ref.rgb[i + 2])
      ++n;
  return n;
}

// Waits until the canvas shows one of the references exactly.
async function waitForReference(page, ...names) {
  const refs = names.map(reference);
  let best = Infinity;
  try {
    await web.waitScreen(page, (s) => {
      best = Math.min(best, ...refs.map((r) => differences(s, r)));
      return best === 0;
    });
  } catch {
    assert.fail(`the canvas never showed ${names.join(" or ")}: ${best} pixels differ at best`);
  }
}

// Where two references differ, and a wait on those pixels alone, polled inside the page: a
// cursor's blink lasts a fifth of a second, which a sampler of the whole canvas through the
// debugger may step over again and again on a loaded machine.
function differingBox(a, b) {
  let x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 3;
      if (a.rgb[i] === b.rgb[i] && a.rgb[i + 1] === b.rgb[i + 1] && a.rgb[i + 2] === b.rgb[i + 2])
        continue;
      x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
    }
  assert.ok(x1 >= 0, "the references do not differ");
  return {x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1};
}

async function waitForBox(page, name, box) {
  const ref = reference(name), want = [];
  for (let y = box.y; y < box.y + box.h; ++y)
    for (let x = box.x; x < box.x + box.w; ++x)
      want.push(...ref.rgb.subarray((y * ref.width + x) * 3, (y * ref.width + x) * 3 + 3));
  try {
    await web.waitFor(page, ({box, want}) => {
      const f = vgakit.frame;
      if (f.width < box.x + box.w || f.height < box.y + box.h) return false;
      const d = f.getContext("2d").getImageData(box.x, box.y, box.w, box.h).data;
      for (let i = 0, j = 0; j < want.length; i += 4, j += 3)
        if (d[i] !== want[j] || d[i + 1] !== want[j + 1] || d[i + 2] !== want[j + 2]) return false;
      return true;
    }, {box, want}, 30000);
  } catch {
    assert.fail(`the canvas never showed ${name} at ${JSON.stringify(box)}`);
  }
}

const white = (s, x, y) => web.pixel(s, x, y).every((c) => c === 255);
const whitePixels = (s) => {
  const out = [];
  for (let y = 0; y < s.height; ++y)
    for (let x = 0; x < s.width; ++x)
      if (white(s, x, y)) out.push([x, y]);
  return out;
};

let browser;
before(async () => {
  browser = await web.launch();
});
after(async () => {
  await browser?.close();
});

async function openProgram(folder, name, log, start = true) {
  const server = await web.serveFolder(folder.startsWith("/") ? folder : `${build}/${folder}`);
  const page = await web.open(browser, server.url, name, log, start);
  return {page, server};
}

// Whether the page's handlers prevent the default of a key pressed on the screen.
const keyTaken = (page, init) => page.evaluate((init) => {
  const down = new KeyboardEvent("keydown", {...init, cancelable: true, bubbles: true});
  vgakit.canvas.dispatchEvent(down);
  vgakit.canvas.dispatchEvent(new KeyboardEvent("keyup", {...init, bubbles: true}));
  return down.defaultPrevented;
}, init);

const overlay = (page) => page.evaluate(() => ({
  shown: !vgakit.overlay.hidden, text: vgakit.message.textContent,
  start: !document.getElementById("start").hidden,
  restart: !document.getElementById("restart").hidden,
  focus: document.activeElement?.id,
}));

describe("tecleo", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openProgram("tecleo", "tecleo", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("greets on the text screen, its words also in the browser's console", async () => {
    await web.waitLog(log, "Presione cualquier tecla para continuar...");
    await waitForReference(page, "tecleo-greeting-on", "tecleo-greeting-off");
    assert.equal(await web.status(page), "running");
  });

  test("the text cursor blinks while the program waits for a key", async () => {
    const cell = differingBox(reference("tecleo-greeting-on"), reference("tecleo-greeting-off"));
    for (const phase of ["off", "on", "off"]) await waitForBox(page, `tecleo-greeting-${phase}`, cell);
  });

  test("a key starts the drawing: the dot in the middle", async () => {
    await web.tap(page, "KeyA");
    await waitForReference(page, "tecleo-dot");
  });

  test("an arrow held moves the dot, which erases its way in dot mode", async () => {
    await web.tap(page, "ArrowRight", 300);
    await web.waitIdle(page);
    const s = await web.screen(page);
    const dots = whitePixels(s);
    assert.equal(dots.length, 1, JSON.stringify(dots));
    assert.equal(dots[0][1], 100);
    assert.ok(dots[0][0] > 160 + 5, `the dot went only to ${dots[0][0]}`);
  });

  test("line mode leaves a trail; Enter clears it", async () => {
    const [[x0]] = whitePixels(await web.screen(page));
    await web.tap(page, "Digit1");
    await web.tap(page, "ArrowDown", 300);
    await web.waitIdle(page);
    const s = await web.screen(page);
    const trail = whitePixels(s);
    assert.ok(trail.every(([x, y]) => x === x0 && y >= 100), JSON.stringify(trail));
    assert.ok(trail.length > 5);
    const end = Math.max(...trail.map(([, y]) => y));
    for (let y = 100; y <= end; ++y) assert.ok(white(s, x0, y), `no trail at ${x0},${y}`);
    await web.tap(page, "Enter");
    await web.waitIdle(page);
    const cleared = await web.screen(page);
    assert.deepEqual(whitePixels(cleared), [[x0, end]]);
  });

  test("Alt+Enter toggles fullscreen and F12 downloads the screen; the program sees neither", async () => {
    const downloads = mkdtempSync(join(tmpdir(), "vgakit-downloads-"));
    try {
      const cdp = await page.createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: downloads});
      await web.tap(page, "ArrowRight", 200);  // still in line mode: a trail that Enter would clear
      await web.waitIdle(page);
      const before = whitePixels(await web.screen(page));
      assert.ok(before.length > 5);
      await page.keyboard.down("AltLeft");
      await web.tap(page, "Enter");
      await page.keyboard.up("AltLeft");
      await web.waitFor(page, () => document.fullscreenElement !== null);
      await web.tap(page, "F12");
      const end = Date.now() + 5000;
      while (!readdirSync(downloads).includes("vgakit-0001.png") && Date.now() < end)
        await web.sleep(50);
      const png = readFileSync(join(downloads, "vgakit-0001.png"));
      assert.equal(png.readUInt32BE(16), 320);  // the IHDR's width and height
      assert.equal(png.readUInt32BE(20), 200);
      await page.keyboard.down("AltLeft");
      await web.tap(page, "Enter");
      await page.keyboard.up("AltLeft");
      await web.waitFor(page, () => document.fullscreenElement === null);
      await web.waitIdle(page);
      assert.deepEqual(whitePixels(await web.screen(page)), before);  // no Enter: not cleared
    } finally {
      rmSync(downloads, {recursive: true, force: true});
    }
  });

  test("a key held when the page loses the focus is released", async () => {
    await web.tap(page, "Digit2");
    await page.keyboard.down("ArrowLeft");
    await web.sleep(150);
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    await web.sleep(100);
    const stopped = whitePixels(await web.screen(page));
    await web.sleep(300);
    assert.deepEqual(whitePixels(await web.screen(page)), stopped);
    await page.keyboard.up("ArrowLeft");
  });

  test("Esc ends with status 0, shown on the page", async () => {
    await web.tap(page, "Escape");
    assert.equal(await web.waitStatus(page), "0");
    const text = await page.evaluate(() => vgakit.statusText.textContent);
    assert.match(text, /tecleo ended with status 0/);
    assert.deepEqual(log.filter((l) => l.startsWith("pageerror")), []);
  });
});

describe("the start and the end (tecleo)", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openProgram("tecleo", "tecleo", log, false)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("nothing runs before the start: the page loads, then asks for a click or a tap", async () => {
    const html = await (await fetch(`${server.url}tecleo.html`)).text();
    const markup = html.replace(/<script>[\s\S]*?<\/script>/g, "");
    assert.match(markup, /<body data-status="loading">/);
    assert.doesNotMatch(markup, /is running/);
    assert.match(html, /<link rel="icon"/);
    await web.waitFor(page, () => document.body.dataset.status === "ready");
    const o = await overlay(page);
    assert.ok(o.shown && o.start && o.focus === "start", JSON.stringify(o));
    assert.match(o.text, /Click or tap to start tecleo/);
    await web.sleep(300);
    assert.equal(await page.evaluate(() => vgakit.presents.length), 0);
    assert.deepEqual(log.filter((l) => l.includes("Presione")), []);
    assert.equal(await page.evaluate(() => vgakit.canvas.getAttribute("aria-label")),
                 "tecleo: the program's screen");
    assert.equal(await page.evaluate(() => vgakit.statusText.getAttribute("aria-live")), "polite");
  });

  // The other suites start with a click, the phones with a tap; here Enter on the button.
  test("Enter starts it: the focus on the screen, sound unlocked, the overlay gone", async () => {
    await page.keyboard.press("Enter");
    await web.waitFor(page, () => document.body.dataset.status === "running");
    await waitForReference(page, "tecleo-greeting-on", "tecleo-greeting-off");
    const o = await overlay(page);
    assert.ok(!o.shown, JSON.stringify(o));
    assert.equal(o.focus, "screen");
    // Made in the click, as browsers want; silent, it waits suspended.
    await web.waitFor(page, () => vgakit.audio?.context.state === "suspended");
    assert.match(await page.evaluate(() => vgakit.statusText.textContent), /tecleo is running/);
  });

  test("the picture fills the window in 4:3, its rows whole blocks of the canvas", async () => {
    for (const viewport of [{width: 800, height: 600}, {width: 1024, height: 800},
                            {width: 700, height: 900}]) {
      await page.setViewport(viewport);
      await web.waitFor(page, () => {
        const view = vgakit.canvas.parentElement;
        const h = Math.floor(Math.min(view.clientHeight, view.clientWidth * 3 / 4));
        return vgakit.canvas.getBoundingClientRect().height === h;
      });
      const fit = await page.evaluate(() => {
        const c = vgakit.canvas, r = c.getBoundingClientRect();
        return {width: r.width, height: r.height, rows: c.height, frame: vgakit.frame.height};
      });
      assert.ok(Math.abs(fit.width - fit.height * 4 / 3) < 0.1, JSON.stringify(fit));  // layout in 1/64 px
      assert.equal(fit.rows % fit.frame, 0, JSON.stringify(fit));
      assert.ok(fit.rows >= fit.height && fit.rows - fit.frame < fit.height, JSON.stringify(fit));
    }
  });

  test("the program's keys are its own, the browser's shortcuts the browser's", async () => {
    await web.tap(page, "KeyA");
    await waitForReference(page, "tecleo-dot");
    for (const [init, taken] of [[{code: "Tab", key: "Tab"}, true],
                                 [{code: "ArrowUp", key: "ArrowUp"}, true],
                                 [{code: "KeyL", key: "l", ctrlKey: true}, false],
                                 [{code: "KeyR", key: "r", metaKey: true}, false],
                                 [{code: "F5", key: "F5"}, false]])
      assert.equal(await keyTaken(page, init), taken, JSON.stringify(init));
  });

  test("the end in fullscreen leaves it: the status and a restart over the screen", async () => {
    await page.keyboard.down("AltLeft");
    await web.tap(page, "Enter");
    await page.keyboard.up("AltLeft");
    await web.waitFor(page, () => document.fullscreenElement !== null);
    await web.tap(page, "Escape");
    assert.equal(await web.waitStatus(page), "0");
    await web.waitFor(page, () => document.fullscreenElement === null);
    const o = await overlay(page);
    assert.ok(o.shown && o.restart && !o.start, JSON.stringify(o));
    assert.match(o.text, /tecleo ended with status 0/);
    assert.equal(o.focus, "restart");
    assert.equal(await keyTaken(page, {code: "Tab", key: "Tab"}), false);  // Tab leaves the page
  });

  test("restart runs the program again from its start, with no click", async () => {
    const lines = log.length;
    await page.click("#restart");
    await web.waitFor(page, () => document.body.dataset.status === "running");
    await waitForReference(page, "tecleo-greeting-on", "tecleo-greeting-off");
    await web.waitLog(log.slice(lines), "Presione cualquier tecla para continuar...");
    await web.tap(page, "KeyA");
    await waitForReference(page, "tecleo-dot");
  });
});

describe("the speaker (tests/web/tone.c)", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openProgram("dos-tone", "index", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  // The strongest frequency the page's analyser hears, in Hz, or 0 when silent (a suspended
  // context plays nothing; its analyser keeps its last figures).
  const heard = () => page.evaluate(() => {
    const {analyser, context} = vgakit.audio;
    if (context.state !== "running") return 0;
    analyser.fftSize = 8192;
    const bins = new Float32Array(analyser.frequencyBinCount);
    analyser.getFloatFrequencyData(bins);
    let best = 0;
    for (let i = 1; i < bins.length; ++i) if (bins[i] > bins[best]) best = i;
    return bins[best] > -60 ? best * context.sampleRate / analyser.fftSize : 0;
  });
  const waitHeard = async (hz) => {
    let last;
    const end = Date.now() + 10000;
    while (Math.abs((last = await heard()) - hz) > (hz ? 12 : 0)) {
      if (Date.now() > end) assert.fail(`heard ${last} Hz, not ${hz}`);
      await web.sleep(50);
    }
  };

  test("sound(440) plays a square wave of 440 Hz in a running AudioContext", async () => {
    await web.waitLog(log, "440");
    await web.waitFor(page, () => vgakit.audio.context.state === "running");  // resumed
    assert.equal(await page.evaluate(() => vgakit.audio.oscillator.type), "square");
    await web.waitFor(page, () => vgakit.tones.at(-1)?.hz === 440);
    await waitHeard(440);
  });

  test("the mute button silences it and gives the sound back", async () => {
    await page.click("#mute");
    await waitHeard(0);
    assert.equal(await page.evaluate(() => document.getElementById("mute").ariaPressed), "true");
    await page.click("#mute");
    await waitHeard(440);
  });

  test("channel 2 and port 61h programmed by hand: 880 Hz, then silence", async () => {
    await web.tap(page, "KeyA");
    await web.waitLog(log, "880");
    await web.waitFor(page, () => vgakit.tones.at(-1)?.hz === 880);
    await waitHeard(880);
    await web.tap(page, "KeyA");
    await web.waitLog(log, "silent");
    await web.waitFor(page, () => vgakit.tones.at(-1)?.hz === 0);
    await waitHeard(0);
  });

  test("the page bears the title the build gave it", async () => {
    assert.equal(await page.title(), 'A "tone" & <more>');
    assert.match(await page.$eval("meta[name=description]", (m) => m.content),
                 /^A "tone" & <more>, a program/);
    assert.match(await page.evaluate(() => vgakit.statusText.textContent), /^A "tone" & <more> is/);
    await web.tap(page, "KeyA");
    assert.equal(await web.waitStatus(page), "0");
  });
});

describe("embedded in an iframe", () => {
  let page, server, folder;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "vgakit-embed-"));
    // Copies: the server refuses links that lead out of the folder it serves.
    for (const f of readdirSync(`${build}/tecleo`).filter((f) => f.startsWith("tecleo.")))
      copyFileSync(`${build}/tecleo/${f}`, join(folder, f));
    writeFileSync(join(folder, "embed.html"), `<!doctype html><button id="outside">outside</button>
      <iframe src="tecleo.html" width="700" height="560"></iframe>`);
    server = await web.serveFolder(folder);
    page = await browser.newPage();
    await page.goto(`${server.url}embed.html`);
  });
  after(async () => {
    await page?.close();
    server?.stop();
    rmSync(folder, {recursive: true, force: true});
  });

  test("a click on the picture gives the frame the keys", async () => {
    const frame = await (await page.$("iframe")).contentFrame();
    await web.startPage(frame);
    await web.waitFor(frame, () => document.body.dataset.status === "running");
    await page.focus("#outside");
    assert.equal(await frame.evaluate(() => document.hasFocus()), false);
    const box = await (await frame.$("#screen")).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await web.waitFor(frame, () => document.hasFocus() && document.activeElement === vgakit.canvas);
    await web.tap(page, "KeyA");
    await waitForReference(frame, "tecleo-dot");
  });
});

// A phone: 390 x 844 with touch events, no keyboard and no mouse.
async function openPhone(folder, name, log) {
  const server = await web.serveFolder(`${build}/${folder}`);
  const page = await browser.newPage();
  page.on("console", (m) => log.push(m.text()));
  await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
  await page.goto(`${server.url}${name}.html`);
  await web.waitFor(page, () => document.body.dataset.status === "ready", undefined, 30000);
  const o = await (await page.$("#overlay")).boundingBox();
  await page.touchscreen.tap(o.x + o.width / 2, o.y + o.height / 2);
  await web.waitFor(page, () => document.body.dataset.status === "running");
  return {page, server};
}

// Holds an on-screen key for `ms`.
async function touchKey(page, code, ms = 100) {
  const b = await (await page.$(`#keys button[data-code="${code}"]`)).boundingBox();
  await page.touchscreen.touchStart(b.x + b.width / 2, b.y + b.height / 2);
  await web.sleep(ms);
  await page.touchscreen.touchEnd();
}

describe("on a phone (tecleo)", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openPhone("tecleo", "tecleo", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("the picture takes the width; the strip of keys under it", async () => {
    const [canvas, strip] = await page.evaluate(() =>
      [vgakit.canvas, document.getElementById("keys")].map((e) => {
        const r = e.getBoundingClientRect();
        return {top: r.top, bottom: r.bottom, width: r.width, height: r.height, shown: !e.hidden};
      }));
    assert.ok(strip.shown && strip.top >= canvas.bottom, JSON.stringify({canvas, strip}));
    assert.ok(canvas.width >= 390 - 2, JSON.stringify(canvas));
    assert.ok(Math.abs(canvas.width * 3 / 4 - canvas.height) < 1, JSON.stringify(canvas));
  });

  test("a tap passes the greeting; the strip's arrow moves the dot; Esc ends it", async () => {
    await web.waitLog(log, "Presione cualquier tecla para continuar...");
    const c = await (await page.$("#screen")).boundingBox();
    await page.touchscreen.tap(c.x + c.width / 2, c.y + c.height / 2);
    await waitForReference(page, "tecleo-dot");
    await touchKey(page, "ArrowRight", 300);
    await web.waitIdle(page);
    const dots = whitePixels(await web.screen(page));
    assert.equal(dots.length, 1, JSON.stringify(dots));
    assert.ok(dots[0][0] > 160 + 5 && dots[0][1] === 100, JSON.stringify(dots));
    await touchKey(page, "keyboard");
    assert.equal(await page.evaluate(() =>
      [...document.querySelectorAll("#keys .full")].every((r) => !r.hidden)), true);
    await touchKey(page, "Escape");
    assert.equal(await web.waitStatus(page), "0");
  });
});

describe("on a phone (raton)", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openPhone("raton", "raton", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("a tap passes the greeting, a finger moves the pointer, two fingers end it", async () => {
    await web.waitLog(log, "Presione cualquier tecla para continuar...");
    const c = await (await page.$("#screen")).boundingBox();
    await page.touchscreen.tap(c.x + c.width / 2, c.y + c.height / 2);
    await web.waitScreen(page, (s) => s.width === 320);
    const at = (x, y) => ({x: c.x + (x + 0.5) * c.width / 640, y: c.y + (y + 0.5) * c.height / 200});
    const p = at(400, 100), q = at(500, 150);  // raton prints x in half the driver's 640
    await page.touchscreen.touchStart(p.x, p.y);
    await web.waitLog(log, "(200,100)");
    await web.waitLog(log, "Boton izq. pulsado");
    await page.touchscreen.touchMove(q.x, q.y);
    await web.waitLog(log, "(250,150)");
    await page.touchscreen.touchEnd();
    await web.waitLog(log, "Botones soltados");
    const cdp = await page.createCDPSession();
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{...p, id: 1}]});
    await web.sleep(100);
    await cdp.send("Input.dispatchTouchEvent",
                   {type: "touchStart", touchPoints: [{...p, id: 1}, {...q, id: 2}]});
    assert.equal(await web.waitStatus(page), "0");
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  });
});

// Opened from disk: the one-file page runs there, a page of several files says what to use.
describe("opened from disk (file://)", () => {
  const single = `${build}/single`;
  const pages = [];
  const openFile = async (file, log = []) => {
    const page = await browser.newPage();
    pages.push(page);
    page.on("console", (m) => log.push(m.text()));
    await page.goto(`file://${file}`);
    return page;
  };
  after(async () => {
    for (const page of pages) await page.close();
  });

  test("a page of several files stops and names the one-file build", async () => {
    const page = await openFile(`${build}/tecleo/tecleo.html`);
    assert.equal(await web.waitStatus(page, 30000), "error");
    assert.match(await page.evaluate(() => vgakit.statusText.textContent), /--single-file/);
  });

  test("tecleo as one file: greets, draws, ends", {skip: !existsSync(single)}, async () => {
    const log = [];
    const page = await openFile(`${single}/tecleo.html`, log);
    await web.startPage(page);
    await web.waitLog(log, "Presione cualquier tecla para continuar...");
    await web.tap(page, "KeyA");
    await waitForReference(page, "tecleo-dot");
    await web.tap(page, "Escape");
    assert.equal(await web.waitStatus(page), "0");
  });

  test("fades as one file, its pictures inside", {skip: !existsSync(single)}, async () => {
    const page = await openFile(`${single}/fades.html`);
    await web.startPage(page);
    await waitForReference(page, "fades-dawn");
  });
});

describe("raton", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openProgram("raton", "raton", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  // The page point of a position in the driver's 640 x 200 space.
  const driver = (x, y) => web.canvasPoint(page, x, y, 640, 200);

  test("the pointer and its position, as the headless host shows them", async () => {
    await web.waitLog(log, "Presione cualquier tecla para continuar...");
    await web.tap(page, "KeyA");
    await web.waitScreen(page, (s) => s.width === 320);
    const p = await driver(200, 100);
    await page.mouse.move(p.x, p.y, {steps: 4});
    await waitForReference(page, "raton-200-100");
  });

  test("another place, another position printed", async () => {
    const before = await web.screen(page);
    const p = await driver(500, 150);
    await page.mouse.move(p.x, p.y, {steps: 4});
    await web.waitScreen(page, (s) => differences(s, reference("raton-200-100")) > 0);
    await web.waitLog(log, "(250,150)");
    assert.notDeepEqual((await web.screen(page)).rgba, before.rgba);
    // Its status, printed again at every frame, reaches the console once while it stays.
    await web.sleep(200);
    const lines = log.length;
    await web.sleep(500);
    assert.deepEqual(log.slice(lines), []);
    assert.equal(log.filter((l) => l.includes("(250,150)")).length, 1, log.slice(-5).join("\n"));
  });

  test("both buttons end it with status 0", async () => {
    await page.mouse.down({button: "left"});
    await web.sleep(100);
    await page.mouse.down({button: "right"});
    assert.equal(await web.waitStatus(page), "0");
    await page.mouse.up({button: "right"});
    await page.mouse.up({button: "left"});
  });
});

describe("raton with the page's pointer lock", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openProgram("raton", "raton?pointer-lock", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  // The last position raton printed: [x, y] of its 320 x 200.
  const printed = () => log.map((l) => /\((\d+) *, *(\d+) *\)/.exec(l)).filter(Boolean).at(-1)
    ?.slice(1).map(Number);

  test("a click holds the mouse; its motion moves the pointer from where the program put it", async () => {
    await web.waitLog(log, "Presione cualquier tecla para continuar...");
    await web.tap(page, "KeyA");
    await web.waitLog(log, "(160,100)");
    // A click far from the pointer: the lock starts there, the pointer stays.
    const corner = await web.canvasPoint(page, 20, 20, 640, 200);
    await page.mouse.click(corner.x, corner.y);
    await web.waitFor(page, () => document.pointerLockElement === vgakit.canvas);
    const width = await page.evaluate(() => vgakit.canvas.getBoundingClientRect().width);
    // A quarter of the canvas to the right: 80 of raton's columns.
    await page.mouse.move(corner.x + width / 4, corner.y, {steps: 8});
    const end = Date.now() + 10000;
    while (printed()?.[0] !== 240 && Date.now() < end) await web.sleep(20);
    assert.deepEqual(printed(), [240, 100], log.slice(-5).join("\n"));
  });
});

describe("fades", () => {
  const log = [];
  let page, server;
  before(async () => ({page, server} = await openProgram("examples", "fades", log)));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("the first picture fades in from black to the headless host's frame", async () => {
    const levels = new Set();
    const ref = reference("fades-dawn");
    await web.waitScreen(page, (s) => {
      if (s.width !== 320) return false;
      let sum = 0;
      for (let i = 0; i < s.rgba.length; i += 4) sum += s.rgba[i] + s.rgba[i + 1] + s.rgba[i + 2];
      levels.add(sum);
      return differences(s, ref) === 0;
    });
    // Black, some steps between, then the picture.
    assert.ok(levels.size >= 4, `only ${levels.size} levels seen`);
  });

  test("Esc ends it with status 0", async () => {
    await web.tap(page, "Escape");
    assert.equal(await web.waitStatus(page), "0");
  });
});

// tests/dos/conio.c through the build's vgakit-cc --web, and through vgakit_add_dos_program of
// the installed package.
for (const [how, folder, skip] of [["vgakit-cc --web", "dos-conio", false],
                                   ["vgakit_add_dos_program", `${client}/conio`, !client]]) {
  describe(`a DOS program built with ${how} (tests/dos/conio.c)`, {skip}, () => {
    const log = [];
    let page, server;
    before(async () => ({page, server} = await openProgram(folder, "index", log)));
    after(async () => {
      await page?.close();
      server?.stop();
    });

    test("int86 sets mode 13h; printf at gotoxy's place, as the headless host draws it", async () => {
      await web.waitLog(log, "Press a key");
      await waitForReference(page, "conio-greeting");
    });

    test("getch reads the key, the shift flags read as held, clock counts half a second", async () => {
      await web.tap(page, "KeyA");
      await page.keyboard.down("ShiftLeft");
      try {
        await waitForReference(page, "conio-key");
      } finally {
        await page.keyboard.up("ShiftLeft");
      }
      await web.tap(page, "Enter");
      assert.equal(await web.waitStatus(page), "0");
      // The loop ends at the first answer of 10 ticks or more; a page's wait can end a tick late
      // on a busy machine, so the answer may step past 10, never by a second's worth.
      const ticks = log.map((l) => /half a second: (\d+) ticks/.exec(l)).find(Boolean);
      assert.ok(ticks && +ticks[1] >= 10 && +ticks[1] < 18, log.join("\n"));
      const text = await page.evaluate(() => vgakit.statusText.textContent);
      assert.match(text, /conio ended with status 0/);
      assert.deepEqual(log.filter((l) => l.startsWith("pageerror")), []);
    });
  });
}

describe("a DOS program that draws through far constants and flat addresses", () => {
  let page, server;
  before(async () => ({page, server} = await openProgram("dos-far-constant", "index", [])));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("each form reaches the PC's screen, as in the window", async () => {
    const want = [[8, 8], [10, 10], [20, 20], [40, 40], [50, 50], [60, 60], [70, 70]];
    let seen = [];
    try {
      await web.waitScreen(page, (s) => s.width === 320 &&
        JSON.stringify(seen = whitePixels(s)) === JSON.stringify(want));
    } catch {
      assert.deepEqual(seen, want);
    }
    await web.tap(page, "KeyA");
    assert.equal(await web.waitStatus(page), "0");
  });
});

describe("a DOS program whose far pointer is made at run time", () => {
  let page, server;
  before(async () => ({page, server} = await openProgram("dos-far-computed", "index", [])));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("its build warns of the flat address it holds as a number", () => {
    const warnings = readFileSync(`${build}/far-computed.warnings`, "utf8");
    assert.match(warnings, /far_computed\.c:10: warning: 0xA0000 as a flat address/);
    assert.doesNotMatch(warnings, /far_computed\.c:(?!10:)/);
  });

  test("stops, and the page says why", async () => {
    assert.equal(await web.waitStatus(page), "error");
    const text = await page.evaluate(() => vgakit.statusText.textContent);
    assert.match(text, /far_computed stopped: .*out of bounds .*far pointer made at run time/);
  });
});

// What the browser asks the page's server for, through a proxy in front of it: each request's
// path and the status it got.
async function countingProxy(target) {
  const {createServer, request} = await import("node:http");
  const to = new URL(target), seen = [];
  const proxy = createServer((req, res) => {
    const up = request({host: to.hostname, port: to.port, path: req.url, method: req.method,
                        headers: req.headers}, (r) => {
      seen.push([req.url, r.statusCode]);
      res.writeHead(r.statusCode, r.headers);
      r.pipe(res);
    });
    req.pipe(up);
  });
  await new Promise((r) => proxy.listen(0, "127.0.0.1", r));
  return {url: `http://127.0.0.1:${proxy.address().port}/`, seen, close: () => proxy.close()};
}

describe("the page's server", () => {
  let server, proxy;
  before(async () => {
    server = await web.serveFolder(build);
    proxy = await countingProxy(server.url);
  });
  after(() => {
    proxy?.close();
    server?.stop();
  });

  test("a load sends each file once; the next load has them all from the browser's cache", async () => {
    for (const load of ["first", "second"]) {
      const page = await web.open(browser, proxy.url, "tecleo/tecleo");
      await web.waitFor(page, () => vgakit.firstFrame !== undefined);
      await page.close();
      const sent = proxy.seen.splice(0).filter(([, s]) => s === 200).map(([path]) => path);
      if (load === "first") {
        assert.ok(sent.includes("/tecleo/tecleo.js") && sent.includes("/tecleo/tecleo.wasm"),
                  sent.join(" "));
        assert.deepEqual(sent, [...new Set(sent)], "a file was sent twice");
      } else {
        assert.deepEqual(sent, [], "sent again, unchanged");
      }
    }
  });
});

describe("a program of your own, built against the installed package", {skip: !client}, () => {
  let page, server;
  before(async () => ({page, server} = await openProgram(client, "hello", [])));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("bears the title and description vgakit_web_page gave it", async () => {
    assert.equal(await page.title(), "Hello, page");
    assert.equal(await page.$eval("meta[name=description]", (m) => m.content), "One white pixel");
  });

  test("draws its pixel and ends on a key with status 0", async () => {
    await web.waitScreen(page, (s) => s.width === 320 && whitePixels(s).length === 1);
    assert.deepEqual(whitePixels(await web.screen(page)), [[160, 100]]);
    await web.tap(page, "KeyA");
    assert.equal(await web.waitStatus(page), "0");
  });
});
