/*
 * Lifts the edit boxes' length limit and writes program texts so that their start shows.
 */
#include "desktop/field_edit.h"

#include <QLineEdit>

#include <limits>

namespace deckslab::desktop {

void acceptAnyLength(QLineEdit& edit) { edit.setMaxLength(std::numeric_limits<int>::max()); }

void writeFieldText(QLineEdit& edit, const QString& text) {
  edit.setText(text);
  // Must follow setText, which leaves the cursor at the end of the new text.
  edit.setCursorPosition(0);
}

}  // namespace deckslab::desktop
