// The page: hands a deck to the worker, which runs it in the program's three
// modes, and shows what each run wrote, byte for byte. No rule of the deck is
// known here: the report, the findings and the table are the program's.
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

// The report's first kShownLines lines, or all of it.
function showReport(bytes, whole) {
  let end = bytes.length;
  if (!whole) {
    for (let i = 0, lines = 0; i < bytes.length; ++i) {
      if (bytes[i] === 0x0a && ++lines === kShownLines) {
        end = i + 1;
        break;
      }
    }
  }
  showBytes($('report'), bytes.subarray(0, end));
  const more = $('report-more');
  more.hidden = end === bytes.length;
  if (!more.hidden) {
    let lines = 0;
    for (const b of bytes) if (b === 0x0a) ++lines;
    more.textContent = `The first ${kShownLines} of ${lines.toLocaleString('en')} lines are shown: show all`;
  }
  more.onclick = () => showReport(bytes, true);
}

// ---- The runs ---------------------------------------------------------------

const worker = new Worker(URL.createObjectURL(
    new Blob([`(${wlmWorkerBody.toString()})()`], { type: 'text/javascript' })));
// The worker makes the module at once, so that the first deck need not wait for it.
worker.postMessage({ id: -1, deck: null, modes: [] });
let nextRunId = 0;
let currentRunId = null;
let deckName = 'deck';
const downloadUrls = [];

function $(id) { return document.getElementById(id); }

function offerDownload(link, bytes, fileName) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  downloadUrls.push(url);
  link.href = url;
  link.download = fileName;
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

// Each mode's result in its section, as soon as it is there.
const showRun = {
  [kModes.report](run) {
    showReport(run.stdout, false);
    showFailure($('report-failure'), run, true);
    offerDownload($('report-download'), run.stdout, `${deckName}.report`);
    $('report-section').hidden = false;
  },
  [kModes.table](run) {
    showTable(run.stdout);
    showFailure($('table-failure'), run, true);
    offerDownload($('table-download'), run.stdout, `${deckName}.tsv`);
    $('table-section').hidden = false;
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

let runTimes = [];
let measureStarted = 0;

worker.onmessage = (event) => {
  const { id, run, finished, error } = event.data;
  if (id !== currentRunId) return;
  if (error) {
    $('run-state').textContent = `The program could not be run: ${error}`;
    document.body.dataset.state = 'error';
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
  } else if (finished) {
    $('run-state').textContent = `Measured in the page: ${runTimes.join(', ')}.`;
    document.body.dataset.state = 'done';
  }
};

async function measure(file) {
  measureStarted = performance.now();
  deckName = file.name.replace(/\.deck$/, '') || 'deck';
  $('deck-name').textContent = `${file.name}, ${file.size.toLocaleString('en')} bytes`;
  $('run-state').textContent = 'Measuring…';
  document.body.dataset.state = 'running';
  downloadUrls.splice(0).forEach((url) => URL.revokeObjectURL(url));
  const deck = new Uint8Array(await file.arrayBuffer());
  currentRunId = nextRunId++;
  runTimes = [];
  for (const section of ['report-section', 'table-section', 'check-section']) $(section).hidden = true;
  worker.postMessage({ id: currentRunId, deck, modes: Object.values(kModes) }, [deck.buffer]);
}

$('deck-file').addEventListener('change', (event) => {
  const [file] = event.target.files;
  event.target.value = '';  // so that the same file chosen again runs again
  if (file) measure(file);
});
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
document.addEventListener('drop', (event) => {
  event.preventDefault();
  dropZone.classList.remove('over');
  const [file] = event.dataTransfer.files;
  if (file) measure(file);
});
