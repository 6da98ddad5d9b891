#include "calc/propped_use_stage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/continuous_beam.h"
#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// x/L; 0 for a span of no length, which the inputs allow and whose moments
// are all 0.
Ext fraction(Ext x, Ext L) { return L == 0 ? Ext(0) : x / L; }

struct Model {
  const ProppedUseStage& p;
  const ElasticCheck& e;
  double aE;
  std::size_t perSlabSpan;  // deck spans in a slab span: props + 1

  // The point xi from the left end of deck span j (counted over the whole
  // deck), in the slab span that holds it.
  ProppedStressPoint at(std::size_t j, double xi) const {
    ProppedStressPoint q;
    q.deckSpan = j;
    q.slabSpan = j / perSlabSpan;
    q.xi = xi;
    q.x = store(Ext(p.l) * static_cast<double>(j % perSlabSpan) + xi);
    const Ext l = p.l, L = p.L, x = q.x;
    const Ext Ma = p.deckMoments[j], Mb = p.deckMoments[j + 1];
    q.Md = store(Ma + (Mb - Ma) * fraction(xi, l) + Ext(p.gd) * xi * (l - xi) / 2);
    const Ext MA = p.deckMoments[q.slabSpan * perSlabSpan];
    const Ext MB = p.deckMoments[(q.slabSpan + 1) * perSlabSpan];
    const Ext simple = x * (L - x) / 2;
    const Ext along = fraction(x, L);
    q.Mc = store(Ext(p.gd) * simple - q.Md + (MA * (Ext(1) - along) + MB * along) + Ext(p.qc) * simple);
    q.s1 = store(Ext(q.Mc) * 1000000 / e.W0C);
    q.s2 = store(Ext(q.Md) * 1000000 / e.Wst + Ext(aE) * q.Mc * 1000000 / e.W01);
    return q;
  }
};

// Where a quadratic f over [0, l] peaks inside, from its values at the ends
// and the middle; none when it is not concave.
template <typename F>
void addVertex(double l, F f, std::vector<double>& xis) {
  if (!(l > 0)) return;
  const Ext f0 = f(0.0), fm = f(store(Ext(l) / 2)), f1 = f(l);
  const Ext L = l;
  const Ext C = (f0 - fm * 2 + f1) * 2 / (L * L);
  if (!(C < 0)) return;
  const Ext B = (f1 - f0) / L - C * L;
  const Ext vertex = -B / (C * 2);
  if (vertex > 0 && vertex < L) xis.push_back(store(vertex));
}

// The deck and its loads are symmetric, so a point and its mirror image
// differ only in the last bits of their rounding: the left one is named
// unless the right one is larger by more than that.
bool exceeds(double candidate, double best) { return candidate > best + std::fabs(best) * 1e-12; }  // double on purpose: the point kept is at most 1e-12 below the largest

bool sameX(const ProppedStressPoint& a, const ProppedStressPoint& b) { return std::fabs(a.x - b.x) < 1e-9; }  // double on purpose

}  // namespace

