/*
 * Computes and prints the construction stage of a deck that runs continuous over beams and
 * temporary props. computeAsBuiltConstruction splits L into equal spans l = L/(props+1) and
 * factors the deck and wet-concrete line loads into g1 and p1. It scales equalSpanEnvelope's
 * unit-load coefficients by l² or l to get the sagging, hogging, reaction, shear and deflection
 * values, and checks each interior support for moment with reaction and for moment with shear.
 * computeAsBuiltPonding derives the ponding allowance from a result computed without it; that
 * allowance is what pondingWeight adds to the wet concrete. The write functions only print the
 * stored values. They read c.supports.front(), so they need at least one interior support.
 */
#include "calc/construction_as_built.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/construction_stage.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// The deck's webs in the width B: one pitch has two.
constexpr double kWebsInPitch = 2;

// The sign between two terms of a printed sum, whose second term is then
// printed by its size.
std::string plus(double second) { return second < 0 ? "-" : "+"; }

// A support by its place: 端支座, 梁, 临时支撑.
std::string supportKind(std::size_t k, const AsBuiltConstruction& c) {
  // Supports 0 and spans are the deck's ends. An interior index that is a multiple of props+1
  // falls on a beam. With props=2, supports 3 and 6 are beams, and 1, 2, 4 and 5 are props.
  if (k == 0 || k == c.spans) return "端支座";
  return k % static_cast<std::size_t>(c.layout.props + 1) == 0 ? "梁" : "临时支撑";
}

// The webs over every support under the moment and the shear together.
void writeSupportShear(ReportWriter& out, const SlabInputs& in, const AsBuiltConstruction& c) {
  out.line("支座处弯矩与剪力共同作用（GB/T 50018-2025 8.1.7、5.3.11、5.3.2），M、V 各取包络最大值：");
  // shearChecked is false only when fa <= 0. The line is then printed as failed, and no
  // per-support values follow.
  if (!c.shearChecked) {
    out.failedLine("fa<=0，腹板受剪屈曲应力无从计算，本项不满足");
    return;
  }
  // Every support is checked with the same t, hs and B2, so the web's geometry and resistance are
  // printed once, from the first support.
  const DeckSupportShear& web = c.supports.front().shear;
  out.line("h=√(B2^2+hs^2)=%0.2f mm，h/t=%0.2f，100*√(235/fy)=%0.2f（fy 取 fa=%0.0f N/mm2）",
           {web.h, web.slenderness, web.slendernessLimit, in.fa});
  // The printed formula follows the same comparison of h/t with 100*√(235/fy) that decides between
  // the two buckling stresses.
  if (web.slenderness < web.slendernessLimit)
    out.line("h/t<100*√(235/fy)：τcr=8550/(h/t)*√(fy/235)=%0.2f N/mm2，τ=min(τcr,fv)=%0.2f N/mm2（fv=fa/√3）",
             {web.tauCr, web.tau});
  else
    out.line("h/t>=100*√(235/fy)：τcr=855000/(h/t)^2=%0.2f N/mm2，τ=τcr", {web.tauCr});
  out.line("Vv=hs*t*τ=%0.0f*%0.2f*%0.2f/1000=%0.3f kN（每个腹板），计算宽度内 %0.0f 个腹板 Vv=%0.3f kN",
           {in.hs, in.TK, web.tau, web.VvWeb, kWebsInPitch, web.Vv});
  out.line(std::string("Mu=f*W-=%0.2f kNm（") + (c.effectiveSection ? "有效截面" : "按毛截面") + "）",
           {web.resistance.Mu});
  // Each interior support gets its own line. c.supports holds supports 1 to spans-1, in order.
  for (const AsBuiltSupport& a : c.supports) {
    const DeckSupportShear& k = a.shear;
    out.line("支座%0.0f（" + supportKind(a.index, c) + "）：M=%0.2f kNm，V=%0.2f kN", {Ext(a.index), k.M, k.V});
    const std::string line = "(M/Mu)^2+(V/Vv)^2=%0.3f^2+%0.3f^2=%0.3f";
    if (k.verdict.passes)
      out.line(line + " <= 1，满足", {k.moment, k.shear, k.combined});
    else
      out.failedLine(line + " > 1，不满足，", {k.moment, k.shear, k.combined});
  }
}

}  // namespace

