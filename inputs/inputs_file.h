#pragma once
// The inputs file (.deckslab): a slab's inputs kept to be opened again.
// UTF-8 text, one "key=value" a line; a line whose first non-blank
// character is "#" is a comment, a blank line is skipped. The key is the
// text before the first "=" (blanks around it ignored); the value is
// everything after it, exactly, so a field's text keeps its blanks. Lines end
// in "\n" or "\r\n". Keys, each at most once, every one optional:
//
//   B1 ... Ec          the fourteen fields' texts, exactly as typed
//   model              the model list entry's text   (informational: the
//   table              the profile table's file name  fields hold the numbers)
//   load_factors=G,Q   gammaG and gammaQ, each 1 to 2 with a decimal point
//   decimal_separator  the one character the texts' numbers were typed with;
//                      not given: "." (written only when it is another)
//   project_name, project_number, member, designer, checker, approver
//   supplementary=on|off  whether the block 补充验算 follows the sheet
//   ft m k P Pa Pb     the block's six inputs' texts, exactly as typed
//   concrete, deck_steel, rebar
//                      the grades chosen (material_choice.h), written only
//                      when chosen; the fields hold what they filled. Empty
//                      is no grade; any other value must be a grade's name
//   deck_spans=1|2|3, props=0|1|2, bearing, corner_radius, hogging_modulus,
//   support=steel|concrete
//                      how the deck is carried while casting (deck_layout.h):
//                      the counts, lb's, ri's and W-ef's texts as typed, and
//                      what the beams are; written only when some differ
//                      from one span without props and nothing given, so a
//                      file of the sheet's own stage is what it always was
//   continuous=1..7, top_bar_diameter, top_bar_spacing, cover, psi_q,
//   exposure=1|2a|2b|3a|3b, humidity, redistribution
//                      how the slab is supported in use (continuous_slab.h):
//                      the span count (1 按简支), the texts as typed and the
//                      environment class; the bars' and the concrete's grades
//                      are rebar and concrete above. Written only when some
//                      differ from 按简支 with nothing given
//
// A file that cannot be read (input_file.h: only a regular file of at most
// kMaxInputsFileBytes is read), is not UTF-8, or holds an unknown key, a line
// without "=", a repeated key, a value with a control byte other than the
// tab, a malformed load_factors value or a supplementary value other than on
// and off is refused whole, with a message naming the file and the line; the
// texts it quotes show control bytes as \xHH.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "inputs/material_choice.h"
#include "inputs/project_info.h"
#include "calc/supplementary_inputs.h"

namespace deckslab::inputs {

class InputsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a file holds; empty where it does not give a key.
struct InputsFile {
  std::array<std::optional<std::string>, kFieldCount> fields;
  std::optional<std::string> model;
  std::optional<std::string> table;
  std::optional<LoadFactors> loadFactors;  // texts "1.3", "1.5": always with a point
  char decimalSeparator = '.';  // of the numbers in the fields' and the block's texts
  std::array<std::optional<std::string>, kProjectItemCount> project;
  std::optional<bool> supplementary;
  std::array<std::optional<std::string>, kSupplementaryInputCount> supplementaryInputs;  // by SupplementaryInput
  std::array<std::optional<std::string>, kMaterialCount> grades;  // by Material
  // How the deck is carried while casting; each empty where not given.
  std::optional<int> deckSpans, props;
  std::optional<std::string> bearing, cornerRadius, hoggingModulus;
  std::optional<SupportMaterial> support;
  // How the slab is supported in use; each part empty where not given.
  ContinuousSlabParts continuous;

  bool operator==(const InputsFile&) const = default;
};

// Parses a file's text; `fileName` is for the messages. Throws InputsFileError.
InputsFile parseInputsFile(std::string_view text, const std::string& fileName);

// Reads and parses the file at `path`. Throws InputsFileError.
InputsFile readInputsFile(const std::string& path);

// The file's text for `file`: a comment line, then the keys it gives, in the
// order above. Throws InputsFileError for a value holding a line break or
// another control byte but the tab, which the file cannot keep.
std::string inputsFileText(const InputsFile& file);

// Writes it to `path` atomically (atomic_file.h). Throws InputsFileError or
// deckslab::Error(Output).
void saveInputsFile(const std::string& path, const InputsFile& file);

// The block 补充验算 as a host holds it: whether it is chosen, and its
// inputs, which a host keeps while the block is off.
struct SupplementaryChoice {
  bool chosen = false;
  SupplementaryTexts inputs;
};

// Everything a host has, as a file: all fourteen fields and the block's six
// inputs as typed with `decimalSeparator`, which the file records, the six
// project items, the load factors (printed with `decimalSeparator`, written
// with a point), the block's choice, and the model, table and grades, where
// there are any.
InputsFile completeInputsFile(const FieldTexts& fields, const ProjectInfo& project,
                              const LoadFactors& loadFactors, char decimalSeparator,
                              const SupplementaryChoice& supplementary, const std::optional<std::string>& model,
                              const std::optional<std::string>& table, const MaterialGrades& grades = {});

// The grades a file names; none for a key it does not give.
MaterialGrades gradesOf(const InputsFile& file);

// The layout the file gives, each part not given as DeckLayout{} has it.
DeckLayout deckLayoutOf(const InputsFile& file);
// Records `layout` in the file: every key when any part differs from
// DeckLayout{}, none otherwise.
void setDeckLayout(InputsFile& file, const DeckLayout& layout);

// The continuous slab the file gives, each part not given as ContinuousSlab{}
// has it; its grades are the file's rebar and concrete.
ContinuousSlab continuousSlabOf(const InputsFile& file);
// Records `slab` in the file: every key when any part but the grades
// differs from ContinuousSlab{}, none otherwise.
void setContinuousSlab(InputsFile& file, const ContinuousSlab& slab);

// The file as a host with `decimalSeparator` types it: each text of the
// fields and the block that reads as a number with the file's separator is
// written with the host's, so a file saved under a comma opens under a point
// with the same numbers, and the other way round. Any other text stays as it
// is; it is no number either way.
InputsFile withHostDecimals(InputsFile file, char decimalSeparator);

// The factors a file gives as a run with `decimalSeparator` prints them:
// written with that separator, but for GB 50009-2012's pair, which the
// sheet prints with a point whatever the separator (load_factors.h).
LoadFactors loadFactorsForRun(const LoadFactors& fromFile, char decimalSeparator);

// The factors of a file that gives none: the sheet's own, as a file written
// before the key existed was run with.
LoadFactors loadFactorsOf(const InputsFile& file);

}  // namespace deckslab::inputs
