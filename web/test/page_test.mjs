// The page in headless chromium: start-up, a sheet, the error box, a model
// choice, a chosen table file, a comma language, the report area and its
// menu, the inputs files, the project block and the notices, the printed
// book, a narrow window, the page while its core loads, and
// served: installable and working offline.
//
//   node page_test.mjs BUILD_WEB NATIVE_REPORT SOURCE_DIR [SCREENSHOT.png]
//
// Expected texts come from outside the page: the sheet from the native
// deckslab-report, the six field texts straight from the sample table's
// columns, the printed book's text read back by pdftotext. Prints the page's
// load time; with SCREENSHOT.png, also leaves SCREENSHOT-800.png (a narrow
// window), SCREENSHOT-400.png (a tall narrow one after a failing 计算),
// SCREENSHOT-loading.png and SCREENSHOT-print.pdf beside it.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [buildWeb, nativeReport, sourceDir, screenshot] = process.argv.slice(2).map((p) => p && resolve(p));
const sampleTable = join(sourceDir, 'examples', 'SECTION.TXT');
const native = (...args) => execFileSync(nativeReport, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });

// Rows of the sample table (GBK): [model, B1, B2, B3, hs, TK, Is] by line.
const sampleRows = new TextDecoder('gbk').decode(readFileSync(sampleTable)).split(/\r?\n/).filter((l) => l)
  .map((line) => {
    const [, model, TK, Is, hs, B1, B2, B3] = line.split(',').map((f) => f.trim());
    return [model, B1, B2, B3, hs, TK, Is];
  });
const sixFieldIds = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit6', 'Edit14'];
// The fields in the order of the command line's options, and their labels.
const fieldIds = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit14',
  'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13'];
const labelIds = fieldIds.map((id) => id.replace('Edit', 'Label'));
const sheetOf = (...args) => native(`--table=${sampleTable}`, ...args);
const besideScreenshot = (suffix) => screenshot && screenshot.replace(/\.png$/, suffix);

const work = mkdtempSync(join(tmpdir(), 'deckslab-page-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  ignoreDefaultArgs: ['--hide-scrollbars'],  // the report area shows its scroll bar, as on the desktop
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${join(work, 'profile')}`],
});

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    passed += 1;
    console.log(`ok   ${name}`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}\n${error.stack}`);
  }
}

// A page on a machine as slow as the table view must allow for: each
// worker's chart reaches it `delay` ms late, so that a computation is seen
// running past the half second after which its progress and 取消 show.
// The tables themselves now take less than that here.
async function slowCharts(page, delay) {
  await page.evaluateOnNewDocument((ms) => {
    const Real = window.Worker;
    window.Worker = class extends Real {
      set onmessage(handler) {
        super.onmessage = (event) => (event.data?.chart ? setTimeout(() => handler(event), ms) : handler(event));
      }
    };
  }, delay);
}

async function openPage(url, language, viewport = { width: 1050, height: 585 }, chartDelay = 0) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (chartDelay) await slowCharts(page, chartDelay);
  if (language) {
    await page.evaluateOnNewDocument((lang) => {
      Object.defineProperty(navigator, 'language', { get: () => lang });
    }, language);
  }
  page.problems = [];  // console errors and failed requests
  page.on('console', (message) => message.type() === 'error' && page.problems.push(message.text()));
  page.on('requestfailed', (request) => page.problems.push(`${request.url()}: ${request.failure().errorText}`));
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  page.loadMilliseconds = Date.now() - start;
  return page;
}

const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const values = (page, ids) => Promise.all(ids.map((id) => value(page, id)));
const errorBox = (page) => page.$eval('#ErrorBox', (d) => ({
  open: d.open, title: d.querySelector('.title').textContent, text: d.querySelector('#ErrorText').textContent,
  buttons: [...d.querySelectorAll('button')].map((b) => b.textContent),
}));
async function chooseModel(page, index) {
  await page.$eval('#ComboBox1', (list, i) => {
    list.selectedIndex = i;
    list.dispatchEvent(new Event('change'));
  }, index);
}
const waitReady = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
async function chooseTableFile(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#Button2')]);
  if (path) await chooser.accept([path]);
  else await chooser.cancel();
  await new Promise((done) => setTimeout(done, 200));  // the file is read asynchronously
}

const pageUrl = pathToFileURL(join(buildWeb, 'index.html')).href;
const page = await openPage(pageUrl);
console.log(`page load (file://, to a filled window): ${page.loadMilliseconds} ms`);

