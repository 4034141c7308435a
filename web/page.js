// The page: hands a deck to the worker, which runs it in the program's three
// modes and draws its table, and shows what each run wrote, byte for byte; or
// hands it a CLDF word list (one of the user's, or the one the module
// carries) with the converter's options, and shows the deck made of it
// before it is measured the same way, its table made by the converter (with
// each language's identity from the word list in front). The table of
// entries is made when the user asks for its download. No rule of the deck,
// the converter or the plot is known here: the report, the findings, the
// tables, the deck, its notes and the SVG are the programs', and the table's
// values and their order come from the worker (table_view.js).
'use strict';

// In the order they run: the report first, the slowest last.
const kModes = { report: '', table: '--tsv', check: '--check' };

// ---- Bytes shown as they are -------------------------------------------

// The length of the valid UTF-8 sequence at bytes[i] (a character above
// U+007F), or 0 when the bytes there are not one.
function utf8SequenceLength(bytes, i) {
  const b = bytes[i];
  let length;
  let min;
  if (b >= 0xc2 && b <= 0xdf) { length = 2; min = 0x80; }
  else if (b >= 0xe0 && b <= 0xef) { length = 3; min = 0x800; }
  else if (b >= 0xf0 && b <= 0xf4) { length = 4; min = 0x10000; }
  else return 0;
  if (i + length > bytes.length) return 0;
  let code = b & (0xff >> (length + 1));
  for (let k = 1; k < length; ++k) {
    const c = bytes[i + k];
    if ((c & 0xc0) !== 0x80) return 0;
    code = (code << 6) | (c & 0x3f);
  }
  if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

const kUtf8 = new TextDecoder('utf-8');

// The names of the control bytes 0-31, as the ASCII table has them.
const kControlNames = ['NUL', 'SOH', 'STX', 'ETX', 'EOT', 'ENQ', 'ACK', 'BEL', 'BS', 'TAB', 'LF', 'VT', 'FF', 'CR',
                       'SO', 'SI', 'DLE', 'DC1', 'DC2', 'DC3', 'DC4', 'NAK', 'SYN', 'ETB', 'CAN', 'EM', 'SUB', 'ESC',
                       'FS', 'GS', 'RS', 'US'];

// The mark of one byte that is not shown as itself, as HTML: a TAB as a
// marked TAB (it keeps the columns), a control byte by its name, any other
// byte that is no part of a UTF-8 character in hexadecimal. Each mark holds
// its byte in data-byte.
function byteMarkHtml(b) {
  if (b === 0x09) return '<span class="tab" data-byte="9">\t</span>';
  if (b < 0x20 || b === 0x7f) {
    return `<span class="ctl" data-byte="${b}">${b === 0x7f ? 'DEL' : kControlNames[b]}</span>`;
  }
  const hex = b.toString(16).toUpperCase().padStart(2, '0');
  return `<span class="bad" data-byte="${b}" title="byte ${b}, not UTF-8">${hex}</span>`;
}

// Printable ASCII bytes as text (a decoder call costs more than the few
// bytes between two marks).
function asciiText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 4096) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
  return text;
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// Characters that are drawn as nothing or that change how the text around
// them is drawn (the bidirectional controls, zero-width joiners and spaces,
// the soft hyphen, ...): Unicode's format characters. Each is shown as its
// code point, <U+202E>, so that a name can neither hide a part of itself nor
// be drawn reversed.
const kFormatCharacter = /\p{Cf}/gu;

