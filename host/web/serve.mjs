// A static server for a built page on 127.0.0.1 with the two headers that let the page use
// threads: node serve.mjs FOLDER [PORT [PAGE]] prints the address of PAGE, then serves until
// stopped. A port in use gives way to a free one. Only files inside FOLDER are served, after
// following links: a link that leads outside it is refused. A bad request gets its answer and
// the server goes on. Files go gzipped to a browser that takes it; the browser keeps them and
// asks again only whether they changed (ETag, Last-Modified), so that a rebuilt page is seen at
// the next load and an unchanged one is not sent twice.
import {createServer} from "node:http";
import {readFile, realpath, stat} from "node:fs/promises";
import {realpathSync} from "node:fs";
import {extname, join, normalize, resolve, sep} from "node:path";
import {promisify} from "node:util";
import {gzip} from "node:zlib";

const root = realpathSync(resolve(process.argv[2] ?? "."));
const port = Number(process.argv[3] ?? 0);
const page = process.argv[4] ?? "";
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};
const packed = new Set([".png"]);  // already compressed: gzip would only cost time
const headers = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cache-Control": "no-cache",
};
const gzipped = promisify(gzip);
const zipped = new Map();  // file -> {tag, body}: each version compressed once

// The request's path decoded, or null when it is not one ("/%", a NUL).
function requestPath(url) {
  const path = url.split(/[?#]/, 1)[0];
  if (!path.startsWith("/")) return null;
  try {
    const decoded = decodeURIComponent(path);
    return decoded.includes("\0") ? null : decoded;
  } catch {
    return null;
  }
}

// Whether Accept-Encoding takes gzip: named, or by "*", with a weight above 0.
function takesGzip(accept = "") {
  let weight = 0;
  for (const part of accept.toLowerCase().split(",")) {
    const [coding, ...params] = part.trim().split(";").map((s) => s.trim());
    const q = params.find((p) => p.startsWith("q="));
    const w = q === undefined ? 1 : Number(q.slice(2));
    if (coding === "gzip") return w > 0;
    if (coding === "*") weight = w;
  }
  return weight > 0;
}

// Whether the browser's copy is the file's current version.
function fresh(req, tag, modified) {
  const match = req.headers["if-none-match"];
  if (match !== undefined)
    return match.split(",").some((t) => t.trim() === tag || t.trim() === "*");
  const since = Date.parse(req.headers["if-modified-since"] ?? "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

async function answer(req, res) {
  const path = requestPath(req.url ?? "");
  if (path === null) return res.writeHead(400, headers).end("bad request");
  const wanted = join(root, normalize(path.endsWith("/") ? join(path, "index.html") : path));
  let file;
  try {
    file = await realpath(wanted);
  } catch {
    return res.writeHead(404, headers).end("not found");
  }
  if (file !== root && !file.startsWith(root + sep)) return res.writeHead(403, headers).end();
  const info = await stat(file);
  if (!info.isFile()) return res.writeHead(404, headers).end("not found");
  // Weak: the gzipped and the plain body are the same file.
  const tag = `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
  const compress = !packed.has(extname(file)) && takesGzip(req.headers["accept-encoding"]);
  const common = {...headers, "ETag": tag, "Last-Modified": info.mtime.toUTCString(),
                  "Vary": "Accept-Encoding"};
  if (fresh(req, tag, info.mtimeMs)) return res.writeHead(304, common).end();
  let body;
  if (compress) {
    const kept = zipped.get(file);
    body = kept?.tag === tag ? kept.body : await gzipped(await readFile(file));
    zipped.set(file, {tag, body});
    common["Content-Encoding"] = "gzip";
  } else {
    body = await readFile(file);
  }
  res.writeHead(200, {...common, "Content-Type": types[extname(file)] ?? "text/plain",
                      "Content-Length": body.length});
  res.end(req.method === "HEAD" ? undefined : body);
}

const server = createServer((req, res) =>
  answer(req, res).catch(() => {
    if (!res.headersSent) res.writeHead(500, headers);
    res.end();
  }));
server.on("error", (e) => {
  if (e.code !== "EADDRINUSE" || server.listening) throw e;
  server.listen(0, "127.0.0.1");
});
server.on("listening", () => console.log(`http://127.0.0.1:${server.address().port}/${page}`));
server.listen(port, "127.0.0.1");