AsBuiltConstruction computeAsBuiltConstruction(const SlabInputs& in, const SectionProperties& s,
                                               const DeckLayoutValues& layout, double pondingWeight) {
  AsBuiltConstruction c;
  c.layout = layout;
  c.pondingWeight = pondingWeight;
  // The deck is taken as equal spans between all beams and props. With L=3 m and props=2, l = 3/3
  // = 1.0 m.
  c.spans = static_cast<std::size_t>(layout.beamSpans());
  c.l = store(Ext(in.L) / (layout.props + 1));
  // B is in mm; converting it to metres turns area loads in kN/m2 into line loads in kN/m over the
  // computation width.
  const Ext widthM = Ext(s.B) / 1000;
  c.deckLoad = store(Ext(s.deckWeight) * widthM);
  // The ponding allowance is added to the wet concrete's area load before the width is applied, so
  // every check below includes it.
  c.concreteLoad = store((Ext(s.concreteWeight) + pondingWeight) * widthM);
  c.consLoad = store(Ext(in.CONS) * widthM);
  // g1, the deck's own weight, is placed on all spans. p1, the wet concrete with the construction
  // load, is placed span by span in the envelope.
  c.g1 = store(in.gammaG * c.deckLoad);
  c.p1 = store(in.gammaG * c.concreteLoad + in.gammaQ * c.consLoad);
  const Ext l = c.l, l2 = l * l;

  // The envelope holds coefficients per unit load, which are multiplied by l² here. The strict >
  // keeps the first span on ties.
  const EqualSpanEnvelope design = equalSpanEnvelope(c.spans, c.g1, c.p1);
  for (std::size_t j = 0; j < c.spans; ++j)
    if (j == 0 || design.sagging[j].value > c.sagging.value) {
      c.sagging = design.sagging[j];
      c.saggingSpan = j;
    }
  c.Msag = store(Ext(c.sagging.value) * l2);
  // N·mm is divided by 1e6 to give kNm. The sagging resistance is the smaller of the compression
  // and tension fibre values.
  c.fWsc = store(Ext(in.fa) * s.ISX / s.xc / 1000000);
  c.fWst = store((Ext(in.fa) * s.ISX) / (Ext(in.hs) - s.xc) / 1000000);
  c.MuSag = std::min(c.fWsc, c.fWst);
  c.saggingVerdict = belowLimit(c.Msag, c.MuSag);

  // The geometry and strength inputs are shared by every support; only M and R are overwritten
  // inside the loop.
  DeckSupportInputs support;
  support.t = in.TK;
  support.hs = in.hs;
  support.B2 = in.B2;
  support.cornerRadius = layout.cornerRadius;
  support.bearingLength = layout.bearing;
  support.f = in.fa;
  support.webs = kWebsInPitch;
  support.grossModulus = grossHoggingModulus(s.ISX, s.xc, in.hs);
  // cm3 per metre over the width B: x 1000 mm3/cm3 x B/1000.
  if (layout.hoggingModulus) support.effectiveModulus = store(Ext(*layout.hoggingModulus) * s.B);
  c.effectiveSection = support.effectiveModulus.has_value();
  c.Whog = c.effectiveSection ? *support.effectiveModulus : support.grossModulus;
  c.MuHog = store(Ext(c.Whog) * in.fa / 1000000);

  // fv = f/√3 (von Mises); the codes' tables round it up to 5 N/mm².
  c.fv = store(Ext(in.fa) / squareRoot(Ext(3)));
  // supportChecked starts true and drops to false at the first support whose check is not made.
  // worst starts at 0 because every ratio is taken as non-negative.
  c.shearChecked = in.fa > 0;
  c.supportChecked = true;
  double worst = 0;
  bool allPass = true;
  for (std::size_t k = 1; k < c.spans; ++k) {
    AsBuiltSupport a;
    a.index = k;
    // A support is a prop unless its index is a multiple of props+1.
    a.prop = k % static_cast<std::size_t>(layout.props + 1) != 0;
    a.at = store(l * k);
    a.hogging = design.hogging[k];
    a.reaction = design.maxReaction[k];
    a.M = store(Ext(a.hogging.value) * l2);
    a.R = store(Ext(a.reaction.value) * l);
    a.RperMetre = store(Ext(a.R) / widthM);
    // The force released when a prop is removed is unfactored deck plus concrete, using the
    // permanent reaction factor. The construction load is left out.
    a.released = store((Ext(c.deckLoad) + c.concreteLoad) * a.reaction.permanentFactor * l);
    a.releasedPerMetre = store(Ext(a.released) / widthM);
    support.M = a.M;
    support.R = a.R;
    a.check = checkDeckSupport(support);
    // The governing shear is the larger of the two shears on either side of support k: the end of
    // span k-1 and the start of span k.
    a.V = store(Ext(std::max(design.endShear[k - 1], design.startShear[k])) * l);
    // A steel of no strength has no slenderness limit: the check is not
    // made, and it fails.
    if (c.shearChecked) a.shear = checkDeckSupportShear(support, in.fa, c.fv, a.V);
    // Hogging moments are negative, so the smallest value is the largest in size. The verdict
    // below compares -Mhog, and on ties the earlier support is kept.
    if (k == 1 || a.M < c.Mhog) {
      c.Mhog = a.M;
      c.hoggingSupport = k;
    }
    if (a.check.checked()) {
      const double ratio =
          std::max({a.check.moment, a.check.bearing, store(Ext(a.check.combined) / 1.25_ext), a.shear.combined});
      worst = std::max(worst, ratio);
      allPass = allPass && a.check.passes() && a.shear.verdict.passes;
    } else {
      // With any support unchecked, supportVerdict is not assigned below.
      c.supportChecked = false;
    }
    c.supports.push_back(a);
  }
  c.hoggingVerdict = belowLimit(-c.Mhog, c.MuHog);
  if (c.supportChecked) c.supportVerdict = Verdict{allPass, worst, worst, 1};

  c.endMax = design.maxReaction[0];
  c.Rend = store(Ext(c.endMax.value) * l);
  // The deck's weight holds the end down: unfactored.
  c.endMin = design.minReaction[0];
  // The deck's weight holds the end down, so it enters unfactored, while p1 stays factored. A
  // negative result sets endLifts.
  c.RendMin = store((Ext(c.endMin.permanentFactor) * c.deckLoad + Ext(c.endMin.variableFactor) * c.p1) * l);
  c.endLifts = c.RendMin < 0;

  // The deflection envelope uses characteristic loads: the deck on all spans and the wet concrete
  // span by span, without the construction load.
  const EqualSpanEnvelope characteristic = equalSpanEnvelope(c.spans, c.deckLoad, c.concreteLoad);
  for (std::size_t j = 0; j < c.spans; ++j)
    if (j == 0 || characteristic.deflection[j].value > c.deflection.value) {
      c.deflection = characteristic.deflection[j];
      c.deflectionSpan = j;
    }
  const Ext spanMm = l * 1000;
  // Line loads in kN/m are N/mm, so v is in mm.
  c.v = store(Ext(c.deflection.value) * fourthPower(spanMm) / (Ext(s.Es) * s.ISX));
  const Ext spanLimit = spanMm / 180;
  // For l=3 m, 3000/180 = 16.67 mm is kept. For l=4.5 m, 4500/180 = 25 mm, which is capped to 20.
  c.vLimit = spanLimit < 20 ? store(spanLimit) : 20;
  c.deflectionVerdict = belowLimit(c.v, c.vLimit);

  // The bearing length is tested only when one is given; without it, bearingShort stays false.
  c.bearingShort = layout.bearing && bearingTooShort(*layout.bearing, layout.support);
  return c;
}

