// SPDX-License-Identifier: MIT
// Runs before the game starts (linked in with --pre-js): the preferences
// folder lives in the browser's IndexedDB, read back before main() runs and
// written there after every change of the preferences.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL's folder for the game's own files (SDL_GetPrefPath) is under /libsdl.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('preferences');
  FS.syncfs(true, function (err) {
    if (err) console.warn('handspa: the stored preferences could not be read: ' + err);
    removeRunDependency('preferences');
  });
});

// Called by the game after each write. Writes that come while one is under
// way are gathered into the next.
(function () {
  var busy = false, again = false;
  Module.syncPreferences = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('handspa: the preferences could not be stored: ' + err);
      busy = false;
      if (again) {
        again = false;
        Module.syncPreferences();
      }
    });
  };
})();
