#include "desktop/menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace deckslab::desktop {
namespace {

struct FixedKey {
  const char16_t* entry;  // a standard entry's object name, or an own entry's text without its mark
  char16_t key;
};

constexpr std::array<FixedKey, 5> kStandardKeys{{
    {u"edit-undo", u'U'}, {u"edit-redo", u'R'}, {u"edit-cut", u'T'}, {u"edit-copy", u'C'}, {u"edit-paste", u'P'},
}};

// The letters the entries had when they were first given by the free-letter
// rule under the standard entries' English and Chinese letters; kept so that
// they stay what users have learnt.
constexpr std::array<FixedKey, 14> kOwnKeys{{
    {u"打印…", u'A'},
    {u"导出PDF…", u'D'},
    {u"另存为文本…", u'B'},
    {u"计算书信息…", u'E'},
    {u"打开输入…", u'F'},
    {u"保存输入…", u'G'},
    {u"输入提示", u'H'},  // the start of the text: the entry counts the notices
    {u"最大跨度表", u'I'},
    {u"最大活荷载表", u'J'},
    {u"荷载分项系数按 GB 55001-2021 (1.3/1.5)", u'K'},
    {u"补充验算", u'L'},
    {u"补充验算参数…", u'M'},
    {u"材料…", u'N'},
    {u"支承与配筋…", u'O'},  // the next free letter, as the page gives it
}};

QChar standardKey(const QString& objectName) {
  for (const FixedKey& fixed : kStandardKeys)
    if (objectName == QStringView(fixed.entry)) return QChar(fixed.key);
  return {};
}

QChar ownKey(const QString& text) {
  for (const FixedKey& fixed : kOwnKeys) {
    const QStringView entry(fixed.entry);
    if (text == entry || (entry == u"输入提示" && text.startsWith(entry))) return QChar(fixed.key);
  }
  return {};
}

// The key after a single "&", upper case; none for "&&" (a literal "&").
QChar mnemonicOf(const QString& text) {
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

// `label` with the mark of `key`: inside the text at the letter's first
// place when `inside` and the text holds it, else "(&X)" at the end or
// before a closing "…"; the label alone for no key.
QString marked(const QString& label, QChar key, bool inside) {
  if (key.isNull()) return label;
  if (inside) {
    for (qsizetype i = 0; i < label.size(); ++i)
      if (isLatinLetter(label[i]) && label[i].toUpper() == key) return label.left(i) + u'&' + label.mid(i);
  }
  const QString mark = QStringLiteral("(&") + key + u')';
  return label.endsWith(u'…') ? label.chopped(1) + mark + u'…' : label + mark;
}

// Writes the entry's text with `key` as its only mark, keeping the shortcut
// that a standard entry shows after a tab.
void setKey(QAction& action, QChar key, bool inside) {
  const QString text = action.text();
  const qsizetype tab = text.indexOf(u'\t');
  const QString label = withoutMnemonic(tab < 0 ? text : text.left(tab));
  action.setText(marked(label, key, inside) + (tab < 0 ? QString() : text.mid(tab)));
}

}  // namespace

void giveMnemonics(QMenu& menu, qsizetype first) {
  const QList<QAction*> actions = menu.actions();
  QSet<QChar> used;
  QList<QAction*> unfixed;
  for (qsizetype i = 0; i < actions.size(); ++i) {
    QAction* action = actions[i];
    if (action->isSeparator() || action->text().isEmpty()) continue;
    const bool standard = i < first;
    const QChar key = standard ? standardKey(action->objectName()) : ownKey(withoutMnemonic(action->text()));
    if (standard || !key.isNull()) {
      setKey(*action, key, standard);
      if (!key.isNull()) used.insert(key);
    } else {
      unfixed << action;
    }
  }
  for (QAction* action : unfixed) {
    const QChar had = mnemonicOf(action->text());
    const QChar key = !had.isNull() && !used.contains(had) ? had : freeKey(withoutMnemonic(action->text()), used);
    if (key.isNull()) continue;
    used.insert(key);
    if (key != had) setKey(*action, key, false);
  }
}

QString withoutMnemonic(const QString& text) {
  static const QRegularExpression kMark(QStringLiteral("\\(&.\\)"));
  return QString(text).remove(kMark).remove(u'&');
}

}  // namespace deckslab::desktop
