#pragma once
// Mnemonics for the report area's menu. Each entry has its own letter, the
// same in every language, so that a letter learnt once always chooses the
// same entry: the standard edit entries keep the letters of Qt's English and
// Chinese texts (Undo U, Redo R, Cut T, Copy C, Paste P) whatever their
// translation marks, and the program's own entries have theirs fixed here.
// An entry added later without a letter of its own gets the first free one
// where the menu is built, so it needs nothing to be reachable.

#include <QString>

class QMenu;

namespace deckslab::desktop {

// Gives the entries of `menu` their letters: those before `first` are the
// standard ones (Qt names them edit-undo, edit-copy, ...), the others the
// program's own. A translation's own mark on a standard entry is replaced,
// or removed where the entry has no letter of its own (Delete, Select All),
// so no letter ever stands for two entries. An own entry without a fixed
// letter gets the first Latin letter of its text that no entry uses, else
// the first free letter of the alphabet. The mark is written "(&X)" at the
// end or before a closing "…", inside the text for a standard entry whose
// text holds the letter ("&Undo"). Calling it again changes nothing.
void giveMnemonics(QMenu& menu, qsizetype first);

// An entry's text without its mnemonic: "打印(&A)…" -> "打印…".
QString withoutMnemonic(const QString& text);

}  // namespace deckslab::desktop
