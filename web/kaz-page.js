// The page: passes what is typed to the core (kaz-core.js) and shows what the core returns.
// Numbers, texts, verdicts and file bytes all come from the core; nothing is worked out here.
'use strict';

const MEASURES = ['Lav', 'Lmax', 'H1', 'V1', 'H2', 'V2', 'A1', 'A2', 'F', 'LD'];
const TASKS = 5;
const STORE = 'kaz-web-job';

let core = null;
let fileName = '';
let dirty = false;
let texts = {};  // the core's fixed texts the page needs (questions)

// ---- the core's functions -------------------------------------------------------------

function withText(text, use) {
  const size = core.lengthBytesUTF8(text) + 1;
  const ptr = core._malloc(size);
  core.stringToUTF8(text, ptr, size);
  try { return use(ptr); } finally { core._free(ptr); }
}

function withBytes(bytes, use) {
  const ptr = core._malloc(Math.max(bytes.length, 1));
  core.HEAPU8.set(bytes, ptr);
  try { return use(ptr); } finally { core._free(ptr); }
}

const json = (ptr) => JSON.parse(core.UTF8ToString(ptr));

function coreUpdate(inputs, single) {
  return withText(JSON.stringify(inputs), (p) => json(core._kaz_update(p, single)));
}

function coreOpen(bytes, answer) {
  return withBytes(bytes, (p) => json(core._kaz_open(p, bytes.length, answer)));
}

function coreSave() {
  const ptr = core._kaz_save();
  return core.HEAPU8.slice(ptr, ptr + core._kaz_result_size());
}

function coreStep(text, measure, direction) {
  return withText(text, (t) => withText(measure, (m) => core.UTF8ToString(core._kaz_step(t, m, direction))));
}

function coreTargets(task, target) {
  return withText(target, (t) => json(core._kaz_targets(task, t)));
}

function coreCompare(before, beforeName, after, afterName) {
  return withBytes(before, (b) => withText(beforeName, (bn) => withBytes(after, (a) =>
    withText(afterName, (an) => json(core._kaz_compare(b, before.length, bn, a, after.length, an))))));
}

// ---- the input grid ---------------------------------------------------------------------

const $ = (selector) => document.querySelector(selector);
const field = (task, measure) => $(`[data-task="${task}"][data-measure="${measure}"]`);

function caption(key) {
  return $(`#grid th[data-for="${key}"]`).textContent;
}

function buildGrid() {
  const body = $('#grid tbody');
  for (let t = 1; t <= TASKS; ++t) {
    const row = document.createElement('tr');
    row.dataset.row = t;
    const no = document.createElement('th');
    no.scope = 'row';
    no.textContent = `No.${t}`;
    row.append(no);
    const cell = (key, control) => {
      const td = document.createElement('td');
      td.dataset.caption = caption(key);
      control.dataset.task = t;
      control.dataset.measure = key;
      control.setAttribute('aria-label', `タスク ${t} ${caption(key)}`);
      td.append(control);
      row.append(td);
      return control;
    };
    const use = cell('use', Object.assign(document.createElement('input'), { type: 'checkbox' }));
    use.checked = true;
    cell('name', Object.assign(document.createElement('input'), { type: 'text', autocomplete: 'off' }));
    for (const m of MEASURES) {
      const input = cell(m, Object.assign(document.createElement('input'),
        { type: 'text', inputMode: 'decimal', autocomplete: 'off' }));
      input.addEventListener('focus', () => input.select());
      input.addEventListener('keydown', (e) => {
        if (e.key !== 'ArrowUp' && e.key !== 'ArrowDown') return;
        e.preventDefault();
        input.value = coreStep(input.value, m, e.key === 'ArrowUp' ? 1 : -1);
        edited();
      });
    }
    const coupling = cell('coupling', document.createElement('select'));
    coupling.append($('#coupling-options').content.cloneNode(true));
    const sc = cell('SC', document.createElement('select'));
    sc.append($('#sc-options').content.cloneNode(true));
    body.append(row);
  }
}

