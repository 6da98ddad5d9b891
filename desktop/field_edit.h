#pragma once
// The one-line input fields: plain edit boxes that take a text of any length,
// and show a text the program writes into them from its first character.

class QLineEdit;
class QString;

namespace deckslab::desktop {

// Lifts the edit box's length limit (32,767 characters by default), so a
// typed or pasted text is never cut.
void acceptAnyLength(QLineEdit& edit);

// Replaces the whole text and puts the cursor before its first character, so
// a text longer than the box shows its start, as a freshly filled edit box
// does: "100.123456789012" must not read "0.123456789012".
void writeFieldText(QLineEdit& edit, const QString& text);

}  // namespace deckslab::desktop
