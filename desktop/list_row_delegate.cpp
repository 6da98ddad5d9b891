/*
 * Paints each row by hand: the row filled with the highlight or base brush, its display text on
 * one line kTextIndent in, then a focus frame drawn by the style. sizeHint gives every row
 * kRowHeight and a width of the text plus an indent on each side.
 */
#include "desktop/list_row_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace deckslab::desktop {

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool chosen = option.state & QStyle::State_Selected;
  // Saved and restored so the caller's painter keeps its pen and font.
  painter->save();
  painter->fillRect(option.rect, option.palette.brush(chosen ? QPalette::Highlight : QPalette::Base));
  painter->setFont(option.font);
  painter->setPen(option.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text));
  const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();

  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    // The row's own fill, so the style can draw a frame that stands out from it.
    focus.backgroundColor = option.palette.color(chosen ? QPalette::Highlight : QPalette::Base);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
  }
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int textWidth = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
  // A text 40 pixels wide gives 2 + 40 + 2 = 44 by 16.
  return {kTextIndent + textWidth + kTextIndent, kRowHeight};
}

}  // namespace deckslab::desktop
