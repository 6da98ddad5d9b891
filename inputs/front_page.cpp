#include "inputs/front_page.h"

#include <string_view>

#include "calc/check_run.h"
#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "calc/input_notices.h"
#include "calc/load_factors.h"
#include "calc/material_grades.h"
#include "numeric/number_formats.h"
#include "calc/report_writer.h"
#include "calc/supplementary_checks.h"

namespace deckslab::inputs {
namespace {

constexpr char kNone[] = "—";

std::string orNone(const std::optional<std::string>& text) { return text && !text->empty() ? *text : kNone; }

// From a caption in the window's form "压型钢板宽度B1(mm)": the words before
// the symbol, and the unit in the brackets.
InputRow inputRow(std::string_view captionWithUnit, std::string_view symbol, const std::string& text) {
  std::string caption(captionWithUnit);
  std::string unit;
  if (const std::size_t open = caption.rfind('('); open != std::string::npos) {
    unit = caption.substr(open + 1, caption.size() - open - 2);
    caption.erase(open);
  }
  if (caption.ends_with(symbol)) caption.erase(caption.size() - symbol.size());
  return {caption, std::string(symbol), text, unit};
}

// What the file gives of the block, missing inputs empty; none unless the
// file switches the block on.
std::optional<SupplementaryTexts> supplementaryOf(const InputsFile& file) {
  if (!file.supplementary.value_or(false)) return std::nullopt;
  SupplementaryTexts texts;
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i)
    texts[static_cast<SupplementaryInput>(i)] = file.supplementaryInputs[i].value_or("");
  return texts;
}

// The factors a file gives; the sheet's own when it gives none.
// A blank to fill in by hand, for an empty project item.
constexpr char kBlank[] = "________________________";

FrontSection projectSection(const ProjectInfo& project, std::string_view date) {
  FrontSection section{"工程信息", std::nullopt, {}};
  for (std::size_t i = 0; i < kProjectItemCount; ++i) {
    const std::string& text = project.texts[i];
    section.paragraphs.push_back({std::string(kProjectItems[i].label) + "：" + (text.empty() ? kBlank : text)});
  }
  section.paragraphs.push_back({"日期：" + std::string(date)});
  return section;
}

// The deck as carried while casting, in place of the single span's two
// lines: the layout, its method and clauses, and its inputs as typed.
void asBuiltBasis(const DeckLayout& layout, FrontSection& section) {
  section.paragraphs[3] = {"计算模型：使用阶段单跨简支板；施工阶段支承：" +
                           deckLayoutName(layout.deckSpans, layout.props) +
                           "，压型钢板按等跨连续梁（弹性分析，三弯矩方程），湿混凝土与施工活荷载逐跨布置取包络"};
  section.paragraphs[4] = {"施工阶段：正弯矩按 fWsc、fWst，负弯矩按 f*W-（" +
                           std::string(layout.hoggingModulus.empty() ? "按毛截面" : "有效截面 W-ef=" + layout.hoggingModulus + " cm3/m") +
                           "）；支座处弯矩与反力共同作用 GB/T 50018-2025 8.1.5、8.1.6，弯矩与剪力共同作用 8.1.7；挠度不计施工活荷载，"
                           "限值 min(l/180, 20 mm)，l/180 见 EN 1994-1-1 9.6(2)，20 mm 为工程常用限值"};
  // Propped, the slab's stresses follow how it was built.
  if (layout.props > 0)
    section.paragraphs[5].text += "；有临时支撑，混凝土顶面和压型钢板应力按施工过程计算：施工阶段荷载由压型钢板承担，"
                                  "拆撑后由组合截面承担";
  section.paragraphs.push_back({"施工阶段支承参数：" + bearingInputsText(layout) + "，支承材料 " +
                                (layout.support == SupportMaterial::Concrete ? "混凝土" : "钢")});
}

// The slab continuous in use: the model's words, and the method and clauses
// of the checks over its supports.
void continuousBasis(const ContinuousSlab& slab, FrontSection& section) {
  constexpr std::string_view kSimple = "单跨简支板";
  for (FrontParagraph& paragraph : section.paragraphs)
    if (const std::size_t at = paragraph.text.find(kSimple);
        paragraph.text.starts_with("计算模型：") && at != std::string::npos)
      paragraph.text.replace(at, kSimple.size(), "等跨连续板（" + continuousSlabName(slab.spans) + "，跨中按简支验算）");
  section.paragraphs.push_back({continuousInputsText(slab) +
                                "；支座负弯矩按弹性分析（三弯矩方程），活荷载逐跨布置取包络，调幅 GB 50010-2010 "
                                "5.4.2、5.4.3；负弯矩承载力 6.2.10，最小配筋率 8.5.1，裂缝宽度 7.1.2（准永久组合，限值表 "
                                "3.4.5）"});
}

// What the sheet assumes and which code or method each check follows, as
// the sheet and the block print them, so a checker need not infer them.
FrontSection designBasisSection(const FrontPage& page) {
  FrontSection section{"设计依据",
                       std::nullopt,
                       {{"荷载分项系数：" + page.loadFactors},
                        {"压型钢板型号：" + page.model},
                        {"截面表文件：" + page.table},
                        {"计算模型：单跨简支板，无临时支撑；施工阶段由压型钢板单独承受自重、湿混凝土和施工活荷载"},
                        {"施工阶段：压型钢板受压区、受拉区强度按弹性抵抗矩验算，挠度限值 min(l/180, 20 mm)"},
                        {"使用阶段：组合板受弯承载力按塑性方法（第一类、第二类截面），混凝土顶面和压型钢板应力按"
                         "开裂换算截面弹性方法，挠度按未开裂换算截面短期、长期刚度，限值 L/360"}}};
  // The deck as carried replaces the lines of what the calculation assumes
  // before the materials by grade go in after the three lines of the deck's
  // own data.
  if (!page.layout.asSheet()) asBuiltBasis(page.layout, section);
  std::vector<FrontParagraph> materials;
  for (const MaterialBasis::Line& line : page.materials.lines)
    materials.push_back({"材料：" + line.text, false, line.fails});
  section.paragraphs.insert(section.paragraphs.begin() + 3, materials.begin(), materials.end());
  if (!page.continuous.asSheet()) continuousBasis(page.continuous, section);
  if (page.supplementary)
    section.paragraphs.push_back({"补充验算：斜截面受剪 GB 50010-2010 6.3.3；纵向剪切 m-k 法 EN 1994-1-1 9.7.3；"
                                  "受冲切 GB 50010-2010 6.5.1；积水效应 EN 1994-1-1 9.3.2"});
  return section;
}

FrontSection inputSection(const FrontPage& page) {
  FrontTable table{{"参数", "符号", "输入值", "单位"}, {0.40, 0.15, 0.30, 0.15}, {}};
  for (const InputRow& row : page.inputRows()) table.rows.push_back({{row.caption, row.symbol, row.text, row.unit}});
  FrontSection section{"输入参数", std::move(table), {}};
  if (page.staleNote) section.paragraphs.push_back({*page.staleNote, false, true});
  return section;
}

// The summary with the notices counted in it: a notice never changes a
// verdict, but a slab that passes with one is not to be signed unread.
std::string summaryWithNotices(const std::string& summary, std::size_t notices) {
  if (notices == 0) return summary;
  const std::string clause = "；另有 " + std::to_string(notices) + " 条输入提示，须核对";
  if (!marksFailure(summary)) return summary + clause;
  return summary.substr(0, summary.size() - kFailureMark.size()) + clause + std::string(kFailureMark);
}

FrontSection conclusionSection(const FrontPage& page) {
  const Conclusions& conclusions = page.conclusions;
  FrontTable table{{"验算项目", "作用效应", "限值", "利用率", "结论"}, {0.21, 0.18, 0.33, 0.10, 0.18}, {}};
  for (const ConclusionRow& row : conclusions.rows)
    table.rows.push_back({{row.name, row.demand, row.limit, row.utilisation, row.verdict}, row.fails});
  FrontSection section{"验算结论", std::move(table), {}};
  if (page.width) {
    std::string width = "作用效应与限值均按计算宽度 B=";
    appendFixed(width, *page.width, 0, page.decimalSeparator);
    section.paragraphs.push_back({width + " mm 计，非每米宽"});
  }
  if (conclusions.error) section.paragraphs.push_back({*conclusions.error, false, true});
  if (conclusions.secondTypeAnswered) section.paragraphs.push_back({std::string(kSecondTypeAnsweredNote)});
  const std::string summary = summaryWithNotices(conclusions.summary, page.notices.size());
  section.paragraphs.push_back({summary, true, marksFailure(summary)});
  return section;
}

FrontSection noticeSection(const std::vector<std::string>& notices) {
  FrontSection section{"输入提示", std::nullopt, {}};
  for (const std::string& notice : notices) section.paragraphs.push_back({"提示：" + notice});
  return section;
}

}  // namespace

