#pragma once
// Where a start from the desktop menu works. The window reads SECTION.TXT
// from its working directory; a menu start has the home folder there, so
// deckslab --user-folder (the menu entry's command) moves into the user's own
// data folder first, which receives the sample table the first time. Started
// from a terminal without the switch, the program reads the directory it was
// started in, as always.

#include <QString>

namespace deckslab::desktop {

// $XDG_DATA_HOME/deckslab, by default ~/.local/share/deckslab.
QString userDataFolder();

// The sample table that an installation carries, found from the program's
// own folder: <prefix>/bin/deckslab reads <prefix>/share/deckslab/SECTION.TXT.
QString installedSampleTable();

// Creates `folder` if need be, copies `sampleTable` into it as SECTION.TXT
// when it holds no SECTION.TXT (a table of the user's own is never
// replaced), and makes it the working directory. A sample that cannot be
// copied only leaves the folder without a table, which the table load then
// reports. Returns "" once in the folder; otherwise, leaving the working
// directory as it was, the message that says why, naming the folder (in
// Chinese, the system's reason following).
QString enterUserFolder(const QString& folder, const QString& sampleTable);

}  // namespace deckslab::desktop
