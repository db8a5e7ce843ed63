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
  // The game has ended (its quit button): the page offers to start again.
  qm_js_game_ended: function () {
    if (Module["onGameEnded"]) Module["onGameEnded"]();
  },
});
