/*
 * Computes the supplementary checks once for the extended run and once for the interval run, then
 * prints them for the sheet. computeSupplementaryChecks derives the shear V and ft, then fills
 * each check's struct with its own helper. The ponding check reruns the construction stage with
 * heavier concrete. The write functions read only that filled struct and the inputs, in the order
 * (1) to (5). A check's verdict stays empty when its data is missing, and its writer tests the
 * same condition before dereferencing it.
 */
#include "calc/supplementary_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calc/material_grades.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// GB 50010-2010 6.3.3 and 6.5.1: (800/h0)^(1/4), h0 below 800 mm taken as
// 800 and above 2000 mm as 2000.
template <class N>
Stored<N> sectionDepthFactor(Stored<N> h0) {
  using S = Stored<N>;
  // Example: h0 = 120 is raised to 800, giving a factor of 1. h0 = 1200 gives (800/1200)^(1/4) ≈
  // 0.9036. Two square roots make the fourth root.
  const S depth = clampTo(h0, S(800.0), S(2000.0));
  return store(squareRoot(squareRoot(N(800) / depth)));
}

// Ap2 comes from the force balance a1fcBhc + Ap2*fa = (Ap - Ap2)*fa. Example: Ap = 1000 and
// a1fcBhc/fa = 600 give Ap2 = 200 mm2.
template <class N>
BasicSecondTypeCapacity<N> computeSecondType(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                             const BasicPlasticCheck<N>& p) {
  BasicSecondTypeCapacity<N> c;
  c.Ap2 = store(0.5 * (N(s.Ap) - N(p.a1fcBhc) / in.fa));
  c.flangeArea = store(N(2) * in.B1 * in.TK);
  c.webArea = store(N(2) * s.webLength * in.TK);
  // This is the part of Ap2 beyond the top flanges. It is negative or zero in the TopFlanges case,
  // where depth and yc keep their 0.
  const N inWebs = N(c.Ap2) - c.flangeArea;
  if (c.Ap2 <= c.flangeArea) {
    c.reach = CompressionReach::TopFlanges;
  } else if (inWebs <= c.webArea) {
    c.reach = CompressionReach::Webs;
    // The web area is spread evenly over hs, so the depth grows linearly with the area. Example:
    // flangeArea 100, webArea 400, Ap2 300, hs 50 give inWebs 200, depth 25 and yc = 200*12.5/300
    // ≈ 8.333 mm. The flange part sits at yc = 0.
    c.depth = store(inWebs / c.webArea * in.hs);
    c.yc = store(inWebs * c.depth / 2 / c.Ap2);
  } else {
    c.reach = CompressionReach::BottomFlange;
    c.depth = in.hs;
    // The full webs act at hs/2 and the overflow in the bottom flange acts at hs.
    c.yc = store((N(c.webArea) * in.hs / 2 + (inWebs - c.webArea) * in.hs) / c.Ap2);
  }
  static const N point8 = N(0.8_ext);
  // The moment of Ap2 is taken away from the whole deck's Ap*xc. This divides by zero when Ap
  // equals Ap2.
  c.yt = store((N(s.Ap) * s.xc - N(c.Ap2) * c.yc) / (N(s.Ap) - c.Ap2));
  // The slab centre lies hc/2 above the deck top and yt lies below it, so the lever arm is their
  // sum.
  c.y1 = store(N(in.hc) / 2 + c.yt);
  c.y2 = store(N(c.yt) - c.yc);
  // Dividing by 1000000 turns N*mm into kNm.
  c.Mu = store(point8 * (N(p.a1fcBhc) * c.y1 + N(c.Ap2) * in.fa * c.y2) / 1000000);
  c.verdict = notAboveLimit(p.loads.M, c.Mu);
  return c;
}

template <class N>
BasicVerticalShear<N> computeVerticalShear(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                           std::optional<double> ft, Stored<N> V) {
  BasicVerticalShear<N> v;
  v.b = store(N(in.B2) + in.B3);
  v.betaH = sectionDepthFactor<N>(s.h0);
  // Without ft, Vu stays 0 and the verdict stays empty. betaH is still filled.
  if (!ft) return v;
  static const N point7 = N(0.7_ext);
  // The units are MPa times mm times mm, which gives N. Dividing by 1000 gives kN.
  v.Vu = store(point7 * v.betaH * *ft * v.b * s.h0 / 1000);
  v.verdict = notAboveLimit(V, v.Vu);
  return v;
}

