#pragma once
// The slab continuous over n equal spans L (continuous_slab.h): what its
// interior supports must carry, checked with the top bars over them
// (top_bars.h). Per width B, the use stage's line loads:
//
//   - design hogging moment: the envelope of the interior support moments
//     under g1 on every span and q1 on every arrangement of loaded spans,
//     by the three-moment equation in an elastic analysis (equal_spans.h);
//     the largest over the interior supports;
//   - redistribution: the engineer's percentage (at most 20 %, GB 50010-2010
//     5.4.3) takes that much off it, and the compression depth is then
//     held to 0.35*h0; in environment 三a and 三b 5.4.2 allows none, and a
//     percentage given there is not applied;
//   - hogging capacity and compression depth, minimum ratio, crack width:
//     top_bars.h. The crack width takes the quasi-permanent moment Mq, the
//     elastic envelope of g1k + psiQ*q1k, not redistributed; g1k is the
//     use stage's, self weight included, which is on the safe side for a
//     deck cast without props (the wet concrete then hangs on the deck, not
//     on the continuous slab). The limit is table 3.4.5's for the
//     environment class: 0.30 mm in 一 (0.40 mm where the engineer states
//     a yearly mean relative humidity below 60 %), 0.20 mm otherwise.
//   - the largest design shear at an interior support's face and the
//     largest interior reaction, which the block 补充验算 and the beams'
//     design take.
//
// ftk and fcu,k need the concrete's grade: the 材料… grade when one was
// chosen, else the grade whose tabulated fc is the field's fc. Without one,
// or without the bar diameter, spacing and cover, the four checks are left
// unchecked and the sheet says why.

#include <optional>
#include <vector>

#include "calc/continuous_slab.h"
#include "calc/equal_spans.h"
#include "calc/plastic_check.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/top_bars.h"
#include "calc/verdict.h"

namespace deckslab {

struct ContinuousSupportCheck {
  ContinuousSlabValues slab;

  // Hogging under the design loads g1 (every span) and q1 (patterned).
  std::size_t support = 0;  // the governing interior support, 1..n-1
  PatternedValue hogging;   // unit span
  double Me = 0;            // elastic design moment there, as a magnitude (kNm over B)
  std::vector<double> supportMoments;  // the same magnitude at every interior support, left to right
  bool redistributionRefused = false;  // a percentage given in 三a or 三b
  double beta = 0;          // the fraction taken off
  double M = 0;             // (1 - beta)*Me (kNm)

  // Quasi-permanent: g1k on every span, psiQ*q1k patterned, elastic.
  double qq = 0;            // psiQ*q1k (kN/m)
  std::size_t quasiSupport = 0;
  PatternedValue quasi;     // unit span
  double Mq = 0;            // kNm, as a magnitude

  // At the interior supports, design loads.
  double shearFactor = 0;   // the largest |V| at an interior face, unit span
  double V = 0;             // kN
  PatternedValue reaction;  // the largest interior reaction, unit span
  double R = 0;             // kN
  // The m-k method's shear span, a quarter of the equivalent simple span:
  // 0.9L for an end span, 0.8L for an inner one, the longer taken (mm).
  double Ls = 0;

  // The concrete's grade, as named or as found by fc; null when neither.
  const ConcreteGrade* concrete = nullptr;
  bool concreteByFc = false;
  double fcuK = 0, ft = 0, ftk = 0;

  bool checked = false;  // bars and grade known: the four values below computed
  TopBarSection section;
  TopBarMaterials materials;
  HoggingCapacity capacity;
  MinimumRatio ratio;
  CrackWidth crack;
  double crackLimit = 0;    // mm
  bool dryLimit = false;    // 0.40 mm: class 一 with a humidity below 60 %

  // None where the check was left unchecked.
  std::optional<Verdict> hoggingVerdict, depthVerdict, ratioVerdict, crackVerdict;
};

// Fails as the run's arithmetic does (equal_spans.h refuses loads that are
// not finite).
ContinuousSupportCheck computeContinuousSupport(const SlabInputs& in, const SectionProperties& s,
                                                const StageLoads& loads, const ContinuousSlabValues& slab);

// The sheet's section over the supports, after the use stage: its heading
// "(三) 连续板支座验算（使用阶段按连续三跨）", every formula with its values,
// ending with an empty line.
void writeContinuousSupport(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                            const StageLoads& loads, const ContinuousSupportCheck& c);

}  // namespace deckslab
