#pragma once
// Mnemonics for the report area's menu: the standard entries bring theirs
// ("复制(&C)", "&Copy"); the program's own entries get one where the menu is
// built, so an entry added later needs nothing of its own.

#include <QString>

class QMenu;

namespace deckslab::app {

// Gives each entry of `menu` from the `first` on (the program's own, after
// the standard ones) that has no mnemonic the first Latin letter of its own
// text that no entry of the menu uses, else the first free letter of the
// alphabet, written "(&X)" at the end or before a closing "…". Entries that
// have one keep it, so calling it again changes nothing.
void giveMnemonics(QMenu& menu, qsizetype first);

// An entry's text without its mnemonic: "打印(&A)…" -> "打印…".
QString withoutMnemonic(const QString& text);

}  // namespace deckslab::app
