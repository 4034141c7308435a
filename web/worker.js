// The page's worker: makes the module once and does what the page asks of
// it, one call after the other, so that the page stays responsive during a
// long run and shows each result as soon as it is there.
// Messages in, each with an id that the answers carry:
//   { start: true }                    make the module and warm it up
//   { deck, modes, plot }              run a deck in the modes asked for ('',
//                                      '--check', '--tsv'); with plot (the plot
//                                      program's options) the table is drawn too
//   { open: source }                   take a word list (see WlmWordlist.open)
//   { convert: { start, args, conceptsFile }, modes, plot }
//                                      convert the word list taken last, started
//                                      on its file `start`; args are the
//                                      converter's, `start` among them; a concepts
//                                      file { name, bytes } is put in the work
//                                      folder under its name; then run the deck
//                                      as above
//   { plot: { table, tableName, args } }   draw a table
// Messages out: { ready: { convert, plot, zip, conceptLists } }, { opened: {
// startingPoints, files, passedOver } }, { conversion }, { run }, { plotted },
// each run and drawing as { status, stdout, stderr, milliseconds, ... };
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

function post(id, key, result) {
  self.postMessage({ id, [key]: result }, [result.stdout.buffer, result.stderr.buffer]);
}

function plot(wlm, id, table, tableName, args) {
  post(id, 'plotted', timed(() => wlmPlotSvg(wlm, table, tableName, args)));
}

function runDeck(wlm, id, deck, modes, plotRequest) {
  for (const mode of modes) {
    const run = timed(() => wlmRunDeck(wlm, deck, mode));
    run.mode = mode;
    const table = mode === '--tsv' && run.status === 0 ? run.stdout.slice() : null;
    post(id, 'run', run);
    if (table && plotRequest && wlmEntries(wlm).plot) plot(wlm, id, table, plotRequest.tableName, plotRequest.args);
  }
}

async function convert(wlm, id, request, modes, plotRequest) {
  if (!wordlist) throw new Error('no word list has been chosen');
  const files = await wordlist.filesFor(request.start);
  if (request.conceptsFile) {
    const { name, bytes } = request.conceptsFile;
    if (files.some((file) => file.path === name || file.path.startsWith(`${name}/`))) {
      throw new Error(`the concepts file ${name} has the name of a file or folder of the word list; rename it`);
    }
    files.push({ path: name, bytes });
  }
  const conversion = timed(() => wlmConvertWordlist(wlm, files, request.args));
  const deck = conversion.status === 0 ? conversion.stdout.slice() : null;
  post(id, 'conversion', conversion);
  if (deck) runDeck(wlm, id, deck, modes, plotRequest);
}

self.onmessage = async (event) => {
  const { id } = event.data;
  try {
    if (!wlmModule) wlmModule = createWlmeasure().then((wlm) => { warmUp(wlm); return wlm; });
    const wlm = await wlmModule;
    if (event.data.start) {
      self.postMessage({ id, ready: { ...wlmEntries(wlm), zip: typeof fflate !== 'undefined',
                                     conceptLists: wlmConceptLists(wlm) } });
    } else if (event.data.deck) {
      runDeck(wlm, id, event.data.deck, event.data.modes, event.data.plot);
    } else if (event.data.open) {
      wordlist = await WlmWordlist.open(event.data.open);
      self.postMessage({ id, opened: { startingPoints: wordlist.startingPoints(), files: wordlist.files.size,
                                       passedOver: wordlist.passedOver } });
    } else if (event.data.convert) {
      await convert(wlm, id, event.data.convert, event.data.modes, event.data.plot);
    } else if (event.data.plot) {
      const { table, tableName, args } = event.data.plot;
      plot(wlm, id, table, tableName, args);
    }
    self.postMessage({ id, finished: true });
  } catch (error) {
    self.postMessage({ id, error: String((error && error.message) || error) });
  }
};
