// The page around the core: it fits the window to the browser's, prints the
// calculation book, keeps the page working offline when served, keeps the
// report area and its context menu, and wires the elements' events and the
// menu's entries to the window's handlers in the core (bindings.cpp), which
// does the rest: it reads and writes the elements.
'use strict';

const element = (id) => document.getElementById(id);

// The client area's design size; a smaller browser window scales it down.
const designWidth = 1050;
const designHeight = 585;

// The browser's zoom: it changes devicePixelRatio, a resized window does
// not. Measured against the ratio the page started with, so a page opened
// already zoomed takes that zoom as its own size.
const startRatio = window.devicePixelRatio || 1;

// Fits the window to the browser's window as it would be without zoom, so
// that zooming in enlarges the page (and scrolls it) rather than the fit
// shrinking it back to the same size.
function fitWindow() {
  const zoom = (window.devicePixelRatio || 1) / startRatio;
  const fit = Math.min(1, (window.innerWidth * zoom) / designWidth, (window.innerHeight * zoom) / designHeight);
  document.documentElement.style.setProperty('--fit', String(fit));
}

// The sheet ends each line of a failed check, and only those, with this
// mark: the core's, once it is loaded (the report area is empty before).
let failureMark = null;

// The report area's lines as the desktop's book takes them: each line ends
// in "\n", a last line without one counts too, so "" has no line.
function reportLines() {
  const memo = element('Memo1');
  const lines = ('value' in memo ? memo.value : memo.innerText).split('\n');
  if (lines.at(-1) === '') lines.pop();
  return lines;
}

const twoDigits = (n) => String(n).padStart(2, '0');

// A day as the book writes it, local: yyyy-MM-dd.
const dateText = (when) => `${when.getFullYear()}-${twoDigits(when.getMonth() + 1)}-${twoDigits(when.getDate())}`;

// The book's date and time of writing, local, as yyyy-MM-dd HH:mm.
const writtenText = (when) => `编制时间：${dateText(when)} ${twoDigits(when.getHours())}:${twoDigits(when.getMinutes())}`;

// What the book shows around the report, from the core once it is loaded
// (BookFrontPage in bindings.cpp): null while no run's sheet is in the report.
let bookFrontPage = () => null;

function textElement(tag, text, classes = []) {
  const made = document.createElement(tag);
  made.textContent = text;
  made.classList.add(...classes);
  return made;
}

// A table of the first page, its columns in the shares of the line the core
// gives them.
function frontTable({ header, widths, rows }) {
  const table = document.createElement('table');
  const columns = document.createElement('colgroup');
  columns.append(...widths.map((share) => {
    const column = document.createElement('col');
    column.style.width = `${share * 100}%`;
    return column;
  }));
  const head = document.createElement('tr');
  head.append(...header.map((cell) => textElement('th', cell)));
  const body = rows.map(({ cells, fails }) => {
    const row = document.createElement('tr');
    if (fails) row.className = 'failure';
    row.append(...cells.map((cell) => textElement('td', cell)));
    return row;
  });
  table.append(columns);
  table.createTHead().append(head);
  table.createTBody().append(...body);
  return table;
}

function frontSection({ heading, table, paragraphs }) {
  const section = document.createElement('section');
  section.append(textElement('h2', heading));
  if (table) section.append(frontTable(table));
  section.append(...paragraphs.map(({ text, emphasised, fails }) =>
    textElement('p', text, [...(emphasised ? ['emphasised'] : []), ...(fails ? ['failure'] : [])])));
  return section;
}

// Fills the printed book (index.html, page.css) from the report area as it
// is now, edits included. After a run, the book opens with its first page
// (the project, the design basis, the inputs as typed, the conclusions and
// the notices), says so in its heading when the report was edited by hand,
// and ends with the signature line.
function fillBook(when) {
  const front = bookFrontPage(dateText(when));
  const edited = element('BookEdited');
  edited.textContent = front?.handEditedNote ?? '';
  edited.hidden = !edited.textContent;
  element('BookWritten').textContent = writtenText(when);
  element('BookFront').replaceChildren(...(front ? [...front.sections.map(frontSection),
    textElement('h2', front.sheetHeading)] : []));
  element('BookLines').replaceChildren(...reportLines().map((line) => {
    const row = document.createElement('div');
    row.textContent = line;
    if (failureMark && line.endsWith(failureMark)) row.className = 'failure';
    return row;
  }));
  const signature = element('BookSignature');
  signature.textContent = front?.signatureLine ?? '';
  signature.hidden = !front;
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
}

// The offline copy, once the page's own files have loaded: the worker then
// finds them in the browser's cache instead of downloading them again.
function keepOfflineCopy() {
  if (!/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker?.register('service-worker.js').catch((error) => console.warn('offline copy:', error));
}

// The core, one script with the wasm inside, loaded after the window shows
// so its captions, texts and the loading sign are there from the start.
function loadCore() {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'deckslab-page.js';
    script.onload = () => resolve(deckslabCore()());
    script.onerror = () => reject(new Error('deckslab-page.js did not load'));
    document.body.append(script);
  });
}