function readInputs() {
  const tasks = [];
  for (let t = 1; t <= TASKS; ++t) {
    const task = { use: field(t, 'use').checked, name: field(t, 'name').value };
    for (const m of MEASURES) task[m] = field(t, m).value;
    task.coupling = Number(field(t, 'coupling').value || 0);
    task.SC = Number(field(t, 'SC').value);
    tasks.push(task);
  }
  const details = [...document.querySelectorAll('#details input')].map((i) => i.value);
  return { comment: $('#comment').value, details, tasks };
}

function showInputs(inputs) {
  $('#comment').value = inputs.comment;
  inputs.tasks.forEach((task, i) => {
    const t = i + 1;
    const shown = t <= inputs.shown;
    field(t, 'use').checked = task.use;
    field(t, 'name').value = task.name;
    for (const m of MEASURES) field(t, m).value = task[m];
    field(t, 'coupling').value = task.coupling ? String(task.coupling) : '';
    field(t, 'SC').value = String(task.SC || 1);
    for (const c of document.querySelectorAll(`[data-task="${t}"]`)) c.disabled = !shown;
  });
  const details = document.querySelectorAll('#details input');
  inputs.details.forEach((value, i) => { details[i].value = value; });
  // Only the tasks the file has can be shown alone, as in the single-task window.
  for (const option of $('#task').options) option.disabled = Number(option.value) > inputs.shown;
  if (Number($('#task').value) > inputs.shown) $('#task').value = '1';
}

function buildDetails(captions) {
  const box = $('#details');
  captions.forEach((text, i) => {
    const p = document.createElement('p');
    p.className = 'field';
    const label = document.createElement('label');
    label.htmlFor = `detail-${i}`;
    label.textContent = text;
    const input = Object.assign(document.createElement('input'),
      { type: 'text', id: `detail-${i}`, autocomplete: 'off' });
    p.append(label, input);
    box.append(p);
  });
}

// ---- results ---------------------------------------------------------------------------

const SVG = 'http://www.w3.org/2000/svg';

function svg(name, attributes) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  return e;
}

// The chart model in the box's pixels: lines black, bars in their tone with a black frame,
// a bar beyond the scale with an arrow head at the edge and its value beside it.
function drawChart(box, chart, size) {
  const width = size ? size.width : box.clientWidth || 300;
  const height = size ? size.height : box.clientHeight || 60;
  const sx = width / chart.width;
  const sy = height / chart.height;
  const root = svg('svg', { width, height, viewBox: `0 0 ${width} ${height}`, role: 'img' });
  for (const bar of chart.bars) {
    const right = Math.min(bar.right, chart.width) * sx;
    const top = bar.top * sy;
    const h = (bar.bottom - bar.top) * sy;
    root.append(svg('rect', { x: 0.5, y: top + 0.5, width: Math.max(right - 1, 0), height: Math.max(h - 1, 0),
      class: `bar ${bar.tone}` }));
    if (bar.beyond) {
      const head = Math.max(3, h / 2);
      root.append(svg('polygon', { points: `${right - head},${top} ${right},${top + h / 2} ${right - head},${top + h}`,
        class: 'arrow' }));
      const text = svg('text', { x: right - head - 3, y: top + h / 2, class: 'beyond' });
      text.textContent = bar.beyond;
      root.append(text);
    }
  }
  for (const [x0, y0, x1, y1] of chart.grid)
    root.append(svg('line', { x1: x0 * sx, y1: y0 * sy, x2: x1 * sx, y2: y1 * sy, class: 'grid' }));
  box.replaceChildren(root);
}

function showVerdict(element, verdict) {
  element.textContent = verdict.text;
  element.dataset.tone = verdict.tone;
  element.title = verdict.tip;
}

let shownModel = null;

