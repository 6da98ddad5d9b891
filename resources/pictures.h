#pragma once
// The names of the embedded pictures (resources/CMakeLists.txt).

#include <QString>

namespace deckslab::pictures {

// The section diagram: the window shows it above its fields, the book under
// its heading.
inline const QString kSectionDiagram = QStringLiteral(":/pictures/section_diagram.jpg");
inline const QString kLogo = QStringLiteral(":/pictures/logo.jpg");
inline const QString kIcon = QStringLiteral(":/pictures/deckslab.png");

}  // namespace deckslab::pictures
