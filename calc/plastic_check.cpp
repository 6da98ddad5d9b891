/*
 * Computes the use-stage loads and the plastic check once for each number type, Ext and Interval,
 * then writes the report from the Ext result. computePlasticCheck fills the loads first, then
 * compares the two forces; only the first-type branch fills xPlastic, yp, plasticCapacity and
 * capacity, which otherwise keep their defaults. writePlasticCheck reads firstType to pick its
 * lines, so it needs the result computed from the same inputs and section.
 */
#include "calc/plastic_check.h"

#include "calc/construction_stage.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

constexpr double a1 = 1.0;  // concrete stress block factor

}  // namespace

template <class N>
BasicPlasticCheck<N> computePlasticCheck(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s) {
  BasicPlasticCheck<N> p;
  BasicStageLoads<N>& l = p.loads;
  // Area loads in kN/m² times B in mm, divided by 1000, give a line load in kN/m: 5 kN/m² over B =
  // 1000 gives 5 kN/m.
  l.g1k = store((N(s.deckWeight) + s.concreteWeight + in.SDL) * s.B / 1000);
  l.g1 = store(in.gammaG * l.g1k);
  l.q1k = store(N(in.LIVE) * s.B / 1000);
  l.q1 = store(in.gammaQ * l.q1k);
  // The mid-span moment of a simple span: g1+q1 = 10 kN/m over L = 3 m gives 11.25 kNm.
  l.M = store((N(l.g1) + l.q1) * 0.125 * in.L * in.L);
  p.Apf = store(N(s.Ap) * in.fa);
  p.a1fcBhc = store(N(a1) * in.fc * s.B * in.hc);
  // A deck force exactly equal to the slab force puts the compression zone
  // exactly at the deck top: still within the slab.
  p.firstType = p.Apf <= p.a1fcBhc;
  // notAboveLimit lets equality pass, matching firstType, so the type verdict and the branch below
  // always agree.
  p.type = notAboveLimit(p.Apf, p.a1fcBhc);
  if (p.firstType) {
    // A function-local static, built once for each instantiation on its first call.
    static const N point8 = N(0.8_ext);
    // Ap = 1000 mm², fa = 300, fc = 14.3, B = 1000 give x = 300000/14300 ≈ 20.98 mm.
    p.xPlastic = store(N(s.Ap) * in.fa / (N(a1) * in.fc * s.B));
    p.yp = store(N(s.h0) - N(p.xPlastic) / 2);
    // N/mm² times mm³ gives N·mm, and /1e6 turns that into kNm; with h0 = 100 the example gives yp
    // ≈ 89.51 and a capacity ≈ 21.48 kNm.
    p.plasticCapacity = store(point8 * in.fc * p.xPlastic * s.B * p.yp / 1000000);
    // Strict: M equal to the capacity fails.
    p.capacity = belowLimit(l.M, p.plasticCapacity);
  }
  return p;
}

// Explicit instantiations keep the template's definition in this file; the Ext one feeds the
// report.
template PlasticCheck computePlasticCheck<Ext>(const SlabInputs&, const SectionProperties&);
template BasicPlasticCheck<Interval> computePlasticCheck<Interval>(const BasicSlabInputs<Interval>&,
                                                                  const BasicSectionProperties<Interval>&);

void writePlasticCheck(ReportWriter& out, const SlabInputs& in, const SectionProperties& s, const PlasticCheck& p,
                       const LoadFactors& factors) {
  const StageLoads& l = p.loads;
  // Used for printing only; the loads were already scaled by B/1000 above.
  const Ext widthM = Ext(s.B) / 1000;
  out.line("(二) 使用阶段计算");
  out.emptyLine();
  writeSelfWeights(out, s);
  out.line("附加恒载: %0.3f kN/m2", {in.SDL});
  out.line("b. 使用阶段活荷载");
  out.line("使用阶段活荷载: %0.3f kN/m2", {in.LIVE});
  out.line("c. 组合楼板上作用的永久荷载标准值和设计值");
  out.line("g1k=(%0.3f+%0.3f+%0.3f)*%0.2f=%0.2f kN/m", {s.deckWeight, s.concreteWeight, in.SDL, widthM, l.g1k});
  writeDesignLoad(out, "g1", factors.permanent.text, l.g1);
  out.line("c. 组合楼板上作用的施工活荷载标准值和设计值");
  out.line("q1k=(%0.3f)*%0.2f=%0.2f kN/m", {in.LIVE, widthM, l.q1k});
  writeDesignLoad(out, "q1", factors.variable.text, l.q1);
  out.emptyLine();
  out.line("(2) 内力计算");
  out.line("使用阶段压型钢板所受到的最大弯矩为");
  out.line("M=(1/8)*(g1+q1)*l*l=%0.2F kNm", {l.M});
  out.emptyLine();
  out.line("(3) 塑性计算");
  out.line("Ap*f=%0.0F*%0.0F=%0.0f N", {s.Ap, in.fa, p.Apf});
  out.line("a1*fc*B*hc=%0.0F*%0.0F*%0.0F*%0.0F=%0.0f N", {a1, in.fc, s.B, in.hc, p.a1fcBhc});
  if (p.firstType) {
    out.line("Ap*f<a1*fc*B*hc, 应按第一类截面进行验算");
    out.line("x=Ap*f/(a1*fc*B)=%0.2f mm", {p.xPlastic});
    out.line("yp=h0-x/2=%0.2f mm", {p.yp});
    out.line("0.8*a1*fc*x*B*yp=%0.2f kNm", {p.plasticCapacity});
    out.verdictLine(p.capacity.passes, "M<0.8*a1*fc*x*B*yp, 满足承载力要求", "M<0.8*a1*fc*x*B*yp, 不满足承载力要求");
  } else {
    // A second-type section is reported as a failure.
    out.failedLine("Ap*f>a1*fc*B*hc, 应按第二类截面进行验算");
  }
  out.emptyLine();
}

}  // namespace deckslab
