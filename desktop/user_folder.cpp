/*
 * Finds the per-user data folder and the installed sample table; enterUserFolder creates that
 * folder, seeds it with the sample when it holds no SECTION.TXT, then makes it the working
 * directory. Failing to create or enter the folder comes back as a message, not an exception,
 * while a failed copy is only logged.
 */
#include "desktop/user_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>

#include <filesystem>
#include <system_error>

#ifndef DECKSLAB_SAMPLE_TABLE_FROM_BINDIR
#error "DECKSLAB_SAMPLE_TABLE_FROM_BINDIR (the sample table's path from the program's folder) is set by the build"
#endif

namespace deckslab::desktop {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kTableName = QStringLiteral("SECTION.TXT");

// A copy of the installed, read-only sample becomes the user's own table:
// writable by its owner.
void copySample(const QString& sampleTable, const QString& table) {
  if (!QFile::copy(sampleTable, table)) {
    qWarning().noquote() << "deckslab: cannot copy the sample table" << sampleTable << "to" << table;
    return;
  }
  // Adds owner read and write to whatever permissions the copy came with, so the user can edit the
  // table.
  QFile::setPermissions(table, QFile::permissions(table) | QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QString userDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/deckslab");
}

QString installedSampleTable() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" DECKSLAB_SAMPLE_TABLE_FROM_BINDIR));
}

QString enterUserFolder(const QString& folder, const QString& sampleTable) {
  std::error_code error;
  // This error_code overload reports failure through `error` instead of throwing, and a folder
  // that already exists is no error.
  std::filesystem::create_directories(folder.toStdString(), error);
  if (error) return u"无法创建数据文件夹“%1”：%2"_s.arg(folder, QString::fromStdString(error.message()));
  const QString table = QDir(folder).filePath(kTableName);
  if (!QFile::exists(table)) copySample(sampleTable, table);
  std::filesystem::current_path(folder.toStdString(), error);
  if (error) return u"无法进入数据文件夹“%1”：%2"_s.arg(folder, QString::fromStdString(error.message()));
  return {};
}

}  // namespace deckslab::desktop
