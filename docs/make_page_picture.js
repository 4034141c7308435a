// Makes docs/page.png, the picture of the page in docs/page.md: the page,
// opened from a file in Debian's headless Chromium, after measuring the CLDF
// word list shipped under tests/converter/data/chaconcolumbian (chosen as a
// folder), scrolled to its table and plot, its colours then cut to a
// palette of 64 by pngquant (Debian's package of that name), which keeps the
// picture small. Needs the page built (its folder: build/wasm/web after the
// test build, build-wasm/web after the wasm preset) and the browser's driver,
// which the build installs into build/page-test-packages.
//   node docs/make_page_picture.js [PAGE_DIR] [CHROMIUM]   (default: build/wasm/web, chromium)
'use strict';

const path = require('path');
const { execFileSync } = require('child_process');

const sourceDir = path.resolve(__dirname, '..');
const { chromium } = require(path.join(sourceDir, 'build', 'page-test-packages', 'node_modules', 'playwright-core'));
const pageDir = path.resolve(process.argv[2] || path.join(sourceDir, 'build', 'wasm', 'web'));
const chromiumPath = process.argv[3] || execFileSync('which', ['chromium']).toString().trim();
const output = path.join(sourceDir, 'docs', 'page.png');

async function main() {
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, chromiumSandbox: false,
                                          args: ['--disable-gpu', '--no-first-run'] });
  try {
    const page = await browser.newPage({ viewport: { width: 1000, height: 1480 } });
    await page.goto(`file://${path.join(pageDir, 'index.html')}`);
    await page.waitForSelector('#cldf-folder', { state: 'attached' });
    await page.setInputFiles('#cldf-folder', path.join(sourceDir, 'tests', 'converter', 'data', 'chaconcolumbian'));
    await page.waitForSelector('body[data-state="done"]', { timeout: 120000 });
    // The table sorted by MWL, the longest words first.
    const mwl = await page.$$eval('#table th', (cells) => cells.findIndex((cell) => cell.textContent === 'mwl'));
    for (let click = 0; click < 2; ++click) await page.click(`#table th:nth-child(${mwl + 1})`);
    await page.$eval('#table-section', (section) => section.scrollIntoView());
    await page.screenshot({ path: output });
  } finally {
    await browser.close();
  }
  execFileSync('pngquant', ['--force', '--output', output, '64', output]);
  console.log(`wrote ${path.relative(sourceDir, output)}`);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
