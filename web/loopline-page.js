// The page around the web build: checks for WebGL 2, shows the download's progress, turns the URL
// parameters into the game's command line, mounts the data folder in IndexedDB and loads it before
// the game starts, writes it back whenever the game asks (after every save and preference write),
// and registers the service worker that keeps the game playable offline. window.loopline holds
// what the browser test and the debug control read.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const kDataFolder = '/data';  // DataFolder::kWebRoot
  const kSaveFile = kDataFolder + '/data';  // the save, SaveSettings::kFileName
  const kAnalyticsFile = kDataFolder + '/analytics.jsonl';  // DesktopAnalytics::kFileName
  const kInputFile = '/input/script.txt';
  const kWriteBackEveryMs = 15000;  // the analytics log is appended to between saves
  const kPendingKey = 'loopline-unwritten-files';  // localStorage: what a closing page could not write back

  const state = window.loopline = {
    loadStartMs: performance.now(), runStartMs: null, firstFrameMs: null, ended: null,
    writeBacks: 0, loadedSave: null, errors: [],
    readSave() { return ReadText(kSaveFile); },
    readAnalytics() { return ReadText(kAnalyticsFile); },
    writeBack() { WriteBack(); },
    get writing() { return writing || again; },  // a write-back under way or asked for
    get frames() { return (window.Module && Module.looplineFrames) || 0; },  // frames drawn so far
    get haptics() { return (window.Module && Module.looplineHaptics) || 0; },  // presets played: the tools' strikes, purchases
  };

  function Show(text) {
    loading.classList.remove('done');
    message.textContent = text;
  }

  function ReadText(path) {
    try { return FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return null; }
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    document.getElementById('bar').style.display = 'none';
    Show('Loopline needs WebGL 2, which this browser does not offer (or has turned off). ' +
         'A current Chrome, Firefox, Safari or Edge has it.');
    return;
  }

  // The command line's test switches as URL parameters: ?seed=7&input=scripts/a.txt&autoplay=1.
  const args = [];
  for (const name of ['seed', 'frames', 'seconds']) if (params.has(name)) args.push('--' + name, params.get(name));
  for (const name of ['autoplay', 'debug', 'offline']) if (params.get(name) === '1') args.push('--' + name);
  // ?stats=1: the run's frame statistics, logged to the console as one JSON object at its end.
  if (params.get('stats') === '1') args.push('--frame-stats', '/frame-stats.json');
  const inputUrl = params.get('input');
  if (inputUrl) args.push('--input', kInputFile);

  // One write-back at a time; requests made while one runs become one more after it.
  let writing = false, again = false;
  let writtenBackAt = 0;  // Date.now() when the last completed write-back began
  function WriteBack() {
    if (writing) { again = true; return; }
    writing = true;
    const started = Date.now();
    FS.syncfs(false, (error) => {
      if (!error) writtenBackAt = started;
      writing = false;
      if (error) console.warn('storage: cannot write the data folder to IndexedDB: ' + error);
      else state.writeBacks++;
      if (again) { again = false; WriteBack(); }
    });
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [function () {
      FS.mkdir(kDataFolder);
      FS.mount(IDBFS, {}, kDataFolder);
      addRunDependency('loopline-data');
      FS.syncfs(true, (error) => {
        if (error) console.warn('storage: cannot load the data folder from IndexedDB: ' + error);
        RestoreUnwrittenFiles();
        state.loadedSave = ReadText(kSaveFile);
        removeRunDependency('loopline-data');
      });
      if (inputUrl) {
        addRunDependency('loopline-input');
        fetch(inputUrl).then((response) => {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.text();
        }).then((text) => {
          FS.mkdirTree('/input');
          FS.writeFile(kInputFile, text);
          removeRunDependency('loopline-input');
        }).catch((error) => {
          console.error('input: cannot fetch ' + inputUrl + ': ' + error.message);
          Show('The input script ' + inputUrl + ' could not be loaded: ' + error.message);
          state.ended = 2;  // bad input, as the command line reports it; the game does not start
        });
      }
    }],
    onRuntimeInitialized() { state.runStartMs = performance.now(); },
    setStatus(text) {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);  // "Downloading data... (1234/5678)"
      if (progress) fill.style.width = (100 * Number(progress[1]) / Number(progress[2])) + '%';
      else if (text) message.textContent = text;
    },
    print(line) { console.log(line); },
    printErr(line) { state.errors.push(line); console.error(line); },
    looplineWriteBack: WriteBack,
    looplineFirstFrame() {
      state.firstFrameMs = performance.now();
      fill.style.width = '100%';
      loading.classList.add('done');
    },
    looplineEnded(status) {
      state.ended = status;
      WriteBack();
      if (status !== 0) Show('Loopline stopped (status ' + status + ').' + (state.errors.length ? ' ' + state.errors[state.errors.length - 1] : ''));
    },
  };

  // A background tab gets no animation frames, so the frame that handles the pause (and saves) is
  // run at once; closing the page is a quit, saved the same way.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) setTimeout(() => { if (Module._loopline_step_now) Module._loopline_step_now(); WriteBack(); }, 0);
  });
  window.addEventListener('pagehide', () => {
    if (!Module._loopline_page_hide) return;  // the game has not started
    Module._loopline_page_hide();
    KeepUnwrittenFiles();
  });

  // A closing page cannot wait for IndexedDB, so the files written since the last completed
  // write-back (the quit's save) go to localStorage at once, and the next start puts them back
  // into the data folder before the game reads it. Temporary files of a write under way are skipped.
  function KeepUnwrittenFiles() {
    const files = {};
    let count = 0;
    for (const name of FS.readdir(kDataFolder)) {
      const file = kDataFolder + '/' + name;
      if (name === '.' || name === '..' || name.includes('.tmp-')) continue;
      const stat = FS.stat(file);
      if (!FS.isFile(stat.mode) || stat.mtime.getTime() < writtenBackAt) continue;
      const bytes = FS.readFile(file);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      files[name] = btoa(binary);
      ++count;
    }
    if (!count) return;
    try { localStorage.setItem(kPendingKey, JSON.stringify(files)); } catch (error) {
      console.warn('storage: cannot keep the last save for the next start: ' + error.message);
    }
  }

  function RestoreUnwrittenFiles() {
    const kept = localStorage.getItem(kPendingKey);
    if (!kept) return;
    let files = {};
    try { files = JSON.parse(kept); } catch (error) { console.warn('storage: the kept files are damaged; ignored'); }
    for (const [name, base64] of Object.entries(files)) {
      if (name.includes('/') || name.startsWith('.')) continue;  // only plain names of the data folder
      const binary = atob(base64);
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      FS.writeFile(kDataFolder + '/' + name, bytes);
    }
    localStorage.removeItem(kPendingKey);
    state.restoredFiles = Object.keys(files).length;
    WriteBack();  // into IndexedDB for good
  }
  setInterval(() => { if (state.runStartMs !== null && state.ended === null) WriteBack(); }, kWriteBackEveryMs);

  // The debug control: the analytics log, kept in the browser's storage, as a download.
  const debug = document.getElementById('debug');
  if (params.get('debug') === '1') debug.style.display = 'block';
  debug.addEventListener('click', () => {
    const text = state.readAnalytics() || '';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/x-ndjson' }));
    link.download = 'analytics.jsonl';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  if ('serviceWorker' in navigator && params.get('sw') !== '0')
    navigator.serviceWorker.register('service-worker.js').catch((e) => console.warn('offline: ' + e.message));

  const script = document.createElement('script');
  script.src = 'loopline.js';
  script.async = true;
  document.body.appendChild(script);
})();
