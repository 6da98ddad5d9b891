#include "check_run.h"

#include "construction_stage.h"
#include "deflection_check.h"
#include "elastic_check.h"
#include "errors.h"
#include "plastic_check.h"
#include "section_properties.h"
#include "supplementary_checks.h"

namespace deckslab {
namespace {

constexpr std::array<std::string_view, kCheckCount> kCheckKeys{
    "construction_top", "construction_bottom", "construction_deflection", "second_type",
    "capacity",         "concrete_stress",     "deck_stress",             "use_deflection",
    "second_type_capacity", "vertical_shear",  "longitudinal_shear",      "punching",
    "ponding",
};

constexpr std::array<std::string_view, kCheckCount> kCheckNames{
    "施工阶段受压区强度", "施工阶段受拉区强度", "施工阶段挠度", "第二类截面",
    "使用阶段受弯承载力", "混凝土顶面应力",     "压型钢板应力", "使用阶段挠度",
    "第二类截面承载力",   "斜截面受剪",         "纵向剪切",     "受冲切",
    "积水效应",
};

void set(CheckResults& r, Check check, const Verdict& verdict) { r.verdicts[static_cast<std::size_t>(check)] = verdict; }
void set(CheckResults& r, Check check, const std::optional<Verdict>& verdict) {
  r.verdicts[static_cast<std::size_t>(check)] = verdict;
}

void setSupplementary(CheckResults& r, const SupplementaryChecks& c) {
  if (c.secondType) set(r, Check::SecondTypeCapacity, c.secondType->verdict);
  set(r, Check::VerticalShear, c.vertical.verdict);
  set(r, Check::LongitudinalShear, c.longitudinal.verdict);
  set(r, Check::Punching, c.punching.verdict);
  set(r, Check::Ponding, c.ponding.verdict);
}

// Computes in the calculation run's order, recording each verdict as soon as
// the sheet would have written its line.
void computeChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors,
                   const std::optional<SupplementaryTexts>& supplementary, CheckResults& r) {
  SlabInputs in;
  SectionProperties s;
  readInputs(texts, decimalSeparator, in, s, factors);
  const auto values = supplementary ? std::optional(readSupplementaryInputs(*supplementary, decimalSeparator))
                                    : std::nullopt;
  computeSectionProperties(in, s);
  const ConstructionStage construction = computeConstructionStage(in, s);
  set(r, Check::ConstructionTop, construction.top);
  set(r, Check::ConstructionBottom, construction.bottom);
  set(r, Check::ConstructionDeflection, construction.deflection);

  const PlasticCheck plastic = computePlasticCheck(in, s);
  const ElasticCheck elastic = computeElasticCheck(in, s, plastic.loads);
  set(r, Check::SecondType, plastic.type);
  if (plastic.firstType) set(r, Check::Capacity, plastic.capacity);
  set(r, Check::ConcreteStress, elastic.concrete);
  set(r, Check::DeckStress, elastic.deck);

  const DeflectionCheck deflection = computeDeflectionCheck(in, s, plastic.loads);
  set(r, Check::UseDeflection, deflection.deflection);
  if (values) setSupplementary(r, computeSupplementaryChecks(in, s, construction, plastic, *values));
}

}  // namespace

std::string_view checkKey(Check check) { return kCheckKeys[static_cast<std::size_t>(check)]; }
std::string_view checkName(Check check) { return kCheckNames[static_cast<std::size_t>(check)]; }

bool CheckResults::passes() const {
  if (error) return false;
  for (const std::optional<Verdict>& v : verdicts)
    if (v && !v->passes) return false;
  return true;
}

CheckResults runChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors,
                       const std::optional<SupplementaryTexts>& supplementary) {
  CheckResults r;
  try {
    computeChecks(texts, decimalSeparator, factors, supplementary, r);
  } catch (const Error& e) {
    r.error = e.message();
  }
  return r;
}

}  // namespace deckslab
