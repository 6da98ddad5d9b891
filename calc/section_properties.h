#pragma once
// Reading the design inputs and deriving the section over one pitch B.

#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/run_inputs.h"
#include "calc/slab.h"

#include <optional>
#include <type_traits>

namespace deckslab {

// The fields as the interval run reads them: each stored exactly as the
// extended run stores it, except `ranged`, whose value (before storing) may
// be anywhere in `range` -- a table's searched field over a run of its grid
// points.
struct IntervalFields {
  const FieldValues& values;
  std::optional<Field> ranged;
  Interval range;
};
template <class N>
using FieldSource = std::conditional_t<std::is_same_v<N, Ext>, FieldValues, IntervalFields>;

// The functions below are written once for the extended run (N = Ext) and
// the interval run (N = Interval, interval.h), and instantiated for both.

// Reads the fields in the run's order -- B1 B2 B3, then B; Es; Ec, then aE;
// hs TK hc L fa fc CONS SDL LIVE; Is, then IX -- so the first failure in
// that order wins: Ec = 0 fails at aE before hs is read. The entry Is is in
// cm4 per metre; IX = Is x 10000 (mm4/m) is formed before rounding to double.
// The load factors come as they were chosen, already read. A field's own
// failure -- a text that is no number, a value beyond double -- is a
// FieldError.
template <class N>
void readInputs(const FieldSource<N>& values, BasicSlabInputs<N>& in, BasicSectionProperties<N>& s,
                const LoadFactors& factors);

// The rest of the section properties and the self weights (deck steel
// 75 kN/m3, concrete 25 kN/m3). Fails on a zero B, developed length,
// rib width at mid-depth, concrete area or transformed area.
template <class N>
void computeSectionProperties(const BasicSlabInputs<N>& in, BasicSectionProperties<N>& s);

// The title and the parameter block, nine lines.
void writeParameterBlock(ReportWriter& out, const SlabInputs& in, const SectionProperties& s);

}  // namespace deckslab
