/*
 * Gives menu entries keyboard mnemonics that do not clash. giveMnemonics first collects every key
 * already marked anywhere in the menu. Then each entry from `first` on that lacks a key gets a
 * free letter, written as "(&X)". freeKey prefers a Latin letter of the entry's own text before
 * falling back to A–Z. An entry left with no free letter stays unmarked.
 */
#include "menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

namespace deckslab::app {
namespace {

// The key after a single "&", upper case; none for "&&" (a literal "&").
QChar mnemonicOf(const QString& text) {
  // Each "&&" pair is skipped by searching again two characters on. In "A&&B&C", the "&" at index
  // 1 is followed by "&", the next search finds index 4, and 'C' is returned.
  for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
    if (text[i + 1] != u'&') return text[i + 1].toUpper();
  }
  return {};
}

bool isLatinLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

QChar freeKey(const QString& text, const QSet<QChar>& used) {
  for (const QChar c : text)
    if (isLatinLetter(c) && !used.contains(c.toUpper())) return c.toUpper();
  for (char16_t c = u'A'; c <= u'Z'; ++c)
    if (!used.contains(QChar(c))) return QChar(c);
  return {};
}

}  // namespace

void giveMnemonics(QMenu& menu, qsizetype first) {
  QSet<QChar> used;
  const QList<QAction*> actions = menu.actions();
  for (const QAction* action : actions)
    if (const QChar key = mnemonicOf(action->text()); !key.isNull()) used.insert(key);
  for (QAction* action : actions.mid(first)) {
    const QString text = action->text();
    if (action->isSeparator() || text.isEmpty() || !mnemonicOf(text).isNull()) continue;
    const QChar key = freeKey(text, used);
    if (key.isNull()) continue;
    used.insert(key);
    const QString mark = QStringLiteral("(&") + key + u')';
    action->setText(text.endsWith(u'…') ? text.chopped(1) + mark + u'…' : text + mark);
  }
}

QString withoutMnemonic(const QString& text) {
  static const QRegularExpression kMark(QStringLiteral("\\(&.\\)"));
  return QString(text).remove(kMark).remove(u'&');
}

}  // namespace deckslab::app
