// The page's calls into the module: each puts its input into files of the
// module's in-memory file system, runs one entry with standard output and
// standard error on two more such files, and returns what they hold as
// bytes. The module's own console streams are never used: they are
// terminals that turn NUL bytes into line ends and bytes above 127 into
// replacement characters. Used by the page's worker and by the tests in node.

const wlmOutputFiles = { out: '/stdout', err: '/stderr' };

function wlmRemove(wlm, path) {
  const found = wlm.FS.analyzePath(path);
  if (!found.exists) return;
  if (wlm.FS.isDir(found.object.mode)) {
    for (const name of wlm.FS.readdir(path)) {
      if (name !== '.' && name !== '..') wlmRemove(wlm, `${path}/${name}`);
    }
    wlm.FS.rmdir(path);
  } else {
    wlm.FS.unlink(path);
  }
}

// Runs `entry` with its leading string arguments and the two output files;
// returns { status, stdout, stderr }, the streams as Uint8Array.
function wlmCallEntry(wlm, entry, args) {
  const status = wlm.ccall(entry, 'number', args.map(() => 'string').concat(['string', 'string']),
                           args.concat([wlmOutputFiles.out, wlmOutputFiles.err]));
  const result = { status, stdout: new Uint8Array(0), stderr: new Uint8Array(0) };
  if (wlm.FS.analyzePath(wlmOutputFiles.out).exists) result.stdout = wlm.FS.readFile(wlmOutputFiles.out);
  if (wlm.FS.analyzePath(wlmOutputFiles.err).exists) result.stderr = wlm.FS.readFile(wlmOutputFiles.err);
  for (const path of Object.values(wlmOutputFiles)) wlmRemove(wlm, path);
  return result;
}

// One deck in one mode: option '' for the plain run, '--check', '--tsv' or
// '--entries'.
function wlmRunDeck(wlm, deck, option) {
  const deckFile = '/deck';
  wlm.FS.writeFile(deckFile, deck);
  try {
    return wlmCallEntry(wlm, 'wlm_measure_deck', [option, deckFile]);
  } finally {
    wlmRemove(wlm, deckFile);
  }
}

// The folder in which a conversion or a plot finds its files, its current
// folder while it runs; made anew for each call.
const wlmWorkFolder = '/work';

// Writes `files` ([{ path, bytes }], paths relative to the work folder, each
// a plain relative path: see wlmSafePath) and runs `entry` on `args` there.
function wlmCallInFolder(wlm, entry, files, args) {
  wlmRemove(wlm, wlmWorkFolder);
  wlm.FS.mkdir(wlmWorkFolder);
  try {
    for (const { path, bytes } of files) {
      let folder = wlmWorkFolder;
      for (const part of path.split('/').slice(0, -1)) {
        folder += `/${part}`;
        if (!wlm.FS.analyzePath(folder).exists) wlm.FS.mkdir(folder);
      }
      wlm.FS.writeFile(`${wlmWorkFolder}/${path}`, bytes);
    }
    wlm.FS.chdir(wlmWorkFolder);
    return wlmCallEntry(wlm, entry, [JSON.stringify(args)]);
  } finally {
    wlm.FS.chdir('/');
    wlmRemove(wlm, wlmWorkFolder);
  }
}

// wlmeasure-cldf on a word list: `files` as for wlmCallInFolder, `args` the
// program's arguments (the metadata file's path among them). stdout holds
// the deck, stderr the notes or the failure.
function wlmConvertWordlist(wlm, files, args) {
  return wlmCallInFolder(wlm, 'wlm_convert_wordlist', files, args);
}

// wlmeasure-plot on a table: the table is written as `tableName` and named
// last on the command line, after '--', so that a name that begins with '-'
// is no option. stdout holds the SVG, stderr the messages.
function wlmPlotSvg(wlm, table, tableName, args) {
  return wlmCallInFolder(wlm, 'wlm_plot_svg', [{ path: tableName, bytes: table }], args.concat(['--', tableName]));
}

// The names of the concept lists the module holds.
function wlmConceptLists(wlm) {
  const folder = '/concept-lists';
  if (!wlm.FS.analyzePath(folder).exists) return [];
  return wlm.FS.readdir(folder).filter((name) => name.endsWith('.tsv')).map((name) => name.slice(0, -4)).sort();
}

// The word lists the module carries, each a zip of a CLDF word list's
// files (the build embeds them), by name.
const wlmShippedFolder = '/shipped';

function wlmShippedWordlists(wlm) {
  if (!wlm.FS.analyzePath(wlmShippedFolder).exists) return [];
  return wlm.FS.readdir(wlmShippedFolder).filter((name) => name.endsWith('.zip')).map((name) => name.slice(0, -4)).sort();
}

// The bytes of the zip of the shipped word list `name`.
function wlmShippedWordlist(wlm, name) {
  return wlm.FS.readFile(`${wlmShippedFolder}/${name}.zip`);
}

// What the module offers besides the run of a deck: the converter, the plot.
function wlmModuleOffers(wlm) {
  return { convert: typeof wlm._wlm_convert_wordlist === 'function', plot: typeof wlm._wlm_plot_svg === 'function' };
}

// `path` as a relative path of plain names joined by '/', or null when it is
// empty, absolute, or has a part that is empty, '.' or '..' (a name in a zip
// may be any of these; none may lead out of the work folder).
function wlmSafePath(path) {
  const parts = path.split('/');
  if (parts.some((part) => part === '' || part === '.' || part === '..')) return null;
  return parts.join('/');
}

if (typeof module !== 'undefined' && module.exports) {
  module.exports = { wlmRunDeck, wlmConvertWordlist, wlmPlotSvg, wlmConceptLists, wlmShippedWordlists, wlmShippedWordlist,
                     wlmModuleOffers, wlmSafePath };
}
