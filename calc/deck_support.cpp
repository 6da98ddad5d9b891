/*
 * Runs two checks over an interior deck support: web bearing together with bending, and shear
 * together with bending. It also holds two helpers: one for the gross hogging modulus and one for
 * the minimum bearing length. Both checks take Mu from the same hoggingResistance, so their M/Mu
 * ratios always agree. checkDeckSupport always fills in the web's geometry, then stops early
 * unless every precondition holds. checkDeckSupportShear has no such gate.
 */
#include "calc/deck_support.h"

#include <algorithm>
#include <cmath>

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// W the maker's effective modulus where the table gives one.
DeckResistance hoggingResistance(const DeckSupportInputs& in) {
  DeckResistance r;
  r.effectiveSection = in.effectiveModulus.has_value();
  // The maker's value, when given, wins over the gross modulus.
  r.W = r.effectiveSection ? *in.effectiveModulus : in.grossModulus;
  // W in mm³ times f in N/mm² gives N·mm, and dividing by 10⁶ gives kNm. For example, W = 20000
  // and f = 205 give 4.1 kNm.
  r.Mu = store(Ext(r.W) * in.f / 1000000);
  return r;
}

}  // namespace

DeckSupportCheck checkDeckSupport(const DeckSupportInputs& in) {
  DeckSupportCheck c;
  c.hw = in.hs;
  // For example, hs = 50 and B2 = 30 give a slant of √3400 = 58.31, so sinθ = 0.857.
  c.sinTheta = store(Ext(in.hs) / squareRoot(Ext(in.B2) * in.B2 + Ext(in.hs) * in.hs));
  // The sheet prints the angle; the range is decided exactly on B2 <= hs, so
  // a platform's last bit of atan2 can only move a printed digit.
  c.theta = store(Ext(std::atan2(in.hs, in.B2)) * 180 / pi());
  // B2 >= 0 also rules out a negative projection. B2 <= hs is θ >= 45°.
  c.angleInRange = in.B2 >= 0 && in.B2 <= in.hs;
  c.bearingGiven = in.bearingLength.has_value();
  c.cornerRadiusGiven = in.cornerRadius.has_value();
  if (c.cornerRadiusGiven) {
    c.riOverT = store(Ext(*in.cornerRadius) / in.t);
    // The range is decided on ri and t themselves, not on the rounded ratio.
    c.radiusInRange = *in.cornerRadius <= in.t;
  }
  // Returning here leaves every later field at zero. It also ensures that both optionals read
  // below are present.
  if (!c.checked()) return c;

  const double twiceHw = 2 * c.hw;
  // For example, hw = 50 and lb = 120 give lb = 100, with the cap flagged.
  c.bearingCapped = *in.bearingLength > twiceHw;
  c.lb = c.bearingCapped ? twiceHw : *in.bearingLength;

  // Built from integers so that it is exactly 13.875, which 1.25 times the double 11.1 is not.
  c.C = store(Ext(111) / 8);  // 1.25 x 11.1
  c.Cr = store(0.32_ext);
  c.Cl = store(0.1_ext);
  c.Cw = store(0.01_ext);
  c.cornerFactor = store(Ext(1) - Ext(c.Cr) * squareRoot(Ext(*in.cornerRadius) / in.t));
  c.bearingFactor = store(Ext(1) + Ext(c.Cl) * squareRoot(Ext(c.lb) / in.t));
  c.webFactor = store(Ext(1) - Ext(c.Cw) * squareRoot(Ext(c.hw) / in.t));
  // t² times f is in N, and dividing by 1000 gives kN.
  c.RwWeb = store(Ext(c.C) * in.t * in.t * in.f * c.sinTheta * c.cornerFactor * c.bearingFactor * c.webFactor /
                  1000);
  c.Rw = store(Ext(c.RwWeb) * in.webs);

  c.resistance = hoggingResistance(in);
  c.M = std::fabs(in.M);
  // A negative reaction becomes 0, so the bearing ratio can never help the sum.
  c.R = std::max(in.R, 0.0);
  c.moment = store(Ext(c.M) / c.resistance.Mu);
  c.bearing = store(Ext(c.R) / c.Rw);
  c.combined = store(Ext(c.moment) + c.bearing);
  c.momentVerdict = notAboveLimit(c.M, c.resistance.Mu);
  c.bearingVerdict = notAboveLimit(c.R, c.Rw);
  c.interactionVerdict = notAboveLimit(c.combined, 1.25);
  return c;
}

DeckSupportShear checkDeckSupportShear(const DeckSupportInputs& in, double fy, double fv, double V) {
  DeckSupportShear s;
  s.h = store(squareRoot(Ext(in.B2) * in.B2 + Ext(in.hs) * in.hs));
  s.slenderness = store(Ext(s.h) / in.t);
  s.slendernessLimit = store(Ext(100) * squareRoot(Ext(235) / fy));
  // The test is strict, so h/t equal to the limit takes the second formula. For example, fy = 235
  // gives a limit of 100, and h/t = 60 gives τcr = 142.5 before the fv cap.
  if (s.slenderness < s.slendernessLimit) {
    s.tauCr = store(Ext(8550) / s.slenderness * squareRoot(Ext(fy) / 235));
    s.tau = std::min(s.tauCr, fv);
  } else {
    s.tauCr = store(Ext(855000) / (Ext(s.slenderness) * s.slenderness));
    s.tau = s.tauCr;
  }
  // h*sinθ is the deck height: the slant's vertical share.
  s.VvWeb = store(Ext(in.hs) * in.t * s.tau / 1000);
  s.Vv = store(Ext(s.VvWeb) * in.webs);
  s.resistance = hoggingResistance(in);
  s.M = std::fabs(in.M);
  s.V = std::fabs(V);
  s.moment = store(Ext(s.M) / s.resistance.Mu);
  s.shear = store(Ext(s.V) / s.Vv);
  s.combined = store(Ext(s.moment) * s.moment + Ext(s.shear) * s.shear);
  s.verdict = notAboveLimit(s.combined, 1);
  return s;
}

double grossHoggingModulus(double I, double xc, double hs) {
  const Ext below = Ext(hs) - xc;
  // Dividing by the larger distance gives the smaller modulus. For example, I = 10⁶, xc = 20 and
  // hs = 50 give 10⁶/30 = 33333.
  return store(Ext(I) / (below > Ext(xc) ? below : Ext(xc)));
}

double minimumBearingLength(SupportMaterial material) { return material == SupportMaterial::Steel ? 50 : 75; }

bool bearingTooShort(double lb, SupportMaterial material) { return lb < minimumBearingLength(material); }

}  // namespace deckslab
