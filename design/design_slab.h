#pragma once
// The slabs a table or a batch works on: the fourteen field texts of each,
// put together in one order of precedence everywhere, as the sheet has it --
// the window's default texts < the model's numbers < field options given on
// the command line < a batch row's own cells.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "calc/fields.h"
#include "profiles/section_table.h"
#include "calc/supplementary_inputs.h"

namespace deckslab::design {

// Fields the caller has fixed (options given on the command line): a model's
// numbers do not replace them.
using FixedFields = std::array<bool, kFieldCount>;
// The same for the supplementary checks' inputs.
using FixedInputs = std::array<bool, kSupplementaryInputCount>;


struct DesignSlab {
  std::string model;  // the model list entry, empty for the fields' own section
  FieldTexts fields;
  SupplementaryTexts inputs{};  // the supplementary checks' inputs, the model's m and k among them
  bool shearBondFromModel = false;  // m or k of `inputs` is the model's (its table columns)
  // How the deck is carried while casting, its hogging modulus the model's
  // when none was given; one span without props unless set.
  DeckLayout layout{};
  // How the slab is supported in use; simply supported unless set.
  ContinuousSlab continuous{};
};

// Copies the six numbers of list entry `entry` of `table` into B1 B2 B3 hs TK
// Is of `fields`, as choosing the model in the window does, except where
// `fixed` says a field was given. False, and nothing copied, when the entry's
// row lies past the table's end.
bool applyModel(const SectionTable& table, int entry, char decimalSeparator, const FixedFields& fixed,
                FieldTexts& fields);
// Whether the six deck fields of `fields` read, as numbers, as the numbers of
// list entry `entry` (56.0 holds 56); false for an entry without a row or a
// field that is not a number. Only such fields may name the model.
bool fieldsHoldModel(const SectionTable& table, int entry, char decimalSeparator, const FieldTexts& fields);
// Copies the shear-bond values m and k of the same entry into `inputs`, as
// choosing the model does: the model's, or empty when it has none, except
// where `fixed` says they were given. True when a value of the model's was
// taken.
bool applyModelShearBond(const SectionTable& table, int entry, char decimalSeparator, const FixedInputs& fixed,
                         SupplementaryTexts& inputs);

// One slab for each of the first `listSize` entries of the model list, in
// list order, from `fields` with each model's numbers; with an empty list, the
// one slab `fields` holds, with an empty model text.
// `inputs` are the supplementary inputs, which take each model's m and k
// where `fixedInputs` allows.
// The maker's hogging modulus W-ef of the model at list entry `entry` (-1:
// none chosen, the first line), as generalNumberText writes it; empty
// where the row has none or lies past the table's end.
std::string modelHoggingModulus(const SectionTable& table, int entry, char decimalSeparator);

std::vector<DesignSlab> slabsOfModelList(const SectionTable& table, const std::vector<std::string>& models,
                                         const FieldTexts& fields, const FixedFields& fixed, char decimalSeparator,
                                         const SupplementaryTexts& inputs = {}, const FixedInputs& fixedInputs = {});



// What start-up does after a table load: choose entry 0 -- nothing when the
// model list is empty -- and run the selection, which then reads the table's
// first row.
void applyStartUpSelection(const SectionTable& table, const std::vector<std::string>& models, char decimalSeparator,
                           const FixedFields& fixed, FieldTexts& fields);



// A profile table with the model list the window would show for it.
struct ModelTable {
  SectionTable table;
  std::vector<std::string> models;
};

// Loads `file` as the window's load button does (see section_table.h),
// keeping only the table and its model list. Throws that load's Error.
ModelTable loadModelTable(const std::filesystem::path& file);

}  // namespace deckslab::design
