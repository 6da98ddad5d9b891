// Wires the page's elements to the window's handlers in the core
// (bindings.cpp). The core does the rest: it reads and writes the elements.
'use strict';

// The decimal separator of the browser's language, as the desktop takes its
// regional settings': one ASCII character, otherwise '.'.
function decimalSeparatorOf(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return part && /^[!-~]$/.test(part.value) ? part.value : '.';
}

createDeckslabPage().then((core) => {
  const element = (id) => document.getElementById(id);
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
  document.documentElement.dataset.ready = 'true';
});
