// node single_file.mjs PAGE OUT: the page of a build without threads as one HTML file, OUT, that
// runs from disk (file://) and from any server: the program's script inline, its wasm and its
// preloaded files in base64 beside it. A threaded build cannot be one file: its worker is another.
import {existsSync, readFileSync, writeFileSync} from "node:fs";
import {dirname, join} from "node:path";

const [pageFile, out] = process.argv.slice(2);
const page = readFileSync(pageFile, "utf8");
const tag = page.match(/<script src="([^"]+)\.js"><\/script>/);
if (!tag) throw new Error(`${pageFile}: no program script in the page`);
const base = join(dirname(pageFile), tag[1]);
if (existsSync(base + ".worker.js"))
  throw new Error(`${pageFile}: a threaded build runs a worker of its own; build it with --asyncify`);
const b64 = (file) => readFileSync(file).toString("base64");
const bytes = "(s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0))";
let inline = `Module.wasmBinary = (${bytes})("${b64(base + ".wasm")}");\n`;
if (existsSync(base + ".data"))
  inline += `{ const data = (${bytes})("${b64(base + ".data")}").buffer;\n` +
            `  Module.getPreloadedPackage = () => data; }\n`;
// A closing tag inside the script would end it early.
const script = readFileSync(base + ".js", "utf8").replaceAll("</script", "<\\/script");
writeFileSync(out, page.replace(tag[0], () => `<script>\n${inline}${script}\n</script>`));
