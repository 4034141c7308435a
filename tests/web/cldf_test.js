// Runs the converter compiled to WebAssembly (the page's entry, with the
// browser's own text functions in place of ICU) in node, and holds its deck
// or its tables, its notes or its failure, and its exit status to the native
// program's, byte for byte:
//   node cldf_test.js MODULE.js NATIVE_CLDF SOURCE_DIR [CLDF_TESTS]
// The cases: the shipped data set with option sets a user of the page would
// choose, each for the deck and for the two tables the page asks for
// (--tsv and --entries, which measure the deck in the module too); every
// case of the converter's own tests (CLDF_TESTS, run with WLM_CLDF_CASES: see
// tests/converter/case_record.hpp) whose options the page offers, among them
// the tables of the word lists with loans; and word lists made here that put
// each Unicode operation to work: grapheme clusters, normal form C, control
// and white space characters in names and messages, ill-formed UTF-8 of
// every kind.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const [modulePath, nativeCldf, sourceDir, cldfTests] = process.argv.slice(2);
const createWlmeasure = require(path.resolve(modulePath));
const { wlmConvertWordlist } = require(path.resolve(sourceDir, 'web', 'module_calls.js'));
const { shippedWordlist, bytesDifference, finish, runMain } = require('./support.js');

// The native program in `folder`, as the page's module runs in its work folder.
function runNative(folder, args) {
  const r = spawnSync(nativeCldf, args, { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30,
                                          timeout: 60000 });
  if (r.error) throw r.error;
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

// Every file below `folder`, with its path from there.
function filesBelow(folder, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(path.join(folder, prefix), { withFileTypes: true })) {
    const relative = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) {
      files.push(...filesBelow(folder, relative));
    } else {
      files.push({ path: relative, bytes: fs.readFileSync(path.join(folder, relative)) });
    }
  }
  return files;
}

// The converter's options the page gives, each with whether it takes a value.
const kPageOptions = new Map([['--concepts', true], ['--loan-column', true], ['--min-words', true],
                              ['--exclude-loans', false], ['--keep-tones', false], ['--with', true],
                              ['--tsv', false], ['--entries', false], ['--quiet', false]]);

// True when the page could give these arguments: its options and one file.
function pageCanGive(args) {
  let files = 0;
  for (let i = 0; i < args.length; ++i) {
    if (kPageOptions.has(args[i])) {
      if (kPageOptions.get(args[i])) ++i;
    } else if (args[i].startsWith('-')) {
      return false;
    } else {
      ++files;
    }
  }
  return files === 1;
}

let passed = 0;
let failed = 0;

function compare(wlm, name, folder, args) {
  const native = runNative(folder, args);
  const wasm = wlmConvertWordlist(wlm, filesBelow(folder), args);
  const problems = [];
  if (native.status !== wasm.status) problems.push(`status ${wasm.status}, native ${native.status}`);
  for (const stream of ['stdout', 'stderr']) {
    if (!native[stream].equals(Buffer.from(wasm[stream]))) {
      problems.push(bytesDifference(stream, Buffer.from(wasm[stream]), native[stream], ['wasm', 'native']));
    }
  }
  if (problems.length) {
    ++failed;
    console.log(`FAIL ${name}: ${JSON.stringify(args)}\n  ${problems.join('\n  ')}`);
  } else {
    ++passed;
  }
  return native;
}

// ---- The shipped data set ----------------------------------------------------

const kDatasetRuns = [
  [], ['--concepts', 'Holman-2008-40'], ['--concepts', 'Tadmor-2009-100', '--keep-tones'], ['--exclude-loans'],
  ['--loan-column', 'Loan', '--min-words', '010'], ['--loan-column', 'Value'], ['--min-words', '0'],
  ['--concepts', 'No-Such-List'],
];

// The tables as the page asks for them (the notes were shown with the deck),
// with the LanguageTable columns it may name; one with the notes.
const kTableRuns = [
  ['--tsv', '--quiet'], ['--entries', '--quiet'], ['--tsv'],
  ['--with', 'Glottolog_Name', '--with', 'latitude', '--tsv', '--quiet'],
  ['--with', 'longitude', '--entries', '--quiet'], ['--with', 'No_Such_Column', '--tsv', '--quiet'],
];