AsBuiltPonding computeAsBuiltPonding(const SlabInputs& in, const AsBuiltConstruction& withoutPonding) {
  AsBuiltPonding p;
  // deltaS is the maximum construction deflection without ponding, from deck and wet concrete
  // alone. For hs=50 and hc=80 the limit is 13 mm. A deltaS of 15 mm counts and adds
  // 0.7*15*25/1000 = 0.2625 kN/m2.
  p.deltaS = withoutPonding.v;
  p.limit = store((Ext(in.hs) + in.hc) / 10);
  p.counts = p.deltaS > p.limit;
  // Concrete at 25 kN/m3, as the single span's allowance.
  if (p.counts) p.extraWeight = store(0.7_ext * p.deltaS * 25 / 1000);
  return p;
}

void writeAsBuiltPonding(ReportWriter& out, const SlabInputs& in, const AsBuiltConstruction& withoutPonding,
                         const AsBuiltPonding& p) {
  out.line("(5) 施工阶段湿混凝土的积水效应 (EN 1994-1-1 9.3.2)");
  out.line("压型钢板按施工阶段支承（" + deckLayoutName(withoutPonding.layout.deckSpans, withoutPonding.layout.props) +
           "）计算，δs 为其在自重和湿混凝土作用下的最大挠度，不计施工活荷载");
  // Spans are stored from 0 and printed from 1.
  out.line("δs=%0.3f mm（第%0.0f跨，l=%0.3f m）", {p.deltaS, Ext(withoutPonding.deflectionSpan + 1), withoutPonding.l});
  out.line("(hs+hc)/10=(%0.3f+%0.3f)/10=%0.3f mm", {in.hs, in.hc, p.limit});
  if (!p.counts) {
    out.line("δs<=(hs+hc)/10, 可不计积水");
    return;
  }
  out.line("δs>(hs+hc)/10, 须计积水: 混凝土厚度全跨增加 0.7*δs");
  out.line("增加的混凝土自重: 0.7*δs*25/1000=0.7*%0.3f*25/1000=%0.4f kN/m2", {p.deltaS, p.extraWeight});
  out.line("已计入 (一) 施工阶段的湿混凝土 gck，正弯矩、负弯矩、支座处和挠度的验算均含此项");
  out.line("注: 积水增加的混凝土硬化后留在板中, 属于板的自重; 使用阶段的验算未计入这部分自重");
}

