// The inputs file: what is saved opens as the same inputs, and a faulty file
// is refused whole with its file and line named.

#include "inputs/inputs_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "numeric/errors.h"

namespace deckslab::inputs {
namespace {

namespace fs = std::filesystem;

// Builds one set of inputs holding the texts hardest to write and read back: blanks around a
// value, an empty value, '=' and '#' inside values, non-ASCII project texts, a decimal comma and a
// switched-on supplementary block with a section and a file name. Callers compare against a fresh
// call, so it must give equal inputs every time.
InputsFile oddInputs() {
  FieldTexts fields;
  fields[Field::L] = " 2.4 ";  // blanks kept
  fields[Field::fa] = "";
  // A '#' after the '=' belongs to the value; only a line whose first non-blank character is '#'
  // is a comment, as "L=#3" shows further down.
  fields[Field::hc] = "a=b # not a comment";
  ProjectInfo project;
  // The value holds its own " = ", so reading it back intact needs the key to end at the line's
  // first '='.
  project[ProjectItem::Name] = "某办公楼 = 二期";
  project[ProjectItem::Designer] = "张三";
  // Switched on with every input empty until set below.
  SupplementaryChoice block{true, {}};
  block.inputs[SupplementaryInput::ft] = " 1,43 ";  // as typed with the decimal comma
  // A value that itself begins with '=' must also survive the first-'=' split.
  block.inputs[SupplementaryInput::P] = "=20";
  // The ',' is given twice: once for the factors' texts and once as the file's separator, so the
  // written text carries decimal_separator=,.
  return completeInputsFile(fields, project, loadCodeFactors(LoadCode::Gb55001, ','), ',', block, "开口型YX75-200-600 t=0.8", "SECTION.TXT");
}

TEST(InputsFile, WhatIsWrittenParsesBackTheSame) {
  const InputsFile written = oddInputs();
  // Parsing the writer's text must give back equal inputs, blanks and odd characters included.
  EXPECT_EQ(parseInputsFile(inputsFileText(written), "a.deckslab"), written);
}

// The grades are written only when chosen, after the settings and before
// the fields they filled, and read back as the same names; an empty value
// is a grade not chosen.
TEST(InputsFile, GradesAreWrittenWhenChosenAndReadBack) {
  MaterialGrades grades;
  grades[Material::Concrete] = "C30";
  grades[Material::DeckSteel] = "S350";
  // No grades argument: nothing is chosen, so no grade key is written and gradesOf gives an
  // all-empty set.
  const InputsFile none = completeInputsFile({}, {}, sheetLoadFactors(), '.', {}, std::nullopt, std::nullopt);
  EXPECT_EQ(inputsFileText(none).find("concrete"), std::string::npos);
  EXPECT_EQ(gradesOf(none), MaterialGrades{});

  const InputsFile chosen =
      completeInputsFile({}, {}, sheetLoadFactors(), '.', {}, std::nullopt, std::nullopt, grades);
  const std::string text = inputsFileText(chosen);
  // Pins the order: the grades come right after load_factors and right before the first field, B1,
  // with no blank line between them.
  EXPECT_NE(text.find("load_factors=1.2,1.4\nconcrete=C30\ndeck_steel=S350\nB1=56\n"), std::string::npos) << text;
  // Rebar was left empty, and an empty grade is not written at all.
  EXPECT_EQ(text.find("rebar"), std::string::npos);
  const InputsFile read = parseInputsFile(text, "g.deckslab");
  EXPECT_EQ(read, chosen);
  EXPECT_EQ(gradesOf(read), grades);

  // "concrete=" is read as a present but empty grade, not as an absent key; gradesOf gives "" for
  // it just as for a grade never given. A file may also hold only a few keys.
  const InputsFile cleared = parseInputsFile("concrete=\nrebar=HRB400\n", "h.deckslab");
  EXPECT_EQ(cleared.grades[static_cast<std::size_t>(Material::Concrete)], std::optional<std::string>(""));
  EXPECT_EQ(gradesOf(cleared)[Material::Concrete], "");
  EXPECT_EQ(gradesOf(cleared)[Material::Rebar], "HRB400");
}

TEST(InputsFile, WrittenText) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  ProjectInfo project;
  project[ProjectItem::Name] = "示例工程";
  // The comment above the struct says "off"; the block stays switched off here.
  SupplementaryChoice block;  // off, its inputs kept all the same
  // The writer keeps the block's inputs even while the block is off, so "m=184" appears after
  // "supplementary=off".
  block.inputs[SupplementaryInput::m] = "184";
  // Every project item, field and block input is written in a fixed order, even when empty. Fields
  // left unset are written with the sheet's defaults. No decimal_separator key appears for '.'.
  EXPECT_EQ(inputsFileText(completeInputsFile(fields, project, sheetLoadFactors(), '.', block, std::nullopt, std::nullopt)),
            "# deckslab inputs: key=value, each value exactly as typed\n"
            "project_name=示例工程\nproject_number=\nmember=\ndesigner=\nchecker=\napprover=\n"
            "load_factors=1.2,1.4\n"
            "B1=56\nB2=15\nB3=58\nhs=75\nhc=80\nTK=1.2\nL=2.4\nIs=100\n"
            "SDL=1.5\nCONS=1.5\nLIVE=2.5\nfa=215\nfc=11.9\nEc=28000\n"
            "supplementary=off\nft=\nm=184\nk=\nP=\nPa=\nPb=\n");
}

// The deck's supports while casting: every key after the block's when the
// layout is not the sheet's own, none when it is, and what is written opens
// as the same layout, its texts in the opening host's separator.
TEST(InputsFile, DeckLayoutKeys) {
  DeckLayout layout;
  layout.deckSpans = 2;
  layout.props = 1;
  layout.bearing = "7,5";
  // Once any layout key differs from the default, every layout key is written, the empty corner
  // radius included.
  layout.cornerRadius = "";
  layout.hoggingModulus = "5,1";
  layout.support = SupportMaterial::Concrete;
  InputsFile file = completeInputsFile({}, {}, sheetLoadFactors(), ',', {}, std::nullopt, std::nullopt);
  const std::string plain = inputsFileText(file);
  // The default layout writes nothing, so the text stays byte for byte the same.
  setDeckLayout(file, DeckLayout{});
  EXPECT_EQ(inputsFileText(file), plain);
  setDeckLayout(file, layout);
  const std::string text = inputsFileText(file);
  // The layout keys come last, after the block's Pb, in this fixed order.
  EXPECT_TRUE(text.ends_with("Pb=\ndeck_spans=2\nprops=1\nbearing=7,5\ncorner_radius=\nhogging_modulus=5,1\n"
                             "support=concrete\n"))
      << text;
  // Without conversion, the texts come back exactly as typed, "7,5" included.
  EXPECT_EQ(deckLayoutOf(parseInputsFile(text, "a.deckslab")), layout);
  // Converting to a '.' host rewrites the number texts, so "7,5" becomes "7.5".
  const DeckLayout opened = deckLayoutOf(withHostDecimals(parseInputsFile(text, "a.deckslab"), '.'));
  EXPECT_EQ(opened.bearing, "7.5");
  EXPECT_EQ(opened.hoggingModulus, "5.1");
  // A file without the keys is the sheet's single span.
  EXPECT_EQ(deckLayoutOf(parseInputsFile(plain, "a.deckslab")), DeckLayout{});
}

// The slab continuous in use likewise: its keys last, none for 按简支, and
// the bars' and concrete's grades are the file's rebar and concrete.
TEST(InputsFile, ContinuousSlabKeys) {
  ContinuousSlab slab;
  slab.spans = 3;
  slab.barDiameter = "10";
  slab.barSpacing = "150";
  slab.cover = "22,5";
  slab.psiQ = "0,6";
  // IIb is written as "2b", the form the reader's exposure key takes.
  slab.exposure = Exposure::IIb;
  slab.redistribution = "15";
  MaterialGrades grades;
  grades[Material::Rebar] = "HPB300";
  InputsFile file = completeInputsFile({}, {}, sheetLoadFactors(), ',', {}, std::nullopt, std::nullopt, grades);
  const std::string plain = inputsFileText(file);
  ContinuousSlab simple;
  simple.rebar = "HPB300";  // a grade alone is no choice of the slab's
  // A slab that differs from the default only in its grade adds no continuous keys, just as the
  // default layout adds none.
  setContinuousSlab(file, simple);
  EXPECT_EQ(inputsFileText(file), plain);
  setContinuousSlab(file, slab);
  const std::string text = inputsFileText(file);
  // An empty humidity is still written once the slab's keys are.
  EXPECT_TRUE(text.ends_with("Pb=\ncontinuous=3\ntop_bar_diameter=10\ntop_bar_spacing=150\ncover=22,5\npsi_q=0,6\n"
                             "exposure=2b\nhumidity=\nredistribution=15\n"))
      << text;
  // Reading fills the slab's rebar from the file's rebar grade, so the expected slab carries it as
  // well.
  ContinuousSlab expected = slab;
  expected.rebar = "HPB300";
  EXPECT_EQ(continuousSlabOf(parseInputsFile(text, "a.deckslab")), expected);
  EXPECT_EQ(continuousSlabOf(withHostDecimals(parseInputsFile(text, "a.deckslab"), '.')).cover, "22.5");
  ContinuousSlab plainSlab;
  plainSlab.rebar = "HPB300";
  // A file without continuous keys still gives the slab the file's rebar grade.
  EXPECT_EQ(continuousSlabOf(parseInputsFile(plain, "a.deckslab")), plainSlab);
}

TEST(InputsFile, AcceptsCommentsBlankLinesCrLfAndAByteOrderMark) {
  // The leading byte order mark is skipped and '\r' before '\n' is dropped. Blank, comment and
  // indented comment lines are ignored. Blanks around the key are trimmed, but those after '=' are
  // kept, hence " 100". The last line needs no newline.
  const InputsFile file =
      parseInputsFile("\xEF\xBB\xBF# comment\r\n\r\n   # indented comment\n  hc = 100\r\nload_factors=1.3,1.5\nL=#3", "f");
  EXPECT_EQ(file.fields[static_cast<std::size_t>(Field::hc)], " 100");
  EXPECT_EQ(file.fields[static_cast<std::size_t>(Field::L)], "#3");
  // A key the file does not give stays empty, not filled with a default.
  EXPECT_FALSE(file.fields[static_cast<std::size_t>(Field::B1)]);
  // "1.3,1.5" is recognised as GB 55001's pair, with its texts using '.'.
  EXPECT_EQ(file.loadFactors, std::optional(loadCodeFactors(LoadCode::Gb55001, '.')));
}

struct MalformedCase {
  const char* name;
  std::string_view text;  // may hold a NUL byte
  const char* message;
};

// Lets the test framework print only the case's name, never its raw bytes, some of which are
// control bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// Each text must be refused with exactly this message: the file name, a 1-based line number that
// counts blank and comment lines, and the offending text with control bytes shown as \xHH. A
// repeated key is reported at its second appearance. load_factors are always read with a '.'
// decimal, because ',' separates the two factors.
const MalformedCase kMalformedCases[] = {
    {"unknown_key", "# x\nhc=80\nspan=3\n",
     "输入文件“f.deckslab”第 3 行：未知的键“span”；可用的键为 B1 B2 B3 hs hc TK L Is SDL CONS LIVE fa fc Ec model "
     "table load_factors decimal_separator project_name project_number member designer checker approver supplementary ft m k P Pa Pb concrete deck_steel rebar deck_spans props bearing corner_radius hogging_modulus support continuous top_bar_diameter top_bar_spacing cover psi_q exposure humidity redistribution"},
    {"deck_spans_out_of_range", "deck_spans=4\n", "输入文件“f.deckslab”第 1 行：deck_spans=4 只能是 1 到 3 的整数"},
    {"continuous_out_of_range", "continuous=8\n", "输入文件“f.deckslab”第 1 行：continuous=8 只能是 1 到 7 的整数"},
    {"exposure_of_no_class", "exposure=三a\n", "输入文件“f.deckslab”第 1 行：exposure=三a 只能是 1、2a、2b、3a 或 3b"},
    {"repeated_cover", "cover=20\ncover=25\n", "输入文件“f.deckslab”第 2 行：键 cover 重复给出"},
    {"props_not_a_digit", "props=one\n", "输入文件“f.deckslab”第 1 行：props=one 只能是 0 到 2 的整数"},
    {"repeated_props", "props=1\nprops=1\n", "输入文件“f.deckslab”第 2 行：键 props 重复给出"},
    {"support_unknown", "support=timber\n", "输入文件“f.deckslab”第 1 行：support=timber 只能是 steel 或 concrete"},
    {"line_without_equals", "hc=80\n\nL 3\n", "输入文件“f.deckslab”第 3 行：“L 3”中没有“=”；每行应为 键=值"},
    {"repeated_field", "hc=80\r\nhc=90\r\n", "输入文件“f.deckslab”第 2 行：键 hc 重复给出"},
    {"repeated_project_item", "member=A\nmember=A\n", "输入文件“f.deckslab”第 2 行：键 member 重复给出"},
    {"repeated_load_factors", "load_factors=1.2,1.4\nload_factors=1.2,1.4",
     "输入文件“f.deckslab”第 2 行：键 load_factors 重复给出"},
    {"load_factors_without_comma", "load_factors=1.3",
     "输入文件“f.deckslab”第 1 行：load_factors=1.3 不是 G,Q 形式（各为 1 到 2 之间的小数，如 1.3,1.5）"},
    {"load_factor_out_of_range", "load_factors=1.3,2.5",
     "输入文件“f.deckslab”第 1 行：load_factors=1.3,2.5 不是 G,Q 形式（各为 1 到 2 之间的小数，如 1.3,1.5）"},
    {"load_factor_with_comma_decimal", "load_factors=1,3,1,5",
     "输入文件“f.deckslab”第 1 行：load_factors=1,3,1,5 不是 G,Q 形式（各为 1 到 2 之间的小数，如 1.3,1.5）"},
    {"supplementary_neither_on_nor_off", "hc=80\nsupplementary=maybe\n",
     "输入文件“f.deckslab”第 2 行：supplementary=maybe 只能是 on 或 off"},
    {"repeated_supplementary_input", "ft=1.43\nP=10\nft=1.43\n", "输入文件“f.deckslab”第 3 行：键 ft 重复给出"},
    {"repeated_supplementary", "supplementary=on\nsupplementary=off\n",
     "输入文件“f.deckslab”第 2 行：键 supplementary 重复给出"},
    {"separator_that_is_a_digit", "decimal_separator=5\n",
     "输入文件“f.deckslab”第 1 行：decimal_separator=5 不是 . 或 , 这样的单个字符"},
    {"separator_of_two_characters", "decimal_separator=,,\n",
     "输入文件“f.deckslab”第 1 行：decimal_separator=,, 不是 . 或 , 这样的单个字符"},
    {"repeated_separator", "decimal_separator=,\ndecimal_separator=,\n",
     "输入文件“f.deckslab”第 2 行：键 decimal_separator 重复给出"},
    {"not_utf8", "hc=80\nproject_name=\xB9\xA4\xB3\xCC\n", "输入文件“f.deckslab”第 2 行：该行不是 UTF-8 文本"},
    // Control bytes are quoted as \xHH, never echoed to a terminal, and a
    // value holding one is refused where it is, not later in a run.
    {"escape_sequence_line", "Is=100\n\x1B]0;PWNED\x07\n",
     "输入文件“f.deckslab”第 2 行：“\\x1B]0;PWNED\\x07”中没有“=”；每行应为 键=值"},
    {"nul_in_a_key", std::string_view("L\0x=3\n", 6),
     "输入文件“f.deckslab”第 1 行：未知的键“L\\x00x”；可用的键为 B1 B2 B3 hs hc TK L Is SDL CONS LIVE fa fc Ec model "
     "table load_factors decimal_separator project_name project_number member designer checker approver supplementary ft m k "
     "P Pa Pb concrete deck_steel rebar deck_spans props bearing corner_radius hogging_modulus support continuous top_bar_diameter top_bar_spacing cover psi_q exposure humidity redistribution"},
    {"nul_in_a_value", std::string_view("hc=80\nL=2\0\n", 11),
     "输入文件“f.deckslab”第 2 行：L 的值含控制字符：“2\\x00”"},
    {"escape_in_a_value", "L=2\x1B[31m4\n", "输入文件“f.deckslab”第 1 行：L 的值含控制字符：“2\\x1B[31m4”"},
    {"carriage_return_in_a_value", "member=A\rB\r\n",
     "输入文件“f.deckslab”第 1 行：member 的值含控制字符：“A\\x0DB”"},
    // A grade is a name of its table; a misspelt one would name no grade.
    {"concrete_grade_not_in_the_table", "fc=14.3\nconcrete=C90\n",
     "输入文件“f.deckslab”第 2 行：concrete=C90：混凝土强度等级“C90”不在表中（C20、C25、C30、C35、C40、C45、C50、"
     "C55、C60、C65、C70、C75、C80）"},
    {"deck_steel_in_lower_case", "deck_steel=s350\n",
     "输入文件“f.deckslab”第 1 行：deck_steel=s350：压型钢板钢材牌号“s350”不在表中（Q235、Q345、S280、S350、S550）"},
    {"rebar_grade_no_longer_listed", "rebar=HRB335\n",
     "输入文件“f.deckslab”第 1 行：rebar=HRB335：钢筋牌号“HRB335”不在表中（HPB300、HRB400、HRB500）"},
    {"repeated_grade", "concrete=C30\nconcrete=C30\n", "输入文件“f.deckslab”第 2 行：键 concrete 重复给出"},
    {"escape_in_a_grade", "rebar=\x1B[2J\n",
     "输入文件“f.deckslab”第 1 行：rebar=\\x1B[2J：钢筋牌号“\\x1B[2J”不在表中（HPB300、HRB400、HRB500）"},
    {"escape_in_a_choice", "supplementary=\x1B[2J\n", "输入文件“f.deckslab”第 1 行：supplementary=\\x1B[2J 只能是 on 或 off"},
};

class MalformedInputsTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedInputsTest, IsRefusedNamingFileAndLine) {
  try {
    // Any exception other than InputsFileError escapes the catch below and fails the test, so the
    // exception's type is checked too.
    parseInputsFile(GetParam().text, "f.deckslab");
    FAIL() << "accepted";
  } catch (const InputsFileError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// Each instance is named after its case, so every name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, MalformedInputsTest, testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

class InputsFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per process, so suites run at the same time in separate processes do not meet;
    // each test starts from an empty folder.
    folder_ = fs::temp_directory_path() / ("inputs_file_test_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  // remove_all also removes the FIFO, the subfolder and the symbolic link the tests create.
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  static std::string contents(const std::string& path) {
    // Binary mode returns the bytes exactly as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Sorted, so the comparisons do not depend on the directory's listing order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

TEST_F(InputsFileOnDisk, SavedFileOpensAsTheSameInputs) {
  const std::string file = path("slab.deckslab");
  // An earlier file is there first, so saving has to replace it.
  write(file, "an earlier file\n");
  saveInputsFile(file, oddInputs());
  EXPECT_EQ(readInputsFile(file), oddInputs());
  EXPECT_EQ(names(), std::vector<std::string>{"slab.deckslab"});  // no temporary file left
}

TEST_F(InputsFileOnDisk, FailedSaveLeavesTheEarlierFile) {
  const std::string file = path("slab.deckslab");
  write(file, "an earlier file\n");
  InputsFile broken = oddInputs();
  // A line break cannot be written inside a one-line value, so the save is refused before anything
  // is written.
  broken.project[0] = "two\nlines";
  EXPECT_THROW(saveInputsFile(file, broken), InputsFileError);
  broken.project[0] = "an escape \x1B[2J";  // what the reader refuses, the writer never keeps
  EXPECT_THROW(saveInputsFile(file, broken), InputsFileError);
  // After both refusals the earlier file is unchanged.
  EXPECT_EQ(contents(file), "an earlier file\n");

  // A missing parent folder fails the save and is not created; the listing at the end shows no
  // "missing" entry.
  EXPECT_THROW(saveInputsFile(path("missing/slab.deckslab"), oddInputs()), Error);
  fs::create_directory(path("folder"));
  try {
    // A folder at the target path is named in the error and left in place.
    saveInputsFile(path("folder"), oddInputs());
    FAIL() << "a folder was replaced";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "无法写入文件“" + path("folder") + "”：这是文件夹，不是普通文件，不会被替换");
  }
  // A FIFO target is refused as well; the final listing shows nothing was added or removed.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  EXPECT_THROW(saveInputsFile(path("fifo"), oddInputs()), Error);
  EXPECT_EQ(names(), (std::vector<std::string>{"fifo", "folder", "slab.deckslab"}));
}

TEST_F(InputsFileOnDisk, ASymbolicLinkStaysAndItsTargetIsWritten) {
  write(path("target.deckslab"), "old\n");
  fs::create_symlink("target.deckslab", path("link.deckslab"));
  // Saving through the link writes the link's target while the link itself stays a link.
  saveInputsFile(path("link.deckslab"), oddInputs());
  EXPECT_TRUE(fs::is_symlink(path("link.deckslab")));
  EXPECT_EQ(readInputsFile(path("target.deckslab")), oddInputs());
}

TEST_F(InputsFileOnDisk, UnreadableFilesAreNamed) {
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message and then rethrows, so EXPECT_THROW still checks the
          // type.
          readInputsFile(path("none.deckslab"));
        } catch (const InputsFileError& e) {
          EXPECT_EQ(std::string(e.what()),
                    "Cannot read the inputs file " + path("none.deckslab") + ": No such file or directory");
          throw;
        }
      },
      InputsFileError);
  // A folder given as the file to read is refused.
  EXPECT_THROW(readInputsFile(folder_.string()), InputsFileError);
}