await check('start-up lists the sample\'s models and fills the six fields from the first', async () => {
  const models = await page.$$eval('#ComboBox1 option', (os) => os.map((o) => o.textContent));
  assert.deepEqual(models, sampleRows.slice(1).map((r) => r[0]));
  assert.equal(await page.$eval('#ComboBox1', (l) => l.selectedIndex), 0);
  assert.deepEqual(await values(page, sixFieldIds), sampleRows[1].slice(1));
  assert.deepEqual(await values(page, ['Edit5', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13']),
    ['80', '2.4', '1.5', '1.5', '2.5', '215', '11.9', '28000']);
  assert.equal(await value(page, 'Memo1'), '');
  assert.equal(await page.$eval('#Label14', (l) => l.textContent), '每米压板惯性矩Is(cm4/m)');
  assert.deepEqual(page.problems, []);  // no manifest or worker from a folder, which could not load them
});

await check('Tab goes through the controls in the window\'s order; Enter in a field presses nothing', async () => {
  await page.focus('#Memo1');
  const order = ['Memo1'];
  for (let i = 0; i < 18; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['Memo1', 'Button1', 'Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit14',
    'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13', 'ComboBox1', 'Button2', 'Image2']);
  await page.focus('#Edit7');
  await page.keyboard.press('Enter');
  assert.equal(await value(page, 'Memo1'), '');
});

await check('计算 writes the sheet of deckslab-report --table', async () => {
  await page.click('#Button1');
  assert.equal(await value(page, 'Memo1') + '\n', native(`--table=${sampleTable}`));
  assert.equal((await errorBox(page)).open, false);
});

if (screenshot) await page.screenshot({ path: screenshot });

// The printed book as text, pages split at form feeds, and the PDF's path.
async function printBook(page, path) {
  await page.pdf({ path, preferCSSPageSize: true });
  const pages = execFileSync('pdftotext', ['-raw', path, '-'], { encoding: 'utf8' }).split('\f');
  if (pages.at(-1).trim() === '') pages.pop();
  return pages;
}
const withoutBlanks = (text) => text.replace(/\s+/g, '');

await check('printing gives the book: heading, time, diagram, every line of the report, red failures, page count', async () => {
  // LIVE = 10 fails checks on the sheet's second page.
  await page.$eval('#Edit10', (e) => { e.value = '10'; });
  await page.click('#Button1');
  const sheet = sheetOf('--LIVE=10');
  assert.equal(await value(page, 'Memo1') + '\n', sheet);
  const sheetLines = sheet.split('\n').slice(0, -1);
  const failures = sheetLines.filter((l) => l.endsWith('★★★'));
  assert.ok(failures.length > 0);

  const pdf = besideScreenshot('-print.pdf') || join(work, 'book.pdf');
  const printed = Date.now();
  const pages = await printBook(page, pdf);
  assert.ok(pages.length >= 2);
  let body = '';
  pages.forEach((text, i) => {
    const lines = text.split('\n').filter((l) => l.trim() !== '');
    const footer = `第 ${i + 1} 页 共 ${pages.length} 页`;
    assert.deepEqual(lines.filter((l) => l.startsWith('第 ')), [footer]);  // where on the page: the picture shows
    body += lines.filter((l) => l !== footer).join('\n') + '\n';
  });
  const [title, written, ...rest] = body.split('\n');
  assert.equal(title, '组合楼板计算书');
  const [, date] = written.match(/^编制时间：(\d{4}-\d\d-\d\d \d\d:\d\d)$/);
  assert.ok(Math.abs(new Date(date.replace(' ', 'T')) - printed) < 120000);
  // The first page (compared with the native book below), then under its
  // heading every character of every line, in order, and nothing else (no
  // control of the window), then the signatures; long lines wrap, so the
  // line ends may differ.
  const report = rest.slice(rest.indexOf('计算书') + 1);
  assert.ok(report.length < rest.length);
  assert.equal(withoutBlanks(report.join('')), withoutBlanks(sheet) + '计算：校核：审核：');
  const images = execFileSync('pdfimages', ['-list', pdf], { encoding: 'utf8' });
  assert.equal(images.trim().split('\n').length, 3, images);  // two heading lines, the diagram

  await page.emulateMediaType('print');
  const rows = await page.$$eval('#BookLines > div', (ds) => ds.map((d) => [d.textContent, getComputedStyle(d).color]));
  await page.emulateMediaType(null);
  assert.deepEqual(rows, sheetLines.map((l) => [l, failures.includes(l) ? 'rgb(208, 0, 0)' : 'rgb(0, 0, 0)']));
  await page.$eval('#Edit10', (e) => { e.value = '2.5'; });
});

await check('a bad field shows the error box and leaves the sheet', async () => {
  const sheet = await value(page, 'Memo1');
  await page.$eval('#Edit7', (e) => { e.value = '2.4m'; });
  await page.click('#Button1');
  assert.deepEqual(await errorBox(page), {
    open: true, title: '组合楼板(Korvax)', text: '\'2.4m\' is not a valid floating point value.', buttons: ['确定'],
  });
  await page.click('#ErrorOk');
  assert.equal((await errorBox(page)).open, false);
  assert.equal(await value(page, 'Memo1'), sheet);
  await page.$eval('#Edit7', (e) => { e.value = '2.4'; });
});

await check('a failing run keeps the lines written before the failure', async () => {
  await page.$eval('#Edit11', (e) => { e.value = '1e308'; });
  await page.click('#Button1');
  assert.equal((await errorBox(page)).text, 'Floating point overflow.');
  await page.click('#ErrorOk');
  let expected = '';
  try {
    native(`--table=${sampleTable}`, '--fa=1e308');
  } catch (error) {
    expected = error.stdout;
  }
  assert.match(expected, /\n[^]*\n[^]*\n/);  // the run failed half-way through the sheet
  assert.equal((await value(page, 'Memo1')) + '\n', expected);
  await page.$eval('#Edit11', (e) => { e.value = '215'; });
});

await check('choosing another model fills the six fields, nothing else', async () => {
  await page.$eval('#Edit5', (e) => { e.value = '95'; });
  const memo = await value(page, 'Memo1');
  await chooseModel(page, 7);
  assert.deepEqual(await values(page, sixFieldIds), sampleRows[8].slice(1));
  assert.equal(await value(page, 'Edit5'), '95');
  assert.equal(await value(page, 'Memo1'), memo);
});

// Tables to choose: a UTF-8 one that loads, and a GBK one with a bad line.
const goodTable = join(work, 'good.txt');
writeFileSync(goodTable, '0,首行,1,10,50,20,10,30\r\n1,甲 型,1.5,120.5,60,25,12,40\r\n2,乙,0.00005,1e3,70,26,13,41\n');
const badTable = join(work, 'bad.txt');
writeFileSync(badTable, Buffer.concat([Buffer.from('0,'), Buffer.from([0xb1, 0xea]), Buffer.from(',1,2,3,4,5,6\n1,'),
  Buffer.from([0xd6, 0xd0]), Buffer.from(',1,2,x,4,5,6\n')]));  // 标, 中

await check('载入表格 loads the chosen file; choosing nothing changes nothing', async () => {
  const before = { models: await page.$$eval('#ComboBox1 option', (os) => os.length), fields: await values(page, sixFieldIds) };
  await chooseTableFile(page, null);
  assert.equal(await page.$$eval('#ComboBox1 option', (os) => os.length), before.models);
  assert.deepEqual(await values(page, sixFieldIds), before.fields);

  await chooseTableFile(page, goodTable);
  assert.deepEqual(await page.$$eval('#ComboBox1 option', (os) => os.map((o) => o.textContent)), ['甲 型', '乙']);
  assert.deepEqual(await values(page, sixFieldIds), ['25', '12', '40', '60', '1.5', '120.5']);
  assert.equal(await value(page, 'Memo1'), '');
  await chooseModel(page, 1);
  assert.deepEqual(await values(page, sixFieldIds), ['26', '13', '41', '70', '5E-5', '1000']);
});

await check('a GBK table with a bad number: the message, names in the report, list and fields kept', async () => {
  await page.$eval('#Memo1', (m) => { m.value = 'typed'; });
  const fields = await values(page, sixFieldIds);
  await chooseTableFile(page, badTable);
  const box = await errorBox(page);
  assert.equal(box.open, true);
  assert.equal(box.text, '\'x\' is not a valid floating point value.');
  await page.click('#ErrorOk');
  assert.equal(await value(page, 'Memo1'), 'typed\n标\n中');
  assert.deepEqual(await page.$$eval('#ComboBox1 option', (os) => os.map((o) => o.textContent)), ['甲 型', '乙']);
  assert.deepEqual(await values(page, sixFieldIds), fields);
});
await check('a chosen file the browser cannot read: the open failure, nothing changed', async () => {
  const before = await Promise.all([value(page, 'Memo1'), values(page, sixFieldIds),
    page.$$eval('#ComboBox1 option', (os) => os.map((o) => o.textContent))]);
  await chooseTableFile(page, join(work, 'gone.txt'));
  assert.equal((await errorBox(page)).text, 'Cannot open file "/gone.txt". No such file or directory.');
  await page.click('#ErrorOk');
  assert.deepEqual(await Promise.all([value(page, 'Memo1'), values(page, sixFieldIds),
    page.$$eval('#ComboBox1 option', (os) => os.map((o) => o.textContent))]), before);
});
await check('the logo opens the maker\'s page on a click, Enter or Space, and changes nothing in the window', async () => {
  const before = await values(page, ['Memo1', ...sixFieldIds]);
  for (const press of [() => page.click('#Image2'), () => page.keyboard.press('Enter'), () => page.keyboard.press('Space')]) {
    await page.focus('#Image2');
    const opened = new Promise((done) => browser.once('targetcreated', done));
    await press();
    const target = await opened;
    assert.equal(target.url(), 'https://deckslab.example/');
    await (await target.page())?.close();
  }
  assert.deepEqual(await values(page, ['Memo1', ...sixFieldIds]), before);
});

await check('the report area and the error box have accessible names', async () => {
  assert.equal(await page.$eval('aria/计算结果[role="textbox"]', (e) => e.id), 'Memo1');
  await page.$eval('#Edit7', (e) => { e.value = 'x'; });
  await page.click('#Button1');
  assert.equal(await page.$eval('aria/组合楼板(Korvax)[role="alertdialog"]', (e) => e.id), 'ErrorBox');
  await page.click('#ErrorOk');
  await page.$eval('#Edit7', (e) => { e.value = '2.4'; });
});


// --- the report area and its menu, on a page of their own ----------------------

const menuEntries = async (p) => p.$$eval('#ReportMenu [role^="menuitem"]', (items) => items.map((i) => [i.id, i.textContent]));
const menuOpen = (p) => p.$eval('#ReportMenu', (m) => !m.hidden && m.getBoundingClientRect().height > 0);
const checked = (p, id) => p.$eval(`#${id}`, (i) => i.getAttribute('aria-checked'));
async function chooseEntry(p, id) {
  await p.click('#Memo1', { button: 'right' });
  await p.click(`#${id}`);
}
// Report line `n` (1-based) after a 计算 of the current fields.
async function calculatedLine(p, n) {
  await p.click('#Button1');
  return (await value(p, 'Memo1')).split('\n')[n - 1];
}

const area = await openPage(pageUrl);

await check('a failing 计算: the failed check is red and in view, near the end of the sheet', async () => {
  await area.$eval('#Edit10', (e) => { e.value = '10'; });
  await area.click('#Button1');
  assert.equal(await value(area, 'Memo1') + '\n', native(`--table=${sampleTable}`, '--LIVE=10'));
  const failures = await area.$$eval('#Memo1 .failure', (spans) => spans.map((s) => ({
    text: s.textContent, colour: getComputedStyle(s).color,
  })));
  assert.deepEqual(failures, [{ text: 's2>fa, 不满足规范要求★★★', colour: 'rgb(208, 0, 0)' }]);
  const place = await area.$eval('#Memo1', (memo) => {
    const line = memo.querySelector('.failure').getBoundingClientRect();
    const area = memo.getBoundingClientRect();
    return { scrolled: memo.scrollTop, inView: line.top >= area.top && line.bottom <= area.bottom };
  });
  assert.ok(place.scrolled > 0 && place.inView, JSON.stringify(place));
  // Copying gives the plain text.
  const copied = await area.evaluate(() => {
    const memo = document.getElementById('Memo1');
    getSelection().selectAllChildren(memo);
    const data = new DataTransfer();
    memo.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true }));
    return [data.getData('text/plain'), data.getData('text/html')];
  });
  assert.deepEqual(copied, [await value(area, 'Memo1'), '']);
  await area.$eval('#Edit10', (e) => { e.value = '2.5'; });
});

await check('the report menu opens by right click, the context-menu key and Shift+F10', async () => {
  assert.equal(await menuOpen(area), false);
  await area.evaluate(() => getSelection().removeAllRanges());
  await area.click('#Memo1', { button: 'right' });
  assert.equal(await menuOpen(area), true);
  assert.deepEqual(await menuEntries(area), [
    ['MenuUndo', '撤消'], ['MenuRedo', '重做'], ['MenuCut', '剪切'], ['MenuCopy', '复制'], ['MenuPaste', '粘贴'],
    ['MenuDelete', '删除'], ['MenuSelectAll', '全选'], ['MenuPrint', '打印…'], ['MenuSaveText', '另存为文本…'], ['MenuProjectInfo', '计算书信息…'],
    ['MenuOpenInputs', '打开输入…'], ['MenuSaveInputs', '保存输入…'], ['MenuNotices', '输入提示…'],
    ['MenuSpanTable', '最大跨度表'],
    ['MenuLoadTable', '最大活荷载表'], ['MenuLoadFactors', '荷载分项系数按 GB 55001-2021 (1.3/1.5)'],
    ['MenuDecimalComma', '小数点用逗号'], ['MenuSupplementary', '补充验算'],
    ['MenuSupplementaryInputs', '补充验算参数…'], ['MenuMaterials', '材料…'], ['MenuSupports', '支承与配筋…']]);
  // Nothing to undo and nothing selected: the first entry that can be chosen.
  assert.equal(await area.evaluate(() => document.activeElement.id), 'MenuPaste');
  await area.keyboard.press('Escape');
  assert.equal(await menuOpen(area), false);
  assert.equal(await area.evaluate(() => document.activeElement.id), 'Memo1');
  for (const keys of [['ContextMenu'], ['Shift', 'F10']]) {
    await area.focus('#Memo1');
    for (const key of keys) await area.keyboard.down(key);
    for (const key of [...keys].reverse()) await area.keyboard.up(key);
    assert.equal(await menuOpen(area), true, keys.join('+'));
    await area.keyboard.press('ArrowDown');  // past 删除, which has nothing to delete
    assert.equal(await area.evaluate(() => document.activeElement.id), 'MenuSelectAll');
    await area.keyboard.press('Escape');
  }
});

// The name of the next file the page downloads, which it then does not:
// call, do what downloads, await the result.
async function nextDownload(p) {
  await p.evaluate(() => {
    window.nextDownload = new Promise((done) => {
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        HTMLAnchorElement.prototype.click = click;
        done(this.download);
      };
    });
  });
  return () => p.evaluate(() => window.nextDownload);
}

// Opens the report menu from the keyboard and presses an entry's letter.
async function chooseByLetter(p, letter) {
  await p.focus('#Memo1');
  await p.keyboard.down('Shift');
  await p.keyboard.press('F10');
  await p.keyboard.up('Shift');
  await p.keyboard.press(letter);
}

await check('the report menu\'s standard entries above its own: select all, cut, paste, undo, redo; letters choose', async () => {
  await area.evaluate(() => {
    window.clipboardText = '';
    navigator.clipboard.writeText = async (text) => { window.clipboardText = text; };
    navigator.clipboard.readText = async () => window.clipboardText;
  });
  await area.click('#Button1');
  const sheet = await value(area, 'Memo1');
  await area.click('#Memo1', { button: 'right' });
  const disabled = await area.$$eval('#ReportMenu [aria-disabled="true"]', (items) => items.map((i) => i.id));
  assert.deepEqual(disabled.filter((id) => id !== 'MenuNotices'), ['MenuUndo', 'MenuRedo', 'MenuCut', 'MenuCopy', 'MenuDelete']);
  const letters = await area.$$eval('#ReportMenu [role^="menuitem"]', (items) => items.map((i) => i.dataset.key ?? ''));
  assert.deepEqual(letters.slice(0, 7), ['U', 'R', 'T', 'C', 'P', '', '']);  // as the desktop's
  assert.equal(new Set(letters.filter(Boolean)).size, letters.filter(Boolean).length, 'each letter one entry');
  await area.click('#MenuSelectAll');
  assert.equal(await area.evaluate(() => getSelection().getRangeAt(0).toString()), sheet);
  await chooseByLetter(area, 'T');
  assert.equal(await value(area, 'Memo1'), '');
  assert.equal(await area.evaluate(() => window.clipboardText), sheet);
  await chooseByLetter(area, 'P');
  assert.equal(await value(area, 'Memo1'), sheet);
  await chooseByLetter(area, 'U');
  assert.equal(await value(area, 'Memo1'), '');
  await chooseByLetter(area, 'U');
  assert.equal(await value(area, 'Memo1'), sheet);
  await chooseByLetter(area, 'R');
  assert.equal(await value(area, 'Memo1'), '');
  assert.equal(await menuOpen(area), false);
  const saveLetter = letters[await area.$$eval('#ReportMenu [role^="menuitem"]', (items) => items.findIndex((i) => i.id === 'MenuSaveText'))];
  await area.click('#Button1');
  const saved = await nextDownload(area);
  await chooseByLetter(area, saveLetter);
  assert.equal(await saved(), '组合楼板计算书.txt');
});

