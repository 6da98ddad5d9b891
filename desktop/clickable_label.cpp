#include "desktop/clickable_label.h"

#include <QMouseEvent>

namespace deckslab::desktop {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    event->accept();  // so that the release comes here too
  else
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the picture cancels the click, as with a button.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  else
    QLabel::mouseReleaseEvent(event);
}

}  // namespace deckslab::desktop