function drawCharts(model) {
  drawChart($('#chart-stli'), model.charts.stli);
  drawChart($('#chart-cli'), model.charts.cli);
  drawChart($('#chart-m'), model.single.charts.m);
  drawChart($('#chart-rwl'), model.single.charts.rwl);
  drawChart($('#chart-li'), model.single.charts.li);
}

function show(model) {
  shownModel = model;
  showVerdict($('#verdict'), model.verdict);
  $('#index').textContent = model.index;
  $('#points').replaceChildren(...model.points.map((p) => Object.assign(document.createElement('li'), { textContent: p })));
  $('#bands').textContent = `（${model.bands}）`;
  $('#cli').textContent = model.cli;
  $('#report').textContent = model.report;
  drawCharts(model);

  const body = $('#results tbody');
  body.replaceChildren();
  model.rows.forEach((row, k) => {
    const tr = document.createElement('tr');
    const task = Math.floor(k / 2) + 1;
    tr.append(Object.assign(document.createElement('th'), { textContent: k % 2 ? '' : String(task) }));
    tr.append(Object.assign(document.createElement('th'), { textContent: k % 2 ? '移動先' : '移動元' }));
    for (const text of row) tr.append(Object.assign(document.createElement('td'), { textContent: text }));
    tr.append(Object.assign(document.createElement('td'), { textContent: model.rank[k] }));
    body.append(tr);
  });

  model.tasks.forEach((task, i) => {
    for (const m of MEASURES) {
      const input = field(i + 1, m);
      const mark = task.marks[m];
      input.dataset.mark = mark ? mark.mark : '';
      input.title = mark ? mark.tip : '';
      input.setAttribute('aria-invalid', mark ? 'true' : 'false');
    }
  });

  const single = model.single;
  showVerdict($('#task-verdict'), single.verdict);
  $('#single-labels tbody tr').replaceChildren(
    ...single.labels.map((text) => Object.assign(document.createElement('td'), { textContent: text })));
  $('#report-single').textContent = single.report;
  showTargets();
}

function showTargets() {
  const t = coreTargets(Number($('#task').value), $('#target').value);
  const box = $('#targets');
  box.replaceChildren();
  $('#target').setAttribute('aria-invalid', t.task ? 'false' : 'true');
  if (!t.task) return;
  const p = (text) => Object.assign(document.createElement('p'), { textContent: text });
  box.append(p(t.task), p(t.liNow), p(t.note));
  const table = document.createElement('table');
  for (const row of t.targets) {
    const tr = document.createElement('tr');
    for (const text of [row.input, row.current, row.target, row.li])
      tr.append(Object.assign(document.createElement('td'), { textContent: text }));
    table.append(tr);
  }
  const scrolled = (inner) => {
    const div = Object.assign(document.createElement('div'), { className: 'scroll' });
    div.append(inner);
    return div;
  };
  box.append(scrolled(table));
  for (const z of t.zeros) box.append(p(z));
  box.append(p(t.rulesCaption));
  if (t.noRules) box.append(p(t.noRules));
  if (t.rules.length) {
    const rules = document.createElement('table');
    for (const row of t.rules) {
      const tr = document.createElement('tr');
      for (const text of row) tr.append(Object.assign(document.createElement('td'), { textContent: text }));
      rules.append(tr);
    }
    box.append(scrolled(rules));
  }
  if (t.bodyMen) box.append(p(t.bodyMen));
  if (t.bodyWomen) box.append(p(t.bodyWomen));
}

// ---- the printed assessment ---------------------------------------------------------------

// The desktop's printout, block by block, for the browser to print (lengths in twips, 20 to a
// point).
function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function sheetTable(block) {
  const table = element('table', 'sheet-table');
  const head = table.createTHead().insertRow();
  block.header.forEach((text, i) => {
    const th = element('th', `align-${block.align[i]}`, text);
    head.append(th);
  });
  const body = table.createTBody();
  block.rows.forEach((row, r) => {
    const tr = body.insertRow();
    if (block.marked[r]) tr.className = 'marked';
    row.forEach((text, i) => tr.append(element('td', `align-${block.align[i]}`, text)));
  });
  return table;
}

