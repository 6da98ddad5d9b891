#include "window/window_logic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "calc/calculation_run.h"
#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "calc/input_notices.h"
#include "calc/report_writer.h"
#include "numeric/plain_text.h"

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

// The names are those of the desktop's settings file, which users already
// have; the page maps them to its own keys.
struct SavedChoice {
  const char* name;
  const char* fallback;  // what a value that does not count leaves
  const char* unsaved;   // what a choice that cannot be kept does
};

namespace {

constexpr SavedChoice kLoadCodeChoice{"loadFactors/gb55001", "荷载分项系数取默认的 1.2/1.4",
                                      "所选的荷载分项系数在本次运行中有效，下次启动时不会保留"};
constexpr SavedChoice kSupplementaryChoice{"report/supplementary", "补充验算取默认的不验算",
                                           "补充验算的选择在本次运行中有效，下次启动时不会保留"};

// The stored choice, or none when nothing counts, with the problem added.
// Only the exact "true" and "false" that keepChoice writes count: a store
// edited by hand says what it holds rather than being guessed at.
std::optional<bool> storedChoice(const SettingsStore& settings, const SavedChoice& choice,
                                 std::vector<std::string>& problems) {
  std::optional<std::string> value;
  try {
    value = settings.read(choice.name);
  } catch (const SettingsStoreError& e) {
    problems.push_back(std::string(e.what()) + "，" + choice.fallback);
    return std::nullopt;
  }
  if (!value) return std::nullopt;
  if (*value == "true" || *value == "false") return *value == "true";
  problems.push_back(settings.place() + "中 " + choice.name + " 的值“" + visibleText(*value) +
                     "”无效（应为 true 或 false），" + choice.fallback);
  return std::nullopt;
}

}  // namespace

WindowLogic::WindowLogic(WindowView& view, SectionTable& table, SettingsStore& settings, char decimalSeparator)
    : view_(view), table_(table), settings_(settings), decimalSeparator_(decimalSeparator) {}

void WindowLogic::readSettings() {
  std::vector<std::string> problems;
  const std::optional<bool> currentCode = storedChoice(settings_, kLoadCodeChoice, problems);
  loadCode_ = currentCode.value_or(false) ? LoadCode::Gb55001 : LoadCode::Gb50009;
  supplementary_ = storedChoice(settings_, kSupplementaryChoice, problems).value_or(false);
  if (problems.empty()) return;
  std::string message = problems.front();
  for (std::size_t i = 1; i < problems.size(); ++i) message += "\n" + problems[i];
  throw SettingsStoreError(message);
}

void WindowLogic::keepChoice(const SavedChoice& choice, bool chosen) {
  try {
    settings_.write(choice.name, chosen ? "true" : "false");
  } catch (const SettingsStoreError& e) {
    throw SettingsStoreError(std::string(e.what()) + "：" + choice.unsaved);
  }
}

void WindowLogic::chooseLoadCode(LoadCode code) {
  loadCode_ = code;
  keepChoice(kLoadCodeChoice, code == LoadCode::Gb55001);
}

void WindowLogic::chooseSupplementary(bool chosen) {
  supplementary_ = chosen;
  keepChoice(kSupplementaryChoice, chosen);
}

void WindowLogic::start() { loadProfileTable(kProfileTableFile); }

