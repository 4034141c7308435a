// The page's worker: makes the module once and runs each deck it is sent in
// the modes asked for, one after the other, so that the page stays
// responsive during a long run and shows each result as soon as it is there.
// Message in:  { id, deck: Uint8Array, modes: ['', '--check', '--tsv'] }
//              (no modes: the module is made and nothing is run)
// Messages out, for each mode: { id, run: { mode, status, stdout, stderr, milliseconds } },
//              then { id, finished: true }; or { id, error } when the module
//              could not be made or a run could not be started.

let wlmModule = null;

self.onmessage = async (event) => {
  const { id, deck, modes } = event.data;
  try {
    wlmModule = wlmModule || createWlmeasure();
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
