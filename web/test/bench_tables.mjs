// Prints the page's table figures, each the median of RUNS runs in headless
// chromium: from choosing the table in the report area's menu to its grid
// and chart filled, the longest task of the page's own thread meanwhile
// (processor time, from chromium's trace) and the longest gap between two
// painted frames. The sample's tables, then those of a generated profile
// table of MODELS models, opened through 载入表格 as a user opens one.
//
//   node bench_tables.mjs BUILD_WEB [RUNS] [MODELS]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const buildWeb = resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 3);
const models = Number(process.argv[4] ?? 1000);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const work = mkdtempSync(join(tmpdir(), 'deckslab-bench-'));

// A table of `count` models of the sample's first deck, their thickness and
// inertia stepped so that no two rows are alike. The first line is never
// listed. ASCII names read the same in GBK.
function writeModelTable(count) {
  const lines = ['0,YX75 t=0.8,0.8,119.23,75,56,15,58'];
  for (let i = 1; i <= count; ++i) {
    const tk = (0.7 + (i % 9) / 10).toFixed(1);
    lines.push(`${i},YX75-${i} t=${tk},${tk},${(119.23 + (i % 1000) / 100).toFixed(2)},75,56,15,58`);
  }
  const path = join(work, 'MODELS.TXT');
  writeFileSync(path, `${lines.join('\r\n')}\r\n`, 'latin1');
  return path;
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`],
});

async function openPage(table) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1050, height: 585 });
  await page.goto(pathToFileURL(join(buildWeb, 'index.html')).href);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  if (table) {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#Button2')]);
    await chooser.accept([table]);
    await page.waitForFunction((n) => document.getElementById('ComboBox1').options.length === n, {}, models);
  }
  // A user reaches for a table some moments after the page opens; by then
  // the page has started its spare worker.
  await new Promise((done) => setTimeout(done, 2000));
  return page;
}

// One table from the menu to its filled grid and chart.
async function timeTable(page, entry) {
  await page.evaluate(() => {
    window.benchGaps = { last: performance.now(), longest: 0, running: true };
    const frame = (now) => {
      const gaps = window.benchGaps;
      gaps.longest = Math.max(gaps.longest, now - gaps.last);
      gaps.last = now;
      if (gaps.running) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await page.tracing.start({ categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline'] });
  await page.click('#Memo1', { button: 'right' });
  const start = await page.evaluate(() => performance.now());
  await page.click(`#${entry}`);
  await page.waitForFunction(() => document.getElementById('TableView').getAttribute('aria-busy') === 'false',
    { timeout: 600000, polling: 10 });
  const end = await page.evaluate(() => performance.now());
  const gap = await page.evaluate(() => { window.benchGaps.running = false; return window.benchGaps.longest; });
  const { traceEvents } = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
  const started = traceEvents.find((e) => e.name === 'TracingStartedInBrowser');
  const pid = started.args.data.frames.find((frame) => frame.url === page.url()).processId;
  const main = traceEvents.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.pid === pid &&
    e.args.name === 'CrRendererMain');
  const tasks = traceEvents.filter((e) => e.name === 'RunTask' && e.ph === 'X' && e.pid === pid && e.tid === main.tid);
  const longest = Math.max(...tasks.map((task) => task.tdur ?? task.dur)) / 1000;
  await page.keyboard.press('Escape');
  return { ms: end - start, longest, gap };
}

async function measure(label, table, entry) {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const page = await openPage(table);
    results.push(await timeTable(page, entry));
    await page.close();
  }
  console.log(`${label}: ${median(results.map((r) => r.ms)).toFixed(0)} ms menu to filled grid with chart, ` +
    `longest main-thread task ${median(results.map((r) => r.longest)).toFixed(1)} ms, ` +
    `longest frame gap ${median(results.map((r) => r.gap)).toFixed(0)} ms (median of ${runs})`);
}

try {
  await measure('最大活荷载表 of the sample', null, 'MenuLoadTable');
  await measure('最大跨度表 of the sample', null, 'MenuSpanTable');
  const many = writeModelTable(models);
  await measure(`最大跨度表 of ${models} models`, many, 'MenuSpanTable');
  await measure(`最大活荷载表 of ${models} models`, many, 'MenuLoadTable');
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
