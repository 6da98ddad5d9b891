#include "desktop/error_display.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QtDebug>

#include <algorithm>
#include <exception>

#include "numeric/errors.h"

namespace deckslab::desktop {
namespace {

// The text's width in the box, as a standard message box wraps it, and the
// room the window frame takes beside a title: its icon and three buttons.
constexpr int kTextWidth = 420;
constexpr int kTitleFrameRoom = 160;

// A message box that always fits the screen, modal for the whole
// application (the window takes no input until OK): the icon, the text
// wrapped in a label as tall as it needs up to what the screen leaves for
// the rest of the box, beyond which it scrolls, and OK. A standard message
// box grows with its text past the screen's foot, where OK can no longer be
// reached, and sizes itself to the text alone, so a short message cut the
// title short; this one is at least as wide as its title.
void showMessageBox(QStyle::StandardPixmap icon, const QString& title, const QString& text) {
  QDialog box(QApplication::activeWindow());
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowTitle(title);
  auto* layout = new QGridLayout(&box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* picture = new QLabel(&box);
  const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  picture->setPixmap(box.style()->standardIcon(icon, nullptr, &box).pixmap(iconSize));
  layout->addWidget(picture, 0, 0, Qt::AlignTop);

  auto* label = new QLabel(wrappableText(text));
  label->setObjectName(QStringLiteral("MessageText"));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* scroller = new QScrollArea(&box);
  scroller->setObjectName(QStringLiteral("MessageScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidgetResizable(true);
  scroller->setWidget(label);
  layout->addWidget(scroller, 0, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons, 1, 0, 1, 2);

  const QRect screen = (box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen())
                           ->availableGeometry();
  const int titleWidth = box.fontMetrics().horizontalAdvance(title) + kTitleFrameRoom - iconSize;
  const int width = std::min(std::max(kTextWidth, titleWidth), screen.width() * 3 / 4);
  const int textHeight = label->heightForWidth(width);
  // What the box needs besides the text: margins, spacing and the buttons,
  // and the window frame's title bar, taken as high as the buttons' row.
  const int rest = layout->contentsMargins().top() + layout->contentsMargins().bottom() + layout->verticalSpacing() +
                   2 * buttons->sizeHint().height() + 2 * box.fontMetrics().height();
  const int height = std::min(textHeight, screen.height() - rest);
  const int scrollBar = textHeight > height ? scroller->verticalScrollBar()->sizeHint().width() : 0;
  scroller->setFixedSize(width + scrollBar, std::max(height, iconSize));
  box.exec();
}

void showErrorBox(const QString& boxText) {
  showMessageBox(QStyle::SP_MessageBoxCritical, QString::fromUtf16(kApplicationTitle), boxText);
}

ErrorDisplay& currentDisplay() {
  static ErrorDisplay display = showErrorBox;
  return display;
}

void showInformationBox(const QString& title, const QString& text) {
  showMessageBox(QStyle::SP_MessageBoxInformation, title, text);
}

InformationDisplay& currentInformationDisplay() {
  static InformationDisplay display = showInformationBox;
  return display;
}

}  // namespace

QString wrappableText(const QString& text) {
  constexpr int kLongestRun = 20;
  constexpr QChar kZeroWidthSpace(0x200B);
  QString wrappable;
  wrappable.reserve(text.size() + text.size() / kLongestRun);
  int run = 0;
  for (const QChar c : text) {
    wrappable += c;
    run = c.isSpace() ? 0 : run + 1;
    if (run >= kLongestRun && !c.isHighSurrogate()) {
      wrappable += kZeroWidthSpace;
      run = 0;
    }
  }
  return wrappable;
}

InformationDisplay setInformationDisplay(InformationDisplay display) {
  if (!display) display = showInformationBox;
  return std::exchange(currentInformationDisplay(), std::move(display));
}

void showInformation(const QString& title, const QString& text) { currentInformationDisplay()(title, text); }

ErrorDisplay setErrorDisplay(ErrorDisplay display) {
  if (!display) display = showErrorBox;
  return std::exchange(currentDisplay(), std::move(display));
}

void showError(std::string_view message) {
  const QString boxText = QString::fromStdString(errorBoxText(message));
  try {
    currentDisplay()(boxText);
  } catch (...) {
    // The display itself failed (out of memory, say): the message must still
    // not be lost, and nothing may escape into Qt.
    qCritical().noquote() << boxText;
  }
}

void runHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    showError(currentErrorMessage());
  }
}

}  // namespace deckslab::desktop
