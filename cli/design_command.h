#pragma once
// The design modes of deckslab-report, on top of design/:
//
//   --span-table [--thicknesses=LIST] [--span-step=S] [--span-limit=U] [--format=F] [--chart=FILE.svg]
//   --load-table [--thicknesses=LIST] [--spans=LIST] [--live-step=S] [--live-limit=U] [--format=F]
//                [--chart=FILE.svg]
//   --batch=FILE.csv
//
// each with the sheet's [--NAME=TEXT ...] [--decimal-separator=C] [--table=FILE].
// This part only reads its options, calls design/ and prints.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "design/design_slab.h"
#include "calc/continuous_slab.h"
#include "calc/deck_layout.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "files/atomic_file.h"

namespace deckslab {

struct DesignOptions {
  enum class Mode { None, SpanTable, LoadTable, Batch };
  Mode mode = Mode::None;
  std::string batchFile;
  // The texts as given; read once the decimal separator is known.
  std::optional<std::string> thicknesses, spanStep, spanLimit, spans, liveStep, liveLimit, format;
  std::optional<std::string> chart;  // the file the table's chart goes to
};

// Takes "--span-table" or "--load-table"; false for any other argument.
bool takeDesignFlag(std::string_view arg, DesignOptions& options);
// Takes --NAME=VALUE when NAME is one of this part's; false for any other.
bool takeDesignOption(std::string_view name, std::string_view value, DesignOptions& options);
// Throws UsageError for options that do not go with the chosen mode;
// `tableOption` is the table's --list, --entry or --check given, or "".
void checkDesignOptions(const DesignOptions& options, std::string_view tableOption);

// The help text's part for these modes.
void writeDesignHelp(std::ostream& out);

// What the command line gave for the slabs: the fields, and the
// supplementary checks' inputs when the checks are asked for.
struct GivenSlab {
  FieldTexts fields;
  design::FixedFields fieldsGiven{};
  std::optional<SupplementaryTexts> inputs;
  design::FixedInputs inputsGiven{};
  DeckLayout layout{};  // how the deck is carried while casting: for every table slab and batch row
  ContinuousSlab continuous{};  // how the slab is supported in use: likewise
};

// Runs the chosen mode; the exit status. Throws UsageError for a bad value
// (before anything is written) and deckslab::Error when the table does not
// load. The chart goes to `chartFile` (a staged file, put in place by the
// caller) once the table is printed.
int runDesignCommand(const DesignOptions& options, GivenSlab given, const std::optional<std::string>& table,
                     char decimalSeparator, const LoadFactors& factors, std::ostream& out, std::ostream& err,
                     const files::FileSink* chartFile = nullptr);

}  // namespace deckslab