void WindowLogic::loadProfileTable(const std::filesystem::path& file) {
  try {
    showLoadedModels(loadSectionTable(file, table_));
  } catch (const inputs::MaterialChoiceError&) {
    // The table is loaded; only the first model's TK dropped the grade.
    tableFileName_ = file.filename().string();
    rememberProgramText();
    throw;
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

void WindowLogic::showLoadedModels(std::vector<std::string> models) {
  view_.clearReport();
  models_ = std::move(models);
  view_.setModelList(models_);
  view_.chooseModel(models_.empty() ? -1 : 0);
  selectModel();
}

void WindowLogic::selectModel() {
  const auto texts = selectionTexts(table_, view_.chosenModel(), decimalSeparator_);
  if (!texts) return;
  // Asked before the model changes TK: an fa the grade gave follows the new
  // thickness, one typed over it stays.
  const std::string steel = grades_[inputs::Material::DeckSteel];
  const bool faFollowsGrade =
      !steel.empty() && inputs::faHoldsGradeStrength(steel, fieldTexts(), decimalSeparator_);
  for (std::size_t i = 0; i < kModelFields.size(); ++i) view_.setFieldText(kModelFields[i], (*texts)[i]);
  followModelHoggingModulus(view_.chosenModel());
  const design::FixedInputs fixed = fixedInputs();
  design::applyModelShearBond(table_, view_.chosenModel(), decimalSeparator_, fixed, supplementaryInputs_);
  for (const SupplementaryInput input : {SupplementaryInput::m, SupplementaryInput::k})
    if (const auto i = static_cast<std::size_t>(input); !fixed[i]) setInputSource(i, InputSource::Model);
  if (steel.empty()) return;
  if (const std::string refusal = inputs::deckSteelRefusal(steel, fieldTexts(), decimalSeparator_); !refusal.empty()) {
    grades_[inputs::Material::DeckSteel].clear();
    throw inputs::MaterialChoiceError(refusal + "：已取消压型钢板钢材牌号 " + steel + "，fa 保持 " +
                                      view_.fieldText(Field::fa));
  }
  if (!faFollowsGrade) return;
  inputs::MaterialGrades steelOnly;
  steelOnly[inputs::Material::DeckSteel] = steel;
  fillFromGrades(steelOnly, {});
}

void WindowLogic::chooseMaterials(const inputs::MaterialGrades& grades) {
  inputs::MaterialGrades changed;
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i) {
    const auto material = static_cast<inputs::Material>(i);
    inputs::checkGradeName(material, grades[material]);
    if (grades[material] != grades_[material]) changed[material] = grades[material];
  }
  std::string refusal;
  std::string& steel = changed[inputs::Material::DeckSteel];
  if (!steel.empty()) refusal = inputs::deckSteelRefusal(steel, fieldTexts(), decimalSeparator_);
  const std::string refused = refusal.empty() ? std::string() : std::exchange(steel, std::string());
  fillFromGrades(changed, {});
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i)
    if (const auto material = static_cast<inputs::Material>(i); material != inputs::Material::DeckSteel || refused.empty())
      grades_[material] = grades[material];
  if (!refused.empty()) throw inputs::MaterialChoiceError("压型钢板钢材牌号 " + refused + " 未选用：" + refusal);
}

void WindowLogic::fillFromGrades(const inputs::MaterialGrades& grades, const inputs::GradeTargets& kept) {
  FieldTexts fields = fieldTexts();
  constexpr auto ft = static_cast<std::size_t>(SupplementaryInput::ft);
  std::string ftText = supplementaryInputs_[SupplementaryInput::ft];
  inputs::fillFromGrades(grades, fields, ftText, kept, decimalSeparator_);
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (const auto field = static_cast<Field>(i); fields[field] != view_.fieldText(field))
      view_.setFieldText(field, fields[field]);
  if (grades[inputs::Material::Concrete].empty() || kept[static_cast<std::size_t>(inputs::GradeTarget::ft)]) return;
  supplementaryInputs_[SupplementaryInput::ft] = ftText;
  setInputSource(ft, InputSource::Grade);
}

void WindowLogic::setSupplementaryInputs(const SupplementaryTexts& inputs) {
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    const auto input = static_cast<SupplementaryInput>(i);
    if (inputs[input] == supplementaryInputs_[input]) continue;
    supplementaryInputs_[input] = inputs[input];
    setInputSource(i, InputSource::Typed);
  }
}

void WindowLogic::chooseDeckLayout(const DeckLayout& layout) {
  DeckLayout chosen = layout;
  chosen.hoggingModulus = layout_.hoggingModulus;
  layout_ = std::move(chosen);
}

ContinuousSlab WindowLogic::continuousSlab() const { return inputs::withMaterialGrades(continuous_, grades_); }

void WindowLogic::chooseContinuousSlab(const ContinuousSlab& slab) {
  continuous_ = inputs::withMaterialGrades(slab, {});
}

void WindowLogic::followModelHoggingModulus(int entry) {
  if (hoggingSource_ >= InputSource::InputsFile) return;
  layout_.hoggingModulus = design::modelHoggingModulus(table_, entry, decimalSeparator_);
  hoggingSource_ = layout_.hoggingModulus.empty() ? InputSource::Default : InputSource::Model;
}

