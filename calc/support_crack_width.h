#pragma once
// The top bars of a slab continuous over a support: their minimum ratio and
// the width of the cracks they must hold closed, by GB 50010-2010 (2015).
//
// Over a support the slab is a T section turned upside down: the concrete
// above the deck (width B, depth hc) is in tension with the bars in it, and
// the ribs below are the web. The deck is neglected (it is not continuous
// over the beam as reinforcement), so the section per width B is
//   Ac  = B*hc + b*hs,  b = B3 + B2   (the rib's mean width)
// and the tension area of the crack width (7.1.2) is
//   Ate = 0.5*b*h + (bf - b)*hf,  h = hc + hs, bf = B, hf = hc.
//
// Minimum ratio (8.5.1, table 8.5.1 and its notes 2 and 5):
//   rho = As/Ac >= max(0.20 %, 45*ft/fy), or for a slab (not a cantilever)
//   with 400 or 500 MPa bars, max(0.15 %, 45*ft/fy).
//
// Crack width (7.1.2, flexure, reinforced concrete, alpha_cr = 1.9):
//   sigma_sq = Mq/(0.87*h0*As)                                  (7.1.4-3)
//   rho_te   = As/Ate, at least 0.01                            (7.1.2-4)
//   psi      = 1.1 - 0.65*ftk/(rho_te*sigma_sq), 0.2 to 1.0    (7.1.2-2)
//   d_eq     = d/nu for bars of one size                        (7.1.2-3)
//   w_max    = 1.9*psi*sigma_sq/Es*(1.9*cs + 0.08*d_eq/rho_te)  (7.1.2-1)
//   cs, the cover to the bars, taken as 20 below 20 mm and 65 above 65 mm.
//
// Lengths in mm, stresses in N/mm², the moment in kNm per width B.

#include "calc/verdict.h"

namespace deckslab {

struct TopBarSection {
  double B = 0, B2 = 0, B3 = 0, hs = 0, hc = 0;  // the slab, as the fields give it
  double d = 0;      // bar diameter
  double s = 0;      // bar spacing
  double cover = 0;  // cover to the bars' outer face, the cs of 7.1.2
};

struct TopBarMaterials {
  double ft = 0, ftk = 0;   // concrete
  double fy = 0, Es = 0;    // bars
  double nu = 0;            // bond coefficient: 0.7 plain round, 1.0 ribbed
  bool highStrengthBars = false;  // 400 or 500 MPa: note 2 of table 8.5.1
};

struct MinimumRatio {
  double As = 0;      // bar area per width B (mm²)
  double Ac = 0;      // concrete area per width B (mm²)
  double rho = 0;     // As/Ac (%)
  double floor = 0;   // 0.20 or 0.15 (%)
  double rhoFt = 0;   // 45*ft/fy (%)
  double rhoMin = 0;  // the larger (%)
  Verdict verdict;    // rhoMin <= rho
};

MinimumRatio computeMinimumRatio(const TopBarSection& section, const TopBarMaterials& materials);

struct CrackWidth {
  double h0 = 0;        // hc + hs - cover - d/2
  double As = 0;        // per width B (mm²)
  double Ate = 0;       // mm²
  double rhoTe = 0;     // at least 0.01
  double sigmaSq = 0;   // N/mm²
  double psi = 0;       // 0.2 to 1.0
  double cs = 0;        // 20 to 65 mm
  double dEq = 0;       // mm
  double wMax = 0;      // mm
  Verdict verdict;      // wMax <= limit
};

// `Mq`: the quasi-permanent moment over the support (kNm per width B);
// `limit`: the crack width limit of table 3.4.5 (mm).
CrackWidth computeCrackWidth(const TopBarSection& section, const TopBarMaterials& materials, double Mq,
                             double limit);

}  // namespace deckslab
