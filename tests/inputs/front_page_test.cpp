// The first page's parts, as every face lays them out: what each part says,
// a blank for an empty project item, and red where a check fails. And what
// the sheet of the same inputs says: with the block 补充验算 on, its checks
// join 验算结论 and its inputs the table of inputs; with it off, the page is
// that of the fourteen fields alone.

#include "inputs/front_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace deckslab::inputs {
namespace {

FrontPage pageOf(FieldTexts fields) {
  ProjectInfo project;
  project[ProjectItem::Designer] = "张三";
  const SupplementaryChoice off;
  return makeFrontPage(completeInputsFile(fields, project, sheetLoadFactors(), '.', off, "YX75-200-600", "SECTION.TXT"), '.');
}

std::vector<std::string> headings(const std::vector<FrontSection>& sections) {
  std::vector<std::string> names;
  for (const FrontSection& section : sections) names.push_back(section.heading);
  return names;
}

std::vector<std::string> texts(const FrontSection& section) {
  std::vector<std::string> lines;
  for (const FrontParagraph& paragraph : section.paragraphs) lines.push_back(paragraph.text);
  return lines;
}

TEST(FrontPageSections, APassingRunWithoutNotices) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  const FrontPage page = pageOf(fields);
  const auto sections = frontPageSections(page, "2026-12-16");

  EXPECT_EQ(headings(sections), (std::vector<std::string>{"工程信息", "设计依据", "输入参数", "验算结论"}));
  const std::string blank = "________________________";
  EXPECT_EQ(texts(sections[0]), (std::vector<std::string>{"工程名称：" + blank, "工程编号：" + blank, "构件：" + blank,
                                                          "计算：张三", "校核：" + blank, "审核：" + blank,
                                                          "日期：2026-12-16"}));
  const std::vector<std::string> basis = texts(sections[1]);
  ASSERT_EQ(basis.size(), 6u);  // no line for the block, which is off
  EXPECT_EQ(std::vector<std::string>(basis.begin(), basis.begin() + 3),
            (std::vector<std::string>{"荷载分项系数：γG=1.2, γQ=1.4（GB 50009-2012）", "压型钢板型号：YX75-200-600",
                                      "截面表文件：SECTION.TXT"}));
  for (const char* assumed : {"单跨简支", "无临时支撑", "压型钢板单独承受", "l/180", "L/360"})
    EXPECT_TRUE(std::any_of(basis.begin(), basis.end(),
                            [&](const std::string& line) { return line.find(assumed) != std::string::npos; }))
        << assumed;

  const FrontTable& inputs = *sections[2].table;
  ASSERT_EQ(inputs.rows.size(), kFieldCount);
  EXPECT_EQ(inputs.rows[7].cells, (std::vector<std::string>{"每米压板惯性矩", "Is", "100", "cm4/m"}));
  EXPECT_EQ(inputs.widths.size(), inputs.header.size());

  const FrontSection& conclusions = sections[3];
  ASSERT_EQ(conclusions.table->rows.size(), page.conclusions.rows.size());
  EXPECT_TRUE(std::none_of(conclusions.table->rows.begin(), conclusions.table->rows.end(),
                           [](const FrontTable::Row& row) { return row.fails; }));
  // The forces are per the sheet's 计算宽度, 2*56 + 2*15 + 58 = 200 mm.
  EXPECT_EQ(texts(conclusions), (std::vector<std::string>{"作用效应与限值均按计算宽度 B=200 mm 计，非每米宽",
                                                          "结论：全部满足"}));
  EXPECT_TRUE(conclusions.paragraphs[1].emphasised);
  EXPECT_FALSE(conclusions.paragraphs[1].fails);
}

