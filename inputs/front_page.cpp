#include "front_page.h"

#include <string_view>

#include "check_run.h"
#include "input_notices.h"
#include "load_factors.h"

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

}  // namespace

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
  if (fromFile[0] == "1.2" && fromFile[1] == "1.4") line += "（GB 50009-2012）";
  if (fromFile[0] == "1.3" && fromFile[1] == "1.5") line += "（GB 55001-2021）";
  return line;
}

FrontPage makeFrontPage(const InputsFile& file, char decimalSeparator) {
  FrontPage page;
  for (std::size_t i = 0; i < kProjectItemCount; ++i) page.project.texts[i] = file.project[i].value_or("");
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (file.fields[i]) page.fields[static_cast<Field>(i)] = *file.fields[i];
  const std::array<std::string, 2> fromFile = file.loadFactors.value_or(std::array<std::string, 2>{"1.2", "1.4"});
  page.loadFactors = loadFactorsLine(fromFile, decimalSeparator);
  page.model = orNone(file.model);
  page.table = orNone(file.table);
  page.supplementary = supplementaryOf(file);
  page.conclusions = concludeChecks(
      runChecks(page.fields, decimalSeparator, chosenLoadFactors(fromFile, decimalSeparator), page.supplementary),
      decimalSeparator);
  for (const InputNotice& notice : inputNotices(page.fields, decimalSeparator)) page.notices.push_back(notice.text);
  return page;
}

}  // namespace deckslab::inputs
