// The page: hands a deck to the worker, which runs it in the program's three
// modes and draws its table, and shows what each run wrote, byte for byte; or
// hands it a CLDF word list with the converter's options, and shows the deck
// made of it before it is measured the same way. No rule of the deck, the
// converter or the plot is known here: the report, the findings, the table,
// the deck, its notes and the SVG are the programs'.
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

// Fills `element` with `bytes` shown faithfully: printable ASCII and valid
// UTF-8 as text, every other byte as a visible mark, an LF mark followed by
// a line break; nothing is decoded twice or replaced. The page is built as
// one HTML text, which the browser takes in far faster than node by node.
function showBytes(element, bytes) {
  const html = [];
  let textStart = 0;
  let textHasUtf8 = false;
  const flush = (end) => {
    if (end > textStart) {
      const text = bytes.subarray(textStart, end);
      html.push(escapeHtml(textHasUtf8 ? kUtf8.decode(text) : asciiText(text)));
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

// The rows of a table as --tsv writes it: lines ended by LF, fields split at
// TAB, each field kept as its bytes.
function tableRows(bytes) {
  const rows = [];
  let lineStart = 0;
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] !== 0x0a) continue;
    const fields = [];
    let fieldStart = lineStart;
    for (let k = lineStart; k <= i; ++k) {
      if (k === i || bytes[k] === 0x09) {
        fields.push(bytes.subarray(fieldStart, k));
        fieldStart = k + 1;
      }
    }
    rows.push(fields);
    lineStart = i + 1;
  }
  return rows;
}

const kNumber = /^-?[0-9]+(\.[0-9]+)?$/;
// Rows and report lines put in the page at first; the rest on request (the
// downloads always hold everything). A large deck's table laid out whole
// would keep the page busy for seconds.
const kShownRows = 500;
const kShownLines = 500;

const tableView = { header: [], rows: [], numeric: [], limit: kShownRows };

function fieldText(field) { return asciiText(field); }

function showTable(bytes) {
  const [header = [], ...rows] = tableRows(bytes);
  const names = header.map((field) => kUtf8.decode(field));
  tableView.header = names;
  tableView.numeric = names.map((_, column) => rows.length > 0 && rows.every(
      (row) => row[column] !== undefined && kNumber.test(fieldText(row[column]))));
  tableView.rows = rows.map((fields) => ({
    fields,
    keys: fields.map((field, column) => (tableView.numeric[column] ? Number(fieldText(field)) : kUtf8.decode(field))),
  }));
  tableView.limit = kShownRows;
  const table = $('table');
  table.replaceChildren();
  const head = table.createTHead().insertRow();
  names.forEach((name, column) => {
    const th = document.createElement('th');
    th.textContent = name;
    th.scope = 'col';
    th.addEventListener('click', () => sortTable(column, th));
    head.append(th);
  });
  table.createTBody();
  showTableRows();
}

function showTableRows() {
  const tbody = $('table').tBodies[0];
  const shown = tableView.rows.slice(0, tableView.limit);
  tbody.replaceChildren(...shown.map(({ fields }) => {
    const tr = document.createElement('tr');
    fields.forEach((field, column) => {
      const td = tr.insertCell();
      if (tableView.numeric[column]) td.className = 'number';
      if (isPlainText(field)) td.textContent = fieldText(field);
      else showBytes(td, field);
    });
    return tr;
  }));
  const more = $('table-more');
  more.hidden = shown.length === tableView.rows.length;
  more.textContent = `The first ${kShownRows} of ${tableView.rows.length.toLocaleString('en')} rows are shown: show all`;
}