// The model's W-ef only serves the deck over a support: with the single
// span and nothing else given it is no choice the engineer made, and a file
// of the sheet's own stage stays what it always was.
DeckLayout WindowLogic::layoutToRecord() const {
  DeckLayout layout = layout_;
  if (hoggingSource_ == InputSource::Model) {
    DeckLayout withoutModulus = layout;
    withoutModulus.hoggingModulus.clear();
    if (withoutModulus == DeckLayout{}) return withoutModulus;
  }
  return layout;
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
    case InputSource::Grade:
      return "材料牌号";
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
  RunInputs read(texts, decimalSeparator_, chosenSupplementaryInputs());
  read.setDeckLayout(layoutToRecord());
  read.setContinuousSlab(continuousSlab());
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

design::TableRequest WindowLogic::tableRequest(design::TableKind kind) const {
  design::TableRequest request =
      design::defaultTableRequest(kind, designSlabs(), !models_.empty(), decimalSeparator_, loadFactors());
  request.supplementary = supplementary_;
  // It also reads the slabs' layout and continuous slab: a text of theirs
  // that is no number is named here, as 计算 names it.
  design::checkTableInputs(request);
  return request;
}

void WindowLogic::setDecimalSeparator(char separator) {
  if (separator == decimalSeparator_) return;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    const std::string text = view_.fieldText(field);
    const std::string rewritten = withDecimalSeparator(text, decimalSeparator_, separator);
    if (rewritten != text) view_.setFieldText(field, rewritten);
  }
  // The texts the window does not show are the user's too: the block's
  // inputs, the deck's supports and the slab's top bars.
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    std::string& text = supplementaryInputs_[static_cast<SupplementaryInput>(i)];
    text = withDecimalSeparator(std::move(text), decimalSeparator_, separator);
  }
  for (std::string* text : {&layout_.bearing, &layout_.cornerRadius, &layout_.hoggingModulus, &continuous_.barDiameter,
                            &continuous_.barSpacing, &continuous_.cover, &continuous_.psiQ, &continuous_.humidity,
                            &continuous_.redistribution})
    *text = withDecimalSeparator(std::move(*text), decimalSeparator_, separator);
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
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    const auto input = static_cast<SupplementaryInput>(i);
    if (!file.supplementaryInputs[i]) continue;
    supplementaryInputs_[input] = *file.supplementaryInputs[i];
    setInputSource(i, InputSource::InputsFile);
  }
  std::vector<std::string> message;
  applyFileGrades(file, message);
  if (file.model) {
    const auto entry = std::find(models_.begin(), models_.end(), *file.model);
    const bool listed = entry != models_.end();
    view_.chooseModel(listed ? static_cast<int>(entry - models_.begin()) : -1);
    if (!listed) message.push_back("输入文件的型号 " + *file.model + " 不在型号列表中，型号列表不选任何型号。");
  }
  applyFileLayout(file);
  applyFileContinuousSlab(file);
  // A choice the file changes is kept as one the user made; one the store
  // refuses is taken all the same, and said with the rest.
  const auto keep = [&](const SavedChoice& choice, bool chosen) {
    try {
      keepChoice(choice, chosen);
    } catch (const SettingsStoreError& e) {
      message.push_back(std::string(e.what()) + "。");
    }
  };
  if (file.supplementary && *file.supplementary != supplementary_) {
    supplementary_ = *file.supplementary;
    keep(kSupplementaryChoice, supplementary_);
  }
  if (file.loadFactors) {
    if (const auto code = loadCodeOf(*file.loadFactors)) {
      if (*code != loadCode_) {
        loadCode_ = *code;
        keep(kLoadCodeChoice, loadCode_ == LoadCode::Gb55001);
      }
    } else {
      const auto& [permanent, variable] = *file.loadFactors;
      message.push_back("输入文件的荷载分项系数 γG=" + permanent.text + ", γQ=" + variable.text +
                        " 不是本窗口可选的 1.2/1.4 或 1.3/1.5，计算仍按当前选择的分项系数。");
    }
  }
  if (message.empty()) return std::nullopt;
  std::string text = message.front();
  for (std::size_t i = 1; i < message.size(); ++i) text += "\n" + message[i];
  return text;
}

