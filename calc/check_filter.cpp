#include "calc/check_filter.h"

#include <atomic>
#include <cmath>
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
template <class Results>
void runIntervals(const IntervalFields& fields, const RunInputs& inputs, const LoadFactors& factors, Results& r) {
  BasicSlabInputs<Interval> in;
  BasicSectionProperties<Interval> s;
  readInputs(fields, in, s, factors);
  const std::optional<SupplementaryValues> values = inputs.supplementaryValues();
  computeSectionProperties(in, s);
  const BasicConstructionStage<Interval> construction = computeConstructionStage(in, s);
  const BasicPlasticCheck<Interval> plastic = computePlasticCheck(in, s);
  const BasicElasticCheck<Interval> elastic = computeElasticCheck(in, s, plastic.loads);
  const BasicDeflectionCheck<Interval> deflection = computeDeflectionCheck(in, s, plastic.loads);
  set(r, Check::ConstructionTop, construction.top);
  set(r, Check::ConstructionBottom, construction.bottom);
  set(r, Check::ConstructionDeflection, construction.deflection);
  set(r, Check::SecondType, plastic.type);
  if (plastic.firstType) set(r, Check::Capacity, plastic.capacity);
  set(r, Check::ConcreteStress, elastic.concrete);
  set(r, Check::DeckStress, elastic.deck);
  set(r, Check::UseDeflection, deflection.deflection);
  if (values) setSupplementary(r, computeSupplementaryChecks(in, s, construction, plastic, *values));
}

// The deck carried over beams or props, and the slab continuous in use, add
// checks the interval steps do not compute, so such a run is never proved
// here: the exact run answers.
bool carriedAsSheet(const RunInputs& inputs) {
  const DeckLayoutValues* layout = std::get_if<DeckLayoutValues>(&inputs.deckLayout);
  const ContinuousSlabValues* continuous = std::get_if<ContinuousSlabValues>(&inputs.continuousSlab);
  return layout && layout->asSheet() && continuous && continuous->asSheet();
}

// How the interval run ended.
enum class IntervalEnd {
  Completed,  // every operation and comparison decided: `r` holds the run
  Undecided,  // within rounding of a decision, or of a failure: the exact run answers
  Stopped,    // on an error every value the intervals hold stops the exact run with
};

template <class Results>
IntervalEnd runIntervalsTo(const IntervalFields& fields, const RunInputs& inputs, const LoadFactors& factors,
                           Results& r) {
  if (!carriedAsSheet(inputs)) return IntervalEnd::Undecided;
  // A verdict the intervals cannot decide is counted, not thrown
  // (verdict.h): after one, the run is the exact run's whatever follows --
  // an error it then meets may lie on a path it only took because that
  // verdict read as failing.
  undecidedVerdicts = 0;
  IntervalEnd end = IntervalEnd::Undecided;
  try {
    runIntervals(fields, inputs, factors, r);
    end = IntervalEnd::Completed;
  } catch (const Undecided&) {
    end = IntervalEnd::Undecided;
  } catch (const Error&) {
    // A field or an input that is no number: every operation before it was
    // decided, so the exact run reaches it too and stops with it.
    end = IntervalEnd::Stopped;
  } catch (const CertainFailure&) {
    // Likewise a division by zero or the root of a negative number.
    end = IntervalEnd::Stopped;
  }
  return undecidedVerdicts == 0 ? end : IntervalEnd::Undecided;
}

void countAnswer(FilterAnswer answer) {
  if (answer == FilterAnswer::Passes) provenRuns.fetch_add(1, std::memory_order_relaxed);
  if (answer == FilterAnswer::Fails) failedRuns.fetch_add(1, std::memory_order_relaxed);
}

FilterAnswer decide(const IntervalFields& fields, const RunInputs& inputs, const LoadFactors& factors) {
  CheckResults r;
  FilterAnswer answer = FilterAnswer::Undecided;
  switch (runIntervalsTo(fields, inputs, factors, r)) {
    case IntervalEnd::Completed: answer = r.passes() ? FilterAnswer::Passes : FilterAnswer::Fails; break;
    case IntervalEnd::Stopped: answer = FilterAnswer::Fails; break;
    case IntervalEnd::Undecided: break;
  }
  countAnswer(answer);
  return answer;
}

// True when every verdict `r` holds prints as the exact run's would: its
// utilisation is a value (check_record.h). The ponding trigger has no ratio
// in either run, and prints none.
bool printsAlike(const CheckResults& r) {
  for (const CheckInfo& c : kChecks) {
    const std::optional<Verdict>& v = r[c.check];
    if (v && c.check != Check::Ponding && std::isnan(v->utilisation)) return false;
  }
  return true;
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

CheckResults checkResults(const RunInputs& inputs, const LoadFactors& factors) {
  return kFilterSpeedsOneRun ? filteredResults(inputs, factors) : runChecks(inputs, factors);
}

CheckResults filteredResults(const RunInputs& inputs, const LoadFactors& factors) {
  PrintedResults r;
  if (runIntervalsTo(IntervalFields{inputs.fields, std::nullopt, Interval()}, inputs, factors, r) ==
          IntervalEnd::Completed &&
      printsAlike(r.results)) {
    countAnswer(r.results.passes() ? FilterAnswer::Passes : FilterAnswer::Fails);
    return r.results;
  }
  countFallback();
  return runChecks(inputs, factors);
}

void countFallback() { fallbackRuns.fetch_add(1, std::memory_order_relaxed); }

FilterCounts filterCounts() {
  return {provenRuns.load(std::memory_order_relaxed), failedRuns.load(std::memory_order_relaxed),
          fallbackRuns.load(std::memory_order_relaxed)};
}

}  // namespace deckslab
