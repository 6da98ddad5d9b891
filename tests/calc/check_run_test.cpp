// The check-only run against the sheet: on random inputs, the verdicts it
// returns are exactly the verdict lines the calculate button writes -- the
// failed ones marked "★★★" and the passed ones -- and its error is the
// error the sheet's run stops with.

#include "calc/check_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/calculation_run.h"
#include "numeric/errors.h"
#include "tests/calc/lines_sink.h"
#include "tests/calc/random_inputs.h"

namespace deckslab {
namespace {

struct VerdictLine {
  std::string_view text;  // the whole line, or for the strength lines a part only they hold
  Check check;
  bool passes;
};

constexpr VerdictLine kVerdictLines[] = {
    {" < fWsc = ", Check::ConstructionTop, true},
    {" >= fWsc = ", Check::ConstructionTop, false},
    {" < fWst = ", Check::ConstructionBottom, true},
    {" >= fWst = ", Check::ConstructionBottom, false},
    {"v<[v], 满足挠度设计要求", Check::ConstructionDeflection, true},
    {"v>[v], 不满足挠度设计要求★★★", Check::ConstructionDeflection, false},
    {"Ap*f<a1*fc*B*hc, 应按第一类截面进行验算", Check::SecondType, true},
    {"Ap*f>a1*fc*B*hc, 应按第二类截面进行验算★★★", Check::SecondType, false},
    {"M<0.8*a1*fc*x*B*yp, 满足承载力要求", Check::Capacity, true},
    {"M<0.8*a1*fc*x*B*yp, 不满足承载力要求★★★", Check::Capacity, false},
    {"s1<fc, 满足规范要求", Check::ConcreteStress, true},
    {"s1>fc, 不满足规范要求★★★", Check::ConcreteStress, false},
    {"s2<fa, 满足规范要求", Check::DeckStress, true},
    {"s2>fa, 不满足规范要求★★★", Check::DeckStress, false},
    {"v<[v], 使用阶段挠度满足规范要求", Check::UseDeflection, true},
    {"v>[v], 使用阶段挠度不满足规范要求★★★", Check::UseDeflection, false},
    {"v<[v], 施工阶段挠度满足要求", Check::AsBuiltDeflection, true},
    {"v>=[v], 施工阶段挠度不满足要求★★★", Check::AsBuiltDeflection, false},
};

// The as-built construction stage's lines whose verdicts combine: both
// sagging lines, every support's line. A support check that could not be
// made says 本项未验算 and is no verdict. The webs' shear lines, made
// whatever the bearing check lacks, join the support's verdict where it has
// one: collected in `shear`.
void asBuiltVerdict(const std::string& line, std::map<Check, bool>& shown, std::optional<bool>& shear) {
  if (line.starts_with("(M/Mu)^2+(V/Vv)^2=") || line.starts_with("fa<=0，腹板受剪")) {
    const bool passes = !line.ends_with("★★★");
    EXPECT_EQ(passes, line.ends_with("，满足")) << line;
    shear = shear.value_or(true) && passes;
    return;
  }
  std::optional<std::pair<Check, bool>> verdict;
  if (line.starts_with("M+=") && line.find(" fWs") != line.npos)
    verdict = {Check::AsBuiltSagging, line.find(" < fWs") != line.npos};
  else if (line.starts_with("|M-|="))
    verdict = {Check::AsBuiltHogging, line.find(" < f*W-") != line.npos};
  else if (line.starts_with("M/Mu="))
    verdict = {Check::AsBuiltSupport, !line.ends_with("★★★")};
  if (!verdict) return;
  EXPECT_EQ(verdict->second, !line.ends_with("★★★")) << line;
  auto [entry, inserted] = shown.emplace(verdict->first, verdict->second);
  if (!inserted) entry->second = entry->second && verdict->second;
}

bool isAsBuiltLine(const std::string& line) {
  return line.starts_with("M+=") || line.starts_with("|M-|=") || line.starts_with("M/Mu=") ||
         line.starts_with("(M/Mu)^2+(V/Vv)^2=") || line.starts_with("fa<=0，腹板受剪") ||
         line.ends_with("本项未验算★★★");
}

// The continuous slab's support section: one verdict line per check.
constexpr std::pair<std::string_view, Check> kContinuousLines[] = {
    {"M=", Check::SlabHogging},
    {"x=", Check::SlabHoggingDepth},
    {"ρ=", Check::SlabMinimumRatio},
    {"wmax=", Check::SlabCrackWidth},
};

// A verdict line of that section: it ends in 满足 or 满足...要求, or holds
// 不满足 and ends in the failure mark.
bool continuousVerdict(const std::string& line, std::map<Check, bool>& shown) {
  const bool failed = line.find("，不满足") != line.npos && line.ends_with("★★★");
  const bool passed = !failed && (line.ends_with("，满足") || (line.find("，满足") != line.npos && line.ends_with("要求")));
  if (!failed && !passed) return false;
  for (const auto& [start, check] : kContinuousLines) {
    if (!line.starts_with(start)) continue;
    EXPECT_FALSE(shown.contains(check)) << line;
    shown[check] = passed;
    return true;
  }
  return false;
}

bool isStrengthLine(std::string_view line) { return line.starts_with("M=") && line.find(" fWs") != line.npos; }

// The supplementary block's checks by the headings of its sub-sections.
constexpr std::pair<std::string_view, Check> kBlockSections[] = {
    {"(1) 第二类截面的塑性承载力", Check::SecondTypeCapacity},
    {"(2) 斜截面受剪承载力", Check::VerticalShear},
    {"(3) 纵向剪切承载力", Check::LongitudinalShear},
    {"(4) 集中荷载作用下的受冲切承载力", Check::Punching},
    {"(5) 施工阶段湿混凝土的积水效应", Check::Ponding},
};
// "(三) 补充验算", or "(四) 补充验算" after a continuous slab's supports.
bool isBlockHeading(const std::string& line) { return line == "(三) 补充验算" || line == "(四) 补充验算"; }

// A sub-section of the block passes when it has a verdict line and none
// fails: a verdict line ends in "满足" or "满足...要求", a failed one holds
// "不满足" and ends in "★★★". A line saying the check could not be made
// ("本项未验算★★★") is no verdict.
void blockVerdicts(std::vector<std::string>::const_iterator line, std::vector<std::string>::const_iterator end,
                   std::map<Check, bool>& shown) {
  std::optional<Check> section;
  for (; line != end; ++line) {
    for (const auto& [heading, check] : kBlockSections)
      if (line->starts_with(heading)) section = check;
    const bool failed = line->find("不满足") != line->npos && line->ends_with("★★★");
    const bool passed = !failed && (line->ends_with(", 满足") || (line->find(", 满足") != line->npos &&
                                                                  line->ends_with("要求")));
    EXPECT_TRUE(failed || passed || !line->ends_with("★★★") || line->ends_with("本项未验算★★★"))
        << "a failed line of no check: " << *line;
    // The ponding trigger decides, it never fails; the repeated checks are
    // told apart by what they compare.
    if (section == Check::Ponding && (line->starts_with("δs<=(hs+hc)/10") || line->starts_with("δs>(hs+hc)/10")))
      shown.emplace(Check::Ponding, true);
    if (!failed && !passed) continue;
    EXPECT_TRUE(section) << *line;
    Check check = *section;
    if (section == Check::Ponding)
      check = line->find("fWsc") != line->npos   ? Check::PondingTop
              : line->find("fWst") != line->npos ? Check::PondingBottom
                                                 : Check::PondingDeflection;
    auto [entry, inserted] = shown.emplace(check, passed);
    if (!inserted) entry->second = entry->second && passed;
  }
}

// The verdicts a sheet shows, by check: true for a passed line.
std::map<Check, bool> verdictsOfSheet(const std::vector<std::string>& sheet) {
  std::map<Check, bool> shown;
  std::optional<bool> shear;
  const auto block = std::find_if(sheet.begin(), sheet.end(), isBlockHeading);
  for (auto it = sheet.begin(); it != block; ++it) {
    const std::string& line = *it;
    bool matched = isAsBuiltLine(line) || continuousVerdict(line, shown);
    asBuiltVerdict(line, shown, shear);
    for (const VerdictLine& v : kVerdictLines) {
      const bool match =
          v.text.starts_with(' ') ? isStrengthLine(line) && line.find(v.text) != line.npos : line == v.text;
      if (!match) continue;
      EXPECT_FALSE(shown.contains(v.check)) << line;
      shown[v.check] = v.passes;
      matched = true;
    }
    EXPECT_TRUE(matched || line.find("★★★") == line.npos) << "a failed line of no check: " << line;
  }
  if (const auto support = shown.find(Check::AsBuiltSupport); support != shown.end() && shear)
    support->second = support->second && *shear;
  blockVerdicts(block, sheet.end(), shown);
  return shown;
}

// What the book concludes from a sheet, read off its lines: 全部满足 when no
// line bears the failure mark but the second-type flag, and that one only
// when the block's second-type capacity holds.
bool sheetAllHolds(const std::vector<std::string>& sheet, const std::map<Check, bool>& shown) {
  const auto capacity = shown.find(Check::SecondTypeCapacity);
  const bool answered = capacity != shown.end() && capacity->second;
  return std::none_of(sheet.begin(), sheet.end(), [answered](const std::string& line) {
    return line.ends_with("★★★") && !(answered && line == "Ap*f>a1*fc*B*hc, 应按第二类截面进行验算★★★");
  });
}

// Every other run with the supplementary block, every third with a random
// deck layout, every fourth with a random continuous slab.
TEST(CheckRun, VerdictsAndErrorAreTheSheets) {
  std::mt19937_64 random(20261216);
  std::map<std::string, int> outcomes;  // how many runs ended each way, so the test shows it saw them all
  for (int run = 0; run < 24000; ++run) {
    const FieldTexts texts = randomFields(random);
    const auto inputs = run % 2 ? std::optional(randomInputs(random)) : std::nullopt;
    const auto layout = run % 3 == 0 ? std::optional(randomLayout(random)) : std::nullopt;
    const auto continuous = run % 4 == 1 ? std::optional(randomContinuous(random)) : std::nullopt;
    LinesSink sheet;
    std::optional<std::string> sheetError;
    RunInputs read(texts, '.', inputs);
    if (layout) read.setDeckLayout(*layout);
    if (continuous) read.setContinuousSlab(*continuous);
    try {
      if (layout || continuous) {
        CheckResults ignored;
        runCalculation(read, sheetLoadFactors(), &sheet, ignored);
      } else {
        runCalculation(texts, '.', sheet, sheetLoadFactors(), inputs);
      }
    } catch (const Error& e) {
      sheetError = e.message();
    }
    const CheckResults checks =
        layout || continuous ? runChecks(read, sheetLoadFactors()) : runChecks(texts, '.', sheetLoadFactors(), inputs);

    ASSERT_EQ(checks.error, sheetError);
    const std::map<Check, bool> shown = verdictsOfSheet(sheet.lines);
    for (std::size_t c = 0; c < kCheckCount; ++c) {
      const auto check = static_cast<Check>(c);
      const auto line = shown.find(check);
      ASSERT_EQ(checks[check].has_value(), line != shown.end()) << checkKey(check) << " run " << run;
      if (!checks[check]) continue;
      ASSERT_EQ(checks[check]->passes, line->second) << checkKey(check) << " run " << run;
      ++outcomes[std::string(checkKey(check)) + (line->second ? " passes" : " fails")];
    }
    EXPECT_EQ(checks.passes(), !sheetError && sheetAllHolds(sheet.lines, shown)) << "run " << run;
    if (checks.secondTypeSettled()) ++outcomes["second type settled"];
    ++outcomes[sheetError ? *sheetError : checks.passes() ? "pass" : "fail"];
  }
  for (std::size_t c = 0; c < kCheckCount; ++c) {
    const auto check = static_cast<Check>(c);
    EXPECT_GT(outcomes[std::string(checkKey(check)) + " passes"], 0) << checkKey(check);
    if (check != Check::Ponding) {
      EXPECT_GT(outcomes[std::string(checkKey(check)) + " fails"], 0) << checkKey(check);
    }
  }
  EXPECT_GT(outcomes["second type settled"], 0);
  EXPECT_GT(outcomes["pass"], 0);
  EXPECT_GT(outcomes["Floating point division by zero"], 0);
  EXPECT_GT(outcomes["Invalid floating point operation"], 0);
}

// Utilisations are demand over limit of the stored values; the default
// section at Is = 100 (the golden sheet) uses 0.79/1.38 of fWsc, 1.10/11.9 of
// fc, 184.31/215 of fa and 0.81/6.67 of L/360, to the sheet's printed digits.
TEST(CheckRun, UtilisationsOfTheDefaultSection) {
  FieldTexts texts;
  texts[Field::Is] = "100";
  const CheckResults r = runChecks(texts, '.', sheetLoadFactors());
  ASSERT_TRUE(r.passes());
  EXPECT_NEAR(r[Check::ConstructionTop]->utilisation, 0.79 / 1.38, 0.005);
  EXPECT_NEAR(r[Check::ConcreteStress]->utilisation, 1.10 / 11.9, 0.001);
  EXPECT_NEAR(r[Check::DeckStress]->utilisation, 184.31 / 215, 0.0001);
  EXPECT_NEAR(r[Check::UseDeflection]->utilisation, 0.81 / 6.67, 0.002);
  EXPECT_NEAR(r[Check::SecondType]->utilisation, 83326.0 / 190400, 0.0001);
  EXPECT_NEAR(r[Check::Capacity]->utilisation, 1.25 / 6.25, 0.002);
}

}  // namespace
}  // namespace deckslab
