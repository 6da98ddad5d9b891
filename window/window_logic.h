#pragma once
// WindowLogic: what the window does, written once for every face that shows
// it -- the Qt window (desktop/form203) and the web page (web/bindings.cpp).
//
// A face builds its controls, implements WindowView (window_view.h) over them,
// and makes each of its handlers one call of the logic, inside the face's own
// exception guard:
//
//   creation                          readSettings(), then start()
//   first show                        start()
//   载入表格                           loadProfileTable(file)
//   a choice in the model list        selectModel()
//   计算                              calculate()
//   最大跨度表, 最大活荷载表            tableRequest(kind), for the face's table view
//   the load-factor entry             chooseLoadCode(checked ? Gb55001 : Gb50009)
//   the 补充验算 entry                  chooseSupplementary(checked)
//   the decimal-comma entry           setDecimalSeparator(',' or '.')
//   计算书信息…                        project(), setProject(project)
//   材料…                              materialGrades(), chooseMaterials(grades)
//   支承与配筋…                        supportsDialog(logic), applySupportsDialog(logic, groups)
//                                     (supports_dialog.h), over deckLayout(), chooseDeckLayout(layout),
//                                     continuousSlab(), chooseContinuousSlab(slab)
//   打开输入…                          applyInputs(readInputsFile(...))
//   保存输入…                          saveInputsFile(..., currentInputs())
//   输入提示…, the label under the report notices(), noticesEntryText(), noticesLabelText(), noticesText()
//   打印…, 导出PDF…                    bookFrontPage()
//
// A handler ends at its first error, which it throws (deckslab::Error, or any
// exception); what it changed before the throw stays changed, and the face's
// guard shows the message in the face's error box. The logic keeps the state
// the window works with: the profile table and its model list, the decimal
// separator, the chosen load factors, the project block, how the deck is
// carried while casting, how the slab is supported in use, and what the last
// run wrote, read and noticed, for the book's first page. The texts live in the face's controls,
// where the user edits them; the logic reads them when a handler needs them.
//
// To give the window something new: state and a handler here, the texts it
// moves in WindowView, and one call from each face.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/conclusions.h"
#include "design/design_slab.h"
#include "calc/fields.h"
#include "inputs/front_page.h"
#include "inputs/inputs_file.h"
#include "inputs/material_choice.h"
#include "calc/load_factors.h"
#include "inputs/project_info.h"
#include "profiles/section_table.h"
#include "calc/supplementary_inputs.h"
#include "design/table_matrix.h"
#include "window/settings_store.h"
#include "window/window_view.h"

namespace deckslab::window {

// What a run was made from and what it found, taken when it ran: the inputs
// as typed (the project and the deck's supports included), its conclusions
// and its notices. Every output about the report reads this, never the
// window as it stands.
struct RunRecord {
  inputs::InputsFile inputs;
  Conclusions conclusions;
  std::vector<std::string> notices;
};

// Where an input's text came from, in rising precedence: a later source
// never replaces a higher one. Grade: filled by the concrete grade chosen
// in 材料…, a choice the engineer made after any file was opened.
enum class InputSource { Default, Model, InputsFile, Grade, Typed };
// What the block's dialog says beside an input: 型号表, 输入文件, 材料牌号,
// 输入; empty for the default.
std::string_view inputSourceText(InputSource source);

// The profile table the program reads from its working directory, at
// start-up and on 载入表格.
inline constexpr char kProfileTableFile[] = "SECTION.TXT";

// A choice kept in the settings store: its name there and its words.
struct SavedChoice;

class WindowLogic {
 public:
  // `table` is the program's profile table, and `settings` the store of the
  // choices kept between sessions, both outliving the logic;
  // `decimalSeparator` reads and writes every number.
  WindowLogic(WindowView& view, SectionTable& table, SettingsStore& settings, char decimalSeparator);

  // The choices kept between sessions -- the load code and the block
  // 补充验算 -- as the store holds them. A value counts only as the exact
  // "true" or "false" the logic writes; anything else, or a store that
  // cannot be read, leaves that choice's default, and once every choice is
  // read, throws SettingsStoreError saying so, a line for each.
  void readSettings();

  // The start-up load: kProfileTableFile, as loadProfileTable loads it. A
  // face calls it twice, when its window is created and when it is first
  // shown, so a table that fails says so once for each.
  void start();
  // Loads a profile table (section_table.h), then, in the order the user
  // sees it: the report is emptied, the list shows the models, the first is
  // chosen (none for an empty list) and its numbers fill the deck fields. A
  // load that fails after opening the file leaves the names it read as new
  // report lines, and the list, choice and fields as they were.
  void loadProfileTable(const std::filesystem::path& file);
  // The chosen model's numbers into the six deck fields; nothing when the
  // choice has no row (a failed reload can leave the list longer than the
  // table).
  void selectModel();
  // The calculation sheet into the report area, then the first failed check
  // (or the top) in view. A run that fails leaves the lines it wrote before
  // the failure, the first failure among them in view.
  // Either way the run is remembered: its inputs and notices, and the text
  // it left, against which a hand edit is told (bookFrontPage).
  void calculate();
  // What a table window computes: every listed model (or the fields' own
  // section) with the fields' texts, the chosen factors and the default
  // lists (design/table_matrix.h); the block's m and k as the block holds
  // them (designSlabs). Throws design::TableInputError, naming it, for a
  // field the table would hold fixed that is not a number: no table opens.
  design::TableRequest tableRequest(design::TableKind kind) const;