// The report area's own undo history. A browser keeps one history for the
// whole page, of the user's edits only, and replays them over whatever the
// program wrote since: 撤消 after 计算 would mix the old report into the new
// sheet. The record must stay what the program wrote, so, as on the desktop,
// its writes never enter the history (forget() empties it), 撤消 after 计算
// does nothing until the user types, and the user's edits are undone and
// redone here: before each edit the area's text is kept, consecutive typing
// or deleting as one step.
function createEditHistory(memo, restore) {
  let undoable = [];
  let redoable = [];
  let lastEdit = null;
  const mergesWithLast = (type) => type === lastEdit && /^(insertText|deleteContent(Backward|Forward))$/.test(type);
  const step = (type) => {
    const [from, to] = type === 'historyUndo' ? [undoable, redoable] : [redoable, undoable];
    if (from.length === 0) return;
    to.push(memo.textContent);
    restore(from.pop());
    lastEdit = null;
  };
  // An edit of `type` (an input event's type) is about to change the text.
  const record = (type) => {
    if (!mergesWithLast(type)) undoable.push(memo.textContent);
    lastEdit = type;
    redoable = [];
  };
  // The browser's Edit menu; the keys are taken below, since the browser
  // offers no redo of the undos it never made.
  memo.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
      event.preventDefault();
      step(event.inputType);
      return;
    }
    record(event.inputType);
  });
  // Ctrl+Z (⌘Z) undoes; Ctrl+Y and Ctrl+Shift+Z (⌘⇧Z) redo. A click or an
  // arrow key ends the step being typed, as in an editor.
  memo.addEventListener('keydown', (event) => {
    if (event.key.startsWith('Arrow')) lastEdit = null;
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    const type = key === 'z' ? (event.shiftKey ? 'historyRedo' : 'historyUndo')
      : key === 'y' && !event.shiftKey ? 'historyRedo' : null;
    if (!type) return;
    event.preventDefault();
    step(type);
  });
  memo.addEventListener('pointerdown', () => { lastEdit = null; });
  return {
    forget() {
      undoable = [];
      redoable = [];
      lastEdit = null;
    },
    // The edits the page makes itself (the menu's cut, paste and delete),
    // which the browser does not announce as input.
    record,
    undo: () => step('historyUndo'),
    redo: () => step('historyRedo'),
    canUndo: () => undoable.length > 0,
    canRedo: () => redoable.length > 0,
  };
}

// The report area Memo1: editable plain text, one line per "\n", each line
// of a failed check in a span of its own so that it shows red. Its value is
// its text, as a textarea's is, and copying it gives plain text.
function createReportArea(memo, failureMark) {
  const lineNode = (line) => {
    if (!line.endsWith(failureMark)) return document.createTextNode(line);
    const failed = document.createElement('span');
    failed.className = 'failure';
    failed.textContent = line;
    return failed;
  };
  const text = () => memo.textContent;
  const history = createEditHistory(memo, (before) => restoreText(before));
  const area = {
    history,
    clear() {
      memo.replaceChildren();
      history.forget();
    },
    // Each line a new last line; an empty area takes the first as its only one.
    append(lines) {
      if (lines.length === 0) return;
      history.forget();
      const nodes = [];
      if (text() !== '') nodes.push(document.createTextNode('\n'));
      lines.forEach((line, i) => {
        if (i > 0) nodes.push(document.createTextNode('\n'));
        nodes.push(lineNode(line));
      });
      memo.append(...nodes);
    },
    // The area's lines; none when it is empty.
    lines() { return text() === '' ? [] : text().split('\n'); },
    // The caret on line `index`, scrolled into the middle; -1: the top.
    showLine(index) {
      const start = index < 0 ? { node: memo, offset: 0 } : startOfLine(index);
      const caret = document.createRange();
      caret.setStart(start.node, start.offset);
      getSelection().removeAllRanges();
      getSelection().addRange(caret);
      if (index < 0 || start.node === memo) {
        memo.scrollTop = index < 0 ? 0 : memo.scrollHeight;
        return;
      }
      const firstCharacter = document.createRange();
      firstCharacter.setStart(start.node, start.offset);
      firstCharacter.setEnd(start.node, Math.min(start.offset + 1, start.node.data.length));
      // The rectangles are in the browser window's pixels, scaled by the
      // fit to the window; the scroll offset is in the area's own.
      const line = firstCharacter.getBoundingClientRect();
      const view = memo.getBoundingClientRect();
      const scale = view.height / memo.offsetHeight || 1;
      memo.scrollTop += (line.top - view.top) / scale - (memo.clientHeight - line.height / scale) / 2;
    },
  };
  // An undone or redone edit: the text as it was, its failed checks red
  // again, the caret where the two texts start to differ, the view kept.
  function restoreText(before) {
    const now = text();
    let at = 0;
    while (at < now.length && at < before.length && now[at] === before[at]) at += 1;
    const scrolled = memo.scrollTop;
    memo.replaceChildren();
    if (before !== '') memo.append(...before.split('\n').flatMap((line, i) => (i > 0 ? ['\n', lineNode(line)] : [lineNode(line)])));
    memo.scrollTop = scrolled;
    const walker = document.createTreeWalker(memo, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (at <= node.data.length) {
        getSelection().collapse(node, at);
        return;
      }
      at -= node.data.length;
    }
    getSelection().collapse(memo, memo.childNodes.length);
  }
  // Where line `index` starts: a text node and the offset of the line's
  // first character in it.
  function startOfLine(index) {
    const walker = document.createTreeWalker(memo, NodeFilter.SHOW_TEXT);
    let line = 0;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (line === index && node.data !== '') return { node, offset: 0 };
      for (let at = node.data.indexOf('\n'); at >= 0; at = node.data.indexOf('\n', at + 1)) {
        line += 1;
        if (line === index && at + 1 < node.data.length) return { node, offset: at + 1 };
      }
    }
    return { node: memo, offset: memo.childNodes.length };
  }
  Object.defineProperty(memo, 'value', {
    get: text,
    set(all) { area.clear(); if (all !== '') area.append(String(all).split('\n')); },
  });
  // Copying and pasting move plain text only.
  memo.addEventListener('copy', (event) => {
    event.clipboardData.setData('text/plain', getSelection().toString());
    event.preventDefault();
  });
  return area;
}

// A choice of the report menu kept between visits, or `unchosen` when none
// is kept. A browser that keeps no storage (file:// in some, private
// windows) forgets it with the page.
function storedChoice(key, unchosen = false) {
  try {
    const stored = localStorage.getItem(key);
    return stored === null ? unchosen : stored === 'true';
  } catch {
    return unchosen;
  }
}
function storeChoice(key, chosen) {
  try {
    localStorage.setItem(key, String(chosen));
  } catch {}
}

