#include "window/window_logic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "calc/calculation_run.h"
#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "calc/input_notices.h"
#include "calc/report_writer.h"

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
  const design::FixedInputs fixed = fixedInputs();
  design::applyModelShearBond(table_, view_.chosenModel(), decimalSeparator_, fixed, supplementaryInputs_);
  for (const SupplementaryInput input : {SupplementaryInput::m, SupplementaryInput::k})
    if (const auto i = static_cast<std::size_t>(input); !fixed[i]) setInputSource(i, InputSource::Model);
}

void WindowLogic::setSupplementaryInputs(const SupplementaryTexts& inputs) {
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    const auto input = static_cast<SupplementaryInput>(i);
    if (inputs[input] == supplementaryInputs_[input]) continue;
    supplementaryInputs_[input] = inputs[input];
    setInputSource(i, InputSource::Typed);
  }
}

// An empty text is an input not given, whoever emptied it.
void WindowLogic::setInputSource(std::size_t input, InputSource source) {
  inputSources_[input] = supplementaryInputs_[static_cast<SupplementaryInput>(input)].empty() ? InputSource::Default
                                                                                              : source;
}

design::FixedInputs WindowLogic::fixedInputs() const {
  design::FixedInputs fixed{};
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) fixed[i] = inputSources_[i] >= InputSource::InputsFile;
  return fixed;
}

std::string_view inputSourceText(InputSource source) {
  switch (source) {
    case InputSource::Model:
      return "型号表";
    case InputSource::InputsFile:
      return "输入文件";
    case InputSource::Typed:
      return "输入";
    case InputSource::Default:
      break;
  }
  return {};
}

void WindowLogic::calculate() {
  // One run, from the texts read once, writes the sheet and gives the
  // verdicts its lines are written from; the record keeps them with the
  // inputs as typed and the notices of the same values.
  const inputs::InputsFile typed = currentInputs();
  const FieldTexts texts = fieldTexts();
  const RunInputs read(texts, decimalSeparator_, chosenSupplementaryInputs());
  RunRecord run{typed, {}, inputs::noticesOf(texts, read.fields, decimalSeparator_)};
  CheckResults checks;
  ReportAreaSink report(view_);
  try {
    runCalculation(read, loadFactors(), &report, checks);
  } catch (...) {
    const std::string message = currentErrorMessage();
    if (!checks.error) checks.error = message;  // not the calculation's own: the run stopped all the same
    run.conclusions = concludeChecks(checks, decimalSeparator_);
    showFirstFailure(report.written);  // of what the failed run left
    rememberRun(run, report.written.has_value(), errorBoxText(message));
    throw;
  }
  run.conclusions = concludeChecks(checks, decimalSeparator_);
  showFirstFailure(report.written);
  rememberRun(run, true, std::nullopt);
}

void WindowLogic::rememberRun(const RunRecord& run, bool wroteReport, std::optional<std::string> error) {
  if (!wroteReport) {
    stoppedError_ = std::move(error);
    return;
  }
  lastRun_ = run;
  stoppedError_.reset();
  programText_ = view_.reportLines();
}

void WindowLogic::rememberProgramText() {
  lastRun_.reset();
  stoppedError_.reset();
  programText_ = view_.reportLines();
}

const std::vector<std::string>& WindowLogic::notices() const {
  static const std::vector<std::string> none;
  return lastRun_ ? lastRun_->notices : none;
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
  design::checkTableInputs(request);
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
    if (!file.supplementaryInputs[i]) continue;
    supplementaryInputs_[input] = *file.supplementaryInputs[i];
    setInputSource(i, InputSource::InputsFile);
  }
  std::vector<std::string> message;
  if (file.model) {
    const auto entry = std::find(models_.begin(), models_.end(), *file.model);
    const bool listed = entry != models_.end();
    view_.chooseModel(listed ? static_cast<int>(entry - models_.begin()) : -1);
    if (!listed) message.push_back("输入文件的型号 " + *file.model + " 不在型号列表中，型号列表不选任何型号。");
  }
  if (file.loadFactors) {
    if (const auto code = inputs::loadCodeOf(*file.loadFactors)) {
      chooseCurrentCodeFactors(*code == inputs::LoadCode::Gb55001);
    } else {
      const auto& [permanent, variable] = *file.loadFactors;
      message.push_back("输入文件的荷载分项系数 γG=" + permanent + ", γQ=" + variable +
                        " 不是本窗口可选的 1.2/1.4 或 1.3/1.5，计算仍按当前选择的分项系数。");
    }
  }
  if (message.empty()) return std::nullopt;
  std::string text = message.front();
  for (std::size_t i = 1; i < message.size(); ++i) text += "\n" + message[i];
  return text;
}

std::optional<std::string> WindowLogic::chosenModelName() const {
  const int chosen = view_.chosenModel();
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= models_.size()) return std::nullopt;
  return models_[static_cast<std::size_t>(chosen)];
}

bool WindowLogic::fieldsHoldChosenModel() const {
  return chosenModelName() && design::fieldsHoldModel(table_, view_.chosenModel(), decimalSeparator_, fieldTexts());
}

inputs::InputsFile WindowLogic::currentInputs() const {
  const LoadFactors factors = loadFactors();
  const std::optional<std::string> model = fieldsHoldChosenModel() ? chosenModelName() : std::nullopt;
  std::optional<std::string> table;
  if (!models_.empty()) table = tableFileName_;
  return inputs::completeInputsFile(fieldTexts(), project_, {factors.permanent.text, factors.variable.text},
                                    decimalSeparator_, {supplementary_, supplementaryInputs_}, model, table);
}

namespace {

// What decides the run: everything but the project block, which only heads
// the book and may be filled in after the run.
inputs::InputsFile withoutProject(inputs::InputsFile file) {
  file.project = {};
  return file;
}

}  // namespace

std::optional<inputs::FrontPage> WindowLogic::bookFrontPage() const {
  if (!lastRun_) return std::nullopt;
  inputs::FrontPage page =
      inputs::frontPageOfRun(lastRun_->inputs, decimalSeparator_, lastRun_->conclusions, lastRun_->notices);
  page.project = project_;  // entered before or after the run, as it stands now
  page.handEdited = view_.reportLines() != programText_;
  const bool changed = withoutProject(currentInputs()) != withoutProject(lastRun_->inputs);
  if (changed) page.staleNote = std::string(inputs::kInputsChangedNote);
  if (stoppedError_) {
    const std::string stopped = "最近一次计算中止：" + *stoppedError_;
    page.staleNote = page.staleNote ? *page.staleNote + "（" + stopped + "）" : stopped;
  }
  return page;
}

// The block's m and k as it holds them: a value typed or taken from an
// inputs file is fixed for every model of the table, as an option is on the
// command line; one the chosen model brought lets each model bring its own.
std::vector<design::DesignSlab> WindowLogic::designSlabs() const {
  return design::slabsOfModelList(table_, models_, fieldTexts(), {}, decimalSeparator_, supplementaryInputs_,
                                  fixedInputs());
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

std::string noticesLabelText(std::size_t count) {
  return count == 0 ? std::string() : "本次计算有 " + std::to_string(count) + " 条输入提示，须核对（点击查看）";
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