// A file with the deck over two spans: 设计依据 states the layout in place
// of the single span, and 验算结论 lists the as-built checks -- the support
// check not made without ri -- in place of the single span's three.
TEST(FrontPageSections, DeckLayoutReplacesTheSingleSpan) {
  const FrontPage page = makeFrontPage(parseInputsFile("Is=100\ndeck_spans=2\nbearing=100\n", "f"), '.');
  const auto sections = frontPageSections(page, "2026-12-16");
  const std::vector<std::string> basis = texts(sections[1]);
  const auto holds = [&](const char* text) {
    return std::any_of(basis.begin(), basis.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
  };
  EXPECT_TRUE(holds("施工阶段支承：压型钢板连续两跨"));
  EXPECT_TRUE(holds("8.1.5、8.1.6"));
  EXPECT_TRUE(holds("支承长度 lb=100 mm，内弯角半径 ri=未给出 mm"));
  EXPECT_FALSE(holds("无临时支撑"));
  std::vector<std::string> names;
  for (const ConclusionRow& row : page.conclusions.rows) names.push_back(row.name);
  for (Check check : {Check::AsBuiltSagging, Check::AsBuiltHogging, Check::AsBuiltSupport, Check::AsBuiltDeflection})
    EXPECT_NE(std::find(names.begin(), names.end(), checkName(check)), names.end()) << checkName(check);
  EXPECT_EQ(std::find(names.begin(), names.end(), checkName(Check::ConstructionTop)), names.end());
  EXPECT_EQ(page.conclusions.summary, "结论：1 项未验算★★★");
}

// The slab continuous in use: 设计依据 says so and names its clauses, with
// the grades' lines kept beside the deck as carried; 输入参数 lists its inputs
// as typed, 验算结论 its four checks, here failing where the sheet passes.
TEST(FrontPageSections, ContinuousSlabJoinsBasisInputsAndConclusions) {
  const FrontPage page = makeFrontPage(
      parseInputsFile("Is=100\nL=4.63\nconcrete=C25\ndeck_spans=2\ncontinuous=3\ntop_bar_diameter=10\n"
                      "top_bar_spacing=150\ncover=20\nexposure=3a\nredistribution=20\n",
                      "f"),
      '.');
  const auto sections = frontPageSections(page, "2026-12-17");
  const std::vector<std::string> basis = texts(sections[1]);
  const auto holds = [&](const char* text) {
    return std::any_of(basis.begin(), basis.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
  };
  EXPECT_TRUE(holds("计算模型：使用阶段等跨连续板（按连续三跨，跨中按简支验算）；施工阶段支承：压型钢板连续两跨"));
  EXPECT_TRUE(holds("使用阶段：按连续三跨，支座上部钢筋 HRB400（默认） d=10 mm，s=150 mm，c=20 mm，ψq=0.5（办公楼），"
                    "环境类别三a，支座弯矩调幅 20%；"));
  EXPECT_TRUE(holds("材料：混凝土强度等级 C25"));
  std::vector<std::string> symbols;
  for (const InputRow& row : page.inputRows()) symbols.push_back(row.symbol + "=" + row.text);
  for (const char* row : {"n=3", "d=10", "s=150", "c=20", "β=20"})
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), row), symbols.end()) << row;
  std::vector<std::string> names;
  for (const ConclusionRow& row : page.conclusions.rows)
    if (row.fails) names.push_back(row.name);
  // In 三a nothing is redistributed: M = 3.978 > Mu = 3.974 kNm.
  EXPECT_NE(std::find(names.begin(), names.end(), checkName(Check::SlabHogging)), names.end());
}

// Notices never change a verdict, but the conclusion counts them; with the
// block on, 设计依据 names its codes.
TEST(FrontPageSections, ConclusionCountsTheNotices) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  fields[Field::fa] = "235";  // a yield strength where the design strength belongs
  const FrontPage page = pageOf(fields);
  ASSERT_EQ(page.notices.size(), 1u);
  const auto sections = frontPageSections(page, "2026-12-16");
  EXPECT_EQ(texts(sections[3]).back(), "结论：全部满足；另有 1 条输入提示，须核对");
  EXPECT_FALSE(sections[3].paragraphs.back().fails);
  EXPECT_EQ(headings(sections), (std::vector<std::string>{"工程信息", "设计依据", "输入参数", "验算结论", "输入提示"}));

  const FrontPage block = makeFrontPage(parseInputsFile("Is=100\nsupplementary=on\n", "f"), '.');
  const std::string last = texts(frontPageSections(block, "2026-12-16")[1]).back();
  for (const char* code : {"GB 50010-2010 6.3.3", "m-k 法 EN 1994-1-1 9.7.3", "GB 50010-2010 6.5.1", "EN 1994-1-1 9.3.2"})
    EXPECT_NE(last.find(code), std::string::npos) << code;
}