ProppedUseStage computeProppedUseStage(const SlabInputs& in, const SectionProperties& s, const ElasticCheck& e,
                                       const DeckLayoutValues& layout) {
  ProppedUseStage p;
  p.deckSpans = layout.deckSpans;
  p.props = layout.props;
  p.L = in.L;
  p.l = store(Ext(in.L) / (layout.props + 1));
  const Ext widthM = Ext(s.B) / 1000;
  p.gd = store(in.gammaG * ((Ext(s.deckWeight) + s.concreteWeight) * widthM));
  p.qc = store((in.gammaG * in.SDL + in.gammaQ * in.LIVE) * widthM);

  const auto n = static_cast<std::size_t>(layout.beamSpans());
  // The coefficients of unit spans under a unit load, scaled: spans of any
  // length the inputs give, none refused.
  const std::vector<double> unit(n, 1.0);
  for (double coefficient : analyseBeam(unit, 1, unit).supportMoments)
    p.deckMoments.push_back(store(Ext(coefficient) * p.gd * p.l * p.l));

  const Model model{p, e, s.aE, static_cast<std::size_t>(layout.props + 1)};
  const std::size_t perSlab = model.perSlabSpan;
  // The points of slab span J the sheet lists: the props, mid-span, the
  // deck's sagging peaks.
  const auto listed = [&](std::size_t J) {
    std::vector<ProppedStressPoint> points;
    for (std::size_t k = 1; k < perSlab; ++k) points.push_back(model.at(J * perSlab + k, 0));
    if (perSlab % 2 == 1) points.push_back(model.at(J * perSlab + perSlab / 2, store(Ext(p.l) / 2)));
    for (std::size_t k = 0; k < perSlab; ++k) {
      const std::size_t j = J * perSlab + k;
      // Zero shear of the deck under gd on every span.
      const Ext load = Ext(p.gd) * p.l;
      if (load == 0) continue;
      const Ext peak = Ext(p.l) / 2 + (Ext(p.deckMoments[j + 1]) - p.deckMoments[j]) / load;
      if (peak > 0 && peak < Ext(p.l)) points.push_back(model.at(j, store(peak)));
    }
    return points;
  };

  bool first = true;
  for (std::size_t J = 0; J < static_cast<std::size_t>(layout.deckSpans); ++J) {
    std::vector<ProppedStressPoint> candidates = listed(J);
    for (std::size_t k = 0; k < perSlab; ++k) {
      const std::size_t j = J * perSlab + k;
      std::vector<double> xis{0, p.l};
      addVertex(p.l, [&](double xi) { return model.at(j, xi).s1; }, xis);
      addVertex(p.l, [&](double xi) { return model.at(j, xi).s2; }, xis);
      for (double xi : xis) candidates.push_back(model.at(j, xi));
    }
    for (const ProppedStressPoint& c : candidates) {
      if (first || exceeds(c.s1, p.concreteMax.s1)) p.concreteMax = c;
      if (first || exceeds(c.s2, p.deckMax.s2)) p.deckMax = c;
      first = false;
    }
  }

  p.points = listed(p.deckMax.slabSpan);
  for (const ProppedStressPoint& m : {p.deckMax, p.concreteMax})
    if (m.slabSpan == p.deckMax.slabSpan) p.points.push_back(m);
  std::stable_sort(p.points.begin(), p.points.end(),
                   [](const ProppedStressPoint& a, const ProppedStressPoint& b) { return a.x < b.x; });
  p.points.erase(std::unique(p.points.begin(), p.points.end(), sameX), p.points.end());

  p.concrete = belowLimit(p.concreteMax.s1, in.fc);
  p.deck = belowLimit(p.deckMax.s2, in.fa);
  return p;
}