const kDecimalCommaKey = 'deckslab.decimalComma';

// The core's settings store (bindings.cpp): the choices the window logic
// keeps, each of its names under the key the page has always used. The core
// decides what the stored text means; a browser without storage reads
// nothing and keeps nothing.
const kSettingKeys = {
  'loadFactors/gb55001': 'deckslab.loadFactors.gb55001',
  'report/supplementary': 'deckslab.supplementary',
};
function readSetting(name) {
  try {
    return localStorage.getItem(kSettingKeys[name] ?? `deckslab.${name}`);
  } catch {
    return null;
  }
}
function writeSetting(name, value) {
  try {
    localStorage.setItem(kSettingKeys[name] ?? `deckslab.${name}`, value);
  } catch {}
}

// Whether the browser's language writes decimals with a comma (de-DE: 1,5),
// as the desktop follows the regional settings; a separator other than a
// comma or a point (Arabic's U+066B) leaves the point.
function languageWritesDecimalComma() {
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value === ',';
  } catch {
    return false;
  }
}

// Saves `text` as a downloaded file, UTF-8.
function download(text, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The letters of the program's own entries, given as the desktop gives
// them: the first Latin letter of the entry's text that no entry uses, else
// the first free letter of the alphabet. The standard entries bring theirs.
function giveMnemonics(items) {
  const used = new Set(items.map((item) => item.dataset.key).filter(Boolean));
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
  for (const item of items.slice(items.findIndex((i) => i.id === 'MenuPrint'))) {
    if (item.dataset.key) continue;
    const letters = [...item.textContent.toUpperCase()].filter((c) => alphabet.includes(c));
    const key = letters.find((c) => !used.has(c)) ?? [...alphabet].find((c) => !used.has(c));
    if (!key) continue;
    item.dataset.key = key;
    used.add(key);
  }
}

// The standard entries of an edit box's menu for the report area: their
// handlers, and whether each can be chosen now. Undo and redo are the area's
// own history's; cut, paste and delete are recorded in it, each a step.
function editCommands(memo, history) {
  // The text of the selection's nodes, line ends included, as it is kept.
  const selectedText = () => (getSelection().rangeCount > 0 ? getSelection().getRangeAt(0).toString() : '');
  const selected = () => {
    const selection = getSelection();
    return selection.rangeCount > 0 && !selection.isCollapsed && memo.contains(selection.anchorNode)
      && memo.contains(selection.focusNode);
  };
  return {
    actions: {
      MenuUndo: () => history.undo(),
      MenuRedo: () => history.redo(),
      MenuCut: () => {
        const text = selectedText();
        history.record('deleteByCut');
        document.execCommand('delete');
        return copyText(text);
      },
      MenuCopy: () => copyText(selectedText()),
      MenuPaste: async () => {
        let text = '';
        try {
          text = await navigator.clipboard.readText();
        } catch {
          return;  // the browser keeps its clipboard from the page; Ctrl+V still pastes
        }
        memo.focus();
        history.record('insertFromPaste');
        // As markup, escaped: inserted as text, it would break the lines
        // into blocks, and the area's lines are "\n" in its text.
        const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
        document.execCommand('insertHTML', false, escaped);
      },
      MenuDelete: () => {
        history.record('deleteContent');
        document.execCommand('delete');
      },
      MenuSelectAll: () => getSelection().selectAllChildren(memo),
    },
    enabled: {
      MenuUndo: history.canUndo,
      MenuRedo: history.canRedo,
      MenuCut: selected,
      MenuCopy: selected,
      MenuDelete: selected,
      MenuSelectAll: () => memo.textContent !== '',
    },
  };
}

// The report area's context menu #ReportMenu: opened by a right click, the
// context-menu key or Shift+F10; Up, Down, Home and End move through the
// entries that can be chosen, Enter, Space or an entry's letter chooses,
// Escape or a click elsewhere closes it. `enabled` says, for the entries
// that are not always there to choose, whether they are as it opens.
function createReportMenu(memo, actions, enabled = {}) {
  const menu = element('ReportMenu');
  const items = [...menu.querySelectorAll('[role^="menuitem"]')];
  giveMnemonics(items);
  const choosable = (item) => item.getAttribute('aria-disabled') !== 'true';
  const close = (refocus) => {
    if (menu.hidden) return;
    menu.hidden = true;
    if (refocus) memo.focus();
  };
  // At (x, y) in the browser window, inside it.
  const open = (x, y) => {
    for (const [id, can] of Object.entries(enabled)) element(id).setAttribute('aria-disabled', String(!can()));
    menu.hidden = false;
    menu.style.left = `${Math.max(0, Math.min(x, innerWidth - menu.offsetWidth))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, innerHeight - menu.offsetHeight))}px`;
    items.find(choosable).focus();
  };
  // From the keyboard: at the caret when it is in the area, else at its corner.
  const openAtCaret = () => {
    const area = memo.getBoundingClientRect();
    const selection = getSelection();
    const caret = selection.rangeCount > 0 && memo.contains(selection.anchorNode)
      ? selection.getRangeAt(0).getBoundingClientRect() : null;
    const inArea = caret && caret.bottom > area.top && caret.top < area.bottom && caret.height > 0;
    open(inArea ? caret.left : area.left + 8, inArea ? caret.bottom : area.top + 8);
  };
  const choose = (item) => {
    if (!item || !choosable(item)) return;
    close(true);
    actions[item.id]?.(item);
  };
  // A context menu event from the keyboard has no pointer position.
  memo.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (event.button === 2 && (event.clientX !== 0 || event.clientY !== 0)) open(event.clientX, event.clientY);
    else openAtCaret();
  });
  memo.addEventListener('keydown', (event) => {
    if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
      event.preventDefault();
      openAtCaret();
    }
  });
  menu.addEventListener('click', (event) => {
    const item = event.target.closest('[role^="menuitem"]');
    if (item) choose(item);
  });
  menu.addEventListener('keydown', (event) => {
    const open = items.filter(choosable);
    const at = open.indexOf(document.activeElement);
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    const letter = /^[a-z]$/i.test(event.key) && !event.ctrlKey && !event.metaKey && !event.altKey
      ? event.key.toUpperCase() : null;
    if (step) open[(at + step + open.length) % open.length].focus();
    else if (event.key === 'Home') open[0].focus();
    else if (event.key === 'End') open.at(-1).focus();
    else if (event.key === 'Enter' || event.key === ' ') choose(document.activeElement);
    else if (event.key === 'Escape' || event.key === 'Tab') close(true);
    else if (letter) choose(items.find((item) => item.dataset.key === letter));
    else return;
    event.preventDefault();
  });
  document.addEventListener('mousedown', (event) => {
    if (!menu.contains(event.target)) close(false);
  });
  return menu;
}

