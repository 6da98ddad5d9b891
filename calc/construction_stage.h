#pragma once
// The deck alone, simply supported over L, carrying its own weight, the wet
// concrete and the construction live load CONS over the width B.

#include <string_view>

#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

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

// "(一) 施工阶段计算" and its 29 lines. Equality fails every verdict. The
// design-load lines print the factor texts the run was given.
void writeConstructionStage(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                            const ConstructionStage& c, const LoadFactors& factors);

// The loads sub-section's heading lines and self weights, shared by both stages.
void writeSelfWeights(ReportWriter& out, const SectionProperties& s);

// A design line load of either stage, its factor printed as its text:
// "g1=<factor>*g1k=%0.2f kN/m", and for the variable load
// "q1=<factor>*g1k=%0.2f kN/m" -- the sheet names g1k on both lines.
void writeDesignLoad(ReportWriter& out, std::string_view load, std::string_view factorText, double value);

}  // namespace deckslab
