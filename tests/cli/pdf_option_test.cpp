// --pdf through the book-writer seam: what the command hands the writer, and
// when it hands it nothing. The real writer is checked end to end
// (pdf_book.sh) and in the document tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "numeric/errors.h"
#include "cli/report_command.h"

namespace deckslab {
namespace {

namespace fs = std::filesystem;

struct Book {
  std::string text, inputs;
};

struct PdfOutcome {
  int status;
  std::string out, err;
  std::vector<Book> books;  // every call of the writer
};

// What the book is handed, read back from its file.
std::string textOf(const PrintedText& text) {
  std::string bytes(text.size, '\0');
  EXPECT_EQ(::pread(text.descriptor, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  return bytes;
}

// What the recording writer puts into the book's file.
constexpr std::string_view kBookContent = "the book\n";

// Runs the command with a writer that records its calls and writes
// kBookContent, or throws `failure` when one is given.
PdfOutcome runWithWriter(const std::vector<std::string>& args, const char* failure = nullptr,
                         const OutputCloser& closeOutput = {}) {
  PdfOutcome o;
  std::ostringstream out, err;
  o.status = runReportCommand(
      args, out, err,
      [&](const files::FileSink& file, const PrintedText& text, std::string_view inputs, char) {
        o.books.push_back({textOf(text), std::string(inputs)});
        file(kBookContent);
        if (failure) throw Error(ErrorKind::Output, failure);
      },
      closeOutput);
  o.out = out.str();
  o.err = err.str();
  return o;
}

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string goldenReport() { return contents(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt"); }

// The book files go to a folder of the test's own, which every test starts
// in and which holds nothing else afterwards.
class PdfOption : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("deckslab-pdf-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_, previous_;
};

TEST_F(PdfOption, BookOfExactlyWhatIsPrinted) {
  PdfOutcome o = runWithWriter({"--Is=100", "--pdf=sheet.pdf"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, goldenReport());
  EXPECT_EQ(o.err, "");
  ASSERT_EQ(o.books.size(), 1u);
  EXPECT_EQ(contents("sheet.pdf"), kBookContent);
  EXPECT_EQ(o.books[0].text, goldenReport());
  // A sheet's book has a first page: the run's inputs go with it.
  EXPECT_NE(o.books[0].inputs.find("\nIs=100\n"), std::string::npos) << o.books[0].inputs;
  EXPECT_NE(o.books[0].inputs.find("\nload_factors=1.2,1.4\n"), std::string::npos) << o.books[0].inputs;
  o = runWithWriter({"--Is=100", "--supplementary", "--P=63.8", "--pdf=block.pdf"});
  ASSERT_EQ(o.books.size(), 1u);
  EXPECT_NE(o.books[0].inputs.find("\nsupplementary=on\n"), std::string::npos) << o.books[0].inputs;
  EXPECT_NE(o.books[0].inputs.find("\nP=63.8\n"), std::string::npos) << o.books[0].inputs;

  o = runWithWriter({"--table=" DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT", "--list", "--pdf=list.pdf"});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.books.size(), 1u);
  EXPECT_EQ(o.books[0].text, o.out);
  EXPECT_EQ(o.books[0].inputs, "");
  EXPECT_TRUE(o.out.starts_with("开口型YX75-200-600 t=0.8\n")) << o.out;
}

TEST_F(PdfOption, TablesAreBookedAsPrinted) {
  const std::string table = "--table=" DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT";
  PdfOutcome o = runWithWriter({table, "--span-table", "--thicknesses=60", "--pdf=spans.pdf"});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.books.size(), 1u);
  EXPECT_EQ(o.books[0].text, o.out);
  EXPECT_TRUE(o.out.starts_with("型号")) << o.out;
  EXPECT_EQ(o.books[0].inputs, "");

  // The table check prints its findings, then fails: no book.
  o = runWithWriter({"--table=/nonexistent/SECTION.TXT", "--check", "--pdf=check.pdf"});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.books.empty());
}

TEST_F(PdfOption, FailedRunWritesNoBook) {
  std::ofstream("sheet.pdf") << "an earlier book\n";
  PdfOutcome o = runWithWriter({"--Is=100", "--TK=0", "--pdf=sheet.pdf"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "提示：TK=0 mm：压型钢板厚度小于组合楼板通常的最小值 0.75 mm\nFloating point division by zero.\n");
  EXPECT_TRUE(o.books.empty());
  o = runWithWriter({"--table=/nonexistent/SECTION.TXT", "--pdf=sheet.pdf"});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.books.empty());
  EXPECT_EQ(contents("sheet.pdf"), "an earlier book\n");
  EXPECT_EQ(names(), std::vector<std::string>{"sheet.pdf"});
}

// The book is laid out, then standard output fails to close (a full disk, a
// reader gone): the run failed, and the book never replaces the earlier one.
TEST_F(PdfOption, BookWaitsForStandardOutput) {
  std::ofstream("sheet.pdf") << "an earlier book\n";
  const auto full = [] { return std::string("No space left on device"); };
  PdfOutcome o = runWithWriter({"--Is=100", "--pdf=sheet.pdf"}, nullptr, full);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "deckslab-report: cannot write standard output: No space left on device\n");
  EXPECT_EQ(contents("sheet.pdf"), "an earlier book\n");
  EXPECT_EQ(names(), std::vector<std::string>{"sheet.pdf"});
  o = runWithWriter({"--Is=100", "--pdf=sheet.pdf"}, nullptr, [] { return std::string(); });
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(contents("sheet.pdf"), kBookContent);
}

TEST_F(PdfOption, UnwritableBookIsExitOneWithTheReason) {
  PdfOutcome o = runWithWriter({"--Is=100", "--pdf=sheet.pdf"}, "the book could not be laid out");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, goldenReport());
  EXPECT_EQ(o.err, "the book could not be laid out.\n");
  EXPECT_TRUE(names().empty());
  // A folder that cannot take the file stops the run before it starts.
  o = runWithWriter({"--Is=100", "--pdf=missing/sheet.pdf"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "无法写入文件“missing/sheet.pdf”：No such file or directory.\n");
  EXPECT_TRUE(o.books.empty());
}

TEST_F(PdfOption, MalformedOrUnavailableIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    bool withWriter;
    const char* message;
  };
  const Case cases[] = {
      {{"--Is=100", "--pdf="}, true, "deckslab-report: --pdf takes a file name\n"},
      {{"--Is=100", "--pdf"}, true, "deckslab-report: unknown option '--pdf'\n"},
      {{"--Is=100", "--pdf=sheet.pdf"}, false, "deckslab-report: --pdf: PDF output is not available in this build\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::ostringstream out, err;
    int status = c.withWriter ? runReportCommand(c.args, out, err, [](const files::FileSink&, const PrintedText&, std::string_view, char) {
      ADD_FAILURE() << "no book for a malformed command line";
    })
                              : runReportCommand(c.args, out, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
  }
}

}  // namespace
}  // namespace deckslab