await check('Ctrl+S, Ctrl+Shift+S and Ctrl+O: 另存为文本…, 保存输入… and 打开输入…, as on the desktop', async () => {
  const press = async (keys) => {
    for (const key of keys) await area.keyboard.down(key);
    for (const key of [...keys].reverse()) await area.keyboard.up(key);
  };
  await area.focus('#Edit7');
  for (const [keys, file] of [[['Control', 'KeyS'], '组合楼板计算书.txt'], [['Control', 'Shift', 'KeyS'], '输入.deckslab']]) {
    const saved = await nextDownload(area);
    await press(keys);
    assert.equal(await saved(), file, keys.join('+'));
  }
  const [chooser] = await Promise.all([area.waitForFileChooser({ timeout: 5000 }), press(['Control', 'KeyO'])]);
  assert.equal(await area.$eval('#InputsFile', (input) => input.accept), '.deckslab');
  await chooser.cancel();
});

await check('the program\'s writes are not undone: after 计算, Ctrl+Z takes back only what was typed', async () => {
  const undo = async () => {
    await area.keyboard.down('Control');
    await area.keyboard.press('z');
    await area.keyboard.up('Control');
  };
  await area.$eval('#Memo1', (memo) => memo.focus());
  await area.keyboard.type('typed before');
  await area.click('#Button1');
  const sheet = await value(area, 'Memo1');
  await area.focus('#Memo1');
  for (let i = 0; i < 3; ++i) await undo();
  assert.equal(await value(area, 'Memo1'), sheet);
  await area.keyboard.type('XY');
  await area.keyboard.press('ArrowLeft');
  await area.keyboard.type('Z');
  const typed = await value(area, 'Memo1');
  await undo();
  assert.equal(await value(area, 'Memo1'), typed.replace('Z', ''));
  await undo();
  await undo();
  assert.equal(await value(area, 'Memo1'), sheet);
  await area.keyboard.down('Control');
  await area.keyboard.down('Shift');
  await area.keyboard.press('z');  // redo
  await area.keyboard.up('Shift');
  await area.keyboard.up('Control');
  assert.equal(await value(area, 'Memo1'), typed.replace('Z', ''));
  assert.equal(await area.$$eval('#Memo1 .failure', (spans) => spans.length), 0);
});

await check('打印… opens the browser\'s print dialog', async () => {
  await area.evaluate(() => { window.print = () => { window.printed = (window.printed ?? 0) + 1; }; });
  await chooseEntry(area, 'MenuPrint');
  assert.equal(await area.evaluate(() => window.printed), 1);
  assert.equal(await menuOpen(area), false);
});

await check('另存为文本… downloads the report as UTF-8 text with \\n line ends', async () => {
  const folder = join(work, 'downloads');
  const session = await area.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await area.click('#Button1');
  await area.$eval('#Memo1', (memo) => memo.append('\n用户加的行'));  // the area's text, edits included
  await chooseEntry(area, 'MenuSaveText');
  const file = join(folder, '组合楼板计算书.txt');
  for (let wait = 0; wait < 50 && !existsSync(file); ++wait) await new Promise((done) => setTimeout(done, 100));
  assert.equal(readFileSync(file, 'utf8'), `${native(`--table=${sampleTable}`)}用户加的行\n`);
  await session.detach();
});

// The sample's model names hold no comma or quote, so its CSV splits plainly.
const csvRecords = (csv) => csv.trimEnd().split('\n').map((line) => line.split(','));
// The table view computes in a worker: the grid and its chart are there once
// it is no longer busy.
const tableComputed = (p) => p.waitForFunction(
  () => document.getElementById('TableView').getAttribute('aria-busy') === 'false', { timeout: 120000 });
async function setTableList(p, id, text) {
  await p.$eval(`#${id}`, (list, t) => { list.value = t; list.dispatchEvent(new Event('change')); }, text);
  await tableComputed(p);
}
const tableCells = (p) => p.$$eval('#TableMatrix tr', (rows) => rows.map((row) => [...row.cells].map((cell) => ({
  text: cell.textContent, colour: cell.style.backgroundColor, tip: cell.title,
}))));

await check('最大跨度表 opens the table view: the cells of --span-table --format=csv, coloured by governing check, a curve per model', async () => {
  await area.click('#Button1');
  const sheet = await value(area, 'Memo1');
  await chooseEntry(area, 'MenuSpanTable');
  await tableComputed(area);
  assert.equal(await area.$eval('#TableView', (v) => v.open), true);
  assert.equal(await area.$eval('#TableTitle', (t) => t.textContent), '最大跨度表');
  const [heading, ...records] = csvRecords(native(`--table=${sampleTable}`, '--span-table', '--format=csv'));
  assert.deepEqual(heading, ['model', 'hc', 'max_span', 'governing']);
  const [titles, ...rows] = await tableCells(area);
  assert.deepEqual(titles.map((t) => t.text), ['型号', '80']);
  assert.equal(rows.length, sampleRows.length - 1);
  const colourOfKey = new Map();
  rows.forEach(([model, cell], i) => {
    const [recordModel, hc, span, governing] = records[i];
    assert.deepEqual([model.text, hc, cell.text], [recordModel, '80', span === '' ? '—' : span], `row ${i}`);
    assert.match(cell.tip, /^控制验算：\S+/);
    const key = governing.split(';')[0];
    if (!colourOfKey.has(key)) colourOfKey.set(key, cell.colour);
    assert.equal(cell.colour, colourOfKey.get(key), `row ${i}: one colour per governing check`);
  });
  assert.equal(new Set(colourOfKey.values()).size, colourOfKey.size, 'each governing check its own colour');
  assert.equal(await area.$$eval('#TableLegend .swatch', (s) => s.length), colourOfKey.size);
  const curves = await area.$$eval('#TableChart svg g.series', (gs) => gs.map((g) => g.dataset.label));
  assert.deepEqual(curves, records.map((r) => r[0]));
  assert.match(await area.$eval('#TableInputs', (l) => l.textContent), /使用活载LIVE\(kN\/m2\) = 2\.5/);
  assert.equal(await value(area, 'Memo1'), sheet, 'the report area keeps its sheet');
});

await check('the table view: an edited hc list recomputes, 导出CSV… downloads --format=csv byte for byte', async () => {
  await setTableList(area, 'TableThicknesses', '80 100');
  assert.deepEqual((await tableCells(area))[0].map((t) => t.text), ['型号', '80', '100']);
  const folder = join(work, 'table-downloads');
  const session = await area.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await area.click('#TableExportCsv');
  const file = join(folder, '最大跨度表.csv');
  for (let wait = 0; wait < 50 && !existsSync(file); ++wait) await new Promise((done) => setTimeout(done, 100));
  assert.deepEqual(readFileSync(file),
    execFileSync(nativeReport, [`--table=${sampleTable}`, '--span-table', '--thicknesses=80,100', '--format=csv']));
  await session.detach();
  await area.keyboard.press('Escape');
  assert.equal(await area.$eval('#TableView', (v) => v.open), false);
});

await check('最大活荷载表: a row per model and hc, a column per span; an empty span list is an error', async () => {
  await chooseEntry(area, 'MenuLoadTable');
  await tableComputed(area);
  assert.equal(await area.$eval('#TableSpans', (l) => l.value), '2, 2.5, 3, 3.5, 4, 4.5, 5');
  const [titles, ...rows] = await tableCells(area);
  assert.deepEqual(titles.map((t) => t.text), ['型号', '板厚hc(mm)', '2', '2.5', '3', '3.5', '4', '4.5', '5']);
  assert.equal(rows.length, sampleRows.length - 1);
  if (screenshot) await area.screenshot({ path: besideScreenshot('-table.png') });
  await area.$eval('#TableSpans', (list) => { list.value = ' '; list.dispatchEvent(new Event('change')); });
  assert.equal((await errorBox(area)).open, true);
  await area.click('#ErrorOk');
  assert.equal((await tableCells(area)).length, rows.length + 1, 'the table shown stays');
  await area.click('#TableClose');
  assert.equal(await area.$eval('#TableView', (v) => v.open), false);
});

// Records, in the page, when the table view's progress row showed, counted
// from the click that asked for the table.
async function watchProgress(p) {
  await p.evaluate(() => {
    const watch = { clickAt: null, progressAt: null };
    window.progressWatch = watch;
    document.addEventListener('click', () => { watch.clickAt = performance.now(); }, { capture: true });
    const row = document.getElementById('TableProgressRow');
    new MutationObserver(() => {
      if (!row.hidden) watch.progressAt ??= performance.now();
    }).observe(row, { attributes: true, attributeFilter: ['hidden'] });
  });
  return () => p.evaluate(() => window.progressWatch.progressAt - window.progressWatch.clickAt);
}

await check('the chart draws the rows chosen in the grid; a grid of more rows than read as curves asks for a choice', async () => {
  await chooseEntry(area, 'MenuLoadTable');
  await tableComputed(area);
  const note = () => area.$eval('#TableChartNote', (n) => n.textContent);
  const curves = () => area.$$eval('#TableChart svg g.series', (gs) => gs.map((g) => g.dataset.label));
  assert.equal(await note(), '全部行的曲线；选择行只绘制所选');
  await setTableList(area, 'TableThicknesses', '80 100');
  const [, ...rows] = await tableCells(area);
  assert.equal(await note(), `共 ${rows.length} 行，曲线太多：请选择要绘制的行`);
  assert.deepEqual(await curves(), []);
  // A click chooses a row, Space on a focused row another; the chart is of
  // those two, in the grid's order, and a second click leaves one out again.
  await area.click('#TableMatrix tbody tr:nth-child(20)');
  await tableComputed(area);
  await area.focus('#TableMatrix tbody tr:nth-child(3)');
  await area.keyboard.press(' ');
  await tableComputed(area);
  const drawn = await curves();
  assert.equal(await note(), '');
  assert.equal(drawn.length, 2);
  [rows[2], rows[19]].forEach(([model, hc], i) => {
    assert.ok(drawn[i].includes(model.text) && drawn[i].includes(hc.text), `${drawn[i]}: ${model.text} ${hc.text}`);
  });
  assert.deepEqual(await area.$$eval('#TableMatrix tbody tr[aria-selected="true"]', (trs) => trs.length), 2);
  await area.click('#TableMatrix tbody tr:nth-child(20)');
  await tableComputed(area);
  assert.equal((await curves()).length, 1);
  await area.keyboard.press('Escape');
});

