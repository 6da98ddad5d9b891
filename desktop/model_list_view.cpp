#include "desktop/model_list_view.h"

namespace deckslab::desktop {

// The hover highlight of the open list sets the current row from outside the
// key handling, so only the moves made here count as choices.
void ModelListView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex before = currentIndex();
  QListView::keyPressEvent(event);
  const QModelIndex after = currentIndex();
  if (after.isValid() && after != before) emit rowSteppedTo(after.row());
}

}  // namespace deckslab::desktop
