// The page's side of the browser backend, linked into the game's module.
mergeInto(LibraryManager.library, {
  // Copies the save folder to IndexedDB; tells the game through qm_flush_done once it is stored.
  // SDL's own page code calls the two helpers named here, which nothing else would pull in.
  qm_js_flush__deps: ["$autoResumeAudioContext", "$dynCall"],
  qm_js_flush: function () {
    FS.syncfs(false, function (err) {
      if (err) console.warn("saving the profile to the browser's storage failed: " + err);
      Module["_qm_flush_done"](err ? 0 : 1);
    });
  },
  // A file an automation script wrote (a screenshot, a dump), for whoever drives the page.
  qm_js_file_written: function (path) {
    if (Module["onFileWritten"]) Module["onFileWritten"](UTF8ToString(path));
  },
  // The automation script ended with this exit code.
  qm_js_finished: function (code) {
    if (Module["onScriptFinished"]) Module["onScriptFinished"](code);
  },
  // The canvas's pixels per page pixel, as SDL asks for them when the page opens or resizes: the
  // device's, but no more than draws the design size (1280 x 768) at twice over in the letterboxed
  // picture. A phone at ratio 3 would otherwise fill a backing store far beyond what it can show.
  emscripten_get_device_pixel_ratio: function () {
    const device = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    const canvas = Module["canvas"];
    const w = (canvas && canvas.clientWidth) || innerWidth;
    const h = (canvas && canvas.clientHeight) || innerHeight;
    const scale = Math.min(w / 1280, h / 768);
    return scale > 0 ? Math.min(device, Math.max(1.0, 2.0 / scale)) : device;
  },
  // The game has ended (its quit button): the page offers to start again.
  qm_js_game_ended: function () {
    if (Module["onGameEnded"]) Module["onGameEnded"]();
  },
});