// Puts `text` on the clipboard; where the browser refuses the clipboard's
// interface (a page opened from a folder), through a selected text box.
async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const box = document.createElement('textarea');
    box.value = text;
    element('TableView').append(box);
    box.select();
    document.execCommand('copy');
    box.remove();
  }
}

const cellNode = (tag, text) => {
  const node = document.createElement(tag);
  node.textContent = text;
  return node;
};

// Text for markup, every character that could end it escaped.
const markupText = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// The grid: the headings, then a row per model (and hc), each cell in the
// colour of its governing check, its tooltip naming them all. A click (or
// Space on a focused row) chooses a row for the chart or leaves it out
// again; `chosen` is told the chosen rows' indexes after each change.
//
// The grid is written as markup, which the browser parses far faster than
// it takes elements made one by one. A grid of more rows than
// rowsWrittenWhole holds only the rows in view and a margin around them,
// between two spacers as tall as the rows left out: laying out a table of
// a thousand rows held the page for about a second. Its columns keep the
// widths they take with their widest texts, so that they do not move as it
// scrolls. Printing writes every row (printAll), and the window again after.
function createMatrix() {
  const grid = element('TableMatrix');
  const scroller = grid.parentElement;
  const rowsWrittenWhole = 200;
  const rowsAround = 30;
  let view = null;
  let onChosen = () => {};
  let picked = new Set();
  let rowHeight = 0;
  let written = null;  // [first, end) of a windowed grid; null: every row

  const cells = (tag, texts) => texts.map((text) => `<${tag}>${markupText(text)}</${tag}>`).join('');
  const cell = ({ text, colour, tip }) =>
    `<td class="cell" style="background-color:${markupText(colour)}" title="${markupText(tip)}">${markupText(text)}</td>`;
  const bodyRow = (i) => `<tr tabindex="0" data-row="${i}" aria-selected="${picked.has(i)}">` +
    `${cells('th', view.rows[i].headings)}${view.rows[i].cells.map(cell).join('')}</tr>`;
  const columnCount = () => view.rowTitles.length + view.columns.length;
  const spacer = (rows) => (rows > 0
    ? `<tr class="spacer" aria-hidden="true"><td colspan="${columnCount()}" style="height:${rows * rowHeight}px"></td></tr>` : '');
  const writeBody = (indexes, before = 0, after = 0) => {
    const focused = document.activeElement?.closest?.('#TableMatrix tr')?.dataset.row;
    grid.tBodies[0].innerHTML = spacer(before) + indexes.map(bodyRow).join('') + spacer(after);
    if (focused !== undefined) grid.querySelector(`tr[data-row="${focused}"]`)?.focus({ preventScroll: true });
  };
  const range = (first, end) => Array.from({ length: end - first }, (_, k) => first + k);

  // The rows holding each column's longest texts, which set its width.
  const widestRows = () => {
    const rows = new Set([0]);
    for (let column = 0; column < columnCount(); ++column) {
      const textOf = (row) => (column < view.rowTitles.length ? row.headings[column]
        : row.cells[column - view.rowTitles.length].text);
      let widest = 0;
      view.rows.forEach((row, i) => { if (textOf(row).length > textOf(view.rows[widest]).length) widest = i; });
      rows.add(widest);
    }
    return [...rows].sort((a, b) => a - b);
  };
  // Lays the widest rows out as a table sizes itself, then holds the
  // columns at those widths and measures a row's height.
  const fixColumns = () => {
    const measured = widestRows();
    writeBody(measured);
    const widths = [...grid.tHead.rows[0].cells].map((th) => th.getBoundingClientRect().width);
    const lines = grid.tBodies[0].rows;
    rowHeight = (lines[lines.length - 1].getBoundingClientRect().bottom - lines[0].getBoundingClientRect().top) / lines.length;
    const columns = document.createElement('colgroup');
    columns.append(...widths.map((width) => Object.assign(document.createElement('col'), { style: `width:${width}px` })));
    grid.prepend(columns);
    grid.style.tableLayout = 'fixed';
    grid.style.width = `${widths.reduce((a, b) => a + b, 0)}px`;
  };
  const writeWindow = () => {
    const n = view.rows.length;
    const top = Math.max(0, scroller.scrollTop - grid.tHead.getBoundingClientRect().height);
    const first = Math.max(0, Math.floor(top / rowHeight) - rowsAround);
    const end = Math.min(n, Math.ceil((top + scroller.clientHeight) / rowHeight) + rowsAround);
    if (written && first >= written[0] && end <= written[1]) return;
    const from = Math.max(0, first - rowsAround);
    const to = Math.min(n, end + rowsAround);
    written = [from, to];
    writeBody(range(from, to), from, n - to);
  };
  let scrollQueued = false;
  scroller.addEventListener('scroll', () => {
    if (!written || scrollQueued) return;
    scrollQueued = true;
    requestAnimationFrame(() => {
      scrollQueued = false;
      if (written) writeWindow();
    });
  });

  const toggle = (line) => {
    const row = Number(line.dataset.row);
    if (picked.has(row)) picked.delete(row);
    else picked.add(row);
    line.setAttribute('aria-selected', String(picked.has(row)));
    onChosen([...picked].sort((a, b) => a - b));
  };
  grid.setAttribute('role', 'grid');
  grid.setAttribute('aria-multiselectable', 'true');

  return {
    fill(table, chosen) {
      view = table;
      onChosen = chosen;
      picked = new Set();
      written = null;
      grid.style.removeProperty('table-layout');
      grid.style.removeProperty('width');
      // The heading row in the table's head, which printing repeats at the
      // top of every page the grid runs onto.
      grid.innerHTML = `<thead><tr>${cells('th', [...view.rowTitles, ...view.columns])}</tr></thead><tbody></tbody>`;
      const body = grid.tBodies[0];
      body.addEventListener('click', (event) => {
        const line = event.target.closest('tr[data-row]');
        if (line) toggle(line);
      });
      body.addEventListener('keydown', (event) => {
        if (event.key !== ' ' || !event.target.matches('tr[data-row]')) return;
        event.preventDefault();
        toggle(event.target);
      });
      scroller.scrollTop = 0;
      if (view.rows.length <= rowsWrittenWhole) {
        writeBody(range(0, view.rows.length));
      } else {
        fixColumns();
        writeWindow();
      }
      element('TableLegend').replaceChildren(view.legendTitle, ...view.legend.flatMap((entry) => {
        const swatch = document.createElement('span');
        swatch.className = 'swatch';
        swatch.style.backgroundColor = entry.colour;
        return [swatch, entry.name];
      }));
    },
    clear() {
      view = null;
      written = null;
      grid.replaceChildren();
    },
    printAll() {
      if (written) writeBody(range(0, view.rows.length));
    },
    afterPrint() {
      if (!written) return;
      written = null;
      writeWindow();
    },
  };
}