  // The load code whose factors the design loads take from the next run
  // on: GB 50009-2012's 1.2 and 1.4, the sheet's own, at first. Kept in the
  // store for later sessions; a choice that cannot be kept still holds for
  // this one, and SettingsStoreError says it will not be kept.
  void chooseLoadCode(LoadCode code);
  LoadCode loadCode() const { return loadCode_; }

  // The supplementary block (supplementary_checks.h) after the sheet, and its
  // checks in the tables, from the next run on (true); off at first. Kept
  // as the load code is.
  void chooseSupplementary(bool chosen);
  bool supplementaryChosen() const { return supplementary_; }
  // The block's inputs, as its dialog edits them. Each keeps where its text
  // came from; an input the engineer typed or an inputs file gave stays
  // until the engineer changes it, while choosing a model replaces m and k
  // that came from the previous model or the default with its own (empty
  // when the table has none).
  const SupplementaryTexts& supplementaryInputs() const { return supplementaryInputs_; }
  // Inputs whose text changes count as typed from now on; one emptied is
  // not given, and a model may fill it again.
  void setSupplementaryInputs(const SupplementaryTexts& inputs);
  InputSource supplementaryInputSource(SupplementaryInput input) const {
    return inputSources_[static_cast<std::size_t>(input)];
  }
  // The chosen code's factors, printed with the window's separator.
  LoadFactors loadFactors() const { return loadCodeFactors(loadCode_, decimalSeparator_); }

  // Reads and writes numbers with `separator` from now on. A field, an
  // input of the block or a text of the deck's supports that reads as a
  // number with the old one is rewritten with the new one, so what the user
  // typed still reads.
  void setDecimalSeparator(char separator);
  char decimalSeparator() const { return decimalSeparator_; }

  // The report as a text file holds it: UTF-8, each line ended by "\n".
  std::string reportFileText() const;

  const std::vector<std::string>& models() const { return models_; }
  FieldTexts fieldTexts() const;

  // The grades of 材料… (material_choice.h), none at first. Each grade that
  // differs from the one held fills its fields as it is taken: the
  // concrete's fc and Ec and the block's ft (marked 材料牌号), the deck
  // steel's fa at the TK the field holds now; the rebar's is only held.
  // Choosing a grade already held fills nothing, so a field edited since
  // stays edited, and an empty name drops the grade and leaves its fields.
  // A deck steel grade that TK refuses is not taken: the others are, and
  // MaterialChoiceError then says why.
  //
  // Choosing a model changes TK, so it checks the deck steel grade again:
  // fa that held the grade's strength for the old TK takes the one for the
  // new TK, fa typed over it stays; a TK outside the grade's rows drops the
  // grade, leaves fa as it is and throws MaterialChoiceError saying so,
  // after the model's numbers are in.
  const inputs::MaterialGrades& materialGrades() const { return grades_; }
  void chooseMaterials(const inputs::MaterialGrades& grades);

  // How the deck is carried while the concrete is cast (calc/deck_layout.h),
  // for the next run and the tables: one span without props -- the sheet's
  // own construction stage -- at first. The counts and the support are as
  // chosen; lb and ri are texts, kept as typed as the block's inputs are: a
  // text that is no number stops the next 计算 (or opens no table) with a
  // message naming it, before the report changes. No model ever changes
  // them. The hogging modulus W-ef is the chosen model's column 13, empty
  // (the gross section) where it has none, unless an inputs file gave one:
  // precedence default < model < inputs file, as for m and k; it is shown,
  // never typed.
  const DeckLayout& deckLayout() const { return layout_; }
  // Takes `layout` but its hogging modulus: the one held stays.
  void chooseDeckLayout(const DeckLayout& layout);
  InputSource hoggingModulusSource() const { return hoggingSource_; }

  // How the slab is supported in use (calc/continuous_slab.h), for the next
  // run and the tables: 按简支 -- the sheet's own use stage -- at first. Its
  // texts are kept as typed, as lb and ri are: one that is no number, or out
  // of its range, stops the next 计算 (or opens no table) with
  // readContinuousSlab's message, before the report changes. The bars' and
  // the concrete's grades are always those of 材料…, never held here.
  ContinuousSlab continuousSlab() const;
  // Takes `slab` but its grades.
  void chooseContinuousSlab(const ContinuousSlab& slab);

  // The project block of the book's first page, kept with the inputs.
  const inputs::ProjectInfo& project() const { return project_; }
  void setProject(const inputs::ProjectInfo& project) { project_ = project; }