std::vector<FrontSection> frontPageSections(const FrontPage& page, std::string_view date) {
  std::vector<FrontSection> sections{projectSection(page.project, date), designBasisSection(page), inputSection(page),
                                     conclusionSection(page)};
  if (!page.notices.empty()) sections.push_back(noticeSection(page.notices));
  return sections;
}

std::vector<InputRow> FrontPage::inputRows() const {
  std::vector<InputRow> rows;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    rows.push_back(inputRow(kFieldInfo[i].caption, kFieldInfo[i].name, fields[static_cast<Field>(i)]));
  // The field's caption says 屈服强度, but what the run takes is the design
  // strength f, which is what a grade gives.
  if (materials.faIsDesignStrength) rows[static_cast<std::size_t>(Field::fa)].caption = "钢板强度设计值";
  if (supplementary) {
    for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
      const SupplementaryInputInfo& info = kSupplementaryInputInfo[i];
      const auto input = static_cast<SupplementaryInput>(i);
      const bool tabulated = input == SupplementaryInput::ft && tabulatedFt;
      rows.push_back(inputRow(info.caption, info.name, tabulated ? *tabulatedFt : (*supplementary)[input]));
    }
  }
  if (continuous.asSheet()) return rows;
  const ContinuousSlab& c = continuous;
  rows.push_back({"连续板跨数", "n", std::to_string(c.spans), ""});
  rows.push_back({"支座上部钢筋直径", "d", c.barDiameter, "mm"});
  rows.push_back({"支座上部钢筋间距", "s", c.barSpacing, "mm"});
  rows.push_back({"钢筋保护层厚度", "c", c.cover, "mm"});
  rows.push_back({"准永久值系数", "ψq", c.psiQ.empty() ? "0.5（办公楼）" : c.psiQ, ""});
  rows.push_back({"环境类别", "", std::string(exposureName(c.exposure)), ""});
  rows.push_back({"年平均相对湿度", "", c.humidity, "%"});
  rows.push_back({"支座弯矩调幅", "β", c.redistribution.empty() ? "0" : c.redistribution, "%"});
  return rows;
}

