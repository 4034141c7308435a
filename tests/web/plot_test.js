// Runs the plot program compiled to WebAssembly (with libcsv built from its
// Debian source) in node and holds its SVG, its messages and its exit status
// to the native program's, byte for byte:
//   node plot_test.js PLOT_MODULE.js NATIVE_WLMEASURE NATIVE_PLOT SOURCE_DIR [PAGE_MODULE.js]
// With PAGE_MODULE.js, the page's entry wlm_plot_svg likewise, the table
// handed to it as a file of its name. The tables are those of the example
// decks (wlmeasure --tsv), the plot tests' own tables, and tables a reader
// has to refuse.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { runOn, runNative, bytesDifference, finish, runMain } = require('./support.js');

const [plotModule, nativeWlmeasure, nativePlot, sourceDir, pageModule] = process.argv.slice(2);
const { wlmPlotSvg } = require(path.resolve(sourceDir, 'web', 'module_calls.js'));

// Each table is plotted with each of these command lines; the page's own
// choices (a colour column, the labels) among them.
const kOptions = [[], ['--x', 'nw', '--y', 'sr_at_min', '--label', 'iso'], ['--x', 'mwl', '--y', 'no_such_column'],
                  ['--label', 'bogus'], ['--label', 'language', '--color', 'loanwords_excluded'],
                  ['--label', 'iso', '--color', 'min_words', '--fit'], ['--color', 'no_such_column'],
                  ['--y', 'sr_at_tokens', '--error-bars', '--label', 'glottocode', '--fit']];

const kTiedDecks = ['tests/decks/check/many_slips.deck', 'tests/decks/check/no_symbol.deck'];

const kHeader = 'iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\n';
// Tables made here: quoting, bytes above 127, control bytes and invisible
// format characters in names, an empty table, one with a header only, a
// column that is no number.
const kMadeTables = {
  'names.tsv': kHeader + 'abc\t"Quoted, name"\t3.500\t20\t30\t18.250\t20\t1700\t0\n' +
               'd\xe9f\tFran\xc3\xa7ais \x01\t4.000\t25\t40\t22.000\t20\t1700\t0\n',
  'empty.tsv': '',
  'header_only.tsv': kHeader,
  'not_a_number.tsv': kHeader + 'abc\tName\tx.5\t20\t30\t18.250\t20\t1700\t0\n',
  'format_characters.tsv': kHeader + 'abc\t\xe2\x80\xaeevil \xe2\x81\xa6x\xe2\x81\xa9\t3.500\t20\t30\t18.250\t20\t1700\t0\n',
};

// What differs between two runs, or nothing.
function differences(actual, expected, names) {
  const problems = [];
  if (expected.status !== actual.status) problems.push(`status ${actual.status}, ${names[1]} ${expected.status}`);
  for (const stream of ['stdout', 'stderr']) {
    if (!expected[stream].equals(Buffer.from(actual[stream]))) {
      problems.push(bytesDifference(stream, Buffer.from(actual[stream]), expected[stream], names));
    }
  }
  return problems;
}

// The native program on a table named as a file, from the table's folder.
function runNamed(args, table) {
  const r = spawnSync(nativePlot, [...args, path.basename(table)], { cwd: path.dirname(table),
                                                                     stdio: ['ignore', 'pipe', 'pipe'] });
  if (r.error) throw r.error;
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

async function main() {
  const page = pageModule ? await require(path.resolve(pageModule))() : null;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'wlm-plot-'));
  const tables = [];
  const examples = path.join(sourceDir, 'examples');
  const decks = fs.readdirSync(examples).filter((n) => n.endsWith('.deck')).sort().map((n) => path.join(examples, n));
  // Points at equal distances from the plot's middle, whose labels are placed in table order.
  decks.push(...kTiedDecks.map((deck) => path.join(sourceDir, deck)));
  for (const deck of decks) {
    const table = path.join(scratch, path.basename(deck).replace(/\.deck$/, '.tsv'));
    fs.writeFileSync(table, runNative(nativeWlmeasure, deck, '--tsv').stdout);
    tables.push(table);
  }
  const data = path.join(sourceDir, 'tests', 'plot', 'data');
  for (const name of fs.readdirSync(data).filter((n) => n.endsWith('.tsv')).sort()) tables.push(path.join(data, name));
  for (const [name, text] of Object.entries(kMadeTables)) {
    const table = path.join(scratch, name);
    fs.writeFileSync(table, Buffer.from(text, 'latin1'));
    tables.push(table);
  }
  let passed = 0;
  let failed = 0;
  for (const table of tables) {
    for (const args of kOptions) {
      const native = runOn(nativePlot, args, table);
      const wasm = runOn(process.execPath, [plotModule, ...args], table);
      const problems = differences(wasm, native, ['wasm', 'native']);
      if (page) {
        const entry = wlmPlotSvg(page, fs.readFileSync(table), path.basename(table), args);
        problems.push(...differences(entry, runNamed(args, table), ['page', 'native']));
      }
      if (problems.length) {
        ++failed;
        console.log(`FAIL ${path.basename(table)} ${args.join(' ')}\n  ${problems.join('\n  ')}`);
      } else {
        ++passed;
      }
    }
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  finish(passed, failed);
}

runMain(main);
