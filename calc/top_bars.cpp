/*
 * Checks the top bars over a support for minimum ratio, crack width and hogging capacity. Each
 * function computes in extended arithmetic, rounds every kept value once to double with store and
 * ends in notAboveLimit verdicts. The capacity check first finds the depth x of the compressed
 * block in the trapezoidal rib with depthOfArea. It then finds the block's centroid with
 * concreteBelow and takes the lever arm from h0.
 */
#include "calc/top_bars.h"

#include <algorithm>

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// The bar area per width B: one bar's area times the bars in B.
double barArea(const TopBarSection& section) {
  return store(pi() * section.d * section.d / 4 * section.B / section.s);
}

double ribMeanWidth(const TopBarSection& section) { return store(Ext(section.B3) + section.B2); }

}  // namespace

MinimumRatio computeMinimumRatio(const TopBarSection& section, const TopBarMaterials& materials) {
  MinimumRatio r;
  r.As = barArea(section);
  r.Ac = store(Ext(section.B) * section.hc + Ext(ribMeanWidth(section)) * section.hs);
  r.rho = store(Ext(r.As) * 100 / r.Ac);
  r.floor = materials.highStrengthBars ? store(Ext(15) / 100) : store(Ext(20) / 100);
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

namespace {

// Linear between its value up to C50 and its value at C80 (6.2.6).
double gradeFactor(double fcuK, Ext upToC50, Ext atC80) {
  if (fcuK <= 50) return store(upToC50);
  if (fcuK >= 80) return store(atC80);
  // fcuK = 60 gives alpha1 = 1 - 0.06*10/30 = 0.98 and beta1 = 0.78.
  return store(upToC50 + (atC80 - upToC50) * (Ext(fcuK) - 50) / 30);
}

// Area and first moment about the bottom of the concrete below height y in
// one rib and the slab over it.
struct Block {
  Ext area, moment;
};

Block concreteBelow(const TopBarSection& s, Ext y) {
  const Ext hs = s.hs, B2 = s.B2, B3 = s.B3;
  // Within the rib the width at height t is B3 + 2*B2*t/hs. Integrating that width, and t times
  // it, from 0 to y gives this area and moment.
  if (y <= hs) return {B3 * y + B2 * y * y / hs, B3 * y * y / 2 + B2 * y * y * y * 2 / (hs * 3)};
  const Ext above = y - hs;
  // Above hs this is the whole rib plus a rectangle of width B, whose centroid lies halfway
  // between hs and y.
  return {B3 * hs + B2 * hs + Ext(s.B) * above, B3 * hs * hs / 2 + B2 * hs * hs * 2 / 3 + Ext(s.B) * above * (hs + y) / 2};
}

// The depth whose concrete area is `area`: the root of B2/hs*x^2 + B3*x = area
// inside the rib, linear above it.
Ext depthOfArea(const TopBarSection& s, Ext area) {
  const Ext hs = s.hs, B2 = s.B2, B3 = s.B3;
  const Ext ribArea = (B3 + B2) * hs;
  if (area > ribArea) return hs + (area - ribArea) / s.B;
  // Ribs of constant width make the quadratic linear, and a would otherwise be zero in the
  // divisor.
  if (s.B2 == 0) return area / B3;
  const Ext a = B2 / hs;
  // This is the positive root of a*x^2 + B3*x - area = 0.
  return (squareRoot(B3 * B3 + a * area * 4) + (-B3)) / (a * 2);
}

}  // namespace

HoggingCapacity computeHoggingCapacity(const TopBarSection& section, const TopBarMaterials& materials, double fc,
                                       double fcuK, double M, bool redistributed) {
  HoggingCapacity c;
  c.alpha1 = gradeFactor(fcuK, Ext(1), 0.94_ext);
  c.beta1 = gradeFactor(fcuK, 0.8_ext, 0.74_ext);
  // Up to C50 the min keeps 0.0033, and C60 gives 0.0032.
  c.epsCu = std::min(store(0.0033_ext - (Ext(fcuK) - 50) / 100000), store(0.0033_ext));
  // beta1 = 0.8, fy = 360, Es = 200000 and epsCu = 0.0033 give 0.8/(1 + 0.545) = 0.518.
  c.xiB = store(Ext(c.beta1) / (Ext(1) + Ext(materials.fy) / (Ext(materials.Es) * c.epsCu)));
  c.h0 = store(Ext(section.hc) + section.hs - section.cover - Ext(section.d) / 2);
  c.As = barArea(section);
  const Ext force = Ext(materials.fy) * c.As;
  // The concrete area whose stress alpha1*fc balances the bars' force.
  c.x = store(depthOfArea(section, force / (Ext(c.alpha1) * fc)));
  c.xLimit = redistributed ? store(0.35_ext * c.h0) : store(Ext(c.xiB) * c.h0);
  const Block block = concreteBelow(section, c.x);
  c.yc = store(block.moment / block.area);
  // h0 and yc are both heights above the bottom, the compression face, so h0 - yc is the lever
  // arm. Nmm divided by 10^6 gives kNm.
  c.Mu = store(force * (Ext(c.h0) - c.yc) / 1000000);
  c.depth = notAboveLimit(c.x, c.xLimit);
  c.moment = notAboveLimit(M, c.Mu);
  return c;
}

}  // namespace deckslab
