#pragma once
// Reading the design inputs and deriving the section over one pitch B.

#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/run_inputs.h"
#include "calc/slab.h"

namespace deckslab {

// Reads the fields in the run's order -- B1 B2 B3, then B; Es; Ec, then aE;
// hs TK hc L fa fc CONS SDL LIVE; Is, then IX -- so the first failure in
// that order wins: Ec = 0 fails at aE before hs is read. The entry Is is in
// cm4 per metre; IX = Is x 10000 (mm4/m) is formed before rounding to double.
// The load factors come as they were chosen, already read. A field's own
// failure -- a text that is no number, a value beyond double -- is a
// FieldError.
void readInputs(const FieldValues& values, SlabInputs& in, SectionProperties& s, const LoadFactors& factors);

// The rest of the section properties and the self weights (deck steel
// 75 kN/m3, concrete 25 kN/m3). Fails on a zero B, developed length,
// rib width at mid-depth, concrete area or transformed area.
void computeSectionProperties(const SlabInputs& in, SectionProperties& s);

// The title and the parameter block, nine lines.
void writeParameterBlock(ReportWriter& out, const SlabInputs& in, const SectionProperties& s);

}  // namespace deckslab
