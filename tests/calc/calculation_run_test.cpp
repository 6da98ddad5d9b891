#include "calc/calculation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "numeric/errors.h"
#include "tests/calc/lines_sink.h"

namespace deckslab {
namespace {

using Overrides = std::vector<std::pair<Field, std::string>>;

FieldTexts fieldsWith(const Overrides& overrides, std::string is = "100") {
  FieldTexts texts;
  texts[Field::Is] = std::move(is);
  for (const auto& [field, text] : overrides) texts[field] = text;
  return texts;
}

std::vector<std::string> run(const Overrides& overrides, char separator = '.') {
  LinesSink sink;
  runCalculation(fieldsWith(overrides), separator, sink, sheetLoadFactors());
  return sink.lines;
}

std::vector<std::string> goldenReport() {
  std::ifstream file(DECKSLAB_SOURCE_DIR "/tests/calc/golden/report_is100.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Line n of the report, counting from 1 as an engineer reads the sheet.
const std::string& lineAt(const std::vector<std::string>& report, std::size_t n) { return report.at(n - 1); }

TEST(CalculationRun, DefaultFieldsWithIs100WriteTheWholeSheet) {
  std::vector<std::string> expected = goldenReport();
  ASSERT_EQ(expected.size(), 94u);
  EXPECT_EQ(run({}), expected);
}

TEST(CalculationRun, SecondRunReplacesTheFirst) {
  LinesSink sink;
  runCalculation(fieldsWith({}), '.', sink, sheetLoadFactors());
  runCalculation(fieldsWith({}), '.', sink, sheetLoadFactors());
  EXPECT_EQ(sink.lines, goldenReport());
}

TEST(CalculationRun, Is60FailsTheBottomFibreAndTheDeflection) {
  std::vector<std::string> r = run({{Field::Is, "60"}});
  EXPECT_EQ(lineAt(r, 9), "计算宽度的惯性矩 ISX =1.20E+005 (mm4)");
  EXPECT_EQ(lineAt(r, 31), "M=0.79 < fWsc = 0.83 (kNm)");
  EXPECT_EQ(lineAt(r, 32), "M=0.79 >= fWst = 0.59 (kNm), ★★★");
  EXPECT_EQ(lineAt(r, 35), "[v]=min(l/180,20)=13.33 mm");
  EXPECT_EQ(lineAt(r, 36), "v=5(qk+gk)*L^4/(384*Es*Is)=15.13 mm");
  EXPECT_EQ(lineAt(r, 37), "v>[v], 不满足挠度设计要求★★★");
}

TEST(CalculationRun, ConstructionDeflectionLimitIsCappedAt20) {
  EXPECT_EQ(lineAt(run({{Field::L, "3.6"}}), 35), "[v]=min(l/180,20)=20.00 mm");
  EXPECT_EQ(lineAt(run({{Field::L, "4.5"}}), 35), "[v]=min(l/180,20)=20.00 mm");
}

TEST(CalculationRun, ZeroSpanPassesStrengthButFailsBothDeflections) {
  std::vector<std::string> r = run({{Field::L, "0"}});
  ASSERT_EQ(r.size(), 94u);
  EXPECT_EQ(lineAt(r, 31), "M=0.00 < fWsc = 1.38 (kNm)");
  EXPECT_EQ(lineAt(r, 35), "[v]=min(l/180,20)=0.00 mm");
  EXPECT_EQ(lineAt(r, 37), "v>[v], 不满足挠度设计要求★★★");
  EXPECT_EQ(lineAt(r, 66), "M<0.8*a1*fc*x*B*yp, 满足承载力要求");
  EXPECT_EQ(lineAt(r, 92), "v=(5/384)*(qk*L^4/Bs+gk*L^4/Bl)=0.00 mm");
  EXPECT_EQ(lineAt(r, 93), "[v]=L/360=0.00 mm");
  EXPECT_EQ(lineAt(r, 94), "v>[v], 使用阶段挠度不满足规范要求★★★");
}

// No capacity is computed for a second-type section, so the sheet claims no
// capacity verdict for it: the type line alone says how it must be checked.
TEST(CalculationRun, SecondTypeSectionWritesTheTypeLineAndNoCapacityVerdict) {
  std::vector<std::string> r = run({{Field::hc, "30"}});
  ASSERT_EQ(r.size(), 90u);
  EXPECT_EQ(lineAt(r, 61), "a1*fc*B*hc=1*12*200*30=71400 N");
  EXPECT_EQ(lineAt(r, 62), "Ap*f>a1*fc*B*hc, 应按第二类截面进行验算★★★");
  EXPECT_EQ(lineAt(r, 63), "");
  EXPECT_EQ(lineAt(r, 64), "(4) 采用弹性计算方法验算");
}

TEST(CalculationRun, ElasticCheckIgnoresTheSectionType) {
  std::vector<std::string> r = run({{Field::TK, "3"}});
  EXPECT_EQ(lineAt(r, 62), "Ap*f>a1*fc*B*hc, 应按第二类截面进行验算★★★");
  EXPECT_EQ(lineAt(r, 68), "x=[-aE*Ap+(aE*aE*Ap*Ap+2*aE*B*Ap*h0)^0.5]/B=60.27 mm");
  EXPECT_EQ(lineAt(r, 78), "W01=I0/(h-x)=365027 mm3");
  EXPECT_EQ(lineAt(r, 80), "s2=M3/Wst+aE*M2/W01=182.14 MPa");
}

TEST(CalculationRun, UseStageLoadsEqualConstructionLoadsWithoutSdlAndSameLive) {
  std::vector<std::string> r = run({{Field::SDL, "0"}, {Field::LIVE, "1.5"}});
  EXPECT_EQ(lineAt(r, 49), "g1k=(0.145+2.684+0.000)*0.20=0.57 kN/m");
  for (auto [construction, use] : {std::pair{20, 50}, {22, 52}, {23, 53}, {27, 57}})
    EXPECT_EQ(lineAt(r, construction), lineAt(r, use));
}

TEST(CalculationRun, WidthInTheLoadLinesIsRoundedFromItsExtendedValue) {
  std::vector<std::string> r = run({{Field::B3, "63"}});  // B = 205 mm
  EXPECT_EQ(lineAt(r, 7), "计算宽度 B=205 (mm)");
  EXPECT_NE(lineAt(r, 19).find(")*0.21="), std::string::npos) << lineAt(r, 19);
  EXPECT_EQ(lineAt(r, 22), "q1k=(1.500)*0.21=0.31 kN/m");
}

// The default fields as typed with a comma separator.
const Overrides kCommaFields = {{Field::TK, "1,2"},   {Field::L, "2,4"},    {Field::SDL, "1,5"},
                                {Field::CONS, "1,5"}, {Field::LIVE, "2,5"}, {Field::fc, "11,9"}};

TEST(CalculationRun, CommaSeparatorReadsAndPrintsNumbers) {
  std::vector<std::string> r = run(kCommaFields, ',');
  ASSERT_EQ(r.size(), 94u);
  EXPECT_EQ(lineAt(r, 6), "楼板跨度 L=2,400 (m)");
  EXPECT_EQ(lineAt(r, 20), "g1=1.2*g1k=0,68 kN/m");
  EXPECT_EQ(lineAt(r, 89), "I=(1/ae)*(Ic+Ac*(xn-hc1)^2)+Is+Ap*(H0-XN)^2=5,75E+006 mm4");
}

// GB 55001-2021's factors, worked by hand from the parameter block of the
// default sheet (B = 200 mm, TK = 1.2, L = 2.4 m, Is = 100, SDL 1.5, CONS 1.5,
// LIVE 2.5):
//   deck self weight  Ap*75/B/1000 = 387.5647*75/200/1000 = 0.145337 kN/m2
//   wet concrete (hc*B + rib)*25/B/1000 = (16000 + 5475)*25/200/1000 = 2.684375 kN/m2
//   construction  g1k = (0.145337 + 2.684375)*0.2 = 0.565942, g1 = 1.3*0.565942 = 0.735725 -> 0.74
//                 q1k = 1.5*0.2 = 0.3, q1 = 1.5*0.3 = 0.45
//                 M = (0.735725 + 0.45)*2.4^2/8 = 0.853722 -> 0.85 (fWsc 1.38 and fWst 0.98 unchanged)
//   use stage     g1k = 0.565942 + 1.5*0.2 = 0.865942, g1 = 1.3*0.865942 = 1.125725 -> 1.13
//                 q1k = 2.5*0.2 = 0.5, q1 = 1.5*0.5 = 0.75
//                 M = (1.125725 + 0.75)*0.72 = 1.350522 -> 1.35
//   M2 = 0.75*0.72 = 0.540; s1 = M2/W0C = 540000/457105.45 = 1.1813 -> 1.18
//   M3 = 1.125725*0.72 = 0.810522 -> 0.81
//   s2 = M3/Wst + aE*M2/W01 = 810522/4569.348 + 7.357143*540000/180256.18
//      = 177.3824 + 22.0401 = 199.4225 -> 199.42
// Every other line is the default sheet's.
TEST(CalculationRun, CurrentCodeFactorsChangeOnlyTheFactoredLines) {
  std::vector<std::string> expected = goldenReport();
  const std::pair<std::size_t, const char*> changed[] = {
      {20, "g1=1.3*g1k=0.74 kN/m"},
      {23, "q1=1.5*g1k=0.45 kN/m"},
      {27, "M=(1/8)*(g1+q1)*l*l=0.85 kNm"},
      {31, "M=0.85 < fWsc = 1.38 (kNm)"},
      {32, "M=0.85 < fWst = 0.98 (kNm)"},
      {50, "g1=1.3*g1k=1.13 kN/m"},
      {53, "q1=1.5*g1k=0.75 kN/m"},
      {57, "M=(1/8)*(g1+q1)*l*l=1.35 kNm"},
      {71, "M2=(1/8)*q*L*L=0.540 kNm"},
      {76, "s1=M2/Woc=1.18 MPa"},
      {80, "M3=(1/8)*(g1)*L*L=0.81 kNm"},
      {84, "s2=M3/Wst+aE*M2/W01=199.42 MPa"},
  };
  for (auto [n, line] : changed) expected.at(n - 1) = line;
  LinesSink sink;
  runCalculation(fieldsWith({}), '.', sink, loadCodeFactors(LoadCode::Gb55001, '.'));
  EXPECT_EQ(sink.lines, expected);
}

// The factor texts print as given, with the run's separator; the sheet's
// own are "1.2" and "1.4" under any separator (see the comma test above), and
// given as texts they are the default sheet.
TEST(CalculationRun, FactorTextsPrintAsGiven) {
  LinesSink sink;
  runCalculation(fieldsWith(kCommaFields), ',', sink, loadCodeFactors(LoadCode::Gb55001, ','));
  EXPECT_EQ(lineAt(sink.lines, 20), "g1=1,3*g1k=0,74 kN/m");
  EXPECT_EQ(lineAt(sink.lines, 53), "q1=1,5*g1k=0,75 kN/m");
  runCalculation(fieldsWith({}), '.', sink, readLoadFactors("1.2", "1.4", '.'));
  EXPECT_EQ(sink.lines, goldenReport());
  runCalculation(fieldsWith({}), '.', sink, readLoadFactors("1.20", "1.4", '.'));
  EXPECT_EQ(lineAt(sink.lines, 20), "g1=1.20*g1k=0.68 kN/m");
}

// A stress exactly equal to its strength fails, as in the construction stage.
TEST(CalculationRun, StressEqualToStrengthFails) {
  // s1 and s2 do not depend on fc and fa; read them off a passing run.
  std::vector<std::string> r = run({{Field::fc, "1.1025902182898151"}, {Field::fa, "184.30834946023441"}});
  auto after = [&r](std::string_view line) {
    auto it = std::find(r.begin(), r.end(), line);
    return it == r.end() || it + 1 == r.end() ? std::string("(missing)") : *(it + 1);
  };
  EXPECT_EQ(after("s1=M2/Woc=1.10 MPa"), "s1>fc, 不满足规范要求★★★");
  EXPECT_EQ(after("s2=M3/Wst+aE*M2/W01=184.31 MPa"), "s2>fa, 不满足规范要求★★★");
}

struct FailureCase {
  const char* name;
  Overrides fields;
  const char* message;
  std::size_t reportLines;  // 0: the previous report stays untouched
  const char* lastLine;
};

const FailureCase kFailures[] = {
    {"text that is not a number", {{Field::hs, "7 5"}}, "'7 5' is not a valid floating point value", 0, nullptr},
    {"empty text", {{Field::LIVE, ""}}, "'' is not a valid floating point value", 0, nullptr},
    {"zero concrete modulus beats a later bad field", {{Field::Ec, "0"}, {Field::hs, "x"}},
     "Floating point division by zero", 0, nullptr},
    {"zero profile width", {{Field::B1, "0"}, {Field::B2, "0"}, {Field::B3, "0"}}, "Floating point division by zero",
     0, nullptr},
    {"zero inertia", {{Field::Is, "0"}}, "Floating point division by zero", 0, nullptr},
    {"zero inertia and zero span", {{Field::Is, "0"}, {Field::L, "0"}}, "Invalid floating point operation", 0,
     nullptr},
    {"zero deck height", {{Field::hs, "0"}}, "Floating point division by zero", 0, nullptr},
    {"zero deck height and zero strength", {{Field::hs, "0"}, {Field::fa, "0"}}, "Invalid floating point operation",
     0, nullptr},
    {"field beyond double", {{Field::L, "1e400"}}, "Floating point overflow", 0, nullptr},
    {"inertia beyond double once scaled", {{Field::Is, "1e305"}}, "Floating point overflow", 0, nullptr},
    {"zero deck thickness", {{Field::TK, "0"}}, "Floating point division by zero", 38, ""},
    {"negative slab depth", {{Field::hc, "-100"}}, "Invalid floating point operation", 38, ""},
    {"composite inertia beyond double", {{Field::Ec, "1e307"}}, "Floating point overflow", 88, "组合截面惯性矩: "},
};

TEST(CalculationRun, FailureEndsTheRunWithItsMessageAndLeavesThePartialReport) {
  const std::vector<std::string> golden = goldenReport();
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    LinesSink sink;
    sink.lines = {"previous report"};
    try {
      runCalculation(fieldsWith(c.fields), '.', sink, sheetLoadFactors());
      ADD_FAILURE() << "the run did not fail";
      continue;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    if (c.reportLines == 0) {
      EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
    } else {
      ASSERT_EQ(sink.lines.size(), c.reportLines);
      EXPECT_EQ(sink.lines.back(), c.lastLine);
      EXPECT_EQ(sink.lines.front(), golden.front());
    }
  }
}

// A factor is read as a field is, where it is chosen: its failure is the
// field's.
struct FactorReadCase {
  const char* permanent;
  const char* variable;
  char separator;
  const char* message;
};

TEST(LoadFactors, ATextThatIsNotANumberFailsAsAFieldDoes) {
  const FactorReadCase cases[] = {
      {"1.3x", "1.5", '.', "'1.3x' is not a valid floating point value"},
      {"1.3", "", '.', "'' is not a valid floating point value"},
      {"1.3", "1.5", ',', "'1.3' is not a valid floating point value"},
  };
  for (const FactorReadCase& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      readLoadFactors(c.permanent, c.variable, c.separator);
      ADD_FAILURE() << "the factors were read";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

// A pair read from any text is matched to its code by value, and a code's
// own factors are the numbers their texts read as.
TEST(LoadFactors, APairIsItsCodesByValue) {
  const struct {
    const char* permanent;
    const char* variable;
    char separator;
    std::optional<LoadCode> code;
  } rows[] = {{"1.2", "1.4", '.', LoadCode::Gb50009},   {"1.20", "1.400", '.', LoadCode::Gb50009},
              {"1,2", "1,4", ',', LoadCode::Gb50009},   {"1.3", "1.5", '.', LoadCode::Gb55001},
              {"1,30", "1,5", ',', LoadCode::Gb55001},  {"1.2", "1.5", '.', std::nullopt},
              {"1.35", "1.4", '.', std::nullopt},       {"1.3", "1.4", '.', std::nullopt}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.permanent) + " " + row.variable);
    EXPECT_EQ(loadCodeOf(readLoadFactors(row.permanent, row.variable, row.separator)), row.code);
  }
  for (const char separator : {'.', ','}) {
    const LoadFactors current = loadCodeFactors(LoadCode::Gb55001, separator);
    EXPECT_EQ(current, readLoadFactors(current.permanent.text, current.variable.text, separator));
  }
  const LoadFactors sheet = loadCodeFactors(LoadCode::Gb50009, ',');  // printed with a point whatever the separator
  EXPECT_EQ(sheet, readLoadFactors("1.2", "1.4", '.'));
}

// A factor that makes a design load overflow ends the run in the
// construction stage, before the report is cleared.
TEST(CalculationRun, OverflowingFactorEndsTheRunBeforeTheReportIsCleared) {
  LinesSink sink;
  sink.lines = {"previous report"};
  try {
    runCalculation(fieldsWith({}), '.', sink, readLoadFactors("1e400", "1.4", '.'));
    ADD_FAILURE() << "the run did not fail";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Floating point overflow");
  }
  EXPECT_EQ(sink.lines, std::vector<std::string>{"previous report"});
}

TEST(CalculationRun, ErrorBoxAddsAFullStopAfterLettersOnly) {
  EXPECT_EQ(errorBoxText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(errorBoxText("'' is not a valid floating point value"), "'' is not a valid floating point value.");
  EXPECT_EQ(errorBoxText("Cannot open file \"/x/SECTION.TXT\". 没有那个文件"),
            "Cannot open file \"/x/SECTION.TXT\". 没有那个文件.");
  EXPECT_EQ(errorBoxText("Done."), "Done.");
  EXPECT_EQ(errorBoxText("Stop!"), "Stop!");
  EXPECT_EQ(errorBoxText("a-"), "a-");
  EXPECT_EQ(errorBoxText(""), "");
}

}  // namespace
}  // namespace deckslab
