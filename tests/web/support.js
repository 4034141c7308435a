// What the page's tests share: the native program run as the deck tests run
// it, and bytes in messages.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

// A program with its standard input read from a file (a regular file, as
// the deck tests give it) and its standard output and error collected
// through pipes.
function runOn(command, args, inputPath) {
  const input = fs.openSync(inputPath, 'r');
  try {
    const r = spawnSync(command, args, { stdio: [input, 'pipe', 'pipe'], maxBuffer: 1 << 30, timeout: 60000 });
    if (r.error) throw r.error;
    return { status: r.status, stdout: r.stdout, stderr: r.stderr };
  } finally {
    fs.closeSync(input);
  }
}

// The native program on one deck in one mode ('' for the plain run).
function runNative(program, deckPath, mode) {
  return runOn(program, mode ? [mode] : [], deckPath);
}

// A deck of about `bytes` bytes from the benchmarks' generator, written to `file`.
function generateDeck(generator, bytes, file) {
  const r = spawnSync(generator, ['27', String(bytes)], { maxBuffer: 1 << 30 });
  if (r.status !== 0) throw new Error(`deck_generator failed: ${r.stderr}`);
  fs.writeFileSync(file, r.stdout);
  return r.stdout.length;
}

// The folder of the CLDF word list the project ships, found under tests/
// by its name.
function shippedWordlist(sourceDir) {
  const kName = 'chaconcolumbian';
  const search = (folder) => {
    for (const item of fs.readdirSync(folder, { withFileTypes: true })) {
      if (!item.isDirectory()) continue;
      const found = path.join(folder, item.name);
      if (item.name === kName && fs.existsSync(path.join(found, 'cldf-metadata.json'))) return found;
      const below = search(found);
      if (below) return below;
    }
    return null;
  };
  const found = search(path.join(sourceDir, 'tests'));
  if (!found) throw new Error(`no folder ${kName} with a cldf-metadata.json under ${sourceDir}/tests`);
  return found;
}

// Bytes in a test message: printable ASCII as it is, everything else as \xHH.
function shownBytes(bytes) {
  let text = '';
  for (const b of bytes) {
    text += b >= 0x20 && b < 0x7f && b !== 0x5c ? String.fromCharCode(b)
                                                : '\\x' + b.toString(16).padStart(2, '0');
  }
  return `"${text}"`;
}

// The index of the first byte where a and b differ (the shorter one's length
// when one is a prefix of the other).
function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) if (a[i] !== b[i]) return i;
  return n;
}

// Where two byte strings differ, with some bytes of each around the place.
function bytesDifference(what, actual, expected, names = ['actual', 'expected']) {
  const at = firstDifference(actual, expected);
  const around = (bytes) => shownBytes(bytes.subarray(Math.max(0, at - 20), at + 40));
  return `${what} differs at byte ${at} (${actual.length} bytes, ${names[1]} ${expected.length}):\n` +
         `    ${names[0].padEnd(8)}${around(actual)}\n    ${names[1].padEnd(8)}${around(expected)}`;
}

// The closing line the test runners read, and the exit status: a test that
// checked nothing has failed too.
function finish(passed, failed) {
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
}

// Runs a test's async main; an error thrown out of it fails the test.
function runMain(main) {
  main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}

module.exports = { runOn, runNative, generateDeck, shippedWordlist, bytesDifference, finish, runMain };
