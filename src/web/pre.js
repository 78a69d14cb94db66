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

// Called by the game after each write. Another tab of the game may have
// stored its own changes since this one read the folder: under a lock that
// every tab of the page takes (the Web Locks API), what IndexedDB holds is
// read back, the game writes this run's changes over it
// (handspa_prefs_rewrite), and the folder goes back to IndexedDB; then the
// game forgets the changes stored (handspa_prefs_stored). Writes that come
// while one is under way are gathered into the next.
(function () {
  var busy = false, again = false;
  // The stored files that differ from this tab's copies, read back. Unlike
  // FS.syncfs(true) this leaves the files only this tab has (the folder of a
  // first write, not stored yet).
  function readBack(callback) {
    var mount = FS.lookupPath('/libsdl').node.mount;
    IDBFS.getLocalSet(mount, function (err, local) {
      if (err) return callback(err);
      IDBFS.getRemoteSet(mount, function (err, remote) {
        if (err) return callback(err);
        var mine = {};
        Object.keys(local.entries).forEach(function (path) {
          if (remote.entries[path]) mine[path] = local.entries[path];
        });
        IDBFS.reconcile(remote, {type: 'local', entries: mine}, callback);
      });
    });
  }
  function locked(work) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('handspa-preferences', function () {
        return new Promise(work);
      });
    } else {
      work(function () {});
    }
  }
  Module.syncPreferences = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    locked(function (done) {
      readBack(function (err) {
        if (err) console.warn('handspa: the stored preferences could not be read again: ' + err);
        var upTo = Module._handspa_prefs_rewrite ? Module._handspa_prefs_rewrite() : 0;
        FS.syncfs(false, function (err) {
          if (err) {
            console.warn('handspa: the preferences could not be stored: ' + err);
          } else if (Module._handspa_prefs_stored) {
            Module._handspa_prefs_stored(upTo);
          }
          done();
          busy = false;
          if (again) {
            again = false;
            Module.syncPreferences();
          }
        });
      });
    });
  };
})();
