#include "window_logic.h"

#include <utility>

#include "calculation_run.h"
#include "field_text.h"
#include "report_writer.h"
#include "table_format.h"
#include "table_search.h"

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

// `text` with the separator `from` as `to`, when it reads as a number with
// `from`; otherwise as it is.
std::string withSeparator(const std::string& text, char from, char to) {
  try {
    parseFieldText(text, from);
  } catch (const Error&) {
    return text;
  }
  std::string rewritten = text;
  for (char& c : rewritten)
    if (c == from) c = to;
  return rewritten;
}

}  // namespace

WindowLogic::WindowLogic(WindowView& view, SectionTable& table, char decimalSeparator)
    : view_(view), table_(table), decimalSeparator_(decimalSeparator) {}

void WindowLogic::loadProfileTable(const std::filesystem::path& file) {
  try {
    loadSectionTable(file, decimalSeparator_, table_, *this);
  } catch (const TableLoadError& e) {
    view_.appendReportLines(e.namesRead());
    throw;
  }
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
    throw;
  }
  showFirstFailure(report.written);
}

// A run that failed before clearing the report leaves what the area held.
void WindowLogic::showFirstFailure(const std::optional<std::vector<std::string>>& written) {
  view_.showReportLine(firstFailedLine(written ? *written : view_.reportLines()));
}

void WindowLogic::writeSpanTable() {
  design::SpanTableOptions options;
  options.decimalSeparator = decimalSeparator_;
  options.factors = loadFactors();
  options.supplementary = supplementary_;
  const auto rows = design::spanTable(designSlabs(), options);
  view_.setReportText(design::formatSpanTable(rows, design::TableFormat::Text, decimalSeparator_));
}

void WindowLogic::writeLoadTable() {
  design::LoadTableOptions options;
  options.decimalSeparator = decimalSeparator_;
  options.factors = loadFactors();
  options.supplementary = supplementary_;
  const auto rows = design::loadTable(designSlabs(), options);
  view_.setReportText(design::formatLoadTable(rows, design::TableFormat::Text, decimalSeparator_));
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
    const std::string rewritten = withSeparator(text, decimalSeparator_, separator);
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

std::optional<std::size_t> firstFailedLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (marksFailure(lines[i])) return i;
  return std::nullopt;
}

}  // namespace deckslab::window