template <class N>
BasicLongitudinalShear<N> computeLongitudinalShear(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                                   const SupplementaryValues& values, Stored<N> V,
                                                   std::optional<double> shearSpan) {
  BasicLongitudinalShear<N> l;
  // The continuous slab's shear span is already in mm. Otherwise it is L/4, so L = 3 m gives 750
  // mm.
  l.Ls = shearSpan ? store(N(*shearSpan)) : store(N(in.L) * 1000 / 4);
  // Without both m and k, VlRd stays 0 and no verdict is set.
  if (!values.m || !values.k) return l;
  // 1.25 is the γvs printed by the writer. A Ls of 0 divides by zero.
  l.VlRd = store(N(s.B) * s.h0 * (N(*values.m) * s.Ap / (N(s.B) * l.Ls) + *values.k) / 1.25 / 1000);
  l.verdict = notAboveLimit(V, l.VlRd);
  return l;
}

template <class N>
BasicPunching<N> computePunching(const BasicSlabInputs<N>& in, const SupplementaryValues& values,
                                 std::optional<double> ft) {
  using S = Stored<N>;
  BasicPunching<N> p;
  // Both flags are set before any early return, so the writer can tell "no load" apart from "load
  // without size".
  p.loaded = values.P > 0;
  p.sized = values.Pa > 0 && values.Pb > 0;
  if (!p.loaded || !p.sized) return p;
  static const N point4 = N(0.4_ext), onePoint2 = N(1.2_ext), point7 = N(0.7_ext);
  // The perimeter lies hc/2 outside the loaded area. Example: Pa = 100, Pb = 200 and hc = 80 give
  // 600 + 320 = 920 mm.
  p.um = store((N(values.Pa) + values.Pb) * 2 + N(4) * in.hc);
  // shortSide is positive here because of the sized check above.
  const double longSide = std::max(values.Pa, values.Pb), shortSide = std::min(values.Pa, values.Pb);
  // Example: a 100 by 100 area gives a ratio of 1, which is raised to 2. Then eta1 = 0.4 + 1.2/2 =
  // 1.0.
  p.betaS = maxOf(store(N(longSide) / shortSide), S(2.0));
  p.eta1 = store(point4 + onePoint2 / p.betaS);
  // With hc = 80 and um = 920: 0.5 + 3200/3680 ≈ 1.3696. So eta = min(1.0, 1.3696) = 1.0.
  p.eta2 = store(N(0.5) + N(40) * in.hc / (N(4) * p.um));
  p.eta = minOf(p.eta1, p.eta2);
  // Only the concrete above the deck counts, so hc serves as the effective depth.
  p.betaH = sectionDepthFactor<N>(in.hc);
  if (!ft) return p;
  p.Fu = store(point7 * p.betaH * *ft * p.eta * p.um * in.hc / 1000);
  p.verdict = notAboveLimit(values.P, p.Fu);
  return p;
}

template <class N>
BasicPonding<N> computePonding(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                               const BasicConstructionStage<N>& construction) {
  // Nothing else in this function is reused: each outcome is written into p.
  BasicPonding<N> p;
  // The construction stage's deflection formula with the permanent load
  // alone: g1k holds the deck and the wet concrete, never CONS.
  p.deltaS = store(fourthPower(N(in.L) * 1000) * (N(construction.loads.g1k) * 5) / (N(79104000) * s.ISX));
  // Example: hs = 50 and hc = 80 give 13 mm.
  p.limit = store((N(in.hs) + in.hc) / 10);
  // The comparison is strict: a deflection equal to the limit does not count.
  p.counts = p.deltaS > p.limit;
  if (!p.counts) return p;
  static const N point7 = N(0.7_ext);
  // Concrete at 25 kN/m3: a depth of 0.7*deltaS mm weighs 0.7*deltaS*25/1000 kN/m2.
  p.extraWeight = store(point7 * p.deltaS * 25 / 1000);
  // Only this copy gets the heavier concrete, so s and the use stage keep the original weight, as
  // the writer's closing note states.
  BasicSectionProperties<N> deeper = s;
  deeper.concreteWeight = store(N(s.concreteWeight) + p.extraWeight);
  p.withPonding = computeConstructionStage(in, deeper);
  p.top = p.withPonding.top;
  p.bottom = p.withPonding.bottom;
  // This is the same formula with the new g1k, which holds no CONS. It still uses the original
  // ISX.
  p.v = store(fourthPower(N(in.L) * 1000) * (N(p.withPonding.loads.g1k) * 5) / (N(79104000) * s.ISX));
  // The comparison is strict, matching the writer's "<[v]".
  p.deflection = belowLimit(p.v, p.withPonding.vLimit);
  return p;
}

