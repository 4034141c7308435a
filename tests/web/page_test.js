// Opens the page from a file in Debian's headless Chromium, feeds it decks,
// and holds what it shows to the native program:
//   node page_test.js PAGE_DIR CHROMIUM NATIVE_WLMEASURE SOURCE_DIR [DECK_GENERATOR]
// The report and the findings shown must turn back into the program's exact
// bytes (every byte that is not printable text or UTF-8 shown as a mark of
// its own), the table must hold the program's rows and sort, the downloads
// must be the program's bytes, and a failing deck must show its diagnostic
// and exit status. With DECK_GENERATOR a 10 MB deck is measured in the page
// and the time printed.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { runNative, generateDeck, bytesDifference } = require('./support.js');

const [pageDir, chromiumPath, nativeProgram, sourceDir, deckGenerator] = process.argv.slice(2);

// The bytes that an element of the page shows, read back from its text and
// its marks: a mark stands for the byte in its data-byte and shows a name or
// hexadecimal digits, the line break after an LF mark is no byte of its own.
async function shownAsBytes(page, selector) {
  const parts = await page.$eval(selector, (element) => {
    const out = [];
    let afterLf = false;
    for (const node of element.childNodes) {
      if (node.nodeType === Node.TEXT_NODE) {
        const text = afterLf && node.data.startsWith('\n') ? node.data.slice(1) : node.data;
        if (text) out.push({ text });
      } else {
        out.push({ byte: Number(node.dataset.byte), shown: node.textContent });
      }
      afterLf = node.nodeType !== Node.TEXT_NODE && node.dataset.byte === '10';
    }
    return out;
  });
  const unshown = parts.filter((p) => p.byte !== undefined && (!p.shown || !/^[\t\x21-\x7e]+$/.test(p.shown)));
  if (unshown.length) throw new Error(`${selector}: marks that show nothing visible: ${JSON.stringify(unshown)}`);
  return Buffer.concat(parts.map((p) => (p.text !== undefined ? Buffer.from(p.text, 'utf8') : Buffer.from([p.byte]))));
}

async function downloaded(page, selector) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return fs.readFileSync(await download.path());
}

async function feed(page, deckPath) {
  await page.evaluate(() => { document.body.dataset.state = 'waiting'; });
  const started = Date.now();
  await page.setInputFiles('#deck-file', deckPath);
  await page.waitForSelector('body[data-state="done"]', { timeout: 120000 });
  return Date.now() - started;
}

// The rows the page's table holds, header first, as text.
async function tableShown(page) {
  return page.$$eval('#table tr', (rows) => rows.map((tr) => Array.from(tr.cells, (cell) => cell.textContent)));
}

function tableOf(bytes) {
  return bytes.toString('latin1').split('\n').slice(0, -1).map((line) => line.split('\t'));
}

let passed = 0;
let failed = 0;
function expectBytes(what, actual, expected) {
  if (Buffer.from(actual).equals(Buffer.from(expected))) {
    ++passed;
    return;
  }
  ++failed;
  console.log(`FAIL ${bytesDifference(what, Buffer.from(actual), Buffer.from(expected), ['page', 'program'])}`);
}
function expect(what, condition, detail = '') {
  if (condition) {
    ++passed;
  } else {
    ++failed;
    console.log(`FAIL ${what} ${detail}`);
  }
}

// Decks for the report and findings as shown: line ends, valid and invalid
// UTF-8, NUL bytes, a failure after part of the report.
const kDecks = [
  'examples/small.deck',
  'examples/loanwords_on.deck',
  'tests/decks/hostile_high_bytes.deck',
  'tests/decks/hostile_nul_bytes.deck',
  'tests/decks/records_words_before_first_name.deck',
  'tests/decks/control_format_unclosed.deck',
  'tests/decks/check/many_slips.deck',
  'tests/decks/check/failure_after_findings.deck',
];

