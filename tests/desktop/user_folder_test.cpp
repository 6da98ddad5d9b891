// The menu start's working folder: where it is, the sample table's first
// copy, and a user's own table left alone.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/qt_test_main.h"
#include "desktop/user_folder.h"

using namespace deckslab::desktop;
using namespace Qt::Literals::StringLiterals;

namespace {

// Tests how the user's data folder is found and entered: the folder comes from XDG_DATA_HOME, or
// from HOME when that is unset. Entering a new folder creates it, makes it the working directory
// and copies the read-only sample SECTION.TXT there as a writable file. A table already in the
// folder survives repeated entries. A folder that cannot be created yields a message and leaves
// the working directory unchanged. init builds a scratch folder holding the sample and remembers
// the working directory, and cleanup returns to it.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Permissions are set only after the content is written, so a read-only file can still be filled.
// A failed check here ends only this helper, with the failure already recorded.
void writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), content.size());
  file.close();
  QVERIFY(file.setPermissions(permissions));
}

}  // namespace

class UserFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void folderFollowsXdgDataHome_data();
  void folderFollowsXdgDataHome();
  void firstStartCopiesTheSample();
  void ownTableIsKept();
  void folderThatCannotBeCreatedLeavesTheWorkingDirectory();

 private:
  std::unique_ptr<QTemporaryDir> scratch_;
  QString previousDir_;
  QString sample_;
};

void UserFolderTest::init() {
  scratch_ = std::make_unique<QTemporaryDir>();
  QVERIFY(scratch_->isValid());
  previousDir_ = QDir::currentPath();
  // The installed sample is read-only, as under /usr/share.
  sample_ = scratch_->filePath("SECTION.TXT");
  // No write bit is set for anyone, so the check for WriteOwner on the copy shows that the copy's
  // permissions were changed rather than inherited.
  writeFile(sample_, "0,FIRST,1,2,3,4,5,6\n", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

void UserFolderTest::cleanup() {
  // The directory is restored before the scratch folder is removed, because tests may have entered
  // a folder inside it.
  QDir::setCurrent(previousDir_);
  scratch_.reset();
}

void UserFolderTest::folderFollowsXdgDataHome_data() {
  QTest::addColumn<QByteArray>("xdgDataHome");  // empty: unset
  QTest::addColumn<QString>("folder");          // under the scratch folder, which is HOME
  QTest::newRow("XDG_DATA_HOME set") << QByteArray("/data/of/user") << "/data/of/user/deckslab";
  // "%home" is replaced by the scratch path at the comparison.
  QTest::newRow("XDG_DATA_HOME unset: ~/.local/share") << QByteArray() << "%home/.local/share/deckslab";
}

void UserFolderTest::folderFollowsXdgDataHome() {
  QFETCH(QByteArray, xdgDataHome);
  QFETCH(QString, folder);
  // Both variables are saved and restored before the comparison, because a failed QCOMPARE returns
  // early and would leave them changed for later tests; isNull tells an unset variable from an
  // empty one.
  const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME");
  qputenv("HOME", scratch_->path().toUtf8());
  if (xdgDataHome.isEmpty()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", xdgDataHome);
  const QString found = userDataFolder();
  qputenv("HOME", home);
  if (data.isNull()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", data);

  QCOMPARE(found, folder.replace("%home", scratch_->path()));
}

void UserFolderTest::firstStartCopiesTheSample() {
  const QString folder = scratch_->filePath("share/deckslab");
  QCOMPARE(enterUserFolder(folder, sample_), QString());

  QCOMPARE(QDir::currentPath(), QFileInfo(folder).canonicalFilePath());
  QCOMPARE(contents("SECTION.TXT"), contents(sample_));
  QVERIFY(QFile::permissions("SECTION.TXT") & QFile::WriteOwner);  // the user's own copy to edit
}

void UserFolderTest::ownTableIsKept() {
  const QString folder = scratch_->filePath("deckslab");
  QVERIFY(QDir().mkpath(folder));
  writeFile(QDir(folder).filePath("SECTION.TXT"), "0,MINE,1,2,3,4,5,6\n", QFile::ReadOwner | QFile::WriteOwner);

  // The second entry finds the table already in place and must keep it rather than copy the sample
  // over it.
  for (int start = 0; start < 2; ++start) QCOMPARE(enterUserFolder(folder, sample_), QString());
  QCOMPARE(contents("SECTION.TXT"), QByteArray("0,MINE,1,2,3,4,5,6\n"));
}

void UserFolderTest::folderThatCannotBeCreatedLeavesTheWorkingDirectory() {
  const QString before = QDir::currentPath();
  // The sample is a regular file, so no folder can be made under it.
  const QString underAFile = sample_ + "/deckslab";
  QCOMPARE(enterUserFolder(underAFile, sample_), u"无法创建数据文件夹“"_s + underAFile + u"”：Not a directory"_s);
  QCOMPARE(QDir::currentPath(), before);
}

DECKSLAB_QT_TEST_MAIN(UserFolderTest, QCoreApplication)
#include "user_folder_test.moc"
