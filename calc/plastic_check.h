#pragma once
// Use stage: the composite slab under its self weight, the superimposed dead
// load SDL and the live load LIVE, and its plastic bending capacity. The deck's
// full tensile force Ap*fa is compared with the compressive force of the slab
// above the deck, a1*fc*B*hc (a1 = 1.0). When the deck's force is not larger,
// the compression zone lies within the slab (first type) and the capacity is
// 0.8 x its force times the lever arm to the deck centroid. A larger deck
// force means a second-type section, for which no capacity is computed.

#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

template <class N>
struct BasicPlasticCheck {
  using Value = Stored<N>;
  BasicStageLoads<N> loads;     // the use-stage loads; they replace the construction-stage ones
  Value Apf = 0;                // deck tensile force Ap*fa (N)
  Value a1fcBhc = 0;            // slab compressive force a1*fc*B*hc (N)
  bool firstType = false;       // Apf <= a1fcBhc: compression zone within the slab
  Value xPlastic = 0;           // depth of the plastic compression zone (mm)
  Value yp = 0;                 // lever arm, deck centroid to centre of compression (mm)
  Value plasticCapacity = 0;    // (kNm)
  BasicVerdict<Value> type;     // first type: Apf <= a1fcBhc, utilisation Apf / a1fcBhc
  BasicVerdict<Value> capacity;  // M < plasticCapacity; decided for first-type sections only
};
using PlasticCheck = BasicPlasticCheck<Ext>;

// Fails only on the compression-zone depth, when fc is 0 and Ap*fa is not
// positive. Written once for Ext and Interval (section_properties.h).
template <class N>
BasicPlasticCheck<N> computePlasticCheck(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s);

// "(二) 使用阶段计算" through the plastic verdict and its empty line. The
// capacity check passes only when the capacity exceeds M. A second-type
// section gets its type line alone: no capacity was computed for it, so no
// capacity verdict is claimed either. The design-load lines print the factor
// texts the run was given.
void writePlasticCheck(ReportWriter& out, const SlabInputs& in, const SectionProperties& s, const PlasticCheck& p,
                       const LoadFactors& factors);

}  // namespace deckslab
