#include "window_logic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "calculation_run.h"
#include "field_text.h"
#include "input_notices.h"
#include "report_writer.h"

namespace deckslab::window {
namespace {

// Hands each line of a run to the report area as it is written, so a run
// that fails half-way leaves exactly the lines before the failure; keeps
// them too, for the first failure.
class ReportAreaSink final : public ReportSink {
 public:
  explicit ReportAreaSink(WindowView& view) : view_(view) {}

  void clear() override {
    view_.clearReport();
    written.emplace();
  }
  void appendLine(std::string_view line) override {
    view_.appendReportLines({std::string(line)});
    written->emplace_back(line);
  }

  // The report's lines once the run has cleared it; none before.
  std::optional<std::vector<std::string>> written;

 private:
  WindowView& view_;
};

}  // namespace

WindowLogic::WindowLogic(WindowView& view, SectionTable& table, char decimalSeparator)
    : view_(view), table_(table), decimalSeparator_(decimalSeparator) {}

void WindowLogic::loadProfileTable(const std::filesystem::path& file) {
  try {
    loadSectionTable(file, table_, *this);
  } catch (const TableLoadError& e) {
    view_.appendReportLines(e.namesRead());
    rememberProgramText();
    throw;
  } catch (...) {
    rememberProgramText();
    throw;
  }
  tableFileName_ = file.filename().string();
  rememberProgramText();
}

void WindowLogic::selectModel() {
  const auto texts = selectionTexts(table_, view_.chosenModel(), decimalSeparator_);
  if (!texts) return;
  for (std::size_t i = 0; i < kModelFields.size(); ++i) view_.setFieldText(kModelFields[i], (*texts)[i]);
  design::applyModelShearBond(table_, view_.chosenModel(), decimalSeparator_, {}, supplementaryInputs_);
}

void WindowLogic::calculate() {
  ReportAreaSink report(view_);
  try {
    runCalculation(fieldTexts(), decimalSeparator_, report, loadFactors(), chosenSupplementaryInputs());
  } catch (...) {
    showFirstFailure(report.written);  // of what the failed run left
    rememberRun();
    throw;
  }
  showFirstFailure(report.written);
  rememberRun();
}

void WindowLogic::rememberRun() {
  lastRun_ = currentInputs();
  notices_.clear();
  for (const InputNotice& notice : inputNotices(fieldTexts(), decimalSeparator_)) notices_.push_back(notice.text);
  programText_ = view_.reportLines();
}

void WindowLogic::rememberProgramText() {
  lastRun_.reset();
  programText_ = view_.reportLines();
}

// A run that failed before clearing the report leaves what the area held.
void WindowLogic::showFirstFailure(const std::optional<std::vector<std::string>>& written) {
  view_.showReportLine(firstFailedLine(written ? *written : view_.reportLines()));
}

void WindowLogic::chooseCurrentCodeFactors(bool chosen) { currentCodeFactors_ = chosen; }

design::TableRequest WindowLogic::tableRequest(design::TableKind kind) const {
  design::TableRequest request =
      design::defaultTableRequest(kind, designSlabs(), !models_.empty(), decimalSeparator_, loadFactors());
  request.supplementary = supplementary_;
  return request;
}

LoadFactors WindowLogic::loadFactors() const {
  return currentCodeFactors_ ? currentCodeLoadFactors(decimalSeparator_) : sheetLoadFactors();
}

void WindowLogic::setDecimalSeparator(char separator) {
  if (separator == decimalSeparator_) return;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    const std::string text = view_.fieldText(field);
    const std::string rewritten = withDecimalSeparator(text, decimalSeparator_, separator);
    if (rewritten != text) view_.setFieldText(field, rewritten);
  }
  decimalSeparator_ = separator;
}

std::string WindowLogic::reportFileText() const {
  std::string text;
  for (const std::string& line : view_.reportLines()) {
    text += line;
    text += '\n';
  }
  return text;
}