// ---- writing

void writeVerdict(ReportWriter& out, const Verdict& v, std::string_view passed, std::string_view failed,
                  std::initializer_list<Ext> values) {
  // Both format strings receive the same values. Only the failed one gets kFailureMark appended.
  if (v.passes) {
    out.line(passed, values);
    return;
  }
  std::string literal(failed);
  literal += kFailureMark;
  out.line(literal, values);
}

// An unchecked item carries the same mark as a failure in the text, even though its verdict is
// empty.
void writeNotChecked(ReportWriter& out, std::string_view why) {
  std::string text(why);
  text += kFailureMark;
  out.line(text);
}

void writeSecondType(ReportWriter& out, const SlabInputs& in, const SectionProperties& s, const PlasticCheck& p,
                     const std::optional<SecondTypeCapacity>& c) {
  out.line("(1) 第二类截面的塑性承载力");
  // An empty capacity means the plastic check found a first-type section.
  if (!c) {
    out.line("Ap*f<=a1*fc*B*hc, 第一类截面, 本项不适用");
    return;
  }
  out.line("Ap*f>a1*fc*B*hc, 压型钢板的一部分 Ap2 受压, 自钢板顶面向下依次为上翼缘、腹板、下翼缘");
  out.line("Ap2=0.5*(Ap-a1*fc*B*hc/fa)=0.5*(%0.3f-%0.1f/%0.3f)=%0.3f mm2", {s.Ap, p.a1fcBhc, in.fa, c->Ap2});
  out.line("2*B1*TK=2*%0.3f*%0.3f=%0.3f mm2", {in.B1, in.TK, c->flangeArea});
  // Only the reached case's lines are printed. TopFlanges prints no web area, since none of it is
  // used.
  switch (c->reach) {
    case CompressionReach::TopFlanges:
      out.line("Ap2<=2*B1*TK, 受压区在上翼缘内, yc=0 mm");
      break;
    case CompressionReach::Webs:
      out.line("2*lw*TK=2*%0.3f*%0.3f=%0.3f mm2 (lw为腹板斜长)", {s.webLength, in.TK, c->webArea});
      out.line("2*B1*TK<Ap2<=2*B1*TK+2*lw*TK, 受压区进入腹板");
      out.line("d=(Ap2-2*B1*TK)/(2*lw*TK)*hs=(%0.3f-%0.3f)/%0.3f*%0.3f=%0.3f mm",
               {c->Ap2, c->flangeArea, c->webArea, in.hs, c->depth});
      out.line("yc=(Ap2-2*B1*TK)*d/2/Ap2=%0.3f mm", {c->yc});
      break;
    case CompressionReach::BottomFlange:
      out.line("2*lw*TK=2*%0.3f*%0.3f=%0.3f mm2 (lw为腹板斜长)", {s.webLength, in.TK, c->webArea});
      out.line("Ap2>2*B1*TK+2*lw*TK, 受压区进入下翼缘");
      out.line("yc=(2*lw*TK*hs/2+(Ap2-2*B1*TK-2*lw*TK)*hs)/Ap2=%0.3f mm", {c->yc});
      break;
  }
  out.line("yt=(Ap*xc-Ap2*yc)/(Ap-Ap2)=(%0.3f*%0.3f-%0.3f*%0.3f)/(%0.3f-%0.3f)=%0.3f mm",
           {s.Ap, s.xc, c->Ap2, c->yc, s.Ap, c->Ap2, c->yt});
  out.line("y1=hc/2+yt=%0.3f/2+%0.3f=%0.3f mm", {in.hc, c->yt, c->y1});
  out.line("y2=yt-yc=%0.3f-%0.3f=%0.3f mm", {c->yt, c->yc, c->y2});
  out.line("Mu=0.8*(a1*fc*B*hc*y1+Ap2*fa*y2)=0.8*(%0.1f*%0.3f+%0.3f*%0.3f*%0.3f)=%0.3f kNm",
           {p.a1fcBhc, c->y1, c->Ap2, in.fa, c->y2, c->Mu});
  writeVerdict(out, c->verdict, "M=%0.3f kNm<=Mu, 满足第二类截面承载力要求", "M=%0.3f kNm>Mu, 不满足第二类截面承载力要求",
               {p.loads.M});
}

