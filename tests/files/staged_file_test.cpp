// The files of one run: each staged beside its target and put in place only
// by a commit, all completed before the first is renamed; names are bytes
// and may be as long as a folder takes.

#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "numeric/errors.h"

namespace deckslab::files {
namespace {

namespace fs = std::filesystem;

class StagedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("deckslab-staged-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &unlimited_);
    ::signal(SIGXFSZ, SIG_DFL);
    fs::remove_all(folder_);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  void write(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  std::string contents(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  // Writes past `bytes` fail with EFBIG instead of ending the process.
  void limitFileSize(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &unlimited_);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, unlimited_.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }

  fs::path folder_;
  rlimit unlimited_{RLIM_INFINITY, RLIM_INFINITY};
};

TEST_F(StagedFileTest, NothingChangesUntilTheCommit) {
  write("book.pdf", "earlier book\n");
  write("chart.svg", "earlier chart\n");
  {
    StagedFiles files;
    files.add(path("book.pdf")).sink()("new book\n");
    files.add(path("chart.svg")).sink()("new chart\n");
    files.add(path("inputs.deckslab")).sink()("new inputs\n");
    EXPECT_EQ(contents("book.pdf"), "earlier book\n");
    EXPECT_EQ(names().size(), 5u);  // the two targets and three temporary files
  }  // a run that failed: dropped without a commit
  EXPECT_EQ(contents("book.pdf"), "earlier book\n");
  EXPECT_EQ(contents("chart.svg"), "earlier chart\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"book.pdf", "chart.svg"}));

  StagedFiles files;
  files.add(path("book.pdf")).sink()("new book\n");
  files.add(path("inputs.deckslab")).sink()("new inputs\n");
  files.commit();
  EXPECT_EQ(contents("book.pdf"), "new book\n");
  EXPECT_EQ(contents("inputs.deckslab"), "new inputs\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"book.pdf", "chart.svg", "inputs.deckslab"}));
}

// The second file fails as it is completed (a file size limit stands for a
// full disk): the first, complete and fine, is not put in place either.
TEST_F(StagedFileTest, OneFailingFileKeepsEveryTarget) {
  write("small.txt", "earlier small\n");
  write("large.txt", "earlier large\n");
  StagedFiles files;
  files.add(path("small.txt")).sink()("new small\n");
  const FileSink& large = files.add(path("large.txt")).sink();
  limitFileSize(1 << 20);
  const std::string megabyte(1 << 20, 'x');
  large(megabyte);
  large(megabyte);
  try {
    files.commit();
    FAIL() << "a file past the limit was committed";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "无法写入文件“" + path("large.txt") + "”：" + std::strerror(EFBIG));
  }
  EXPECT_EQ(contents("small.txt"), "earlier small\n");
  EXPECT_EQ(contents("large.txt"), "earlier large\n");
}

struct NameCase {
  const char* condition;
  std::string name;

  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.condition; }
};

class StagedFileName : public StagedFileTest, public testing::WithParamInterface<NameCase> {};

// The name reaches the system as given: no encoding is assumed, and the
// temporary name fits wherever the target's does.
TEST_P(StagedFileName, IsKeptByteForByte) {
  const std::string& name = GetParam().name;
  writeFileAtomically(path(name), "content\n");
  EXPECT_EQ(names(), std::vector<std::string>{name});
  EXPECT_EQ(contents(name), "content\n");
  writeFileAtomically(path(name), "replaced\n");
  EXPECT_EQ(contents(name), "replaced\n");
  EXPECT_EQ(names(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Names, StagedFileName,
                         testing::Values(NameCase{"gbk", "book-\xB9\xA4\xB3\xCC.pdf"},
                                         NameCase{"invalid_utf8", "\xFF\xFE.txt"},
                                         NameCase{"bytes_248", std::string(248, 'a')},
                                         NameCase{"bytes_255", std::string(251, 'b') + ".pdf"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.condition; });

}  // namespace
}  // namespace deckslab::files
