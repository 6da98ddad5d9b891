#pragma once
// Use stage by elastic theory on the cracked section transformed into
// concrete units: the compression zone B x xe plus the deck (Ap at depth h0,
// own inertia ISX) times aE. a. the live-load stress at the concrete top
// against fc; b. the stress at the deck bottom -- the permanent load on the
// deck alone plus aE times the live-load stress of the composite section --
// against fa.

#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

template <class N>
struct BasicElasticCheck {
  using Value = Stored<N>;
  Value M2 = 0;   // live-load design moment on the composite slab (kNm)
  Value xe = 0;   // elastic neutral axis below the slab top (mm)
  Value I0 = 0;   // inertia of the cracked transformed section, concrete units (mm4)
  Value W0C = 0;  // section modulus at the concrete top (mm3)
  Value s1 = 0;   // stress at the concrete top (MPa)
  Value M3 = 0;   // permanent-load design moment on the deck alone (kNm)
  Value Wst = 0;  // deck section modulus at its bottom fibre (mm3)
  Value W01 = 0;  // transformed section modulus at the deck bottom (mm3)
  Value s2 = 0;   // stress at the deck bottom (MPa)
  BasicVerdict<Value> concrete;  // s1 < fc
  BasicVerdict<Value> deck;      // s2 < fa
};
using ElasticCheck = BasicElasticCheck<Ext>;

// `use` holds the use-stage loads. Fails on a negative discriminant for xe,
// xe = 0, I0 = 0, or h = xe. Written once for Ext and Interval
// (section_properties.h).
template <class N>
BasicElasticCheck<N> computeElasticCheck(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                         const BasicStageLoads<N>& use);

// "(4) 采用弹性计算方法验算" through its empty line. A stress equal to its
// strength fails.
void writeElasticCheck(ReportWriter& out, const ElasticCheck& e);

}  // namespace deckslab