void writeShear(ReportWriter& out, const SlabInputs& in, const SectionProperties& s, const PlasticCheck& p,
                const SupplementaryChecks& c) {
  out.line("(2) 斜截面受剪承载力 (GB 50010-2010 6.3.3, 不配置箍筋的板)");
  if (c.continuous)
    out.line("V=%0.3f kN（连续板内支座边最大剪力，见 (三)）", {c.V});
  else
    out.line("V=(g1+q1)*L/2=(%0.4f+%0.4f)*%0.3f/2=%0.3f kN", {p.loads.g1, p.loads.q1, in.L, c.V});
  // ft is absent only when it was neither given nor found in the table for this fc.
  if (!c.ft) {
    out.line("fc=%0.3f MPa 不在 GB 50010-2010 表 4.1.4 中", {in.fc});
    writeNotChecked(out, "须输入 ft, 本项未验算");
    return;
  }
  if (c.ftFromTable)
    out.line("ft=%0.2f MPa (由 fc=%0.1f MPa 按 GB 50010-2010 表 4.1.4)", {*c.ft, in.fc});
  else
    out.line("ft=%0.3f MPa", {*c.ft});
  const VerticalShear& v = c.vertical;
  out.line("b=B2+B3=%0.3f+%0.3f=%0.3f mm, h0=%0.3f mm", {in.B2, in.B3, v.b, s.h0});
  out.line("βh=(800/h0)^(1/4)=%0.4f (h0<800 mm 时取 800 mm, h0>2000 mm 时取 2000 mm)", {v.betaH});
  out.line("Vu=0.7*βh*ft*b*h0=0.7*%0.4f*%0.3f*%0.3f*%0.3f=%0.3f kN", {v.betaH, *c.ft, v.b, s.h0, v.Vu});
  // The verdict is present here because computeVerticalShear sets it whenever ft is present.
  writeVerdict(out, *v.verdict, "V=%0.3f kN<=Vu, 满足斜截面受剪要求", "V=%0.3f kN>Vu, 不满足斜截面受剪要求", {c.V});
}

void writeLongitudinalShear(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                            const SupplementaryValues& values, const SupplementaryChecks& c) {
  out.line("(3) 纵向剪切承载力, m-k 法 (EN 1994-1-1 9.7.3)");
  // This is the same condition that leaves VlRd and the verdict unset in computeLongitudinalShear.
  if (!values.m || !values.k) {
    writeNotChecked(out, "须给出压型钢板剪切粘结试验的 m、k 值 (型号表第 9、10 列或输入), 本项未验算");
    return;
  }
  const LongitudinalShear& l = c.longitudinal;
  if (c.continuous)
    out.line("Ls=%0.3f mm（连续板按等效简支跨度取，见 (三)）, γvs=1.25", {l.Ls});
  else
    out.line("Ls=L/4=%0.3f*1000/4=%0.3f mm, γvs=1.25", {in.L, l.Ls});
  out.line("Vl,Rd=B*h0*(m*Ap/(B*Ls)+k)/γvs=%0.3f*%0.3f*(%0.3f*%0.3f/(%0.3f*%0.3f)+%0.4f)/1.25=%0.3f kN",
           {s.B, s.h0, *values.m, s.Ap, s.B, l.Ls, *values.k, l.VlRd});
  writeVerdict(out, *l.verdict, "V=%0.3f kN<=Vl,Rd, 满足纵向剪切要求", "V=%0.3f kN>Vl,Rd, 不满足纵向剪切要求", {c.V});
}

