// The editor page's script: it turns the pointer, the keys and the page's buttons into
// the editor's commands (the level editor compiled with the page, editor_main.cpp),
// shows the view it draws and the findings of the level checks and of the deep check (a
// slice each frame), opens and saves files, keeps unsaved work in the browser's storage,
// solves the level, keeps a test run as the level's solution and makes links that play
// the level. It holds no level of its own: the selection, the
// cells copied, the layers shown and the findings are the editor's too.
//
// What the page's tests look at is published in window.scamper: editing (1 while the
// editor shows, 0 during a play-test), view (its scroll and zoom), modified, tile, tool,
// findings (the list shown), deepCheck ({state: 'running'} while the deep check runs,
// then its figures), solving (1 while the solver works), solveMs, shownCell, layers,
// paintLayer, selection, mapSize, runMarks (the last run's keys where each was pressed:
// {x, y, keys, window}), solution ('keep' or why the last run is none), shareLink, recoveryOffered, and the game's own
// entries.
'use strict';

const editorPage = (() => {
  const VIEW_WIDTH = 800;
  const VIEW_HEIGHT = 600;
  const CELL = 8;
  const ICON = 32;
  const RECOVERY_KEY = 'scamper-editor-recovery';
  const RECOVERY_SECONDS = 30;
  const TOOL_KEYS = { b: 'pencil', r: 'rect', f: 'fill', e: 'eraser', i: 'picker', s: 'select' };
  const LAYER_SHOWS = 3;  // every layer, tinted, the paint layer alone
  const MOST_FINDINGS_LISTED = 200;
  // The deep check runs this long each frame, so that the page stays responsive.
  const DEEP_CHECK_SLICE_MS = 6;
  const KEY_MARK_COLOUR = 'rgb(90, 220, 255)';  // as the desktop editor marks a run's keys
  const EDGES = { left: [1, 0, 0, 0], top: [0, 1, 0, 0], right: [0, 0, 1, 0], bottom: [0, 0, 0, 1] };
  const ARROW_EDGES = { arrowleft: 'left', arrowup: 'top', arrowright: 'right', arrowdown: 'bottom' };

  let editor = 0;  // the editor's handle in the module's memory
  let tool = 'pencil';
  let tile = 0;
  let zoom = 2;
  let grid = true;
  let scrollX = 0;
  let scrollY = 0;
  let hover = null;    // the cell under the pointer, {x, y}
  let stroke = null;   // a drag of the pencil or the eraser: {seen, tile, last}
  let rectFrom = null; // the rectangle's (or the selection's) first corner while dragged
  let moveFrom = null; // where a drag of the selection started
  let layerShow = 0;
  let panFrom = null;  // where a scrolling drag started
  let choosingStart = false;  // the next click on the map plays from that cell
  let drawQueued = false;
  let deepCheckQueued = false;
  let deepCheckFigures = null;  // of the deep check running: its slices and their time

  const $ = (id) => document.getElementById(id);
  const canvas = () => $('screen');

  function publish(name, value) {
    window.scamper = window.scamper || {};
    window.scamper[name] = value;
  }

  function say(line, isError = false) {
    const status = $('status');
    status.textContent = line;
    status.classList.toggle('error', isError);
    (isError ? console.error : console.log)(line);
  }

  // Calls into the editor with strings and byte arrays copied into its memory.
  function withBytes(bytes, action) {
    const at = Module._malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, at);
    try {
      return action(at, bytes.length);
    } finally {
      Module._free(at);
    }
  }

  function withString(text, action) {
    return withBytes(new TextEncoder().encode(text + '\0'), (at) => action(at));
  }

  // A reply of the editor: null, or its text.
  function reply(pointer) {
    return pointer === 0 ? null : UTF8ToString(pointer, Module._scamper_editor_reply_size(editor));
  }

  function mapWidth() { return Module._scamper_editor_width(editor); }
  function mapHeight() { return Module._scamper_editor_height(editor); }
  function levelName() { return UTF8ToString(Module._scamper_editor_name(editor)); }

  // ---- the view

  function requestDraw() {
    if (drawQueued) return;
    drawQueued = true;
    requestAnimationFrame(() => {
      drawQueued = false;
      draw();
    });
  }

  function marked() {
    const chosen = selection();
    if (moveFrom && hover && chosen) {
      const dx = hover.x - moveFrom.x;
      const dy = hover.y - moveFrom.y;
      return [chosen.x0 + dx, chosen.y0 + dy, chosen.x1 + dx, chosen.y1 + dy];
    }
    if (rectFrom && hover) return [rectFrom.x, rectFrom.y, hover.x, hover.y];
    if (hover) return [hover.x, hover.y, hover.x, hover.y];
    return null;
  }

  function draw() {
    if (!editor || scamperGameKeys.running) return;
    const mark = marked();
    const at = Module._scamper_editor_draw(editor, scrollX, scrollY, zoom, grid ? 1 : 0,
      mark ? 1 : 0, ...(mark || [0, 0, 0, 0]));
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, at, VIEW_WIDTH * VIEW_HEIGHT * 4).slice();
    const context = canvas().getContext('2d');
    context.putImageData(new ImageData(pixels, VIEW_WIDTH, VIEW_HEIGHT), 0, 0);
    drawRunMarks(context);
    publish('view', { scrollX, scrollY, zoom });
    showUndoState();
  }

  // The last test run's keys, framed where each was pressed, with its letters and (once
  // the run reached the exit with every life kept) its timing window in passes.
  function drawRunMarks(context) {
    const text = reply(Module._scamper_editor_run_marks(editor)) || '';
    const marks = text.split('\n').filter((line) => line.length > 0).map((line) => {
      const [x, y, keys, window] = line.split('\t');
      return { x: Number(x), y: Number(y), keys, window: Number(window) };
    });
    publish('runMarks', marks);
    context.save();
    context.strokeStyle = KEY_MARK_COLOUR;
    context.fillStyle = KEY_MARK_COLOUR;
    context.lineWidth = 1;
    context.font = '11px monospace';
    context.textBaseline = 'bottom';
    const side = CELL * zoom;
    for (const mark of marks) {
      const left = (mark.x * CELL - scrollX) * zoom;
      const top = (mark.y * CELL - scrollY) * zoom;
      context.strokeRect(left + 0.5, top + 0.5, side - 1, side - 1);
      context.fillText(mark.keys + (mark.window > 0 ? mark.window : ''), left + side, top);
    }
    context.restore();
  }

  function showUndoState() {
    const modified = Module._scamper_editor_modified(editor) !== 0;
    document.title = (modified ? '* ' : '') + levelName() + ' - scamper level editor';
    publish('modified', modified ? 1 : 0);
  }

  function describeHover() {
    const line = hover ? reply(Module._scamper_editor_describe(editor, hover.x, hover.y)) : '';
    const layer = Module._scamper_editor_paint_layer(editor);
    $('cell').textContent = (line || '\u00a0') + (line ? ' \u00b7 ' : '') +
      `painting ${tileNames.get(tile)} (${tileWords.get(tile)}) on layer ${layer}`;
  }

  // Keeps some of the map in the view whatever the scroll.
  function clampScroll() {
    const viewW = VIEW_WIDTH / zoom;
    const viewH = VIEW_HEIGHT / zoom;
    scrollX = Math.round(Math.min(Math.max(scrollX, -viewW / 2), mapWidth() * CELL - viewW / 2));
    scrollY = Math.round(Math.min(Math.max(scrollY, -viewH / 2), mapHeight() * CELL - viewH / 2));
  }

  function scrollBy(dx, dy) {
    scrollX += dx;
    scrollY += dy;
    clampScroll();
    requestDraw();
  }

  // Zooms keeping the map pixel at view point (px, py) where it is.
  function setZoom(value, px = VIEW_WIDTH / 2, py = VIEW_HEIGHT / 2) {
    if (![1, 2, 4].includes(value) || value === zoom) return;
    const mapX = scrollX + px / zoom;
    const mapY = scrollY + py / zoom;
    zoom = value;
    scrollX = mapX - px / zoom;
    scrollY = mapY - py / zoom;
    $('zoom').value = String(zoom);
    clampScroll();
    requestDraw();
  }

  // The view pixel and the map cell under a pointer event.
  function viewPoint(event) {
    const box = canvas().getBoundingClientRect();
    return {
      px: (event.clientX - box.left) * VIEW_WIDTH / box.width,
      py: (event.clientY - box.top) * VIEW_HEIGHT / box.height,
    };
  }

  function cellAt(event) {
    const { px, py } = viewPoint(event);
    return {
      x: Math.floor((scrollX + px / zoom) / CELL),
      y: Math.floor((scrollY + py / zoom) / CELL),
    };
  }

  const inMap = (cell) => cell.x >= 0 && cell.y >= 0 && cell.x < mapWidth() && cell.y < mapHeight();

  // Scrolls cell [x, y] to the middle of the view.
  function centreOn(x, y) {
    scrollX = x * CELL + CELL / 2 - VIEW_WIDTH / zoom / 2;
    scrollY = y * CELL + CELL / 2 - VIEW_HEIGHT / zoom / 2;
    clampScroll();
    requestDraw();
  }

  // ---- commands

  // After every command: the view, the findings, the layers and the map's size as the
  // level is now.
  function done(message) {
    if (message) say(message, true);
    requestDraw();
    describeHover();
    deepCheckFigures = null;  // an edit starts the deep check again
    showFindings();
    runDeepCheck();
    showLayers();
    showMapSize();
    // A run of the level as it was is no solution of the level as it is.
    if (reply(Module._scamper_editor_why_no_solution(editor)) !== null) $('keep-solution').hidden = true;
  }

  // Says `line` when the command gave no problem; true then.
  function doneSaying(problem, line) {
    done(problem);
    if (!problem && line) say(line);
    return !problem;
  }

  // Each cell a drag goes over is painted (or erased) once, as it is reached.
  function addToStroke(cell) {
    const key = cell.x + ',' + cell.y;
    if (!inMap(cell) || stroke.seen.has(key)) return;
    stroke.seen.add(key);
    const problem = reply(stroke.tile < 0 ? Module._scamper_editor_erase(editor, cell.x, cell.y)
      : Module._scamper_editor_paint(editor, cell.x, cell.y, stroke.tile));
    if (problem) say(problem, true);
  }

  // The cells of a drag from one cell to the next, without gaps.
  function strokeTo(from, to) {
    const steps = Math.max(Math.abs(to.x - from.x), Math.abs(to.y - from.y));
    for (let i = 1; i <= steps; ++i) {
      addToStroke({
        x: Math.round(from.x + (to.x - from.x) * i / steps),
        y: Math.round(from.y + (to.y - from.y) * i / steps),
      });
    }
  }

  // The stroke's cells are one step from here.
  function endStroke() {
    stroke = null;
    Module._scamper_editor_end_stroke(editor);
    done();
  }

  function endRect(cell) {
    const from = rectFrom;
    rectFrom = null;
    done(reply(Module._scamper_editor_rect(editor, from.x, from.y, cell.x, cell.y, tile)));
  }

  function pick(cell) {
    const picked = Module._scamper_editor_pick(editor, cell.x, cell.y);
    if (picked >= 0) chooseTile(picked);
  }

  function undo() { if (Module._scamper_editor_undo(editor)) done(); }
  function redo() { if (Module._scamper_editor_redo(editor)) done(); }

  // ---- the selection, copy and paste

  // The selected cells, {x0, y0, x1, y1}, or null.
  function selection() {
    const text = reply(Module._scamper_editor_selection(editor));
    if (!text) return null;
    const [x0, y0, x1, y1] = text.split(' ').map(Number);
    return { x0, y0, x1, y1 };
  }

  function select(from, to) {
    if (from) Module._scamper_editor_select(editor, 1, from.x, from.y, to.x, to.y);
    else Module._scamper_editor_select(editor, 0, 0, 0, 0, 0);
    const chosen = selection();
    publish('selection', chosen);
    if (chosen) {
      say(`Selected ${chosen.x1 - chosen.x0 + 1} x ${chosen.y1 - chosen.y0 + 1} cells: ` +
        'Ctrl+C copies, Ctrl+X cuts, a drag inside moves them.');
    }
    requestDraw();
  }

  const inSelection = (cell, chosen) => chosen && cell.x >= chosen.x0 && cell.x <= chosen.x1 &&
    cell.y >= chosen.y0 && cell.y <= chosen.y1;

  function copy(cut) {
    const problem = reply(Module._scamper_editor_copy(editor, cut ? 1 : 0));
    const size = reply(Module._scamper_editor_copied(editor));
    doneSaying(problem, `${cut ? 'Cut' : 'Copied'} ${size ? size.replace(' ', ' x ') : ''} cells.`);
  }

  // At the cell under the pointer, else over the selection.
  function paste() {
    const chosen = selection();
    const at = hover && inMap(hover) ? hover : chosen && { x: chosen.x0, y: chosen.y0 };
    if (!at) {
      say('Point at the cell for the top-left corner of the paste.', true);
      return;
    }
    doneSaying(reply(Module._scamper_editor_paste(editor, at.x, at.y)),
      `Pasted at [${at.x}, ${at.y}].`);
    publish('selection', selection());
  }

  function moveSelection(dx, dy) {
    doneSaying(reply(Module._scamper_editor_move_selection(editor, dx, dy)),
      `Moved the selection by [${dx}, ${dy}].`);
    publish('selection', selection());
  }

  // ---- the map's size

  function showMapSize() {
    const size = `${mapWidth()} x ${mapHeight()}`;
    $('map-size').textContent = `map ${size}`;
    publish('mapSize', size);
  }

  // Grows (cells > 0) or shrinks the map at `edge`; what was on the map stays where it
  // was in the view.
  function resizeAt(edge, cells) {
    const grow = EDGES[edge].map((side) => side * cells);
    const problem = reply(Module._scamper_editor_resize(editor, ...grow));
    if (!problem) {
      scrollX += grow[0] * CELL;
      scrollY += grow[1] * CELL;
      clampScroll();
    }
    publish('selection', null);
    doneSaying(problem, `The map is ${mapWidth()} x ${mapHeight()} cells.`);
  }

  // ---- the findings

  // The checks' findings, listed and marked on the map; a click goes to the cell. The
  // deep check's come once it is done, and the list says it runs until then.
  function showFindings() {
    const running = Module._scamper_editor_deep_check_running(editor) !== 0;
    const text = reply(Module._scamper_editor_findings(editor)) || '';
    const findings = text.split('\n').filter((line) => line.length > 0).map((line) => {
      const [severity, x, y, ...message] = line.split('\t');
      return { severity, x: Number(x), y: Number(y), message: message.join('\t') };
    });
    const list = $('findings');
    list.textContent = '';
    const errors = findings.filter((finding) => finding.severity === 'error').length;
    $('findings-title').textContent = (findings.length === 0 ? 'Findings: none'
      : `Findings: ${errors} error${errors === 1 ? '' : 's'}, ` +
        `${findings.length - errors} warning${findings.length - errors === 1 ? '' : 's'}`) +
      (running ? ' so far' : '');
    if (running) {
      const item = document.createElement('li');
      item.className = 'running';
      item.textContent = 'deep check: running';
      list.appendChild(item);
      publish('deepCheck', { state: 'running' });
    } else if (findings.length === 0) {
      const item = document.createElement('li');
      item.className = 'none';
      item.textContent = 'The checks find nothing.';
      list.appendChild(item);
    }
    findings.slice(0, MOST_FINDINGS_LISTED).forEach((finding, index) => {
      const item = document.createElement('li');
      item.className = finding.severity;
      const entry = document.createElement('button');
      // The cell, unless the message names it already.
      const cell = `[${finding.x}, ${finding.y}]`;
      const where = finding.x >= 0 && !finding.message.includes(cell) ? `${cell} ` : '';
      entry.textContent = `${where}${finding.message}`;
      entry.title = `${finding.severity}: ${where}${finding.message}`;
      entry.dataset.index = index;
      entry.addEventListener('click', () => goToFinding(finding, item));
      item.appendChild(entry);
      list.appendChild(item);
    });
    if (findings.length > MOST_FINDINGS_LISTED) {
      const item = document.createElement('li');
      item.textContent = `... and ${findings.length - MOST_FINDINGS_LISTED} more`;
      list.appendChild(item);
    }
    publish('findings', findings);
  }

  // The deep check, a slice each frame until it is done on the level as it is now.
  function runDeepCheck() {
    if (deepCheckQueued || !Module._scamper_editor_deep_check_running(editor)) return;
    deepCheckQueued = true;
    requestAnimationFrame(deepCheckSlice);
  }

  function deepCheckSlice() {
    deepCheckQueued = false;
    if (scamperGameKeys.running) return;  // the play-test's frames are the game's; it goes on after
    if (stroke || rectFrom || moveFrom) {
      // Each cell of a drag is a new version: the check starts once the drag ends.
      runDeepCheck();
      return;
    }
    const began = performance.now();
    if (!deepCheckFigures) deepCheckFigures = { began, slices: 0, longestSliceMs: 0, busyMs: 0 };
    Module._scamper_editor_deep_check_step(editor, DEEP_CHECK_SLICE_MS);
    const took = performance.now() - began;
    const figures = deepCheckFigures;
    figures.slices += 1;
    figures.busyMs += took;
    figures.longestSliceMs = Math.max(figures.longestSliceMs, took);
    if (Module._scamper_editor_deep_check_running(editor)) {
      runDeepCheck();
      return;
    }
    deepCheckFigures = null;
    publish('deepCheck', {
      state: 'done', slices: figures.slices, longestSliceMs: figures.longestSliceMs,
      busyMs: figures.busyMs, wallMs: performance.now() - figures.began,
      states: Module._scamper_editor_deep_check_states(editor),
    });
    showFindings();
    requestDraw();
  }

  function goToFinding(finding, item) {
    document.querySelectorAll('#findings li').forEach((li) => li.classList.toggle('shown', li === item));
    if (finding.x >= 0) {
      Module._scamper_editor_show_cell(editor, 1, finding.x, finding.y);
      centreOn(finding.x, finding.y);
      publish('shownCell', { x: finding.x, y: finding.y });
    } else {
      Module._scamper_editor_show_cell(editor, 0, 0, 0);
      publish('shownCell', null);
      requestDraw();
    }
    say(`${finding.severity}: ${finding.message}`, finding.severity === 'error');
  }

  // ---- the pointer

  function onPointerDown(event) {
    if (!editor || scamperGameKeys.running) return;
    canvas().focus();
    const cell = cellAt(event);
    if (event.button !== 0) {
      panFrom = { ...viewPoint(event), scrollX, scrollY };
      canvas().setPointerCapture(event.pointerId);
      return;
    }
    if (choosingStart) {
      choosingStart = false;
      playTest(cell);
      return;
    }
    canvas().setPointerCapture(event.pointerId);
    hover = cell;
    if (tool === 'pencil' || tool === 'eraser') {
      stroke = { seen: new Set(), tile: tool === 'eraser' ? -1 : tile, last: cell };
      Module._scamper_editor_begin_stroke(editor);
      addToStroke(cell);
    } else if (tool === 'rect') {
      if (inMap(cell)) rectFrom = cell;
    } else if (tool === 'select') {
      const chosen = selection();
      if (inSelection(cell, chosen)) {
        moveFrom = cell;
      } else {
        select(null);
        if (inMap(cell)) rectFrom = cell;
      }
    } else if (tool === 'fill') {
      if (inMap(cell)) done(reply(Module._scamper_editor_fill(editor, cell.x, cell.y, tile)));
    } else if (tool === 'picker') {
      pick(cell);
    }
    requestDraw();
  }

  function onPointerMove(event) {
    if (!editor || scamperGameKeys.running) return;
    if (panFrom) {
      const { px, py } = viewPoint(event);
      scrollX = panFrom.scrollX - (px - panFrom.px) / zoom;
      scrollY = panFrom.scrollY - (py - panFrom.py) / zoom;
      clampScroll();
      requestDraw();
      return;
    }
    const cell = cellAt(event);
    if (stroke) {
      strokeTo(stroke.last, cell);
      stroke.last = cell;
      requestDraw();
    }
    if (rectFrom) {
      cell.x = Math.min(Math.max(cell.x, 0), mapWidth() - 1);
      cell.y = Math.min(Math.max(cell.y, 0), mapHeight() - 1);
    }
    if (!hover || hover.x !== cell.x || hover.y !== cell.y) {
      hover = inMap(cell) || rectFrom || moveFrom ? cell : null;
      describeHover();
      requestDraw();
    }
  }

  function onPointerUp(event) {
    if (!editor) return;
    if (panFrom) {
      panFrom = null;
      return;
    }
    if (stroke) endStroke();
    if (moveFrom) {
      const to = hover || moveFrom;
      const from = moveFrom;
      moveFrom = null;
      if (to.x !== from.x || to.y !== from.y) moveSelection(to.x - from.x, to.y - from.y);
      requestDraw();
    }
    if (rectFrom && tool === 'select') {
      const from = rectFrom;
      rectFrom = null;
      select(from, hover || from);
    } else if (rectFrom) {
      endRect(hover || rectFrom);
    }
  }

  function onWheel(event) {
    if (!editor || scamperGameKeys.running) return;
    event.preventDefault();
    if (event.ctrlKey) {
      const { px, py } = viewPoint(event);
      setZoom(event.deltaY < 0 ? zoom * 2 : zoom / 2, px, py);
      return;
    }
    const dx = event.shiftKey ? event.deltaY : event.deltaX;
    const dy = event.shiftKey ? 0 : event.deltaY;
    scrollBy(dx / zoom, dy / zoom);
  }

  // ---- the keys

  function onKeyDown(event) {
    if (!editor || scamperGameKeys.running) return;
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
    if ($('new-dialog').open) return;
    const key = event.key.toLowerCase();
    const ctrl = event.ctrlKey || event.metaKey;
    const step = (CELL * 4) / zoom * 2;
    const arrows = { arrowleft: [-step, 0], arrowright: [step, 0], arrowup: [0, -step], arrowdown: [0, step] };
    if ((event.ctrlKey || event.metaKey) && key === 'z') {
      event.shiftKey ? redo() : undo();
    } else if (ctrl && key === 'y') {
      redo();
    } else if (ctrl && ARROW_EDGES[key]) {
      resizeAt(ARROW_EDGES[key], event.shiftKey ? -1 : 1);
    } else if (ctrl && (key === 'c' || key === 'x')) {
      copy(key === 'x');
    } else if (ctrl && key === 'v') {
      paste();
    } else if (ctrl && key === 'l') {
      event.shiftKey ? removeLayer() : addLayer();
    } else if (ctrl && key === 'g') {
      toggleLayerRecord('ground');
    } else if (ctrl || event.altKey) {
      return;
    } else if (arrows[key]) {
      scrollBy(...arrows[key]);
    } else if (key === 'f5') {
      playTest(null);
    } else if (key === 'f7') {
      event.preventDefault();
      solve();
    } else if (key === 'f6') {
      if (hover) playTest(hover);
    } else if (TOOL_KEYS[key]) {
      chooseTool(TOOL_KEYS[key]);
    } else if (key === '+' || key === '=') {
      setZoom(zoom * 2);
    } else if (key === '-') {
      setZoom(zoom / 2);
    } else if (key === 'g') {
      grid = !grid;
      $('grid').checked = grid;
      requestDraw();
    } else if (key === 'l') {
      choosePaintLayer((Module._scamper_editor_paint_layer(editor) + 1) % layerCount());
    } else if (key === 'a') {
      toggleLayerRecord('autoon');
    } else if (key === 'v') {
      showLayersAs((layerShow + 1) % LAYER_SHOWS);
    } else if (key === 'h') {
      hidePaintLayer(!Module._scamper_editor_layer_hidden(editor, Module._scamper_editor_paint_layer(editor)));
    } else if (key === 'm') {
      moveToLayer();
    } else if (key === 'k') {
      keepSolution();
    } else if (key === 'escape') {
      if (stroke) endStroke();
      rectFrom = null;
      moveFrom = null;
      choosingStart = false;
      requestDraw();
    } else {
      return;
    }
    event.preventDefault();
  }

  // ---- tools, palette and layers

  function chooseTool(name) {
    tool = name;
    choosingStart = false;
    document.querySelectorAll('#tools button').forEach((button) =>
      button.classList.toggle('chosen', button.dataset.tool === name));
    publish('tool', name);
  }

  const tileWords = new Map();  // tile number -> its word in level text
  const tileNames = new Map();  // tile number -> its name

  function chooseTile(number) {
    tile = number;
    document.querySelectorAll('.tile').forEach((button) =>
      button.classList.toggle('chosen', Number(button.dataset.tile) === number));
    publish('tile', tileWords.get(number));
    describeHover();
  }

  function tileIcon(number) {
    const icon = document.createElement('canvas');
    icon.width = ICON;
    icon.height = ICON;
    const at = Module._scamper_editor_icon(editor, number);
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, at, ICON * ICON * 4).slice();
    icon.getContext('2d').putImageData(new ImageData(pixels, ICON, ICON), 0, 0);
    return icon;
  }

  // Every tile a level can use, grouped by kind, each with its name; returns the first
  // solid tile, the one a new stroke paints.
  function buildPalette() {
    const list = reply(Module._scamper_editor_tiles(editor)).trim().split('\n')
      .map((line) => line.split('\t'));
    const groups = new Map();
    for (const [number, kind, word, name] of list) {
      tileWords.set(Number(number), word);
      tileNames.set(Number(number), name);
      if (!groups.has(kind)) groups.set(kind, []);
      groups.get(kind).push({ number: Number(number), word, name });
    }
    const solid = groups.get('solid');
    const palette = $('palette');
    palette.textContent = '';
    for (const [kind, tiles] of groups) {
      const heading = document.createElement('h2');
      heading.textContent = kind;
      const row = document.createElement('div');
      row.className = 'tiles';
      for (const entry of tiles) {
        const button = document.createElement('button');
        button.className = 'tile';
        button.dataset.tile = entry.number;
        button.dataset.word = entry.word;
        button.title = `${entry.name} (${entry.word})`;
        button.setAttribute('aria-label', entry.name);
        button.appendChild(tileIcon(entry.number));
        button.addEventListener('click', () => {
          chooseTile(entry.number);
          if (tool === 'eraser' || tool === 'picker') chooseTool('pencil');
        });
        row.appendChild(button);
      }
      palette.append(heading, row);
    }
    return solid ? solid[0].number : Number(list[0][0]);
  }

  const layerCount = () => Math.max(Module._scamper_editor_layer_count(editor), 1);

  // The layer list, the paint layer's ground and autoon, whether it is hidden.
  function showLayers() {
    const choice = $('layer');
    const records = (reply(Module._scamper_editor_layers(editor)) || '').split('\n')
      .filter((line) => line.length > 0).map((line) => line.split(' ').map(Number));
    const count = layerCount();
    choice.textContent = '';
    for (let layer = 0; layer < count; ++layer) {
      const option = document.createElement('option');
      option.value = String(layer);
      const [ground, autoon] = records[layer] || [0, 0];
      option.textContent = `${layer}` + (ground ? ' ground' : '') + (autoon ? ' autoon' : '');
      choice.appendChild(option);
    }
    const chosen = Math.min(Module._scamper_editor_paint_layer(editor), count - 1);
    Module._scamper_editor_set_paint_layer(editor, chosen);
    choice.value = String(chosen);
    const [ground, autoon] = records[chosen] || [0, 0];
    $('layer-ground').checked = ground !== 0;
    $('layer-autoon').checked = autoon !== 0;
    $('layer-hidden').checked = Module._scamper_editor_layer_hidden(editor, chosen) !== 0;
    $('remove-layer').disabled = chosen === 0;
    $('layer-show').value = String(layerShow);
    publish('layers', records.map(([g, a]) => ({ ground: g, autoon: a })));
    publish('paintLayer', chosen);
  }

  function choosePaintLayer(layer) {
    Module._scamper_editor_set_paint_layer(editor, layer);
    showLayers();
    describeHover();
    requestDraw();
    say(`Painting on layer ${layer}.`);
  }

  function addLayer() {
    const problem = reply(Module._scamper_editor_add_layer(editor, 0, 0));
    if (!problem) Module._scamper_editor_set_paint_layer(editor, layerCount() - 1);
    doneSaying(problem, `Added layer ${layerCount() - 1}: painting on it.`);
  }

  function removeLayer() {
    const layer = Module._scamper_editor_paint_layer(editor);
    doneSaying(reply(Module._scamper_editor_remove_paint_layer(editor)),
      `Removed layer ${layer} with its tiles.`);
  }

  // Turns the paint layer's `ground` or `autoon` on or off.
  function toggleLayerRecord(which) {
    const ground = $('layer-ground').checked !== (which === 'ground');
    const autoon = $('layer-autoon').checked !== (which === 'autoon');
    setLayerRecord(ground, autoon);
  }

  function setLayerRecord(ground, autoon) {
    const layer = Module._scamper_editor_paint_layer(editor);
    doneSaying(reply(Module._scamper_editor_set_paint_layer_record(editor, ground ? 1 : 0, autoon ? 1 : 0)),
      `Layer ${layer}: ground ${ground ? 1 : 0}, autoon ${autoon ? 1 : 0}.`);
  }

  function showLayersAs(show) {
    layerShow = show;
    Module._scamper_editor_set_layer_show(editor, show);
    $('layer-show').value = String(show);
    publish('layerShow', show);
    requestDraw();
  }

  function hidePaintLayer(hidden) {
    const layer = Module._scamper_editor_paint_layer(editor);
    Module._scamper_editor_hide_layer(editor, layer, hidden ? 1 : 0);
    showLayers();
    requestDraw();
    say(`Layer ${layer} ${hidden ? 'hidden: the view shows the level without it' : 'shown'}.`);
  }

  function moveToLayer() {
    const layer = Module._scamper_editor_paint_layer(editor);
    doneSaying(reply(Module._scamper_editor_move_to_layer(editor)),
      `Moved the selected cells' tiles to layer ${layer}.`);
  }

  // ---- files

  // A fresh view of the level just opened or made.
  function opened(line) {
    scrollX = -CELL;
    scrollY = -CELL;
    clampScroll();
    stroke = null;
    rectFrom = null;
    moveFrom = null;
    hover = null;
    $('share-box').hidden = true;
    $('keep-solution').hidden = true;
    publish('solution', undefined);
    publish('selection', null);
    showLayersAs(0);
    done();
    say(line);
  }

  function openBytes(name, bytes) {
    const problem = withString(name, (namePtr) =>
      withBytes(bytes, (at, size) => reply(Module._scamper_editor_open(editor, namePtr, at, size))));
    if (problem) {
      say(`${name} cannot be opened: ${problem}`, true);
      return;
    }
    opened(`Opened ${name} (${mapWidth()} x ${mapHeight()}).`);
  }

  function openFile(file) {
    if (!file) return;
    if (Module._scamper_editor_modified(editor) &&
        !confirm(`${levelName()} has unsaved changes. Open ${file.name} anyway?`)) return;
    file.arrayBuffer().then((buffer) => openBytes(file.name, new Uint8Array(buffer)),
      (error) => say(`${file.name} cannot be read: ${error.message}`, true));
  }

  // "New..." asks the size, within what a new level may be.
  function askNewLevel() {
    const [width, height, smallest, largest] =
      reply(Module._scamper_editor_new_sizes(editor)).split(' ').map(Number);
    for (const [id, value] of [['new-width', width], ['new-height', height]]) {
      const input = $(id);
      input.min = String(smallest);
      input.max = String(largest);
      if (!input.value) input.value = String(value);
    }
    $('new-problem').hidden = true;
    $('new-dialog').showModal();
    $('new-width').select();
  }

  // The level of the size asked for; the dialog stays open while the size is refused.
  function newLevel(event) {
    if (event.submitter !== $('new-make')) return;
    event.preventDefault();
    const width = Number($('new-width').value);
    const height = Number($('new-height').value);
    if (Module._scamper_editor_modified(editor) &&
        !confirm(`${levelName()} has unsaved changes. Start a new level anyway?`)) return;
    const problem = withString('level.txt', (name) =>
      reply(Module._scamper_editor_new(editor, width, height, name)));
    if (problem) {
      $('new-problem').textContent = `No new level: ${problem}.`;
      $('new-problem').hidden = false;
      say(`No new level: ${problem}.`, true);
      return;
    }
    $('new-dialog').close();
    opened(`A new level of ${width} x ${height} cells.`);
  }

  function levelText() {
    const at = Module._scamper_editor_text(editor);
    return HEAPU8.slice(at, at + Module._scamper_editor_reply_size(editor));
  }

  // The name a level is saved under: level text, whatever it was opened from.
  function saveName() {
    const name = levelName();
    return name.endsWith('.dat') ? name.slice(0, -'.dat'.length) + '.txt' : name;
  }

  function download(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function save() {
    download(levelText(), saveName());
    Module._scamper_editor_mark_saved(editor);
    localStorage.removeItem(RECOVERY_KEY);
    say(`Saved ${saveName()}.`);
    showUndoState();
  }

  // ---- recovery

  function keepRecovery() {
    if (!editor || !Module._scamper_editor_modified(editor)) return;
    const text = new TextDecoder().decode(levelText());
    try {
      localStorage.setItem(RECOVERY_KEY, JSON.stringify({ name: levelName(), text, kept: Date.now() }));
    } catch (error) {
      say(`The unsaved work cannot be kept in the browser: ${error.message}`, true);
    }
  }

  function offerRecovery() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(RECOVERY_KEY));
    } catch (error) {
      kept = null;
    }
    if (!kept || typeof kept.name !== 'string' || typeof kept.text !== 'string') return;
    $('recovery-text').textContent =
      `Unsaved work on ${kept.name} from ${new Date(kept.kept).toLocaleString()} was kept.`;
    $('recovery').hidden = false;
    publish('recoveryOffered', kept.name);
    $('recovery-restore').onclick = () => {
      $('recovery').hidden = true;
      const problem = withString(kept.name, (name) => withString(kept.text, (text) =>
        reply(Module._scamper_editor_recover(editor, name, text, lengthBytesUTF8(kept.text)))));
      if (problem) {
        say(`The kept work cannot be restored: ${problem}`, true);
        return;
      }
      opened(`Restored the unsaved work on ${kept.name}.`);
    };
    $('recovery-discard').onclick = () => {
      $('recovery').hidden = true;
      localStorage.removeItem(RECOVERY_KEY);
    };
  }

  // ---- share and play-test

  async function share() {
    const error = reply(Module._scamper_editor_first_error(editor));
    if (error) {
      say(`The level cannot be shared until it can be played: ${error}`, true);
      return;
    }
    const at = Module._scamper_editor_map_bytes(editor);
    const bytes = HEAPU8.slice(at, at + Module._scamper_editor_bytes_size(editor));
    const link = new URL('index.html', location.href).href + await levelLink.make(bytes);
    $('share-link').value = link;
    $('share-open').href = link;
    $('share-box').hidden = false;
    $('share-link').select();
    publish('shareLink', link);
    let copied = false;
    try {
      await navigator.clipboard.writeText(link);
      copied = true;
    } catch (ignored) {
      copied = document.execCommand && document.execCommand('copy');
    }
    say(`A link that plays this level (${link.length} characters)` + (copied ? ' is copied.' : ' is below.'));
  }

  function playTest(cell) {
    if (cell && !inMap(cell)) {
      say('Play from a cell inside the map.', true);
      return;
    }
    if (stroke) endStroke();
    rectFrom = null;
    const problem = reply(cell ? Module._scamper_editor_play(editor, 1, cell.x, cell.y)
      : Module._scamper_editor_play(editor, 0, 0, 0));
    if (problem) {
      say(`The level cannot be played: ${problem}`, true);
      return;
    }
    document.body.classList.add('playing');
    say((cell ? `Playing from cell [${cell.x}, ${cell.y}]` : 'Playing from the start') +
      ': arrow keys to play, Escape returns to the editor.');
    publish('editing', 0);
    window.focus();
  }

  // Solves the level and plays the solution as a test run. The solver holds the page's
  // one thread: the status line says so first, once the browser has painted it.
  function solve() {
    if (stroke) endStroke();
    rectFrom = null;
    say('solving...');
    publish('solving', 1);
    requestAnimationFrame(() => setTimeout(() => {
      const began = performance.now();
      const problem = reply(Module._scamper_editor_solve(editor));
      const took = performance.now() - began;
      publish('solving', 0);
      publish('solveMs', took);
      if (problem) {
        say(`The level cannot be solved: ${problem}`, true);
        return;
      }
      document.body.classList.add('playing');
      say(`Playing the solver's solution (found in ${(took / 1000).toFixed(1)} s): ` +
        'Escape returns to the editor.');
      publish('editing', 0);
      window.focus();
    }, 0));
  }

  // A run that is a solution can be kept; the page says so.
  function backFromPlayTest() {
    document.body.classList.remove('playing');
    publish('editing', 1);
    const why = reply(Module._scamper_editor_why_no_solution(editor));
    $('keep-solution').hidden = why !== null;
    publish('solution', why === null ? 'keep' : why);
    say(why === null ? 'Back in the editor. The run reached the exit with every life kept ' +
      '(its keys are marked where each was pressed, with their timing windows in passes): ' +
      `Keep as solution (K) downloads ${reply(Module._scamper_editor_solution_name(editor))}.`
      : 'Back in the editor.');
    canvas().focus();
    requestDraw();
    runDeepCheck();
  }

  // Downloads the last test run as the level's solution, as the desktop editor writes it.
  function keepSolution() {
    const why = reply(Module._scamper_editor_why_no_solution(editor));
    if (why !== null) {
      say(`The last test run is no solution: ${why}.`, true);
      return;
    }
    const at = Module._scamper_editor_solution_text(editor);
    const text = HEAPU8.slice(at, at + Module._scamper_editor_reply_size(editor));
    const name = reply(Module._scamper_editor_solution_name(editor));
    download(text, name);
    say(`Kept the run as the solution: ${name}, to go in solutions/ beside the level.`);
  }

  // ---- start

  // A button's action, after which the keys go back to the view.
  function button(idOrElement, action) {
    const element = typeof idOrElement === 'string' ? $(idOrElement) : idOrElement;
    element.addEventListener('click', () => {
      action();
      if (document.activeElement === element) element.blur();
    });
  }

  function ready(handle) {
    editor = handle;
    const view = canvas();
    view.addEventListener('pointerdown', onPointerDown);
    view.addEventListener('pointermove', onPointerMove);
    view.addEventListener('pointerup', onPointerUp);
    view.addEventListener('pointercancel', onPointerUp);
    view.addEventListener('pointerleave', () => {
      if (stroke || rectFrom || panFrom) return;
      hover = null;
      describeHover();
      requestDraw();
    });
    view.addEventListener('wheel', onWheel, { passive: false });
    view.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', onKeyDown);

    button('new', askNewLevel);
    $('new-dialog').querySelector('form').addEventListener('submit', newLevel);
    $('new-dialog').addEventListener('close', () => canvas().focus());
    button('open', () => $('open-file').click());
    $('open-file').addEventListener('change', () => {
      openFile($('open-file').files[0]);
      $('open-file').value = '';
    });
    button('save', save);
    button('share', share);
    button('undo', undo);
    button('redo', redo);
    button('play', () => playTest(null));
    button('solve', solve);
    button('play-here', () => {
      choosingStart = true;
      say('Click the cell to play from.');
    });
    button('add-layer', addLayer);
    button('remove-layer', removeLayer);
    button('move-to-layer', moveToLayer);
    button('copy', () => copy(false));
    button('cut', () => copy(true));
    button('paste', paste);
    button('grow', () => resizeAt($('resize-edge').value, 1));
    button('shrink', () => resizeAt($('resize-edge').value, -1));
    button('keep-solution', keepSolution);
    for (const id of ['layer-ground', 'layer-autoon']) {
      $(id).addEventListener('change', () =>
        setLayerRecord($('layer-ground').checked, $('layer-autoon').checked));
    }
    $('layer-hidden').addEventListener('change', () => hidePaintLayer($('layer-hidden').checked));
    $('layer-show').addEventListener('change', () => showLayersAs(Number($('layer-show').value)));
    button('download-run', () => download(new TextEncoder().encode(runFile.text()), runFile.fileName()));
    document.querySelectorAll('#tools button').forEach((tb) =>
      button(tb, () => chooseTool(tb.dataset.tool)));
    $('zoom').addEventListener('change', () => setZoom(Number($('zoom').value)));
    $('grid').addEventListener('change', () => {
      grid = $('grid').checked;
      requestDraw();
    });
    $('layer').addEventListener('change', () => choosePaintLayer(Number($('layer').value)));

    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      openFile(event.dataTransfer && event.dataTransfer.files[0]);
    });
    window.addEventListener('beforeunload', (event) => {
      if (!Module._scamper_editor_modified(editor)) return;
      keepRecovery();
      event.preventDefault();
      event.returnValue = '';
    });
    window.addEventListener('pagehide', keepRecovery);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') keepRecovery();
    });
    setInterval(keepRecovery, RECOVERY_SECONDS * 1000);
    scamperGameKeys.onStop(backFromPlayTest);

    const firstSolid = buildPalette();
    chooseTile(firstSolid);
    chooseTool('pencil');
    opened('A new level: paint it, or open one (Open... or drop a file on the page).');
    publish('editing', 1);
    offerRecovery();
  }

  return { ready };
})();
