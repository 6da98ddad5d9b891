// The page around the core: it fits the window to the browser's, prints the
// calculation book, keeps the page working offline when served, and wires
// the elements' events to the window's handlers in the core (bindings.cpp),
// which does the rest: it reads and writes the elements.
'use strict';

const element = (id) => document.getElementById(id);

// The client area's design size; a smaller browser window scales it down.
const designWidth = 1050;
const designHeight = 585;

function fitWindow() {
  const fit = Math.min(1, window.innerWidth / designWidth, window.innerHeight / designHeight);
  document.documentElement.style.setProperty('--fit', String(fit));
}

// The sheet ends each line of a failed check, and only those, with this mark.
const failureMark = '★★★';

// The report area's lines as the desktop's book takes them: each line ends
// in "\n", a last line without one counts too, so "" has no line.
function reportLines() {
  const memo = element('Memo1');
  const lines = ('value' in memo ? memo.value : memo.innerText).split('\n');
  if (lines.at(-1) === '') lines.pop();
  return lines;
}

const twoDigits = (n) => String(n).padStart(2, '0');

// The book's date and time of writing, local, as yyyy-MM-dd HH:mm.
function writtenText(when) {
  return `编制时间：${when.getFullYear()}-${twoDigits(when.getMonth() + 1)}-${twoDigits(when.getDate())} `
    + `${twoDigits(when.getHours())}:${twoDigits(when.getMinutes())}`;
}

// Fills the printed book (index.html, page.css) from the report area as it
// is now, edits included.
function fillBook(when) {
  element('BookWritten').textContent = writtenText(when);
  element('BookLines').replaceChildren(...reportLines().map((line) => {
    const row = document.createElement('div');
    row.textContent = line;
    if (line.endsWith(failureMark)) row.className = 'failure';
    return row;
  }));
}

// Served over http(s), the page installs as an app and works offline: the
// manifest describes the app, the service worker keeps every file of the
// page. From a folder (file://) a browser fetches neither, and the page
// needs neither there.
function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('service-worker.js').catch((error) => console.warn('offline copy:', error));
}

// The core, one script with the wasm inside, loaded after the window shows
// so its captions, texts and the loading sign are there from the start.
function loadCore() {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'deckslab-page.js';
    script.onload = () => resolve(createDeckslabPage());
    script.onerror = () => reject(new Error('deckslab-page.js did not load'));
    document.body.append(script);
  });
}

function start(core) {
  const tableFile = element('TableFile');

  element('ErrorBox').addEventListener('close', () => core.ErrorBoxClose());
  core.FormCreate(decimalSeparatorOf(navigator.language));
  core.FormShow();
  element('Button1').addEventListener('click', () => core.Button1Click());
  element('ComboBox1').addEventListener('change', () => core.ComboBox1Change());
  element('Image2').addEventListener('click', () => core.Image2Click());
  // 载入表格 asks for the table file; choosing nothing fires no change.
  element('Button2').addEventListener('click', () => tableFile.click());
  tableFile.addEventListener('change', async () => {
    const file = tableFile.files[0];
    tableFile.value = '';  // so that choosing the same file again loads it again
    if (!file) return;
    let bytes = null;  // a file that cannot be read fails to open, as a missing one
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {}
    core.Button2Click(file.name, bytes);
  });
  element('Form203').inert = false;
  element('Loading').hidden = true;
  document.documentElement.dataset.ready = 'true';
}

// The decimal separator of the browser's language, as the desktop takes its
// regional settings': one ASCII character, otherwise '.'.
function decimalSeparatorOf(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return part && /^[!-~]$/.test(part.value) ? part.value : '.';
}

fitWindow();
window.addEventListener('resize', fitWindow);
window.addEventListener('beforeprint', () => fillBook(new Date()));
// The logo is a link: Enter and Space open it, as a click does.
element('Image2').addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' && event.key !== ' ') return;
  event.preventDefault();
  event.target.click();
});
offerInstall();
loadCore().then(start).catch((error) => {
  element('Loading').textContent = `计算程序载入失败：${error.message}`;
  throw error;
});
