/*
 * Computes the use-stage mid-span deflection of a uniformly loaded span and writes it to the
 * report. writeDeflectionHeading comes before the computed lines. writeDeflectionCheck then prints
 * the stored values and ends with the verdict. The template is instantiated here only for Ext and
 * Interval.
 */
#include "calc/deflection_check.h"

#include "numeric/extended_arithmetic.h"

namespace deckslab {

template <class N>
BasicDeflectionCheck<N> computeDeflectionCheck(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                               const BasicStageLoads<N>& use) {
  BasicDeflectionCheck<N> d;
  const N concreteOffset = N(s.xn) - s.hc1;
  const N deckOffset = N(s.h0) - s.xn;
  // The concrete's own inertia plus its parallel-axis term, divided by aE to put it in steel
  // units.
  const N concreteTerm = (N(1) / s.aE) * (concreteOffset * s.Ac * concreteOffset + s.Ic);
  d.I = store(concreteTerm + s.ISX + deckOffset * s.Ap * deckOffset);
  d.Bs = store(N(s.Es) * d.I);
  d.Bl = store(N(0.5) * s.Es * d.I);
  const N spanMm = N(in.L) * 1000;
  // The span is converted from metres to mm before the fourth power. For example, 3 m gives 3000⁴
  // = 8.1e13.
  const N P = fourthPower(spanMm);
  // The live-load term first: with I = 0 its division decides the message.
  const N liveTerm = P * use.q1k / d.Bs;
  const N permanentTerm = P * use.g1k / d.Bl;
  d.v = store((permanentTerm + liveTerm) * (N(5) / 384));
  // For example, a 3 m span gives 3000/360 = 8.33 mm.
  d.vLimit = store(spanMm / 360);
  d.deflection = belowLimit(d.v, d.vLimit);
  return d;
}

// These explicit instantiations are the only ones, so other number types will not link.
template DeflectionCheck computeDeflectionCheck<Ext>(const SlabInputs&, const SectionProperties&, const StageLoads&);
template BasicDeflectionCheck<Interval> computeDeflectionCheck<Interval>(const BasicSlabInputs<Interval>&,
                                                                        const BasicSectionProperties<Interval>&,
                                                                        const BasicStageLoads<Interval>&);

void writeDeflectionHeading(ReportWriter& out) {
  out.line("(5) 使用阶段的挠度验算");
  out.line("组合截面惯性矩: ");
}

void writeDeflectionCheck(ReportWriter& out, const DeflectionCheck& d) {
  out.line("I=(1/ae)*(Ic+Ac*(xn-hc1)^2)+Is+Ap*(H0-XN)^2=%0.3e mm4", {d.I});
  out.line("短期刚度 Bs=Es*I=%0.3E Nmm2", {d.Bs});
  out.line("长期刚度 Bl=0.5*Es*I=%0.3E Nmm2", {d.Bl});
  out.line("v=(5/384)*(qk*L^4/Bs+gk*L^4/Bl)=%0.2f mm", {d.v});
  out.line("[v]=L/360=%0.2f mm", {d.vLimit});
  out.verdictLine(d.deflection.passes, "v<[v], 使用阶段挠度满足规范要求", "v>[v], 使用阶段挠度不满足规范要求");
}

}  // namespace deckslab
