#pragma once
// The use stage's elastic stresses when the deck was propped while the
// concrete was cast (deck_layout.h): the load history, in place of the
// sheet's stresses of a deck that carried the whole span alone.
//
// While casting, the deck alone carries its own weight and the wet
// concrete, continuous over the props (and over the beams when it runs
// over them): Md(x), the moment of that beam under gd on every span,
//   gd = gammaG*(deck + wet concrete)*B,
// solved by the three-moment equation (continuous_beam.h). The concrete
// hardens with Md locked in the deck. Taking the props away hands their
// forces to the composite section, simply supported over L as the sheet's
// use stage has it, which then also carries the superimposed dead and the
// live load:
//   Mc(x) = gd*x*(L-x)/2 - Md(x) + qc*x*(L-x)/2,  qc = (gammaG*SDL + gammaQ*LIVE)*B
// The deck's moments over the beams, when it runs over them, stay in the
// deck: the props' forces alone reach the composite span, so the deck's
// beam moments MdA, MdB are added back, MdA*(1-x/L) + MdB*x/L, and Mc is 0
// at the beams as a simple span's must be. With the deck over one span
// they are 0 and Mc is the formula above.
//
// The stresses on the sections of the sheet's elastic check (elastic_
// check.h: W0C, Wst, W01 of the cracked transformed section):
//   s1(x) = Mc/W0C                 at the concrete top
//   s2(x) = Md/Wst + aE*Mc/W01      at the deck bottom
// Within each span of the deck between props and beams both are quadratic
// in x, so each has its largest value at a span's end or at its vertex;
// those, the props, mid-span and the deck's sagging peaks are the points
// looked at, and the largest of each is the check's. The largest s2 is
// usually neither at a prop nor at mid-span (default section, one prop:
// 50.8 MPa at 0.30L, 29.3 MPa at mid-span, 43.4 at the deck's own peak).
//
// Moments in kNm over the calculation width B, lengths in m, line loads in
// kN/m, stresses in MPa. Computed in Ext, every named result stored.

#include <cstddef>
#include <vector>

#include "calc/deck_layout.h"
#include "calc/elastic_check.h"
#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/slab.h"
#include "calc/verdict.h"

namespace deckslab {

// One point of a slab span.
struct ProppedStressPoint {
  std::size_t slabSpan = 0;  // 0-based span of the slab between beams
  std::size_t deckSpan = 0;  // 0-based span of the deck between supports and props, counted over the whole deck
  double x = 0;              // from the slab span's left beam (m)
  double xi = 0;             // from the deck span's left support or prop (m)
  double Md = 0;             // the deck's locked-in moment (kNm)
  double Mc = 0;             // the composite section's (kNm)
  double s1 = 0;             // MPa
  double s2 = 0;             // MPa
};

struct ProppedUseStage {
  int deckSpans = 1;
  int props = 0;
  double L = 0;   // the slab's span (m)
  double l = 0;   // the deck's span between props (m)
  double gd = 0;  // gammaG*(deck + wet concrete)*B (kN/m), on the deck while propped
  double qc = 0;  // (gammaG*SDL + gammaQ*LIVE)*B (kN/m), on the composite section
  std::vector<double> deckMoments;  // Md over every support of the deck, ends 0, beams and props (kNm)
  // The points of the governing slab span the sheet lists, in order of x:
  // the props, mid-span, the deck's sagging peaks and the two maxima.
  std::vector<ProppedStressPoint> points;
  ProppedStressPoint concreteMax;  // the largest s1 over every slab span
  ProppedStressPoint deckMax;      // the largest s2 over every slab span
  Verdict concrete;  // s1 < fc
  Verdict deck;      // s2 < fa
};

// `e` holds the sections (W0C, Wst, W01) of the sheet's elastic check.
// Requires layout.props > 0. Fails as the run's arithmetic does.
ProppedUseStage computeProppedUseStage(const SlabInputs& in, const SectionProperties& s, const ElasticCheck& e,
                                       const DeckLayoutValues& layout);

// "(4) 采用弹性计算方法验算" for the propped deck, through its empty line: the
// sheet's section lines, then the load history with its values.
void writeProppedUseStage(ReportWriter& out, const SlabInputs& in, const SectionProperties& s, const ElasticCheck& e,
                          const ProppedUseStage& p, const LoadFactors& factors);

}  // namespace deckslab
