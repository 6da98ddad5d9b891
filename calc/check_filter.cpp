#include "calc/check_filter.h"

#include <atomic>
#include <optional>
#include <variant>

#include "calc/check_record.h"
#include "calc/construction_stage.h"
#include "calc/deflection_check.h"
#include "calc/elastic_check.h"
#include "calc/plastic_check.h"
#include "calc/section_properties.h"
#include "calc/supplementary_checks.h"
#include "numeric/interval.h"

namespace deckslab {
namespace {

std::atomic<std::uint64_t> provenRuns{0};
std::atomic<std::uint64_t> failedRuns{0};
std::atomic<std::uint64_t> fallbackRuns{0};

// The calculation run's steps (calculation_run.cpp) in intervals, recording
// what they reach as the extended run does; its passes() is then true only
// when every check reached was decided passing.
bool intervalRunPasses(const IntervalFields& fields, const RunInputs& inputs, const LoadFactors& factors) {
  BasicSlabInputs<Interval> in;
  BasicSectionProperties<Interval> s;
  readInputs(fields, in, s, factors);
  const std::optional<SupplementaryValues> values = inputs.supplementaryValues();
  computeSectionProperties(in, s);
  const BasicConstructionStage<Interval> construction = computeConstructionStage(in, s);
  const BasicPlasticCheck<Interval> plastic = computePlasticCheck(in, s);
  const BasicElasticCheck<Interval> elastic = computeElasticCheck(in, s, plastic.loads);
  const BasicDeflectionCheck<Interval> deflection = computeDeflectionCheck(in, s, plastic.loads);
  CheckResults r;
  set(r, Check::ConstructionTop, construction.top);
  set(r, Check::ConstructionBottom, construction.bottom);
  set(r, Check::ConstructionDeflection, construction.deflection);
  set(r, Check::SecondType, plastic.type);
  if (plastic.firstType) set(r, Check::Capacity, plastic.capacity);
  set(r, Check::ConcreteStress, elastic.concrete);
  set(r, Check::DeckStress, elastic.deck);
  set(r, Check::UseDeflection, deflection.deflection);
  if (values) setSupplementary(r, computeSupplementaryChecks(in, s, construction, plastic, *values));
  return r.passes();
}

// The deck carried over beams or props, and the slab continuous in use, add
// checks the interval steps do not compute, so such a run is never proved
// here: the exact run answers.
bool carriedAsSheet(const RunInputs& inputs) {
  const DeckLayoutValues* layout = std::get_if<DeckLayoutValues>(&inputs.deckLayout);
  const ContinuousSlabValues* continuous = std::get_if<ContinuousSlabValues>(&inputs.continuousSlab);
  return layout && layout->asSheet() && continuous && continuous->asSheet();
}

FilterAnswer decide(const IntervalFields& fields, const RunInputs& inputs, const LoadFactors& factors) {
  if (!carriedAsSheet(inputs)) return FilterAnswer::Undecided;
  FilterAnswer answer = FilterAnswer::Undecided;
  try {
    answer = intervalRunPasses(fields, inputs, factors) ? FilterAnswer::Passes : FilterAnswer::Fails;
  } catch (const Undecided&) {
    // Within rounding of a decision, or of a failure: the exact run answers.
  } catch (const Error&) {
    // A field or an input that is no number: every operation before it was
    // decided, so the exact run reaches it too and stops with it.
    answer = FilterAnswer::Fails;
  } catch (const CertainFailure&) {
    // Likewise a division by zero or the root of a negative number.
    answer = FilterAnswer::Fails;
  }
  if (answer == FilterAnswer::Passes) provenRuns.fetch_add(1, std::memory_order_relaxed);
  if (answer == FilterAnswer::Fails) failedRuns.fetch_add(1, std::memory_order_relaxed);
  return answer;
}

}  // namespace

FilterAnswer filterChecks(const RunInputs& inputs, const LoadFactors& factors) {
  return decide(IntervalFields{inputs.fields, std::nullopt, Interval()}, inputs, factors);
}

bool provenToPass(const RunInputs& inputs, const LoadFactors& factors) {
  return filterChecks(inputs, factors) == FilterAnswer::Passes;
}

bool provenToPassOver(const RunInputs& inputs, const LoadFactors& factors, Field field, Ext lower, Ext upper) {
  std::optional<Interval> range;
  try {
    range = Interval::hull(Interval(lower), Interval(upper));
  } catch (const Undecided&) {
    return false;
  }
  return decide(IntervalFields{inputs.fields, field, *range}, inputs, factors) == FilterAnswer::Passes;
}

bool checksPass(const RunInputs& inputs, const LoadFactors& factors) {
  const FilterAnswer answer = filterChecks(inputs, factors);
  if (answer != FilterAnswer::Undecided) return answer == FilterAnswer::Passes;
  countFallback();
  return runChecks(inputs, factors).passes();
}

void countFallback() { fallbackRuns.fetch_add(1, std::memory_order_relaxed); }

FilterCounts filterCounts() {
  return {provenRuns.load(std::memory_order_relaxed), failedRuns.load(std::memory_order_relaxed),
          fallbackRuns.load(std::memory_order_relaxed)};
}

}  // namespace deckslab
