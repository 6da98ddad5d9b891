#pragma once
// Group boxes drawn the classic way: the frame's top line runs through the
// middle of the caption, which sits on it near the left end, and the frame
// encloses the whole box below that line. Only the drawing changes: the
// controls keep their positions in the box.

class QGroupBox;

namespace deckslab::desktop {

void drawFrameThroughCaption(QGroupBox& box);

}  // namespace deckslab::desktop