// Sorts by one column, ascending at the first click and then by turns; text
// by its characters, numbers by value.
function sortTable(column, th) {
  const ascending = th.getAttribute('aria-sort') !== 'ascending';
  for (const other of th.parentNode.cells) other.removeAttribute('aria-sort');
  th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
  tableView.rows.sort((a, b) => {
    const x = a.keys[column];
    const y = b.keys[column];
    const order = x < y ? -1 : x > y ? 1 : 0;
    return ascending ? order : -order;
  });
  showTableRows();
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
let nextRequestId = 0;
let currentRequestId = null;
// What the module offers besides the run of a deck; known once it is made.
let entries = { convert: false, plot: false, zip: false, conceptLists: [] };
let deckName = 'deck';
let table = null;  // the bytes of the last table shown, for drawing it again
const downloadUrls = [];

function $(id) { return document.getElementById(id); }

// A new request's id: from now on the answers to any earlier one are no
// longer shown.
function newRequest() {
  currentRequestId = nextRequestId++;
  return currentRequestId;
}

// Sends request `id`, unless a later one has been made meanwhile.
function send(id, message, transfer = []) {
  if (id === currentRequestId) worker.postMessage({ id, ...message }, transfer);
}

function offerDownload(link, bytes, fileName, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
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

// The plot program's options as chosen in the page.
function plotRequest() {
  const args = ['--label', $('plot-label').value];
  if ($('plot-color').value) args.push('--color', $('plot-color').value);
  return { tableName: `${deckName}.tsv`, args };
}

// The colour choice offers the columns of the table shown.
function offerColorColumns(names) {
  const select = $('plot-color');
  const chosen = select.value;
  select.replaceChildren(new Option('nothing', ''), ...names.map((name) => new Option(name, name)));
  select.value = names.includes(chosen) ? chosen : '';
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
  if (!failed) showBytes($('plot-messages'), plotted.stderr);
  const image = $('plot-image');
  const link = $('plot-download');
  if (failed) {
    image.removeAttribute('src');
    link.removeAttribute('href');
  } else {
    // The SVG is shown as an image of its own, never as part of the page.
    image.src = offerDownload(link, plotted.stdout, `${deckName}.svg`, 'image/svg+xml');
  }
  $('plot-section').hidden = false;
}

function redraw() {
  if (!table || !entries.plot) return;
  runTimes = [];
  setState('running', 'Drawing…');
  send(newRequest(), { plot: { table: table.slice(), ...plotRequest() } });
}

// ---- What each answer shows -----------------------------------------------------

// Each mode's result in its section, as soon as it is there.
const showRun = {
  [kModes.report](run) {
    showLines($('report'), $('report-more'), run.stdout, false);
    showFailure($('report-failure'), run, true);
    offerDownload($('report-download'), run.stdout, `${deckName}.report`);
    $('report-section').hidden = false;
  },
  [kModes.table](run) {
    showTable(run.stdout);
    showFailure($('table-failure'), run, true);
    offerDownload($('table-download'), run.stdout, `${deckName}.tsv`);
    $('table-section').hidden = false;
    table = run.status === 0 ? run.stdout : null;
    offerColorColumns(table ? tableView.header : []);
  },
  [kModes.check](run) {
    showBytes($('check'), run.stdout);
    $('check-status').textContent = run.status === 0
        ? 'Nothing found: exit status 0.' : `Something found, or the run failed: exit status ${run.status}.`;
    showFailure($('check-failure'), run, false);
    offerDownload($('check-download'), run.stdout, `${deckName}.check`);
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
    offerDownload($('deck-download'), conversion.stdout, `${deckName}.deck`);
  }
  $('deck-section').hidden = false;
  runTimes.push(`conversion ${conversion.milliseconds.toFixed(0)} ms`);
}

let runTimes = [];
let measureStarted = 0;

worker.onmessage = (event) => {
  const { id, ready, opened, conversion, run, plotted, finished, error } = event.data;
  if (ready) {
    showEntries(ready);
    return;
  }
  if (id !== currentRequestId) return;
  if (error) {
    setState('error', `The program could not be run: ${error}`);
  } else if (opened) {
    showOpened(opened);
  } else if (conversion) {
    showConversion(conversion);
  } else if (run) {
    showRun[run.mode](run);
    runTimes.push(`${run.mode || 'report'} ${run.milliseconds.toFixed(0)} ms`);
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
  } else if (finished && document.body.dataset.state === 'running') {
    setState('done', `Done in the page: ${runTimes.join(', ')}.`);
  }
};

// ---- A deck -------------------------------------------------------------------

const kOutputSections = ['deck-section', 'report-section', 'table-section', 'plot-section', 'check-section'];

// Clears what an earlier deck or word list showed.
function startOver(name, state) {
  measureStarted = performance.now();
  deckName = name || 'deck';
  runTimes = [];
  table = null;
  downloadUrls.splice(0).forEach((url) => URL.revokeObjectURL(url));
  $('plot-image').removeAttribute('src');
  for (const section of kOutputSections) $(section).hidden = true;
  setState('running', state);
}

async function measure(file) {
  startOver(file.name.replace(/\.deck$/, ''), 'Measuring…');
  const id = newRequest();
  $('deck-name').textContent = `${file.name}, ${file.size.toLocaleString('en')} bytes`;
  $('cldf-input').disabled = true;
  $('cldf-input').hidden = true;
  const deck = new Uint8Array(await file.arrayBuffer());
  send(id, { deck, modes: Object.values(kModes), plot: plotRequest() }, [deck.buffer]);
}

// ---- A word list --------------------------------------------------------------

function showEntries(ready) {
  entries = ready;
  for (const element of document.querySelectorAll('.cldf-choice')) element.hidden = !ready.convert;
  for (const element of document.querySelectorAll('.cldf-zip-choice')) element.hidden = !ready.convert || !ready.zip;
  const concepts = $('cldf-concepts');
  for (const name of ready.conceptLists) concepts.insertBefore(new Option(name, name), concepts.lastElementChild);
}

// Hands the worker a word list: { folder: [{ path, file }] } or { zip, name }.
function openWordlist(source, name) {
  startOver(name.replace(/\.zip$/i, ''), 'Reading the word list…');
  $('deck-name').textContent = '';
  $('cldf-name').textContent = name;
  $('cldf-input').hidden = false;
  $('cldf-input').disabled = true;
  send(newRequest(), { open: source });
}

function showOpened(opened) {
  const start = $('cldf-start');
  start.replaceChildren(...opened.startingPoints.map((path) => new Option(path, path)));
  $('cldf-files').textContent = `${opened.files.toLocaleString('en')} files` +
      (opened.passedOver ? `; ${opened.passedOver} with a name that is no plain relative path passed over` : '');
  if (opened.startingPoints.length === 0) {
    setState('error', 'The word list has no metadata file (*-metadata.json) and no forms.csv.');
    return;
  }
  $('cldf-input').disabled = false;
  convert();
}

// The converter's command line from the options chosen.
function conversionRequest() {
  const args = [];
  let conceptsFile = null;
  const concepts = $('cldf-concepts').value;
  if (concepts === 'file') {
    const [file] = $('cldf-concepts-file').files;
    if (file) {
      args.push('--concepts', file.name);
      conceptsFile = file;
    }
  } else if (concepts) {
    args.push('--concepts', concepts);
  }
  if ($('cldf-loan-column').value) args.push('--loan-column', $('cldf-loan-column').value);
  if ($('cldf-exclude-loans').checked) args.push('--exclude-loans');
  if ($('cldf-keep-tones').checked) args.push('--keep-tones');
  if ($('cldf-min-words').value) args.push('--min-words', $('cldf-min-words').value);
  args.push($('cldf-start').value);
  return { args, conceptsFile };
}

async function convert() {
  if ($('cldf-input').disabled || !$('cldf-start').value) return;
  const { args, conceptsFile } = conversionRequest();
  startOver(deckName, 'Converting…');
  const id = newRequest();
  const concepts = conceptsFile ? { name: conceptsFile.name, bytes: new Uint8Array(await conceptsFile.arrayBuffer()) }
                                : null;
  send(id, { convert: { start: $('cldf-start').value, args, conceptsFile: concepts }, modes: Object.values(kModes),
             plot: plotRequest() });
}

// The files of a dropped folder, each with its path from the folder on.
async function folderFiles(folder) {
  const files = [];
  const walk = async (directory) => {
    const reader = directory.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) return;
      for (const entry of batch) {
        if (entry.isDirectory) {
          await walk(entry);
        } else {
          files.push({ path: entry.fullPath, file: await new Promise((resolve, reject) => entry.file(resolve, reject)) });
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
  if (entries.convert && entries.zip && await isZip(file)) {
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
$('plot-color').addEventListener('change', redraw);
$('plot-label').addEventListener('change', redraw);
$('table-more').addEventListener('click', () => {
  tableView.limit = Infinity;
  showTableRows();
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
  // The entries are taken while the drop lasts; their files are read after.
  const folder = [...event.dataTransfer.items]
      .map((item) => (item.webkitGetAsEntry ? item.webkitGetAsEntry() : null))
      .find((entry) => entry && entry.isDirectory);
  const [file] = event.dataTransfer.files;
  if (folder && entries.convert) {
    openWordlist({ folder: await folderFiles(folder) }, folder.name);
  } else if (file) {
    takeFile(file);
  }
});

// The worker makes the module at once, so that the first deck need not wait for it.
worker.postMessage({ id: -1, start: true });
