// The measurements of bench/web.sh: node bench/web.mjs WEB_BUILD.
import {existsSync, readdirSync, readFileSync, statSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import * as web from "../tests/web/lib.mjs";

const build = process.argv[2];
const kb = (n) => (n / 1024).toFixed(1);
// A figure beside its target, met or MISSED said plainly; the missed ones listed at the end.
const missed = [];
const target = (what, value, limit, unit) => {
  const met = value <= limit;
  if (!met) missed.push(what);
  return `${met ? "target met" : "TARGET MISSED"}: ${what}: ${value.toFixed(1)} ${unit} ` +
         `(at most ${limit} ${unit})`;
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return `min ${s[0].toFixed(1)}, median ${at(0.5).toFixed(1)}, p90 ${at(0.9).toFixed(1)}, ` +
         `max ${s.at(-1).toFixed(1)} ms`;
};

console.log("Size (KB, raw / gzip -9): wasm + js + worker.js = total");
for (const folder of ["tecleo", "raton", "pattern", "examples"]) {
  for (const page of readdirSync(join(build, folder)).filter((f) => f.endsWith(".html"))) {
    const name = page.slice(0, -5);
    let raw = 0, gz = 0;
    const parts = [];
    for (const ext of [".wasm", ".js", ".worker.js"]) {
      let data;
      try {
        data = readFileSync(join(build, folder, name + ext));
      } catch {
        continue;  // no worker without threads
      }
      const z = gzipSync(data, {level: 9}).length;
      raw += data.length, gz += z;
      parts.push(`${kb(data.length)} / ${kb(z)}`);
    }
    let extra = "";
    try {
      extra = `, and ${kb(statSync(join(build, folder, name + ".data")).size)} of preloaded files`;
    } catch {}
    console.log(`  ${name.padEnd(8)} ${parts.join(" + ")} = ${kb(raw)} / ${kb(gz)}${extra}`);
    if (name === "tecleo") console.log("  " + target("tecleo gzipped", gz / 1024, 60, "KB"));
  }
}
// The one-file page of a build without threads: everything it loads inside.
const single = join(build, "single", "tecleo.html");
if (existsSync(single)) {
  const data = readFileSync(single), z = gzipSync(data, {level: 9}).length;
  console.log(`  one file: tecleo ${kb(data.length)} / ${kb(z)}`);
  console.log("  " + target("tecleo as one file, gzipped", z / 1024, 100, "KB"));
}

// CPU ticks of the browser's threads, the browser's process and every descendant's: thread
// name (as the system has it) -> ticks.
function cpuTicks(root) {
  const children = new Map();
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch {}
  }
  const ticks = new Map();
  for (const todo = [root]; todo.length;) {
    const pid = todo.pop();
    todo.push(...(children.get(pid) ?? []));
    let threads = [];
    try {
      threads = readdirSync(`/proc/${pid}/task`);
    } catch {}
    for (const tid of threads) {
      try {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, "utf8");
        const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
        const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        ticks.set(`${pid}/${tid} ${name}`, Number(f[11]) + Number(f[12]));
      } catch {}
    }
  }
  return ticks;
}

// Percent of a core over `seconds`, and the threads that took most of it.
async function cpuPercent(browser, seconds) {
  const pid = browser.process().pid;
  const t0 = cpuTicks(pid), start = process.hrtime.bigint();
  await web.sleep(seconds * 1000);
  const t1 = cpuTicks(pid), wall = Number(process.hrtime.bigint() - start) / 1e9;
  const used = new Map();  // by thread name: the threads of a kind together
  for (const [thread, ticks] of t1) {
    const name = thread.slice(thread.indexOf(" ") + 1);
    used.set(name, (used.get(name) ?? 0) + ticks - (t0.get(thread) ?? 0));
  }
  const percent = (ticks) => 100 * ticks / 100 / wall;  // CLK_TCK is 100 on Linux
  const total = [...used.values()].reduce((a, b) => a + b, 0);
  const top = [...used].filter(([, t]) => t > 0).sort((a, b) => b[1] - a[1]).slice(0, 4)
                .map(([name, t]) => `${name} ${percent(t).toFixed(1)}`).join(", ");
  return {total: percent(total), top};
}

const server = await web.serveFolder(join(build, "tecleo"));
const browser = await web.launch();
try {
  // From the start click to the first frame: the program loaded and waiting for the start.
  const firsts = [];
  for (let i = 0; i < 10; ++i) {
    const page = await web.open(browser, server.url, "tecleo", [], false);
    await web.waitFor(page, () => document.body.dataset.status === "ready", undefined, 30000);
    await page.click("#overlay");
    await web.waitFor(page, () => vgakit.firstFrame !== undefined);
    firsts.push(await page.evaluate(() => vgakit.firstFrame - vgakit.started));
    await page.close();
  }
  console.log(`Start click to first frame, tecleo, 10 loads: ${stats(firsts)}`);
  console.log("  " + target("start click to first frame, median", median(firsts), 100, "ms"));

  const log = [];
  const page = await web.open(browser, server.url, "tecleo", log);
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", (e) => keyTimes.push(e.timeStamp), true);
  });
  await web.waitLog(log, "Presione cualquier tecla");
  await web.sleep(500);
  const text = await cpuPercent(browser, 10);
  console.log(`Idle CPU, text screen (blinking cursor), 10 s: ${text.total.toFixed(2)}% ` +
              `(most: ${text.top})`);
  console.log("  " + target("idle CPU on the text screen", text.total, 3, "% of a core"));
  await web.tap(page, "KeyA");
  await web.sleep(500);
  const idle = await cpuPercent(browser, 10);
  console.log(`Idle CPU, mode 13h, 10 s: ${idle.total.toFixed(2)}% of a core ` +
              `(most: ${idle.top})`);
  console.log("  " + target("idle CPU in mode 13h", idle.total, 2, "% of a core"));

  const latencies = [];
  for (let i = 0; i < 40; ++i) {
    await web.tap(page, i % 2 ? "ArrowLeft" : "ArrowRight", 100);
    await web.sleep(150);
    latencies.push(await page.evaluate(() => {
      const t = keyTimes.at(-1);
      return vgakit.presents.find((p) => p >= t) - t;
    }));
  }
  console.log(`Key to presented frame, 40 presses: ${stats(latencies)}`);
  // 0.7 of a 70 Hz frame and one animation frame of the browser.
  console.log("  " + target("key to presented frame, median", median(latencies),
                            0.7 * 14.3 + 16.7, "ms"));
} finally {
  await browser.close();
  server.stop();
}
console.log(missed.length ? `MISSED ${missed.length} target(s): ${missed.join("; ")}`
                          : "every target met");
process.exitCode = missed.length ? 1 : 0;
