#pragma once
// 补充验算: five checks that also govern a composite slab but that the sheet
// leaves out, written as a block after the sheet's last line when asked for.
// Each works with the sheet's own quantities over the width B and prints its
// formula with the values substituted and its clause, so a checker can redo it
// by hand; the values carry more digits than the sheet's.
//
//   second_type_capacity  a second-type section's plastic capacity: part of
//                         the deck, Ap2, is in compression
//   vertical_shear        V <= 0.7*bh*ft*b*h0                (GB 50010-2010 6.3.3)
//   longitudinal_shear    V <= B*h0*(m*Ap/(B*Ls)+k)/gvs, m-k (EN 1994-1-1 9.7.3)
//   punching              P <= 0.7*bh*ft*eta*um*hc           (GB 50010-2010 6.5.1)
//   ponding               the wet concrete's extra depth 0.7*ds (EN 1994-1-1 9.3.2,
//                         9.6(2) for the deflection)
//
// V = (g1 + q1)*L/2 is the use stage's support shear; a slab continuous in
// use takes its interior support's shear and shear span instead. The resistances and
// demands pass when demand <= resistance, as the codes write them; the
// utilisation is demand / resistance. A check that does not apply (a
// first-type section, no concentrated load) or cannot be made (no ft, no m
// and k, a loaded area without size) has no verdict: it is neither passed nor
// failed, and its line says why.

#include <optional>

#include "calc/construction_stage.h"
#include "calc/plastic_check.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/supplementary_inputs.h"
#include "calc/verdict.h"

