#pragma once
// The rows of the open model list. A key that moves the current row (an
// arrow, Page Up/Down, Home, End, or a typed letter) is the user's choice of
// that entry, at every step, not only when the list closes; the mouse moving
// over the rows only highlights them, and a click chooses as before.

#include <QListView>

namespace deckslab::desktop {

class ModelListView final : public QListView {
  Q_OBJECT

 public:
  using QListView::QListView;

 signals:
  // A key press moved the current row to `row`.
  void rowSteppedTo(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace deckslab::desktop