void writePunching(ReportWriter& out, const SlabInputs& in, const SupplementaryValues& values,
                   const SupplementaryChecks& c) {
  out.line("(4) 集中荷载作用下的受冲切承载力 (GB 50010-2010 6.5.1)");
  const Punching& p = c.punching;
  if (!p.loaded) {
    out.line("无集中荷载 (P<=0), 本项不适用");
    return;
  }
  out.line("P=%0.3f kN, 作用面 Pa*Pb=%0.3f*%0.3f mm", {values.P, values.Pa, values.Pb});
  // Reaching this line means P > 0, so only the size can be missing.
  if (!p.sized) {
    writeNotChecked(out, "作用面的边长 Pa、Pb 须大于 0, 本项未验算");
    return;
  }
  out.line("只计压型钢板以上的混凝土, h0=hc=%0.3f mm", {in.hc});
  out.line("um=2*(Pa+Pb)+4*hc=2*(%0.3f+%0.3f)+4*%0.3f=%0.3f mm", {values.Pa, values.Pb, in.hc, p.um});
  out.line("βs=长边/短边=%0.4f (小于 2 时取 2)", {p.betaS});
  out.line("η1=0.4+1.2/βs=%0.4f", {p.eta1});
  out.line("η2=0.5+40*hc/(4*um)=0.5+40*%0.3f/(4*%0.3f)=%0.4f", {in.hc, p.um, p.eta2});
  out.line("η=min(η1,η2)=%0.4f, βh=%0.4f", {p.eta, p.betaH});
  if (!c.ft) {
    writeNotChecked(out, "须输入 ft, 本项未验算");
    return;
  }
  out.line("Fu=0.7*βh*ft*η*um*hc=0.7*%0.4f*%0.3f*%0.4f*%0.3f*%0.3f=%0.3f kN",
           {p.betaH, *c.ft, p.eta, p.um, in.hc, p.Fu});
  writeVerdict(out, *p.verdict, "P=%0.3f kN<=Fu, 满足受冲切要求", "P=%0.3f kN>Fu, 不满足受冲切要求", {values.P});
}

void writePonding(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                  const ConstructionStage& construction, const Ponding& p) {
  out.line("(5) 施工阶段湿混凝土的积水效应 (EN 1994-1-1 9.3.2)");
  out.line("压型钢板在自重和湿混凝土作用下的跨中挠度, 不计施工活荷载");
  // L is printed in mm to match the formula's units.
  out.line("δs=5*gk*L^4/(384*Es*Is)=5*%0.4f*%0.1f^4/(384*206000*%0.4E)=%0.3f mm",
           {construction.loads.g1k, Ext(in.L) * 1000, s.ISX, p.deltaS});
  out.line("(hs+hc)/10=(%0.3f+%0.3f)/10=%0.3f mm", {in.hs, in.hc, p.limit});
  if (!p.counts) {
    out.line("δs<=(hs+hc)/10, 可不计积水");
    return;
  }
  out.line("δs>(hs+hc)/10, 须计积水: 混凝土厚度全跨增加 0.7*δs, 重新验算施工阶段");
  out.line("增加的混凝土自重: 0.7*δs*25/1000=0.7*%0.3f*25/1000=%0.4f kN/m2", {p.deltaS, p.extraWeight});
  const ConstructionStage& w = p.withPonding;
  // The line load is the sum of the area loads times the width B converted to metres.
  out.line("g1k=(%0.4f+%0.4f+%0.4f)*%0.3f=%0.4f kN/m, g1=%0.4f kN/m, q1=%0.4f kN/m",
           {s.deckWeight, s.concreteWeight, p.extraWeight, Ext(s.B) / 1000, w.loads.g1k, w.loads.g1, w.loads.q1});
  out.line("M=(1/8)*(g1+q1)*l*l=%0.3f kNm", {w.loads.M});
  writeVerdict(out, p.top, "M=%0.3f kNm<fWsc=%0.3f kNm, 满足", "M=%0.3f kNm>=fWsc=%0.3f kNm, 不满足",
               {w.loads.M, w.fWsc});
  writeVerdict(out, p.bottom, "M=%0.3f kNm<fWst=%0.3f kNm, 满足", "M=%0.3f kNm>=fWst=%0.3f kNm, 不满足",
               {w.loads.M, w.fWst});
  out.line("挠度不计施工活荷载 (EN 1994-1-1 9.6(2)), 限值同施工阶段 [v]=%0.3f mm", {w.vLimit});
  writeVerdict(out, p.deflection, "v=5*gk*L^4/(384*Es*Is)=%0.3f mm<[v], 满足",
               "v=5*gk*L^4/(384*Es*Is)=%0.3f mm>=[v], 不满足", {p.v});
  out.line("注: 积水增加的混凝土硬化后留在板中, 属于板的自重; 使用阶段的验算未计入这部分自重");
}

}  // namespace

