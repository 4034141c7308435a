// The page's worker: makes the module once and does what the page asks of
// it, one call after the other, so that the page stays responsive during a
// long run and shows each result as soon as it is there.
// Messages in, each with an id that the answers carry:
//   { start: true }                    make the module and warm it up
//   { deck, modes, plot }              run a deck in the modes asked for ('',
//                                      '--check', '--tsv'); with plot (see
//                                      plotArguments) the table is drawn too
//   { open: source }                   take a word list (see WlmWordlist.open),
//                                      or with source { shipped: name } the
//                                      one the module carries
//   { convert: { start, args, tableArgs, conceptsFile }, modes, plot }
//                                      convert the word list taken last, started
//                                      on its file `start`, with the converter's
//                                      options `args`; a concepts file { name,
//                                      bytes } is put in the work folder under
//                                      its name; then run the deck as above,
//                                      except that its table is wlmeasure-cldf
//                                      --tsv's, with `tableArgs` (--with) too
//   { entries: sourceId }              the table of entries of the deck or word
//                                      list that request sourceId measured
//   { plot: { table, tableName, args, color } }   draw a table
// Messages out: { ready: { convert, plot, zip, conceptLists, shipped } }
// (shipped: the name of the word list the module carries, or null),
// { opened: { startingPoints, files, passedOver, filesNamedAsFolders } },
// { conversion }, { run }, { plotted }, { entriesTable }, each run and
// drawing as { status, stdout, stderr, download, milliseconds, ... }
// (download: the standard output as a Blob), the table's run ('--tsv') with
// its view as the page shows it (see wlmTableView) and viewMilliseconds;
// { finished: true } at the end of each request; { error } when the module
// could not be made or a request could not be carried out.

let wlmModule = null;
let wordlist = null;

// The module compiles each function quickly and plainly at first and fully
// once it is hot; a long run stays in the plain code it started in (about
// three times slower). So the worker runs a small deck in every mode a few
// times while the page waits for the user's deck. The deck's bytes are put
// in front of this file by the build, as wlmWarmUpDeckHex.
const kWarmUpRounds = 30;
function warmUp(wlm) {
  if (typeof wlmWarmUpDeckHex !== 'string') return;
  const deck = new Uint8Array(wlmWarmUpDeckHex.length / 2);
  for (let i = 0; i < deck.length; ++i) deck[i] = parseInt(wlmWarmUpDeckHex.substr(2 * i, 2), 16);
  for (let round = 0; round < kWarmUpRounds; ++round) {
    for (const mode of ['', '--tsv', '--check']) wlmRunDeck(wlm, deck, mode);
  }
}

function timed(call) {
  const started = performance.now();
  const result = call();
  result.milliseconds = performance.now() - started;
  return result;
}

// Posts a run's or a drawing's result, with its standard output as a Blob
// to download (made here, so that the page need not copy a large output).
function post(id, key, result, transfer = [], type = 'application/octet-stream') {
  result.download = new Blob([result.stdout], { type });
  self.postMessage({ id, [key]: result }, [result.stdout.buffer, result.stderr.buffer, ...transfer]);
}

// The column the points are coloured by when the user has chosen none yet.
const kDefaultColorColumn = 'family';

// The plot program's command line for `table`: request.args, then --color
// with the column chosen in the page (request.color, '' for none), or with
// kDefaultColorColumn where the user has chosen none yet (null) or chose a
// column this table lacks and the table has that one.
function plotArguments(table, request) {
  const header = wlmHeaderNames(table);
  let color = request.color;
  if (color === null || (color && !header.includes(color))) {
    color = header.includes(kDefaultColorColumn) ? kDefaultColorColumn : '';
  }
  return { color, args: color ? [...request.args, '--color', color] : request.args };
}

function plot(wlm, id, table, request) {
  const { color, args } = plotArguments(table, request);
  const plotted = timed(() => wlmPlotSvg(wlm, table, request.tableName, args));
  plotted.color = color;
  post(id, 'plotted', plotted, [], 'image/svg+xml');
}

