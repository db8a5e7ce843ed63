// Runs inside the game's module before main: the save folder from IndexedDB, an optional
// automation script, and what keeps the page's own gestures off the canvas.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("qm-save");
  FS.syncfs(true, function (err) {
    // An unreadable store starts the game on an empty folder; the game itself sets a damaged
    // profile aside, as on the desktop.
    if (err) console.warn("the browser's saved game could not be read: " + err);
    removeRunDependency("qm-save");
  });

  const script = Module.scriptText !== undefined ? Promise.resolve(Module.scriptText)
    : Module.scriptUrl ? fetch(Module.scriptUrl).then(function (r) {
        if (!r.ok) throw new Error(Module.scriptUrl + ": " + r.status);
        return r.text();
      }) : null;
  if (script) {
    addRunDependency("qm-script");
    script.then(function (text) {
      FS.writeFile("/script.txt", text);
      Module.arguments.push("--script", "/script.txt");
    }, function (err) {
      console.error("cannot load the script: " + err.message);
    }).finally(function () { removeRunDependency("qm-script"); });
  }

  const canvas = Module.canvas;
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  // Pinch and double-tap zoom, pull-to-refresh and page scrolling stay off the game.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "gesturechange"]) {
    canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  }
  canvas.addEventListener("wheel", function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  // Browsers start sound only from a gesture, and a phone counts the end of a touch, not its start.
  for (const type of ["touchend", "pointerup", "keydown"]) {
    document.addEventListener(type, function () {
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === "suspended" && document.visibilityState === "visible") audio.resume();
    }, true);
  }
  document.addEventListener("visibilitychange", function () {
    // Last chance before a closed tab: copy the save folder out once more.
    if (document.visibilityState === "hidden") FS.syncfs(false, function () {});
  });
});

// What the page and its tests may read about the running game.
Module.game = {
  scene: function () { return runtimeInitialized ? UTF8ToString(Module["_qm_scene"]()) : ""; },
  ticks: function () { return runtimeInitialized ? Module["_qm_ticks"]() : 0; },
  draws: function () { return runtimeInitialized ? Module["_qm_draws"]() : 0; },
  sent: function () { return runtimeInitialized ? Module["_qm_sent"]() : 0; },
  // Frame timing for measurements: measure(1) times the game's frames, measure(2) draws one
  // screen cover in their place, measure(0) stops; measured() gives [mean ms, frames].
  measure: function (mode) { Module["_qm_measure"](mode); },
  measured: function () { return [Module["_qm_measured_ms"](), Module["_qm_measured_frames"]()]; },
  dump: function () { return runtimeInitialized ? JSON.parse(UTF8ToString(Module["_qm_dump"]())) : null; },
};