template <class N>
BasicSupplementaryChecks<N> computeSupplementaryChecks(const BasicSlabInputs<N>& in,
                                                       const BasicSectionProperties<N>& s,
                                                       const BasicConstructionStage<N>& construction,
                                                       const BasicPlasticCheck<N>& plastic,
                                                       const SupplementaryValues& values,
                                                       const std::optional<ContinuousShear>& continuous) {
  BasicSupplementaryChecks<N> c;
  c.continuous = continuous.has_value();
  // L is in m and the loads are in kN/m, so V is in kN. Example: g1 + q1 = 10 and L = 3 give 15
  // kN.
  c.V = continuous ? store(N(continuous->V)) : store((N(plastic.loads.g1) + plastic.loads.q1) * in.L / 2);
  c.ft = values.ft;
  // The table is consulted only when ft was not given. ftFromTable tells the writer which source
  // line to print.
  if (!c.ft) {
    c.ft = tabulatedTensileStrength(exactValue(in.fc));
    c.ftFromTable = c.ft.has_value();
  }
  // When the section is first type, secondType stays empty and the writer prints "not applicable".
  if (!plastic.firstType) c.secondType = computeSecondType(in, s, plastic);
  c.vertical = computeVerticalShear(in, s, c.ft, c.V);
  c.longitudinal = computeLongitudinalShear(in, s, values, c.V,
                                            continuous ? std::optional(continuous->Ls) : std::nullopt);
  c.punching = computePunching(in, values, c.ft);
  // Ponding is always computed, even when the writer is told to skip its section.
  c.ponding = computePonding(in, s, construction);
  return c;
}

template SupplementaryChecks computeSupplementaryChecks<Ext>(const SlabInputs&, const SectionProperties&,
                                                             const ConstructionStage&, const PlasticCheck&,
                                                             const SupplementaryValues&,
                                                             const std::optional<ContinuousShear>&);
template BasicSupplementaryChecks<Interval> computeSupplementaryChecks<Interval>(
    const BasicSlabInputs<Interval>&, const BasicSectionProperties<Interval>&,
    const BasicConstructionStage<Interval>&, const BasicPlasticCheck<Interval>&, const SupplementaryValues&,
    const std::optional<ContinuousShear>&);

void writeSupplementaryChecks(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                              const ConstructionStage& construction, const PlasticCheck& plastic,
                              const SupplementaryValues& values, const SupplementaryChecks& checks,
                              std::string_view number, bool singleSpanPonding) {
  out.emptyLine();
  // The caller supplies the heading number, "(三)" by default.
  out.line(std::string(number) + " 补充验算");
  out.emptyLine();
  writeSecondType(out, in, s, plastic, checks.secondType);
  out.emptyLine();
  writeShear(out, in, s, plastic, checks);
  out.emptyLine();
  writeLongitudinalShear(out, in, s, values, checks);
  out.emptyLine();
  writePunching(out, in, values, checks);
  out.emptyLine();
  // Ponding comes last, and no empty line follows it, so the block ends like the sheet.
  if (singleSpanPonding) writePonding(out, in, s, construction, checks.ponding);
}

}  // namespace deckslab