await check('a grid of a thousand models holds the rows in view: its cells are --span-table\'s, to the last row, which a click charts', async () => {
  const page = await openPage(pageUrl);
  try {
    const lines = ['0,YX75 t=0.8,0.8,119.23,75,56,15,58'];
    for (let i = 1; i <= 1000; ++i) {
      const tk = (0.7 + (i % 9) / 10).toFixed(1);
      lines.push(`${i},YX75-${i} t=${tk},${tk},${(119.23 + i / 100).toFixed(2)},75,56,15,58`);
    }
    const table = join(work, 'THOUSAND.TXT');
    writeFileSync(table, `${lines.join('\r\n')}\r\n`, 'latin1');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#Button2')]);
    await chooser.accept([table]);
    await page.waitForFunction(() => document.getElementById('ComboBox1').options.length === 1000);
    await chooseEntry(page, 'MenuSpanTable');
    await tableComputed(page);
    const records = csvRecords(native(`--table=${table}`, '--span-table', '--format=csv')).slice(1);
    assert.equal(records.length, 1000);
    const writtenRows = () => page.$$eval('#TableMatrix tbody tr[data-row]',
      (trs) => trs.map((tr) => [Number(tr.dataset.row), tr.cells[0].textContent, tr.cells[1].textContent]));
    const checkRows = (rows) => rows.forEach(([i, model, cell]) => {
      assert.deepEqual([model, cell], [records[i][0], records[i][2] === '' ? '—' : records[i][2]], `row ${i}`);
    });
    const top = await writtenRows();
    assert.ok(top.length > 10 && top.length < 200, `${top.length} rows written`);
    assert.equal(top[0][0], 0);
    checkRows(top);
    assert.match(await page.$eval('#TableChartNote', (n) => n.textContent), /^共 1000 行，曲线太多/);
    const widths = () => page.$$eval('#TableMatrix thead th', (ths) => ths.map((th) => th.getBoundingClientRect().width));
    const before = await widths();
    await page.$eval('#TableMatrix', (grid) => { grid.parentElement.scrollTop = grid.parentElement.scrollHeight; });
    await page.waitForFunction(() => document.querySelector('#TableMatrix tbody tr[data-row="999"]') !== null);
    const bottom = await writtenRows();
    assert.ok(bottom.length < 200 && bottom[0][0] > 0, 'the rows in view at the end, not every row');
    checkRows(bottom);
    assert.deepEqual(await widths(), before, 'the columns keep their widths');
    await page.click('#TableMatrix tbody tr[data-row="999"]');
    await tableComputed(page);
    assert.deepEqual(await page.$$eval('#TableChart svg g.series', (gs) => gs.map((g) => g.dataset.label)), [records[999][0]]);
    // Written again as the grid scrolls back, the chosen row keeps its mark.
    await page.$eval('#TableMatrix', (grid) => { grid.parentElement.scrollTop = 0; });
    await page.waitForFunction(() => document.querySelector('#TableMatrix tbody tr[data-row="0"]') !== null);
    await page.$eval('#TableMatrix', (grid) => { grid.parentElement.scrollTop = grid.parentElement.scrollHeight; });
    await page.waitForFunction(() => document.querySelector('#TableMatrix tbody tr[data-row="999"]') !== null);
    assert.equal(await page.$eval('#TableMatrix tbody tr[data-row="999"]', (tr) => tr.getAttribute('aria-selected')), 'true');
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});

// The longest task of the page's main thread while `during` runs, from
// chromium's trace: its processor time, which a busy test machine does not
// stretch, and its time on the clock.
async function longestMainThreadTask(p, during) {
  await p.tracing.start({ categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline'] });
  await during();
  const { traceEvents } = JSON.parse(new TextDecoder().decode(await p.tracing.stop()));
  const started = traceEvents.find((e) => e.name === 'TracingStartedInBrowser');
  const pid = started.args.data.frames.find((frame) => frame.url === p.url()).processId;
  const main = traceEvents.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.pid === pid && e.args.name === 'CrRendererMain');
  const tasks = traceEvents.filter((e) => e.name === 'RunTask' && e.ph === 'X' && e.pid === pid && e.tid === main.tid);
  assert.ok(tasks.length > 0, 'the trace holds the page\'s tasks');
  return {
    processor: Math.max(...tasks.map((task) => task.tdur ?? task.dur)) / 1000,
    clock: Math.max(...tasks.map((task) => task.dur)) / 1000,
  };
}

const waitForWorkers = async (p, count) => {
  for (let wait = 0; wait < 100 && p.workers().length !== count; ++wait) await new Promise((done) => setTimeout(done, 50));
  return p.workers().length;
};

await check('最大活荷载表 computes in a worker: the page answers throughout, progress and 取消 after 0.5 s, the cells of --load-table', async () => {
  const page = await openPage(pageUrl, undefined, undefined, 2000);
  try {
    const progressDelay = await watchProgress(page);
    await chooseEntry(page, 'MenuLoadTable');
    const longest = await longestMainThreadTask(page, async () => {
      assert.equal(await page.$eval('#TableView', (v) => v.getAttribute('aria-busy')), 'true');
      assert.ok(page.workers().length >= 1, 'computed in a worker');
      await page.waitForFunction(() => !document.getElementById('TableProgressRow').hidden, { timeout: 60000 });
      assert.equal(await page.$eval('#TableCancel', (b) => b.textContent), '取消');
      await tableComputed(page);
    });
    const delay = await progressDelay();
    console.log(`     longest main-thread task while computing: ${longest.processor.toFixed(1)} ms of processor, ` +
      `${longest.clock.toFixed(1)} ms on the clock; progress shown after ${Math.round(delay)} ms`);
    // Computed on the page's thread, the table held it for seconds.
    assert.ok(longest.processor < 100, `the page was held ${longest.processor} ms`);
    assert.ok(longest.clock < 1000, `the page was held ${longest.clock} ms on the clock`);
    assert.ok(delay >= 500, `progress shown after ${delay} ms`);
    assert.equal(await page.$eval('#TableProgressRow', (r) => r.hidden), true, 'the progress goes with the computation');
    const records = csvRecords(native(`--table=${sampleTable}`, '--load-table', '--format=csv')).slice(1);
    const [titles, ...rows] = await tableCells(page);
    const spans = titles.slice(2).map((t) => t.text);
    assert.deepEqual(rows.flatMap(([model, hc, ...cells]) => cells.map((cell, i) => [model.text, hc.text, spans[i], cell.text])),
      records.map(([model, hc, span, live]) => [model, hc, span, live === '' ? '—' : live]));
    assert.equal(await page.$$eval('#TableChart svg g.series', (gs) => gs.length), rows.length);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});

await check('a new request replaces the running one; 取消 stops it and keeps the table shown', async () => {
  const page = await openPage(pageUrl, undefined, undefined, 3000);
  try {
    await chooseEntry(page, 'MenuLoadTable');
    // Replaced at once: the new lists' table shows.
    await page.$eval('#TableSpans', (list) => { list.value = '2, 3'; list.dispatchEvent(new Event('change')); });
    await page.waitForFunction(() => document.querySelector('#TableMatrix tr')?.cells.length === 4, { timeout: 60000 });
    const shown = await tableCells(page);
    assert.deepEqual(shown[0].map((t) => t.text), ['型号', '板厚hc(mm)', '2', '3']);
    // Its chart still being drawn, another request: its table, then 取消
    // while its chart is drawn, with an hc list typed but not yet taken.
    await page.$eval('#TableThicknesses', (list) => { list.value = '90'; list.dispatchEvent(new Event('change')); });
    await page.waitForFunction(() => !document.getElementById('TableProgressRow').hidden
      && document.querySelector('#TableMatrix tbody tr')?.cells[1].textContent === '90', { timeout: 60000 });
    const table = await tableCells(page);
    assert.equal(await waitForWorkers(page, 2), 2, 'the replaced computation\'s worker ended; one computes, one is spare');
    await page.$eval('#TableThicknesses', (list) => { list.value = '100'; });
    await page.click('#TableCancel');
    assert.equal(await page.$eval('#TableView', (v) => v.getAttribute('aria-busy')), 'false');
    assert.equal(await page.$eval('#TableProgressRow', (r) => r.hidden), true);
    assert.equal(await waitForWorkers(page, 1), 1, 'the computing worker ended');
    assert.deepEqual(await values(page, ['TableThicknesses', 'TableSpans']), ['90', '2, 3'], 'the lists of the table shown');
    await new Promise((done) => setTimeout(done, 1000));
    assert.deepEqual(await tableCells(page), table, 'the table shown stays');
    assert.equal(await page.$eval('#TableChart', (c) => c.childNodes.length), 0, 'no chart of the stopped computation');
    // The next request starts at once in the spare worker.
    await setTableList(page, 'TableSpans', '2.5');
    assert.deepEqual((await tableCells(page))[0].map((t) => t.text), ['型号', '板厚hc(mm)', '2.5']);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
});

await check('a browser that starts no worker computes the table on the page\'s thread, the same cells', async () => {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 1050, height: 585 });
    await page.evaluateOnNewDocument(() => { delete window.Worker; });
    await page.goto(pageUrl);
    await waitReady(page);
    await chooseEntry(page, 'MenuSpanTable');
    await tableComputed(page);
    const records = csvRecords(native(`--table=${sampleTable}`, '--span-table', '--format=csv')).slice(1);
    const [, ...rows] = await tableCells(page);
    assert.deepEqual(rows.map(([model, cell]) => [model.text, cell.text]),
      records.map(([model, , span]) => [model, span === '' ? '—' : span]));
    assert.equal(await page.$$eval('#TableChart svg g.series', (gs) => gs.length), rows.length);
    assert.equal(page.workers().length, 0);
  } finally {
    await page.close();
  }
});

// 打印… of the table view, as the browser prints it: the click's own work,
// then the PDF chromium lays out, then what the browser does after printing.
async function printTable(p, path) {
  await p.evaluate(() => { window.print = () => {}; });
  await p.click('#TablePrint');
  await p.pdf({ path, preferCSSPageSize: true });
  await p.evaluate(() => { delete window.print; window.dispatchEvent(new Event('afterprint')); });
  const pages = execFileSync('pdftotext', ['-raw', path, '-'], { encoding: 'utf8' }).split('\f').map(withoutBlanks);
  if (pages.at(-1) === '') pages.pop();
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', String(pages.length), path], { encoding: 'utf8' });
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)]
    .map((m) => (Number(m[1]) < Number(m[2]) ? 'portrait' : 'landscape'));
  return { pages, sizes };
}

