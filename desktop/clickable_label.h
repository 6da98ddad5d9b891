#pragma once
// A picture that reports a click: a left button pressed and released over it.

#include <QLabel>

namespace deckslab::desktop {

class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace deckslab::desktop
