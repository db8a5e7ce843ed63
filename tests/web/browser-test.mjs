// Plays the browser edition in headless chromium as a player would, and measures its budgets.
//   node browser-test.mjs BUILD_DIR SCRIPTS_DIR [OUT_DIR]
// BUILD_DIR holds the built page (build-web/), SCRIPTS_DIR the driver scripts (tests/app/);
// screenshots and dumps go to OUT_DIR. Exits non-zero on the first failed check.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.argv[2] ?? "build-web");
const scriptsDir = resolve(process.argv[3] ?? join(here, "../app"));
const outDir = resolve(process.argv[4] ?? join(buildDir, "browser-test"));
mkdirSync(outDir, { recursive: true });

const budgets = { downloadBytes: 12 * 1024 * 1024, hubMs: 4000, battleFps: 40 };
// The page is 1280 x 768 CSS pixels, the design size, so a design point (y up) is one pixel.
const view = { width: 1280, height: 768 };
const pagePoint = (x, y) => [x, view.height - y];

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}
// Times depend on how busy the machine is: they are measured and printed, and fail the run only
// when asked for (QM_WEB_BUDGETS=strict), as a benchmark would.
const strictTimes = process.env.QM_WEB_BUDGETS === "strict";
function budget(ok, what) {
  if (strictTimes) return check(ok, what);
  console.log(`${ok ? "ok  " : "OVER"} ${what}`);
  return ok;
}