// A FIFO would block the open until a writer came, /dev/zero and a sparse
// file would be read until memory ran out: each is refused at once by name.
TEST_F(InputsFileOnDisk, OnlyARegularFileOfASaneSizeIsRead) {
  alarm(60);  // a blocked open fails here rather than hanging the suite
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  write(path("huge.deckslab"), "");
  // Sets a size of 4 << 30 = 4294967296 bytes without writing any data; the size alone is above
  // the 4194304-byte limit in the message.
  fs::resize_file(path("huge.deckslab"), std::uintmax_t{4} << 30);
  const std::pair<std::string, std::string> cases[] = {
      {path("fifo"), "这是管道（FIFO），不是普通文件"},
      {"/dev/zero", "这是字符设备，不是普通文件"},
      {path("huge.deckslab"), "文件有 4294967296 字节，输入文件不会超过 4194304 字节"},
  };
  for (const auto& [file, reason] : cases) {
    try {
      readInputsFile(file);
      ADD_FAILURE() << file << " was read";
    } catch (const InputsFileError& e) {
      EXPECT_EQ(std::string(e.what()), "无法读取文件“" + file + "”：" + reason);
    }
  }
  // Cancels the alarm once every case has returned.
  alarm(0);
}

// A file records the separator its texts were typed with; opened by a host
// with another, its numbers take the host's and any other text stays as typed.
TEST(InputsFile, NumbersTakeTheOpeningHostsSeparator) {
  struct Row {
    const char* name;
    std::string typed;
    char typedWith, openedWith;
    std::string opened;
  };
  const Row rows[] = {
      {"comma to point, blanks kept", " 1,43 ", ',', '.', " 1.43 "},
      {"point to comma, with exponent", "2.5E-3", '.', ',', "2,5E-3"},
      {"whole number", "100", ',', '.', "100"},
      {"same separator: as typed", "28.000", '.', '.', "28.000"},
      {"no number with its own separator", "28.000", ',', '.', "28.000"},
      {"text", "1,2,3", ',', '.', "1,2,3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FieldTexts fields;
    fields[Field::L] = row.typed;
    SupplementaryChoice block{true, {}};
    block.inputs[SupplementaryInput::k] = row.typed;
    const std::string text =
        inputsFileText(completeInputsFile(fields, {}, sheetLoadFactors(), row.typedWith, block, std::nullopt, std::nullopt));
    // decimal_separator is written only for ','; a '.' file leaves the key out.
    EXPECT_EQ(text.find("\ndecimal_separator=,\n") != std::string::npos, row.typedWith == ',');
    const InputsFile opened = withHostDecimals(parseInputsFile(text, "a.deckslab"), row.openedWith);
    EXPECT_EQ(opened.fields[static_cast<std::size_t>(Field::L)], row.opened);
    EXPECT_EQ(opened.supplementaryInputs[static_cast<std::size_t>(SupplementaryInput::k)], row.opened);
    // After opening, the inputs carry the host's separator, not the file's.
    EXPECT_EQ(opened.decimalSeparator, row.openedWith);
  }
}

// A file's factors keep their values; their texts take the run's separator,
// but for GB 50009-2012's pair, which the sheet prints with a point.
TEST(InputsFile, LoadFactorsForARunTakeItsSeparator) {
  const struct {
    std::array<const char*, 2> fromFile;
    char separator;
    std::array<const char*, 2> printed;
  } rows[] = {{{"1.3", "1.5"}, ',', {"1,3", "1,5"}},
              {{"1.2", "1.4"}, ',', {"1.2", "1.4"}},
              {{"1.20", "1.40"}, ',', {"1.20", "1.40"}},
              {{"1.35", "1.5"}, ',', {"1,35", "1,5"}},
              {{"1.35", "1.5"}, '.', {"1.35", "1.5"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.fromFile[0]) + "," + row.fromFile[1] + " under " + row.separator);
    // The file's factor texts are always read with '.'.
    const LoadFactors file = readLoadFactors(row.fromFile[0], row.fromFile[1], '.');
    // Both rows with a 1.2 and 1.4 value keep the file's point texts under ',', "1.20" and "1.40"
    // as well. Other pairs take the run's separator.
    const LoadFactors run = loadFactorsForRun(file, row.separator);
    EXPECT_EQ(run.permanent.text, row.printed[0]);
    EXPECT_EQ(run.variable.text, row.printed[1]);
    // Only the texts change; the values stay the file's.
    EXPECT_EQ(run.permanent.value, file.permanent.value);
    EXPECT_EQ(run.variable.value, file.variable.value);
  }
}

}  // namespace
}  // namespace deckslab::inputs