async function checkDeck(page, relative) {
  const deckPath = path.join(sourceDir, relative);
  await feed(page, deckPath);
  const report = runNative(nativeProgram, deckPath, '');
  const check = runNative(nativeProgram, deckPath, '--check');
  const table = runNative(nativeProgram, deckPath, '--tsv');

  expectBytes(`${relative}: report shown`, await shownAsBytes(page, '#report'), report.stdout);
  expectBytes(`${relative}: report downloaded`, await downloaded(page, '#report-download'), report.stdout);
  expectBytes(`${relative}: findings shown`, await shownAsBytes(page, '#check'), check.stdout);
  const failureShown = await page.$eval('#report-failure', (e) => !e.hidden);
  expect(`${relative}: failure shown when the run fails`, failureShown === (report.status !== 0));
  if (report.status !== 0) {
    expectBytes(`${relative}: diagnostic shown`, await shownAsBytes(page, '#report-failure pre'), report.stderr);
    const text = await page.$eval('#report-failure p', (e) => e.textContent);
    expect(`${relative}: exit status shown`, text.includes(`exit status ${report.status}`), text);
  }
  const checkFailureShown = await page.$eval('#check-failure', (e) => !e.hidden);
  expect(`${relative}: the check's diagnostic shown when it wrote one`, checkFailureShown === (check.stderr.length > 0));
  if (check.stderr.length > 0) {
    expectBytes(`${relative}: the check's diagnostic shown`, await shownAsBytes(page, '#check-failure pre'), check.stderr);
  }
  const checkStatus = await page.$eval('#check-status', (e) => e.textContent);
  expect(`${relative}: check status shown`, checkStatus.includes(`exit status ${check.status}`), checkStatus);
  if (table.status === 0) {
    expectBytes(`${relative}: table downloaded`, await downloaded(page, '#table-download'), table.stdout);
    const rows = await tableShown(page);
    const expected = tableOf(table.stdout);
    // Names in plain ASCII; the table's cells are compared where they are.
    const plain = (cell) => /^[\x20-\x7e]*$/.test(cell);
    const same = rows.length === expected.length && rows.every(
        (row, r) => row.length === expected[r].length && row.every((cell, c) => !plain(expected[r][c]) || cell === expected[r][c]));
    expect(`${relative}: table rows`, same, JSON.stringify(rows.slice(0, 3)));
  }
}

// A name that reads as markup must show as the bytes it is.
async function checkMarkupInNames(page, scratch) {
  const deck = path.join(scratch, 'markup.deck');
  const text = fs.readFileSync(path.join(sourceDir, 'examples/small.deck'), 'latin1');
  fs.writeFileSync(deck, Buffer.from(text.replace('Tavoro{', '<b>T&amp;v</b>{'), 'latin1'));
  await checkDeck(page, path.relative(sourceDir, deck));
  const cells = (await tableShown(page)).map((row) => row[1]);
  expect('a name that reads as markup is shown as text in the table', cells.includes('<b>T&amp;v</b>'),
         JSON.stringify(cells));
}

async function checkSorting(page) {
  await feed(page, path.join(sourceDir, 'examples/twenty_five.deck'));
  const header = (await tableShown(page))[0];
  for (const [name, numeric] of [['mwl', true], ['language', false]]) {
    const column = header.indexOf(name);
    const selector = `#table th:nth-child(${column + 1})`;
    for (const direction of [1, -1]) {
      await page.click(selector);
      const values = (await tableShown(page)).slice(1).map((row) => (numeric ? Number(row[column]) : row[column]));
      const sorted = values.every((v, i) => i === 0 || direction * (v < values[i - 1] ? -1 : v > values[i - 1] ? 1 : 0) >= 0);
      expect(`sorting by ${name} ${direction > 0 ? 'ascending' : 'descending'}`, sorted && values.length > 1,
             JSON.stringify(values));
    }
  }
}

async function measureLarge(page, scratch) {
  const large = path.join(scratch, 'generated-10mb.deck');
  const size = generateDeck(deckGenerator, 10 * 1000 * 1000, large);
  const wall = await feed(page, large);
  const times = await page.$eval('body', (b) => [b.dataset.milliseconds, b.dataset.reportShownMilliseconds]);
  const state = await page.$eval('#run-state', (e) => e.textContent);
  console.log(`10 MB deck (${size} bytes): the plain run took ${Number(times[0]).toFixed(0)} ms ` +
              `in the page, the report was on the screen ${Number(times[1]).toFixed(0)} ms after the file was ` +
              `chosen, all three modes shown after ${wall} ms (${state})`);
  const report = runNative(nativeProgram, large, '');
  expectBytes('10 MB deck: report downloaded', await downloaded(page, '#report-download'), report.stdout);
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'wlm-page-'));
  const context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    chromiumSandbox: false,
    acceptDownloads: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const problems = [];
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    // The page asks for nothing beyond its own folder.
    page.on('request', (request) => {
      const url = request.url();
      if (!url.startsWith('file://') && !url.startsWith('blob:') && !url.startsWith('data:')) problems.push(`request: ${url}`);
    });
    await page.goto('file://' + path.resolve(pageDir, 'index.html'));
    for (const deck of kDecks) await checkDeck(page, deck);
    await checkMarkupInNames(page, scratch);
    await checkSorting(page);
    if (deckGenerator) await measureLarge(page, scratch);
  } finally {
    await context.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  for (const problem of problems) console.log(`FAIL ${problem}`);
  failed += problems.length;
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
