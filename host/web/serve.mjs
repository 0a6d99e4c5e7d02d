// A static server for a built page on 127.0.0.1 with the two headers that let the page use
// threads: node serve.mjs FOLDER [PORT [PAGE]] prints the address of PAGE, then serves until
// stopped. A port in use gives way to a free one. Only files inside FOLDER are served, after
// following links: a link that leads outside it is refused. A bad request gets its answer and
// the server goes on.
import {createServer} from "node:http";
import {readFile, realpath, stat} from "node:fs/promises";
import {realpathSync} from "node:fs";
import {extname, join, normalize, resolve, sep} from "node:path";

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
const headers = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cache-Control": "no-store",
};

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
  if (!(await stat(file)).isFile()) return res.writeHead(404, headers).end("not found");
  const body = await readFile(file);
  res.writeHead(200, {...headers, "Content-Type": types[extname(file)] ?? "text/plain"});
  res.end(body);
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
