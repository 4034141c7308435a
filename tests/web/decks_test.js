// Runs every deck of the project through the page's WebAssembly module in
// every mode and holds standard output, standard error and the exit status
// to the native program's, byte for byte:
//   node decks_test.js MODULE.js NATIVE_WLMEASURE SOURCE_DIR [DECK_GENERATOR]
// The native program reads the deck from a regular file on standard input
// and writes to pipes, as the deck tests run it; the module reads and writes
// files of its in-memory file system, never a console. With DECK_GENERATOR,
// a 10 MB generated deck is compared too.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const [modulePath, nativeProgram, sourceDir, deckGenerator] = process.argv.slice(2);
const createWlmeasure = require(path.resolve(modulePath));
const { wlmRunDeck } = require(path.join(sourceDir, 'web', 'module_calls.js'));
const { runNative, generateDeck, bytesDifference, finish, runMain } = require('./support.js');

const kModes = ['', '--check', '--tsv'];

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
  for (const deckPath of decks) {
    const deck = fs.readFileSync(deckPath);
    for (const mode of kModes) {
      const problem = difference(runNative(nativeProgram, deckPath, mode), wlmRunDeck(wlm, deck, mode));
      if (problem) {
        failed += 1;
        console.log(`FAIL ${path.relative(sourceDir, deckPath)} [${mode || 'plain'}]\n  ${problem}`);
      } else {
        passed += 1;
      }
    }
  }
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
  console.log(`${decks.length} decks in ${kModes.length} modes`);
  finish(passed, failed);
}

runMain(main);