// The file's fields are exact; its grades fill only what it does not give,
// and a grade it does not name is dropped once its fields are the file's.
void WindowLogic::applyFileGrades(const inputs::InputsFile& file, std::vector<std::string>& message) {
  inputs::GradeTargets given{};
  for (const inputs::GradeTarget target : {inputs::GradeTarget::fc, inputs::GradeTarget::Ec, inputs::GradeTarget::fa})
    given[static_cast<std::size_t>(target)] = file.fields[static_cast<std::size_t>(*inputs::targetField(target))].has_value();
  given[static_cast<std::size_t>(inputs::GradeTarget::ft)] =
      file.supplementaryInputs[static_cast<std::size_t>(SupplementaryInput::ft)].has_value();
  inputs::MaterialGrades taken = grades_;
  const inputs::MaterialGrades named = inputs::gradesOf(file);
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i) {
    const auto material = static_cast<inputs::Material>(i);
    const std::vector<Field> filled = inputs::filledFields(material);
    const bool fieldsGiven = std::any_of(filled.begin(), filled.end(),
                                         [&](Field f) { return file.fields[static_cast<std::size_t>(f)].has_value(); });
    if (file.grades[i] || fieldsGiven) taken[material] = named[material];
  }
  inputs::MaterialGrades filling = named;
  std::string& steel = filling[inputs::Material::DeckSteel];
  if (!steel.empty() && !given[static_cast<std::size_t>(inputs::GradeTarget::fa)]) {
    if (const std::string refusal = inputs::deckSteelRefusal(steel, fieldTexts(), decimalSeparator_); !refusal.empty()) {
      message.push_back("输入文件的压型钢板钢材牌号 " + steel + " 未选用：" + refusal + "。");
      taken[inputs::Material::DeckSteel].clear();
      steel.clear();
    }
  }
  fillFromGrades(filling, given);
  grades_ = taken;
}

void WindowLogic::applyFileLayout(const inputs::InputsFile& file) {
  const bool givesLayout =
      file.deckSpans || file.props || file.bearing || file.cornerRadius || file.hoggingModulus || file.support;
  bool followModel = file.model.has_value();
  if (givesLayout) {
    if (file.deckSpans) layout_.deckSpans = *file.deckSpans;
    if (file.props) layout_.props = *file.props;
    if (file.bearing) layout_.bearing = *file.bearing;
    if (file.cornerRadius) layout_.cornerRadius = *file.cornerRadius;
    if (file.support) layout_.support = *file.support;
  } else if (file.fields[static_cast<std::size_t>(Field::L)]) {
    layout_ = DeckLayout{};  // the span of a file that says nothing of supports is the sheet's single span
    hoggingSource_ = InputSource::Default;
    followModel = true;
  }
  if (file.hoggingModulus) {
    layout_.hoggingModulus = *file.hoggingModulus;
    hoggingSource_ = layout_.hoggingModulus.empty() ? InputSource::Default : InputSource::InputsFile;
    return;
  }
  // The model the file chose brings its W-ef, one the list lacks none,
  // unless an earlier file gave one.
  if (!followModel || hoggingSource_ >= InputSource::InputsFile) return;
  layout_.hoggingModulus.clear();
  hoggingSource_ = InputSource::Default;
  if (chosenModelName()) followModelHoggingModulus(view_.chosenModel());
}

void WindowLogic::applyFileContinuousSlab(const inputs::InputsFile& file) {
  if (file.continuous.any())
    file.continuous.applyTo(continuous_);
  else if (file.fields[static_cast<std::size_t>(Field::L)])
    continuous_ = ContinuousSlab{};  // as the deck's layout: a file that says nothing of it is the sheet's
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
  const std::optional<std::string> model = fieldsHoldChosenModel() ? chosenModelName() : std::nullopt;
  std::optional<std::string> table;
  if (!models_.empty()) table = tableFileName_;
  inputs::InputsFile file = inputs::completeInputsFile(fieldTexts(), project_, loadFactors(), decimalSeparator_,
                                                       {supplementary_, supplementaryInputs_}, model, table, grades_);
  inputs::setDeckLayout(file, layoutToRecord());
  inputs::setContinuousSlab(file, continuous_);
  return file;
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
// The deck is carried alike in every row; its W-ef, as m and k, is each
// model's own unless one was given.
std::vector<design::DesignSlab> WindowLogic::designSlabs() const {
  std::vector<design::DesignSlab> slabs = design::slabsOfModelList(
      table_, models_, fieldTexts(), {}, decimalSeparator_, supplementaryInputs_, fixedInputs());
  const bool ownModulus = hoggingSource_ < InputSource::InputsFile && !models_.empty();
  const ContinuousSlab continuous = continuousSlab();
  for (std::size_t entry = 0; entry < slabs.size(); ++entry) {
    slabs[entry].layout = layout_;
    slabs[entry].continuous = continuous;
    if (ownModulus)
      slabs[entry].layout.hoggingModulus = design::modelHoggingModulus(table_, static_cast<int>(entry), decimalSeparator_);
  }
  return slabs;
}

std::optional<SupplementaryTexts> WindowLogic::chosenSupplementaryInputs() const {
  return supplementary_ ? std::optional(supplementaryInputs_) : std::nullopt;
}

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
