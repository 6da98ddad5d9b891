/*
 * Prepares and enters the per-user working folder. enterUserFolder creates the folder and copies
 * the installed sample table into it only when no SECTION.TXT is there, so a table the user has
 * edited is kept. It then makes the folder the working directory. Failing to create or enter the
 * folder returns false with a warning; a failed copy only warns and the folder is still entered.
 */
#include "user_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>

#ifndef DECKSLAB_SAMPLE_TABLE_FROM_BINDIR
#error "DECKSLAB_SAMPLE_TABLE_FROM_BINDIR (the sample table's path from the program's folder) is set by the build"
#endif

namespace deckslab::app {
namespace {

const QString kTableName = QStringLiteral("SECTION.TXT");

// A copy of the installed, read-only sample becomes the user's own table:
// writable by its owner.
void copySample(const QString& sampleTable, const QString& table) {
  if (!QFile::copy(sampleTable, table)) {
    qWarning().noquote() << "deckslab: cannot copy the sample table" << sampleTable << "to" << table;
    return;
  }
  QFile::setPermissions(table, QFile::permissions(table) | QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QString userDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/deckslab");
}

QString installedSampleTable() {
  // The macro is a string literal joined to "/" at compile time, and cleanPath resolves any ".."
  // in the result.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" DECKSLAB_SAMPLE_TABLE_FROM_BINDIR));
}

bool enterUserFolder(const QString& folder, const QString& sampleTable) {
  if (!QDir().mkpath(folder)) {
    qWarning().noquote() << "deckslab: cannot create" << folder;
    return false;
  }
  const QString table = QDir(folder).filePath(kTableName);
  if (!QFile::exists(table)) copySample(sampleTable, table);
  if (!QDir::setCurrent(folder)) {
    qWarning().noquote() << "deckslab: cannot enter" << folder;
    return false;
  }
  return true;
}

}  // namespace deckslab::app
