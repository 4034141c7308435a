// Runs the plot program compiled to WebAssembly (with libcsv built from its
// Debian source) in node and holds its SVG, its messages and its exit status
// to the native program's, byte for byte:
//   node plot_test.js PLOT_MODULE.js NATIVE_WLMEASURE NATIVE_PLOT SOURCE_DIR
// The tables are those of the example decks (wlmeasure --tsv), the plot
// tests' own tables, and tables a reader has to refuse.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { runOn, runNative, bytesDifference } = require('./support.js');

const [plotModule, nativeWlmeasure, nativePlot, sourceDir] = process.argv.slice(2);

// Each table is plotted with each of these command lines.
const kOptions = [[], ['--x', 'nw', '--y', 'sr_at_min', '--label', 'iso'], ['--x', 'mwl', '--y', 'no_such_column'],
                  ['--label', 'bogus']];

const kHeader = 'iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\n';
// Tables made here: quoting, bytes above 127 and control bytes in names, an
// empty table, one with a header only, a column that is no number.
const kMadeTables = {
  'names.tsv': kHeader + 'abc\t"Quoted, name"\t3.500\t20\t30\t18.250\t20\t1700\t0\n' +
               'd\xe9f\tFran\xc3\xa7ais \x01\t4.000\t25\t40\t22.000\t20\t1700\t0\n',
  'empty.tsv': '',
  'header_only.tsv': kHeader,
  'not_a_number.tsv': kHeader + 'abc\tName\tx.5\t20\t30\t18.250\t20\t1700\t0\n',
};

function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'wlm-plot-'));
  const tables = [];
  const examples = path.join(sourceDir, 'examples');
  for (const name of fs.readdirSync(examples).filter((n) => n.endsWith('.deck')).sort()) {
    const table = path.join(scratch, name.replace(/\.deck$/, '.tsv'));
    fs.writeFileSync(table, runNative(nativeWlmeasure, path.join(examples, name), '--tsv').stdout);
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
      const problems = [];
      if (native.status !== wasm.status) problems.push(`status ${wasm.status}, native ${native.status}`);
      for (const stream of ['stdout', 'stderr']) {
        if (!native[stream].equals(wasm[stream])) {
          problems.push(bytesDifference(stream, wasm[stream], native[stream], ['wasm', 'native']));
        }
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
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
}

main();
