/*
 * Fills a slab's field texts and supplementary inputs from a section table's model entries,
 * leaving alone whatever the caller marked as fixed. The same per-entry helpers serve one slab at
 * a time (start-up selection, batch rows) and the whole model list, where slabsOfModelList copies
 * the shared fields and inputs into one DesignSlab per entry and then lays that entry's numbers
 * and shear-bond values over them. fieldsHoldModel compares numbers rather than texts, so
 * differing spellings of one value still match.
 */
#include "design/design_slab.h"

#include "numeric/errors.h"
#include "numeric/field_text.h"

namespace deckslab::design {

bool applyModel(const SectionTable& table, int entry, char decimalSeparator, const FixedFields& fixed,
                FieldTexts& fields) {
  const auto texts = selectionTexts(table, entry, decimalSeparator);
  if (!texts) return false;
  // kModelFields[i] and the model's texts[i] are in the same order; `fixed` is indexed by the
  // field's own enumerator, not by i.
  for (std::size_t i = 0; i < kModelFields.size(); ++i)
    if (!fixed[static_cast<std::size_t>(kModelFields[i])]) fields[kModelFields[i]] = (*texts)[i];
  return true;
}

bool fieldsHoldModel(const SectionTable& table, int entry, char decimalSeparator, const FieldTexts& fields) {
  const auto texts = selectionTexts(table, entry, decimalSeparator);
  if (!texts) return false;
  for (std::size_t i = 0; i < kModelFields.size(); ++i) {
    try {
      // Parsed values are compared, so "56.0" matches "56"; a field that does not parse throws
      // Error, caught below as a mismatch rather than passed on.
      if (parseFieldText(fields[kModelFields[i]], decimalSeparator) != parseFieldText((*texts)[i], decimalSeparator))
        return false;
    } catch (const Error&) {
      return false;
    }
  }
  return true;
}

bool applyModelShearBond(const SectionTable& table, int entry, char decimalSeparator, const FixedInputs& fixed,
                         SupplementaryTexts& inputs) {
  const auto texts = shearBondTexts(table, entry, decimalSeparator);
  if (!texts) return false;
  const std::array<SupplementaryInput, 2> shearBond{SupplementaryInput::m, SupplementaryInput::k};
  bool taken = false;
  for (std::size_t i = 0; i < shearBond.size(); ++i) {
    // Fixed inputs are skipped, so a model's m or k never counts as taken for them.
    if (fixed[static_cast<std::size_t>(shearBond[i])]) continue;
    // An empty model value still overwrites an unfixed input, clearing what the caller gave.
    inputs[shearBond[i]] = (*texts)[i];
    taken = taken || !(*texts)[i].empty();
  }
  return taken;
}

std::string modelHoggingModulus(const SectionTable& table, int entry, char decimalSeparator) {
  // Entry -1 maps to table row 0; long long keeps entry + 1 from overflowing int, and any entry
  // below -1 gives a negative row that is rejected.
  const long long row = static_cast<long long>(entry) + 1;
  if (row < 0 || static_cast<unsigned long long>(row) >= table.Sections.size()) return {};
  const std::optional<double>& modulus = table.Sections[static_cast<std::size_t>(row)].WefHogging;
  return modulus ? generalNumberText(*modulus, decimalSeparator) : std::string();
}

std::vector<DesignSlab> slabsOfModelList(const SectionTable& table, const std::vector<std::string>& models,
                                         const FieldTexts& fields, const FixedFields& fixed, char decimalSeparator,
                                         const SupplementaryTexts& inputs, const FixedInputs& fixedInputs) {
  // With no list, no model is applied and shearBondFromModel stays false.
  if (models.empty()) return {DesignSlab{"", fields, inputs}};
  std::vector<DesignSlab> slabs;
  slabs.reserve(models.size());
  for (std::size_t entry = 0; entry < models.size(); ++entry) {
    DesignSlab slab{models[entry], fields, inputs};
    // The result is ignored: an entry whose row lies past the table keeps the shared fields
    // unchanged.
    applyModel(table, static_cast<int>(entry), decimalSeparator, fixed, slab.fields);
    slab.shearBondFromModel =
        applyModelShearBond(table, static_cast<int>(entry), decimalSeparator, fixedInputs, slab.inputs);
    slabs.push_back(std::move(slab));
  }
  return slabs;
}



void applyStartUpSelection(const SectionTable& table, const std::vector<std::string>& models, char decimalSeparator,
                           const FixedFields& fixed, FieldTexts& fields) {
  // An empty list passes entry -1 to applyModel, any other list entry 0.
  applyModel(table, models.empty() ? -1 : 0, decimalSeparator, fixed, fields);
}


ModelTable loadModelTable(const std::filesystem::path& file) {
  ModelTable loaded;
  // loadSectionTable fills loaded.table and returns the model list kept beside it.
  loaded.models = loadSectionTable(file, loaded.table);
  return loaded;
}

}  // namespace deckslab::design