function startServer() {
  const server = spawn(process.execPath, [join(here, "../../scripts/web-serve.mjs"), buildDir, "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((ok, fail) => {
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(chunk.toString());
      if (m) ok({ server, url: m[0] });
    });
    server.on("exit", (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, what, test, timeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(test);
    if (value) return Date.now() - start;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

const scene = (page) => page.evaluate(() => (window.Module && Module.game ? Module.game.scene() : ""));
const waitScene = (page, name, timeoutMs = 10000) =>
  waitFor(page, `scene ${name}`, new Function(`return window.Module && Module.game && Module.game.scene() === "${name}"`),
    timeoutMs);

// Every console error and uncaught exception fails the run; a page of ours logs none.
function watchConsole(page, errors) {
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
}

// Colour statistics of a screenshot, computed in the page (which decodes PNG for free).
async function pixels(page, png, probes) {
  return page.evaluate(async (b64, probes) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const data = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let dark = 0;
    for (let i = 0; i < data.length; i += 4 * 7) {
      colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
      if (data[i] + data[i + 1] + data[i + 2] < 30) dark++;
    }
    const at = probes.map(([x, y]) => {
      const i = (y * c.width + x) * 4;
      return [data[i], data[i + 1], data[i + 2]];
    });
    return { width: c.width, colours: colours.size, darkShare: dark / (data.length / 28), at };
  }, png.toString("base64"), probes);
}

function findNode(node, test) {
  if (!node) return null;
  if (test(node)) return node;
  for (const child of node.children ?? []) {
    const hit = findNode(child, test);
    if (hit) return hit;
  }
  return null;
}

// A node showing `file` whose anchor is within 2 points of (x, y), as the desktop test asks.
const hasPicture = (dump, file, x, y) =>
  !!findNode(dump.root, (n) => n.file === file && n.visible !== false && Math.abs(n.x - x) <= 2 && Math.abs(n.y - y) <= 2);
// A node named `name` that shows: it and every node above it visible and not transparent.
function shows(node, name, above = true) {
  if (!node) return false;
  const here = above && node.visible !== false && node.opacity !== 0;
  if (here && node.name === name) return true;
  return (node.children ?? []).some((c) => shows(c, name, here));
}
const labelTexts = (dump) => {
  const texts = [];
  findNode(dump.root, (n) => {
    if (n.kind === "Label" && n.text) texts.push(n.text);
    return false;
  });
  return texts;
};

// The mean time of a frame over `ms`, waiting for the GPU each frame (1: the game's frames,
// 2: one opaque screen cover in their place). Measured and printed, never a limit.
async function timeFrames(page, mode, ms) {
  await page.evaluate((mode) => Module.game.measure(mode), mode);
  await sleep(ms);
  return page.evaluate(() => {
    const m = Module.game.measured();
    Module.game.measure(0);
    return m;
  });
}
const drawing = {};

async function openPage(browser, url, errors, { scriptText, touch = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...view, hasTouch: touch });
  watchConsole(page, errors);
  if (scriptText !== undefined) {
    await page.evaluateOnNewDocument((text) => { window.qmScriptText = text; }, scriptText);
  }
  await page.goto(url);
  return page;
}

// Runs a driver script in the page and hands back its exit code and the files it wrote.
async function runScript(page, timeoutMs) {
  await waitFor(page, "the script to finish", () => window.qmScriptResult !== undefined, timeoutMs);
  const result = await page.evaluate(() => {
    const files = {};
    for (const [path, bytes] of Object.entries(window.qmOutputs ?? {})) {
      let text = "";
      for (const b of bytes) text += String.fromCharCode(b);
      files[path] = btoa(text);
    }
    return { code: window.qmScriptResult, files };
  });
  const files = {};
  for (const [path, b64] of Object.entries(result.files)) files[path] = Buffer.from(b64, "base64");
  return { code: result.code, files };
}

const { server, url } = await startServer();
const profileDir = mkdtempSync(join(tmpdir(), "quellmark-browser-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  userDataDir: profileDir,
  args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
    "--autoplay-policy=no-user-gesture-required", `--window-size=${view.width},${view.height}`],
});
// Nothing leaves this machine: a tab the game opens elsewhere gets an empty answer.
browser.on("targetcreated", async (t) => {
  if (t.type() !== "page") return;
  const p = await t.page();
  if (!p) return;
  await p.setRequestInterception(true).catch(() => {});
  p.on("request", (r) => (r.url().startsWith(url) ? r.continue() : r.respond({ status: 204, body: "" })).catch(() => {}));
});
const errors = [];
try {
  // 1. A first visit on an empty browser profile: the download, the hub, a click on BATTLE.
  {
    const page = await browser.newPage();
    await page.setViewport(view);
    watchConsole(page, errors);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    const urls = new Map();
    let downloaded = 0;
    cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
    cdp.on("Network.loadingFinished", (e) => {
      if (/\/(index\.(js|wasm)|content\.(js|data))$/.test(urls.get(e.requestId) ?? "")) downloaded += e.encodedDataLength;
    });
    const start = Date.now();
    await page.goto(url);
    await waitScene(page, "SceneMaps", 20000);
    const hubMs = Date.now() - start;
    budget(hubMs <= budgets.hubMs, `page open to hub: ${hubMs} ms (budget ${budgets.hubMs} ms)`);
    check(downloaded > 0 && downloaded <= budgets.downloadBytes,
      `download: ${(downloaded / 1048576).toFixed(2)} MB compressed (budget ${budgets.downloadBytes / 1048576} MB)`);

    const licences = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="license"]');
      if (!link) return "";
      const answer = await fetch(link.href);
      return answer.ok ? answer.text() : "";
    });
    check(licences.includes("Bitstream") && licences.includes("FreeType") && licences.includes("Zlib"),
      "the page's licence link names the font's and the compiled-in libraries' licences");

    await sleep(800);  // the hub's entrance animations settle
    const hub = await page.screenshot({ path: join(outDir, "hub.png") });
    // The BATTLE button's orange face beside its icon, the money coin's green.
    const p = await pixels(page, hub, [pagePoint(1035, 724), pagePoint(20, 740)]);
    const [battle, money] = p.at;
    check(p.width === view.width && p.colours > 400 && p.darkShare < 0.5,
      `hub screenshot is a full picture (${p.colours} colours, ${(p.darkShare * 100).toFixed(0)} % dark)`);
    check(battle[0] > 180 && battle[1] > 60 && battle[1] < 190 && battle[2] < 110,
      `hub BATTLE button is orange (${battle})`);
    check(money[1] > 150 && money[1] > money[0] + 60 && money[1] > money[2] + 60, `hub money coin is green (${money})`);

    drawing.hub = await timeFrames(page, 1, 1000);
    // A phone held upright: the picture keeps its shape, centred between black bars.
    await page.setViewport({ width: 480, height: 800 });
    await sleep(300);
    const upright = await page.screenshot({ path: join(outDir, "hub-upright.png") });
    const game = Math.round(480 * 768 / 1280);  // the picture's height at the page's width
    const bar = Math.floor((800 - game) / 2);
    const u = await pixels(page, upright, [[240, bar / 2], [240, 800 - bar / 2], [240, 400], [10, 400]].map(
      ([x, y]) => [Math.round(x), Math.round(y)]));
    const black = ([r, g, b]) => r + g + b < 15;
    check(u.width === 480 && black(u.at[0]) && black(u.at[1]) && !black(u.at[2]),
      `an upright page letterboxes the game (bars ${u.at[0]} / ${u.at[1]}, middle ${u.at[2]})`);
    // A phone's pixel ratio of 3: the canvas holds the design size at twice over, no more.
    await page.setViewport({ ...view, deviceScaleFactor: 3 });
    await sleep(300);
    const store = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const sharp = await page.screenshot({ clip: { x: 1000, y: 30, width: 80, height: 30 } });
    const [face] = (await pixels(page, sharp, [[105, 45]])).at;
    check(store[0] === 2 * view.width && store[1] === 2 * view.height && face[0] > 180 && face[2] < 110,
      `at pixel ratio 3 the canvas is ${store.join(" x ")} and still shows the hub (${face})`);
    await page.setViewport(view);
    await sleep(300);

    await page.mouse.click(...pagePoint(1140, 720));
    await waitScene(page, "SceneLevel", 5000);
    check(true, "a click on BATTLE opens world select");
    await page.close();
  }

  // 2. The first game loop, played by the same script as on the desktop: a battle won by taps.
  let hubTexts;
  {
    const text = readFileSync(join(scriptsDir, "first_game_loop.txt"), "utf8")
      .replace(/^quit$/m, "dump hub.json\nquit");
    const page = await openPage(browser, `${url}?seed=7&host=grant`, errors, { scriptText: text });
    const start = Date.now();
    const { code, files } = await runScript(page, 120000);
    check(code === 0, `first game loop script ended with ${code} in ${((Date.now() - start) / 1000).toFixed(1)} s`);
    for (const [path, body] of Object.entries(files)) writeFileSync(join(outDir, path), body);
    const victory = JSON.parse(files["victory.json"] ?? "{}");
    const levels = JSON.parse(files["levels.json"] ?? "{}");
    check(hasPicture(victory, "end/bsl.png", 640, 192) && hasPicture(victory, "end/button_x2.png", 456, 192),
      "the battle was won: the victory panel shows its buttons");
    check(hasPicture(levels, "world/ii00.png", 240, 580) && hasPicture(levels, "world/ii01.png", 440, 580),
      "world select shows level 01 passed and level 02 open");
    hubTexts = labelTexts(JSON.parse(files["hub.json"] ?? "{}"));
    check(hubTexts.includes("210"), `the hub shows the money won (${hubTexts.slice(0, 4).join(", ")})`);
    await page.close();
  }

  // 3. A reload on the same browser profile finds the saved game.
  {
    const page = await openPage(browser, url, errors, { scriptText: "wait 2.5\nexpect-scene SceneMaps\ndump hub.json\n" });
    const { code, files } = await runScript(page, 20000);
    const texts = labelTexts(JSON.parse(files["hub.json"] ?? "{}"));
    check(code === 0 && texts.includes("210"), `after a reload the hub shows the saved money (${texts.slice(0, 4).join(", ")})`);
    // Damage the stored profile, as a broken disk or a meddling extension might.
    await page.evaluate(() => {
      Module.FS.writeFile("/save/profile.db", "this is not a database, only what is left of one");
      return new Promise((done) => Module.FS.syncfs(false, done));
    });
    await page.close();
  }

  // 4. The damaged store is set aside, never deleted, and the game starts afresh. This script comes
  // by address, served beside the page, and takes a screenshot with the game's own renderer.
  {
    const script = "wait 2.5\nexpect-scene SceneMaps\ndump hub.json\nscreenshot fresh-hub.png\n";
    writeFileSync(join(outDir, "fresh_hub.txt"), script);
    const served = relative(buildDir, join(outDir, "fresh_hub.txt"));
    const byAddress = !served.startsWith("..");
    const page = await openPage(browser, byAddress ? `${url}?script=${encodeURIComponent(served)}` : url, errors,
      byAddress ? {} : { scriptText: script });
    const { code, files } = await runScript(page, 20000);
    const png = files["fresh-hub.png"];
    check(png?.subarray(1, 4).toString() === "PNG" && png.length > 100000,
      `a script screenshot comes back from the page (${png ? (png.length / 1024).toFixed(0) + " KiB PNG" : "none"})`);
    if (png) writeFileSync(join(outDir, "fresh-hub.png"), png);
    const texts = labelTexts(JSON.parse(files["hub.json"] ?? "{}"));
    const kept = await page.evaluate(() => Module.FS.readdir("/save").filter((f) => f.startsWith("profile.db.corrupt-")));
    check(code === 0 && texts.includes("200") && kept.length === 1,
      `a damaged store is kept aside (${kept.join(", ")}) and the hub starts afresh (${texts.slice(0, 4).join(", ")})`);
    await page.close();
  }

  // 5. The sandbox host's own overlays: the double reward paid by an advert watched to the end, a
  // pack bought in the shop, and both still there after a reload (the profile now holds the fresh
  // start of step 4, as the grant host's run of step 2 did).
  {
    const watched = "tap 456 192\nwait 0.5\ndump advert.json\nwait 3\ntap 640 112\nwait 0.2\n";
    const buy = "dump hub.json\ntap 1220 268\nwait 0.5\nexpect-scene SceneShop\ntap 232 492\nwait 0.3\n" +
      "dump purchase.json\ntap 520 292\nwait 0.3\n";
    const text = readFileSync(join(scriptsDir, "first_game_loop.txt"), "utf8")
      .replace(/^tap 456 192\nwait 0\.2\n/m, watched).replace(/^quit$/m, buy);
    const page = await openPage(browser, `${url}?seed=7&host=sandbox`, errors, { scriptText: text });
    const { code, files } = await runScript(page, 120000);
    for (const [path, body] of Object.entries(files)) writeFileSync(join(outDir, `sandbox-${path}`), body);
    const advert = labelTexts(JSON.parse(files["advert.json"] ?? "{}"));
    const offer = labelTexts(JSON.parse(files["purchase.json"] ?? "{}"));
    const paid = labelTexts(JSON.parse(files["hub.json"] ?? "{}"));
    check(code === 0 && advert.includes("Sandbox advertisement") && paid.includes(hubTexts?.[2] ?? "210"),
      `an advert watched to the end pays the double reward (${paid.slice(0, 4).join(", ")})`);
    const dialog = offer.indexOf("Sandbox purchase: no money is charged");
    check(dialog >= 0, `the shop's pack opens the sandbox purchase (${offer[dialog + 1] ?? "none"})`);
    await page.close();

    const again = await openPage(browser, url, errors, { scriptText: "wait 2.5\nexpect-scene SceneMaps\ndump hub.json\n" });
    const reloaded = await runScript(again, 20000);
    const texts = labelTexts(JSON.parse(reloaded.files["hub.json"] ?? "{}"));
    const expected = String(Number(paid[2] ?? 0) + 3000);
    check(reloaded.code === 0 && texts.includes(expected),
      `after a reload the hub shows the reward and the pack bought (${texts.slice(0, 4).join(", ")}; ${expected} expected)`);
    await again.close();
  }

  // 6. A battle in real time: its frame rate, and a look at it.
  {
    const page = await openPage(browser, `${url}?battle=0,0&seed=3`, errors, { touch: true });
    await waitScene(page, "ScenePlay", 15000);
    await sleep(1500);
    // The frames that count are the ones that reach the canvas, all of them while things move.
    const sample = () => page.evaluate(() => [performance.now(), Module.game.ticks(), Module.game.sent()]);
    const before = await sample();
    await sleep(4000);
    const after = await sample();
    const seconds = (after[0] - before[0]) / 1000;
    const steps = (after[1] - before[1]) / seconds;
    const frames = (after[2] - before[2]) / seconds;
    budget(steps >= budgets.battleFps * 0.95 && frames >= budgets.battleFps * 0.95,
      `battle: ${steps.toFixed(1)} steps and ${frames.toFixed(1)} frames drawn a second (budget ${budgets.battleFps})`);
    drawing.battle = await timeFrames(page, 1, 1500);
    drawing.cover = await timeFrames(page, 2, 1000);
    await sleep(100);
    const shot = await page.screenshot({ path: join(outDir, "battle.png") });
    const p = await pixels(page, shot, [pagePoint(640, 700), pagePoint(640, 60)]);
    check(p.colours > 300 && p.darkShare < 0.6,
      `battle screenshot is a full picture (${p.colours} colours, ${(p.darkShare * 100).toFixed(0)} % dark)`);

    // Two fingers as on a phone: one holds the aim while the other taps the pause button.
    const dump = () => page.evaluate(() => Module.game.dump());
    const pauseButton = findNode((await dump()).root, (n) => n.name === "pause");
    // A start lists the fingers down, an end the fingers that lift.
    const cdp = await page.createCDPSession();
    const touch = (type, fingers) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: fingers });
    const finger = (id, [x, y]) => ({ id, x, y });
    const aim = finger(1, pagePoint(430, 250));
    const pauseAt = finger(2, pagePoint(pauseButton.x, pauseButton.y));
    await touch("touchStart", [aim]);
    await sleep(200);
    await touch("touchStart", [aim, pauseAt]);
    await sleep(100);
    await touch("touchEnd", [pauseAt]);
    await sleep(300);
    check(shows((await dump()).root, "pausePanel"), "a second finger taps pause while the first holds the aim");
    await touch("touchEnd", [aim]);
    await page.mouse.click(...pagePoint(880, 640));  // the panel's close button
    await sleep(300);
    check(!shows((await dump()).root, "pausePanel"), "the pause panel closes again");

    // A hidden tab stops the game and opens the pause panel for the player's return.
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await sleep(100);
    const hiddenAt = await page.evaluate(() => Module.game.ticks());
    await sleep(600);
    const stillAt = await page.evaluate(() => Module.game.ticks());
    await setHidden(false);
    await sleep(300);
    check(stillAt === hiddenAt && shows((await dump()).root, "pausePanel"),
      `a hidden tab stops the battle (${stillAt - hiddenAt} steps while hidden) and shows the pause panel`);

    // The paused battle is still: its frames are drawn but not sent again, and the canvas keeps
    // its picture.
    await sleep(500);  // the panel's entrance settles
    const counts = () => page.evaluate(() => [Module.game.draws(), Module.game.sent()]);
    const [drawn0, sent0] = await counts();
    drawing.paused = await timeFrames(page, 1, 1500);
    const [drawn1, sent1] = await counts();
    const paused = await page.screenshot({ path: join(outDir, "battle-paused.png") });
    const pp = await pixels(page, paused, [pagePoint(640, 284)]);
    check(drawn1 - drawn0 >= 30 && sent1 - sent0 <= (drawn1 - drawn0) / 10 && pp.colours > 300 && pp.darkShare < 0.6,
      `a paused battle sends ${sent1 - sent0} of its ${drawn1 - drawn0} frames and still shows (${pp.colours} colours)`);

    // The panel's store link opens in a new tab, which is refused its way out of this machine.
    const opened = new Promise((found) => browser.on("targetcreated", (t) => found(t)));
    let tab = null;
    // A busy machine may swallow a tap as a phone does; a player taps once more.
    for (let tries = 0; tries < 3 && !tab; tries++) {
      await page.mouse.click(...pagePoint(640, 284));  // more games
      tab = await Promise.race([opened, sleep(2500).then(() => null)]);
    }
    const tabUrl = tab ? tab.url() : "";
    check(/^https:\/\/play\.google\.com\//.test(tabUrl), `a store link opens in a new tab (${tabUrl || "none"})`);
    if (tab && tab.type() === "page") await (await tab.page())?.close();
    await page.close();
  }
  // What a frame costs against covering the screen once, with the browser's software WebGL.
  const [coverMs] = drawing.cover ?? [0];
  const cost = (what, [ms, frames] = [0, 0]) =>
    `${what} ${ms.toFixed(2)} ms (${coverMs > 0 ? (ms / coverMs).toFixed(2) : "?"} covers, ${frames} frames)`;
  console.log(`info drawing: one screen cover ${coverMs.toFixed(2)} ms (${drawing.cover?.[1] ?? 0} frames); ` +
    [cost("battle", drawing.battle), cost("paused battle", drawing.paused), cost("hub", drawing.hub)].join("; "));
  check(errors.length === 0, `the console holds no error${errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""}`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.kill();
  rmSync(profileDir, { recursive: true, force: true });
}
console.log(failures === 0 ? "browser tests passed" : `${failures} browser check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