// The chart and its note: which rows it draws, or why it draws none.
function fillChart(view) {
  const chart = element('TableChart');
  const note = cellNode('p', view.chartNote);
  note.id = 'TableChartNote';
  if (!view.svg) {
    chart.replaceChildren(note);
    return;
  }
  const svg = new DOMParser().parseFromString(view.svg, 'image/svg+xml').documentElement;
  chart.replaceChildren(note, document.importNode(svg, true));
}

// The width of an A4 page's body between margins of 20 mm, in CSS pixels.
const portraitBody = (210 - 40) / 25.4 * 96;
const landscapeBody = (297 - 40) / 25.4 * 96;

// As the desktop's table book: the page turns landscape when the grid is
// wider than a portrait page's body, and a grid wider than landscape too is
// scaled down to it rather than cut at the margin. The grid prints in the
// type it has on screen, so its width on screen is its width on paper.
// The page turns by a rule of its own, in a style sheet of its own: the
// view is a dialog, in the top layer, which named pages do not reach.
function fitTableToPaper() {
  const grid = element('TableMatrix');
  const width = grid.scrollWidth;
  paperStyle().textContent = width > portraitBody ? '@page { size: A4 landscape; }' : '';
  if (width > landscapeBody) grid.style.setProperty('--table-fit', String(landscapeBody / width));
}

function paperStyle() {
  let style = element('TablePaper');
  if (!style) {
    style = document.createElement('style');
    style.id = 'TablePaper';
    document.head.append(style);
  }
  return style;
}

// A table computation's side in its worker: the core, started from its own
// text, computes the table of each request it is sent and then the table's
// chart, reporting its progress along the way (at most every 50 ms: a
// message per cell would cost the page more than it tells). A request with
// chosen rows asks for their chart only, of the table the worker keeps. This
// function's text is the worker's script, so it uses nothing of the page.
function tableWorkerMain() {
  const loading = createDeckslabPage();
  self.onmessage = async ({ data: { requestText, chosenRows } }) => {
    const core = await loading;
    let reported = 0;
    const progress = (stage) => (done, total) => {
      const now = Date.now();
      if (now - reported < 50) return;
      reported = now;
      postMessage({ progress: { stage, done, total } });
    };
    if (!chosenRows) {
      const table = core.WorkerTable(requestText, progress('table'));
      postMessage({ table });
      if (table.error) return;
    }
    postMessage({ chart: core.WorkerChart(requestText, chosenRows ?? [], progress('chart')) });
  };
}

