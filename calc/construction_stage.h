#pragma once
// The deck alone, simply supported over L, carrying its own weight, the wet
// concrete and the construction live load CONS over the width B.

#include <string_view>

#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

template <class N>
struct BasicConstructionStage {
  using Value = Stored<N>;
  BasicStageLoads<N> loads;
  Value vLimit = 0;  // allowable deflection min(l/180, 20) (mm)
  Value v = 0;       // mid-span deflection under characteristic loads (mm)
  Value fWsc = 0;    // resistance moment at the top (compression) fibre (kNm)
  Value fWst = 0;    // resistance moment at the bottom (tension) fibre (kNm)
  BasicVerdict<Value> top;         // M < fWsc
  BasicVerdict<Value> bottom;      // M < fWst
  BasicVerdict<Value> deflection;  // v < vLimit
};
using ConstructionStage = BasicConstructionStage<Ext>;

// Fails on ISX = 0 (deflection), xc = 0 or hs = xc (resistances), in that
// order. Written once for Ext and Interval (section_properties.h).
template <class N>
BasicConstructionStage<N> computeConstructionStage(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s);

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