await check('the printed table: landscape when wider than portrait, the heading row on every page, the chart\'s absence said', async () => {
  await chooseEntry(area, 'MenuLoadTable');
  await setTableList(area, 'TableThicknesses', '80, 100, 120');
  const rows = 3 * (sampleRows.length - 1);
  const wide = Array.from({ length: 17 }, (_, i) => String(2 + i * 0.25));
  for (const [spans, size] of [['2, 3', 'portrait'], [wide.join(', '), 'landscape']]) {
    await setTableList(area, 'TableSpans', spans);
    const { pages, sizes } = await printTable(area, join(work, 'table.pdf'));
    assert.ok(pages.length >= 2, `${spans}: a grid of ${rows} rows runs onto pages`);
    assert.deepEqual(sizes, pages.map(() => size), spans);
    const gridPages = pages.filter((text) => sampleRows.slice(1).some(([model]) => text.includes(withoutBlanks(model))));
    assert.ok(gridPages.length >= 2, spans);
    // The heading row, whole, on each page: its titles and every column,
    // none of them past the paper's edge.
    const heading = `型号板厚hc(mm)${withoutBlanks(spans.replace(/,/g, ''))}`;
    for (const text of gridPages) assert.ok(text.includes(heading), `${spans}: no whole heading row on a page:\n${text}`);
    assert.ok(pages.join('').includes(`共${rows}行，曲线太多`));
  }
  assert.equal(await area.evaluate(() => document.body.className), '');
  await area.click('#TableClose');
});

// The sheet's line `n` (1-based) from deckslab-report.
const nativeLine = (n, ...args) => native(`--table=${sampleTable}`, ...args).split('\n')[n - 1];

await check('the load factors: checked, the next 计算 takes 1.3/1.5, and the choice survives a reload', async () => {
  const [sheetFactors, currentCode] = [nativeLine(20), nativeLine(20, '--load-factors=1.3,1.5')];
  assert.match(currentCode, /^g1=1\.3\*g1k=/);
  assert.equal(await checked(area, 'MenuLoadFactors'), 'false');
  assert.equal(await calculatedLine(area, 20), sheetFactors);
  await chooseEntry(area, 'MenuLoadFactors');
  assert.equal(await checked(area, 'MenuLoadFactors'), 'true');
  assert.equal(await calculatedLine(area, 20), currentCode);
  await area.reload();
  await area.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  assert.equal(await checked(area, 'MenuLoadFactors'), 'true');
  assert.equal(await calculatedLine(area, 20), currentCode);
  await chooseEntry(area, 'MenuLoadFactors');
  assert.equal(await checked(area, 'MenuLoadFactors'), 'false');
  assert.equal(await calculatedLine(area, 20), sheetFactors);
});

await check('a stored choice other than true or false: its default, and the error box says so', async () => {
  await area.evaluate(() => localStorage.setItem('deckslab.loadFactors.gb55001', 'yes'));
  await area.reload();
  await area.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const box = await errorBox(area);
  assert.equal(box.open, true);
  assert.equal(box.text, '浏览器存储中 loadFactors/gb55001 的值“yes”无效（应为 true 或 false），荷载分项系数取默认的 1.2/1.4.');
  await area.click('#ErrorOk');
  assert.equal(await checked(area, 'MenuLoadFactors'), 'false');
  assert.equal(await calculatedLine(area, 20), nativeLine(20));
  await area.evaluate(() => localStorage.removeItem('deckslab.loadFactors.gb55001'));
});

// Edit1..Edit14 and the fields they hold.
const fieldOptions = [['Edit1', 'B1'], ['Edit2', 'B2'], ['Edit3', 'B3'], ['Edit4', 'hs'], ['Edit5', 'hc'],
  ['Edit6', 'TK'], ['Edit7', 'L'], ['Edit14', 'Is'], ['Edit8', 'SDL'], ['Edit9', 'CONS'], ['Edit10', 'LIVE'],
  ['Edit11', 'fa'], ['Edit12', 'fc'], ['Edit13', 'Ec']];

await check('小数点用逗号: the fields and the sheet take a comma, kept over a reload', async () => {
  const withComma = (text) => text.replace('.', ',');
  await chooseEntry(area, 'MenuDecimalComma');
  assert.equal(await checked(area, 'MenuDecimalComma'), 'true');
  assert.deepEqual(await values(area, ['Edit6', 'Edit7', 'Edit12', 'Edit14']),
    [withComma(sampleRows[1][5]), '2,4', '11,9', withComma(sampleRows[1][6])]);
  await area.click('#Button1');
  const texts = await values(area, fieldOptions.map(([id]) => id));
  assert.equal(await value(area, 'Memo1') + '\n', execFileSync(nativeReport, ['--decimal-separator=,',
    ...fieldOptions.map(([, name], i) => `--${name}=${texts[i]}`)], { encoding: 'utf8' }));
  await area.reload();
  await area.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  assert.equal((await errorBox(area)).open, false);
  assert.equal(await checked(area, 'MenuDecimalComma'), 'true');
  assert.deepEqual(await values(area, ['Edit6', 'Edit7']), [withComma(sampleRows[1][5]), '2,4']);
  await chooseEntry(area, 'MenuDecimalComma');
  assert.deepEqual(await values(area, ['Edit6', 'Edit7']), [sampleRows[1][5], '2.4']);
});

// The dialog 补充验算参数…: its captions and texts, then `texts` typed over
// them (by input name) and the dialog closed with `button`.
async function editSupplementaryInputs(p, texts, button) {
  await chooseEntry(p, 'MenuSupplementaryInputs');
  const shown = await p.$$eval('#SupplementaryFields label', (ls) => ls.map((l) => [l.textContent, document.getElementById(l.htmlFor).value]));
  for (const [name, text] of Object.entries(texts)) {
    await p.$eval(`#Supplementary${name}`, (e) => { e.value = ''; });
    await p.type(`#Supplementary${name}`, text);
  }
  await p.click(`#Supplementary${button}`);
  assert.equal(await p.$eval('#SupplementaryDialog', (d) => d.open), false);
  return shown;
}

await check('补充验算: the block of deckslab-report --supplementary, its inputs from the dialog, kept over a reload', async () => {
  const sheet = native(`--table=${sampleTable}`);
  const withBlock = (...inputs) => native(`--table=${sampleTable}`, '--supplementary', ...inputs);
  assert.notEqual(withBlock('--P=20', '--Pa=100', '--Pb=300'), withBlock());
  assert.equal(await checked(area, 'MenuSupplementary'), 'false');
  await chooseEntry(area, 'MenuSupplementary');
  assert.equal(await checked(area, 'MenuSupplementary'), 'true');
  const captions = await editSupplementaryInputs(area, { P: '20', Pa: '100', Pb: '300' }, 'Ok');
  assert.deepEqual(captions, [['混凝土抗拉强度设计值ft(MPa)', ''], ['纵向剪切粘结系数m(N/mm2)', ''],
    ['纵向剪切粘结系数k(N/mm2)', ''], ['集中荷载设计值P(kN)', ''], ['集中荷载作用面边长Pa(mm)', ''],
    ['集中荷载作用面边长Pb(mm)', '']]);
  await area.click('#Button1');
  assert.equal(await value(area, 'Memo1') + '\n', withBlock('--P=20', '--Pa=100', '--Pb=300'));
  // 取消 keeps the texts the logic holds.
  const kept = await editSupplementaryInputs(area, { P: '50' }, 'Cancel');
  assert.deepEqual(kept.slice(3).map(([, text]) => text), ['20', '100', '300']);
  await area.click('#Button1');
  assert.equal(await value(area, 'Memo1') + '\n', withBlock('--P=20', '--Pa=100', '--Pb=300'));
  // The choice outlives the page; the inputs, as the desktop's, do not.
  await area.reload();
  await waitReady(area);
  assert.equal(await checked(area, 'MenuSupplementary'), 'true');
  await area.click('#Button1');
  assert.equal(await value(area, 'Memo1') + '\n', withBlock());
  await chooseEntry(area, 'MenuSupplementary');
  assert.equal(await checked(area, 'MenuSupplementary'), 'false');
  await area.click('#Button1');
  assert.equal(await value(area, 'Memo1') + '\n', sheet);
});

await area.evaluate(() => localStorage.clear());  // the later pages start as a first visit does
await area.close();


// --- the inputs files, the project block and the notices ---------------------

const optionKeys = ['B1', 'B2', 'B3', 'hs', 'hc', 'TK', 'L', 'Is', 'SDL', 'CONS', 'LIVE', 'fa', 'fc', 'Ec'];
const inputs = await openPage(pageUrl);
const inputsFolder = join(work, 'inputs');
const inputsSession = await inputs.createCDPSession();
await inputsSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: inputsFolder });
async function openInputsFile(p, path) {
  const [chooser] = await Promise.all([p.waitForFileChooser(), chooseEntry(p, 'MenuOpenInputs')]);
  await chooser.accept([path]);
  await new Promise((done) => setTimeout(done, 200));  // the file is read asynchronously
}
async function downloaded(name) {
  const file = join(inputsFolder, name);
  for (let wait = 0; wait < 50 && !existsSync(file); ++wait) await new Promise((done) => setTimeout(done, 100));
  const text = readFileSync(file, 'utf8');
  rmSync(file);
  return text;
}
const chosenModel = (p) => p.$eval('#ComboBox1', (list) => list.selectedIndex);
// deckslab-report over the page's fields as they stand: standard output and error.
async function nativeRunOf(p, ...options) {
  const fields = await values(p, fieldIds);
  const args = [`--table=${sampleTable}`, ...options, ...optionKeys.map((k, i) => `--${k}=${fields[i]}`)];
  return spawnSync(nativeReport, args, { encoding: 'utf8' });
}

