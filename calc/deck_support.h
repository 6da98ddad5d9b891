#pragma once
// The deck where it runs continuous over an interior beam or a temporary
// prop, during casting: the hogging moment over the support and the
// support's reaction meet in the same webs, and a thin deck can fail there,
// its webs crippling under the reaction, where bending alone would pass.
// GB/T 50018-2025 checks the two together.
//
// Web bearing resistance of one web (5.3.9; 8.1.5 for profiled sheets):
//   Rw = C*t²*f*sinθ*(1 - Cr*√(ri/t))*(1 + Cl*√(lb/t))*(1 - Cw*√(hw/t))
// with the coefficients of table 5.3.9 for an unlipped channel or Z, the
// reaction on one flange away from the deck's end, C times 1.25 (8.1.5):
//   C = 1.25*11.1 = 13.875, Cr = 0.32, Cl = 0.10, Cw = 0.01.
// Combined bending and bearing (8.1.6, 5.3.7):
//   M/Mu <= 1, R/Rw <= 1, M/Mu + R/Rw <= 1.25, Mu = W*f        (5.3.7-2..-5)
// (GB 50018-2002 7.1.8 and EN 1993-1-3 6.1.11 have the same three limits.
// EN 1993-1-3 6.1.11 takes M at the support's edge; GB/T 50018 does not
// say, and the moment over the support's middle is the larger, safe one.)
//
// The deck's geometry gives the web: a web falls over the deck height hs
// across the horizontal B2, so θ, the web's angle to the bearing flange, has
// tanθ = hs/B2 and sinθ = hs/√(B2² + hs²); hw, the web's height, is hs.
//
// Where the formula holds, and what the check does outside:
//   - 45° <= θ <= 90° (5.3.9), that is B2 <= hs: a flatter web is not
//     checked;
//   - ri/t <= 1 (table 5.3.9, the row above): a rounder corner is not
//     checked -- the table gives these coefficients only up to there, and
//     the corner term falls fast as ri/t grows;
//   - lb/hw <= 2 (5.3.10): a longer bearing is taken as 2*hw. A longer
//     bearing never weakens a web, so the shorter one is on the safe side
//     and the check stays usable over a wide beam flange.
// Without lb or ri there is nothing to check. A check that is not made is
// not passed: the sheet prints 未验算 and counts it as a failure.
//
// Bending with the shear in the webs over the support (8.1.7, 5.3.11):
//   (M/Mu)² + (V/Vv)² <= 1,  Vv = h*t*sinθ*τcr = hs*t*τcr for one web
// h the web's slant √(B2² + hs²), τcr its shear buckling stress (5.3.2):
//   h/t <  100*√(235/fy): τcr = 8550/(h/t)*√(fy/235)  (5.3.2-1), the mean
//                          shear at most fv as well    (5.3.2-3)
//   h/t >= 100*√(235/fy): τcr = 855000/(h/t)²         (5.3.2-4)
// It needs neither lb nor ri: it is made at every interior support.
//
// Bearing lengths (8.2.8): at least 50 mm on steel, 75 mm on concrete or
// masonry; shorter ones are a notice of their own, apart from the check.
//
// Units: lengths in mm, f in N/mm², the moduli in mm³; the moment in kNm and
// the reaction in kN over the width the moduli and the webs are counted in
// (one pitch B with its two webs, or a metre with 2000/B of them).

#include <optional>

#include "calc/verdict.h"