function datasetCases(wlm) {
  const data = path.dirname(shippedWordlist(sourceDir));
  const start = 'chaconcolumbian/cldf-metadata.json';
  let decks = 0;
  for (const options of kDatasetRuns) {
    const native = compare(wlm, 'shipped data set', data, [...options, start]);
    if (native.status === 0) ++decks;
    compare(wlm, 'shipped data set, its tables', data, [...options, '--tsv', '--quiet', start]);
  }
  let tables = 0;
  for (const options of kTableRuns) {
    const native = compare(wlm, 'shipped data set, its tables', data, [...options, start]);
    if (native.status === 0) ++tables;
  }
  if (decks < 3 || tables < 5) {
    ++failed;
    console.log(`FAIL the shipped data set gave ${decks} decks and ${tables} tables, not the 3 and 5 and more ` +
                'its option sets should give');
  }
}

// ---- The converter's own cases -----------------------------------------------

function recordedCases(wlm, scratch) {
  const cases = path.join(scratch, 'cases');
  const r = spawnSync(cldfTests, ['--gtest_brief=1'], { env: { ...process.env, WLM_CLDF_CASES: cases },
                                                        stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
  if (r.status !== 0) {
    ++failed;
    console.log(`FAIL the converter's tests, run to record their cases, exited with ${r.status}:\n${r.stdout}${r.stderr}`);
  }
  let taken = 0;
  const loanTables = new Set();  // the tables of word lists with loans excluded: '--tsv', '--entries'
  for (const name of fs.existsSync(cases) ? fs.readdirSync(cases) : []) {
    const folder = path.join(cases, name);
    const args = fs.readFileSync(path.join(folder, 'arguments'), 'latin1').split('\0').slice(0, -1)
        .map((arg) => Buffer.from(arg, 'latin1').toString('utf8'));
    if (!pageCanGive(args)) continue;
    const native = compare(wlm, `the converter's case ${name}`, folder, args);
    ++taken;
    if (native.status === 0 && args.includes('--exclude-loans')) {
      for (const table of ['--tsv', '--entries']) if (args.includes(table)) loanTables.add(table);
    }
  }
  console.log(`${taken} cases of the converter's own tests compared`);
  if (taken < 50) {
    ++failed;
    console.log(`FAIL only ${taken} cases of the converter's tests could be given by the page`);
  }
  if (loanTables.size < 2) {
    ++failed;
    console.log(`FAIL the converter's cases held no --tsv and --entries of a word list with loans excluded ` +
                `(${[...loanTables].join(', ') || 'neither'})`);
  }
}

// ---- Word lists for the Unicode operations -----------------------------------

const kFormsHeader = 'ID,Language_ID,Parameter_ID,Form,Segments\n';

// Forms tables without metadata (languages and concepts named by their IDs),
// or other files, as text or as bytes; each run with each of `options`.
const kUnicodeCases = [
  {
    name: 'grapheme clusters of forms without segments',
    files: { 'forms.csv': kFormsHeader +
      'f1,l1,c1,e\u0301ta,\n' +            // e + combining acute: one cluster, é in normal form C
      'f2,l1,c2,n\u0303a\u0330,\n' +
      'f3,l1,c3,\u{1F469}\u200D\u{1F469}\u200D\u{1F467}ka,\n' +  // a ZWJ sequence
      'f4,l1,c4,\u1100\u1161\u11A8pa,\n' +  // conjoining jamo: one syllable
      'f5,l1,c5,\u{1F1E9}\u{1F1EA}\u{1F1EB}\u{1F1F7},\n' +  // two flags
      'f6,l1,c6,\u0E01\u0E33,\n' +
      'f7,l1,c7,\u0915\u093F,\n' +          // consonant and vowel sign
      'f8,l1,c8,a b\u00A0c\u3000d\u2028e,\n' +  // white space is no segment
      'f9,l1,c9,"x\r\ny\tz",\n' +
      'f10,l1,c10,\uFEFFab,\n' +
      'f11,l1,c11,ma\u02E5\u02E9,\n' +      // tone letters, each a cluster
      'f12,l2,c1,\u0061\u0328\u0301,\n' },
    options: [[], ['--keep-tones']],
  },
  {
    name: 'segments in normal form C',
    files: { 'forms.csv': kFormsHeader +
      'f1,l1,c1,x,e\u0301 t a\n' +
      'f2,l1,c2,x,\u212B b\n' +             // the angstrom sign is Å
      'f3,l1,c3,x,\u1100\u1161 c\n' +
      'f4,l1,c4,x,\u0958 a\n' +             // an exclusion: stays decomposed
      'f5,l1,c5,x,a\u0301\u0328 o\u0323\u031B\n' +  // marks put in their canonical order
      'f6,l2,c1,x,\u00E9 t a\n' +           // the same segment as l1's, written composed
      'f7,l2,c2,x,\u0283 \u0259 \u2075\u00B9\n' },
    options: [[], ['--keep-tones']],
  },
  {
    name: 'control, format and white space characters in names',
    files: { 'forms.csv': kFormsHeader +
      'f1,Ab\u200Bc,c1,pa,p a\n' +
      'f2,Nb\u00A0sp,c1,pa,p a\n' +
      'f3,Li\u2028ne,c1,pa,p a\n' +
      'f4,Ne\u0085l,c1,pa,p a\n' +
      'f5,"Ta\tb",c1,pa,p a\n' +
      'f6,Zw\u200Dj\uFEFF,c1,pa,p a\n' +
      'f7,Ide\u3000o,c1,pa,p a\n' +
      'f8,\u00C5ngstr\u00F6m \u0627\u0644,c1,pa,p a\n' },
    options: [[]],
  },
  {
    name: 'a byte-order mark before the header',
    files: { 'forms.csv': '\uFEFF' + kFormsHeader + 'f1,l1,c1,pa,p a\n' },
    options: [[]],
  },
  {
    name: 'values with control and format characters in messages',
    files: { 'forms.csv': kFormsHeader + 'f1,l1,hand,pa,p a\n',
             'concepts.txt': 'nose\u200B\n\u0085x\nhand\nhan\u0001d\n\u00E9\u0301\n' },
    options: [['--concepts', 'CASE/concepts.txt'], ['--loan-column', 'Lo\u200Ban'], ['--loan-column', 'Lo\u0001an'],
              ['--min-words', '\u0663'], ['--min-words', '\u200B5'], ['--concepts', 'No\u0002List']],
  },
];

// Ill-formed UTF-8 of each kind, in line 3 of the forms table and elsewhere.
const kIllFormed = [[0xC3, 0x28], [0xC0, 0xAF], [0xE0, 0x80, 0x80], [0xED, 0xA0, 0x80], [0xF4, 0x90, 0x80, 0x80],
                    [0x80], [0xF8, 0x88, 0x80, 0x80, 0x80], [0xF0, 0x9F, 0x98, 0x78], [0xE2, 0x82], [0xFF]];
for (const bytes of kIllFormed) {
  const text = Buffer.concat([Buffer.from(`${kFormsHeader}f1,l1,c1,pa,p a\nf2,l1,c2,k`), Buffer.from(bytes),
                              Buffer.from('i,k i\n')]);
  kUnicodeCases.push({ name: `ill-formed ${Buffer.from(bytes).toString('hex')}`, files: { 'forms.csv': text },
                       options: [[]] });
}
kUnicodeCases.push(
    { name: 'ill-formed at the end of the table',
      files: { 'forms.csv': Buffer.concat([Buffer.from(`${kFormsHeader}f1,l1,c1,pa,p a\u00E9`), Buffer.from([0xE2, 0x82])]) },
      options: [[]] },
    { name: 'ill-formed in the concepts file',
      files: { 'forms.csv': `${kFormsHeader}f1,l1,hand,pa,p a\n`,
               'concepts.txt': Buffer.concat([Buffer.from('hand\nfo'), Buffer.from([0xED, 0xBF, 0xBF]), Buffer.from('\n')]) },
      options: [['--concepts', 'CASE/concepts.txt']] });

function unicodeCases(wlm, scratch) {
  const folder = path.join(scratch, 'unicode');
  kUnicodeCases.forEach((unicodeCase, n) => {
    const name = `case${n + 1}`;
    fs.mkdirSync(path.join(folder, name), { recursive: true });
    for (const [file, content] of Object.entries(unicodeCase.files)) {
      fs.writeFileSync(path.join(folder, name, file), content);
    }
    for (const options of unicodeCase.options) {
      const args = options.map((arg) => arg.replace('CASE', name)).concat([`${name}/forms.csv`]);
      compare(wlm, unicodeCase.name, path.join(folder), args);
    }
    fs.rmSync(path.join(folder, name), { recursive: true });
  });
}

async function main() {
  const wlm = await createWlmeasure();
  if (typeof wlm._wlm_convert_wordlist !== 'function') throw new Error('the module has no converter');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'wlm-cldf-'));
  try {
    datasetCases(wlm);
    unicodeCases(wlm, scratch);
    if (cldfTests) recordedCases(wlm, scratch);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  finish(passed, failed);
}

runMain(main);
