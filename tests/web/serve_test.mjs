// The page's server (host/web/serve.mjs) under bad requests and links: every request gets an
// answer and the server lives on; links inside the folder are followed, links out are refused;
// it listens on 127.0.0.1 alone; it gzips for a client that takes it, and answers a client's
// copy of the current file with 304. Run: node --test tests/web/serve_test.mjs
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, utimesSync, writeFileSync} from "node:fs";
import http from "node:http";
import {connect} from "node:net";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {gunzipSync} from "node:zlib";

const serve = join(dirname(fileURLToPath(import.meta.url)), "../../host/web/serve.mjs");
const work = mkdtempSync(join(tmpdir(), "vgakit-serve-"));
const folder = join(work, "site");
const script = "vgakit.present();\n".repeat(200);
let child, port;

before(async () => {
  mkdirSync(join(folder, "sub"), {recursive: true});
  writeFileSync(join(folder, "index.html"), "home");
  writeFileSync(join(folder, "sub", "a.js"), "inside");
  writeFileSync(join(folder, "big.js"), script);
  writeFileSync(join(folder, "p.png"), "a picture, compressed already");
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

// A GET with `headers`: {status, headers, body} (the body as sent).
async function get(path, headers = {}) {
  const r = await fetch(`http://127.0.0.1:${port}${path}`, {headers});
  return {status: r.status, headers: r.headers, body: Buffer.from(await r.arrayBuffer())};
}

// fetch would take the gzip off itself: node:http gives the body as sent.
function raw(path, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({host: "127.0.0.1", port, path, headers}, (r) => {
      const parts = [];
      r.on("data", (d) => parts.push(d));
      r.on("end", () => resolve({status: r.statusCode, headers: r.headers,
                                 body: Buffer.concat(parts)}));
    }).on("error", reject);
  });
}

test("gzip goes to a client that takes it, and to no other", async () => {
  const cases = [
    ["/big.js", "gzip, deflate, br", true], ["/big.js", "br;q=1, GZIP;q=0.5", true],
    ["/big.js", "*", true], ["/big.js", "gzip;q=0", false], ["/big.js", "gzip;q=0, *", false],
    ["/big.js", "deflate", false], ["/big.js", "*;q=0", false], ["/big.js", undefined, false],
    ["/p.png", "gzip", false],
  ];
  for (const [path, accept, zipped] of cases) {
    const r = await raw(path, accept === undefined ? {} : {"accept-encoding": accept});
    const what = `${path} with ${accept}`;
    assert.equal(r.status, 200, what);
    assert.equal(r.headers["content-encoding"], zipped ? "gzip" : undefined, what);
    assert.match(r.headers.vary ?? "", /accept-encoding/i, what);
    assert.equal(Number(r.headers["content-length"]), r.body.length, what);
    const body = zipped ? gunzipSync(r.body) : r.body;
    assert.equal(String(body), path === "/big.js" ? script : "a picture, compressed already");
    if (zipped) assert.ok(r.body.length < script.length / 10, what);
  }
});

test("a copy that is current gets 304, a changed file its new body", async () => {
  const first = await raw("/big.js", {"accept-encoding": "gzip"});
  const tag = first.headers.etag, modified = first.headers["last-modified"];
  assert.ok(tag && modified);
  assert.doesNotMatch(first.headers["cache-control"], /no-store/);
  const cases = [
    [{"if-none-match": tag}, 304], [{"if-none-match": `"other", ${tag}`}, 304],
    [{"if-none-match": '"other"'}, 200], [{"if-modified-since": modified}, 304],
    [{"if-modified-since": new Date(Date.parse(modified) - 1000).toUTCString()}, 200],
    // The tag decides when both are sent.
    [{"if-none-match": '"other"', "if-modified-since": modified}, 200],
  ];
  for (const [headers, want] of cases) {
    const r = await raw("/big.js", {"accept-encoding": "gzip", ...headers});
    assert.equal(r.status, want, JSON.stringify(headers));
    if (want === 304) {
      assert.equal(r.body.length, 0);
      assert.equal(r.headers.etag, tag);
      assert.equal(r.headers["cross-origin-embedder-policy"], "require-corp");
    }
  }
  writeFileSync(join(folder, "big.js"), script + "// rebuilt\n");
  utimesSync(join(folder, "big.js"), new Date(), new Date(Date.now() + 5000));
  const changed = await get("/big.js", {"if-none-match": tag, "if-modified-since": modified});
  assert.equal(changed.status, 200);
  assert.notEqual(changed.headers.get("etag"), tag);
  assert.equal(String(changed.body), script + "// rebuilt\n");
});
