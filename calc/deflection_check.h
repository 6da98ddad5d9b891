#pragma once
// Use-stage deflection on the uncracked section transformed into steel units:
// the whole concrete (Ac, Ic, centroid hc1) divided by aE plus the deck (Ap,
// ISX, centroid h0), about the centroid xn. The live load acts on the
// short-term stiffness Bs, the permanent load on the long-term Bl = Bs/2.

#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

template <class N>
struct BasicDeflectionCheck {
  using Value = Stored<N>;
  Value I = 0;       // inertia of the uncracked transformed section (mm4)
  Value Bs = 0;      // short-term stiffness (Nmm2)
  Value Bl = 0;      // long-term stiffness (Nmm2)
  Value v = 0;       // mid-span deflection (mm)
  Value vLimit = 0;  // allowable deflection L/360 (mm)
  BasicVerdict<Value> deflection;  // v < vLimit
};
using DeflectionCheck = BasicDeflectionCheck<Ext>;

// Fails when I = 0. Written once for Ext and Interval (section_properties.h).
template <class N>
BasicDeflectionCheck<N> computeDeflectionCheck(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                               const BasicStageLoads<N>& use);

// The two lines written before the computation.
void writeDeflectionHeading(ReportWriter& out);
// The rest of the section; the report ends with its verdict. A deflection
// equal to the limit fails.
void writeDeflectionCheck(ReportWriter& out, const DeflectionCheck& d);

}  // namespace deckslab
