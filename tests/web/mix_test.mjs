// The sound card's mix in the page: node mix_test.mjs WEB_BUILD, with the page of
// tests/dos/blaster.c built as WEB_BUILD/dos-blaster. The program plays, at 10 kHz through DMA,
// a block of 500 Hz for 0.5 s, a gap of 0.1 s, 0.3 s of auto-init blocks, then a block with the
// mixer's voice level at 0, and ends; the page's worklet reports each run of non-silent samples
// it played (vgakit.heard).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, describe, test} from "node:test";
import * as web from "./lib.mjs";

const [build] = process.argv.slice(2);
const folder = `${build}/dos-blaster`;
// A build without threads makes pages of one file, which run from disk.
const threads = existsSync(`${folder}/blaster.worker.js`);
const rate = 44100;
// VGAKIT_WEB_SUITE runs only the suites whose names hold it, as in browser_test.mjs.
const suite = "the sound card (tests/dos/blaster.c)";
const only = process.env.VGAKIT_WEB_SUITE;

let browser, server;

// Runs the program of URL/NAME.html to its end, muted from the start or not: what the page
// heard, once the context is suspended again (the last run ends with the first silent sample
// after it).
async function play(url, name, muted = false) {
  const log = [];
  const page = await web.open(browser, url, name, log, false);
  try {
    await web.waitFor(page, () => document.body.dataset.status === "ready", undefined, 30000);
    if (muted) await page.click("#mute");
    await page.click("#overlay");
    assert.equal(await web.waitStatus(page, 20000), "0", log.join("\n"));
    assert.ok(log.some((l) => l.startsWith("muted: irq after")), log.join("\n"));
    await web.waitFor(page, () => !vgakit.mixing && vgakit.audio.context.state === "suspended");
    return await page.evaluate(() => vgakit.heard);
  } finally {
    await page.close();
  }
}

describe(suite, {skip: !!only && !suite.includes(only)}, () => {
  before(async () => {
    browser = await web.launch();
    server = await web.serveFolder(folder);
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });

  test("the DMA blocks are heard at their rate and length, the one at voice level 0 not",
       async () => {
    const heard = await play(server.url, "index");
    assert.equal(heard.length, 2, JSON.stringify(heard));
    const [single, auto] = heard;
    const near = (got, want, share, what) =>
      assert.ok(Math.abs(got - want) <= want * share, `${what}: ${got}, not ${want}`);
    // Samples are lost only where the page fell far behind, a tenth allowed; a level logged too
    // late for the mix would lower the frequency.
    near(single.samples, 0.5 * rate, 0.1, "the single block's samples");
    near(single.crossings / 2 / (single.samples / rate), 500, 0.02, "its frequency");
    near(auto.samples, 0.3 * rate, 0.1, "the auto-init blocks' samples");
  });

  test("muted, the page hears nothing of them", async () => {
    assert.deepEqual(await play(server.url, "index", true), []);
  });

  // The worklet's code comes from a data address there: a blob's has no origin on disk.
  test("opened from disk as one file, they are heard", {skip: threads}, async () => {
    const disk = mkdtempSync(join(tmpdir(), "vgakit-mix-"));
    try {
      const single = new URL("../../host/web/single_file.mjs", import.meta.url).pathname;
      execFileSync(process.execPath, [single, `${folder}/index.html`, `${disk}/blaster.html`]);
      const heard = await play(`file://${disk}/`, "blaster");
      assert.equal(heard.length, 2, JSON.stringify(heard));
    } finally {
      rmSync(disk, {recursive: true, force: true});
    }
  });
});
