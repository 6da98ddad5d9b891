#pragma once
// The deck alone, simply supported over L, carrying its own weight, the wet
// concrete and the construction live load CONS over the width B.

#include "report_writer.h"
#include "slab.h"
#include "verdict.h"

namespace deckslab {

struct ConstructionStage {
  StageLoads loads;
  double vLimit = 0;  // allowable deflection min(l/180, 20) (mm)
  double v = 0;       // mid-span deflection under characteristic loads (mm)
  double fWsc = 0;    // resistance moment at the top (compression) fibre (kNm)
  double fWst = 0;    // resistance moment at the bottom (tension) fibre (kNm)
  Verdict top;         // M < fWsc
  Verdict bottom;      // M < fWst
  Verdict deflection;  // v < vLimit
};

// Fails on ISX = 0 (deflection), xc = 0 or hs = xc (resistances), in that order.
ConstructionStage computeConstructionStage(const SlabInputs& in, const SectionProperties& s);

// "(一) 施工阶段计算" and its 29 lines. Equality fails every verdict.
void writeConstructionStage(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                            const ConstructionStage& c);

// The loads sub-section's heading lines and self weights, shared by both stages.
void writeSelfWeights(ReportWriter& out, const SectionProperties& s);

}  // namespace deckslab
