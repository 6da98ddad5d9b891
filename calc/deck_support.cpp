#include "calc/deck_support.h"

#include <algorithm>
#include <cmath>

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

const Ext kPi = 3.14159265358979323846264338327950288_ext;

}  // namespace

DeckSupportCheck checkDeckSupport(const DeckSupportInputs& in) {
  DeckSupportCheck c;
  c.hw = in.hs;
  c.sinTheta = store(Ext(in.hs) / squareRoot(Ext(in.B2) * in.B2 + Ext(in.hs) * in.hs));
  // The sheet prints the angle; the range is decided exactly on B2 <= hs, so
  // a platform's last bit of atan2 can only move a printed digit.
  c.theta = store(Ext(std::atan2(in.hs, in.B2)) * 180 / kPi);
  c.angleInRange = in.B2 >= 0 && in.B2 <= in.hs;
  c.bearingGiven = in.bearingLength.has_value();
  c.cornerRadiusGiven = in.cornerRadius.has_value();
  if (c.cornerRadiusGiven) {
    c.riOverT = store(Ext(*in.cornerRadius) / in.t);
    c.radiusInRange = *in.cornerRadius <= in.t;
  }
  if (!c.checked()) return c;

  const double twiceHw = 2 * c.hw;
  c.bearingCapped = *in.bearingLength > twiceHw;
  c.lb = c.bearingCapped ? twiceHw : *in.bearingLength;

  c.C = store(Ext(111) / 8);  // 1.25 x 11.1
  c.Cr = store(0.32_ext);
  c.Cl = store(0.1_ext);
  c.Cw = store(0.01_ext);
  c.cornerFactor = store(Ext(1) - Ext(c.Cr) * squareRoot(Ext(*in.cornerRadius) / in.t));
  c.bearingFactor = store(Ext(1) + Ext(c.Cl) * squareRoot(Ext(c.lb) / in.t));
  c.webFactor = store(Ext(1) - Ext(c.Cw) * squareRoot(Ext(c.hw) / in.t));
  c.RwWeb = store(Ext(c.C) * in.t * in.t * in.f * c.sinTheta * c.cornerFactor * c.bearingFactor * c.webFactor /
                  1000);
  c.Rw = store(Ext(c.RwWeb) * in.webs);

  c.effectiveSection = in.effectiveModulus.has_value();
  c.W = c.effectiveSection ? *in.effectiveModulus : in.grossModulus;
  c.Mu = store(Ext(c.W) * in.f / 1000000);

  c.M = std::fabs(in.M);
  c.R = std::max(in.R, 0.0);
  c.moment = store(Ext(c.M) / c.Mu);
  c.bearing = store(Ext(c.R) / c.Rw);
  c.combined = store(Ext(c.moment) + c.bearing);
  c.momentVerdict = notAboveLimit(c.M, c.Mu);
  c.bearingVerdict = notAboveLimit(c.R, c.Rw);
  c.interactionVerdict = notAboveLimit(c.combined, 1.25);
  return c;
}

double grossHoggingModulus(double I, double xc, double hs) {
  const Ext below = Ext(hs) - xc;
  return store(Ext(I) / (below > Ext(xc) ? below : Ext(xc)));
}

double minimumBearingLength(SupportMaterial material) { return material == SupportMaterial::Steel ? 50 : 75; }

bool bearingTooShort(double lb, SupportMaterial material) { return lb < minimumBearingLength(material); }

}  // namespace deckslab