await check('打开输入… sets the fields to the file\'s texts exactly, chooses the model, takes the load factors and the block', async () => {
  const file = join(work, '楼板.deckslab');
  writeFileSync(file, `# a slab\nTK=0.80\nhc=85\nIs=149.040\nmodel=${sampleRows[3][0]}\nload_factors=1.3,1.5\r\n`
    + 'supplementary=on\nP=20\nPa=100\nPb=300\n');
  await openInputsFile(inputs, file);
  assert.equal((await errorBox(inputs)).open, false);
  assert.deepEqual(await values(inputs, ['Edit6', 'Edit5', 'Edit14']), ['0.80', '85', '149.040']);
  assert.equal(await chosenModel(inputs), 2);
  // Chosen without running the selection: the other deck fields keep entry 0's numbers.
  assert.deepEqual(await values(inputs, ['Edit1', 'Edit2', 'Edit3', 'Edit4']), sampleRows[1].slice(1, 5));
  assert.equal(await checked(inputs, 'MenuLoadFactors'), 'true');
  assert.equal(await checked(inputs, 'MenuSupplementary'), 'true');
  await inputs.click('#Button1');
  const block = ['--supplementary', '--P=20', '--Pa=100', '--Pb=300'];
  assert.equal(await value(inputs, 'Memo1') + '\n', (await nativeRunOf(inputs, '--load-factors=1.3,1.5', ...block)).stdout);

  // Another pair: the message names it, and the choice stays.
  writeFileSync(file, 'load_factors=1.35,1.4\n');
  await openInputsFile(inputs, file);
  const message = await inputs.$eval('#MessageBox', (d) => ({ open: d.open, text: d.querySelector('#MessageText').textContent }));
  assert.equal(message.open, true);
  assert.match(message.text, /γG=1\.35, γQ=1\.4/);
  await inputs.click('#MessageOk');
  assert.equal(await checked(inputs, 'MenuLoadFactors'), 'true');
  assert.equal(await checked(inputs, 'MenuSupplementary'), 'true');  // not in that file: as it was

  writeFileSync(file, 'supplementary=off\n');
  await openInputsFile(inputs, file);
  assert.equal(await checked(inputs, 'MenuSupplementary'), 'false');
  assert.equal(await inputs.evaluate(() => localStorage.getItem('deckslab.supplementary')), 'false');
});

await check('a malformed inputs file: the error box names the file and the line, nothing changes', async () => {
  const before = await values(inputs, fieldIds);
  const model = await chosenModel(inputs);
  const cases = [['unknown.deckslab', 'hc=90\nspan=3\n', 2], ['noequals.deckslab', 'hc=90\n\nLIVE 3\n', 3],
    ['twice.deckslab', 'hc=90\nmodel=x\nhc=95\n', 3]];
  for (const [name, text, line] of cases) {
    writeFileSync(join(work, name), text);
    await openInputsFile(inputs, join(work, name));
    const box = await errorBox(inputs);
    assert.equal(box.open, true, name);
    assert.ok(box.text.includes(`${name}”第 ${line} 行：`), box.text);
    await inputs.click('#ErrorOk');
    assert.deepEqual(await values(inputs, fieldIds), before, name);
    assert.equal(await chosenModel(inputs), model, name);
  }
});

await check('计算书信息… and 保存输入…: the download holds every input; opened again, the same sheet', async () => {
  await chooseEntry(inputs, 'MenuProjectInfo');
  assert.equal(await inputs.$eval('#ProjectBox', (d) => d.open), true);
  await inputs.type('#project_name', '示例办公楼');
  await inputs.type('#member', 'B-3');
  await inputs.click('#ProjectOk');
  await inputs.$eval('#Edit10', (e) => { e.value = '3.50'; });
  await chooseEntry(inputs, 'MenuSaveInputs');
  const text = await downloaded('输入.deckslab');
  assert.ok(!text.includes('\r'));
  const keys = Object.fromEntries(text.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split(/=(.*)/s).slice(0, 2)));
  assert.deepEqual(optionKeys.map((k) => keys[k]), await values(inputs, fieldIds));
  assert.equal(keys.project_name, '示例办公楼');
  assert.equal(keys.member, 'B-3');
  // The file opened above chose t=1.2 with TK=0.80: the fields are not that
  // model's, so no model is written.
  assert.equal(keys.model, undefined);
  assert.equal(keys.table, 'SECTION.TXT');
  assert.equal(keys.load_factors, '1.3,1.5');
  await inputs.click('#Button1');
  const sheet = await value(inputs, 'Memo1');

  // A cancelled dialog keeps the items; another page opening the file gets them all.
  await chooseEntry(inputs, 'MenuProjectInfo');
  await inputs.$eval('#project_name', (e) => { e.value = '别的'; });
  await inputs.click('#ProjectCancel');
  const other = await openPage(pageUrl);
  const saved = join(work, 'saved.deckslab');
  writeFileSync(saved, text);
  await openInputsFile(other, saved);
  assert.deepEqual(await values(other, fieldIds), await values(inputs, fieldIds));
  assert.equal(await chosenModel(other), 0);  // the start-up choice: the file names none
  await other.click('#Button1');
  assert.equal(await value(other, 'Memo1'), sheet);
  await chooseEntry(other, 'MenuProjectInfo');
  assert.deepEqual(await other.$$eval('#ProjectItems input', (edits) => edits.map((e) => [e.id, e.value])), [
    ['project_name', '示例办公楼'], ['project_number', ''], ['member', 'B-3'], ['designer', ''], ['checker', ''],
    ['approver', '']]);
  await other.close();
});

await check('输入提示… is enabled after a run with notices, counts them and lists those of deckslab-report', async () => {
  await inputs.$eval('#Edit5', (e) => { e.value = '80'; });
  await inputs.click('#Button1');
  const entry = () => inputs.$eval('#MenuNotices', (i) => [i.textContent, i.getAttribute('aria-disabled')]);
  assert.deepEqual(await entry(), ['输入提示…', 'true']);
  await chooseEntry(inputs, 'MenuNotices');  // disabled: nothing opens
  assert.equal(await inputs.$eval('#MessageBox', (d) => d.open), false);
  await inputs.keyboard.press('Escape');

  await inputs.$eval('#Edit5', (e) => { e.value = '45'; });
  await inputs.click('#Button1');
  const cli = await nativeRunOf(inputs, '--load-factors=1.3,1.5');
  assert.match(cli.stderr, /^提示：.*hc/);
  const notices = cli.stderr.trimEnd().split('\n');
  assert.deepEqual(await entry(), [`输入提示（${notices.length} 条）…`, 'false']);
  await chooseEntry(inputs, 'MenuNotices');
  const shown = await inputs.$eval('#MessageBox', (d) => [d.open, d.querySelector('#MessageText').textContent]);
  assert.deepEqual(shown, [true, notices.join('\n')]);
  await inputs.click('#MessageOk');
  // The count under the report, without the menu; a click lists them.
  assert.deepEqual(await inputs.$eval('#NoticesLabel', (l) => [l.hidden, l.textContent]),
    [false, `本次计算有 ${notices.length} 条输入提示，须核对（点击查看）`]);
  await inputs.click('#NoticesLabel');
  assert.deepEqual(await inputs.$eval('#MessageBox', (d) => [d.open, d.querySelector('#MessageText').textContent]),
    [true, notices.join('\n')]);
  await inputs.click('#MessageOk');
});

// The book's text without what depends on the moment of printing: the page
// footers, the time of writing and the date of the project block.
function bookText(pages) {
  return withoutBlanks(pages.join('\n').split('\n')
    .filter((l) => !/^(第 \d+ 页 共 \d+ 页|编制时间：.*|日期：.*)$/.test(l.trim())).join(''));
}

await check('the printed book of a run is the book of deckslab-report --pdf: first page, sheet, signatures', async () => {
  // The last run above: the project items, 1.3/1.5, hc = 45 with its notices.
  const fields = await values(inputs, fieldIds);
  const nativePdf = join(work, 'native-front.pdf');
  execFileSync(nativeReport, ['--table=SECTION.TXT', `--entry=${await chosenModel(inputs)}`, '--load-factors=1.3,1.5',
    '--project-name=示例办公楼', '--member=B-3', `--pdf=${nativePdf}`, ...optionKeys.map((k, i) => `--${k}=${fields[i]}`)],
  { cwd: join(sourceDir, 'examples'), stdio: 'ignore' });
  const nativePages = execFileSync('pdftotext', ['-raw', nativePdf, '-'], { encoding: 'utf8' }).split('\f');
  const printed = await printBook(inputs, join(work, 'front.pdf'));
  const text = bookText(printed);
  assert.match(text, /工程名称：示例办公楼.*构件：B-3.*γG=1\.3,γQ=1\.5（GB55001-2021）.*验算结论.*提示：.*计算书/);
  assert.equal(text, bookText(nativePages));
  assert.ok(!text.includes('报告区内容经手工修改'));

  await inputs.$eval('#Memo1', (memo) => memo.append('\n用户加的行'));
  const edited = (await printBook(inputs, join(work, 'edited.pdf')))[0].split('\n').filter((l) => !l.startsWith('第 '));
  assert.deepEqual(edited.slice(0, 2), ['组合楼板计算书', '报告区内容经手工修改']);
  await inputs.click('#Button1');
});

await check('typed m and k outlive a model choice and say so; a 计算 stopped on a bad field leaves the book of the sheet, told in red', async () => {
  const source = (name) => inputs.$eval(`#Supplementary${name}Source`, (e) => e.textContent);
  await editSupplementaryInputs(inputs, { m: '184', k: '0.053' }, 'Ok');
  await chooseModel(inputs, 2);
  const shown = await editSupplementaryInputs(inputs, {}, 'Cancel');
  assert.deepEqual(shown.slice(1, 3).map(([, text]) => text), ['184', '0.053']);
  assert.deepEqual([await source('m'), await source('k'), await source('P')], ['输入', '输入', '输入文件']);

  await inputs.click('#Button1');
  const sheet = await value(inputs, 'Memo1');
  const before = withoutBlanks((await printBook(inputs, join(work, 'run.pdf')))[0]);
  assert.ok(!before.includes('当前输入已修改'));
  await inputs.$eval('#Edit7', (e) => { e.value = '2.4m'; });
  await inputs.click('#Button1');
  await inputs.click('#ErrorOk');
  assert.equal(await value(inputs, 'Memo1'), sheet);
  const stale = withoutBlanks((await printBook(inputs, join(work, 'stale.pdf')))[0]);
  assert.match(stale, /当前输入已修改，未重新计算；本计算书按上次计算的输入（最近一次计算中止：'2\.4m'/);
  assert.equal(stale.split('当前输入已修改').length, 2);  // once
  assert.ok(!stale.includes('计算中止，验算未完成'));
  assert.equal(stale.split("'2.4m'").length, 2);  // only in the note: the inputs are the run's
  assert.ok(stale.includes('楼板跨度L2.4m'), stale);
  await inputs.$eval('#Edit7', (e) => { e.value = '2.4'; });
  await editSupplementaryInputs(inputs, { m: '', k: '' }, 'Ok');
});