// hc = 45 fails the deck stress and gives the notice on the depth above the
// ribs; the failed row, the conclusion and nothing else are red.
TEST(FrontPageSections, AFailingRunWithNotices) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  fields[Field::hc] = "45";
  fields[Field::LIVE] = "10";
  const FrontPage page = pageOf(fields);
  const auto sections = frontPageSections(page, "2026-12-16");

  ASSERT_EQ(headings(sections).back(), "输入提示");
  ASSERT_FALSE(page.notices.empty());
  EXPECT_EQ(texts(sections.back()).front(), "提示：" + page.notices.front());

  const FrontSection& conclusions = sections[3];
  std::size_t failedRows = 0;
  for (std::size_t i = 0; i < page.conclusions.rows.size(); ++i) {
    EXPECT_EQ(conclusions.table->rows[i].fails, page.conclusions.rows[i].fails);
    failedRows += page.conclusions.rows[i].fails;
  }
  ASSERT_GT(failedRows, 0u);
  EXPECT_EQ(conclusions.paragraphs.back().text, "结论：" + std::to_string(failedRows) + " 项不满足；另有 " +
                                                   std::to_string(page.notices.size()) + " 条输入提示，须核对★★★");
  EXPECT_TRUE(conclusions.paragraphs.back().fails);
  for (const FrontSection& section : sections) {
    if (section.heading == "验算结论") continue;
    for (const FrontParagraph& paragraph : section.paragraphs) EXPECT_FALSE(paragraph.fails) << paragraph.text;
  }
}

// A run that stops: its message in red before the conclusion, which says so.
TEST(FrontPageSections, AStoppedRunSaysWhy) {
  FieldTexts fields;
  fields[Field::L] = "2.4m";
  const auto sections = frontPageSections(pageOf(fields), "2026-12-16");
  const std::vector<FrontParagraph>& paragraphs = sections[3].paragraphs;
  ASSERT_EQ(paragraphs.size(), 3u);  // the width, the message, the conclusion
  EXPECT_EQ(paragraphs[1].text, "计算中止：'2.4m' is not a valid floating point value.");
  EXPECT_TRUE(paragraphs[1].fails);
  EXPECT_FALSE(paragraphs[1].emphasised);
  EXPECT_TRUE(paragraphs[2].fails);
  EXPECT_TRUE(paragraphs[2].emphasised);
}

// The window's defaults with Is = 100, whose sheet holds every check, and a
// concentrated load just above what punching allows. Hand-worked, hc = 80:
// Pa x Pb = 300 x 100 mm, um = 2*400 + 4*80 = 1120 mm, betaS = 3, eta1 =
// 0.4 + 1.2/3 = 0.8 < eta2 = 0.5 + 40*80/4480 = 1.2143; ft = 1.27 (fc 11.9):
// Fu = 0.7*1.27*0.8*1120*80 = 63723.5 N < P = 63.8 kN, utilisation 1.0012.
// m and k give a longitudinal shear that holds (V = 2.087 kN against
// Vl,Rd = 200*111.230*(184*387.565/(200*600) + 0.053)/1.25 = 11.519 kN).
constexpr char kFailingPunching[] = "Is=100\nft=\nm=184\nk=0.053\nP=63.8\nPa=300\nPb=100\n";

