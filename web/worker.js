// The page's worker: makes the module once and runs each deck it is sent in
// the modes asked for, one after the other, so that the page stays
// responsive during a long run and shows each result as soon as it is there.
// Message in:  { id, deck: Uint8Array, modes: ['', '--check', '--tsv'] }
//              (no modes: the module is made and warmed up, nothing else is run)
// Messages out, for each mode: { id, run: { mode, status, stdout, stderr, milliseconds } },
//              then { id, finished: true }; or { id, error } when the module
//              could not be made or a run could not be started.

let wlmModule = null;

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

self.onmessage = async (event) => {
  const { id, deck, modes } = event.data;
  try {
    if (!wlmModule) wlmModule = createWlmeasure().then((wlm) => { warmUp(wlm); return wlm; });
    const wlm = await wlmModule;
    for (const mode of modes) {
      const started = performance.now();
      const run = wlmRunDeck(wlm, deck, mode);
      run.milliseconds = performance.now() - started;
      run.mode = mode;
      self.postMessage({ id, run }, [run.stdout.buffer, run.stderr.buffer]);
    }
    self.postMessage({ id, finished: true });
  } catch (error) {
    self.postMessage({ id, error: String((error && error.stack) || error) });
  }
};
