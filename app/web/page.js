// The page around the game: checks for WebGL 2, turns the query string into the game's options,
// shows the download's progress and the messages the game cannot draw itself, then loads the
// module (vorpelquist.js, which picks up the Module object below).
'use strict';

var vorpelquistPage = (function () {
  // The game's options a page may set, and whether each takes a value. Anything else in the query
  // string is ignored: the page has no files, folders, display or window of its own to choose.
  const kOptions = new Map([
    ['seed', 'value'],
    ['autoplay', 'flag'],
    ['autoplay-mode', 'value'],
    ['levels', 'value'],
    ['remote-config', 'value'],
    ['build-type', 'value'],
    ['frames', 'value'],
    ['exit-on', 'value'],
    ['dump-saves', 'flag'],
  ]);
  const kMaxValueChars = 2048;  // a URL fits; a pasted wall of text is refused, not handed on
  const kAlreadyOpen = 'The game is already open in another tab';

  const loading = document.getElementById('loading');
  const barFill = document.getElementById('bar-fill');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const message = document.getElementById('message');

  // `?seed=7&autoplay=1` -> ['--seed=7', '--autoplay']. Each value stays one argument joined to its
  // option, so a value can never be read as another option ("?seed=--data-dir").
  function argumentsOf(query) {
    const args = [];
    const seen = new Set();
    for (const [key, value] of new URLSearchParams(query)) {
      const kind = kOptions.get(key);
      if (kind === undefined) {
        console.warn(`vorpelquist: ignoring the unknown option "${key}" in the address`);
        continue;
      }
      if (seen.has(key)) {
        console.warn(`vorpelquist: ignoring the repeated option "${key}" in the address`);
        continue;
      }
      seen.add(key);
      if (kind === 'flag') {
        if (value === '' || value === '1' || value === 'true') args.push(`--${key}`);
        else if (value !== '0' && value !== 'false')
          console.warn(`vorpelquist: ignoring "${key}=${value.slice(0, 40)}": it takes 1 or 0`);
      } else if (value.length === 0 || value.length > kMaxValueChars) {
        console.warn(`vorpelquist: ignoring "${key}": its value is empty or longer than ${kMaxValueChars} characters`);
      } else {
        args.push(`--${key}=${value}`);
      }
    }
    return args;
  }

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
    loading.hidden = true;
  }

  // Emscripten reports the download as "Downloading data... (done/total)", then "Running..." and
  // finally "" once the game runs.
  function setStatus(text) {
    if (text === '') {
      loading.hidden = true;
      return;
    }
    const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (progress && Number(progress[2]) > 0) {
      const percent = Math.min(100, (100 * Number(progress[1])) / Number(progress[2]));
      barFill.style.width = `${percent}%`;
      bar.setAttribute('aria-valuenow', String(Math.round(percent)));
    } else if (/^Running/.test(text)) {
      barFill.style.width = '100%';
      bar.setAttribute('aria-valuenow', '100');
    }
    status.textContent = text.replace(/\s*\(.*\)$/, '').replace('...', '…');
  }

  function hasWebGl2() {
    const context = document.createElement('canvas').getContext('webgl2');
    if (!context) return false;
    // Hand the probe's context back at once: browsers allow only a few at a time.
    const lose = context.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return true;
  }

  // The game says so on either stream when another tab holds its data.
  function watchFor(line) {
    if (line.includes(kAlreadyOpen)) showMessage(`${kAlreadyOpen}. Close this tab, or the other one and reload.`);
  }

  function printLine(line) {
    console.log(line);
    watchFor(line);
  }

  // The game's stderr carries its log ("[info] ...", an entry's further lines unmarked), the
  // command line's complaints, and the reason it stops ("vorpelquist: ..."). Log lines go to the
  // console at their level (the game logs expected failures, such as no remote configuration, as
  // errors: warnings here); the reason it stops is a real error. `lastError` is kept for the message.
  let lastError = '';
  let logLevel = null;  // the console level of the log entry under way; null before the first

  function printError(line) {
    watchFor(line);
    const text = line.trim();
    const marked = /^\[(\w+)\] /.exec(text);
    if (text.startsWith('vorpelquist: ')) {
      lastError = text;
      console.error(line);
      return;
    }
    if (marked) logLevel = marked[1] === 'info' || marked[1] === 'debug' ? 'log' : 'warn';
    else if (logLevel === null && text !== '' && !text.startsWith('Run with --help')) lastError = text;
    console[logLevel || 'warn'](line);
  }

  // The game has quit: the page says so unless it already shows why.
  function gameEnded(status) {
    if (!message.hidden) return;
    if (status === 0) showMessage('The game has ended. Reload the page to play again.');
    else showMessage(`The game stopped${lastError ? `: ${lastError}` : ` (status ${status})`}. Reload the page to start again.`);
  }

  function start() {
    if (!hasWebGl2()) {
      showMessage('Vorpelquist needs WebGL 2, which this browser does not offer or has turned off. ' +
                  'An up-to-date Chrome, Firefox or Safari has it; check that hardware acceleration is on.');
      return;
    }
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: argumentsOf(window.location.search),
      print: printLine,
      printErr: printError,
      setStatus: setStatus,
      monitorRunDependencies: (left) => {
        if (left === 0) setStatus('Running...');
      },
      onAbort: (what) => showMessage(`The game stopped: ${what}. Reload the page to start again.`),
      onGameQuit: gameEnded,  // the game's own word that it has ended
      onExit: gameEnded,      // the runtime's, when the module exits before the game runs
    };
    setStatus('Downloading...');
    const script = document.createElement('script');
    script.src = 'vorpelquist.js';
    script.async = true;
    script.onerror = () => showMessage('The game could not be downloaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  start();
  return {argumentsOf: argumentsOf, showMessage: showMessage, setStatus: setStatus};
})();