struct BlockCase {
  const char* name;
  const char* block;  // the file's supplementary line
  std::size_t conclusions;
  const char* summary;
  std::size_t inputRows;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class FrontPageBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(FrontPageBlock, ConclusionsAndInputsFollowTheBlock) {
  const BlockCase& c = GetParam();
  const FrontPage page = makeFrontPage(parseInputsFile(std::string(kFailingPunching) + c.block, "f.deckslab"), '.');
  EXPECT_EQ(page.conclusions.rows.size(), c.conclusions);
  EXPECT_EQ(page.conclusions.summary, c.summary);
  EXPECT_EQ(page.inputRows().size(), c.inputRows);
  const auto punching = std::find_if(page.conclusions.rows.begin(), page.conclusions.rows.end(),
                                     [](const ConclusionRow& row) { return row.check == Check::Punching; });
  EXPECT_EQ(punching != page.conclusions.rows.end(), c.conclusions > 8);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FrontPageBlock,
    testing::Values(
        // The sheet's eight checks, all held.
        BlockCase{"off", "supplementary=off\n", 8, "结论：全部满足", 14},
        BlockCase{"not_given", "", 8, "结论：全部满足", 14},
        // And vertical shear, longitudinal shear, punching and ponding; a
        // first-type section has no second-type capacity to check.
        BlockCase{"on", "supplementary=on\n", 12, "结论：1 项不满足★★★", 20}),
    [](const auto& info) { return std::string(info.param.name); });

// fa 250, hc 40: Ap*f = 387.565*250 = 96891 N > 11.9*200*40 = 95200 N, a
// second-type section, whose block capacity (Mu = 3.944 kNm) holds M = 1.079
// kNm. The sheet keeps its flag; the page says what answers it, and only with
// the block on. hc=40, below the usual 50 mm, raises one input notice, which
// the summary counts.
TEST(FrontPageSections, SecondTypeFlagAnsweredByTheBlockIsSaid) {
  const std::string file = "Is=100\nfa=250\nhc=40\nm=184\nk=0.053\n";
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "block on" : "block off");
    const FrontPage page =
        makeFrontPage(parseInputsFile(file + (on ? "supplementary=on\n" : "supplementary=off\n"), "f"), '.');
    const std::vector<std::string> lines = texts(frontPageSections(page, "2026-12-16")[3]);
    const bool said = std::find(lines.begin(), lines.end(), kSecondTypeAnsweredNote) != lines.end();
    EXPECT_EQ(said, on);
    EXPECT_EQ(lines.back(), on ? "结论：全部满足；另有 1 条输入提示，须核对" : "结论：1 项不满足；另有 1 条输入提示，须核对★★★");
  }
}

TEST(FrontPage, BlockRowsAsTheSheetPrintsThemAndItsInputsAsTyped) {
  const FrontPage page = makeFrontPage(parseInputsFile(std::string(kFailingPunching) + "supplementary=on\n", "f"), '.');
  const ConclusionRow& punching = page.conclusions.rows[10];
  EXPECT_EQ(punching.name, "受冲切");
  EXPECT_EQ(punching.demand, "P=63.800 kN");
  EXPECT_EQ(punching.limit, "Fu=63.724 kN");
  EXPECT_EQ(punching.utilisation, "1.002");
  EXPECT_EQ(punching.verdict, "不满足");
  EXPECT_TRUE(punching.fails);
  EXPECT_EQ(page.conclusions.rows[9].name, "纵向剪切");
  EXPECT_FALSE(page.conclusions.rows[9].fails);

  const std::vector<InputRow> rows = page.inputRows();
  const auto row = [&](std::size_t i) {
    return std::vector<std::string>{rows[i].caption, rows[i].symbol, rows[i].text, rows[i].unit};
  };
  EXPECT_EQ(row(13), (std::vector<std::string>{"混凝土弹性模量", "Ec", "28000", "MPa"}));
  // ft not typed: the value the block took by fc 11.9, marked as looked up.
  EXPECT_EQ(row(14), (std::vector<std::string>{"混凝土抗拉强度设计值", "ft", "1.27（查表）", "MPa"}));
  EXPECT_EQ(row(16), (std::vector<std::string>{"纵向剪切粘结系数", "k", "0.053", "N/mm2"}));
  EXPECT_EQ(row(19), (std::vector<std::string>{"集中荷载作用面边长", "Pb", "100", "mm"}));
}