void writeAsBuiltConstruction(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                              const AsBuiltConstruction& c, const LoadFactors& factors) {
  const Ext widthM = Ext(s.B) / 1000;
  const std::size_t n = c.spans;
  out.line("(一) 施工阶段计算（施工阶段支承：" + deckLayoutName(c.layout.deckSpans, c.layout.props) + "）");
  out.emptyLine();
  out.line("支承布置：");
  if (c.layout.props > 0)
    out.line(std::string("压型钢板按 %0.0f 跨等跨连续梁计算，计算跨度 l=L/%0.0f=%0.3f m（临时支撑位于每跨") +
                 (c.layout.props == 1 ? "L/2" : "L/3、2L/3") + "处，压型钢板在其上连续）",
             {Ext(n), Ext(c.layout.props + 1), c.l});
  else
    out.line("压型钢板按 %0.0f 跨等跨连续梁计算，计算跨度 l=L=%0.3f m", {Ext(n), c.l});
  // Supports run from 0 to n inclusive; each one is k*l from the left end.
  for (std::size_t k = 0; k <= n; ++k)
    out.line("支座%0.0f（" + supportKind(k, c) + "）：距左端 %0.3f m", {Ext(k), store(Ext(c.l) * k)});
  out.line("分析方法：弹性分析，三弯矩方程；湿混凝土与施工活荷载逐跨同时布置（混凝土按跨浇筑），取全部布置的包络");
  out.emptyLine();

  writeSelfWeights(out, s);
  out.line("b. 施工活荷载");
  out.line("施工活荷载: %0.3f kN/m2", {in.CONS});
  out.line("c. 计算宽度上的线荷载标准值和设计值");
  out.line("g1k=%0.3f*%0.2f=%0.3f kN/m（压型钢板自重，各跨满布）", {s.deckWeight, widthM, c.deckLoad});
  // Only a positive ponding weight prints the allowance inside gck.
  if (c.pondingWeight > 0)
    out.line("gck=(%0.3f+%0.4f)*%0.2f=%0.3f kN/m（湿混凝土，含积水增加的 0.7*δs，见补充验算(5)；逐跨布置）",
             {s.concreteWeight, c.pondingWeight, widthM, c.concreteLoad});
  else
    out.line("gck=%0.3f*%0.2f=%0.3f kN/m（湿混凝土，逐跨布置）", {s.concreteWeight, widthM, c.concreteLoad});
  out.line("q1k=%0.3f*%0.2f=%0.3f kN/m（施工活荷载，与湿混凝土同跨布置）", {in.CONS, widthM, c.consLoad});
  // The load factors are printed as their own texts in place of gammaG and gammaQ.
  out.line("g1=" + factors.permanent.text, "*g1k=%0.3f kN/m", {c.g1});
  out.line("p1=" + factors.permanent.text + "*gck+" + factors.variable.text, "*q1k=%0.3f kN/m", {c.p1});
  out.emptyLine();

  out.line("(2) 内力计算（设计值，各种布置的包络）");
  out.line("系数 α、β 为等跨连续梁在单位均布荷载下由三弯矩方程求得的弯矩系数（g1 各跨满布，p1 按所示跨布置）");
  out.line("最大正弯矩：第%0.0f跨，距其左支座 %0.3f m，p1 布置于" + loadedSpansText(c.sagging.pattern, n),
           {Ext(c.saggingSpan + 1), store(Ext(c.sagging.at) * c.l)});
  // plus() prints the sign and fabs() the size. A coefficient of -0.05 prints as "-0.0500*".
  out.line("M+=(αg*g1+αp*p1)*l*l=(%0.4f*%0.3f" + plus(c.sagging.variableFactor) + "%0.4f*%0.3f)*%0.3f*%0.3f=%0.2f kNm",
           {c.sagging.permanentFactor, c.g1, std::fabs(c.sagging.variableFactor), c.p1, c.l, c.l, c.Msag});
  // hoggingSupport is the support's index k, and supports[k-1] holds support k because the list
  // starts at k=1.
  const AsBuiltSupport& hog = c.supports[c.hoggingSupport - 1];
  out.line("最大负弯矩：支座%0.0f（" + supportKind(hog.index, c) + "），p1 布置于" +
               loadedSpansText(hog.hogging.pattern, n),
           {Ext(hog.index)});
  out.line("M-=(βg*g1+βp*p1)*l*l=(%0.4f*%0.3f" + plus(hog.hogging.variableFactor) + "%0.4f*%0.3f)*%0.3f*%0.3f=%0.2f kNm",
           {hog.hogging.permanentFactor, c.g1, std::fabs(hog.hogging.variableFactor), c.p1, c.l, c.l, c.Mhog});
  out.emptyLine();

  out.line("(3) 强度计算");
  out.line("跨中正弯矩，截面同单跨：");
  // Each resistance is compared on its own line, while the stored verdict compares with their
  // minimum.
  if (c.Msag < c.fWsc)
    out.line("M+=%0.2f < fWsc = %0.2f (kNm)", {c.Msag, c.fWsc});
  else
    out.failedLine("M+=%0.2f >= fWsc = %0.2f (kNm), ", {c.Msag, c.fWsc});
  if (c.Msag < c.fWst)
    out.line("M+=%0.2f < fWst = %0.2f (kNm)", {c.Msag, c.fWst});
  else
    out.failedLine("M+=%0.2f >= fWst = %0.2f (kNm), ", {c.Msag, c.fWst});
  out.line("支座负弯矩：");
  if (c.effectiveSection)
    out.line("W-=W-ef*B=%0.2f*%0.2f*1000=%0.0f mm3（按压型钢板有效截面）", {*c.layout.hoggingModulus, widthM, c.Whog});
  else
    out.line("W-=ISX/max(xc,hs-xc)=%0.3e/%0.2f=%0.0f mm3（按毛截面）",
             {s.ISX, std::max(s.xc, store(Ext(in.hs) - s.xc)), c.Whog});
  if (c.hoggingVerdict.passes)
    out.line("|M-|=%0.2f < f*W- = %0.2f (kNm)", {-c.Mhog, c.MuHog});
  else
    out.failedLine("|M-|=%0.2f >= f*W- = %0.2f (kNm), ", {-c.Mhog, c.MuHog});
  out.emptyLine();

  out.line("(4) 支座处弯矩与支座反力共同作用（GB/T 50018-2025 8.1.5、8.1.6、5.3.7、5.3.9）");
  const DeckSupportCheck& web = c.supports.front().check;
  out.line("腹板倾角 θ=arctan(hs/B2)=%0.1f°，sinθ=%0.4f，腹板高 hw=hs=%0.0f mm", {web.theta, web.sinTheta, web.hw});
  // These branches print why the support check was not made. Missing lb or ri is tested first,
  // then the web angle, then ri/t.
  if (!web.bearingGiven || !web.cornerRadiusGiven) {
    out.failedLine("未给出支承长度 lb 或内弯角半径 ri，支座处共同作用本项未验算");
  } else if (!web.angleInRange) {
    out.failedLine("θ<45°（B2>hs），超出 5.3.9 腹板局部承压公式的适用范围，本项未验算");
  } else if (!web.radiusInRange) {
    out.failedLine("ri/t=%0.2f>1，超出表 5.3.9 系数的适用范围，本项未验算", {web.riOverT});
  } else {
    out.line("Rw=C*t^2*f*sinθ*(1-Cr*√(ri/t))*(1+Cl*√(lb/t))*(1-Cw*√(hw/t))，C=1.25*11.1，Cr=0.32，Cl=0.10，Cw=0.01");
    // When the bearing length is over 2hw, the formula uses 2hw in its place.
    if (web.bearingCapped)
      out.line("lb=%0.0f mm 大于 2hw，取 lb=2hw=%0.0f mm（5.3.10）", {*c.layout.bearing, web.lb});
    out.line("Rw=%0.3f*%0.2f^2*%0.0f*%0.4f*%0.4f*%0.4f*%0.4f=%0.3f kN（每个腹板），计算宽度内 %0.0f 个腹板 Rw=%0.3f kN",
             {web.C, in.TK, in.fa, web.sinTheta, web.cornerFactor, web.bearingFactor, web.webFactor, web.RwWeb,
              kWebsInPitch, web.Rw});
    out.line(std::string("Mu=f*W-=%0.2f kNm（") + (c.effectiveSection ? "有效截面" : "按毛截面") + "）",
             {web.resistance.Mu});
    for (const AsBuiltSupport& a : c.supports) {
      const DeckSupportCheck& k = a.check;
      out.line("支座%0.0f（" + supportKind(a.index, c) + "）：M=%0.2f kNm，R=%0.2f kN",
               {Ext(a.index), k.M, k.R});
      const std::string line = "M/Mu=%0.3f，R/Rw=%0.3f，M/Mu+R/Rw=%0.3f";
      if (k.passes())
        out.line(line + " <= 1.25，且 M/Mu<=1，R/Rw<=1，满足", {k.moment, k.bearing, k.combined});
      else
        out.failedLine(line + "，不满足 M/Mu<=1、R/Rw<=1、M/Mu+R/Rw<=1.25，", {k.moment, k.bearing, k.combined});
    }
  }
  writeSupportShear(out, in, c);
  out.emptyLine();

  out.line("(5) 挠度计算");
  out.line("荷载：压型钢板自重与湿混凝土的标准值，不计施工活荷载（EN 1994-1-1 9.6(2)）");
  out.line("[v]=min(l/180,20)=%0.2f mm（l/180：EN 1994-1-1 9.6(2)，l 为支座或临时支撑间的跨度；20 mm 为工程常用限值）",
           {c.vLimit});
  out.line("注：GB/T 50018-2025 8.1.12 对楼板压型钢板的挠度与跨度之比取 1/200");
  out.line("最大挠度：第%0.0f跨，距其左支座 %0.3f m，gck 布置于" + loadedSpansText(c.deflection.pattern, n),
           {Ext(c.deflectionSpan + 1), store(Ext(c.deflection.at) * c.l)});
  out.line("v=(δg*g1k+δc*gck)*l^4/(Es*Is)=(%0.5f*%0.3f" + plus(c.deflection.variableFactor) +
               "%0.5f*%0.3f)*%0.0f^4/(%0.0f*%0.3e)=%0.2f mm",
           {c.deflection.permanentFactor, c.deckLoad, std::fabs(c.deflection.variableFactor), c.concreteLoad,
            store(Ext(c.l) * 1000), s.Es, s.ISX, c.v});
  out.verdictLine(c.deflectionVerdict.passes, "v<[v], 施工阶段挠度满足要求", "v>=[v], 施工阶段挠度不满足要求");
  out.emptyLine();

  out.line("(6) 支座反力（设计值）");
  out.line("系数 rg、rp 为等跨连续梁在单位均布荷载下的支座反力系数（rg 各跨满布，rp 按最不利跨布置）");
  // Reactions and released forces are printed for props only. Beams get no line here.
  for (const AsBuiltSupport& a : c.supports)
    if (a.prop)
      out.line("临时支撑（支座%0.0f）：R=(rg*g1+rp*p1)*l=(%0.4f*%0.3f" + plus(a.reaction.variableFactor) +
                   "%0.4f*%0.3f)*%0.3f=%0.2f kN，每米宽 %0.2f kN/m",
               {Ext(a.index), a.reaction.permanentFactor, c.g1, std::fabs(a.reaction.variableFactor), c.p1, c.l, a.R,
                a.RperMetre});
  for (const AsBuiltSupport& a : c.supports)
    if (a.prop)
      out.line("拆除临时支撑（支座%0.0f）时释放的力：R0=(g1k+gck)*rg*l=(%0.3f+%0.3f)*%0.4f*%0.3f=%0.2f kN，每米宽 %0.2f kN/m"
               "（标准值，不计施工活荷载）",
               {Ext(a.index), c.deckLoad, c.concreteLoad, a.reaction.permanentFactor, c.l, a.released,
                a.releasedPerMetre});
  out.line("端支座：Rmax=(rg*g1+rp*p1)*l=(%0.4f*%0.3f" + plus(c.endMax.variableFactor) + "%0.4f*%0.3f)*%0.3f=%0.2f kN",
           {c.endMax.permanentFactor, c.g1, std::fabs(c.endMax.variableFactor), c.p1, c.l, c.Rend});
  // Rmin uses the deck load g1k in place of g1, matching the unfactored hold-down term in the
  // computation.
  out.line("端支座：Rmin=(rg*g1k+rp*p1)*l=(%0.4f*%0.3f" + plus(c.endMin.variableFactor) +
               "%0.4f*%0.3f)*%0.3f=%0.2f kN（压型钢板自重对抗拔有利，取标准值）",
           {c.endMin.permanentFactor, c.deckLoad, std::fabs(c.endMin.variableFactor), c.p1, c.l, c.RendMin});
  if (c.endLifts) out.line("Rmin<0：端部须抗拔固定");
  // This is a hint only; it does not enter any verdict.
  if (c.bearingShort)
    out.line(std::string("提示：支承长度 lb=%0.0f mm 小于") +
                 (c.layout.support == SupportMaterial::Concrete ? "混凝土" : "钢") +
                 "支承上的最小值 %0.0f mm（GB/T 50018-2025 8.2.8）",
             {*c.layout.bearing, minimumBearingLength(c.layout.support)});
  out.emptyLine();
}

}  // namespace deckslab