// After a 计算 on `p`: its sheet is the one deckslab-report prints for the
// sample's model chosen, the choices the earlier pages left in the
// browser's storage and `options`. Returns the command's arguments.
async function assertSheetOfNative(p, options) {
  const kept = [...((await checked(p, 'MenuLoadFactors')) === 'true' ? ['--load-factors=1.3,1.5'] : []),
    ...((await checked(p, 'MenuSupplementary')) === 'true' ? ['--supplementary'] : [])];
  const args = ['--table=SECTION.TXT', `--entry=${await chosenModel(p)}`, ...kept, ...options];
  assert.equal(await value(p, 'Memo1') + '\n', execFileSync(nativeReport, args,
    { cwd: join(sourceDir, 'examples'), encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  return args;
}

// As assertSheetOfNative, and the printed book is that of --pdf. Returns
// the book's text, as bookText gives it.
async function assertSheetAndBookOfNative(p, name, options) {
  const args = await assertSheetOfNative(p, options);
  const examples = join(sourceDir, 'examples');
  const nativePdf = join(work, `${name}-native.pdf`);
  execFileSync(nativeReport, [...args, `--pdf=${nativePdf}`], { cwd: examples, stdio: 'ignore' });
  const text = bookText(await printBook(p, join(work, `${name}.pdf`)));
  assert.equal(text, bookText(execFileSync('pdftotext', ['-raw', nativePdf, '-'], { encoding: 'utf8' }).split('\f')));
  return text;
}

// C30, S350 and HRB400 from the dialog 材料…: the fields filled as the
// options fill them (fc 14.3, Ec 30000, fa 300), still editable; the book of
// a run after fc was typed over is the book of deckslab-report --pdf with the
// same grades and --fc. A deck steel grade TK refuses is said, not taken.
// 确定 of 材料…: a dialog's close event comes in a task of its own, after the
// click; a task queued behind it runs once the choice has been taken.
async function closeMaterials(p) {
  await p.click('#MaterialOk');
  await p.evaluate(() => new Promise((done) => setTimeout(done, 0)));
}

await check('材料…: the grades fill the fields as deckslab-report --concrete --deck-steel --rebar do, and the book names them', async () => {
  const graded = await openPage(pageUrl);
  await chooseEntry(graded, 'MenuMaterials');
  assert.deepEqual(await graded.$$eval('#MaterialFields label', (ls) => ls.map((l) => l.textContent)),
    ['混凝土强度等级', '压型钢板钢材牌号', '钢筋牌号']);
  assert.deepEqual(await graded.$eval('#Material_concrete', (s) => [s.options[0].text, s.options[1].text, s.value]),
    ['（不选）', 'C20', '']);
  await graded.select('#Material_concrete', 'C30');
  await graded.select('#Material_deck_steel', 'S350');
  await graded.select('#Material_rebar', 'HRB400');
  await closeMaterials(graded);
  assert.deepEqual(await values(graded, ['Edit11', 'Edit12', 'Edit13']), ['300', '14.3', '30000']);

  await graded.$eval('#Edit12', (e) => { e.value = '13'; });
  await graded.click('#Button1');
  const text = await assertSheetAndBookOfNative(graded, 'graded', ['--concrete=C30', '--deck-steel=S350',
    '--rebar=HRB400', '--fc=13']);
  assert.match(text, /材料：混凝土强度等级C30.*fc=13（已修改）.*材料：压型钢板钢材牌号S350.*钢板强度设计值fa300/);

  await graded.$eval('#Edit6', (e) => { e.value = '1.8'; });
  await chooseEntry(graded, 'MenuMaterials');
  assert.equal(await graded.$eval('#Material_concrete', (s) => s.value), 'C30');
  await graded.select('#Material_deck_steel', 'S550');
  await closeMaterials(graded);
  const refused = await errorBox(graded);
  assert.equal(refused.open, true);
  assert.match(refused.text, /压型钢板钢材牌号 S550 未选用：TK=1\.8 mm 不在 S550 钢材的厚度范围 0\.6～1\.5 mm 内/);
  await graded.click('#ErrorOk');
  assert.deepEqual(await values(graded, ['Edit11', 'Edit12']), ['300', '13']);
  await graded.close();
});

// 支承与配筋… from the keyboard (Shift+F10, its letter O, the first list
// focused): the deck continuous over two beams with lb and ri gives the
// sheet and the book of deckslab-report --deck-spans=2 --bearing
// --corner-radius --support; a lb that is no number is kept, and 计算 names
// it and leaves the sheet. 取消 (Escape) changes nothing.
async function closeSupports(p, how = 'ok') {
  if (how === 'ok') await p.click('#SupportsOk');
  else await p.keyboard.press('Escape');
  await p.evaluate(() => new Promise((done) => setTimeout(done, 0)));
}

await check('支承与配筋…: the deck as carried gives the sheet and book of deckslab-report --deck-spans --bearing', async () => {
  const carried = await openPage(pageUrl);
  await chooseByLetter(carried, 'O');
  assert.equal(await carried.$eval('#SupportsDialog', (d) => d.open), true);
  assert.equal(await carried.evaluate(() => document.activeElement.id), 'Supports_deck_spans');
  assert.equal(await carried.$eval('#Supports_construction legend', (l) => l.textContent), '施工阶段支承');
  assert.deepEqual(await carried.$$eval('#Supports_construction label', (ls) => ls.map((l) => l.textContent)),
    ['压型钢板', '临时支撑', '支承长度lb(mm)', '内弯角半径ri(mm)', '支承梁', '负弯矩截面']);
  assert.deepEqual(await carried.$$eval('#Supports_props option', (os) => os.map((o) => o.text)),
    ['无', '每跨一道（L/2）', '每跨两道（L/3、2L/3）']);
  assert.equal(await carried.$eval('#Supports_hogging_modulus', (o) => o.textContent), '按毛截面');  // the sample has no W-ef
  await carried.keyboard.press('ArrowDown');  // 连续两跨
  await carried.keyboard.press('Tab');
  await carried.keyboard.press('Tab');
  await carried.keyboard.type('60');
  await carried.keyboard.press('Tab');
  await carried.keyboard.type('0.5');
  await carried.select('#Supports_support', '1');  // 混凝土梁
  if (screenshot) await carried.screenshot({ path: besideScreenshot('-supports.png') });
  await closeSupports(carried);

  await carried.click('#Button1');
  const sheet = await value(carried, 'Memo1');
  assert.ok(sheet.includes('施工阶段支承：压型钢板连续两跨'), sheet);
  const text = await assertSheetAndBookOfNative(carried, 'carried', ['--deck-spans=2', '--bearing=60',
    '--corner-radius=0.5', '--support=concrete']);
  assert.match(text, /支承长度lb=60mm，内弯角半径ri=0\.5mm/);

  await chooseEntry(carried, 'MenuSupports');
  assert.equal(await carried.$eval('#Supports_deck_spans', (s) => s.value), '1');
  await carried.$eval('#Supports_deck_spans', (s) => { s.value = '0'; });
  await closeSupports(carried, 'escape');
  await chooseEntry(carried, 'MenuSupports');
  assert.equal(await carried.$eval('#Supports_deck_spans', (s) => s.value), '1');
  await carried.$eval('#Supports_bearing', (e) => { e.value = '6o'; });
  await closeSupports(carried);
  assert.equal((await errorBox(carried)).open, false);  // kept as typed, as the block's inputs are
  await carried.click('#Button1');
  const refused = await errorBox(carried);
  assert.equal(refused.open, true);
  assert.equal(refused.text, "施工阶段支承参数“支承长度lb(mm)”不是数值：'6o'");
  await carried.click('#ErrorOk');
  assert.equal(await value(carried, 'Memo1'), sheet);
  await carried.close();
});

// 支承与配筋…'s second group, 使用阶段: the slab continuous over three
// spans with its top bars gives the sheet of deckslab-report --continuous=3
// --top-bar --cover. (Not the book: its longer conclusions table breaks
// across the first page in the browser, which repeats the table's head,
// where the native PDF does not break.)
await check('支承与配筋…: the slab continuous in use gives the sheet of deckslab-report --continuous --top-bar', async () => {
  const continuous = await openPage(pageUrl);
  await chooseEntry(continuous, 'MenuSupports');
  assert.equal(await continuous.$eval('#Supports_use legend', (l) => l.textContent), '使用阶段');
  assert.deepEqual(await continuous.$$eval('#Supports_use label', (ls) => ls.map((l) => l.textContent)),
    ['使用阶段', '支座上部钢筋直径d(mm)', '间距s(mm)', '保护层厚度c(mm)', '准永久值系数ψq（空：0.5，办公楼）', '环境类别',
      '年平均相对湿度(%)', '支座弯矩调幅(%)', '钢筋、混凝土（材料…）']);
  assert.deepEqual(await continuous.$$eval('#Supports_exposure option', (os) => os.map((o) => o.text)),
    ['一', '二a', '二b', '三a', '三b']);
  await continuous.select('#Supports_continuous', '2');  // 按连续三跨
  await continuous.$eval('#Supports_top_bar_diameter', (e) => { e.value = '10'; });
  await continuous.$eval('#Supports_top_bar_spacing', (e) => { e.value = '150'; });
  await continuous.$eval('#Supports_cover', (e) => { e.value = '20'; });
  await closeSupports(continuous);
  await continuous.click('#Button1');
  const sheet = await value(continuous, 'Memo1');
  assert.ok(sheet.includes('连续板支座验算（使用阶段按连续三跨）'), sheet);
  await assertSheetOfNative(continuous, ['--continuous=3', '--top-bar=10@150', '--cover=20']);
  await continuous.close();
});

await check('a report that holds no run prints as it stands: no first page, no signatures', async () => {
  const fresh = await openPage(pageUrl);
  await fresh.$eval('#Memo1', (memo) => memo.append('只有这一行'));
  const pages = await printBook(fresh, join(work, 'plain.pdf'));
  assert.equal(pages.length, 1);
  assert.deepEqual(pages[0].split('\n').filter((l) => l.trim() && !l.startsWith('编制时间：')).sort(),
    ['第 1 页 共 1 页', '组合楼板计算书', '只有这一行'].sort());
  await fresh.close();
});

await inputsSession.detach();
await inputs.evaluate(() => localStorage.clear());
await inputs.close();

await page.close();

await check('a comma language: the first visit writes its comma, the stored choice wins, files open in either mode', async () => {
  const german = await openPage(pageUrl, 'de-DE');
  assert.equal((await errorBox(german)).open, false);
  const models = await german.$$eval('#ComboBox1 option', (os) => os.map((o) => o.textContent));
  assert.deepEqual(models, sampleRows.slice(1).map((r) => r[0]));
  assert.equal(await checked(german, 'MenuDecimalComma'), 'true');
  const withComma = (text) => text.replace('.', ',');
  assert.deepEqual(await values(german, sixFieldIds), sampleRows[1].slice(1).map(withComma));
  assert.deepEqual(await values(german, ['Edit7', 'Edit12']), ['2,4', '11,9']);
  await german.click('#Button1');
  assert.equal(await value(german, 'Memo1') + '\n', native(`--table=${sampleTable}`, '--decimal-separator=,'));

  // A point is no decimal separator here: refused, as deckslab-report refuses it.
  await german.$eval('#Edit13', (e) => { e.value = '28.000'; });
  await german.click('#Button1');
  const refused = spawnSync(nativeReport, ['--decimal-separator=,', '--Ec=28.000'], { encoding: 'utf8' });
  assert.equal(refused.status, 1);
  assert.deepEqual(await errorBox(german), {
    open: true, title: '组合楼板(Korvax)', text: refused.stderr.trimEnd().split('\n').at(-1), buttons: ['确定'],
  });
  await german.click('#ErrorOk');
  await german.$eval('#Edit13', (e) => { e.value = '28000'; });

  // Saved with the comma, the inputs open with the same numbers under the point.
  const typed = await values(german, fieldIds);
  const session = await german.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: inputsFolder });
  await chooseEntry(german, 'MenuSaveInputs');
  const text = await downloaded('输入.deckslab');
  await session.detach();
  assert.ok(text.includes('\nL=2,4\n') && text.includes('\ndecimal_separator=,\n'), text);

  // The user's choice of the point wins over the language from then on.
  await chooseEntry(german, 'MenuDecimalComma');
  await german.reload();
  await waitReady(german);
  assert.equal(await checked(german, 'MenuDecimalComma'), 'false');
  assert.deepEqual(await values(german, ['Edit6', 'Edit7']), [sampleRows[1][5], '2.4']);
  const saved = join(work, 'comma.deckslab');
  writeFileSync(saved, text);
  await openInputsFile(german, saved);
  assert.equal((await errorBox(german)).open, false);
  assert.deepEqual(await values(german, fieldIds), typed.map((t) => t.replace(',', '.')));
  await german.click('#Button1');
  assert.equal(await value(german, 'Memo1') + '\n', sheetOf());
  await german.evaluate(() => localStorage.clear());
  await german.close();
});

await check('after 计算 the first failure is in view at every window size, on a second 计算 too', async () => {
  for (const viewport of [{ width: 1050, height: 585 }, { width: 800, height: 600 }, { width: 400, height: 800 }]) {
    const sized = await openPage(pageUrl, undefined, viewport);
    await sized.click('#Button1');  // the report already filled, in view from its top
    await sized.$eval('#Edit10', (e) => { e.value = '10'; });
    await sized.click('#Button1');
    const place = await sized.$eval('#Memo1', (memo) => {
      const line = memo.querySelector('.failure').getBoundingClientRect();
      const area = memo.getBoundingClientRect();
      return { scrolled: memo.scrollTop, inView: line.top >= area.top && line.bottom <= area.bottom };
    });
    assert.ok(place.scrolled > 0 && place.inView, `${viewport.width}x${viewport.height}: ${JSON.stringify(place)}`);
    if (screenshot && viewport.width === 400) await sized.screenshot({ path: besideScreenshot('-400.png') });
    await sized.close();
  }
});

await check('browser zoom enlarges the window; only a smaller window scales it down', async () => {
  const zoomed = await openPage(pageUrl);
  const buttonWidth = () => zoomed.$eval('#Button1', (b) => b.getBoundingClientRect().width);
  assert.equal(await buttonWidth(), 81);
  // Zoomed to 200 %: the same window, half as many CSS pixels, each two of
  // the screen's. The window keeps its CSS size, so it shows twice as large.
  await zoomed.setViewport({ width: 525, height: 293, deviceScaleFactor: 2 });
  await zoomed.waitForFunction(() => devicePixelRatio === 2);
  assert.equal(await buttonWidth(), 81);
  // Back to 100 % in a window made smaller: scaled down to fit it.
  await zoomed.setViewport({ width: 600, height: 400, deviceScaleFactor: 1 });
  await zoomed.waitForFunction(() => devicePixelRatio === 1);
  // The fit follows the resize in a later frame: wait for it, then measure.
  const fitted = 81 * 600 / 1050;
  await zoomed.waitForFunction((width) => Math.abs(document.querySelector('#Button1').getBoundingClientRect().width - width) < 1,
    { timeout: 5000 }, fitted).catch(() => {});
  assert.ok(Math.abs(await buttonWidth() - fitted) < 1, String(await buttonWidth()));
  await zoomed.close();
});

await check('an 800 pixel wide window shows the whole window scaled down, 计算 included', async () => {
  const narrow = await openPage(pageUrl, undefined, { width: 800, height: 600 });
  assert.equal(await narrow.evaluate(() => document.documentElement.scrollWidth), 800);
  const box = await (await narrow.$('#Button1')).boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 800 && box.y + box.height <= 600, JSON.stringify(box));
  await narrow.click('#Button1');
  assert.equal(await value(narrow, 'Memo1') + '\n', sheetOf());
  if (screenshot) await narrow.screenshot({ path: besideScreenshot('-800.png') });
  await narrow.close();
});

