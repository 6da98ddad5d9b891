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

struct ElasticCheck {
  double M2 = 0;   // live-load design moment on the composite slab (kNm)
  double xe = 0;   // elastic neutral axis below the slab top (mm)
  double I0 = 0;   // inertia of the cracked transformed section, concrete units (mm4)
  double W0C = 0;  // section modulus at the concrete top (mm3)
  double s1 = 0;   // stress at the concrete top (MPa)
  double M3 = 0;   // permanent-load design moment on the deck alone (kNm)
  double Wst = 0;  // deck section modulus at its bottom fibre (mm3)
  double W01 = 0;  // transformed section modulus at the deck bottom (mm3)
  double s2 = 0;   // stress at the deck bottom (MPa)
  Verdict concrete;  // s1 < fc
  Verdict deck;      // s2 < fa
};

// `use` holds the use-stage loads. Fails on a negative discriminant for xe,
// xe = 0, I0 = 0, or h = xe.
ElasticCheck computeElasticCheck(const SlabInputs& in, const SectionProperties& s, const StageLoads& use);

// "(4) 采用弹性计算方法验算" through its empty line. A stress equal to its
// strength fails.
void writeElasticCheck(ReportWriter& out, const ElasticCheck& e);

}  // namespace deckslab
