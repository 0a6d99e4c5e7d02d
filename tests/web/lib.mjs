// Shared by the browser tests and the benchmarks: Debian's chromium through puppeteer-core, the
// page server, and the page's canvas and status.
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import puppeteer from "puppeteer-core";

export const chromium = "/usr/bin/chromium";
const serve = new URL("../../host/web/serve.mjs", import.meta.url).pathname;

// Serves `folder`; resolves to the server's address and a stop function.
export function serveFolder(folder) {
  return new Promise((resolveServe, reject) => {
    const child = spawn(process.execPath, [serve, folder], {stdio: ["ignore", "pipe", "inherit"]});
    child.on("error", reject);
    process.on("exit", () => child.kill());
    child.stdout.once("data", (d) =>
      resolveServe({url: String(d).trim(), stop: () => child.kill()}));
  });
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "vgakit-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                `--user-data-dir=${profile}`, "--window-size=1024,800"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // chromium refuses root otherwise
  const browser = await puppeteer.launch({executablePath: chromium, args, headless: true,
                                          defaultViewport: {width: 1024, height: 800}});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Opens NAME.html (NAME?QUERY: NAME.html?QUERY) and, unless `start` is false, starts it with a
// click on its overlay; `console` collects what the page logs.
export async function open(browser, url, name, console = [], start = true) {
  const page = await browser.newPage();
  page.on("console", (m) => console.push(m.text()));
  page.on("pageerror", (e) => console.push(`pageerror: ${e.message}`));
  await page.goto(`${url}${name.replace(/(\?|$)/, ".html$1")}`);
  if (start) await startPage(page);
  return page;
}

// Clicks the start overlay once the program has loaded; resolves at the click.
export async function startPage(page) {
  await waitFor(page, () => document.body.dataset.status !== "loading", undefined, 30000);
  if (await status(page) === "ready") await page.click("#overlay");
}

export async function waitFor(page, fn, arg, timeout = 10000) {
  await page.waitForFunction(fn, {timeout, polling: 20}, arg);
}

export const status = (page) => page.evaluate(() => document.body.dataset.status);

// The states of a page before its program's end.
export const beforeEnd = ["loading", "ready", "starting", "running"];

export async function waitStatus(page, timeout = 10000) {
  await waitFor(page, (states) => !states.includes(document.body.dataset.status), beforeEnd,
                timeout);
  return status(page);
}

// What the canvas shows, at its own size: {width, height, rgba: number[]}.
export function screen(page) {
  return page.evaluate(() => {
    const c = vgakit.frame;
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height);
    return {width: c.width, height: c.height, rgba: Array.from(d.data)};
  });
}

export async function waitScreen(page, predicate, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await screen(page);
    if (predicate(s)) return s;
    if (Date.now() > end) throw new Error("the screen never showed what was expected");
    await sleep(50);
  }
}

export function pixel(s, x, y) {
  const i = (y * s.width + x) * 4;
  return [s.rgba[i], s.rgba[i + 1], s.rgba[i + 2]];
}

// Presses and holds a key for `ms` (at least 80: a shorter press may fall inside one frame).
export async function tap(page, key, ms = 100) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
}

// The page position of a point of the screen, in the canvas's scaling.
export function canvasPoint(page, sx, sy, width, height) {
  return page.evaluate((sx, sy, width, height) => {
    const r = vgakit.canvas.getBoundingClientRect();
    return {x: r.left + (sx + 0.5) * r.width / width, y: r.top + (sy + 0.5) * r.height / height};
  }, sx, sy, width, height);
}

// Waits until the page has logged a line that holds `text`.
export async function waitLog(log, text, timeout = 10000) {
  const end = Date.now() + timeout;
  while (!log.some((l) => l.includes(text))) {
    if (Date.now() > end) throw new Error(`the page never logged "${text}": ${log.join("\n")}`);
    await sleep(20);
  }
}

// Waits until the page has presented nothing new for `quiet` ms: the program's answer is drawn.
export async function waitIdle(page, quiet = 150) {
  await waitFor(page, (quiet) =>
    vgakit.presents.length > 0 && performance.now() - vgakit.presents.at(-1) > quiet, quiet);
}