void writeProppedUseStage(ReportWriter& out, const SlabInputs& in, const SectionProperties& s, const ElasticCheck& e,
                          const ProppedUseStage& p, const LoadFactors& factors) {
  const Ext widthM = Ext(s.B) / 1000;
  const auto perSlab = static_cast<std::size_t>(p.props + 1);
  out.line("(4) 采用弹性计算方法验算（按施工过程：施工阶段荷载由压型钢板承担，拆撑后由组合截面承担）");
  out.line("x=[-aE*Ap+(aE*aE*Ap*Ap+2*aE*B*Ap*h0)^0.5]/B=%0.2f mm", {e.xe});
  out.line("I0=B*x^3/3+aE*[Is+Ap*(h0-x)^2]=%0.4E mm4", {e.I0});
  out.line("W0C=I0/x=%0.4E mm3", {e.W0C});
  out.line("Wst=Is/(hs-xc)=%0.0f mm3", {e.Wst});
  out.line("W01=I0/(h-x)=%0.0f mm3", {e.W01});
  out.line("计算宽度 B 上的线荷载设计值，弯矩按计算宽度 B：");
  out.line("gd=" + factors.permanent.text, "*(%0.3f+%0.3f)*%0.2f=%0.3f kN/m（压型钢板与混凝土自重，浇筑时由支撑上的压型钢板承担）",
           {s.deckWeight, s.concreteWeight, widthM, p.gd});
  out.line("qc=(" + factors.permanent.text + "*SDL+" + factors.variable.text,
           "*LIVE)*B=(%0.3f+%0.3f)*%0.2f=%0.3f kN/m（附加恒载与使用活荷载，由组合截面承担）",
           {store(in.gammaG * in.SDL), store(in.gammaQ * in.LIVE), widthM, p.qc});
  out.line("Md(x)：压型钢板在临时支撑" + std::string(p.deckSpans > 1 ? "和梁" : "") +
           "上连续，gd 各跨满布，弹性分析（三弯矩方程），l=L/%0.0f=%0.3f m",
           {Ext(p.props + 1), p.l});
  for (std::size_t k = 0; k < p.deckMoments.size(); ++k) {
    const char* kind = k == 0 || k + 1 == p.deckMoments.size() ? "端支座" : k % perSlab == 0 ? "梁" : "临时支撑";
    out.line(std::string("支座%0.0f（") + kind + "）：Md=%0.3f kNm", {Ext(k), p.deckMoments[k]});
  }
  out.line("Md=Ma+(Mb-Ma)*ξ/l+gd*ξ*(l-ξ)/2（ξ 自该跨左支座或支撑起算）");
  if (p.deckSpans > 1) {
    out.line("Mc(x)=gd*x*(L-x)/2-Md(x)+MdA*(1-x/L)+MdB*x/L+qc*x*(L-x)/2");
    out.line("（拆撑后组合截面按简支承担支撑释放的力；梁上的压型钢板负弯矩 MdA、MdB 仍由压型钢板承担）");
  } else {
    out.line("Mc(x)=gd*x*(L-x)/2-Md(x)+qc*x*(L-x)/2（拆撑后组合截面按简支承担支撑释放的力）");
  }
  out.line("s1=Mc/W0C，s2=Md/Wst+aE*Mc/W01，取临时支撑处、跨中、压型钢板正弯矩峰值处及应力最大处：");
  for (const ProppedStressPoint& q : p.points)
    out.line("第%0.0f跨 x=%0.3fL=%0.3f m：Md=%0.3f kNm，Mc=%0.3f kNm，s1=%0.2f MPa，s2=%0.2f MPa",
             {Ext(q.slabSpan + 1), store(fraction(q.x, p.L)), q.x, q.Md, q.Mc, q.s1, q.s2});
  const auto writeMoments = [&](const ProppedStressPoint& q) {
    const Ext MA = p.deckMoments[q.slabSpan * perSlab], MB = p.deckMoments[(q.slabSpan + 1) * perSlab];
    const double Ma = p.deckMoments[q.deckSpan], Mb = p.deckMoments[q.deckSpan + 1];
    out.line("第%0.0f跨 x=%0.3f m，ξ=%0.3f m：Md=(%0.3f)+(%0.3f)*%0.3f/%0.3f+%0.3f*%0.3f*(%0.3f-%0.3f)/2=%0.3f kNm",
             {Ext(q.slabSpan + 1), q.x, q.xi, Ma, store(Ext(Mb) - Ma), q.xi, p.l, p.gd, q.xi, p.l, q.xi, q.Md});
    if (p.deckSpans > 1)
      out.line("Mc=(%0.3f+%0.3f)*%0.3f*(%0.3f-%0.3f)/2-(%0.3f)+(%0.3f)*(1-%0.3f/%0.3f)+(%0.3f)*%0.3f/%0.3f=%0.3f kNm",
               {p.gd, p.qc, q.x, p.L, q.x, q.Md, MA, q.x, p.L, MB, q.x, p.L, q.Mc});
    else
      out.line("Mc=(%0.3f+%0.3f)*%0.3f*(%0.3f-%0.3f)/2-(%0.3f)=%0.3f kNm", {p.gd, p.qc, q.x, p.L, q.x, q.Md, q.Mc});
  };
  out.line("a. 验算混凝土顶面的正应力：");
  const ProppedStressPoint& c = p.concreteMax;
  writeMoments(c);
  out.line("s1=Mc/W0C=%0.3f*10^6/%0.4E=%0.2f MPa", {c.Mc, e.W0C, c.s1});
  out.verdictLine(p.concrete.passes, "s1<fc, 满足规范要求", "s1>fc, 不满足规范要求");
  out.line("b. 压型钢板的应力验算：");
  const ProppedStressPoint& d = p.deckMax;
  writeMoments(d);
  out.line("s2=Md/Wst+aE*Mc/W01=%0.3f*10^6/%0.0f+%0.3f*%0.3f*10^6/%0.0f=%0.2f MPa",
           {d.Md, e.Wst, s.aE, d.Mc, e.W01, d.s2});
  out.verdictLine(p.deck.passes, "s2<fa, 满足规范要求", "s2>fa, 不满足规范要求");
  out.emptyLine();
}

}  // namespace deckslab
