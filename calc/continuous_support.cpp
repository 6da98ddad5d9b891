/*
 * Computes the checks over the interior supports of a slab continuous over equal spans, then
 * writes them into the sheet. computeContinuousSupport fills one ContinuousSupportCheck from the
 * inputs, the section, the stage loads and the read choice. It takes the design and
 * quasi-permanent envelopes, the redistributed moment, the shear, the reaction, the shear span and
 * the concrete grade, and adds capacity, ratio and crack results with verdicts only when bars and
 * a grade are known. writeContinuousSupport only prints that record, and its two early returns
 * match the conditions under which the record was left unchecked. Envelope values are per unit
 * span and are scaled here by L or L².
 */
#include "calc/continuous_support.h"

#include <algorithm>
#include <string>

#include "numeric/extended_arithmetic.h"
#include "numeric/field_text.h"

namespace deckslab {
namespace {

// Grade table values are texts, so they are read with '.' as the decimal separator whatever
// separator the run's own fields use, then stored as a double.
double gradeValue(std::string_view text) { return store(parseFieldText(text, '.')); }

// The most negative interior support moment of an envelope, and where.
std::size_t governingSupport(const EqualSpanEnvelope& e) {
  // The loop reaches index size-2, so with interior supports 1..n-1 the vector holds n+1 values
  // and skips the end supports at 0 and n. The strict < keeps the leftmost of equal values, so for
  // three spans with equal values at supports 1 and 2, support 1 governs.
  std::size_t k = 1;
  for (std::size_t j = 2; j + 1 < e.hogging.size(); ++j)
    if (e.hogging[j].value < e.hogging[k].value) k = j;
  return k;
}

bool redistributionAllowed(Exposure e) { return e != Exposure::IIIa && e != Exposure::IIIb; }

}  // namespace

ContinuousSupportCheck computeContinuousSupport(const SlabInputs& in, const SectionProperties& s,
                                                const StageLoads& loads, const ContinuousSlabValues& slab) {
  ContinuousSupportCheck c;
  c.slab = slab;
  const auto n = static_cast<std::size_t>(slab.spans);
  // L is in m, and envelope values are for a unit span, so moments scale by L² and shears and
  // reactions by L.
  const Ext L = in.L, L2 = L * L;

  const EqualSpanEnvelope design = equalSpanEnvelope(n, loads.g1, loads.q1);
  c.support = governingSupport(design);
  c.hogging = design.hogging[c.support];
  // Envelope hogging values are negative, so negating gives the magnitude: a value of -1.2 kN/m
  // with L = 3 m gives Me = 10.8 kNm.
  c.Me = store(-Ext(c.hogging.value) * L2);
  // Every interior support's magnitude is kept, left to right, for the sheet's list; only the
  // governing one enters M.
  for (std::size_t k = 1; k < n; ++k) c.supportMoments.push_back(store(-Ext(design.hogging[k].value) * L2));
  // A percentage given in 三a or 三b stays in slab but is not applied, and the flag lets the sheet
  // say so; a zero percentage there is not flagged.
  c.redistributionRefused = !redistributionAllowed(slab.exposure) && slab.redistribution > 0;
  // β is a fraction, so 15 % gives 0.15 and M = 0.85*Me; with 0 %, M equals Me.
  c.beta = c.redistributionRefused ? 0 : store(Ext(slab.redistribution) / 100);
  c.M = store((Ext(1) - c.beta) * c.Me);

  // With ψq = 0.5 on q1k = 3.0 kN/m, qq is 1.5 kN/m. It gets its own envelope, so its governing
  // support can differ from the design one, and Mq is never redistributed.
  c.qq = store(Ext(slab.psiQ) * loads.q1k);
  const EqualSpanEnvelope quasi = equalSpanEnvelope(n, loads.g1k, c.qq);
  c.quasiSupport = governingSupport(quasi);
  c.quasi = quasi.hogging[c.quasiSupport];
  c.Mq = store(-Ext(c.quasi.value) * L2);

  // An interior support's faces: every span's but the first one's start and
  // the last one's end.
  for (std::size_t j = 0; j < n; ++j) {
    // shearFactor starts at 0 and only grows, so it ends as the largest interior-face value; for n
    // = 2 the faces compared are span 0's end and span 1's start.
    if (j > 0) c.shearFactor = std::max(c.shearFactor, design.startShear[j]);
    if (j + 1 < n) c.shearFactor = std::max(c.shearFactor, design.endShear[j]);
  }
  c.V = store(Ext(c.shearFactor) * L);
  // k == 1 seeds the running maximum with the first interior reaction, because the default
  // reaction is not one of the interior values.
  for (std::size_t k = 1; k < n; ++k)
    if (k == 1 || design.maxReaction[k].value > c.reaction.value) c.reaction = design.maxReaction[k];
  c.R = store(Ext(c.reaction.value) * L);
  // L is in m and Ls in mm: L = 3 m gives 0.9*3*1000/4 = 675 mm.
  c.Ls = store(0.9_ext * L * 1000 / 4);

  c.concrete = slab.concrete;
  // A named grade takes precedence. The lookup by fc may find none, and concreteByFc is set only
  // when it does find one.
  if (!c.concrete) {
    c.concrete = concreteGradeOfFc(in.fc);
    c.concreteByFc = c.concrete != nullptr;
  }
  if (c.concrete) {
    // A grade's name is C followed by fcu,k, so dropping the first character gives the strength:
    // C30 gives 30.
    c.fcuK = gradeValue(c.concrete->name.substr(1));
    c.ft = gradeValue(c.concrete->ft);
    c.ftk = gradeValue(c.concrete->ftk);
  }
  c.dryLimit = slab.exposure == Exposure::I && slab.humidity && *slab.humidity < 60;
  // Any class other than 一 gives 0.20 mm. Class 一 gives 0.40 mm only with a stated humidity below
  // 60, and 0.30 mm otherwise.
  c.crackLimit = store(slab.exposure != Exposure::I ? 0.2_ext : c.dryLimit ? 0.4_ext : 0.3_ext);

  c.checked = slab.barsGiven() && c.concrete;
  // Without d, s and cover, or without a grade, the record returns with section, materials and
  // results at their defaults and all four verdicts empty.
  if (!c.checked) return c;
  c.section = {s.B, in.B2, in.B3, in.hs, in.hc, *slab.d, *slab.s, *slab.cover};
  // Reading the choice always sets rebar (HRB400 when none is given), so it is dereferenced
  // without a check.
  const RebarGrade& bars = *slab.rebar;
  c.materials.ft = c.ft;
  c.materials.ftk = c.ftk;
  c.materials.fy = gradeValue(bars.fy);
  c.materials.Es = gradeValue(bars.Es);
  c.materials.nu = gradeValue(bars.nu);
  // fy of 360 N/mm² and above marks the 400 and 500 MPa classes, whose ratio note the sheet
  // prints.
  c.materials.highStrengthBars = c.materials.fy >= 360;
  // The flag is beta > 0, not the percentage given, so a refused percentage keeps the ξb*h0 depth
  // limit.
  c.capacity = computeHoggingCapacity(c.section, c.materials, in.fc, c.fcuK, c.M, c.beta > 0);
  c.ratio = computeMinimumRatio(c.section, c.materials);
  c.crack = computeCrackWidth(c.section, c.materials, c.Mq, c.crackLimit);
  c.hoggingVerdict = c.capacity.moment;
  c.depthVerdict = c.capacity.depth;
  c.ratioVerdict = c.ratio.verdict;
  c.crackVerdict = c.crack.verdict;
  return c;
}

namespace {

void writeLoads(ReportWriter& out, const SlabInputs& in, const StageLoads& loads, const ContinuousSupportCheck& c) {
  const auto n = static_cast<std::size_t>(c.slab.spans);
  out.line("a. 计算简图与荷载");
  out.line("楼板按 %0.0f 跨等跨连续板计算，各跨跨度 L=%0.3f m", {Ext(n), in.L});
  out.line("分析方法：弹性分析，三弯矩方程；g1 各跨满布，q1 逐跨布置，取全部布置的包络");
  out.line("跨中正弯矩：2～7 跨等跨连续板在各种活荷载布置及不大于 20% 的支座调幅下，跨中正弯矩不大于 0.81*(g1+q1)*L*L/8，"
           "跨中各项验算沿用 (二)");
  out.line("g1=%0.3f kN/m（各跨满布），q1=%0.3f kN/m（逐跨布置），见 (二)", {loads.g1, loads.q1});
  out.emptyLine();

  out.line("b. 支座负弯矩与剪力（设计值）");
  out.line("系数 βg、βq 为等跨连续板在单位均布荷载下由三弯矩方程求得的支座弯矩系数（取绝对值）");
  for (std::size_t k = 0; k < c.supportMoments.size(); ++k)
    out.line("支座%0.0f 负弯矩包络 |Me|=%0.2f kNm", {Ext(k + 1), c.supportMoments[k]});
  out.line("最大负弯矩：支座%0.0f，q1 布置于" + loadedSpansText(c.hogging.pattern, n), {Ext(c.support)});
  // The stored factors are negative for hogging, so they are negated to print the absolute βg and
  // βq the text promises.
  out.line("Me=(βg*g1+βq*q1)*L*L=(%0.4f*%0.3f+%0.4f*%0.3f)*%0.3f*%0.3f=%0.2f kNm",
           {-Ext(c.hogging.permanentFactor), loads.g1, -Ext(c.hogging.variableFactor), loads.q1, in.L, in.L, c.Me});
  // A refused percentage is tested first and names the class. Otherwise a positive β shows the
  // reduction; otherwise M = Me is printed plainly.
  if (c.redistributionRefused)
    out.line("环境类别为" + std::string(exposureName(c.slab.exposure)) +
                 "类，不应采用考虑塑性内力重分布的分析方法（GB 50010-2010 5.4.2），不调幅：M=Me=%0.2f kNm",
             {c.M});
  else if (c.beta > 0)
    out.line("支座弯矩调幅 β=%0.2f（GB 50010-2010 5.4.3：板的负弯矩调幅不宜大于 20%）：M=(1-β)*Me=(1-%0.2f)*%0.2f=%0.2f kNm",
             {c.beta, c.beta, c.Me, c.M});
  else
    out.line("不考虑支座弯矩调幅：M=Me=%0.2f kNm", {c.M});
  out.line("内支座边最大剪力：V=v*L=%0.4f*%0.3f=%0.3f kN（v 为单位跨度上 g1、q1 作用下内支座边剪力的包络）",
           {c.shearFactor, in.L, c.V});
  out.line("内支座（梁）最大反力：R=(rg*g1+rq*q1)*L=(%0.4f*%0.3f+%0.4f*%0.3f)*%0.3f=%0.3f kN",
           {c.reaction.permanentFactor, loads.g1, c.reaction.variableFactor, loads.q1, in.L, c.R});
  out.line("纵向剪切 m-k 法的剪跨：Ls=0.9*L/4=0.9*%0.3f*1000/4=%0.1f mm（等效简支跨度端跨 0.9L、中间跨 0.8L，取较大者）",
           {in.L, c.Ls});
  out.emptyLine();
}

void writeMaterials(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                    const ContinuousSupportCheck& c) {
  const ContinuousSlabValues& v = c.slab;
  const RebarGrade& bars = *v.rebar;
  out.line("c. 支座上部钢筋与材料");
  out.line("钢筋 " + std::string(bars.name) + (v.rebarDefaulted ? "（未选钢筋牌号，按 HRB400）" : "") +
               "：fy=" + std::string(bars.fy) + " N/mm2，Es=" + std::string(bars.Es) + " N/mm2，ν=" +
               std::string(bars.nu) + "（GB 50010-2010 表 4.2.3-1、4.2.5、7.1.2-2）");
  // The concrete line prints only when a grade is known. The bending fc printed is always the
  // field's, even when a grade was named.
  if (c.concrete)
    out.line("混凝土 " + std::string(c.concrete->name) + (c.concreteByFc ? "（按 fc 取强度等级）" : "") +
             "：ft=" + std::string(c.concrete->ft) + " N/mm2，ftk=" + std::string(c.concrete->ftk) +
             " N/mm2（GB 50010-2010 表 4.1.3-2、4.1.4-2）；受弯承载力取 fc=", "%0.2f N/mm2", {in.fc});
  out.line("压型钢板在支座处不连续，不计入（EN 1994-1-1 9.7.2）");
  if (!v.barsGiven()) return;
  out.line("钢筋 d=%0.0f mm，间距 s=%0.0f mm，保护层 c=%0.0f mm", {*v.d, *v.s, *v.cover});
  // As and h0 come from the capacity, which is computed only once checked, and checked also needs
  // a grade.
  if (!c.checked) return;
  out.line("As=π*d*d/4*B/s=3.1416*%0.0f*%0.0f/4*%0.0f/%0.0f=%0.2f mm2", {*v.d, *v.d, s.B, *v.s, c.capacity.As});
  out.line("h0=hc+hs-c-d/2=%0.0f+%0.0f-%0.0f-%0.0f/2=%0.2f mm", {in.hc, in.hs, *v.cover, *v.d, c.capacity.h0});
}

void writeCapacity(ReportWriter& out, const SlabInputs& in, const ContinuousSupportCheck& c) {
  const HoggingCapacity& h = c.capacity;
  out.line("d. 支座负弯矩承载力（GB 50010-2010 6.2.6、6.2.7、6.2.10）");
  out.line("受压区在板底肋内：宽度自 B3 起随高度增大，高于 hs 时为 B");
  out.line("α1=%0.2f，β1=%0.2f，εcu=%0.5f，ξb=β1/(1+fy/(Es*εcu))=%0.4f", {h.alpha1, h.beta1, h.epsCu, h.xiB});
  out.line("由 α1*fc*Ac(x)=fy*As：%0.2f*%0.1f*Ac(x)=%0.0f*%0.2f，x=%0.2f mm",
           {h.alpha1, in.fc, c.materials.fy, h.As, h.x});
  // The same beta > 0 test the computation used picks the limit the text names.
  const std::string limit = c.beta > 0 ? "0.35*h0" : "ξb*h0";
  // This is reached only after writeContinuousSupport's early returns, so every verdict is set.
  if (c.depthVerdict->passes)
    out.line("x=%0.2f mm <= " + limit + "=%0.2f mm，满足", {h.x, h.xLimit});
  else
    out.failedLine("x=%0.2f mm > " + limit + "=%0.2f mm，受压区过高，不满足", {h.x, h.xLimit});
  out.line("Mu=fy*As*(h0-yc)=%0.0f*%0.2f*(%0.2f-%0.2f)/1E6=%0.2f kNm（yc 为受压区合力至板底距离）",
           {c.materials.fy, h.As, h.h0, h.yc, h.Mu});
  if (c.hoggingVerdict->passes)
    out.line("M=%0.2f kNm <= Mu=%0.2f kNm，满足支座负弯矩承载力要求", {c.M, h.Mu});
  else
    out.failedLine("M=%0.2f kNm > Mu=%0.2f kNm，不满足支座负弯矩承载力要求", {c.M, h.Mu});
  out.emptyLine();
}

void writeRatio(ReportWriter& out, const ContinuousSupportCheck& c) {
  const MinimumRatio& r = c.ratio;
  const TopBarSection& t = c.section;
  out.line("e. 最小配筋率（GB 50010-2010 8.5.1）");
  // The concrete area leaves the deck out: the slab over the ribs plus a rib of width B3 + B2 over
  // hs.
  out.line("Ac=B*hc+(B3+B2)*hs=%0.0f*%0.0f+%0.0f*%0.0f=%0.0f mm2（不计压型钢板）",
           {t.B, t.hc, store(Ext(t.B3) + t.B2), t.hs, r.Ac});
  out.line("ρ=As/Ac=%0.2f/%0.0f=%0.3f%", {r.As, r.Ac, r.rho});
  out.line(std::string("ρmin=max(%0.2f%,45*ft/fy)=max(%0.2f%,45*%0.2f/%0.0f=%0.3f%)=%0.3f%") +
               (c.materials.highStrengthBars ? "（400、500 MPa 级钢筋的板，表 8.5.1 注 2）" : ""),
           {r.floor, r.floor, c.materials.ft, c.materials.fy, r.rhoFt, r.rhoMin});
  if (c.ratioVerdict->passes)
    out.line("ρ=%0.3f% >= ρmin=%0.3f%，满足最小配筋率要求", {r.rho, r.rhoMin});
  else
    out.failedLine("ρ=%0.3f% < ρmin=%0.3f%，不满足最小配筋率要求", {r.rho, r.rhoMin});
  out.emptyLine();
}

void writeCrackWidth(ReportWriter& out, const StageLoads& loads, const SlabInputs& in,
                     const ContinuousSupportCheck& c) {
  const CrackWidth& w = c.crack;
  const TopBarSection& t = c.section;
  const auto n = static_cast<std::size_t>(c.slab.spans);
  out.line("f. 支座裂缝宽度（GB 50010-2010 7.1.2、7.1.4）");
  out.line(std::string("准永久组合 g1k+ψq*q1k，ψq=%0.2f") + (c.slab.psiQGiven ? "（输入）" : "（办公楼）") +
               "：ψq*q1k=%0.2f*%0.3f=%0.3f kN/m",
           {c.slab.psiQ, c.slab.psiQ, loads.q1k, c.qq});
  out.line("g1k=%0.3f kN/m 含压型钢板与混凝土自重及附加恒载（偏于安全：不设临时支撑时湿混凝土自重由压型钢板承担）",
           {loads.g1k});
  // Mq reports its own governing support and load pattern, which may differ from the design
  // moment's.
  out.line("Mq=(βg*g1k+βq*ψq*q1k)*L*L=(%0.4f*%0.3f+%0.4f*%0.3f)*%0.3f*%0.3f=%0.2f kNm（支座%0.0f，ψq*q1k 布置于" +
               loadedSpansText(c.quasi.pattern, n) + "；弹性包络，不调幅）",
           {-Ext(c.quasi.permanentFactor), loads.g1k, -Ext(c.quasi.variableFactor), c.qq, in.L, in.L, c.Mq,
            Ext(c.quasiSupport)});
  out.line("σsq=Mq/(0.87*h0*As)=%0.2f*1E6/(0.87*%0.2f*%0.2f)=%0.2f N/mm2", {c.Mq, w.h0, w.As, w.sigmaSq});
  // The crack section is a T: web b = B3 + B2, flange bf = B, hf = hc and height h = hc + hs.
  out.line("Ate=0.5*b*h+(bf-b)*hf=0.5*%0.0f*%0.0f+(%0.0f-%0.0f)*%0.0f=%0.1f mm2（b=B3+B2，bf=B，hf=hc）",
           {store(Ext(t.B3) + t.B2), store(Ext(t.hc) + t.hs), t.B, store(Ext(t.B3) + t.B2), t.hc, w.Ate});
  // The raw As/Ate is printed beside the ρte actually used, which is held to at least 0.01.
  out.line("ρte=As/Ate=%0.2f/%0.1f=%0.5f，取 ρte=%0.5f（不小于 0.01）",
           {w.As, w.Ate, store(Ext(w.As) / w.Ate), w.rhoTe});
  out.line("ψ=1.1-0.65*ftk/(ρte*σsq)=1.1-0.65*%0.2f/(%0.5f*%0.2f)=%0.4f（取 0.2～1.0）",
           {c.materials.ftk, w.rhoTe, w.sigmaSq, w.psi});
  out.line("deq=d/ν=%0.2f mm，cs=%0.0f mm（取 20～65）", {w.dEq, w.cs});
  // The leading 1.9 is αcr, printed as a constant.
  out.line("wmax=αcr*ψ*σsq/Es*(1.9*cs+0.08*deq/ρte)=1.9*%0.4f*%0.2f/%0.0f*(1.9*%0.0f+0.08*%0.2f/%0.5f)=%0.3f mm",
           {w.psi, w.sigmaSq, c.materials.Es, w.cs, w.dEq, w.rhoTe, w.wMax});
  if (c.dryLimit)
    out.line("wlim=0.40 mm（表 3.4.5，一类环境，年平均相对湿度 %0.0f% 小于 60%，注 1）", {*c.slab.humidity});
  else
    out.line("wlim=%0.2f mm（表 3.4.5，环境类别" + std::string(exposureName(c.slab.exposure)) + "，裂缝控制等级三级）",
             {c.crackLimit});
  if (c.crackVerdict->passes)
    out.line("wmax=%0.3f mm <= wlim=%0.2f mm，满足裂缝宽度要求", {w.wMax, c.crackLimit});
  else
    out.failedLine("wmax=%0.3f mm > wlim=%0.2f mm，不满足裂缝宽度要求", {w.wMax, c.crackLimit});
}

}  // namespace

// Subsections a to c always print. Subsections d to f print only when c.checked holds, and
// otherwise one failed line names what is missing.
void writeContinuousSupport(ReportWriter& out, const SlabInputs& in, const SectionProperties& s,
                            const StageLoads& loads, const ContinuousSupportCheck& c) {
  out.emptyLine();
  out.line("(三) 连续板支座验算（使用阶段" + continuousSlabName(c.slab.spans) + "）");
  out.emptyLine();
  writeLoads(out, in, loads, c);
  writeMaterials(out, in, s, c);
  if (!c.slab.barsGiven()) {
    out.failedLine("未给出支座上部钢筋直径 d、间距 s 或保护层厚度 c，支座负弯矩承载力、最小配筋率与裂缝宽度本项未验算");
    return;
  }
  if (!c.concrete) {
    out.failedLine("fc=%0.2f N/mm2 不是 GB 50010-2010 表 4.1.4-1 中任一强度等级的值，且未选择混凝土强度等级：ftk、"
                   "fcu,k 无从确定，支座负弯矩承载力、最小配筋率与裂缝宽度本项未验算",
                   {in.fc});
    return;
  }
  out.emptyLine();
  writeCapacity(out, in, c);
  writeRatio(out, c);
  writeCrackWidth(out, loads, in, c);
}

}  // namespace deckslab