// Computes tables off the page's thread, so that the page answers while a
// table takes seconds: in Web Workers that run the core from its own text
// (deckslabCore, core_begin.js), which needs no file, so they start alike
// served, offline and from a folder. A worker busy with a computation reads
// no message, so a new request or 取消 ends the worker that runs it; a spare
// one, started beforehand, takes the next request without waiting for the
// core to load. Where the browser starts no worker, the page's own core
// computes on the page's thread, in one piece, as the page always did.
//
// run(requestText, handlers) calls handlers.progress(stage, done, total),
// then handlers.table(view) and handlers.chart(chart), or handlers.error(message);
// run(requestText, handlers, chosenRows) the same without the table.
function createTableRunner(core) {
  let script = null;
  let spare = null;
  let running = null;  // { worker }
  let workersStart = typeof Worker === 'function';
  // The workers' script holds the whole core as text, megabytes of it, and a
  // worker takes a moment to start its core: both are done once the page is
  // idle, so that the first table asked for starts at once in the spare.
  const prepareScript = () => {
    script ??= URL.createObjectURL(new Blob([
      `const createDeckslabPage = (${deckslabCore})();\n(${tableWorkerMain})();\n`], { type: 'text/javascript' }));
  };
  const startWorker = () => {
    if (!workersStart) return null;
    try {
      prepareScript();
      return new Worker(script);
    } catch {
      workersStart = false;
      return null;
    }
  };
  if (workersStart) (window.requestIdleCallback ?? setTimeout)(() => { spare ??= startWorker(); });
  const computeHere = (requestText, handlers, chosenRows) => {
    if (!chosenRows) {
      const table = core.WorkerTable(requestText, () => {});
      if (table.error) {
        handlers.error(table.error);
        return;
      }
      handlers.table(table);
    }
    const chart = core.WorkerChart(requestText, chosenRows ?? [], () => {});
    if (chart.error) handlers.error(chart.error);
    else handlers.chart(chart);
  };
  // The worker done with its request waits as the spare: it keeps the
  // table, so a chart of chosen rows needs no second computation of it.
  const finished = (worker) => {
    running = null;
    spare?.terminate();
    spare = worker;
  };
  const cancel = () => {
    if (!running) return;
    running.worker.terminate();
    running = null;
  };
  const run = (requestText, handlers, chosenRows = null) => {
    cancel();
    const worker = spare ?? startWorker();
    spare = null;
    if (!worker) {
      computeHere(requestText, handlers, chosenRows);
      return;
    }
    const job = { worker };
    running = job;
    worker.onmessage = ({ data }) => {
      if (running !== job) return;
      if (data.progress) {
        const { stage, done, total } = data.progress;
        handlers.progress(stage, done, total);
      } else if (data.table?.error) {
        finished(worker);
        handlers.error(data.table.error);
      } else if (data.table) {
        handlers.table(data.table);
      } else if (data.chart) {
        finished(worker);
        if (data.chart.error) handlers.error(data.chart.error);
        else handlers.chart(data.chart);
      }
    };
    // A worker that cannot run the core (a browser that refuses its
    // script): this request and the later ones are computed here.
    worker.onerror = (event) => {
      event.preventDefault();
      if (running !== job) return;
      running = null;
      worker.terminate();
      workersStart = false;
      spare?.terminate();
      spare = null;
      computeHere(requestText, handlers, chosenRows);
    };
    worker.postMessage({ requestText, chosenRows });
    // The next spare, after the request's own task has ended: starting a
    // worker costs the page a moment it need not spend while it answers.
    setTimeout(() => { spare ??= startWorker(); }, 0);
  };
  return { run, cancel };
}

// The table view #TableView: 最大跨度表 or 最大活荷载表 of the fields as they
// are when it opens; a changed list recomputes it. Escape or × closes it.
// The table and then its chart are computed by the table runner; as on the
// desktop, a computation still running after half a second shows its
// progress and 取消, which stops it and keeps the table shown before; a new
// request stops the one running.
function createTableView(core) {
  const view = element('TableView');
  const thicknesses = element('TableThicknesses');
  const spans = element('TableSpans');
  const progressRow = element('TableProgressRow');
  const progress = element('TableProgress');
  const runner = createTableRunner(core);
  const matrix = createMatrix();
  const quietMilliseconds = 500;
  let title = '';
  let shown = null;  // the computed table's view, its lists, TSV and CSV
  let stageStart = 0;
  let progressTimer = 0;
  // The table, then its chart, each from the start of its own stage.
  const startStage = () => {
    stageStart = performance.now();
    progress.value = 0;
  };
  const setBusy = (busy) => {
    view.setAttribute('aria-busy', String(busy));
    clearInterval(progressTimer);
    progressRow.hidden = true;
    if (busy) {
      startStage();
      progressTimer = setInterval(() => {
        if (performance.now() - stageStart >= quietMilliseconds) progressRow.hidden = false;
      }, 100);
    }
  };
  const clearShown = () => {
    shown = null;
    element('TableInputs').replaceChildren();
    matrix.clear();
    element('TableLegend').replaceChildren();
    element('TableChart').replaceChildren();
  };
  const handlers = {
    progress(stage, done, total) {
      progress.value = total > 0 ? Math.floor((done * 1000) / total) : 0;
    },
    table(table) {
      shown = { ...table, requestText: requested };
      element('TableInputs').replaceChildren(...table.inputs.map((line) => cellNode('li', line)));
      matrix.fill(table, drawChosen);
      element('TableChart').replaceChildren();
      startStage();
    },
    chart(chart) {
      fillChart(chart);
      setBusy(false);
    },
    error(message) {
      setBusy(false);
      core.ShowError(message);
    },
  };
  let requested = null;  // the request text being computed
  const compute = () => {
    const requestText = core.TableRequestText(thicknesses.value, spans.value);
    if (requestText === null) return;
    requested = requestText;
    setBusy(true);
    runner.run(requestText, handlers);
  };
  // The chart of the rows chosen in the grid shown, or of every row.
  const drawChosen = (rows) => {
    if (!shown) return;
    setBusy(true);
    runner.run(shown.requestText, handlers, rows);
  };
  // The grid keeps the last table computed; the lists go back to the ones it
  // was computed for, so that they never name columns the grid lacks.
  const cancel = () => {
    runner.cancel();
    setBusy(false);
    if (!shown) return;
    thicknesses.value = shown.thicknesses;
    spans.value = shown.spans;
  };
  thicknesses.addEventListener('change', compute);
  spans.addEventListener('change', compute);
  element('TableCancel').addEventListener('click', cancel);
  view.addEventListener('close', cancel);
  element('TableClose').addEventListener('click', () => view.close());
  element('TableCopy').addEventListener('click', () => copyText(shown?.tsv ?? ''));
  element('TableExportCsv').addEventListener('click', () => download(shown?.csv ?? '', `${title}.csv`));
  element('TablePrint').addEventListener('click', () => {
    matrix.printAll();
    fitTableToPaper();
    document.body.classList.add('printing-table');
    window.print();
  });
  window.addEventListener('afterprint', () => {
    document.body.classList.remove('printing-table');
    paperStyle().textContent = '';
    element('TableMatrix').style.removeProperty('--table-fit');
    matrix.afterPrint();
  });
  return (load) => {
    const lists = core.TableOpen(load);
    if (!lists) return;
    title = lists.title;
    element('TableTitle').textContent = title;
    thicknesses.value = lists.thicknesses;
    spans.value = lists.spans;
    element('TableSpansList').hidden = !load;
    clearShown();
    if (!view.open) view.showModal();
    compute();
  };
}

