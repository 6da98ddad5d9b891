/*
 * Checks the top bars over a support for minimum ratio and crack width. Both functions share
 * barArea and ribMeanWidth. Each computes every step in extended arithmetic, rounds it once to
 * double with store, keeps every intermediate value in its result and ends with a notAboveLimit
 * verdict.
 */
#include "calc/support_crack_width.h"

#include <algorithm>

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

const Ext kPi = 3.14159265358979323846264338327950288_ext;

// The bar area per width B: one bar's area times the bars in B.
double barArea(const TopBarSection& section) {
  // For d = 10, s = 200 and B = 600, 78.54 mm² per bar times 3 bars gives 235.6 mm².
  return store(kPi * section.d * section.d / 4 * section.B / section.s);
}

double ribMeanWidth(const TopBarSection& section) { return store(Ext(section.B3) + section.B2); }

}  // namespace

MinimumRatio computeMinimumRatio(const TopBarSection& section, const TopBarMaterials& materials) {
  MinimumRatio r;
  r.As = barArea(section);
  r.Ac = store(Ext(section.B) * section.hc + Ext(ribMeanWidth(section)) * section.hs);
  r.rho = store(Ext(r.As) * 100 / r.Ac);
  r.floor = materials.highStrengthBars ? store(Ext(15) / 100) : store(Ext(20) / 100);
  // 45*ft/fy is already a percent: ft = 1.43 and fy = 360 give 0.179, so rhoMin is the 0.20 floor.
  r.rhoFt = store(Ext(45) * materials.ft / materials.fy);
  r.rhoMin = std::max(r.floor, r.rhoFt);
  r.verdict = notAboveLimit(r.rhoMin, r.rho);
  return r;
}

CrackWidth computeCrackWidth(const TopBarSection& section, const TopBarMaterials& materials, double Mq,
                             double limit) {
  CrackWidth w;
  const double h = store(Ext(section.hc) + section.hs);
  w.h0 = store(Ext(h) - section.cover - Ext(section.d) / 2);
  w.As = barArea(section);
  const double b = ribMeanWidth(section);
  w.Ate = store(Ext(b) * h / 2 + (Ext(section.B) - b) * section.hc);
  const double rhoTe = store(Ext(w.As) / w.Ate);
  w.rhoTe = std::max(rhoTe, store(Ext(1) / 100));
  // kNm times 10^6 is Nmm, so sigmaSq comes out in N/mm².
  w.sigmaSq = store(Ext(Mq) * 1000000 / (0.87_ext * w.h0 * w.As));
  const double psi = store(1.1_ext - 0.65_ext * materials.ftk / (Ext(w.rhoTe) * w.sigmaSq));
  w.psi = std::clamp(psi, store(Ext(2) / 10), 1.0);
  w.cs = std::clamp(section.cover, 20.0, 65.0);
  w.dEq = store(Ext(section.d) / materials.nu);
  w.wMax = store(1.9_ext * w.psi * w.sigmaSq / materials.Es *
                 (1.9_ext * w.cs + 0.08_ext * w.dEq / w.rhoTe));
  w.verdict = notAboveLimit(w.wMax, limit);
  return w;
}

}  // namespace deckslab
