// A static server for a built page on 127.0.0.1 with the two headers that let the page use
// threads: node serve.mjs FOLDER [PORT [PAGE]] prints the address of PAGE, then serves until
// stopped. A port in use gives way to a free one.
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import {extname, join, normalize, resolve} from "node:path";

const root = resolve(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 0);
const page = process.argv[4] ?? "";
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

const server = createServer(async (req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
  const file = join(root, path.endsWith("/") ? join(path, "index.html") : path);
  const headers = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cache-Control": "no-store",
  };
  if (!file.startsWith(root)) {
    res.writeHead(403, headers).end();
    return;
  }
  try {
    const body = await readFile(file);
    res.writeHead(200, {...headers, "Content-Type": types[extname(file)] ?? "text/plain"});
    res.end(body);
  } catch {
    res.writeHead(404, headers).end("not found");
  }
});
server.on("error", (e) => {
  if (e.code !== "EADDRINUSE" || server.listening) throw e;
  server.listen(0, "127.0.0.1");
});
server.on("listening", () => console.log(`http://127.0.0.1:${server.address().port}/${page}`));
server.listen(port, "127.0.0.1");
