#pragma once
// Use-stage deflection on the uncracked section transformed into steel units:
// the whole concrete (Ac, Ic, centroid hc1) divided by aE plus the deck (Ap,
// ISX, centroid h0), about the centroid xn. The live load acts on the
// short-term stiffness Bs, the permanent load on the long-term Bl = Bs/2.

#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

struct DeflectionCheck {
  double I = 0;       // inertia of the uncracked transformed section (mm4)
  double Bs = 0;      // short-term stiffness (Nmm2)
  double Bl = 0;      // long-term stiffness (Nmm2)
  double v = 0;       // mid-span deflection (mm)
  double vLimit = 0;  // allowable deflection L/360 (mm)
  Verdict deflection;  // v < vLimit
};

// Fails when I = 0.
DeflectionCheck computeDeflectionCheck(const SlabInputs& in, const SectionProperties& s, const StageLoads& use);

// The two lines written before the computation.
void writeDeflectionHeading(ReportWriter& out);
// The rest of the section; the report ends with its verdict. A deflection
// equal to the limit fails.
void writeDeflectionCheck(ReportWriter& out, const DeflectionCheck& d);

}  // namespace deckslab
