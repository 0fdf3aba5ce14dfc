// The game's run on the page, kept as the game plays it (page_run.cpp) and
// offered by "Download this run" as a .keys file named as the desktop names its
// runs; and a run file dropped on the page, played there on a new game in place
// of the keys (a game still running is stopped first, as Escape stops it; a run
// that cannot be played here is refused with its reason, and the game goes on).
'use strict';

const runFile = (() => {
  let written = '';  // the run's final text
  let tail = '';     // its last passes, not yet folded into a line
  let started = new Date();
  let dropped = null;  // { name, text } of the run dropped last
  let waiting = false;  // a dropped run waits for the running game to stop

  const downloadButton = () => document.getElementById('download-run');

  function start(header) {
    written = header;
    tail = '';
    started = new Date();
    downloadButton().hidden = false;
  }

  function add(text, rest) {
    written += text;
    tail = rest;
  }

  function text() { return written + tail; }

  // "run-20250601-102030.keys", the time the run started (UTC, as on the desktop).
  function fileName() {
    const two = (number) => String(number).padStart(2, '0');
    const d = started;
    return `run-${d.getUTCFullYear()}${two(d.getUTCMonth() + 1)}${two(d.getUTCDate())}-` +
      `${two(d.getUTCHours())}${two(d.getUTCMinutes())}${two(d.getUTCSeconds())}.keys`;
  }

  function download() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text()], { type: 'text/plain' }));
    link.download = fileName();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function play() {
    waiting = false;
    document.getElementById('play-again').hidden = true;
    window.focus();
    Module._scamper_watch_run();
  }

  function watch(name, runText) {
    dropped = { name, text: runText };
    if (!Module._scamper_check_run()) return;
    if (!scamperGameKeys.running) {
      play();
      return;
    }
    waiting = true;
    scamperGameKeys.press('dropped run', 'E');
  }

  function onDrop(event) {
    event.preventDefault();
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    file.text().then((runText) => watch(file.name, runText));
  }

  function setUp() {
    const button = downloadButton();
    button.addEventListener('click', () => {
      download();
      button.blur();
    });
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', onDrop);
    // Played once the game the drop stopped has let go of the page.
    scamperGameKeys.onStop(() => {
      if (waiting) setTimeout(play, 0);
    });
  }

  return { start, add, text, fileName, dropped: () => dropped, setUp };
})();