function sheetChart(block) {
  const box = element('div', 'sheet-chart');
  const captions = element('div', 'bands');
  for (const band of block.bands) captions.append(element('span', '', band));
  const area = element('div', 'chart area');
  area.style.height = `${block.height / 20}pt`;
  area.style.width = `${block.width / 20}pt`;
  // 20 twips to a point, 96 pixels to 72 points
  box.size = { width: (block.width / 20) * (96 / 72), height: (block.height / 20) * (96 / 72) };
  const axis = element('div', 'axis');
  for (const [x, caption] of block.axis) {
    const tick = element('span', '', caption);
    tick.style.left = `${(100 * x) / block.chart.width}%`;
    axis.append(tick);
  }
  captions.style.width = `${block.captionWidth / 20}pt`;
  const right = element('div', 'plot');
  right.append(area, axis);
  box.append(captions, right);
  box.chart = block.chart;
  return box;
}

function renderPrint() {
  const now = new Date();
  const sheets = withText(fileName, (f) => withText($('#target').value, (t) =>
    json(core._kaz_print(now.getFullYear(), now.getMonth() + 1, now.getDate(), f, t))));
  const out = $('#print-sheets');
  out.replaceChildren();
  const header = element('div', 'sheet-header');
  sheets.header.forEach((text, i) => header.append(element('p', `header-${i}`, text)));
  out.append(header);
  for (const block of sheets.blocks) {
    let e;
    switch (block.kind) {
      case 'heading': e = element('h3', '', block.text); break;
      case 'line': case 'wrapped':
        e = element('p', `size-${block.size}${block.kind === 'line' ? ' nowrap' : ''}`, block.text);
        if (block.hang || block.indent) {
          e.style.paddingLeft = `${block.hang / 20}pt`;
          e.style.textIndent = `${(block.indent - block.hang) / 20}pt`;
        }
        break;
      case 'verdict':
        e = element('div', 'sheet-verdict');
        e.append(element('p', 'band', block.text));
        e.lastChild.dataset.tone = block.tone;
        if (block.index) e.append(element('p', 'size-body index', block.index));
        break;
      case 'details':
        e = element('table', 'sheet-details');
        for (const row of block.rows) {
          const tr = e.insertRow();
          row.forEach((text, i) => {
            const td = element(i % 2 ? 'td' : 'th', '', text);
            if (row.length === 2 && i === 1) td.colSpan = 3;
            tr.append(td);
          });
        }
        e.rows[e.rows.length - 1].className = 'sign';
        break;
      case 'table': e = sheetTable(block); break;
      case 'chart': e = sheetChart(block); break;
      case 'space': e = element('div', 'space'); e.style.height = `${block.height / 20}pt`; break;
      default: continue;
    }
    if (block.newPage) e.classList.add('new-page');
    out.append(e);
  }
  // Charts in their boxes' pixels, once the boxes have their size.
  for (const box of out.querySelectorAll('.sheet-chart')) drawChart(box.querySelector('.area'), box.chart, box.size);
}

// ---- keeping the work -------------------------------------------------------------------

function keep() {
  try {
    const bytes = coreSave();
    localStorage.setItem(STORE, JSON.stringify({
      file: btoa(String.fromCharCode(...bytes)), inputs: readInputs(), name: fileName, dirty,
      task: $('#task').value, target: $('#target').value,
    }));
  } catch (e) { /* storage full or off: the page still works */ }
}

function restore() {
  let kept = null;
  try { kept = JSON.parse(localStorage.getItem(STORE)); } catch (e) { kept = null; }
  if (!kept || !kept.file) return false;
  const bytes = Uint8Array.from(atob(kept.file), (c) => c.charCodeAt(0));
  const opened = coreOpen(bytes, 1);
  if (!opened.ok) return false;
  showInputs(opened.inputs);
  // The fields as they were typed, over the values they gave.
  showInputs(Object.assign({}, opened.inputs, kept.inputs, { shown: opened.inputs.shown }));
  fileName = kept.name || '';
  dirty = !!kept.dirty;
  $('#task').value = kept.task || '1';
  $('#target').value = kept.target || '1.0';
  return true;
}