  // An opened inputs file: the fields take its texts exactly, but for the
  // decimal separator of their numbers, which becomes the window's; its model is
  // chosen in the list without running the selection, which would overwrite
  // six of them (and m and k); its project items, load factors, the block's
  // choice and inputs, the deck's supports and the slab's support in use
  // are taken. A key the file does not give leaves what it would set as it
  // is, but for a file that gives the span L and nothing of the supports:
  // its deck is the single span and its slab simply supported, as every
  // file was before there was a choice. A model the list does not hold leaves the list with
  // no choice, and a pair of factors other than the two this window offers
  // leaves the choice of factors as it is; each gives a line of the message
  // that says so, for the face to show. The file's grades are taken as they
  // stand, each filling only what the file does not give; a grade the file
  // does not name stays while the file gives none of the fields it fills. A choice taken from the file is kept
  // in the store as one the user made; one that cannot be kept is a line of
  // the message too.
  std::optional<std::string> applyInputs(const inputs::InputsFile& file);
  // Everything the window holds, as an inputs file. It names the chosen
  // model only while the six deck fields hold that model's numbers. A single
  // span with nothing given but the model's own W-ef records no supports, as
  // the file always was for the sheet's own stage.
  inputs::InputsFile currentInputs() const;

  // The input notices of the run that wrote the report; none before.
  const std::vector<std::string>& notices() const;
  // The first page of a book of the report, made from the record of the run
  // that wrote it, never computed again; none when the report holds no run's
  // sheet. Marked hand-edited when the report's text differs from what the
  // program last wrote, and stale when the window's inputs are no longer the
  // run's or a later run stopped before writing.
  std::optional<inputs::FrontPage> bookFrontPage() const;

 private:
  std::vector<design::DesignSlab> designSlabs() const;
  std::optional<SupplementaryTexts> chosenSupplementaryInputs() const;
  // The chosen list entry's text; none when nothing is chosen.
  std::optional<std::string> chosenModelName() const;
  // Whether the six deck fields read as the chosen model's numbers.
  bool fieldsHoldChosenModel() const;
  // The block's inputs a model does not replace.
  design::FixedInputs fixedInputs() const;
  void setInputSource(std::size_t input, InputSource source);
  // Fills from `grades` what `kept` does not hold, through the view, and
  // marks an ft it fills as the grade's. Throws as fillFromGrades does,
  // before anything changes.
  void fillFromGrades(const inputs::MaterialGrades& grades, const inputs::GradeTargets& kept);
  // applyInputs' part for the grades; a deck steel grade the fields' TK
  // refuses is a line of `message`.
  void applyFileGrades(const inputs::InputsFile& file, std::vector<std::string>& message);
  // applyInputs' part for the deck's supports, once the file's model is chosen.
  void applyFileLayout(const inputs::InputsFile& file);
  // applyInputs' part for how the slab is supported in use.
  void applyFileContinuousSlab(const inputs::InputsFile& file);
  // W-ef of list entry `entry` (-1: the first line, as the selection reads
  // it) unless one was given: an inputs file's or a typed one stays.
  void followModelHoggingModulus(int entry);
  // The layout as a run reads it and an inputs file records it.
  DeckLayout layoutToRecord() const;
  // Keeps `chosen` under the choice's name; throws SettingsStoreError with
  // the choice's own words when it cannot.
  void keepChoice(const SavedChoice& choice, bool chosen);
  void showFirstFailure(const std::optional<std::vector<std::string>>& written);
  // After a run: a run that cleared the report is the new record, even one
  // that stopped half-way; one that stopped before leaves the record and
  // its own message.
  void rememberRun(const RunRecord& run, bool wroteReport, std::optional<std::string> error);
  // After the program changed the report's text into something else than
  // a run's sheet (a table load empties it, or adds the names it read).
  void rememberProgramText();

  // What a successful load shows: see loadProfileTable.
  void showLoadedModels(std::vector<std::string> models);

  WindowView& view_;
  SectionTable& table_;
  SettingsStore& settings_;
  char decimalSeparator_;
  LoadCode loadCode_ = LoadCode::Gb50009;
  bool supplementary_ = false;
  SupplementaryTexts supplementaryInputs_;
  std::array<InputSource, kSupplementaryInputCount> inputSources_{};
  inputs::MaterialGrades grades_;
  DeckLayout layout_;
  ContinuousSlab continuous_;  // its grades always empty: 材料…'s are grades_
  InputSource hoggingSource_ = InputSource::Default;
  std::vector<std::string> models_;
  std::string tableFileName_;  // of the last load
  inputs::ProjectInfo project_;
  std::optional<RunRecord> lastRun_;           // of the run whose text is the report
  std::optional<std::string> stoppedError_;    // of a later run that stopped before writing
  std::vector<std::string> programText_;       // the report's lines as the program last wrote them
};

// The notices entry's text: 输入提示…, with the count when there are any.
std::string noticesEntryText(std::size_t count);
// The notices one a line, each after "提示：".
std::string noticesText(const std::vector<std::string>& notices);
// The line under the report area that counts the notices of the run that
// wrote it and opens their list when clicked; empty (hidden) for none.
std::string noticesLabelText(std::size_t count);

// The index of the first line that marks a failed check, if any.
std::optional<std::size_t> firstFailedLine(const std::vector<std::string>& lines);

}  // namespace deckslab::window
