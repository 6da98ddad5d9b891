#include "calc/deflection_check.h"

#include "numeric/extended_arithmetic.h"

namespace deckslab {

DeflectionCheck computeDeflectionCheck(const SlabInputs& in, const SectionProperties& s, const StageLoads& use) {
  DeflectionCheck d;
  const Ext concreteOffset = Ext(s.xn) - s.hc1;
  const Ext deckOffset = Ext(s.h0) - s.xn;
  const Ext concreteTerm = (Ext(1) / s.aE) * (concreteOffset * s.Ac * concreteOffset + s.Ic);
  d.I = store(concreteTerm + s.ISX + deckOffset * s.Ap * deckOffset);
  d.Bs = store(Ext(s.Es) * d.I);
  d.Bl = store(Ext(0.5) * s.Es * d.I);
  const Ext spanMm = Ext(in.L) * 1000;
  const Ext P = fourthPower(spanMm);
  // The live-load term first: with I = 0 its division decides the message.
  const Ext liveTerm = P * use.q1k / d.Bs;
  const Ext permanentTerm = P * use.g1k / d.Bl;
  d.v = store((permanentTerm + liveTerm) * (Ext(5) / 384));
  d.vLimit = store(spanMm / 360);
  d.deflection = belowLimit(d.v, d.vLimit);
  return d;
}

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
