// Runs inside lapswap.js before the program starts: the player's data folder
// lives on IndexedDB, read in before main and written out after every save.
'use strict';
(function () {
  const dataDir = '/lapswap';
  Module['arguments'] = ['--data-dir', dataDir];
  // Two developer options of the command line also work from the page's
  // address: ?autoplay (a bot plays) and ?seed=N.
  const query = new URLSearchParams(location.search);
  if (query.has('autoplay')) Module['arguments'].push('--autoplay');
  if (/^[0-9]+$/.test(query.get('seed') || '')) Module['arguments'].push('--seed', query.get('seed'));
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    // The assets sit in the page's data package at /assets.
    ENV['LAPSWAP_ASSETS'] = '/assets';
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('lapswap-storage');
    FS.syncfs(true, function (error) {
      if (error) err('storage: cannot read the saved game (' + error + '); starting fresh');
      removeRunDependency('lapswap-storage');
    });
  });

  // One copy to IndexedDB at a time; a request during a copy makes one more after it.
  let copying = false;
  let again = false;
  let idle = [];
  function copyOut() {
    copying = true;
    FS.syncfs(false, function (error) {
      if (error) err('storage: cannot keep the saved game (' + error + ')');
      copying = false;
      if (again) {
        again = false;
        copyOut();
      } else {
        const waiting = idle;
        idle = [];
        waiting.forEach(function (resolve) { resolve(); });
      }
    });
  }
  Module['lapswapSync'] = function () {
    if (copying) again = true;
    else copyOut();
  };
  // Resolves once every requested copy has reached IndexedDB.
  Module['lapswapStored'] = function () {
    return copying ? new Promise(function (resolve) { idle.push(resolve); }) : Promise.resolve();
  };
  // A page in the background may be discarded without another frame: keep what there is.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && runtimeInitialized) Module['lapswapSync']();
  });
})();