// The build folder over http, as a static web server gives it: a fresh
// origin each time, so no service worker of an earlier one answers. Setting
// `rewrite(name, content)` changes what it serves.
async function serveBuild() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
    '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json' };
  const served = { missing: [], requested: new Map(), rewrite: (name, content) => content };
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html');
    served.requested.set(name, (served.requested.get(name) ?? 0) + 1);
    try {
      const content = served.rewrite(name, readFileSync(join(buildWeb, name.replace(/\.\.+/g, ''))));
      response.setHeader('Content-Type', types[extname(name)] ?? 'application/octet-stream');
      response.end(content);
    } catch {
      served.missing.push(name);
      response.statusCode = 404;
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return Object.assign(served, {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  });
}

await check('while the core loads: captions, default texts and a loading sign; the window is inert', async () => {
  const server = await serveBuild();
  const loading = await browser.newPage();
  await loading.setViewport({ width: 1050, height: 585 });
  await loading.setRequestInterception(true);
  let coreRequest;
  const coreRequested = new Promise((done) => {
    loading.on('request', (request) => {
      if (!request.url().endsWith('/deckslab-page.js')) request.continue();
      else done(coreRequest = request);
    });
  });
  try {
    await loading.goto(server.url, { waitUntil: 'domcontentloaded' });
    await coreRequested;
    const help = native('--help');
    const defaults = [...help.matchAll(/^ {2}--\w+=TEXT +.*, default "(.*)"$/gm)].map((m) => m[1]);
    assert.deepEqual(await values(loading, fieldIds), defaults);
    const captions = await Promise.all(labelIds.map((id) => loading.$eval(`#${id}`, (l) => l.textContent)));
    assert.equal(await loading.$eval('#Loading', (e) => e.checkVisibility() && e.textContent), '正在载入计算程序…');
    await loading.click('#Edit7');
    await loading.keyboard.type('9');
    await loading.click('#Button1');
    assert.equal(await value(loading, 'Edit7'), defaults[6]);
    assert.equal(await loading.evaluate(() => document.activeElement.id), '');
    if (screenshot) await loading.screenshot({ path: besideScreenshot('-loading.png') });

    coreRequest.continue();
    await waitReady(loading);
    assert.equal(await loading.$eval('#Loading', (e) => e.checkVisibility()), false);
    // The core writes the captions from its own table: the same as the page's.
    assert.deepEqual(await Promise.all(labelIds.map((id) => loading.$eval(`#${id}`, (l) => l.textContent))), captions);
    await loading.click('#Edit7');
    assert.equal(await loading.evaluate(() => document.activeElement.id), 'Edit7');
  } finally {
    await loading.close();
    await server.close();
  }
});

await check('served, the page installs as an app and computes with the network gone', async () => {
  const server = await serveBuild();
  let served;
  try {
    served = await openPage(server.url);
    console.log(`page load (http://, to a filled window): ${served.loadMilliseconds} ms`);
    assert.deepEqual(await values(served, sixFieldIds), sampleRows[1].slice(1));
    assert.deepEqual(served.problems, []);
    await served.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });

    const cdp = await served.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, '组合楼板');
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const iconSizes = await served.evaluate(async (icons) => Promise.all(icons.map(async ({ src }) => {
      const picture = await createImageBitmap(await (await fetch(src)).blob());
      return `${picture.width}x${picture.height}`;
    })), manifest.icons);
    assert.deepEqual(iconSizes, manifest.icons.map((icon) => icon.sizes));
    assert.deepEqual(server.missing, []);  // the icon of the tab among them: no favicon.ico asked for

    await server.close();
    await served.setOfflineMode(true);
    served.problems.length = 0;
    await served.reload();
    await waitReady(served);
    assert.deepEqual(served.problems, []);
    await served.click('#Button1');
    assert.equal(await value(served, 'Memo1') + '\n', sheetOf());
    await chooseEntry(served, 'MenuSpanTable');
    await tableComputed(served);
    assert.equal((await tableCells(served)).length, sampleRows.length, 'the table, computed offline');
    assert.ok(served.workers().length >= 1, 'in a worker');
    assert.deepEqual(served.problems, []);
  } finally {
    await served?.close();
    await server.close();
  }
});

await check('a first visit downloads each file once, the offline copy included', async () => {
  const server = await serveBuild();
  let first;
  try {
    first = await openPage(server.url);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const kept = await first.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
    assert.ok(kept >= 12, `${kept} files kept`);
    const twice = [...server.requested].filter(([, count]) => count > 1);
    assert.deepEqual(twice, [], JSON.stringify([...server.requested]));
  } finally {
    await first?.close();
    await server.close();
  }
});

await check('a rebuilt page replaces the kept one once the old page is closed', async () => {
  const server = await serveBuild();
  const cacheNames = (page) => page.evaluate(() => caches.keys());
  const title = (page) => page.evaluate(() => document.title);
  let page = await openPage(server.url);
  try {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const [oldCache] = await cacheNames(page);
    const oldTitle = await title(page);
    // The rebuild: another page, so the build names another cache.
    server.rewrite = (name, content) => name === '/service-worker.js' ? content.toString().replace(oldCache, 'deckslab-rebuilt')
      : name === '/index.html' ? content.toString().replace('<title>', '<title>rebuilt ') : content;
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      while (!registration.waiting) await new Promise((done) => setTimeout(done, 50));
    });
    await page.reload();  // the open page keeps its version
    await waitReady(page);
    assert.equal(await title(page), oldTitle);
    await page.close();
    page = await openPage(server.url);
    assert.equal(await title(page), `rebuilt ${oldTitle}`);
    assert.deepEqual(await cacheNames(page), ['deckslab-rebuilt']);
  } finally {
    await page.close();
    await server.close();
  }
});

await browser.close();
rmSync(work, { recursive: true, force: true });
console.log(`page: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