namespace deckslab {

// Mu = W*f, in hogging.
struct DeckResistance {
  bool effectiveSection = false;  // W the maker's effective modulus, else the gross one
  double W = 0;                   // mm³
  double Mu = 0;                  // kNm
};

struct DeckSupportInputs {
  double t = 0;                         // deck thickness
  double hs = 0;                        // deck height, the web's height hw
  double B2 = 0;                        // horizontal projection of one web
  std::optional<double> cornerRadius;   // ri, inner radius of the web's corners
  std::optional<double> bearingLength;  // lb, width of the beam flange or prop head under the deck
  double f = 0;                         // steel design strength
  double webs = 0;                      // webs in the width
  double grossModulus = 0;              // the smaller gross modulus in hogging (grossHoggingModulus)
  std::optional<double> effectiveModulus;  // the maker's hogging modulus, when the table gives one
  double M = 0;  // design moment over the support; its size counts, whatever its sign
  double R = 0;  // design reaction, upwards on the deck; a support that holds the deck down bears nothing
};

struct DeckSupportCheck {
  // What decides whether the check can be made; it is made when all four hold.
  bool bearingGiven = false;
  bool cornerRadiusGiven = false;
  bool angleInRange = false;   // B2 <= hs
  bool radiusInRange = false;  // ri <= t (false when ri is not given)
  bool checked() const { return bearingGiven && cornerRadiusGiven && angleInRange && radiusInRange; }

  // The web, always computed.
  double theta = 0;     // degrees, for the sheet; the range is decided on B2 <= hs
  double sinTheta = 0;
  double hw = 0;

  // The rest only when checked().
  double riOverT = 0;      // also set when ri is given but out of range
  double lb = 0;           // the bearing length used: lb, at most 2*hw
  bool bearingCapped = false;
  double C = 0, Cr = 0, Cl = 0, Cw = 0;
  double cornerFactor = 0;   // 1 - Cr*√(ri/t)
  double bearingFactor = 0;  // 1 + Cl*√(lb/t)
  double webFactor = 0;      // 1 - Cw*√(hw/t)
  double RwWeb = 0;          // one web (kN)
  double Rw = 0;             // the width's webs (kN)
  DeckResistance resistance;
  double M = 0, R = 0;            // the demands compared: |M|, and R (0 when the support holds the deck down)
  double moment = 0;   // M/Mu
  double bearing = 0;  // R/Rw
  double combined = 0; // M/Mu + R/Rw
  Verdict momentVerdict;       // M <= Mu
  Verdict bearingVerdict;      // R <= Rw
  Verdict interactionVerdict;  // M/Mu + R/Rw <= 1.25

  // Made and passed on all three; a check not made fails.
  bool passes() const {
    return checked() && momentVerdict.passes && bearingVerdict.passes && interactionVerdict.passes;
  }
};

// Fails as the run's arithmetic does (t = 0, a negative length under a root).
DeckSupportCheck checkDeckSupport(const DeckSupportInputs& in);

struct DeckSupportShear {
  double h = 0;                 // the web's slant
  double slenderness = 0;       // h/t
  double slendernessLimit = 0;  // 100*√(235/fy)
  double tauCr = 0;             // N/mm²
  double tau = 0;               // the shear stress the web may take: tauCr, at most fv below the limit
  double VvWeb = 0;             // one web (kN)
  double Vv = 0;                // the width's webs (kN)
  DeckResistance resistance;
  double M = 0, V = 0;   // |M| and |V|
  double moment = 0;     // M/Mu
  double shear = 0;      // V/Vv
  double combined = 0;   // (M/Mu)² + (V/Vv)²
  Verdict verdict;       // combined <= 1
};

// `fy`: the deck's yield strength, which sets the web's slenderness limit;
// `fv`: its design shear strength; `V`: the design shear at the support's
// face, its size counting. Uses t, hs, B2, f, webs, the moduli and M of `in`.
DeckSupportShear checkDeckSupportShear(const DeckSupportInputs& in, double fy, double fv, double V);

// The gross modulus that governs in hogging: I over the larger of the
// distances from the centroid to the deck's top (xc) and bottom (hs - xc).
// I in mm⁴ over the same width the result is for.
double grossHoggingModulus(double I, double xc, double hs);

enum class SupportMaterial { Steel, Concrete };

// 50 mm on steel, 75 mm on concrete or masonry (8.2.8).
double minimumBearingLength(SupportMaterial material);
// lb below that minimum: a notice, whatever the check finds.
bool bearingTooShort(double lb, SupportMaterial material);

}  // namespace deckslab