// The desktop's shortcuts of the report menu's entries, taken from the
// browser's own (save page, open file) while the window is not behind a
// dialog. Ctrl+P is the browser's print, which prints the book already.
function addShortcuts(actions) {
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || document.querySelector('dialog[open]')) return;
    const key = event.key.toLowerCase();
    const id = key === 's' ? (event.shiftKey ? 'MenuSaveInputs' : 'MenuSaveText')
      : key === 'o' && !event.shiftKey ? 'MenuOpenInputs' : null;
    if (!id) return;
    event.preventDefault();
    actions[id]();
  });
}

// A checkable entry: its state in aria-checked, kept in the browser's storage.
// Returns its toggle, and `follow` shows and keeps a choice made elsewhere.
function checkable(item, key, apply, unchosen = false) {
  const set = (chosen) => {
    item.setAttribute('aria-checked', String(chosen));
    apply(chosen);
  };
  set(storedChoice(key, unchosen));
  const toggle = () => {
    const chosen = item.getAttribute('aria-checked') !== 'true';
    storeChoice(key, chosen);
    set(chosen);
  };
  toggle.follow = (chosen) => {
    item.setAttribute('aria-checked', String(chosen));
    storeChoice(key, chosen);
  };
  return toggle;
}

// A menu item whose choice the core keeps: it shows `chosen` and hands each
// toggle to `apply`; follow() shows what the core chose otherwise.
function coreCheckable(item, chosen, apply) {
  item.setAttribute('aria-checked', String(chosen));
  const toggle = () => {
    const next = item.getAttribute('aria-checked') !== 'true';
    item.setAttribute('aria-checked', String(next));
    apply(next);
  };
  toggle.follow = (now) => item.setAttribute('aria-checked', String(now));
  return toggle;
}

// A message that is no error, in the message box.
function showMessage(title, text) {
  element('MessageTitle').textContent = title;
  element('MessageText').textContent = text;
  element('MessageBox').showModal();
}

// 计算书信息…: the dialog shows the project items as the core keeps them and
// hands them back on 确定.
function createProjectDialog(core) {
  const box = element('ProjectBox');
  const edits = core.ProjectItems().map(([key, label]) => {
    const edit = document.createElement('input');
    edit.id = key;
    edit.type = 'text';
    const caption = document.createElement('label');
    caption.htmlFor = key;
    caption.textContent = label;
    element('ProjectItems').append(caption, edit);
    return edit;
  });
  box.addEventListener('close', () => {
    if (box.returnValue === 'ok') core.SetProjectTexts(edits.map((edit) => edit.value));
  });
  return () => {
    core.ProjectTexts().forEach((text, i) => { edits[i].value = text; });
    box.returnValue = '';
    box.showModal();
    edits[0].focus();
  };
}

// 输入提示… counts the last run's notices and is enabled while there are
// any; the label under the report counts them too and opens the list.
function followNotices(core) {
  const entry = element('MenuNotices');
  entry.textContent = core.NoticesEntryText();
  entry.setAttribute('aria-disabled', String(core.NoticeCount() === 0));
  const label = element('NoticesLabel');
  label.textContent = core.NoticesLabelText();
  label.hidden = !label.textContent;
}

// The bytes of a file chosen in `input`, or null for a file the browser
// cannot read; the input is emptied so that the same file can be chosen again.
async function chosenFile(input) {
  const file = input.files[0];
  input.value = '';
  if (!file) return null;
  let bytes = null;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {}
  return { name: file.name, bytes };
}

// Shows `dialog` modal: its 确定 calls `accepted`, 取消 or Escape nothing.
function showDialog(dialog, accepted) {
  dialog.returnValue = '';
  dialog.addEventListener('close', () => {
    if (dialog.returnValue === 'ok') accepted();
  }, { once: true });
  dialog.showModal();
}

// 补充验算参数…: a modal dialog with one field per input, filled from the
// texts the core holds; 确定 hands the texts back, 取消 or Escape keeps them.
function editSupplementaryInputs(core) {
  const idOf = (name) => `Supplementary${name}`;
  const dialog = element('SupplementaryDialog');
  const rows = core.SupplementaryInputs();
  element('SupplementaryFields').replaceChildren(...rows.flatMap(({ name, caption, text, source, typedSource }) => {
    const label = document.createElement('label');
    label.htmlFor = idOf(name);
    label.textContent = caption;
    const edit = document.createElement('input');
    Object.assign(edit, { id: idOf(name), type: 'text', value: text, autocomplete: 'off', spellcheck: false });
    // Where the value comes from; once edited here, typed.
    const from = textElement('span', source, ['source']);
    from.id = `${idOf(name)}Source`;
    edit.addEventListener('input', () => { from.textContent = edit.value ? typedSource : ''; });
    return [label, edit, from];
  }));
  showDialog(dialog, () => core.SetSupplementaryInputs(rows.map(({ name }) => element(idOf(name)).value)));
}