FieldTexts WindowLogic::fieldTexts() const {
  FieldTexts texts;
  for (std::size_t i = 0; i < kFieldCount; ++i) texts[static_cast<Field>(i)] = view_.fieldText(static_cast<Field>(i));
  return texts;
}

std::optional<std::string> WindowLogic::applyInputs(const inputs::InputsFile& opened) {
  const inputs::InputsFile file = inputs::withHostDecimals(opened, decimalSeparator_);
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (file.fields[i]) view_.setFieldText(static_cast<Field>(i), *file.fields[i]);
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i)
    if (file.project[i]) project_.texts[i] = *file.project[i];
  if (file.supplementary) supplementary_ = *file.supplementary;
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    const auto input = static_cast<SupplementaryInput>(i);
    if (file.supplementaryInputs[i]) supplementaryInputs_[input] = *file.supplementaryInputs[i];
  }
  if (file.model) {
    const auto entry = std::find(models_.begin(), models_.end(), *file.model);
    if (entry != models_.end()) view_.chooseModel(static_cast<int>(entry - models_.begin()));
  }
  if (!file.loadFactors) return std::nullopt;
  if (const auto code = inputs::loadCodeOf(*file.loadFactors)) {
    chooseCurrentCodeFactors(*code == inputs::LoadCode::Gb55001);
    return std::nullopt;
  }
  const auto& [permanent, variable] = *file.loadFactors;
  return "输入文件的荷载分项系数 γG=" + permanent + ", γQ=" + variable +
         " 不是本窗口可选的 1.2/1.4 或 1.3/1.5，计算仍按当前选择的分项系数。";
}

inputs::InputsFile WindowLogic::currentInputs() const {
  const LoadFactors factors = loadFactors();
  const int chosen = view_.chosenModel();
  std::optional<std::string> model;
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < models_.size()) model = models_[static_cast<std::size_t>(chosen)];
  std::optional<std::string> table;
  if (!models_.empty()) table = tableFileName_;
  return inputs::completeInputsFile(fieldTexts(), project_, {factors.permanent.text, factors.variable.text},
                                    decimalSeparator_, {supplementary_, supplementaryInputs_}, model, table);
}

std::optional<inputs::FrontPage> WindowLogic::bookFrontPage() const {
  if (!lastRun_) return std::nullopt;
  inputs::FrontPage page = inputs::makeFrontPage(*lastRun_, decimalSeparator_);
  page.project = project_;  // entered before or after the run, as it stands now
  page.handEdited = view_.reportLines() != programText_;
  return page;
}

std::vector<design::DesignSlab> WindowLogic::designSlabs() const {
  return design::slabsOfModelList(table_, models_, fieldTexts(), {}, decimalSeparator_, supplementaryInputs_);
}

std::optional<SupplementaryTexts> WindowLogic::chosenSupplementaryInputs() const {
  return supplementary_ ? std::optional(supplementaryInputs_) : std::nullopt;
}

void WindowLogic::clearReport() { view_.clearReport(); }

void WindowLogic::setModelList(const std::vector<std::string>& models) {
  models_ = models;
  view_.setModelList(models_);
}

void WindowLogic::chooseEntry(int index) {
  view_.chooseModel(index >= 0 && static_cast<std::size_t>(index) < models_.size() ? index : -1);
}

void WindowLogic::runSelection() { selectModel(); }

std::string noticesEntryText(std::size_t count) {
  return count == 0 ? "输入提示…" : "输入提示（" + std::to_string(count) + " 条）…";
}

std::string noticesText(const std::vector<std::string>& notices) {
  std::string text;
  for (const std::string& notice : notices) {
    if (!text.empty()) text += '\n';
    text += "提示：" + notice;
  }
  return text;
}

std::optional<std::size_t> firstFailedLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (marksFailure(lines[i])) return i;
  return std::nullopt;
}

}  // namespace deckslab::window
