#pragma once
// The quantities of one calculation run. Units: millimetres, newtons and MPa
// inside the section; the span in metres; area loads in kN/m2; line loads in
// kN/m (= N/mm); moments in kNm. Every quantity starts at 0 in each run; one
// that a branch not taken would compute stays 0.
//
// Section geometry over one pitch B = 2*B1 + 2*B2 + B3 of the trapezoidal
// deck: a top flange B1 at each side, webs falling over the deck height hs
// across a horizontal distance B2 each, a bottom flange B3 in the middle. The
// concrete fills the rib (B2 + B3 + B2 wide at the deck top, B3 at its bottom)
// and forms a slab hc thick above the deck top. Depths are measured down from
// the slab top, except xc, which is measured from the deck top.

#include "numeric/extended_arithmetic.h"
#include "numeric/interval.h"

namespace deckslab {

// Each quantity is held in the run's stored type (interval.h): a double in
// the extended run that writes the sheet, an interval enclosing that double
// in the interval run that decides verdicts; N is the computing type, Ext or
// Interval.

// The fourteen design inputs (everything but the per-metre inertia, which
// the run keeps only as IX), and the partial load factors (load_factors.h),
// held in extended precision like the constants they replace.
template <class N>
struct BasicSlabInputs {
  using Value = Stored<N>;
  Value B1 = 0, B2 = 0, B3 = 0;  // top flange, web projection, bottom flange (mm)
  Value Ec = 0;                  // concrete elastic modulus (MPa)
  Value hs = 0;                  // deck height (mm)
  Value TK = 0;                  // deck thickness (mm)
  Value hc = 0;                  // slab thickness above the deck (mm)
  Value L = 0;                   // span (m)
  Value fa = 0, fc = 0;          // deck yield strength, concrete strength (MPa)
  Value CONS = 0, SDL = 0, LIVE = 0;  // construction live, superimposed dead, service live (kN/m2)
  N gammaG, gammaQ;                    // partial factors of the permanent and the variable loads
};
using SlabInputs = BasicSlabInputs<Ext>;

template <class N>
struct BasicSectionProperties {
  using Value = Stored<N>;
  Value Es = 0;               // deck steel elastic modulus (MPa)
  Value B = 0;                // calculation width, one pitch (mm)
  Value aE = 0;               // modular ratio Es/Ec
  Value IX = 0;               // deck inertia per metre width (mm4/m): the entry Is (cm4/m) x 10000
  Value ISX = 0;              // deck inertia over the width B (mm4)
  Value ribTopWidth = 0;      // concrete rib width at the deck top (mm)
  Value webLength = 0;        // slant length of one web (mm)
  Value xc = 0;               // deck centroid below the deck top (mm)
  Value Ap = 0;               // deck steel area over B (mm2)
  Value h = 0;                // total slab depth (mm)
  Value ribArea = 0;          // concrete area of the rib (mm2)
  Value Ac = 0;               // concrete area over B (mm2)
  Value hc1 = 0;              // concrete centroid below the slab top (mm)
  Value Ic = 0;               // concrete inertia about its own centroid (mm4)
  Value h0 = 0;               // deck centroid below the slab top (mm)
  Value xn = 0;               // centroid of the uncracked section, deck transformed by aE (mm)
  Value deckWeight = 0;       // deck self weight (kN/m2)
  Value concreteWeight = 0;   // wet concrete self weight (kN/m2)
};
using SectionProperties = BasicSectionProperties<Ext>;

// Line loads and design moment of one stage. The use stage recomputes them
// and its values replace the construction-stage ones for the rest of the run.
template <class N>
struct BasicStageLoads {
  using Value = Stored<N>;
  Value g1k = 0, g1 = 0;  // permanent line load, characteristic and design (kN/m)
  Value q1k = 0, q1 = 0;  // variable line load, characteristic and design (kN/m)
  Value M = 0;          // maximum design moment at mid-span (kNm)
};
using StageLoads = BasicStageLoads<Ext>;

}  // namespace deckslab
