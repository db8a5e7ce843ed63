// Serves the browser edition from one folder on 127.0.0.1, gzip-compressed where the browser
// takes it (the .gz files the build wrote beside the originals).
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? "build-web");
const port = Number(process.argv[3] ?? 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain; charset=utf-8", ".png": "image/png",
  ".json": "application/json",
};

function fileAt(path) {
  try {
    return statSync(path).isFile();
  } catch {
    return false;
  }
}

const server = createServer((req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  // Nothing outside the served folder, whatever the address says.
  if (!file.startsWith(root + sep) || !fileAt(file) || (req.method !== "GET" && req.method !== "HEAD")) {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-cache" };
  let body = file;
  // A compressed copy older than its original (a rebuild without packing) is not served.
  if (/\bgzip\b/.test(req.headers["accept-encoding"] ?? "") && fileAt(file + ".gz") &&
      statSync(file + ".gz").mtimeMs >= statSync(file).mtimeMs) {
    body = file + ".gz";
    headers["Content-Encoding"] = "gzip";
    headers["Vary"] = "Accept-Encoding";
  }
  headers["Content-Length"] = statSync(body).size;
  res.writeHead(200, headers);
  if (req.method === "HEAD") res.end();
  else createReadStream(body).pipe(res);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`Quellmark in the browser: http://127.0.0.1:${server.address().port}/`);
});
