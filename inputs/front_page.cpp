#include "front_page.h"

#include <string_view>

#include "check_run.h"
#include "input_notices.h"
#include "load_factors.h"
#include "report_writer.h"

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
std::array<std::string, 2> factorsOf(const InputsFile& file) {
  return file.loadFactors.value_or(std::array<std::string, 2>{"1.2", "1.4"});
}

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

FrontSection designBasisSection(const FrontPage& page) {
  return {"设计依据",
          std::nullopt,
          {{"荷载分项系数：" + page.loadFactors}, {"压型钢板型号：" + page.model}, {"截面表文件：" + page.table}}};
}

FrontSection inputSection(const FrontPage& page) {
  FrontTable table{{"参数", "符号", "输入值", "单位"}, {0.40, 0.15, 0.30, 0.15}, {}};
  for (const InputRow& row : page.inputRows()) table.rows.push_back({{row.caption, row.symbol, row.text, row.unit}});
  FrontSection section{"输入参数", std::move(table), {}};
  if (page.staleNote) section.paragraphs.push_back({*page.staleNote, false, true});
  return section;
}

FrontSection conclusionSection(const Conclusions& conclusions) {
  FrontTable table{{"验算项目", "作用效应", "限值", "利用率", "结论"}, {0.21, 0.18, 0.33, 0.10, 0.18}, {}};
  for (const ConclusionRow& row : conclusions.rows)
    table.rows.push_back({{row.name, row.demand, row.limit, row.utilisation, row.verdict}, row.fails});
  FrontSection section{"验算结论", std::move(table), {}};
  if (conclusions.error) section.paragraphs.push_back({*conclusions.error, false, true});
  section.paragraphs.push_back({conclusions.summary, true, marksFailure(conclusions.summary)});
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
                                     conclusionSection(page.conclusions)};
  if (!page.notices.empty()) sections.push_back(noticeSection(page.notices));
  return sections;
}

std::vector<InputRow> FrontPage::inputRows() const {
  std::vector<InputRow> rows;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    rows.push_back(inputRow(kFieldInfo[i].caption, kFieldInfo[i].name, fields[static_cast<Field>(i)]));
  if (!supplementary) return rows;
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    const SupplementaryInputInfo& info = kSupplementaryInputInfo[i];
    rows.push_back(inputRow(info.caption, info.name, (*supplementary)[static_cast<SupplementaryInput>(i)]));
  }
  return rows;
}

std::string loadFactorsLine(const std::array<std::string, 2>& fromFile, char decimalSeparator) {
  const std::array<std::string, 2> shown = loadFactorsForRun(fromFile, decimalSeparator);
  std::string line = "γG=" + shown[0] + ", γQ=" + shown[1];
  if (const auto code = loadCodeOf(fromFile)) line += "（" + std::string(loadCodeName(*code)) + "）";
  return line;
}

FrontPage frontPageOfRun(const InputsFile& file, char decimalSeparator, Conclusions conclusions,
                         std::vector<std::string> notices) {
  FrontPage page;
  for (std::size_t i = 0; i < kProjectItemCount; ++i) page.project.texts[i] = file.project[i].value_or("");
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (file.fields[i]) page.fields[static_cast<Field>(i)] = *file.fields[i];
  page.loadFactors = loadFactorsLine(factorsOf(file), decimalSeparator);
  page.model = orNone(file.model);
  page.table = orNone(file.table);
  page.supplementary = supplementaryOf(file);
  page.conclusions = std::move(conclusions);
  page.notices = std::move(notices);
  return page;
}

Conclusions concludeInputs(const InputsFile& file, char decimalSeparator) {
  FieldTexts fields;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (file.fields[i]) fields[static_cast<Field>(i)] = *file.fields[i];
  return concludeChecks(runChecks(fields, decimalSeparator, chosenLoadFactors(factorsOf(file), decimalSeparator),
                                  supplementaryOf(file)),
                        decimalSeparator);
}

std::vector<std::string> noticesOf(const FieldTexts& fields, char decimalSeparator) {
  std::vector<std::string> notices;
  for (const InputNotice& notice : inputNotices(fields, decimalSeparator)) notices.push_back(notice.text);
  return notices;
}

FrontPage makeFrontPage(const InputsFile& file, char decimalSeparator) {
  FrontPage page = frontPageOfRun(file, decimalSeparator, concludeInputs(file, decimalSeparator), {});
  page.notices = noticesOf(page.fields, decimalSeparator);
  return page;
}

}  // namespace deckslab::inputs
