// Runs every deck of the project through the page's WebAssembly module in
// every mode and holds standard output, standard error and the exit status
// to the native program's, byte for byte:
//   node decks_test.js MODULE.js NATIVE_WLMEASURE SOURCE_DIR [DECK_GENERATOR]
// The native program reads the deck from a regular file on standard input
// and writes to pipes, as the deck tests run it; the module reads and writes
// files of its in-memory file system, never a console. With DECK_GENERATOR,
// a 10 MB generated deck is compared too. Each table (--tsv), and tables
// made here, are also held to the page's view of them (web/table_view.js):
// the fields' values it shows and the order it sorts them in.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const [modulePath, nativeProgram, sourceDir, deckGenerator] = process.argv.slice(2);
const createWlmeasure = require(path.resolve(modulePath));
const { wlmRunDeck } = require(path.join(sourceDir, 'web', 'module_calls.js'));
const { wlmTableView } = require(path.join(sourceDir, 'web', 'table_view.js'));
const { runNative, generateDeck, bytesDifference, finish, runMain } = require('./support.js');

const kModes = ['', '--check', '--tsv', '--entries'];

function decksIn(folder) {
  return fs.readdirSync(folder).filter((name) => name.endsWith('.deck')).sort()
      .map((name) => path.join(folder, name));
}

// What differs between the two runs, or null.
function difference(native, wasm) {
  const parts = [];
  if (native.status !== wasm.status) parts.push(`status ${wasm.status}, native ${native.status}`);
  for (const stream of ['stdout', 'stderr']) {
    const a = Buffer.from(native[stream]);
    const b = Buffer.from(wasm[stream]);
    if (!a.equals(b)) parts.push(bytesDifference(stream, b, a, ['wasm', 'native']));
  }
  return parts.length ? parts.join('\n  ') : null;
}

// A field of a table as its value: a field in double quotes without them,
// its doubled quotes made single.
function fieldValue(field) {
  return /^".*"$/s.test(field) ? field.slice(1, -1).replace(/""/g, '"') : field;
}

// Tables made here: quoted fields, numbers of every form the tables write
// and one that is none, rows of fewer and more fields than the header, a
// last line without LF, ties.
const kMadeTables = [
  'iso\tlanguage\tmwl\nabc\t"Say""a"\t3.5\nabd\tSax\t-1\nx\tSaz\t10\nx\t"""q"""\t10.000\n',
  'a\tb\n1\n2\t"x""\n3\t4\t5',
  '',
  'a\tb\n',
  'n\tt\n1.5\tb\n1.50\ta\n-0\t\xe9\n0\t\xc3\xa9\n10\t\n9.999\tb\n-2\tB\n',
  'n\n1\n1.\n',
  'n\n-\n.5\n',
];

// What the page's view of `table` gets wrong, or null: the lines it shows
// must be the table's with each field's value, and the rows ordered by each
// column's ranks (each below the number of rows) must be in the order of its
// values, equal values ranked equal (numbers by value where every row holds
// one, else the bytes).
function viewProblem(table) {
  const view = wlmTableView(table);
  const lines = table.toString('latin1').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const rows = lines.map((line) => line.split('\t').map(fieldValue));
  const shown = Buffer.from(view.bytes).toString('latin1');
  const expected = rows.map((fields) => fields.join('\t')).join('\n') + (table.length && table[table.length - 1] === 0x0a ? '\n' : '');
  if (shown !== expected) return `the values shown: ${JSON.stringify(shown.slice(0, 200))}`;
  if (view.lineStarts.length !== rows.length + 1) return `${view.lineStarts.length - 1} lines, not ${rows.length}`;
  const [header = [], ...body] = rows;
  for (let c = 0; c < header.length; ++c) {
    const values = body.map((fields) => fields[c] ?? '');
    const numeric = values.length > 0 && values.every((v) => /^-?[0-9]+(\.[0-9]+)?$/.test(v));
    if (view.numeric[c] !== numeric) return `column ${c}: numeric ${view.numeric[c]}`;
    const compare = numeric ? (a, b) => Number(a) - Number(b)
                            : (a, b) => Buffer.compare(Buffer.from(a, 'latin1'), Buffer.from(b, 'latin1'));
    // In the order of the ranks, each row's value follows the one before,
    // the same exactly where the rank is.
    const ranks = view.ranks[c];
    if (ranks.length !== values.length || ranks.some((rank) => rank >= values.length)) return `column ${c}: ranks ${ranks}`;
    const order = values.map((_, r) => r).sort((a, b) => ranks[a] - ranks[b]);
    for (let k = 1; k < order.length; ++k) {
      const [a, b] = [order[k - 1], order[k]];
      const step = Math.sign(compare(values[a], values[b]));
      if (step > 0 || (step === 0) !== (ranks[a] === ranks[b])) {
        return `column ${c}: ${JSON.stringify(values[a])} ranked ${ranks[a]}, ${JSON.stringify(values[b])} ${ranks[b]}`;
      }
    }
  }
  return null;
}

async function main() {
  const wlm = await createWlmeasure();
  const decks = [
    ...decksIn(path.join(sourceDir, 'examples')),
    ...decksIn(path.join(sourceDir, 'tests', 'decks')),
    ...decksIn(path.join(sourceDir, 'tests', 'decks', 'check')),
  ];
  let scratch = null;
  if (deckGenerator) {
    scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'wlm-web-'));
    const large = path.join(scratch, 'generated-10mb.deck');
    generateDeck(deckGenerator, 10 * 1000 * 1000, large);
    decks.push(large);
  }
  let passed = 0;
  let failed = 0;
  const count = (what, problem) => {
    if (problem) {
      failed += 1;
      console.log(`FAIL ${what}\n  ${problem}`);
    } else {
      passed += 1;
    }
  };
  for (const deckPath of decks) {
    const deck = fs.readFileSync(deckPath);
    for (const mode of kModes) {
      const native = runNative(nativeProgram, deckPath, mode);
      count(`${path.relative(sourceDir, deckPath)} [${mode || 'plain'}]`, difference(native, wlmRunDeck(wlm, deck, mode)));
      if (mode === '--tsv') count(`the view of ${path.relative(sourceDir, deckPath)}'s table`, viewProblem(native.stdout));
    }
  }
  kMadeTables.forEach((text, n) => count(`the view of made table ${n + 1}`, viewProblem(Buffer.from(text, 'latin1'))));
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
  console.log(`${decks.length} decks in ${kModes.length} modes`);
  finish(passed, failed);
}

runMain(main);
