#pragma once
// The program's one setting: whether the design loads take the partial
// factors of GB 55001-2021 (1.3 and 1.5) instead of the sheet's own 1.2 and
// 1.4. It is kept per user between starts by QSettings in its INI format
// (on Linux $XDG_CONFIG_HOME/deckslab/deckslab.ini, ~/.config by default);
// tests move that place with QSettings::setPath.

namespace deckslab::desktop {

// False until the user chooses otherwise. Only the values this program
// writes count, exactly "true" and "false": any other value (QSettings's own
// "@Variant(...)" or a quoted "true" included), or a settings file that
// cannot be read, gives false, and the error display says so once a
// session. The file is read by the program itself, and only when it is a
// regular file of at most 64 kB: QSettings never meets a FIFO or a value of
// megabytes. A choice cannot be saved over such a file either.
bool currentCodeFactorsChosen();
// Saves the choice. One that cannot be saved still holds for the rest of
// the session, and the error display says it will not be kept.
void chooseCurrentCodeFactors(bool chosen);

// Whether the sheet is followed by the block 补充验算, kept the same way
// (the key report/supplementary); false until chosen. A choice that cannot
// be saved is said by the error display.
bool supplementaryChosen();
void chooseSupplementary(bool chosen);

}  // namespace deckslab::desktop
