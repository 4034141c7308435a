// Opens the page from a file in Debian's headless Chromium, feeds it decks
// and word lists, and holds what it shows to the native programs:
//   node page_test.js PAGE_DIR CHROMIUM NATIVE_WLMEASURE SOURCE_DIR
//        [--generator DECK_GENERATOR] [--cldf NATIVE_CLDF --plot NATIVE_PLOT]
// The report and the findings shown must turn back into the program's exact
// bytes (every byte that is not printable text or UTF-8 shown as a mark of
// its own), the table must hold the program's rows and sort, the downloads
// (the table of entries among them) must be the program's bytes, and a
// failing deck must show its diagnostic and exit status. With the generator
// a 10 MB deck is measured in the page and the times printed. With the
// converter and the plot program, the plot shown must be the plot program's
// SVG, and the shipped word list, as a folder and as a zip, must give the
// converter's deck and notes, the report of that deck, the converter's
// tables (each language's identity in front) and the plot of its table,
// coloured by family, with the legend.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { chromium } = require('playwright-core');
const { runNative, generateDeck, bytesDifference, finish, runMain } = require('./support.js');

const [pageDir, chromiumPath, nativeProgram, sourceDir, ...options] = process.argv.slice(2);
const optionValue = (name) => (options.includes(name) ? options[options.indexOf(name) + 1] : undefined);
const deckGenerator = optionValue('--generator');
const nativeCldf = optionValue('--cldf');
const nativePlot = optionValue('--plot');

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

