// The programs' pages in Debian's chromium: node browser_test.mjs WEB_BUILD REFERENCE_FOLDER.
// Screens are compared with the headless host's frames for the same input (web_reference).
import assert from "node:assert/strict";
import {mkdtempSync, readdirSync, readFileSync, rmSync} from "node:fs";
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

async function openProgram(folder, name, log) {
  const server = await web.serveFolder(folder.startsWith("/") ? folder : `${build}/${folder}`);
  const page = await web.open(browser, server.url, name, log);
  return {page, server};
}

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
    for (const phase of ["off", "on", "off"]) await waitForReference(page, `tecleo-greeting-${phase}`);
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

describe("a DOS program that writes through a far constant", () => {
  let page, server;
  before(async () => ({page, server} = await openProgram("dos-far-constant", "index", [])));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("stops, and the page says so", async () => {
    assert.equal(await web.waitStatus(page), "error");
    const text = await page.evaluate(() => vgakit.statusText.textContent);
    assert.match(text, /far_constant stopped: .*out of bounds/);
  });
});

describe("a program of your own, built against the installed package", {skip: !client}, () => {
  let page, server;
  before(async () => ({page, server} = await openProgram(client, "hello", [])));
  after(async () => {
    await page?.close();
    server?.stop();
  });

  test("draws its pixel and ends on a key with status 0", async () => {
    await web.waitScreen(page, (s) => s.width === 320 && whitePixels(s).length === 1);
    assert.deepEqual(whitePixels(await web.screen(page)), [[160, 100]]);
    await web.tap(page, "KeyA");
    assert.equal(await web.waitStatus(page), "0");
  });
});
