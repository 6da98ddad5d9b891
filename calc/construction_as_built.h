#pragma once
// The construction stage as the deck is really carried (deck_layout.h): the
// deck continuous over two or three beams, or over temporary props, or both.
// The sheet's own stage is the one span without props; this one replaces it
// on the sheet for any other choice.
//
// The deck is a continuous beam of equal spans l (the slab's span L, or L/2
// or L/3 between props), solved by the three-moment equation in an elastic
// analysis (equal_spans.h). Over the calculation width B:
//   - its own weight is permanent, on every span: g1 = gammaG*g1k;
//   - the wet concrete and the construction load are cast span by span, so
//     they come and go together: p1 = gammaG*gck + gammaQ*q1k, on every
//     arrangement of loaded spans (each span between supports or props is
//     one). Holding the concrete permanent instead would miss about a third
//     of a two-span deck's deflection.
// The deck's section is the sheet's: EsIs for stiffness, fWsc and fWst in
// sagging; in hogging W-ef*f when the profile table gives the maker's
// hogging modulus, else the gross section (deck_support.h's modulus).
//
// The deflection is that of the deck under its own weight and the wet
// concrete, without the construction load (EN 1994-1-1 9.6(2), which also
// gives l/180 with l the span between supports, props counting), against
// min(l/180, 20 mm) as the sheet's stage has it; the 20 mm is a practice
// value, not a clause.
//
// Over every interior beam and prop the deck carries the hogging moment and
// the support's reaction in the same webs: GB/T 50018-2025 8.1.5 and 8.1.6 with
// the envelope's moment and largest reaction there (deck_support.h). Without
// lb and ri that check is not made, and the run records it as unchecked: a
// failure of its own kind. The same webs carry the moment with the shear at
// the support's faces (8.1.7): the envelope's largest moment with its
// largest shear, each of every arrangement, which may come from different
// ones -- the safe side. That part needs neither lb nor ri and is always
// printed; its verdict joins the support check's. The shear strength fv is
// fa/√3, and fa stands for fy in the web's slenderness limit: where fa is
// a design strength, below the yield point, both err on the safe side. The end reactions are worked out with the deck's
// weight unfactored (it holds the end down), and an end that can lift must
// be fixed against uplift.

#include <optional>
#include <vector>

#include "calc/deck_layout.h"
#include "calc/deck_support.h"
#include "calc/equal_spans.h"
#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

// An interior support of the deck: a beam, or a prop.
struct AsBuiltSupport {
  std::size_t index = 0;  // 1..n-1, counted from the left end
  bool prop = false;
  double at = 0;          // its distance from the left end (m)
  PatternedValue hogging;   // unit span, design loads
  PatternedValue reaction;  // the largest, unit span, design loads
  double M = 0;             // design moment over it (kNm, over B)
  double R = 0;             // largest design reaction (kN, over B)
  double RperMetre = 0;     // the same per metre width (kN/m)
  // What a prop hands over when it is taken away: its reaction under the
  // deck and the wet concrete on every span, characteristic, without CONS
  // (kN over B, and per metre).
  double released = 0, releasedPerMetre = 0;
  DeckSupportCheck check;
  // The largest design shear at either face of the support (kN, over B),
  // and the webs under it with M (8.1.7): made whether or not lb and ri are
  // given, it needs neither.
  double V = 0;
  DeckSupportShear shear;
};

struct AsBuiltConstruction {
  DeckLayoutValues layout;
  std::size_t spans = 0;   // n, the spans between supports and props
  double l = 0;            // their length (m)

  // Line loads over B (kN/m): characteristic, then design.
  double deckLoad = 0;      // g1k, the deck's own weight
  double concreteLoad = 0;  // gck, the wet concrete
  double consLoad = 0;      // q1k, the construction load
  double g1 = 0;            // gammaG*g1k, on every span
  double p1 = 0;            // gammaG*gck + gammaQ*q1k, span by span