std::string loadFactorsLine(const LoadFactors& fromFile, char decimalSeparator) {
  const LoadFactors shown = loadFactorsForRun(fromFile, decimalSeparator);
  std::string line = "γG=" + shown.permanent.text + ", γQ=" + shown.variable.text;
  if (const auto code = loadCodeOf(fromFile)) line += "（" + std::string(loadCodeName(*code)) + "）";
  return line;
}

FrontPage frontPageOfRun(const InputsFile& file, char decimalSeparator, Conclusions conclusions,
                         std::vector<std::string> notices) {
  FrontPage page;
  for (std::size_t i = 0; i < kProjectItemCount; ++i) page.project.texts[i] = file.project[i].value_or("");
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (file.fields[i]) page.fields[static_cast<Field>(i)] = *file.fields[i];
  page.loadFactors = loadFactorsLine(loadFactorsOf(file), decimalSeparator);
  page.model = orNone(file.model);
  page.table = orNone(file.table);
  page.supplementary = supplementaryOf(file);
  page.materials = materialBasis(gradesOf(file), page.fields,
                                 file.supplementaryInputs[static_cast<std::size_t>(SupplementaryInput::ft)].value_or(""),
                                 page.supplementary.has_value(), decimalSeparator);
  page.layout = deckLayoutOf(file);
  page.continuous = continuousSlabOf(file);
  page.conclusions = std::move(conclusions);
  page.notices = std::move(notices);
  page.decimalSeparator = decimalSeparator;
  try {
    const Ext B1 = parseFieldText(page.fields[Field::B1], decimalSeparator);
    const Ext B2 = parseFieldText(page.fields[Field::B2], decimalSeparator);
    const Ext B3 = parseFieldText(page.fields[Field::B3], decimalSeparator);
    page.width = store(B1 + B2 + B3 + B2 + B1);  // in the order the sheet adds them
  } catch (const Error&) {
  }
  if (page.supplementary && (*page.supplementary)[SupplementaryInput::ft].empty()) {
    try {
      if (const auto ft = tabulatedTensileStrength(store(parseFieldText(page.fields[Field::fc], decimalSeparator)))) {
        std::string text;
        appendFixed(text, *ft, 2, decimalSeparator);  // as the block prints it
        page.tabulatedFt = text + "（查表）";
      }
    } catch (const Error&) {
    }
  }
  return page;
}

std::vector<std::string> noticesOf(const FieldTexts& fields, const FieldValues& values, char decimalSeparator) {
  std::vector<std::string> notices;
  for (const InputNotice& notice : inputNotices(fields, values, decimalSeparator)) notices.push_back(notice.text);
  return notices;
}

FrontPage makeFrontPage(const InputsFile& file, char decimalSeparator) {
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (file.fields[i]) fields[static_cast<Field>(i)] = *file.fields[i];
  // Read once for the conclusions and the notices.
  RunInputs read(fields, decimalSeparator, supplementaryOf(file));
  read.setDeckLayout(deckLayoutOf(file));
  read.setContinuousSlab(continuousSlabOf(file));
  const LoadFactors factors = loadFactorsForRun(loadFactorsOf(file), decimalSeparator);
  return frontPageOfRun(file, decimalSeparator, concludeChecks(runChecks(read, factors), decimalSeparator),
                        noticesOf(fields, read.fields, decimalSeparator));
}

}  // namespace deckslab::inputs
