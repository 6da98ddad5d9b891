/*
 * Works out and prints the deck's construction stage as one simply supported span over L: the line
 * loads over the width, the mid-span moment and deflection, the two fibre resistances and the
 * three verdicts. The computation is instantiated for Ext and Interval, and every result passes
 * through store. The writer reads only a finished ConstructionStage and the factor texts, so it
 * must be given the Ext result for the same inputs and section.
 */
#include "calc/construction_stage.h"

#include <string>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

template <class N>
BasicConstructionStage<N> computeConstructionStage(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s) {
  using S = Stored<N>;
  BasicConstructionStage<N> c;
  BasicStageLoads<N>& l = c.loads;
  // B is in mm, so dividing by 1000 turns kN/m2 over the width into kN/m; for example 0.15 + 3.0
  // kN/m2 over B = 1000 gives g1k = 3.15 kN/m.
  l.g1k = store((N(s.deckWeight) + s.concreteWeight) * s.B / 1000);
  l.g1 = store(in.gammaG * l.g1k);
  l.q1k = store(N(in.CONS) * s.B / 1000);
  l.q1 = store(in.gammaQ * l.q1k);
  const N spanMm = N(in.L) * 1000;
  const N spanLimit = spanMm / 180;
  // For L = 3 m, 3000/180 = 16.67 mm is kept; for L = 5 m it is 27.78 mm and the 20 mm cap
  // applies.
  c.vLimit = spanLimit < 20 ? store(spanLimit) : S(20);
  // 79104000 = 384 x Es: line loads in kN/m are N/mm, so v is in mm.
  c.v = store(fourthPower(spanMm) * ((N(l.q1k) + l.g1k) * 5) / (N(79104000) * s.ISX));
  // The moment takes the factored g1+q1 with L in metres (kNm), while the deflection above takes
  // the characteristic q1k+g1k.
  l.M = store((N(l.g1) + l.q1) * 0.125 * in.L * in.L);
  // fa in N/mm2 times ISX/xc in mm3 gives Nmm, and dividing by 10^6 gives kNm, the unit of M in
  // the verdicts.
  c.fWsc = store(N(in.fa) * s.ISX / s.xc / 1000000);
  c.fWst = store((N(in.fa) * s.ISX) / (N(in.hs) - s.xc) / 1000000);
  c.top = belowLimit(l.M, c.fWsc);
  c.bottom = belowLimit(l.M, c.fWst);
  c.deflection = belowLimit(c.v, c.vLimit);
  return c;
}

template ConstructionStage computeConstructionStage<Ext>(const SlabInputs&, const SectionProperties&);
template BasicConstructionStage<Interval> computeConstructionStage<Interval>(const BasicSlabInputs<Interval>&,
                                                                            const BasicSectionProperties<Interval>&);

void writeSelfWeights(ReportWriter& out, const SectionProperties& s) {
  out.line("(1) 荷载计算");
  out.line("a. 恒荷载");
  out.line("压型钢板自重: %0.3f kN/m2", {s.deckWeight});
  out.line("现浇混凝土板自重: %0.3f kN/m2", {s.concreteWeight});
}

void writeDesignLoad(ReportWriter& out, std::string_view load, std::string_view factorText, double value) {
  std::string verbatim(load);
  verbatim += '=';
  verbatim += factorText;
  out.line(verbatim, "*g1k=%0.2f kN/m", {value});
}

void writeConstructionStage(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                            const ConstructionStage& c, const LoadFactors& factors) {
  const StageLoads& l = c.loads;
  // The width in metres is worked out for the line only, in extended precision.
  const Ext widthM = Ext(s.B) / 1000;
  out.line("(一) 施工阶段计算");
  out.emptyLine();
  writeSelfWeights(out, s);
  out.line("b. 施工活荷载");
  out.line("施工活荷载: %0.3f kN/m2", {in.CONS});
  out.line("c. 压型钢板上作用的永久荷载标准值和设计值");
  out.line("g1k=(%0.3f+%0.3f)*%0.2f=%0.2f kN/m", {s.deckWeight, s.concreteWeight, widthM, l.g1k});
  writeDesignLoad(out, "g1", factors.permanent.text, l.g1);
  out.line("c. 压型钢板上作用的施工活荷载标准值和设计值");
  out.line("q1k=(%0.3f)*%0.2f=%0.2f kN/m", {in.CONS, widthM, l.q1k});
  writeDesignLoad(out, "q1", factors.variable.text, l.q1);
  out.emptyLine();
  out.line("(2) 内力计算");
  out.line("施工阶段压型钢板所受到的最大弯矩为");
  out.line("M=(1/8)*(g1+q1)*l*l=%0.2F kNm", {l.M});
  out.emptyLine();
  out.line("(3) 强度计算");
  out.line("验算压型钢板在施工阶段的承载力");
  if (c.top.passes)
    out.line("M=%0.2F < fWsc = %0.2f (kNm)", {l.M, c.fWsc});
  else
    out.failedLine("M=%0.2F >= fWsc = %0.2f (kNm), ", {l.M, c.fWsc});
  if (c.bottom.passes)
    out.line("M=%0.2F < fWst = %0.2f (kNm)", {l.M, c.fWst});
  else
    out.failedLine("M=%0.2F >= fWst = %0.2f (kNm), ", {l.M, c.fWst});
  out.emptyLine();
  out.line("(4) 挠度计算 ");
  out.line("[v]=min(l/180,20)=%0.2f mm", {c.vLimit});
  out.line("v=5(qk+gk)*L^4/(384*Es*Is)=%0.2f mm", {c.v});
  out.verdictLine(c.deflection.passes, "v<[v], 满足挠度设计要求", "v>[v], 不满足挠度设计要求");
  out.emptyLine();
}

}  // namespace deckslab