// ---- events ------------------------------------------------------------------------------

function recalc() {
  const inputs = readInputs();
  show(coreUpdate(inputs, Number($('#task').value)));
  keep();
}

function edited() {
  dirty = true;
  recalc();
}

function say(text) {
  $('#message').textContent = text;
}

async function readFile(input) {
  const file = input.files[0];
  if (!file) return null;
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
}

async function openFile() {
  const file = await readFile($('#open'));
  $('#open').value = '';
  if (!file) return;
  let r = coreOpen(file.bytes, 0);
  if (r.ask) r = coreOpen(file.bytes, window.confirm(r.ask) ? 2 : 1);
  if (!r.ok) {
    say(r.text);
    return;
  }
  fileName = file.name;
  dirty = false;
  showInputs(r.inputs);
  $('#task').value = '1';
  say([...r.notes, r.inputs.hidden].filter(Boolean).join('\n'));
  recalc();
}

function saveFile() {
  recalc();
  const question = JSON.parse(core.UTF8ToString(core._kaz_save_question()));
  if (question.ask && !window.confirm(question.ask)) return;
  const blob = new Blob([coreSave()], { type: 'application/octet-stream' });
  const link = Object.assign(document.createElement('a'),
    { href: URL.createObjectURL(blob), download: fileName || 'KAZ.kaz' });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  dirty = false;
  keep();
}

function clearAll() {
  if (!window.confirm(texts.clearQuestion)) return;
  showInputs(JSON.parse(core.UTF8ToString(core._kaz_clear())));
  fileName = '';
  $('#task').value = '1';
  edited();
  $('#comment').focus();
}

async function compareFiles() {
  const before = await readFile($('#before'));
  const after = await readFile($('#after'));
  if (!before || !after) return;
  const r = coreCompare(before.bytes, before.name, after.bytes, after.name);
  $('#compare').textContent = r.ok ? r.text : r.message;
}

function start(module) {
  core = module;
  const inputs = JSON.parse(core.UTF8ToString(core._kaz_inputs()));
  texts = { clearQuestion: inputs.clearQuestion };
  buildGrid();
  buildDetails(inputs.detailCaptions);
  if (!restore()) showInputs(inputs);
  const grid = $('main');
  grid.addEventListener('input', (e) => {
    if (e.target.closest('#grid, #details') || e.target.id === 'comment') edited();
  });
  grid.addEventListener('change', (e) => {
    if (e.target.matches('#grid select, #grid input[type=checkbox]')) edited();
  });
  grid.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.target.matches('#grid input, #comment, #details input')) recalc();
  });
  $('#task').addEventListener('change', recalc);
  $('#target').addEventListener('input', showTargets);
  $('#open').addEventListener('change', openFile);
  $('#save').addEventListener('click', saveFile);
  $('#calc').addEventListener('click', recalc);
  $('#clear').addEventListener('click', clearAll);
  $('#print').addEventListener('click', () => window.print());
  window.addEventListener('beforeprint', renderPrint);
  $('#before').addEventListener('change', compareFiles);
  $('#after').addEventListener('change', compareFiles);
  // Charts are drawn in the boxes' pixels: again when the boxes change size (a turned
  // phone, a window resized, the print layout).
  const redraw = () => { if (shownModel) drawCharts(shownModel); };
  window.addEventListener('resize', redraw);
  window.addEventListener('beforeprint', redraw);
  window.addEventListener('beforeunload', (e) => {
    if (!dirty) return;
    e.preventDefault();
    e.returnValue = '';
  });
  recalc();
  // Milliseconds from the start of navigation to the first results shown (bench/web_page.py).
  document.body.dataset.firstResultMs = performance.now().toFixed(1);
  document.body.dataset.ready = 'true';
}

KazCore().then(start);
