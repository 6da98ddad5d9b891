#pragma once
// The one font of the window and of its error boxes.

#include <QFont>

namespace deckslab::desktop {

// Arial with a character height of 11 pixels. Where Arial is not installed
// Liberation Sans, drawn to Arial's metrics, takes its place, so the labels
// keep the widths the layout was made for; Chinese characters, which neither
// has, come from a CJK font that the fallback list names explicitly rather
// than leaving the choice to whatever the font configuration offers first.
QFont windowFont();

}  // namespace deckslab::desktop
