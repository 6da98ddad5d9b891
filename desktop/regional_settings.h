#pragma once
// The decimal separator of the user's regional settings. The program reads it
// once at start-up and hands the same character to the calculation (field
// texts and report numbers) and to the profile table (its number columns and
// the six texts a selection writes).

class QLocale;

namespace deckslab::desktop {

// The locale's decimal point when it is one ASCII character, otherwise ".":
// the calculation core works on single bytes of UTF-8 text, and a separator
// such as U+066B (Arabic) has no one-byte form.
char decimalSeparatorOf(const QLocale& locale);

// decimalSeparatorOf(QLocale::system()).
char regionalDecimalSeparator();

}  // namespace deckslab::desktop
