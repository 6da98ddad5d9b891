// --inputs, --save-inputs, the project options and the notices on stderr.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/cli/command_outcome.h"
#include "tests/cli/scratch_folder.h"

namespace deckslab {
namespace {

namespace fs = std::filesystem;

const std::string kTable = "--table=" DECKSLAB_SOURCE_DIR "/examples/SECTION.TXT";

class InputsOption : public ScratchFolder {};

// What is saved opens as the same sheet, without the table or the options.
TEST_F(InputsOption, SavedInputsGiveTheSameSheet) {
  const Outcome saved = runCommand({kTable, "--entry=3", "--hc= 100", "--LIVE=3.5", "--load-factors=1.3,1.5",
                                    "--project-name=示例办公楼", "--checker=李四", "--supplementary", "--P=60", "--Pa=300",
                                    "--Pb=100", "--save-inputs=" + path("slab.deckslab")});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string file = read("slab.deckslab");
  for (const char* line : {"\nproject_name=示例办公楼\n", "\nchecker=李四\n", "\nmember=\n", "\nload_factors=1.3,1.5\n",
                           "\nmodel=开口型YX75-200-600 t=1.5\n", "\nhc= 100\n", "\nLIVE=3.5\n", "\nsupplementary=on\n",
                           "\nft=\n", "\nP=60\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
  const Outcome opened = runCommand({"--inputs=" + path("slab.deckslab")});
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(opened.out, saved.out);
  EXPECT_NE(opened.out.find("\ng1=1.3*g1k="), std::string::npos);
  EXPECT_NE(opened.out.find("\nP=60.000 kN, 作用面 Pa*Pb=300.000*100.000 mm\n"), std::string::npos);
}

// A file records the separator its numbers were typed with, so it opens to
// the same numbers under either.
TEST_F(InputsOption, NumbersOpenUnderEitherSeparator) {
  const Outcome saved = runCommand({"--decimal-separator=,", "--Is=100", "--L=3,6", "--supplementary", "--k=0,053",
                                    "--member=板1,2", "--save-inputs=" + path("comma.deckslab")});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string file = read("comma.deckslab");
  for (const char* line : {"\nL=3,6\n", "\nTK=1,2\n", "\nk=0,053\n", "\nmember=板1,2\n", "\nload_factors=1.2,1.4\n",
                           "\ndecimal_separator=,\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
  EXPECT_EQ(runCommand({"--decimal-separator=,", "--inputs=" + path("comma.deckslab")}).out, saved.out);
  EXPECT_EQ(runCommand({"--inputs=" + path("comma.deckslab")}).out,
            runCommand({"--Is=100", "--L=3.6", "--supplementary", "--k=0.053"}).out);
}

// A file with supplementary=on does what --supplementary does, its inputs
// under the options and over the table's m and k (columns 9 and 10).
TEST_F(InputsOption, FileSwitchesTheBlockOnWithItsInputs) {
  const std::string block = write("block.deckslab", "Is=100\nsupplementary=on\nm=200\nP=60\nPa=300\nPb=100\n");
  const Outcome fromFile = runCommand({"--inputs=" + block});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, runCommand({"--Is=100", "--supplementary", "--m=200", "--P=60", "--Pa=300", "--Pb=100"}).out);
  EXPECT_NE(fromFile.out.find("\n(三) 补充验算\n"), std::string::npos);

  const Outcome overridden = runCommand({"--inputs=" + block, "--P=10"});
  EXPECT_EQ(overridden.out, runCommand({"--Is=100", "--supplementary", "--m=200", "--P=10", "--Pa=300", "--Pb=100"}).out);

  const std::string table = write("mk.txt", "0,first,1.2,100,75,56,15,58,184,0.053\n1,mk,1.2,100,75,56,15,58,184,0.053\n");
  const Outcome overTheModel = runCommand({"--table=" + table, "--inputs=" + block});
  EXPECT_EQ(overTheModel.out, runCommand({"--table=" + table, "--Is=100", "--supplementary", "--m=200", "--k=0.053",
                                           "--P=60", "--Pa=300", "--Pb=100"})
                                  .out);
  EXPECT_NE(overTheModel.out.find("=200.000*111.230*(200.000*387.565/"), std::string::npos) << overTheModel.out;
}

// Off, or not given, the block stays as the options choose; its inputs then
// need --supplementary, and --check never takes it.
TEST_F(InputsOption, FileWithTheBlockOffLeavesTheChoiceToTheOptions) {
  const std::string off = write("off.deckslab", "Is=100\nsupplementary=off\nP=60\nPa=300\nPb=100\n");
  EXPECT_EQ(runCommand({"--inputs=" + off}).out, runCommand({"--Is=100"}).out);
  EXPECT_EQ(runCommand({"--inputs=" + off, "--supplementary"}).out,
            runCommand({"--Is=100", "--supplementary", "--P=60", "--Pa=300", "--Pb=100"}).out);
  const Outcome stray = runCommand({"--inputs=" + off, "--ft=1.43"});
  EXPECT_EQ(stray.status, 2);
  EXPECT_TRUE(stray.err.starts_with("deckslab-report: --ft, --m, --k, --P, --Pa and --Pb need --supplementary"))
      << stray.err;

  const std::string on = write("on.deckslab", "Is=100\nsupplementary=on\n");
  EXPECT_EQ(runCommand({"--inputs=" + on, "--ft=1.43"}).status, 0);
  EXPECT_EQ(runCommand({kTable, "--check", "--inputs=" + on}).status, 0);
}

// default texts < the table's model < the inputs file < --NAME=TEXT
TEST_F(InputsOption, Precedence) {
  const std::string inputs = write("part.deckslab", "hs=60\nB1=40\nhc=90\nload_factors=1.3,1.5\nmember=板1\n");
  ASSERT_EQ(runCommand({kTable, "--inputs=" + inputs, "--B1=41", "--member=板2", "--save-inputs=" + path("all.deckslab")}).status,
            0);
  const std::string all = read("all.deckslab");
  for (const char* line : {"\nB2=15\n", "\nhs=60\n", "\nB1=41\n", "\nhc=90\n", "\nL=2.4\n", "\nload_factors=1.3,1.5\n",
                           "\nmember=板2\n"})
    EXPECT_NE(all.find(line), std::string::npos) << line << " in\n" << all;
  // The option's factors beat the file's.
  EXPECT_NE(runCommand({"--inputs=" + inputs, "--Is=100", "--load-factors=1.2,1.4"}).out.find("\ng1=1.2*g1k="),
            std::string::npos);
  // Deck fields over the model's numbers make another section: the file
  // names the model only while they still read as its numbers.
  const std::pair<std::vector<std::string>, bool> modelCases[] = {
      {{"--entry=3", "--TK=0.95"}, false}, {{"--entry=3", "--TK=1.50"}, true}, {{"--B1=41"}, false}, {{}, true}};
  for (const auto& [options, named] : modelCases) {
    std::vector<std::string> args{kTable, "--save-inputs=" + path("m.deckslab")};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(runCommand(args).status, 0);
    EXPECT_EQ(read("m.deckslab").find("\nmodel=") != std::string::npos, named) << args.back();
  }
}

TEST_F(InputsOption, MalformedOrUnreadableFileIsExitTwoNamingFileAndLine) {
  struct Case {
    const char* file;
    const char* text;  // nullptr: no such file
    const char* message;
  };
  const Case cases[] = {
      {"unknown.deckslab", "hc=80\nspan=3\n", "”第 2 行：未知的键“span”"},
      {"noequals.deckslab", "# a slab\nhc 80\n", "”第 2 行：“hc 80”中没有“=”"},
      {"twice.deckslab", "hc=80\nhc=90\n", "”第 2 行：键 hc 重复给出"},
      {"missing.deckslab", nullptr, ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = c.text ? write(c.file, c.text) : path(c.file);
    const Outcome o = runCommand({"--inputs=" + file, "--save-inputs=" + path("out.deckslab")});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.err.starts_with("deckslab-report: ")) << o.err;
    EXPECT_NE(o.err.find(file + c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(path("out.deckslab")));
  }
}

TEST_F(InputsOption, UnwritableSaveIsExitOneAndNoSheet) {
  const Outcome o = runCommand({"--Is=100", "--save-inputs=" + path("no/such/folder.deckslab")});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "无法写入文件“" + path("no/such/folder.deckslab") + "”：No such file or directory.\n");
}

// Notices go to stderr, one line each; stdout and the status are those of
// the run without them.
TEST(NoticesOnStderr, ChangeNeitherStdoutNorStatus) {
  const Outcome quiet = runCommand({"--Is=100"});
  EXPECT_EQ(quiet.err, "");
  const Outcome noticed = runCommand({"--Is=100", "--TK=0.7", "--fc=30"});
  EXPECT_EQ(noticed.status, 0);
  EXPECT_EQ(noticed.err,
            "提示：TK=0.7 mm：压型钢板厚度小于组合楼板通常的最小值 0.75 mm\n"
            "提示：fc=30 MPa 等于混凝土强度等级的数字：fc 是轴心抗压强度设计值（C30 为 14.3 MPa），不是强度等级\n");
  EXPECT_NE(noticed.out.find("HS=75, HC=80, TK=1 (mm)"), std::string::npos);
  EXPECT_EQ(runCommand({kTable}).err, "");  // the start-up inputs with the sample table
}

}  // namespace
}  // namespace deckslab
