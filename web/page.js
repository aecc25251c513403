// The page around the game: checks that the browser can run it, shows a
// loading bar while the program downloads and compiles, then starts it, and
// connects what a page has to the game: the phone's back gesture, the safe
// area around notches, fullscreen on the first tap, the offline copy, and
// the test hooks window.lapswap.state() and window.lapswap.control(NAME).
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const problem = document.getElementById('problem');
  const sizes = JSON.parse(document.currentScript.dataset.sizes || '{}');
  let started = false;  // the program's runtime is up: its functions may be called

  function showProblem(text) {
    loading.hidden = true;
    loading.style.display = 'none';
    problem.textContent = text;
    problem.hidden = false;
  }

  function hasWebAssembly() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  }
  // Whether the game draws with WebGL, asked once it has opened its window:
  // its canvas then holds the context it made, or a 2D one of a software
  // renderer where the browser offers no WebGL. The page makes no context of
  // its own on the main thread: the first one waits a few hundred
  // milliseconds for the browser to start its graphics.
  function gameDrawsWithWebGl() {
    try {
      return !!(canvas.getContext('webgl') || canvas.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }
  // A worker makes a context of its own as the page opens, so the browser
  // starts its graphics beside the download and the game's own context,
  // made while its first pictures are painted, is quick.
  function startGraphicsEarly() {
    if (typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function' || !window.Blob || !window.URL) return;
    try {
      const source = "try { new OffscreenCanvas(1, 1).getContext('webgl'); } catch (e) {} postMessage(0);";
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      const worker = new Worker(url);
      worker.onmessage = worker.onerror = function () {
        worker.terminate();
        URL.revokeObjectURL(url);
      };
    } catch (e) {
      // Only a head start: the game makes its context all the same.
    }
  }

  if (!hasWebAssembly()) {
    showProblem('LapSwap needs WebAssembly, which this browser does not offer. ' +
                'Please open this page in a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  // The program compiles while it downloads, and the loading bar follows its
  // bytes (it is nearly all of the page). lapswap.js loads beside it and
  // fetches its small data package itself.
  let received = 0;
  function showProgress() {
    const total = sizes['lapswap.wasm'] || 0;
    const percent = total > 0 ? Math.min(100, Math.round((100 * received) / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }
  function counted(stream) {
    const reader = stream.getReader();
    return new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            controller.close();
            return;
          }
          received += part.value.length;
          showProgress();
          controller.enqueue(part.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); },
    });
  }
  function compileProgram() {
    return fetch('lapswap.wasm').then(function (response) {
      if (!response.ok) throw new Error('lapswap.wasm: ' + response.status + ' ' + response.statusText);
      if (response.body && typeof ReadableStream === 'function' && WebAssembly.compileStreaming) {
        const body = new Response(counted(response.body), { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.compileStreaming(body);
      }
      return response.arrayBuffer().then(function (bytes) {
        received = bytes.byteLength;
        showProgress();
        return WebAssembly.compile(bytes);
      });
    });
  }
  const program = compileProgram();
  program.catch(function () {});  // told when the program asks for it

  // Sound: the audio context takes a while to make, so it is made while the
  // program downloads; SDL takes it instead of making its own. It stays
  // silent until the first tap, as browsers want.
  const sdlShared = {};
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (AudioContextClass) {
    try {
      sdlShared.audioContext = new AudioContextClass();
    } catch (e) {
      // Without it SDL tries again, and without sound the game still plays.
    }
  }

  // Without WebGL the game does not play: it stops before its first frame.
  let webGlAsked = false;
  let noWebGl = !window.WebGLRenderingContext;
  function showNoWebGl() {
    showProblem('LapSwap needs WebGL to draw the game, and this browser has it switched off or does not offer it. ' +
                'Please turn on hardware acceleration or open this page in a current Chrome, Firefox, Safari or Edge.');
  }
  if (noWebGl) {
    showNoWebGl();
    return;
  }
  startGraphicsEarly();
  function mayRunFrame() {
    if (!webGlAsked) {
      webGlAsked = true;
      noWebGl = !gameDrawsWithWebGl();
      if (noWebGl) showNoWebGl();
    }
    return !noWebGl;
  }

  // The safe area: the page's env(safe-area-inset-*) where they overlap the
  // canvas, in canvas pixels, measured again after each resize.
  const probe = document.getElementById('safe-area-probe');
  let insets = null;
  function measureInsets() {
    const style = getComputedStyle(probe);
    const box = canvas.getBoundingClientRect();
    const scale = box.width > 0 ? canvas.width / box.width : 1;
    const overlap = function (inset, gap) { return Math.max(0, (parseFloat(inset) || 0) - gap) * scale; };
    return [
      overlap(style.paddingLeft, box.left),
      overlap(style.paddingTop, box.top),
      overlap(style.paddingRight, window.innerWidth - box.right),
      overlap(style.paddingBottom, window.innerHeight - box.bottom),
    ];
  }
  window.addEventListener('resize', function () { insets = null; });
  window.addEventListener('orientationchange', function () { insets = null; });
  let measuredWidth = 0;
  function safeInsets() {
    // The canvas's pixel size changes after the resize event: measure again then too.
    if (!insets || measuredWidth !== canvas.width) {
      insets = measureInsets();
      measuredWidth = canvas.width;
    }
    return insets;
  }

  // The back gesture of a phone or the browser's back button: one history
  // entry of our own, spent and put back on each press, becomes the game's
  // back key. Browsers honour entries made after the player has touched the
  // page, so it is made on the first touch, click or key.
  let backArmed = false;
  function armBack() {
    history.pushState({ lapswapBack: true }, '');
    backArmed = true;
  }
  window.addEventListener('popstate', function () {
    if (!backArmed || !started) return;
    Module.ccall('lapswap_back', null, [], []);
    armBack();
  });

  // The first tap asks for fullscreen on a phone (a page may only ask
  // during a gesture); SDL resumes the sound on the same gesture.
  let askedFullscreen = false;
  function onFirstGesture(event) {
    if (!backArmed && started) armBack();
    if (!askedFullscreen && event.pointerType === 'touch') {
      askedFullscreen = true;
      const root = document.documentElement;
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (request) {
        try {
          const asked = request.call(root, { navigationUI: 'hide' });
          if (asked && asked.catch) asked.catch(function () {});
        } catch (e) {
          // Fullscreen is a nicety: the game plays the same without it.
        }
      }
    }
  }
  window.addEventListener('pointerup', onFirstGesture, true);
  window.addEventListener('keyup', onFirstGesture, true);

  // The test hooks.
  function call(name, types, args) {
    if (!started) return null;
    return JSON.parse(Module.ccall(name, 'string', types, args));
  }
  window.lapswap = {
    /// The headless summary's fields of the running game, or null before it runs.
    state: function () { return call('lapswap_state', [], []); },
    /// The rectangle {x, y, width, height} in CSS pixels of the active UI control NAME, or null.
    control: function (name) {
      const r = call('lapswap_control', ['string'], [String(name)]);
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width;
      const sy = box.height / canvas.height;
      return { x: box.left + r[0] * sx, y: box.top + r[1] * sy, width: r[2] * sx, height: r[3] * sy };
    },
    /// Resolves once every save has reached the browser's lasting storage.
    stored: function () { return started ? Module.lapswapStored() : Promise.resolve(); },
    /// Milliseconds from the page's start to the game's first drawn frame (null until then).
    firstFrameMs: null,
    /// Milliseconds from the page's start to each step of loading.
    loadingMs: {},
  };
  const mark = function (step) { window.lapswap.loadingMs[step] = performance.now(); };
  mark('page');
  function watchFirstFrame() {
    const s = window.lapswap.state();
    if (s && s.frames > 0) window.lapswap.firstFrameMs = performance.now();
    else requestAnimationFrame(watchFirstFrame);
  }

  window.Module = {
    canvas: canvas,
    SDL2: sdlShared,
    lapswapSafeInsets: safeInsets,
    preMainLoop: mayRunFrame,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    instantiateWasm: function (imports, receive) {
      program
        .then(function (module) {
          mark('compiled');
          return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
        })
        .catch(function (error) {
          showProblem('LapSwap could not download its program (' + error.message + '). Please check the connection and reload.');
        });
      return {};
    },
    onRuntimeInitialized: function () {
      mark('runtime');
      started = true;
      loading.style.display = 'none';
      canvas.focus();
      requestAnimationFrame(watchFirstFrame);
    },
    onAbort: function (what) {
      showProblem('LapSwap stopped unexpectedly (' + what + '). Reloading the page starts it again.');
    },
  };

  const script = document.createElement('script');
  script.src = 'lapswap.js';
  script.onerror = function () { showProblem('LapSwap could not load its program. Please check the connection and reload.'); };
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('offline copy unavailable: ' + error);
      });
    });
  }
})();