namespace deckslab {

// Where the compressed part Ap2 of the deck reaches, filled from the deck top
// down: the two top flanges, then the two webs (their area spread evenly over
// hs), then the bottom flange.
enum class CompressionReach { TopFlanges, Webs, BottomFlange };

template <class N>
struct BasicSecondTypeCapacity {
  using Value = Stored<N>;
  Value Ap2 = 0;          // deck area in compression (mm2)
  Value flangeArea = 0;   // 2*B1*TK (mm2)
  Value webArea = 0;      // 2*lw*TK, lw the web's slant length (mm2)
  CompressionReach reach = CompressionReach::TopFlanges;
  Value depth = 0;        // how far below the deck top Ap2 reaches (mm)
  Value yc = 0;           // centroid of Ap2 below the deck top (mm)
  Value yt = 0;           // centroid of the tension part Ap - Ap2 below the deck top (mm)
  Value y1 = 0;           // tension centroid to the centre of the slab above the ribs (mm)
  Value y2 = 0;           // tension centroid to the centroid of Ap2 (mm)
  Value Mu = 0;           // 0.8*(a1*fc*B*hc*y1 + Ap2*fa*y2) (kNm)
  BasicVerdict<Value> verdict;  // M <= Mu
};
using SecondTypeCapacity = BasicSecondTypeCapacity<Ext>;

template <class N>
struct BasicVerticalShear {
  using Value = Stored<N>;
  Value b = 0;       // B2 + B3, the mean width of the concrete rib (mm)
  Value betaH = 0;   // (800/h0)^(1/4), h0 taken within 800..2000 mm
  Value Vu = 0;      // 0.7*betaH*ft*b*h0 (kN)
  std::optional<BasicVerdict<Value>> verdict;  // V <= Vu; none without ft
};
using VerticalShear = BasicVerticalShear<Ext>;

template <class N>
struct BasicLongitudinalShear {
  using Value = Stored<N>;
  Value Ls = 0;    // shear span L/4 under a uniform load, or the continuous slab's (mm)
  Value VlRd = 0;  // B*h0*(m*Ap/(B*Ls) + k)/1.25 (kN)
  std::optional<BasicVerdict<Value>> verdict;  // V <= VlRd; none without m and k
};
using LongitudinalShear = BasicLongitudinalShear<Ext>;

template <class N>
struct BasicPunching {
  using Value = Stored<N>;
  bool loaded = false;  // P > 0
  bool sized = false;   // Pa > 0 and Pb > 0
  Value um = 0;        // 2*(Pa + Pb) + 4*hc (mm)
  Value betaS = 0;     // long side / short side, at least 2
  Value eta1 = 0, eta2 = 0, eta = 0;
  Value betaH = 0;
  Value Fu = 0;        // 0.7*betaH*ft*eta*um*hc (kN)
  std::optional<BasicVerdict<Value>> verdict;  // P <= Fu; none without a sized load or ft
};
using Punching = BasicPunching<Ext>;

// The trigger compares the deck's deflection under its own weight and the
// wet concrete, without the construction load, with (hs + hc)/10: it decides
// whether ponding counts, and is never a failure. When it counts, the
// concrete is 0.7*deltaS deeper over the whole span: the strength checks are
// repeated with the construction load and that extra concrete, the
// deflection without the construction load (EN 1994-1-1 9.6(2)) against the
// construction stage's limit.
template <class N>
struct BasicPonding {
  using Value = Stored<N>;
  Value deltaS = 0;        // deck's mid-span deflection under its own weight and the wet concrete (mm)
  Value limit = 0;         // (hs + hc)/10 (mm)
  bool counts = false;      // deltaS > limit: 须计积水
  Value extraWeight = 0;   // the extra concrete 0.7*deltaS thick (kN/m2)
  BasicConstructionStage<N> withPonding;  // the construction stage repeated with it; its deflection is not used
  Value v = 0;             // deflection under the deck, the wet and the extra concrete, no CONS (mm)
  BasicVerdict<Value> top, bottom;      // M < fWsc, M < fWst with the extra concrete and CONS
  BasicVerdict<Value> deflection;  // v < [v] of the construction stage
};
using Ponding = BasicPonding<Ext>;

// The shear of a slab continuous over its supports (continuous_support.h),
// in place of the simple span's: the largest design shear at an interior
// support's face, and the m-k shear span of the equivalent simple span.
struct ContinuousShear {
  double V = 0;   // kN
  double Ls = 0;  // mm
};

template <class N>
struct BasicSupplementaryChecks {
  using Value = Stored<N>;
  bool continuous = false;      // V and Ls are the continuous slab's
  Value V = 0;                  // (g1 + q1)*L/2, or the continuous slab's (kN)
  std::optional<double> ft;      // as given, or from fc by GB 50010-2010 table 4.1.4
  bool ftFromTable = false;
  std::optional<BasicSecondTypeCapacity<N>> secondType;  // second-type sections only
  BasicVerticalShear<N> vertical;
  BasicLongitudinalShear<N> longitudinal;
  BasicPunching<N> punching;
  BasicPonding<N> ponding;
};
using SupplementaryChecks = BasicSupplementaryChecks<Ext>;

// Reads the use stage from `plastic` and the construction stage's loads from
// `construction`. Fails as the sheet does, on a zero divisor (fa = 0 or
// Ap = Ap2 in a second-type section, a span of 0 with m and k given).
// Written once for Ext and Interval (section_properties.h).
template <class N>
BasicSupplementaryChecks<N> computeSupplementaryChecks(const BasicSlabInputs<N>& in,
                                                       const BasicSectionProperties<N>& s,
                                                       const BasicConstructionStage<N>& construction,
                                                       const BasicPlasticCheck<N>& plastic,
                                                       const SupplementaryValues& values,
                                                       const std::optional<ContinuousShear>& continuous = std::nullopt);

// The block "(三) 补充验算", after an empty line; like the sheet it ends
// without an empty line. `number`: its heading's number, "(四)" after the
// section over a continuous slab's supports. With `singleSpanPonding` false
// it stops before its ponding section (5), which the deck as carried writes
// in its own terms (construction_as_built.h).
void writeSupplementaryChecks(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                              const ConstructionStage& construction, const PlasticCheck& plastic,
                              const SupplementaryValues& values, const SupplementaryChecks& checks,
                              std::string_view number = "(三)", bool singleSpanPonding = true);

}  // namespace deckslab
