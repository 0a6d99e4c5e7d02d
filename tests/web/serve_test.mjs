// The page's server (host/web/serve.mjs) under bad requests and links: every request gets an
// answer and the server lives on; links inside the folder are followed, links out are refused;
// it listens on 127.0.0.1 alone. Run: node --test tests/web/serve_test.mjs
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync} from "node:fs";
import {connect} from "node:net";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";

const serve = join(dirname(fileURLToPath(import.meta.url)), "../../host/web/serve.mjs");
const work = mkdtempSync(join(tmpdir(), "vgakit-serve-"));
const folder = join(work, "site");
let child, port;

before(async () => {
  mkdirSync(join(folder, "sub"), {recursive: true});
  writeFileSync(join(folder, "index.html"), "home");
  writeFileSync(join(folder, "sub", "a.js"), "inside");
  writeFileSync(join(work, "secret.txt"), "outside");
  mkdirSync(join(work, "site-other"));
  writeFileSync(join(work, "site-other", "x.txt"), "a sibling whose name starts as the folder's");
  symlinkSync(join(work, "secret.txt"), join(folder, "out.txt"));
  symlinkSync("/etc", join(folder, "etc"));
  symlinkSync("sub/a.js", join(folder, "in.js"));
  child = spawn(process.execPath, [serve, folder], {stdio: ["ignore", "pipe", "inherit"]});
  const url = await new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`the server ended with ${code}`)));
    child.stdout.once("data", (d) => resolve(String(d).trim()));
  });
  port = Number(new URL(url).port);
});

after(() => {
  child?.kill();
  rmSync(work, {recursive: true, force: true});
});

// The status of one raw request line, as a client may send it.
function status(target, host = "127.0.0.1") {
  return new Promise((resolve, reject) => {
    const socket = connect(port, host, () =>
      socket.write(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let reply = "";
    socket.on("data", (d) => (reply += d));
    socket.on("end", () => resolve(Number(reply.split(" ")[1])));
    socket.on("error", reject);
  });
}

test("every request gets an answer and the server lives on", async () => {
  const cases = [
    ["/%", 400], ["//", 200], ["/%E0%A4%A", 400], ["/a%00b", 400], ["/missing", 404],
    ["/sub", 404], ["/sub/a.js?x=1", 200], ["/../secret.txt", 404 /* the root's own, which has none */],
    ["/%2e%2e/secret.txt", 404], ["/..%2fsecret.txt", 404], ["/../site-other/x.txt", 404],
  ];
  for (const [target, want] of cases) assert.equal(await status(target), want, target);
  assert.equal(child.exitCode, null);
  assert.equal(await status("/"), 200);
});

test("links are followed inside the folder and refused out of it", async () => {
  assert.equal(await status("/in.js"), 200);
  assert.equal(await status("/out.txt"), 403);
  assert.equal(await status("/etc/hostname"), 403);
  assert.equal(await status("/etc/passwd"), 403);
});

test("it listens on 127.0.0.1 alone", async () => {
  await assert.rejects(status("/", "::1"));
});
