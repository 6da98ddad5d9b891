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

namespace deckslab {

// The fourteen design inputs (everything but the per-metre inertia, which
// the run keeps only as IX), and the partial load factors (load_factors.h),
// held in extended precision like the constants they replace.
struct SlabInputs {
  double B1 = 0, B2 = 0, B3 = 0;  // top flange, web projection, bottom flange (mm)
  double Ec = 0;                  // concrete elastic modulus (MPa)
  double hs = 0;                  // deck height (mm)
  double TK = 0;                  // deck thickness (mm)
  double hc = 0;                  // slab thickness above the deck (mm)
  double L = 0;                   // span (m)
  double fa = 0, fc = 0;          // deck yield strength, concrete strength (MPa)
  double CONS = 0, SDL = 0, LIVE = 0;  // construction live, superimposed dead, service live (kN/m2)
  Ext gammaG, gammaQ;                  // partial factors of the permanent and the variable loads
};

struct SectionProperties {
  double Es = 0;               // deck steel elastic modulus (MPa)
  double B = 0;                // calculation width, one pitch (mm)
  double aE = 0;               // modular ratio Es/Ec
  double IX = 0;               // deck inertia per metre width (mm4/m): the entry Is (cm4/m) x 10000
  double ISX = 0;              // deck inertia over the width B (mm4)
  double ribTopWidth = 0;      // concrete rib width at the deck top (mm)
  double webLength = 0;        // slant length of one web (mm)
  double xc = 0;               // deck centroid below the deck top (mm)
  double Ap = 0;               // deck steel area over B (mm2)
  double h = 0;                // total slab depth (mm)
  double ribArea = 0;          // concrete area of the rib (mm2)
  double Ac = 0;               // concrete area over B (mm2)
  double hc1 = 0;              // concrete centroid below the slab top (mm)
  double Ic = 0;               // concrete inertia about its own centroid (mm4)
  double h0 = 0;               // deck centroid below the slab top (mm)
  double xn = 0;               // centroid of the uncracked section, deck transformed by aE (mm)
  double deckWeight = 0;       // deck self weight (kN/m2)
  double concreteWeight = 0;   // wet concrete self weight (kN/m2)
};

// Line loads and design moment of one stage. The use stage recomputes them
// and its values replace the construction-stage ones for the rest of the run.
struct StageLoads {
  double g1k = 0, g1 = 0;  // permanent line load, characteristic and design (kN/m)
  double q1k = 0, q1 = 0;  // variable line load, characteristic and design (kN/m)
  double M = 0;            // maximum design moment at mid-span (kNm)
};

}  // namespace deckslab
