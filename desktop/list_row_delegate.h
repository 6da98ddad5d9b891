#pragma once
// Rows of the model list: 16 pixels high whatever the font, the text 2 pixels
// from the left edge, the chosen row in the highlight colours and a focus
// rectangle around the row that has the keyboard focus.

#include <QAbstractItemDelegate>

namespace deckslab::desktop {

class ListRowDelegate final : public QAbstractItemDelegate {
 public:
  static constexpr int kRowHeight = 16;
  static constexpr int kTextIndent = 2;

  using QAbstractItemDelegate::QAbstractItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace deckslab::desktop
