// One run of a deck in the module: the deck's bytes go into a file of the
// module's in-memory file system, the run reads it as standard input and
// writes standard output and standard error to two more such files, which
// come back as bytes. The module's console streams are never used.
// Used by the page's worker and by the tests in node.

const wlmRunFiles = { deck: '/deck', out: '/stdout', err: '/stderr' };

// option: '' for the plain run, '--check' or '--tsv'. Returns
// { status, stdout, stderr } with the two streams as Uint8Array.
function wlmRunDeck(wlm, deck, option) {
  wlm.FS.writeFile(wlmRunFiles.deck, deck);
  const status = wlm.ccall('wlm_run_deck', 'number', ['string', 'string', 'string', 'string'],
                           [option, wlmRunFiles.deck, wlmRunFiles.out, wlmRunFiles.err]);
  const result = {
    status,
    stdout: wlm.FS.readFile(wlmRunFiles.out),
    stderr: wlm.FS.readFile(wlmRunFiles.err),
  };
  for (const path of Object.values(wlmRunFiles)) {
    if (wlm.FS.analyzePath(path).exists) wlm.FS.unlink(path);
  }
  return result;
}

if (typeof module !== 'undefined' && module.exports) module.exports = { wlmRunDeck };