function codePointName(character) {
  return `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;
}

// `text` with each format character written as its code point: for text
// that cannot hold a mark (the options of a choice).
function visibleText(text) {
  return text.replace(kFormatCharacter, (character) => `<${codePointName(character)}>`);
}

// The mark of a format character, as HTML; it holds its code point in data-code.
function formatMarkHtml(character) {
  const name = codePointName(character);
  return `<span class="fmt" data-code="${name.slice(2)}" title="a format character, drawn as nothing">&lt;${name}&gt;</span>`;
}

// Fills `element` with `bytes` shown faithfully: printable ASCII and valid
// UTF-8 as text (a format character as a mark), every other byte as a
// visible mark, an LF mark followed by a line break; nothing is decoded
// twice or replaced. The page is built as
// one HTML text, which the browser takes in far faster than node by node.
function showBytes(element, bytes) {
  const html = [];
  let textStart = 0;
  let textHasUtf8 = false;
  const flush = (end) => {
    if (end > textStart) {
      const text = bytes.subarray(textStart, end);
      html.push(textHasUtf8 ? escapeHtml(kUtf8.decode(text)).replace(kFormatCharacter, formatMarkHtml)
                            : escapeHtml(asciiText(text)));
    }
    textHasUtf8 = false;
  };
  for (let i = 0; i < bytes.length;) {
    const b = bytes[i];
    if (b >= 0x20 && b < 0x7f) { ++i; continue; }
    const length = b >= 0x80 ? utf8SequenceLength(bytes, i) : 0;
    if (length > 0) {
      textHasUtf8 = true;
      i += length;
      continue;
    }
    flush(i);
    html.push(byteMarkHtml(b));
    if (b === 0x0a) html.push('\n');
    textStart = ++i;
  }
  flush(bytes.length);
  element.innerHTML = html.join('');
}

function isPlainText(bytes) {
  for (const b of bytes) if (b < 0x20 || b >= 0x7f) return false;
  return true;
}

// ---- The table -----------------------------------------------------------

// A table of this many rows or fewer is drawn whole. Of a longer one the
// page draws kDrawnRows rows at a time, those in view and more above and
// below them, so that it is shown and sorted as fast as a short one; they
// move along when the view comes within kRowsBeyondView rows of their end.
const kWholeTableRows = 200;
const kDrawnRows = 80;
const kRowsBeyondView = 5;
// Lines of a report, a deck or the plot's messages put in the page at first;
// the rest on request (the downloads always hold everything).
const kShownLines = 500;

// The table shown: `view` as the worker made it (see wlmTableView in
// table_view.js: the fields' values, where each line starts, which columns
// are numbers, each column's ranks), `order` the rows in the order shown,
// `drawn` the part of `order` drawn [from, to), rowHeight the height of a
// drawn row once it is known.
const tableView = { view: null, order: new Uint32Array(0), drawn: { from: 0, to: 0 }, rowHeight: 0 };

// The fields of line k of the table shown (the header is line 0).
function lineFields(k) {
  const { bytes, lineStarts } = tableView.view;
  let end = lineStarts[k + 1];
  if (end > lineStarts[k] && bytes[end - 1] === 0x0a) --end;
  const fields = [];
  let start = lineStarts[k];
  for (let i = start; i <= end; ++i) {
    if (i === end || bytes[i] === 0x09) {
      fields.push(bytes.subarray(start, i));
      start = i + 1;
    }
  }
  return fields;
}

function showCell(cell, field) {
  if (isPlainText(field)) cell.textContent = asciiText(field);
  else showBytes(cell, field);
}

// The header's values, as text.
function tableHeader() {
  return tableView.view.lineStarts.length > 1 ? lineFields(0).map((field) => kUtf8.decode(field)) : [];
}

function showTable(view) {
  const rows = Math.max(view.lineStarts.length - 2, 0);
  tableView.view = view;
  tableView.order = new Uint32Array(rows);
  for (let r = 0; r < rows; ++r) tableView.order[r] = r;
  tableView.drawn = { from: 0, to: 0 };
  tableView.rowHeight = 0;
  const table = $('table');
  table.replaceChildren();
  table.setAttribute('aria-rowcount', String(rows + 1));
  const head = table.createTHead().insertRow();
  head.setAttribute('aria-rowindex', '1');
  (view.lineStarts.length > 1 ? lineFields(0) : []).forEach((field, column) => {
    const th = document.createElement('th');
    showCell(th, field);
    th.scope = 'col';
    th.addEventListener('click', () => sortTable(column, th));
    head.append(th);
  });
  table.createTBody();
  $('table-frame').scrollTop = 0;
  drawTableRows(true);
}

// An empty row that stands for `rows` rows not drawn.
function spacerRow(rows, columns) {
  const tr = document.createElement('tr');
  tr.className = 'spacer';
  tr.setAttribute('aria-hidden', 'true');
  const td = tr.insertCell();
  td.colSpan = Math.max(columns, 1);
  td.style.height = `${rows * tableView.rowHeight}px`;
  return tr;
}

// Draws the rows in view and about them, unless they are drawn (or
// `anew`), with an empty row for those above and one for those below.
function drawTableRows(anew = false) {
  const { order, drawn, view } = tableView;
  const frame = $('table-frame');
  const rows = order.length;
  const whole = rows <= kWholeTableRows;
  let from = 0;
  let to = whole ? rows : Math.min(rows, kDrawnRows);
  if (!whole && tableView.rowHeight > 0) {
    const first = Math.min(rows, Math.floor(frame.scrollTop / tableView.rowHeight));
    const last = Math.min(rows, first + Math.ceil(frame.clientHeight / tableView.rowHeight) + 1);
    const inside = (drawn.from === 0 || first >= drawn.from + kRowsBeyondView) &&
                   (drawn.to === rows || last <= drawn.to - kRowsBeyondView);
    if (!anew && inside) return;
    // More rows where the view holds more than kDrawnRows can cover.
    const count = Math.min(rows, Math.max(kDrawnRows, last - first + 4 * kRowsBeyondView));
    from = Math.max(0, Math.min(rows - count, first - Math.floor((count - (last - first)) / 2)));
    to = from + count;
  } else if (!anew && drawn.from === from && drawn.to === to) {
    return;
  }
  tableView.drawn = { from, to };
  const columns = view.numeric.length;
  const drawnRows = [];
  for (let i = from; i < to; ++i) {
    const tr = document.createElement('tr');
    tr.setAttribute('aria-rowindex', String(i + 2));
    lineFields(order[i] + 1).forEach((field, column) => {
      const td = tr.insertCell();
      if (view.numeric[column]) td.className = 'number';
      showCell(td, field);
    });
    drawnRows.push(tr);
  }
  const tbody = $('table').tBodies[0];
  tbody.replaceChildren(...drawnRows);
  if (tableView.rowHeight === 0 && drawnRows.length > 0) {
    tableView.rowHeight = drawnRows[0].getBoundingClientRect().height;
  }
  if (from > 0) tbody.prepend(spacerRow(from, columns));
  if (to < rows) tbody.append(spacerRow(rows - to, columns));
  // A column is as wide as the widest of its values drawn so far, so that
  // the columns keep their places as the rows move along.
  const headings = $('table').tHead.rows[0].cells;
  if (!whole && headings.length > 0) {
    const style = getComputedStyle(headings[0]);
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const widths = Array.from(headings, (th) => th.clientWidth - padding);
    Array.from(headings).forEach((th, column) => {
      if (widths[column] > (parseFloat(th.style.minWidth) || 0)) th.style.minWidth = `${widths[column]}px`;
    });
  }
}

// Sorts by one column, ascending at the first click and then by turns, rows
// of equal values kept in the order they had: text by its characters,
// numbers by value (the worker ranked each column's values). A counting
// sort over the ranks takes a time in proportion to the rows.
function sortTable(column, th) {
  const ascending = th.getAttribute('aria-sort') !== 'ascending';
  for (const other of th.parentNode.cells) other.removeAttribute('aria-sort');
  th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
  const { order } = tableView;
  const ranks = tableView.view.ranks[column];
  const rows = order.length;
  // A row's place in the order sought: first + way * its rank.
  const first = ascending ? 0 : rows - 1;
  const way = ascending ? 1 : -1;
  const starts = new Uint32Array(rows + 1);
  for (let i = 0; i < rows; ++i) ++starts[first + way * ranks[order[i]] + 1];
  for (let k = 1; k <= rows; ++k) starts[k] += starts[k - 1];
  const sorted = new Uint32Array(rows);
  for (let i = 0; i < rows; ++i) sorted[starts[first + way * ranks[order[i]]]++] = order[i];
  tableView.order = sorted;
  drawTableRows(true);
}

// The first kShownLines lines of `bytes` in `element`, or all of them; the
// button `more` offers the rest.
function showLines(element, more, bytes, whole) {
  let end = bytes.length;
  if (!whole) {
    for (let i = 0, lines = 0; i < bytes.length; ++i) {
      if (bytes[i] === 0x0a && ++lines === kShownLines) {
        end = i + 1;
        break;
      }
    }
  }
  showBytes(element, bytes.subarray(0, end));
  more.hidden = end === bytes.length;
  if (!more.hidden) {
    let lines = 0;
    for (const b of bytes) if (b === 0x0a) ++lines;
    more.textContent = `The first ${kShownLines} of ${lines.toLocaleString('en')} lines are shown: show all`;
  }
  more.onclick = () => showLines(element, more, bytes, true);
}

// ---- The worker ---------------------------------------------------------------

const worker = new Worker(URL.createObjectURL(
    new Blob([`(${wlmWorkerBody.toString()})()`], { type: 'text/javascript' })));
// The request that makes the module; the others count up from 0.
const kStartId = -1;
let nextRequestId = 0;
// The request that measures the deck or word list shown, and the requests
// whose answers are still awaited: that one and the drawings asked for since.
let currentRequestId = null;
let awaited = new Set();
// What the module offers besides the run of a deck, once it is ready:
// { convert, plot, zip, conceptLists, shipped } (see the worker's answer to
// `start`); null while it is being made.
let moduleOffers = null;
let moduleReadyNow = null;
const moduleReady = new Promise((resolve) => { moduleReadyNow = resolve; });
let deckName = 'deck';
let source = 'deck';  // what is measured: 'deck' or 'wordlist'
let table = null;  // the bytes of the last table shown, for drawing it again
// The column chosen in the page to colour the points by ('' for none), or
// null while the user has chosen none: the worker then takes the family
// where the table has one.
let colorChosen = null;
const downloadUrls = [];

function $(id) { return document.getElementById(id); }

// A new request's id: from now on the answers to any earlier one are no
// longer shown.
function newRequest() {
  currentRequestId = nextRequestId++;
  awaited = new Set([currentRequestId]);
  return currentRequestId;
}

// Sends request `id`, unless a later one has been made meanwhile.
function send(id, message, transfer = []) {
  if (id === currentRequestId) worker.postMessage({ id, ...message }, transfer);
}

// Offers a run's output (its Blob, see the worker's post) for download.
function offerDownload(link, blob, fileName) {
  const url = URL.createObjectURL(blob);
  downloadUrls.push(url);
  link.href = url;
  link.download = fileName;
  return url;
}

function setState(state, text) {
  document.body.dataset.state = state;
  if (text !== undefined) $('run-state').textContent = text;
}

// A failed run's diagnostic (standard error, as written) and its exit
// status, when the run wrote one; for the report and the table also any
// other exit status than 0 (for the check, 1 means findings).
function showFailure(element, run, failedByStatus) {
  if (run.stderr.length === 0 && !(failedByStatus && run.status !== 0)) {
    element.hidden = true;
    return;
  }
  const title = document.createElement('p');
  title.textContent = `The run failed with exit status ${run.status}:`;
  const diagnostic = document.createElement('pre');
  diagnostic.className = 'bytes';
  showBytes(diagnostic, run.stderr);
  element.replaceChildren(title, diagnostic);
  element.hidden = false;
}

// ---- The plot -----------------------------------------------------------------

// The plot program's options as chosen in the page; the worker adds the
// colour (see plotArguments in worker.js).
function plotRequest() {
  return { tableName: `${deckName}.tsv`, args: ['--label', $('plot-label').value], color: colorChosen };
}

// The colour choice offers the columns of the table shown; the plot, when
// drawn, shows which one it took.
function offerColorColumns(names) {
  const select = $('plot-color');
  select.replaceChildren(new Option('nothing', ''), ...names.map((name) => new Option(visibleText(name), name)));
  select.value = colorChosen && names.includes(colorChosen) ? colorChosen : '';
}

function showPlot(plotted) {
  const failed = plotted.status !== 0;
  const failure = $('plot-failure');
  if (failed) {
    showFailure(failure, plotted, true);
  } else {
    failure.hidden = true;
  }
  // Labels left out are told on standard error of a plot that was drawn.
  $('plot-messages').hidden = failed || plotted.stderr.length === 0;
  if (failed) $('plot-messages-more').hidden = true;
  else showLines($('plot-messages'), $('plot-messages-more'), plotted.stderr, false);
  const image = $('plot-image');
  const link = $('plot-download');
  if (failed) {
    image.removeAttribute('src');
    link.removeAttribute('href');
  } else {
    $('plot-color').value = plotted.color;
    // The SVG is shown as an image of its own, never as part of the page.
    image.src = offerDownload(link, plotted.download, `${deckName}.svg`);
  }
  $('plot-section').hidden = false;
}

// Draws the table shown again with the options now chosen; the runs still
// going on for it are shown as they come.
function redraw() {
  if (!table || !moduleOffers || !moduleOffers.plot) return;
  if (document.body.dataset.state !== 'running') {
    runTimes = [];
    setState('running', 'Drawing…');
  }
  const id = nextRequestId++;
  awaited.add(id);
  worker.postMessage({ id, plot: { table: table.slice(), ...plotRequest() } });
}

// ---- What each answer shows -----------------------------------------------------

// Each mode's result in its section, as soon as it is there.
const showRun = {
  [kModes.report](run) {
    showLines($('report'), $('report-more'), run.stdout, false);
    showFailure($('report-failure'), run, true);
    offerDownload($('report-download'), run.download, `${deckName}.report`);
    $('report-section').hidden = false;
  },
  [kModes.table](run) {
    const started = performance.now();
    $('table-about-deck').hidden = source !== 'deck';
    $('table-about-wordlist').hidden = source !== 'wordlist';
    $('table-section').hidden = false;
    showTable(run.view);
    showFailure($('table-failure'), run, true);
    offerDownload($('table-download'), run.download, `${deckName}.tsv`);
    table = run.status === 0 ? run.stdout : null;
    offerColorColumns(table ? tableHeader() : []);
    // The time from the table's arrival to its rows laid out in the page.
    void $('table-frame').offsetHeight;
    document.body.dataset.tableShownMilliseconds = String(performance.now() - started);
  },
  [kModes.check](run) {
    showBytes($('check'), run.stdout);
    $('check-status').textContent = run.status === 0
        ? 'Nothing found: exit status 0.' : `Something found, or the run failed: exit status ${run.status}.`;
    showFailure($('check-failure'), run, false);
    offerDownload($('check-download'), run.download, `${deckName}.check`);
    $('check-section').hidden = false;
  },
};

function showConversion(conversion) {
  const failed = conversion.status !== 0;
  if (failed) {
    showFailure($('conversion-failure'), conversion, true);
  } else {
    $('conversion-failure').hidden = true;
  }
  $('cldf-notes').hidden = failed;
  $('deck').hidden = failed;
  if (failed) {
    $('deck-more').hidden = true;
    $('deck-download').removeAttribute('href');
  } else {
    showBytes($('cldf-notes'), conversion.stderr);
    showLines($('deck'), $('deck-more'), conversion.stdout, false);
    offerDownload($('deck-download'), conversion.download, `${deckName}.deck`);
  }
  $('deck-section').hidden = false;
  runTimes.push(`conversion ${conversion.milliseconds.toFixed(0)} ms`);
}

let runTimes = [];
let measureStarted = 0;

worker.onmessage = (event) => {
  const { id, ready, opened, conversion, run, plotted, entriesTable, finished, error } = event.data;
  if (ready) {
    showModuleOffers(ready);
    return;
  }
  if (id === kStartId) {
    if (error) {
      $('loading').textContent = 'the programs could not be loaded';
      setState('error', `The programs could not be loaded: ${error}`);
    }
    return;
  }
  if (id === entriesRequestId) {
    if (entriesTable) showEntriesTable(entriesTable);
    if (error) $('entries-state').textContent = `The table of entries could not be made: ${error}`;
    if (finished || error) entriesRequestId = null;
    return;
  }
  if (!awaited.has(id)) return;
  if (finished || error) awaited.delete(id);
  if (error) {
    setState('error', `The program could not be run: ${error}`);
  } else if (opened) {
    showOpened(opened);
  } else if (conversion) {
    showConversion(conversion);
  } else if (run) {
    showRun[run.mode](run);
    const name = Object.keys(kModes).find((key) => kModes[key] === run.mode);
    runTimes.push(`${name} ${run.milliseconds.toFixed(0)} ms`);
    if (run.view) runTimes.push(`its view ${run.viewMilliseconds.toFixed(0)} ms`);
    if (run.mode === kModes.report) {
      // The run's own time, and the time from the file chosen to the report on the screen.
      document.body.dataset.milliseconds = String(run.milliseconds);
      requestAnimationFrame(() => requestAnimationFrame(() => {
        document.body.dataset.reportShownMilliseconds = String(performance.now() - measureStarted);
      }));
    }
  } else if (plotted) {
    showPlot(plotted);
    runTimes.push(`plot ${plotted.milliseconds.toFixed(0)} ms`);
  } else if (finished && awaited.size === 0 && document.body.dataset.state === 'running') {
    setState('done', `Done in the page: ${runTimes.join(', ')}.`);
  }
};

// ---- The table of entries ----------------------------------------------------

// The request that makes the table of entries, while it runs.
let entriesRequestId = null;

// Downloads the table of entries of what is shown: made by the worker at the
// first click, offered again from then on.
function downloadEntries() {
  const link = $('entries-download');
  if (link.hasAttribute('href')) {
    link.click();
    return;
  }
  if (entriesRequestId !== null) return;
  entriesRequestId = nextRequestId++;
  $('entries-failure').hidden = true;
  $('entries-state').textContent = 'Making the table of entries…';
  worker.postMessage({ id: entriesRequestId, entries: currentRequestId });
}

function showEntriesTable(entriesTable) {
  showFailure($('entries-failure'), entriesTable, true);
  if (entriesTable.status !== 0) {
    $('entries-state').textContent = '';
    return;
  }
  let rows = -1;  // the header is no entry
  for (const b of entriesTable.stdout) if (b === 0x0a) ++rows;
  $('entries-state').textContent = `${Math.max(rows, 0).toLocaleString('en')} entries, made in ` +
      `${entriesTable.milliseconds.toFixed(0)} ms.`;
  const link = $('entries-download');
  offerDownload(link, entriesTable.download, `${deckName}.entries.tsv`);
  link.click();
}

// ---- A deck -------------------------------------------------------------------

const kOutputSections = ['deck-section', 'report-section', 'table-section', 'plot-section', 'check-section'];

// Clears what an earlier deck or word list showed.
function startOver(name, state) {
  measureStarted = performance.now();
  deckName = name || 'deck';
  runTimes = [];
  table = null;
  entriesRequestId = null;
  $('entries-download').removeAttribute('href');
  $('entries-failure').hidden = true;
  $('entries-state').textContent = '';
  downloadUrls.splice(0).forEach((url) => URL.revokeObjectURL(url));
  $('plot-image').removeAttribute('src');
  for (const section of kOutputSections) $(section).hidden = true;
  setState('running', state);
}

async function measure(file) {
  source = 'deck';
  startOver(file.name.replace(/\.deck$/, ''), 'Measuring…');
  const id = newRequest();
  $('deck-name').textContent = `${file.name}, ${file.size.toLocaleString('en')} bytes`;
  $('cldf-input').disabled = true;
  $('cldf-input').hidden = true;
  const deck = new Uint8Array(await file.arrayBuffer());
  send(id, { deck, modes: Object.values(kModes), plot: plotRequest() }, [deck.buffer]);
}

// ---- A word list --------------------------------------------------------------

// The controls stand in the page from the start, disabled, with a mark
// that the programs are loading; once the module is ready, those of what it
// offers are enabled and the others taken away.
function showModuleOffers(offers) {
  moduleOffers = offers;
  const zip = offers.convert && offers.zip;
  $('deck-file').disabled = false;
  $('cldf-folder').disabled = !offers.convert;
  $('cldf-zip').disabled = !zip;
  $('shipped-measure').disabled = !offers.shipped;
  for (const element of document.querySelectorAll('.cldf-choice')) element.hidden = !offers.convert;
  for (const element of document.querySelectorAll('.cldf-zip-choice')) element.hidden = !zip;
  $('shipped').hidden = !offers.shipped;
  $('loading').hidden = true;
  const concepts = $('cldf-concepts');
  for (const name of offers.conceptLists) concepts.insertBefore(new Option(name, name), concepts.lastElementChild);
  moduleReadyNow();
}

// Hands the worker a word list: { folder: [{ path, file }] }, { zip, name }
// or { shipped: name }.
function openWordlist(files, name) {
  source = 'wordlist';
  startOver(name.replace(/\.zip$/i, ''), 'Reading the word list…');
  $('deck-name').textContent = '';
  $('cldf-name').textContent = name;
  $('cldf-input').hidden = false;
  $('cldf-input').disabled = true;
  send(newRequest(), { open: files });
}

// Files of the same name as a folder, passed over, named at most.
const kNamedFilesPassedOver = 10;

function showOpened(opened) {
  const start = $('cldf-start');
  start.replaceChildren(...opened.startingPoints.map((path) => new Option(visibleText(path), path)));
  const shadowed = opened.filesNamedAsFolders;
  const named = shadowed.slice(0, kNamedFilesPassedOver).map(visibleText).join(', ') +
      (shadowed.length > kNamedFilesPassedOver ? ` and ${shadowed.length - kNamedFilesPassedOver} more` : '');
  $('cldf-files').textContent = `${opened.files.toLocaleString('en')} files` +
      (opened.passedOver ? `; ${opened.passedOver} with a name that is no plain relative path passed over` : '') +
      (shadowed.length ? `; passed over, as a folder has the same name: ${named}` : '');
  if (opened.startingPoints.length === 0) {
    setState('error', 'The word list has no metadata file (*-metadata.json) and no forms.csv.');
    return;
  }
  $('cldf-input').disabled = false;
  convert();
}

// The converter's options as chosen: `args` for the conversion and its
// tables, `tableArgs` for the tables alone (--with, a LanguageTable column
// for each name in the field, the names separated by commas). An option's
// value is joined to it by '=', so that a value that begins with '-' (a
// file's name) is never read as an option.
function conversionRequest() {
  const args = [];
  let conceptsFile = null;
  const concepts = $('cldf-concepts').value;
  if (concepts === 'file') {
    const [file] = $('cldf-concepts-file').files;
    if (file) {
      args.push(`--concepts=${file.name}`);
      conceptsFile = file;
    }
  } else if (concepts) {
    args.push(`--concepts=${concepts}`);
  }
  if ($('cldf-loan-column').value) args.push(`--loan-column=${$('cldf-loan-column').value}`);
  if ($('cldf-exclude-loans').checked) args.push('--exclude-loans');
  if ($('cldf-keep-tones').checked) args.push('--keep-tones');
  if ($('cldf-min-words').value) args.push(`--min-words=${$('cldf-min-words').value}`);
  const tableArgs = [];
  for (const column of $('cldf-with').value.split(',')) {
    if (column.trim()) tableArgs.push(`--with=${column.trim()}`);
  }
  return { args, tableArgs, conceptsFile };
}

async function convert() {
  if ($('cldf-input').disabled || !$('cldf-start').value) return;
  const { args, tableArgs, conceptsFile } = conversionRequest();
  startOver(deckName, 'Converting…');
  const id = newRequest();
  const concepts = conceptsFile ? { name: conceptsFile.name, bytes: new Uint8Array(await conceptsFile.arrayBuffer()) }
                                : null;
  send(id, { convert: { start: $('cldf-start').value, args, tableArgs, conceptsFile: concepts },
             modes: Object.values(kModes), plot: plotRequest() });
}

// The files of a dropped folder, each with its path from the folder on.
async function folderFiles(folder) {
  const files = [];
  const walk = async (directory) => {
    const reader = directory.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) return;
      for (const item of batch) {
        if (item.isDirectory) {
          await walk(item);
        } else {
          files.push({ path: item.fullPath, file: await new Promise((resolve, reject) => item.file(resolve, reject)) });
        }
      }
    }
  };
  await walk(folder);
  return files;
}

// A zip file starts with a local file header (or, empty, with the end of
// its central directory).
async function isZip(file) {
  const start = new Uint8Array(await file.slice(0, 4).arrayBuffer());
  return start[0] === 0x50 && start[1] === 0x4b && (start[2] === 3 || start[2] === 5) && start[3] === start[2] + 1;
}

async function takeFile(file) {
  if (moduleOffers.convert && moduleOffers.zip && await isZip(file)) {
    openWordlist({ zip: file, name: file.name }, file.name);
  } else {
    measure(file);
  }
}

// ---- The controls -------------------------------------------------------------

// A file input's files, and the input emptied so that the same file chosen again counts again.
function takeFiles(input) {
  const files = [...input.files];
  input.value = '';
  return files;
}

$('deck-file').addEventListener('change', (event) => {
  const [file] = takeFiles(event.target);
  if (file) takeFile(file);
});
$('cldf-folder').addEventListener('change', (event) => {
  const files = takeFiles(event.target);
  if (files.length === 0) return;
  const name = files[0].webkitRelativePath.split('/')[0];
  openWordlist({ folder: files.map((file) => ({ path: file.webkitRelativePath, file })) }, name);
});
$('cldf-zip').addEventListener('change', (event) => {
  const [file] = takeFiles(event.target);
  if (file) openWordlist({ zip: file, name: file.name }, file.name);
});
$('cldf-concepts').addEventListener('change', () => {
  $('cldf-concepts-file-choice').hidden = $('cldf-concepts').value !== 'file';
});
$('cldf-concepts-file').addEventListener('change', () => {
  const [file] = $('cldf-concepts-file').files;
  $('cldf-concepts-file-name').textContent = file ? file.name : 'choose the concepts file';
});
$('cldf-convert').addEventListener('click', convert);
$('plot-color').addEventListener('change', () => {
  colorChosen = $('plot-color').value;
  redraw();
});
$('plot-label').addEventListener('change', redraw);
$('entries-make').addEventListener('click', downloadEntries);
$('table-frame').addEventListener('scroll', () => drawTableRows());
$('shipped-measure').addEventListener('click', () => {
  openWordlist({ shipped: moduleOffers.shipped }, moduleOffers.shipped);
});
const dropZone = $('drop-zone');
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  dropZone.classList.add('over');
});
document.addEventListener('dragleave', () => dropZone.classList.remove('over'));
document.addEventListener('drop', async (event) => {
  event.preventDefault();
  dropZone.classList.remove('over');
  // The dropped folder is taken while the drop lasts; its files are read after.
  const folder = [...event.dataTransfer.items]
      .map((item) => (item.webkitGetAsEntry ? item.webkitGetAsEntry() : null))
      .find((dropped) => dropped && dropped.isDirectory);
  const [file] = event.dataTransfer.files;
  await moduleReady;
  if (folder && moduleOffers.convert) {
    openWordlist({ folder: await folderFiles(folder) }, folder.name);
  } else if (file) {
    takeFile(file);
  }
});

// The worker makes the module at once, so that the first deck need not wait for it.
worker.postMessage({ id: kStartId, start: true });