// 材料…: a list per material, the grade the core holds chosen; 确定 hands
// every list's grade back, and the core fills the fields of those that
// changed; 取消 or Escape changes nothing.
function editMaterials(core) {
  const idOf = (key) => `Material_${key}`;
  const dialog = element('MaterialDialog');
  const rows = core.MaterialChoices();
  element('MaterialFields').replaceChildren(...rows.flatMap(({ key, label, fills, names, held }) => {
    const caption = document.createElement('label');
    caption.htmlFor = idOf(key);
    caption.textContent = label;
    const list = document.createElement('select');
    list.id = idOf(key);
    // The first entry is （不选）: no grade.
    list.append(...names.map((name, i) => new Option(name, i === 0 ? '' : name)));
    list.value = held;
    return [caption, list, textElement('span', fills, ['fills'])];
  }));
  showDialog(dialog, () => core.SetMaterialGrades(rows.map(({ key }) => element(idOf(key)).value)));
}

// 支承与配筋…: the groups the core describes, each a framed set of rows --
// a list, a text or a line to read -- named Supports_<key>; 确定 hands back
// every row's value in order (a list's chosen index, a text as typed, null
// for a line), 取消 or Escape nothing. The first list has the focus.
function editSupports(core) {
  const idOf = (key) => `Supports_${key}`;
  const dialog = element('SupportsDialog');
  const groups = core.SupportsDialog();
  const controls = groups.map(({ rows }) => rows.map(({ key, kind, options, chosen, text }) => {
    if (kind === 'list') {
      const list = document.createElement('select');
      list.append(...options.map((option, i) => new Option(option, String(i))));
      list.value = String(chosen);
      return Object.assign(list, { id: idOf(key) });
    }
    if (kind === 'text') {
      return Object.assign(document.createElement('input'),
        { id: idOf(key), type: 'text', value: text, autocomplete: 'off', spellcheck: false });
    }
    return Object.assign(textElement('output', text), { id: idOf(key) });
  }));
  element('SupportsGroups').replaceChildren(...groups.map(({ key, caption, rows }, g) => {
    const box = document.createElement('fieldset');
    box.id = idOf(key);
    box.append(textElement('legend', caption));
    rows.forEach((row, r) => {
      const label = textElement('label', row.caption);
      label.htmlFor = idOf(row.key);
      box.append(label, controls[g][r]);
    });
    return box;
  }));
  const value = (control) => {
    if (control.tagName === 'SELECT') return Number(control.value);
    return control.tagName === 'INPUT' ? control.value : null;
  };
  showDialog(dialog, () => core.SetSupports(controls.map((group) => group.map(value))));
}

function start(core) {
  const tableFile = element('TableFile');
  const memo = element('Memo1');
  failureMark = core.FailureMark();
  bookFrontPage = (date) => core.BookFrontPage(date);
  window.reportArea = createReportArea(memo, failureMark);

  element('ErrorBox').addEventListener('close', () => core.ErrorBoxClose());
  core.FormCreate();
  core.FormShow();
  // The menu's three choices, as the user left them.
  const openTable = createTableView(core);
  const toggleSupplementary = coreCheckable(element('MenuSupplementary'), core.SupplementaryChosen(),
    (c) => core.SetSupplementary(c));
  const toggleLoadFactors = coreCheckable(element('MenuLoadFactors'), core.CurrentCodeFactorsChosen(),
    (c) => core.SetLoadFactors(c));
  // Until the user chooses, the separator is the browser language's.
  const toggleDecimalComma = checkable(element('MenuDecimalComma'), kDecimalCommaKey, (c) => core.SetDecimalComma(c),
    languageWritesDecimalComma());
  const inputsFile = element('InputsFile');
  const edit = editCommands(memo, window.reportArea.history);
  const actions = {
    ...edit.actions,
    MenuPrint: () => window.print(),
    MenuSaveText: () => download(core.ReportFileText(), '组合楼板计算书.txt'),
    MenuProjectInfo: createProjectDialog(core),
    MenuOpenInputs: () => inputsFile.click(),
    MenuSaveInputs: () => {
      const text = core.InputsFileText();
      if (text !== '') download(text, '输入.deckslab');
    },
    MenuNotices: () => showMessage('输入提示', core.NoticesText()),
    MenuSpanTable: () => openTable(false),
    MenuLoadTable: () => openTable(true),
    MenuLoadFactors: toggleLoadFactors,
    MenuDecimalComma: toggleDecimalComma,
    MenuSupplementary: toggleSupplementary,
    MenuSupplementaryInputs: () => editSupplementaryInputs(core),
    MenuMaterials: () => editMaterials(core),
    MenuSupports: () => editSupports(core),
  };
  createReportMenu(memo, actions, edit.enabled);
  addShortcuts(actions);
  // 打开输入… sets the fields, the model, the load factors and the block
  // 补充验算 from the file; a faulty file changes nothing.
  inputsFile.addEventListener('change', async () => {
    const file = await chosenFile(inputsFile);
    if (!file) return;
    const message = core.OpenInputs(file.name, file.bytes);
    toggleLoadFactors.follow(core.CurrentCodeFactorsChosen());
    toggleSupplementary.follow(core.SupplementaryChosen());
    if (message !== '') showMessage('打开输入', message);
  });
  element('Button1').addEventListener('click', () => {
    core.Button1Click();
    followNotices(core);
  });
  element('NoticesLabel').addEventListener('click', () => showMessage('输入提示', core.NoticesText()));
  element('ComboBox1').addEventListener('change', () => core.ComboBox1Change());
  element('Image2').addEventListener('click', () => core.Image2Click());
  // 载入表格 asks for the table file; choosing nothing fires no change.
  element('Button2').addEventListener('click', () => tableFile.click());
  // A file that cannot be read fails to open, as a missing one.
  tableFile.addEventListener('change', async () => {
    const file = await chosenFile(tableFile);
    if (file) core.Button2Click(file.name, file.bytes);
  });
  element('Form203').inert = false;
  element('Loading').hidden = true;
  document.documentElement.dataset.ready = 'true';
  keepOfflineCopy();
}

fitWindow();
window.addEventListener('resize', fitWindow);  // a zoom too: it changes the window's size in CSS pixels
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
