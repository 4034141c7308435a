// A word list handed to the page, as the files the converter may read: the
// files of a folder the user chose or dropped, or the files in a zip
// (unpacked by fflate, which the build puts in front of this file). Each
// file has its path as the folder shows it, the folder's own name first; a
// zip's files stand in a folder of the zip's name. Used by the page's
// worker.

// Metadata files of a CLDF data set are named *-metadata.json; a forms
// table alone is read when there is none.
const kWlmMetadataEnd = 'metadata.json';
const kWlmFormsTable = 'forms.csv';

class WlmWordlist {
  // source: { folder: [{ path, file }] } with File (or Blob) objects, or
  // { zip: File, name }. Names that are no plain relative path (see
  // wlmSafePath) are passed over and counted; so is a file whose path is
  // also a folder's (a zip may hold both d/notes and d/notes/forms.csv, no
  // file system can), named: the folder's files are kept.
  static async open(source) {
    const wordlist = new WlmWordlist();
    if (source.zip) {
      wordlist.zipBytes = new Uint8Array(await source.zip.arrayBuffer());
      wordlist.zipFolder = source.name;
      fflate.unzipSync(wordlist.zipBytes, {
        filter(entry) {
          if (!entry.name.endsWith('/')) wordlist.add(`${source.name}/${entry.name}`, entry.name);
          return false;
        },
      });
    } else {
      for (const { path, file } of source.folder) wordlist.add(path.replace(/^\/+/, ''), file);
    }
    wordlist.passOverFilesNamedAsFolders();
    return wordlist;
  }

  constructor() {
    this.files = new Map();  // path -> a File, or the name in the zip
    this.passedOver = 0;
    this.filesNamedAsFolders = [];
    this.zipBytes = null;
  }

  add(path, where) {
    const safe = wlmSafePath(path);
    if (safe === null) {
      ++this.passedOver;
    } else {
      this.files.set(safe, where);
    }
  }

  passOverFilesNamedAsFolders() {
    const folders = new Set();
    for (const path of this.files.keys()) {
      for (let end = path.indexOf('/'); end >= 0; end = path.indexOf('/', end + 1)) folders.add(path.slice(0, end));
    }
    this.filesNamedAsFolders = [...this.files.keys()].filter((path) => folders.has(path)).sort();
    for (const path of this.filesNamedAsFolders) this.files.delete(path);
  }

  // The files the converter may be started on: the metadata files, the
  // shallowest first, or the forms tables when there is no metadata file.
  startingPoints() {
    const byDepth = (a, b) => a.split('/').length - b.split('/').length || (a < b ? -1 : a > b ? 1 : 0);
    const paths = [...this.files.keys()];
    const metadata = paths.filter((path) => path.toLowerCase().endsWith(kWlmMetadataEnd));
    if (metadata.length > 0) return metadata.sort(byDepth);
    return paths.filter((path) => path.split('/').pop() === kWlmFormsTable).sort(byDepth);
  }

  // [{ path, bytes }] of the files the converter may read when started on
  // `start`: a metadata file and every file in its folder and the folders
  // below (it reads tables from nowhere else), or a forms table alone.
  async filesFor(start) {
    const isMetadata = start.toLowerCase().endsWith('.json');
    const folder = start.includes('/') ? start.slice(0, start.lastIndexOf('/') + 1) : '';
    const wanted = [...this.files.keys()].filter((path) => (isMetadata ? path.startsWith(folder) : path === start));
    if (this.zipBytes) {
      const inZip = new Map(wanted.map((path) => [this.files.get(path), path]));
      const unpacked = fflate.unzipSync(this.zipBytes, { filter: (entry) => inZip.has(entry.name) });
      return Object.entries(unpacked).map(([name, bytes]) => ({ path: inZip.get(name), bytes }));
    }
    return Promise.all(wanted.map(async (path) => ({
      path, bytes: new Uint8Array(await this.files.get(path).arrayBuffer()) })));
  }
}