// The bytes a click on the link `selector` downloads. Under load the driver
// now and then misses the download of a click (seen with Debian's chromium,
// about one run in ten at two tests side by side); the link is then clicked
// once more, and a second miss fails the test, naming what the link held.
async function downloaded(page, selector) {
  for (let attempt = 1; ; ++attempt) {
    try {
      const [download] = await Promise.all([page.waitForEvent('download', { timeout: 15000 }), page.click(selector)]);
      return fs.readFileSync(await download.path());
    } catch (error) {
      const link = await page.$eval(selector, (e) => `href ${e.getAttribute('href')}, file name ${e.download}`);
      if (attempt === 2) throw new Error(`${selector}: no download after two clicks (${link}): ${error.message}`);
      console.log(`${selector}: no download after a click (${link}); clicked again`);
    }
  }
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

// A native program run in `folder` with its standard input empty.
function runIn(folder, program, args) {
  const r = spawnSync(program, args, { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
  if (r.error) throw r.error;
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

// The bytes of the image the page shows as the plot.
async function plotShown(page) {
  return Buffer.from(await page.$eval('#plot-image', async (image) => {
    const bytes = new Uint8Array(await (await fetch(image.src)).arrayBuffer());
    return Array.from(bytes);
  }));
}

// The plot shown, its messages and its download against the plot program on
// `table` (the bytes of the table shown) named `name`, with `args`.
async function checkPlot(page, what, table, name, args, scratch) {
  fs.writeFileSync(path.join(scratch, name), table);
  const plot = runIn(scratch, nativePlot, [...args, name]);
  expect(`${what}: the plot drawn`, plot.status === 0, plot.stderr.toString());
  const source = await page.$eval('#plot-image', (image) => image.getAttribute('src') || '');
  expect(`${what}: the plot shown as an image from a blob`, source.startsWith('blob:'), source);
  expectBytes(`${what}: plot shown`, await plotShown(page), plot.stdout);
  expectBytes(`${what}: plot downloaded`, await downloaded(page, '#plot-download'), plot.stdout);
  const messagesShown = await page.$eval('#plot-messages', (e) => !e.hidden);
  expect(`${what}: the plot's messages shown when it wrote some`, messagesShown === (plot.stderr.length > 0));
  if (plot.stderr.length > 0) expectBytes(`${what}: the plot's messages`, await shownAsBytes(page, '#plot-messages'), plot.stderr);
  const inline = await page.$$eval('main svg', (svgs) => svgs.length);
  expect(`${what}: no SVG inlined in the page`, inline === 0);
}

async function checkDeck(page, relative, scratch) {
  const deckPath = path.join(sourceDir, relative);
  await feed(page, deckPath);
  const report = runNative(nativeProgram, deckPath, '');
  const check = runNative(nativeProgram, deckPath, '--check');
  const table = runNative(nativeProgram, deckPath, '--tsv');
  const entries = runNative(nativeProgram, deckPath, '--entries');
  await checkOutputs(page, relative, { report, check, table, entries }, path.basename(relative).replace(/\.deck$/, ''),
                     ['--label', 'language'], scratch);
}

// The table of entries: downloaded at the first click and again at the
// second (made once), or its failure shown.
async function checkEntries(page, what, entries) {
  if (entries.status === 0) {
    expectBytes(`${what}: entries downloaded`, await downloaded(page, '#entries-make'), entries.stdout);
    expectBytes(`${what}: entries downloaded again`, await downloaded(page, '#entries-make'), entries.stdout);
    const state = await page.$eval('#entries-state', (e) => e.textContent);
    const rows = entries.stdout.toString('latin1').split('\n').length - 2;
    expect(`${what}: the number of entries told`, state.startsWith(`${rows.toLocaleString('en')} entries`), state);
    return;
  }
  await page.click('#entries-make');
  await page.waitForSelector('#entries-failure:not([hidden])', { timeout: 120000 });
  const text = await page.$eval('#entries-failure p', (e) => e.textContent);
  expect(`${what}: exit status of the failed table of entries shown`, text.includes(`exit status ${entries.status}`),
         text);
  expectBytes(`${what}: diagnostic of the table of entries`, await shownAsBytes(page, '#entries-failure pre'),
              entries.stderr);
}

// The report, the findings, the tables and the plot shown against the native
// runs ({ report, check, table, entries }); `name` is what the page names its
// downloads after, `plotArgs` the plot program's options the plot must have
// been drawn with.
async function checkOutputs(page, relative, runs, name, plotArgs, scratch) {
  const { report, check, table, entries } = runs;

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
    if (nativePlot) await checkPlot(page, relative, table.stdout, `${name}.tsv`, plotArgs, scratch);
  } else {
    const text = await page.$eval('#table-failure', (e) => (e.hidden ? '' : e.textContent));
    expect(`${relative}: exit status of the failed table shown`, text.includes(`exit status ${table.status}`), text);
    expectBytes(`${relative}: the table's diagnostic`, await shownAsBytes(page, '#table-failure pre'), table.stderr);
  }
  await checkEntries(page, relative, entries);
}

// A name that reads as markup must show as the bytes it is.
async function checkMarkupInNames(page, scratch) {
  const deck = path.join(scratch, 'markup.deck');
  const text = fs.readFileSync(path.join(sourceDir, 'examples/small.deck'), 'latin1');
  fs.writeFileSync(deck, Buffer.from(text.replace('Tavoro{', '<b>T&amp;v</b>{'), 'latin1'));
  await checkDeck(page, path.relative(sourceDir, deck), scratch);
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

// ---- Word lists --------------------------------------------------------------

const kDataset = path.join(sourceDir, 'tests', 'converter', 'data');

// Does what `act` does in the page and waits until the page has done all it
// was asked.
async function settled(page, act) {
  await page.evaluate(() => { document.body.dataset.state = 'waiting'; });
  await act();
  await page.waitForSelector('body[data-state="done"], body[data-state="error"]', { timeout: 120000 });
}

// The deck and the notes shown for a word list against the converter run in
// `folder` with `args` (the path of the file it starts on last), then (for
// a deck) the report and findings against wlmeasure on it, the tables
// against the converter's (with `tableArgs` too), and the plot of its table
// against the plot program's with `plotArgs`.
async function checkConversion(page, what, folder, args, name, scratch,
                               { tableArgs = [], plotArgs = ['--label', 'language', '--color', 'family'] } = {}) {
  const conversion = runIn(folder, nativeCldf, args);
  if (conversion.status !== 0) {
    const text = await page.$eval('#conversion-failure', (e) => (e.hidden ? '' : e.textContent));
    expect(`${what}: exit status of the failed conversion shown`, text.includes(`exit status ${conversion.status}`), text);
    expectBytes(`${what}: the converter's message`, await shownAsBytes(page, '#conversion-failure pre'), conversion.stderr);
    const shown = await page.$$eval('#report-section, #table-section, #deck', (es) => es.filter((e) => !e.hidden).length);
    expect(`${what}: no deck, report or table after a failed conversion`, shown === 0);
    return;
  }
  if (await page.$eval('#deck-more', (e) => !e.hidden)) await page.click('#deck-more');
  expectBytes(`${what}: deck shown`, await shownAsBytes(page, '#deck'), conversion.stdout);
  expectBytes(`${what}: notes shown`, await shownAsBytes(page, '#cldf-notes'), conversion.stderr);
  expectBytes(`${what}: deck downloaded`, await downloaded(page, '#deck-download'), conversion.stdout);
  const deckPath = path.join(scratch, `${name}.deck`);
  fs.writeFileSync(deckPath, conversion.stdout);
  const tableRun = (option) => runIn(folder, nativeCldf, [...args.slice(0, -1), ...tableArgs, option, '--quiet',
                                                          args[args.length - 1]]);
  const table = tableRun('--tsv');
  await checkOutputs(page, what, { report: runNative(nativeProgram, deckPath, ''),
                                   check: runNative(nativeProgram, deckPath, '--check'), table,
                                   entries: tableRun('--entries') }, name, plotArgs, scratch);
  if (table.status !== 0) return;
  // The table of a word list: each language's identity from the word list first.
  const header = (await tableShown(page))[0];
  expect(`${what}: the identity columns first in the table shown`,
         JSON.stringify(header.slice(0, 4)) === JSON.stringify(['language_id', 'glottocode', 'iso', 'language']),
         JSON.stringify(header));
  const color = plotArgs.includes('--color') ? plotArgs[plotArgs.indexOf('--color') + 1] : '';
  expect(`${what}: the colour shown is the plot's`, await page.$eval('#plot-color', (e) => e.value) === color);
  if (color) await checkLegend(page, what, table.stdout, color);
}

// The legend of a plot coloured by `column`: its title, and a group for each
// value of the column in `table` (those beyond the palette in one group of
// the rest), which together hold every row.
async function checkLegend(page, what, table, column) {
  const svg = (await plotShown(page)).toString('utf8');
  const [header, ...rows] = tableOf(Buffer.from(table));
  const values = new Set(rows.map((row) => Buffer.from(row[header.indexOf(column)], 'latin1').toString('utf8')));
  const title = /<text[^>]*class="legend-title"[^>]*>([^<]*)</.exec(svg);
  expect(`${what}: the legend's title`, title && title[1] === column, title && title[1]);
  const groups = [...svg.matchAll(/class="legend-entry" data-group="([^"]*)" data-count="(\d+)" data-other="([01])"/g)];
  const named = groups.filter((g) => g[3] === '0').map((g) => g[1].replace(/&amp;/g, '&'));
  const counted = groups.reduce((sum, g) => sum + Number(g[2]), 0);
  expect(`${what}: the legend's groups are the column's values`,
         named.length > 1 && named.every((value) => values.has(value)) && counted === rows.length,
         JSON.stringify(groups.map((g) => g.slice(1))));
}

// The converter's options in the page, as `wlmeasure-cldf` takes them.
async function chooseOptions(page, { concepts = '', loanColumn = '', excludeLoans = false, keepTones = false,
                                     minWords = '', with: columns = '' }) {
  await page.selectOption('#cldf-concepts', concepts);
  await page.fill('#cldf-loan-column', loanColumn);
  await page.setChecked('#cldf-exclude-loans', excludeLoans);
  await page.setChecked('#cldf-keep-tones', keepTones);
  await page.fill('#cldf-min-words', minWords);
  await page.fill('#cldf-with', columns);
}

// A copy of the shipped data set at `folder`/`inside`, with other files beside it.
function copyDataset(folder, inside, others = {}) {
  fs.cpSync(path.join(kDataset, 'chaconcolumbian'), path.join(folder, inside), { recursive: true });
  for (const [name, bytes] of Object.entries(others)) fs.writeFileSync(path.join(folder, name), bytes);
  return folder;
}

// A zip of the shipped data set's files, each named with `prefix` in front,
// and more entries as given, made by the page's own zip reader (the build
// installs it from web/package-lock.json, on NODE_PATH).
function datasetZip(prefix, more = {}) {
  const fflate = require('fflate');
  const folder = path.join(kDataset, 'chaconcolumbian');
  const entries = { ...more };
  for (const name of fs.readdirSync(folder)) entries[prefix + name] = fs.readFileSync(path.join(folder, name));
  return Buffer.from(fflate.zipSync(entries));
}

async function checkWordlists(page, scratch) {
  const start = 'chaconcolumbian/cldf-metadata.json';
  await settled(page, () => page.setInputFiles('#cldf-folder', path.join(kDataset, 'chaconcolumbian')));
  const starts = await page.$$eval('#cldf-start option', (os) => os.map((o) => o.value));
  expect('the folder: its metadata file offered', JSON.stringify(starts) === JSON.stringify([start]), starts);
  await checkConversion(page, 'the folder', kDataset, [start], 'chaconcolumbian', scratch);

  const runs = [
    { options: { concepts: 'Holman-2008-40', keepTones: true, minWords: '3' },
      args: ['--concepts', 'Holman-2008-40', '--keep-tones', '--min-words', '3'] },
    { options: { loanColumn: 'Loan', excludeLoans: true }, args: ['--loan-column', 'Loan', '--exclude-loans'] },
    { options: { minWords: '0' }, args: ['--min-words', '0'] },
  ];
  for (const { options: chosen, args } of runs) {
    await chooseOptions(page, chosen);
    await settled(page, () => page.click('#cldf-convert'));
    await checkConversion(page, `the folder with ${args.join(' ')}`, kDataset, [...args, start], 'chaconcolumbian',
                          scratch);
  }

  // A concepts file of the user's own, put beside the word list's folder.
  const concepts = 'EYE\nHAND\nWATER\nnot a concept\nSTONE\n';
  fs.writeFileSync(path.join(scratch, 'my-concepts.txt'), concepts);
  await chooseOptions(page, { concepts: 'file' });
  await page.setInputFiles('#cldf-concepts-file', path.join(scratch, 'my-concepts.txt'));
  await settled(page, () => page.click('#cldf-convert'));
  const withConcepts = copyDataset(path.join(scratch, 'concepts-run'), 'chaconcolumbian', { 'my-concepts.txt': concepts });
  await checkConversion(page, 'a concepts file', withConcepts, ['--concepts', 'my-concepts.txt', start],
                        'chaconcolumbian', scratch);
  fs.writeFileSync(path.join(scratch, 'my-concepts.txt'), 'EYE\nHAND\nWATER\nSTONE\nFIRE\n');
  await page.setInputFiles('#cldf-concepts-file', path.join(scratch, 'my-concepts.txt'));
  await settled(page, () => page.click('#cldf-convert'));
  fs.copyFileSync(path.join(scratch, 'my-concepts.txt'), path.join(withConcepts, 'my-concepts.txt'));
  await checkConversion(page, 'a concepts file', withConcepts, ['--concepts', 'my-concepts.txt', start],
                        'chaconcolumbian', scratch);

  // Columns of the LanguageTable named (no family among them: the plot has
  // no colour), and one it lacks: the table fails, the report stands.
  await chooseOptions(page, { with: 'Glottolog_Name, latitude' });
  await settled(page, () => page.click('#cldf-convert'));
  await checkConversion(page, 'the folder with two language columns', kDataset, [start], 'chaconcolumbian', scratch,
                        { tableArgs: ['--with', 'Glottolog_Name', '--with', 'latitude'], plotArgs: ['--label', 'language'] });
  const withHeader = (await tableShown(page))[0];
  expect('the language columns named follow the identity', withHeader[4] === 'glottolog_name' &&
         withHeader[5] === 'latitude' && withHeader[6] === 'mwl', JSON.stringify(withHeader));
  await chooseOptions(page, { with: 'No_Such_Column' });
  await settled(page, () => page.click('#cldf-convert'));
  await checkConversion(page, 'the folder with a language column the word list lacks', kDataset, [start],
                        'chaconcolumbian', scratch, { tableArgs: ['--with', 'No_Such_Column'] });
  expect('the report shown when the table fails', await page.$eval('#report-section', (e) => !e.hidden));

  // The plot's own options: a colour column chosen from the table's, and the labels.
  await chooseOptions(page, {});
  await settled(page, () => page.click('#cldf-convert'));
  const tableNow = await downloaded(page, '#table-download');
  const columns = await page.$$eval('#plot-color option', (os) => os.map((o) => o.value));
  expect('the colour choice offers the table\'s columns',
         JSON.stringify(columns) === JSON.stringify([''].concat(tableNow.toString().split('\n')[0].split('\t'))),
         JSON.stringify(columns));
  await settled(page, () => page.selectOption('#plot-label', 'iso'));
  await settled(page, () => page.selectOption('#plot-color', 'loanwords_excluded'));
  await checkPlot(page, 'the plot by ISO code, coloured', tableNow, 'chaconcolumbian.tsv',
                  ['--label', 'iso', '--color', 'loanwords_excluded'], scratch);
  // No colour chosen: it stays so for the word lists that follow.
  await page.selectOption('#plot-color', '');
  await settled(page, () => page.selectOption('#plot-label', 'language'));
  const uncoloured = { plotArgs: ['--label', 'language'] };

  // The zip of the folder, chosen; its files stand in a folder of the zip's name.
  const zip = path.join(scratch, 'chaconcolumbian.zip');
  fs.writeFileSync(zip, datasetZip('chaconcolumbian/'));
  await settled(page, () => page.setInputFiles('#cldf-zip', zip));
  const zipped = copyDataset(path.join(scratch, 'zip-run'), 'chaconcolumbian.zip/chaconcolumbian');
  await checkConversion(page, 'the zip', zipped, ['chaconcolumbian.zip/chaconcolumbian/cldf-metadata.json'],
                        'chaconcolumbian', scratch, uncoloured);

  // A zip dropped on the page, its files at its top, with entries whose
  // names lead out of it: they are passed over.
  const dropped = datasetZip('', { '../outside.csv': Buffer.from('x'), '/absolute.csv': Buffer.from('x') });
  await settled(page, () => page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'dropped.zip'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Array.from(dropped)));
  const files = await page.$eval('#cldf-files', (e) => e.textContent);
  expect('the dropped zip: names that lead out passed over', files.includes('2 with a name'), files);
  const droppedRun = copyDataset(path.join(scratch, 'drop-run'), 'dropped.zip');
  await checkConversion(page, 'the dropped zip', droppedRun, ['dropped.zip/cldf-metadata.json'], 'dropped', scratch,
                        uncoloured);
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
  const clicked = Date.now();
  const entries = await downloaded(page, '#entries-make');
  const entriesState = await page.$eval('#entries-state', (e) => e.textContent);
  console.log(`10 MB deck: the table of entries (${entries.length} bytes) downloaded ${Date.now() - clicked} ms ` +
              `after the click (${entriesState})`);
  expectBytes('10 MB deck: entries downloaded', entries, runNative(nativeProgram, large, '--entries').stdout);
  await checkDrawingDuringRun(page, large);
}

// A drawing asked for while the deck's check still runs: the findings are
// shown all the same, and the page is done only when both are.
async function checkDrawingDuringRun(page, deckPath) {
  await page.evaluate(() => { document.body.dataset.state = 'waiting'; });
  // The labels changed in the page as soon as the table is shown, while the
  // plot is drawn and the check runs.
  const checkDone = page.evaluate(() => new Promise((resolve) => {
    let started = false;  // the sections of the deck before were hidden
    const poll = () => {
      const hidden = document.getElementById('table-section').hidden;
      started = started || hidden;
      if (!started || hidden) {
        setTimeout(poll, 0);
        return;
      }
      const label = document.getElementById('plot-label');
      label.value = 'iso';
      label.dispatchEvent(new Event('change'));
      resolve(!document.getElementById('check-section').hidden);
    };
    poll();
  }));
  await page.setInputFiles('#deck-file', deckPath);
  await page.waitForSelector('body[data-state="done"]', { timeout: 120000 });
  console.log(`a drawing asked for ${(await checkDone) ? 'after' : 'while'} the check ran`);
  expect('a drawing asked for during the run: the check shown', await page.$eval('#check-section', (e) => !e.hidden));
  expectBytes('a drawing asked for during the run: the findings shown', await shownAsBytes(page, '#check'),
              runNative(nativeProgram, deckPath, '--check').stdout);
  const table = runNative(nativeProgram, deckPath, '--tsv').stdout;
  expectBytes('a drawing asked for during the run: the table shown', await downloaded(page, '#table-download'), table);
  if (nativePlot) await checkPlot(page, 'a drawing asked for during the run', table, 'generated-10mb.tsv',
                                  ['--label', 'iso'], path.dirname(deckPath));
  await settled(page, () => page.selectOption('#plot-label', 'language'));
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
    for (const deck of kDecks) await checkDeck(page, deck, scratch);
    await checkMarkupInNames(page, scratch);
    await checkSorting(page);
    if (nativeCldf && nativePlot) await checkWordlists(page, scratch);
    if (deckGenerator) await measureLarge(page, scratch);
  } finally {
    await context.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  for (const problem of problems) console.log(`FAIL ${problem}`);
  failed += problems.length;
  finish(passed, failed);
}

runMain(main);