// Runs each mode by runMode(mode) and posts its result; the table ('--tsv')
// goes with its view, and is drawn when it was written and a plot is asked
// for.
function runModes(wlm, id, modes, runMode, plotRequest) {
  for (const mode of modes) {
    const run = timed(() => runMode(mode));
    run.mode = mode;
    if (mode !== '--tsv') {
      post(id, 'run', run);
      continue;
    }
    const started = performance.now();
    run.view = wlmTableView(run.stdout);
    run.viewMilliseconds = performance.now() - started;
    const table = run.status === 0 ? run.stdout.slice() : null;
    post(id, 'run', run, [run.view.bytes.buffer, run.view.lineStarts.buffer, ...run.view.ranks.map((r) => r.buffer)]);
    if (table && plotRequest && wlmModuleOffers(wlm).plot) plot(wlm, id, table, plotRequest);
  }
}

// The last deck or word list measured, as { id, entries() }: the request
// that measured it and the run of its table of entries. That table has a
// row per entry, many times the rows of the other outputs, and costs a run
// of its own: it is made only when the page asks for it.
let measured = null;

function runDeck(wlm, id, deck, modes, plotRequest) {
  measured = { id, entries: () => wlmRunDeck(wlm, deck, '--entries') };
  runModes(wlm, id, modes, (mode) => wlmRunDeck(wlm, deck, mode), plotRequest);
}

async function convert(wlm, id, request, modes, plotRequest) {
  if (!wordlist) throw new Error('no word list has been chosen');
  measured = null;
  const files = await wordlist.filesFor(request.start);
  if (request.conceptsFile) {
    const { name, bytes } = request.conceptsFile;
    if (files.some((file) => file.path === name || file.path.startsWith(`${name}/`))) {
      throw new Error(`the concepts file ${name} has the name of a file or folder of the word list; rename it`);
    }
    files.push({ path: name, bytes });
  }
  // The file's path after '--', so that a path that begins with '-' is no option.
  const conversion = timed(() => wlmConvertWordlist(wlm, files, [...request.args, '--', request.start]));
  const deck = conversion.status === 0 ? conversion.stdout.slice() : null;
  post(id, 'conversion', conversion);
  if (!deck) return;
  // A table of the word list: the converter's, run with the conversion's
  // options; its notes were shown with the deck.
  const table = (option) => wlmConvertWordlist(
      wlm, files, [...request.args, ...request.tableArgs, option, '--quiet', '--', request.start]);
  measured = { id, entries: () => table('--entries') };
  runModes(wlm, id, modes, (mode) => (mode === '--tsv' ? table('--tsv') : wlmRunDeck(wlm, deck, mode)), plotRequest);
}

// The table of entries of request `source`, unless another deck or word
// list has been measured since.
function entries(id, source) {
  if (!measured || measured.id !== source) throw new Error('the deck or word list is no longer the one measured');
  post(id, 'entriesTable', timed(measured.entries));
}

self.onmessage = async (event) => {
  const { id } = event.data;
  try {
    if (!wlmModule) wlmModule = createWlmeasure().then((wlm) => { warmUp(wlm); return wlm; });
    const wlm = await wlmModule;
    if (event.data.start) {
      const offers = wlmModuleOffers(wlm);
      const zip = typeof fflate !== 'undefined';
      const [shipped = null] = offers.convert && zip ? wlmShippedWordlists(wlm) : [];
      self.postMessage({ id, ready: { ...offers, zip, conceptLists: wlmConceptLists(wlm), shipped } });
    } else if (event.data.deck) {
      runDeck(wlm, id, event.data.deck, event.data.modes, event.data.plot);
    } else if (event.data.open) {
      const { shipped } = event.data.open;
      wordlist = await WlmWordlist.open(
          shipped ? { zip: new Blob([wlmShippedWordlist(wlm, shipped)]), name: shipped } : event.data.open);
      self.postMessage({ id, opened: { startingPoints: wordlist.startingPoints(), files: wordlist.files.size,
                                       passedOver: wordlist.passedOver,
                                       filesNamedAsFolders: wordlist.filesNamedAsFolders } });
    } else if (event.data.convert) {
      await convert(wlm, id, event.data.convert, event.data.modes, event.data.plot);
    } else if (event.data.entries !== undefined) {
      entries(id, event.data.entries);
    } else if (event.data.plot) {
      plot(wlm, id, event.data.plot.table, event.data.plot);
    }
    self.postMessage({ id, finished: true });
  } catch (error) {
    self.postMessage({ id, error: String((error && error.message) || error) });
  }
};
