#include "desktop/group_box_frame.h"

#include <QGroupBox>

namespace deckslab::desktop {

// The caption takes the top margin, the frame starts half a line down, and
// the caption, drawn over the frame on the box's background, interrupts it.
void drawFrameThroughCaption(QGroupBox& box) {
  const int halfLine = box.fontMetrics().height() / 2;
  box.setStyleSheet(QStringLiteral("QGroupBox { border: 2px groove palette(mid); margin-top: %1px; }"
                                   "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                   " left: 6px; padding: 0 2px; }")
                        .arg(halfLine));
}

}  // namespace deckslab::desktop
