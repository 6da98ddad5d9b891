/*
 * Checks the use-stage stresses by elastic theory and writes them to the report.
 * computeElasticCheck takes the section properties, finds the cracked neutral axis and the moduli,
 * and then compares the concrete-top stress with fc and the deck-bottom stress with fa.
 * writeElasticCheck prints the stored values in that same order. The template is instantiated only
 * for Ext and Interval.
 */
#include "calc/elastic_check.h"

#include "numeric/extended_arithmetic.h"

namespace deckslab {

template <class N>
BasicElasticCheck<N> computeElasticCheck(const BasicSlabInputs<N>& in, const BasicSectionProperties<N>& s,
                                         const BasicStageLoads<N>& use) {
  BasicElasticCheck<N> e;
  const N aE = s.aE, Ap = s.Ap, B = s.B, h0 = s.h0;
  e.M2 = store(N(0.125) * use.q1 * in.L * in.L);
  // Positive root of B*xe^2/2 = aE*Ap*(h0 - xe).
  e.xe = store((squareRoot(aE * aE * Ap * Ap + N(2) * aE * B * Ap * h0) + (-aE) * Ap) / B);
  const N depthBelowAxis = h0 - e.xe;
  // The first term is the compression block about its own top edge, B·xe³/3. The deck's
  // parallel-axis term and its own inertia are multiplied by aE into concrete units.
  e.I0 = store(B * e.xe * e.xe * e.xe / 3 + (depthBelowAxis * Ap * depthBelowAxis + s.ISX) * aE);
  e.W0C = store(N(e.I0) / e.xe);
  // M2 is converted from kNm to N·mm by multiplying by 10⁶, so the stress comes out in N/mm².
  e.s1 = store(N(e.M2) * 1000000 / e.W0C);
  e.M3 = store(N(0.125) * use.g1 * in.L * in.L);
  // xc is the deck centroid measured from its top, so hs − xc is the distance to its bottom fibre.
  e.Wst = store(N(s.ISX) / (N(in.hs) - s.xc));
  e.W01 = store(N(e.I0) / (N(s.h) - e.xe));
  const N deadStress = N(e.M3) * 1000000 / e.Wst;
  // The transformed section gives a stress in concrete units, and multiplying by aE turns it into
  // steel stress.
  const N liveStress = aE * e.M2 * 1000000 / e.W01;
  e.s2 = store(deadStress + liveStress);
  // The comparison is strict: a stress equal to its strength fails.
  e.concrete = belowLimit(e.s1, in.fc);
  e.deck = belowLimit(e.s2, in.fa);
  return e;
}

template ElasticCheck computeElasticCheck<Ext>(const SlabInputs&, const SectionProperties&, const StageLoads&);
template BasicElasticCheck<Interval> computeElasticCheck<Interval>(const BasicSlabInputs<Interval>&,
                                                                  const BasicSectionProperties<Interval>&,
                                                                  const BasicStageLoads<Interval>&);

void writeElasticCheck(ReportWriter& out, const ElasticCheck& e) {
  out.line("(4) 采用弹性计算方法验算");
  out.line("a. 验算混凝土顶面的正应力：");
  out.line("组合楼板在使用荷勒作用下的弯矩设计值M2");
  out.line("M2=(1/8)*q*L*L=%0.3f kNm", {e.M2});
  out.line("x=[-aE*Ap+(aE*aE*Ap*Ap+2*aE*B*Ap*h0)^0.5]/B=%0.2f mm", {e.xe});
  out.line("I0=B*x^3/3+aE*[Is+Ap*(h0-x)^2]=%0.4E mm", {e.I0});
  out.line("W0C=I0/x=%0.4E mm3", {e.W0C});
  out.line("验算混凝土顶面的正应力");
  out.line("s1=M2/Woc=%0.2f MPa", {e.s1});
  out.verdictLine(e.concrete.passes, "s1<fc, 满足规范要求", "s1>fc, 不满足规范要求");
  out.line("b. 压型钢板的应力验算：");
  out.line("施工阶段在混凝土作用下的弯矩设计M3");
  out.line("M3=(1/8)*(g1)*L*L=%0.2F kNm", {e.M3});
  out.line("Wst=Is/(hs-x)=%0.0f mm3", {e.Wst});
  out.line("W01=I0/(h-x)=%0.0f mm3", {e.W01});
  out.line("验算压型钢板的应力");
  out.line("s2=M3/Wst+aE*M2/W01=%0.2f MPa", {e.s2});
  out.verdictLine(e.deck.passes, "s2<fa, 满足规范要求", "s2>fa, 不满足规范要求");
  out.emptyLine();
}

}  // namespace deckslab
