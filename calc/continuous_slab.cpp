/*
 * Reads the continuous-slab inputs typed as text into checked values, names the arrangement,
 * builds the one-line summary of inputs and maps exposure classes to their keys and names.
 * readContinuousSlab checks the span count first, then reads each optional text through
 * readNamedInput, and turns a value outside its rule into an Error of kind Convert.
 * ContinuousSlabParts holds optional overrides of a ContinuousSlab's fields, and applyTo copies
 * only those that are set.
 */
#include "calc/continuous_slab.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "calc/supplementary_inputs.h"
#include "numeric/errors.h"

namespace deckslab {
namespace {

// The message quotes the caption, the rule and the raw text, so the user sees what was typed
// rather than the number parsed from it.
[[noreturn]] void refuse(std::string_view caption, std::string_view rule, const std::string& text) {
  throw Error(ErrorKind::Convert, "连续板参数“" + std::string(caption) + "”" + std::string(rule) + "：'" + text + "'");
}

std::optional<double> readOptional(const std::string& text, std::string_view caption, char separator) {
  return readNamedInput(text, "连续板参数", caption, separator);
}

// A length that must be positive, when given.
std::optional<double> readLength(const std::string& text, std::string_view caption, char separator) {
  const std::optional<double> value = readOptional(text, caption, separator);
  // The test is written negated, so zero, negatives and a NaN all fail it.
  if (value && !(*value > 0)) refuse(caption, "须大于 0", text);
  return value;
}

// A value within [low, high], when given.
std::optional<double> readWithin(const std::string& text, std::string_view caption, double low, double high,
                                 std::string_view rule, char separator) {
  const std::optional<double> value = readOptional(text, caption, separator);
  // Both bounds are inclusive: a ψq of exactly 0 or 1 is accepted.
  if (value && !(*value >= low && *value <= high)) refuse(caption, rule, text);
  return value;
}

struct ExposureInfo {
  Exposure exposure;
  std::string_view key, name;
};
// exposureKey and exposureName index this array by the Exposure's integer value, so the entries
// must stay in the enum's order.
constexpr std::array<ExposureInfo, 5> kExposures{{
    {Exposure::I, "1", "一"},
    {Exposure::IIa, "2a", "二a"},
    {Exposure::IIb, "2b", "二b"},
    {Exposure::IIIa, "3a", "三a"},
    {Exposure::IIIb, "3b", "三b"},
}};

// Indexed by the span count up to seven, the most readContinuousSlab accepts; counts of 1 or less
// never reach it because continuousSlabName returns first.
constexpr std::string_view kCountWords[] = {"", "一", "两", "三", "四", "五", "六", "七"};

}  // namespace

ContinuousSlabValues readContinuousSlab(const ContinuousSlab& slab, char decimalSeparator) {
  // A count of 1 is let through as the simply supported case. Any other count outside the
  // continuous range fails with std::invalid_argument, not with Error.
  if (slab.spans != 1 && (slab.spans < kMinContinuousSpans || slab.spans > kMaxContinuousSpans))
    throw std::invalid_argument("a continuous slab runs over 2 to 7 equal spans");
  ContinuousSlabValues v;
  v.spans = slab.spans;
  v.exposure = slab.exposure;
  v.d = readLength(slab.barDiameter, "钢筋直径d(mm)", decimalSeparator);
  v.s = readLength(slab.barSpacing, "钢筋间距s(mm)", decimalSeparator);
  v.cover = readLength(slab.cover, "保护层厚度c(mm)", decimalSeparator);
  // An empty grade falls back to HRB400, and rebarDefaulted records that, so the summary can mark
  // it as the default.
  v.rebarDefaulted = slab.rebar.empty();
  v.rebar = findRebarGrade(v.rebarDefaulted ? "HRB400" : slab.rebar);
  if (!v.rebar) refuse("钢筋牌号", "不在表中（HPB300、HRB400、HRB500）", slab.rebar);
  // With no grade typed, concrete stays unset rather than being refused.
  if (!slab.concrete.empty()) {
    v.concrete = findConcreteGrade(slab.concrete);
    if (!v.concrete) refuse("混凝土强度等级", "不在表中（C15 … C80）", slab.concrete);
  }
  // psiQ is overwritten only when a value is typed; psiQGiven records that it was.
  if (const auto psi = readWithin(slab.psiQ, "准永久值系数ψq", 0, 1, "须在 0 至 1 之间", decimalSeparator)) {
    v.psiQ = *psi;
    v.psiQGiven = true;
  }
  v.humidity = readWithin(slab.humidity, "年平均相对湿度(%)", 0, 100, "须在 0 至 100 之间", decimalSeparator);
  // An empty text reads as 0%, no redistribution.
  v.redistribution = readWithin(slab.redistribution, "支座弯矩调幅(%)", 0, kMaxRedistribution,
                                "须在 0 至 20 之间", decimalSeparator)
                         .value_or(0);
  return v;
}

ContinuousSlabParts ContinuousSlabParts::of(const ContinuousSlab& slab) {
  return {slab.spans,    slab.barDiameter, slab.barSpacing,     slab.cover,
          slab.psiQ,     slab.humidity,    slab.redistribution, slab.exposure};
}

// True when any override is set, found by comparing with a default-constructed
// ContinuousSlabParts.
bool ContinuousSlabParts::any() const { return *this != ContinuousSlabParts{}; }

void ContinuousSlabParts::applyTo(ContinuousSlab& slab) const {
  if (spans) slab.spans = *spans;
  if (exposure) slab.exposure = *exposure;
  // Each optional text is paired with the field it overrides. Rebar and concrete are not among
  // them, so applyTo never changes those.
  const std::pair<const std::optional<std::string>*, std::string*> texts[] = {
      {&barDiameter, &slab.barDiameter}, {&barSpacing, &slab.barSpacing}, {&cover, &slab.cover},
      {&psiQ, &slab.psiQ},               {&humidity, &slab.humidity},     {&redistribution, &slab.redistribution}};
  for (const auto& [part, text] : texts)
    if (*part) *text = **part;
}

std::string continuousSlabName(int spans) {
  // Zero and negative counts are also named as simply supported.
  if (spans <= 1) return "按简支";
  return "按连续" + std::string(kCountWords[spans]) + "跨";
}

std::string continuousInputsText(const ContinuousSlab& slab) {
  std::string text = "使用阶段：" + continuousSlabName(slab.spans);
  // When asSheet holds, only the stage's name is given and the reinforcement details are left out.
  if (slab.asSheet()) return text;
  const auto typed = [](const std::string& value) { return value.empty() ? std::string("未给出") : value; };
  text += "，支座上部钢筋 " + (slab.rebar.empty() ? std::string("HRB400（默认）") : slab.rebar);
  text += " d=" + typed(slab.barDiameter) + " mm，s=" + typed(slab.barSpacing) + " mm，c=" + typed(slab.cover) + " mm";
  text += "，ψq=" + (slab.psiQ.empty() ? std::string("0.5（办公楼）") : slab.psiQ);
  text += "，环境类别" + std::string(exposureName(slab.exposure));
  if (!slab.humidity.empty()) text += "，年平均相对湿度 " + slab.humidity + "%";
  text += "，支座弯矩调幅 " + (slab.redistribution.empty() ? std::string("0") : slab.redistribution) + "%";
  return text;
}

std::string_view exposureKey(Exposure exposure) { return kExposures[static_cast<std::size_t>(exposure)].key; }
std::string_view exposureName(Exposure exposure) { return kExposures[static_cast<std::size_t>(exposure)].name; }

std::optional<Exposure> exposureNamed(std::string_view key) {
  for (const ExposureInfo& e : kExposures)
    if (e.key == key) return e.exposure;
  return std::nullopt;
}

}  // namespace deckslab