  // Sagging: the largest peak of every span and arrangement.
  std::size_t saggingSpan = 0;  // 0-based
  PatternedValue sagging;       // unit span
  double Msag = 0;              // kNm
  double fWsc = 0, fWst = 0, MuSag = 0;
  Verdict saggingVerdict;       // Msag < min(fWsc, fWst)

  // Hogging: the most negative interior support moment.
  std::size_t hoggingSupport = 0;
  double Mhog = 0;           // kNm, negative
  bool effectiveSection = false;  // W- the maker's, else gross
  double Whog = 0;           // mm3 over B
  double MuHog = 0;          // kNm
  Verdict hoggingVerdict;    // |Mhog| < MuHog

  std::vector<AsBuiltSupport> supports;  // the interior ones, left to right
  double fv = 0;                         // the deck's shear strength, fa/√3
  bool shearChecked = false;             // fa > 0: the webs' shear check can be made
  bool supportChecked = false;           // every support's bearing check made
  // The worst of max(M/Mu, R/Rw, (M/Mu+R/Rw)/1.25, (M/Mu)²+(V/Vv)²) against
  // 1 over every support: the webs over a support under the moment, the
  // reaction and the shear are one check. None while the bearing check
  // cannot be made.
  std::optional<Verdict> supportVerdict;

  // The two ends (kN over B): the largest reaction under the design loads,
  // the smallest with the deck's weight unfactored.
  PatternedValue endMax, endMin;  // unit span
  double Rend = 0, RendMin = 0;
  bool endLifts = false;

  // Deflection under the deck and the wet concrete, characteristic.
  std::size_t deflectionSpan = 0;
  PatternedValue deflection;  // unit span
  double v = 0, vLimit = 0;   // mm
  Verdict deflectionVerdict;  // v < vLimit

  bool bearingShort = false;  // lb below 8.2.8's minimum on the beams' material

  // The block's ponding allowance added to the wet concrete (kN/m2), 0
  // without it (AsBuiltPonding).
  double pondingWeight = 0;
};

// Fails as the run's arithmetic does (xc = 0, hs = xc, ISX = 0, t = 0).
// `pondingWeight`: the ponding allowance (kN/m2) the wet concrete carries
// with it, cast with it span by span.
AsBuiltConstruction computeAsBuiltConstruction(const SlabInputs& in, const SectionProperties& s,
                                               const DeckLayoutValues& layout, double pondingWeight = 0);

// Ponding of the wet concrete on the deck as carried, when the block 补充验算
// asks for it: the trigger of the block's single span (supplementary_
// checks.h), deltaS > (hs + hc)/10, with deltaS the largest deflection of
// the deck as carried under its weight and the wet concrete -- the one the
// stage checks, l between supports and props. When it counts, the concrete
// is 0.7*deltaS deeper over every span and the as-built stage is computed
// again with it, so its four checks, not three repeated ones of a single
// span the deck is not, carry the allowance.
struct AsBuiltPonding {
  double deltaS = 0;       // mm, from the stage without the allowance
  double limit = 0;        // (hs + hc)/10 (mm)
  bool counts = false;     // deltaS > limit
  double extraWeight = 0;  // 0.7*deltaS*25/1000 (kN/m2), when it counts
};
AsBuiltPonding computeAsBuiltPonding(const SlabInputs& in, const AsBuiltConstruction& withoutPonding);

// The block's "(5) 施工阶段湿混凝土的积水效应" for the deck as carried.
void writeAsBuiltPonding(ReportWriter& out, const SlabInputs& in, const AsBuiltConstruction& withoutPonding,
                         const AsBuiltPonding& p);

// "(一) 施工阶段计算" for the deck as carried, in place of the sheet's own.
void writeAsBuiltConstruction(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                              const AsBuiltConstruction& c, const LoadFactors& factors);

}  // namespace deckslab