// ft's row: typed stays as typed; not typed, the table's value by fc when
// fc is one of its classes, else empty as the block then checks nothing.
TEST(FrontPage, FtRowShowsTheValueUsed) {
  const std::pair<const char*, const char*> cases[] = {
      {"ft=1.43\n", "1.43"}, {"", "1.27（查表）"}, {"fc=14.3\n", "1.43（查表）"}, {"fc=12\n", ""}};
  for (const auto& [lines, shown] : cases) {
    const FrontPage page = makeFrontPage(parseInputsFile(std::string("Is=100\nsupplementary=on\n") + lines, "f"), '.');
    EXPECT_EQ(page.inputRows()[14].text, shown) << lines;
  }
}

}  // namespace
}  // namespace deckslab::inputs

namespace deckslab::inputs {
namespace {

// The grades of a run in 设计依据, between the table and the model
// assumptions, and fa called by what a grade makes it: its design strength.
// Typed over, fa is the field's own again.
TEST(FrontPage, GradesInTheDesignBasisAndFaAsDesignStrength) {
  FieldTexts fields;
  fields[Field::Is] = "100";
  fields[Field::fc] = "14.3";
  fields[Field::Ec] = "30000";
  fields[Field::fa] = "300";
  MaterialGrades grades;
  grades[Material::Concrete] = "C30";
  grades[Material::DeckSteel] = "S350";
  const auto pageWith = [&](const FieldTexts& texts) {
    return makeFrontPage(completeInputsFile(texts, {}, sheetLoadFactors(), '.', {}, std::nullopt, std::nullopt, grades),
                         '.');
  };
  const FrontPage page = pageWith(fields);
  const auto sections = frontPageSections(page, "2026-12-17");
  const std::vector<std::string> basis = texts(sections[1]);
  ASSERT_EQ(basis.size(), 8u);
  EXPECT_EQ(basis[3], "材料：混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=14.3、Ec=30000 MPa");
  EXPECT_EQ(basis[4], "材料：压型钢板钢材牌号 S350（GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm）：fa=300 MPa，为钢材强度设计值 f");
  EXPECT_EQ(sections[2].table->rows[static_cast<std::size_t>(Field::fa)].cells,
            (std::vector<std::string>{"钢板强度设计值", "fa", "300", "MPa"}));

  fields[Field::fa] = "345";
  const FrontPage typedOver = pageWith(fields);
  EXPECT_EQ(texts(frontPageSections(typedOver, "2026-12-17")[1])[4],
            "材料：压型钢板钢材牌号 S350（GB/T 50018-2025 表 4.2.1, 0.6≤t≤2 mm）：fa=345（已修改） MPa");
  EXPECT_EQ(typedOver.inputRows()[static_cast<std::size_t>(Field::fa)].caption, "钢板屈服强度");
}

// A propped deck chosen with materials by grade: 设计依据 keeps the grades'
// lines, states the layout in place of the single span, and says that the
// use stage's stresses follow the load history.
TEST(FrontPage, PropsWithGradesKeepTheMaterialsAndNameTheLoadHistory) {
  const FrontPage page =
      makeFrontPage(parseInputsFile("Is=100\nfc=14.3\nEc=30000\nconcrete=C30\nprops=1\n", "f"), '.');
  const std::vector<std::string> basis = texts(frontPageSections(page, "2026-12-17")[1]);
  ASSERT_GE(basis.size(), 7u);
  EXPECT_EQ(basis[3], "材料：混凝土强度等级 C30（GB 50010-2010 表 4.1.4-1、4.1.4-2、4.1.5）：fc=14.3、Ec=30000 MPa");
  EXPECT_TRUE(basis[4].starts_with("计算模型：使用阶段单跨简支板；施工阶段支承：跨中临时支撑一道")) << basis[4];
  EXPECT_TRUE(basis[6].ends_with("施工阶段荷载由压型钢板承担，拆撑后由组合截面承担")) << basis[6];
}

}  // namespace
}  // namespace deckslab::inputs
