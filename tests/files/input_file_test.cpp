// Reading an input file: only a regular file, never waiting on a FIFO or
// reading a device without end, and never more than the caller's bound.

#include "files/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <iterator>

namespace deckslab::files {
namespace {

namespace fs = std::filesystem;

class InputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps two runs of this test binary at once from sharing, and then
    // removing, one folder.
    folder_ = fs::temp_directory_path() / ("input_file_test_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    // A reader that blocks fails the test here rather than hanging it.
    alarm(60);
  }
  void TearDown() override {
    // Cancels the 60-second alarm from SetUp, so it cannot fire later, during another test.
    alarm(0);
    fs::remove_all(folder_);
  }
  std::string path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// One path that readInputFile must refuse, with the reason and errno expected on its
// InputFileError; errorNumber is 0 where the file's kind or size, not a failing system call,
// causes the refusal.
struct Refusal {
  const char* name;
  std::function<std::string(const InputFileTest&, const fs::path&)> make;  // the path to read
  const char* reason;
  int errorNumber;
};

// gtest prints each case by its name alone rather than dumping the bytes of the struct and its
// std::function.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class Refusals : public InputFileTest, public testing::WithParamInterface<Refusal> {};

std::string fifo(const fs::path& folder) {
  const std::string p = (folder / "fifo").string();
  // ADD_FAILURE does not stop the test, so the path is still returned and the case goes on to its
  // read.
  if (mkfifo(p.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
  return p;
}

std::string socketFile(const fs::path& folder) {
  const std::string p = (folder / "socket").string();
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most size minus one bytes into the zero-filled address leaves sun_path
  // NUL-terminated.
  std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "bind";
  ::close(s);  // the socket file stays
  return p;
}

// A sparse file far beyond the bound: it claims 4 GB and holds none of it.
std::string sparseFile(const fs::path& folder) {
  const std::string p = (folder / "sparse").string();
  std::ofstream{p};
  // 4 << 30 is 4294967296 bytes, the size quoted in the expected reason; no data is written.
  fs::resize_file(p, std::uintmax_t{4} << 30);
  return p;
}

TEST_P(Refusals, NameThePathAndWhatItIs) {
  const Refusal& r = GetParam();
  const std::string file = r.make(*this, folder_);
  try {
    // The bound 1000 and the label 测试文件 reappear in the size reasons, as in 文件有 1001 字节，测试文件不会超过
    // 1000 字节.
    readInputFile(file, 1000, "测试文件");
    // Reached only if no exception was thrown; any exception other than InputFileError escapes the
    // catch and fails the test.
    FAIL() << "read";
  } catch (const InputFileError& e) {
    EXPECT_EQ(e.reason(), r.reason);
    EXPECT_EQ(std::string(e.what()), "无法读取文件“" + file + "”：" + r.reason);
    EXPECT_EQ(e.errorNumber(), r.errorNumber);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Refusals,
    testing::Values(
        Refusal{"fifo", [](const InputFileTest&, const fs::path& f) { return fifo(f); },
                "这是管道（FIFO），不是普通文件", 0},
        Refusal{"endless_device", [](const InputFileTest&, const fs::path&) { return std::string("/dev/zero"); },
                "这是字符设备，不是普通文件", 0},
        Refusal{"socket", [](const InputFileTest&, const fs::path& f) { return socketFile(f); },
                "这是套接字，不是普通文件", 0},
        Refusal{"folder", [](const InputFileTest&, const fs::path& f) { return f.string(); }, std::strerror(EISDIR),
                EISDIR},
        Refusal{"missing", [](const InputFileTest&, const fs::path& f) { return (f / "none").string(); },
                std::strerror(ENOENT), ENOENT},
        Refusal{"sparse_4_gb", [](const InputFileTest&, const fs::path& f) { return sparseFile(f); },
                "文件有 4294967296 字节，测试文件不会超过 1000 字节", 0},
        Refusal{"one_byte_over", [](const InputFileTest&, const fs::path& f) {
                  // 1001 bytes is the smallest size over the bound of 1000.
                  const std::string p = (f / "1001").string();
                  std::ofstream(p) << std::string(1001, 'x');
                  return p;
                },
                "文件有 1001 字节，测试文件不会超过 1000 字节", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO reached through a symbolic link is still a FIFO.
TEST_F(InputFileTest, ALinkToAFifoIsRefused) {
  // The link points at the FIFO, so the refusal must come from the kind of file the link reaches.
  fs::create_symlink(fifo(folder_), path("link"));
  EXPECT_THROW(readInputFile(path("link"), 1000, "测试文件"), InputFileError);
}

TEST_F(InputFileTest, ARegularFileUpToTheBoundIsReadWhole) {
  // Exactly 1000 bytes ending in a zero byte: the bound is inclusive and the read does not stop at
  // a NUL.
  const std::string bytes = std::string(999, 'a') + '\0';
  std::ofstream(path("f"), std::ios::binary) << bytes;
  EXPECT_EQ(readInputFile(path("f"), 1000, "测试文件"), bytes);
  std::ofstream{path("empty")};
  EXPECT_EQ(readInputFile(path("empty"), 1000, "测试文件"), "");
}

// Streaming knows no bound: 300 kB come through the buffer in 64 kB reads.
TEST_F(InputFileTest, TheBufferStreamsTheWholeFile) {
  std::string bytes;
  // The repeating alphabet makes a dropped or repeated chunk change the result; 300000 bytes needs
  // a fifth read after four of 65536.
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + i % 26);
  std::ofstream(path("f"), std::ios::binary) << bytes;
  InputFileBuffer buffer(path("f"));
  std::istream in(&buffer);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
  // The constructor itself throws for /dev/zero, before any read.
  EXPECT_THROW(InputFileBuffer{"/dev/zero"}, InputFileError);
}

}  // namespace
}  // namespace deckslab::files
