// Prints the browser edition's figures: the size of its wasm, the time of one
// sheet under node and the page's load time in headless chromium.
//
//   node measure.mjs BUILD_WEB [RUNS]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const buildWeb = resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

for (const script of ['deckslab-page.js', 'deckslab-report.js']) {
  const text = readFileSync(join(buildWeb, script), 'latin1');
  const wasm = Buffer.from(text.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/)[1], 'base64');
  console.log(`${script}: ${statSync(join(buildWeb, script)).size} bytes, wasm inside ${wasm.length} bytes`);
}

// A node process for one sheet, against one that only prints the help: what
// is more than the help's time is the sheet, the rest is starting node and
// instantiating the module.
const twin = join(buildWeb, 'deckslab-report.js');
function processMilliseconds(args) {
  return median(Array.from({ length: runs }, () => {
    const start = process.hrtime.bigint();
    execFileSync('node', [twin, ...args], { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - start) / 1e6;
  }));
}
const sheet = processMilliseconds(['--Is=100']);
const help = processMilliseconds(['--help']);
console.log(`node: a process writing one sheet ${sheet.toFixed(1)} ms, one writing --help ${help.toFixed(1)} ms ` +
  `(median of ${runs})`);

const profile = mkdtempSync(join(tmpdir(), 'deckslab-measure-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`],
});
const loads = [];
const sheets = [];
for (let i = 0; i < runs; ++i) {
  const page = await browser.newPage();
  const start = Date.now();
  await page.goto(pathToFileURL(join(buildWeb, 'index.html')).href);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  loads.push(Date.now() - start);
  sheets.push(await page.evaluate(() => {
    const begin = performance.now();
    document.getElementById('Button1').click();
    return performance.now() - begin;
  }));
  await page.close();
}
await browser.close();
rmSync(profile, { recursive: true, force: true });
console.log(`chromium: page load to a filled window ${median(loads)} ms, one sheet (计算) ${median(sheets).toFixed(1)} ms ` +
  `(median of ${runs})`);
