#pragma once
// The top bars of a slab continuous over a support: their minimum ratio, the
// width of the cracks they must hold closed and the hogging moment they
// carry, by GB 50010-2010 (2015).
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
// Hogging capacity (6.2.6, 6.2.7, 6.2.10): the compressed concrete is at the
// bottom, in the rib, whose width grows from B3 at the bottom to B3 + 2*B2
// at hs and is B above it. The equivalent rectangular block of 6.2.6 acts
// over that width up to the depth x where it balances the bars:
//   alpha1*fc*Ac(x) = fy*As,  Mu = fy*As*(h0 - yc)
// with Ac(x) and yc the area and centroid height of the concrete below x.
// For ribs of constant width this is 6.2.10-1 and -2; the trapezoid only
// changes the area of the block. x <= xi_b*h0 (6.2.10-3), with
//   xi_b = beta1/(1 + fy/(Es*eps_cu))                           (6.2.7-1)
//   eps_cu = 0.0033 - (fcu_k - 50)*1e-5, at most 0.0033        (6.2.1-5)
// and alpha1, beta1 1.0 and 0.80 up to C50, 0.94 and 0.74 at C80, linear
// between (6.2.6). When moments are redistributed (at most 20 % for slabs,
// 5.4.3) the caller asks x <= 0.35*h0 instead.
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

struct HoggingCapacity {
  double alpha1 = 0, beta1 = 0, epsCu = 0;
  double xiB = 0;       // relative depth at balance
  double h0 = 0;        // hc + hs - cover - d/2
  double As = 0;        // per width B (mm²)
  double x = 0;         // depth of the block from the bottom of the rib
  double xLimit = 0;    // xi_b*h0, or 0.35*h0 with redistribution
  double yc = 0;        // centroid height of the compressed concrete
  double Mu = 0;        // kNm per width B
  Verdict depth;        // x <= xLimit
  Verdict moment;       // M <= Mu
};

// `fcuK`: the concrete's cube strength (its grade's number, 30 for C30);
// `M`: the design hogging moment over the support (kNm per width B, after
// any redistribution); `redistributed`: whether moments were redistributed.
HoggingCapacity computeHoggingCapacity(const TopBarSection& section, const TopBarMaterials& materials, double fc,
                                       double fcuK, double M, bool redistributed);

}  // namespace deckslab
