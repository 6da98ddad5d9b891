/*
 * Parses deckslab-report's command line into one Options record, layers the field texts, and runs
 * one mode: the table check, a design mode, the model list or the sheet. In order of precedence,
 * from lowest to highest, the layers are: the window's defaults, the table's chosen model, the
 * inputs file, then the options. Material grades fill in afterwards, each only where nothing given
 * above it holds a text. runReportCommand owns the staged output files. runStaged takes every
 * target before any work and fills it, and the files are committed only when the status is 0 and
 * standard output closed without failure. Usage errors exit 2 with the usage text, while
 * calculation, table and file errors exit 1 with the sheet's lines so far still printed.
 */
#include "cli/report_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/book_spool.h"
#include "calc/calculation_run.h"
#include "cli/design_command.h"
#include "design/design_slab.h"
#include "numeric/errors.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "numeric/plain_text.h"
#include "profiles/section_table.h"
#include "calc/supplementary_inputs.h"
#include "profiles/table_check.h"
#include "design/table_format.h"
#include "calc/input_notices.h"
#include "inputs/inputs_file.h"
#include "inputs/material_choice.h"
#include "cli/usage_error.h"

namespace deckslab {
namespace {

// Printed at the head of --help and again after every usage error, so it has to list the options
// parseOptions accepts.
constexpr std::string_view kUsage =
    "Usage: deckslab-report [--NAME=TEXT ...] [--decimal-separator=C] [--load-factors=G,Q]\n"
    "                       [--supplementary [--ft= --m= --k= --P= --Pa= --Pb=]]\n"
    "                       [--deck-spans=1|2|3] [--props=0|1|2] [--bearing=MM] [--corner-radius=MM]\n"
    "                       [--support=steel|concrete]\n"
    "                       [--continuous=N [--top-bar=D@S] [--cover=MM] [--psi-q=F] [--exposure=CLASS]\n"
    "                        [--humidity=PERCENT] [--redistribution=PERCENT]]\n"
    "                       [--table=FILE [--list | --entry=K]] [--inputs=FILE] [--save-inputs=FILE]\n"
    "                       [--project-name=TEXT ...] [--pdf=FILE]\n"
    "                       [--concrete=C30] [--deck-steel=S350] [--rebar=HRB400]\n"
    "       deckslab-report --span-table | --load-table | --batch=FILE.csv  [options] [--pdf=FILE]\n"
    "                       [--chart=FILE.svg]\n"
    "       deckslab-report --table=FILE --check [--decimal-separator=C]\n";

// The deck's supports while casting as the options give them; each part not
// given keeps what the inputs file or the table says.
struct LayoutOptions {
  std::optional<int> deckSpans, props;
  std::optional<std::string> bearing, cornerRadius;
  std::optional<SupportMaterial> support;
  // True when any deck support option was given; parseOptions uses it to refuse deck supports with
  // --check.
  bool any() const { return deckSpans || props || bearing || cornerRadius || support; }
};

// The command line's choices, and the run's final texts once parseOptions, applyTable and
// applyGrades have run. `given` marks fields that neither the defaults nor the table's model may
// replace. It starts as the options' own marks and grows with the inputs file's, while optionGiven
// keeps only the options' marks.
struct Options {
  FieldTexts fields;
  std::array<bool, kFieldCount> given{};
  char decimalSeparator = '.';
  std::optional<std::string> loadFactors;  // as given; read once the separator is known
  LoadFactors factors = sheetLoadFactors();  // the command's documented default, GB 50009-2012
  std::optional<std::string> table;
  bool list = false;
  bool check = false;
  // Meaningful only when entryGiven is set; -1 means no model.
  int entry = 0;
  bool entryGiven = false;
  std::optional<std::string> pdf;
  bool help = false;
  bool supplementary = false;
  SupplementaryTexts inputs;  // the supplementary checks' inputs
  design::FixedInputs inputsGiven{};
  bool version = false;
  DesignOptions design;
  inputs::ProjectInfo project;
  std::array<bool, inputs::kProjectItemCount> projectGiven{};
  std::optional<std::string> inputsFile;
  std::optional<std::string> saveInputs;
  std::optional<std::string> model;  // the model list entry the table chose, or the inputs file's
  std::optional<std::string> tableName;  // the table read, or the inputs file's
  // Materials by grade: the grades of --concrete, --deck-steel and --rebar,
  // and those an inputs file names for a material no option gives.
  inputs::MaterialGrades optionGrades, fileGrades;
  std::array<bool, kFieldCount> optionGiven{};  // fields given as options, above any grade
  bool ftOptionGiven = false;

  // Merges material by material: an option's non-empty grade replaces the inputs file's, otherwise
  // the file's stays, and a material neither names stays empty.
  inputs::MaterialGrades grades() const {
    inputs::MaterialGrades chosen = fileGrades;
    for (std::size_t i = 0; i < inputs::kMaterialCount; ++i)
      if (const auto m = static_cast<inputs::Material>(i); !optionGrades[m].empty()) chosen[m] = optionGrades[m];
    return chosen;
  }
  DeckLayout layout;                  // the run's, once the file and the options are applied
  LayoutOptions layoutGiven;          // the options' own
  bool hoggingModulusFromFile = false;  // a table's model does not replace the file's W-ef
  ContinuousSlab continuous;            // the run's, once the file, the options and the grades are applied
  ContinuousSlabParts continuousGiven;  // the options' own, over the inputs file's

  // Holds the block's inputs only while the block is on, so the sheet and the design modes receive
  // the texts only for a run that adds the block.
  std::optional<SupplementaryTexts> supplementaryInputs() const {
    return supplementary ? std::optional(inputs) : std::nullopt;
  }
};

// The per-field and per-input lines are generated from kFieldInfo and kSupplementaryInputInfo, so
// the help follows those tables; the design modes' part comes from writeDesignHelp.
void writeHelp(std::ostream& out) {
  out << kUsage
      << "\nWrites the composite floor slab calculation sheet (UTF-8) to standard output,\n"
         "exactly as the window's calculate button writes it into the report area.\n"
         "\nFields (TEXT is the field's text exactly as typed: everything after the first\n"
         "'='; it may be empty or hold blanks). A field not given keeps the window's\n"
         "default text.\n";
  for (const FieldInfo& f : kFieldInfo) {
    std::string option = "  --" + std::string(f.name) + "=TEXT";
    // Pads to 20 columns so every unit starts in the same column, e.g. "  --fc=TEXT" (11
    // characters) gets 9 blanks.
    option.resize(20, ' ');
    out << option << f.unit << ", default \"" << f.defaultText << "\"\n";
  }
  out << "\nOptions:\n"
         "  --decimal-separator=C  the decimal separator for reading fields and for\n"
         "                         printing numbers; default '.'. The defaults above\n"
         "                         are written with it. A table holds its numbers\n"
         "                         with '.' whatever it is; an inputs file records\n"
         "                         its own and is read with it\n"
         "  --load-factors=G,Q     the partial factors of the permanent and the variable\n"
         "                         loads, each a decimal number from 1 to 2; with\n"
         "                         --decimal-separator=, they are written 1,3;1,5.\n"
         "                         1.2,1.4 (the default): the load code GB 50009-2012;\n"
         "                         1.3,1.5: GB 55001-2021. For the sheet, the tables\n"
         "                         and the batch alike\n"
         "  --table=FILE           load a profile table (the window's SECTION.TXT) and\n"
         "                         fill B1 B2 B3 hs TK Is from the chosen model; fields\n"
         "                         given as options still win\n"
         "  --entry=K              the model list entry to choose: 0 is the table's second\n"
         "                         line; -1 chooses none and takes the first line (zeros\n"
         "                         for an empty file). Without it, as at start-up: 0, or\n"
         "                         none when the list is empty\n"
         "  --list                 print the model list, one entry per line, and stop\n"
         "  --check                list every problem of the table with its line and\n"
         "                         column (empty lines, a header line, numbers that do\n"
         "                         not convert, full-width commas, missing columns), then\n"
         "                         how many models the window would list; exit 0 when\n"
         "                         the window would load it, 1 when not\n"
         "  --pdf=FILE             also write what is printed as a calculation book: an\n"
         "                         A4 PDF file, written only when the run succeeds (a\n"
         "                         failed run leaves an earlier FILE as it was); not in\n"
         "                         a build without Qt\n"
         "  --inputs=FILE          take the fields, the load factors, the project and the\n"
         "                         block 补充验算 from an inputs file (.deckslab: key=value\n"
         "                         lines, as --save-inputs writes it); supplementary=on\n"
         "                         in it does what --supplementary does. Precedence:\n"
         "                         default texts < the table's model < the inputs file <\n"
         "                         --NAME=TEXT (and --ft= ... for the block's inputs).\n"
         "                         A file that cannot be read or is malformed: exit 2\n"
         "  --save-inputs=FILE     write the run's inputs to FILE as an inputs file, all\n"
         "                         fourteen fields exactly, the block's choice and its\n"
         "                         six inputs, replacing it only when complete\n"
         "  --project-name=TEXT --project-number=TEXT --member=TEXT\n"
         "  --designer=TEXT --checker=TEXT --approver=TEXT\n"
         "                         the project block of the book's first page (工程名称,\n"
         "                         工程编号, 构件, 计算, 校核, 审核); empty ones print as\n"
         "                         blanks to fill in by hand\n"
         "  --supplementary        add the block (三) 补充验算 after the sheet: a second-type\n"
         "                         section's capacity, vertical shear (GB 50010-2010\n"
         "                         6.3.3), longitudinal shear by the m-k method (EN\n"
         "                         1994-1-1 9.7.3), punching under P (GB 50010-2010\n"
         "                         6.5.1) and ponding (EN 1994-1-1 9.3.2); its checks\n"
         "                         join the tables and the batch. Its inputs:\n";
  for (const SupplementaryInputInfo& input : kSupplementaryInputInfo) {
    std::string option = "    --" + std::string(input.name) + "=TEXT";
    // The block's inputs are indented two more and padded to 27 columns, under the --supplementary
    // entry.
    option.resize(27, ' ');
    out << option << input.unit << ", " << input.caption << "\n";
  }
  out << "                         ft: default from fc by GB 50010-2010 table 4.1.4;\n"
         "                         m, k: default from columns 9 and 10 of the table;\n"
         "                         P: default none\n"
         "  --concrete=GRADE       C20 ... C80: fills fc, Ec and the block's ft from\n"
         "                         GB 50010-2010 tables 4.1.4 and 4.1.5\n"
         "  --deck-steel=GRADE     Q235, Q345 (GB 50018-2002), S280, S350, S550 (GB/T\n"
         "                         50018-2025 table 4.2.1, by TK): fills fa with the\n"
         "                         steel's design strength f; a TK outside the grade's\n"
         "                         rows is refused\n"
         "  --rebar=GRADE          HPB300, HRB400, HRB500: named in the book, and the\n"
         "                         grade of a continuous slab's top bars\n"
         "                         A grade fills only what no field option gives\n"
         "                         (--fc= ... win); the book names each grade and marks\n"
         "                         a value that is not the grade's （已修改）. An inputs\n"
         "                         file's grades fill what neither it nor an option\n"
         "                         gives\n"
         "  --deck-spans=N         施工阶段支承: the deck continuous over N equal spans L\n"
         "                         (1, 2 or 3; default 1)\n"
         "  --props=N              temporary props in every span: 0, 1 (at L/2) or 2 (at\n"
         "                         L/3 and 2L/3); default 0. Any choice but one span\n"
         "                         without props replaces the construction stage by the\n"
         "                         deck as carried: continuous-beam envelope, hogging,\n"
         "                         the deck over every beam and prop (GB/T 50018-2025\n"
         "                         8.1.5-8.1.7), prop and end reactions; with props the\n"
         "                         use stage's s1 and s2 follow the load history\n"
         "  --bearing=MM           lb, the width the deck bears on over a beam or prop\n"
         "  --corner-radius=MM     ri, the inner radius of the deck's web corners; without\n"
         "                         lb and ri the check over the supports is 未验算\n"
         "  --support=steel|concrete  what the beams are, for the bearing-length notice\n"
         "                         (50 or 75 mm, GB/T 50018-2025 8.2.8); default steel.\n"
         "                         The hogging modulus W-ef comes from column 13 of the\n"
         "                         table's chosen model, or the inputs file's\n"
         "                         hogging_modulus; without it, the gross section\n"
         "  --continuous=N         使用阶段: 1 simply supported (按简支, the default) or\n"
         "                         the slab continuous over N equal spans L (2 to 7): a\n"
         "                         section over its interior supports follows the use\n"
         "                         stage, with the hogging envelope of the patterned\n"
         "                         design loads, the top bars' capacity (GB 50010-2010\n"
         "                         6.2.10), minimum ratio (8.5.1) and crack width\n"
         "                         (7.1.2); the block's shear takes the support's\n"
         "  --top-bar=D@S          the top bars over the supports: diameter D and\n"
         "                         spacing S (mm), e.g. 10@150\n"
         "  --cover=MM             their cover c; without D, S and c the checks over\n"
         "                         the supports are 未验算. The bars' grade is --rebar's\n"
         "                         (HRB400 when none); ftk is --concrete's grade's, or\n"
         "                         that of the grade whose fc is the field's\n"
         "  --psi-q=F              the live load's quasi-permanent factor ψq, 0 to 1;\n"
         "                         default 0.5 (offices)\n"
         "  --exposure=CLASS       the environment class: 1, 2a, 2b, 3a, 3b (一 ... 三b);\n"
         "                         the crack width limit is 0.30 mm in 1, 0.20 mm\n"
         "                         otherwise (GB 50010-2010 table 3.4.5); default 1\n"
         "  --humidity=PERCENT     the yearly mean relative humidity: below 60 in class\n"
         "                         1 the limit is 0.40 mm\n"
         "  --redistribution=PERCENT  the support moment redistributed, 0 to 20\n"
         "                         (5.4.3); none is applied in class 3a and 3b (5.4.2)\n"
         "  --help                 this text\n"
         "  --version              the program's version\n";
  writeDesignHelp(out);
  out << "\nOn a failed run, standard output holds the lines written before the failure,\n"
         "standard error the error message. Exit status: 0 success, 1 a failed run or\n"
         "table load (or a table --check finds the window would not load), 2 a\n"
         "malformed command line.\n";
}

// Refuses any character that could be read as part of a number (digits, signs, exponent letters),
// plus blanks, control bytes and bytes outside ASCII, so a field's text splits into digits and
// separator one way only. E.g. ',' is accepted, '-' is refused by the test below, and 'é' is
// refused by the size check, being two bytes in UTF-8.
char parseSeparator(std::string_view value) {
  if (value.size() != 1) throw UsageError("--decimal-separator takes exactly one ASCII character");
  char c = value[0];
  bool ambiguous = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
                   static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F;
  if (ambiguous) throw UsageError("--decimal-separator cannot be a digit, sign, blank, 'E' or a non-ASCII byte");
  return c;
}

// "G,Q", or "G;Q" when the decimal separator is the comma.
LoadFactors parseLoadFactors(std::string_view value, char separator) {
  const char between = design::csvDelimiter(separator);
  // Used only for the error message's example, which is written with the separator in use.
  const LoadFactors current = loadCodeFactors(LoadCode::Gb55001, separator);
  const std::string example = current.permanent.text + between + current.variable.text;
  // find takes the first delimiter, so everything after it, a second delimiter included, becomes
  // Q's text and must pass isLoadFactorText.
  const std::size_t split = value.find(between);
  if (split == std::string_view::npos || !isLoadFactorText(value.substr(0, split), separator) ||
      !isLoadFactorText(value.substr(split + 1), separator))
    throw UsageError("--load-factors takes G" + std::string(1, between) +
                     "Q, each a decimal number from 1 to 2, e.g. --load-factors=" + example);
  // Both halves passed isLoadFactorText above, so readLoadFactors only ever receives texts of that
  // form.
  return readLoadFactors(std::string(value.substr(0, split)), std::string(value.substr(split + 1)), separator);
}

// Accepts exactly one digit from low to high, so the range must lie within 0 to 9; texts such as
// "02" or " 2" are refused. E.g. with low 0 and high 2, "3" throws "--NAME takes 0 to 2".
int parseCount(std::string_view name, std::string_view value, int low, int high) {
  if (value.size() != 1 || value[0] < '0' + low || value[0] > '0' + high)
    throw UsageError("--" + std::string(name) + " takes " + std::to_string(low) + " to " + std::to_string(high));
  return value[0] - '0';
}

// --deck-spans, --props, --bearing, --corner-radius, --support; false for
// any other option.
bool takeLayoutOption(std::string_view name, std::string_view value, LayoutOptions& o) {
  if (name == "deck-spans") {
    o.deckSpans = parseCount(name, value, 1, kMaxDeckSpans);
  } else if (name == "props") {
    o.props = parseCount(name, value, 0, kMaxPropsPerSpan);
  } else if (name == "bearing") {
    // Bearing and radius stay texts, because the decimal separator that reads them may come later
    // on the command line.
    o.bearing = std::string(value);
  } else if (name == "corner-radius") {
    o.cornerRadius = std::string(value);
  } else if (name == "support") {
    // supportMaterialNamed yields nothing for a name it does not know, and that becomes the usage
    // error.
    o.support = supportMaterialNamed(value);
    if (!o.support) throw UsageError("--support takes steel or concrete");
  } else {
    return false;
  }
  return true;
}

// The options over what the inputs file gave.
void applyLayoutOptions(const LayoutOptions& given, DeckLayout& layout) {
  // Each option given replaces one member; the rest keep the inputs file's values, or DeckLayout's
  // defaults when there is no file.
  if (given.deckSpans) layout.deckSpans = *given.deckSpans;
  if (given.props) layout.props = *given.props;
  if (given.bearing) layout.bearing = *given.bearing;
  if (given.cornerRadius) layout.cornerRadius = *given.cornerRadius;
  if (given.support) layout.support = *given.support;
}

// --continuous, --top-bar, --cover, --psi-q, --exposure, --humidity,
// --redistribution; false for any other option.
bool takeContinuousOption(std::string_view name, std::string_view value, ContinuousSlabParts& o) {
  if (name == "continuous") {
    // The upper bound is kMaxContinuousSpans; 1 means simply supported.
    o.spans = parseCount(name, value, 1, kMaxContinuousSpans);
  } else if (name == "top-bar") {
    const std::size_t at = value.find('@');
    // The '@' needs text on both sides: "10@150" gives diameter "10" and spacing "150", while
    // "@150", "10@" and "10" are refused. Neither part is read as a number here.
    if (at == std::string_view::npos || at == 0 || at + 1 == value.size())
      throw UsageError("--top-bar takes D@S, the bars' diameter and spacing in mm, e.g. --top-bar=10@150");
    o.barDiameter = std::string(value.substr(0, at));
    o.barSpacing = std::string(value.substr(at + 1));
  } else if (name == "cover") {
    o.cover = std::string(value);
  } else if (name == "psi-q") {
    o.psiQ = std::string(value);
  } else if (name == "humidity") {
    o.humidity = std::string(value);
  } else if (name == "redistribution") {
    o.redistribution = std::string(value);
  } else if (name == "exposure") {
    // exposureNamed yields nothing for an unknown class, and that becomes the usage error.
    o.exposure = exposureNamed(value);
    if (!o.exposure) throw UsageError("--exposure takes 1, 2a, 2b, 3a or 3b");
  } else {
    return false;
  }
  return true;
}

int parseEntry(std::string_view value) {
  int entry = 0;
  // from_chars must consume the whole text, so "1x", "" and "+1" are refused, and a value too
  // large for int fails with an error code. -1 is the smallest index allowed; the upper bound
  // needs the table and is checked in applyTable.
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), entry);
  if (error != std::errc() || end != value.data() + value.size() || entry < -1)
    throw UsageError("--entry takes a list index: 0, 1, ... or -1 for none");
  return entry;
}

// Matches the name against the material table's option names. A known option with an empty or
// unknown grade is a usage error quoting the grade, and a later valid option for the same material
// overwrites an earlier one.
bool takeGradeOption(std::string_view name, std::string_view value, Options& o) {
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i) {
    if (inputs::kMaterialInfo[i].option != name) continue;
    const auto material = static_cast<inputs::Material>(i);
    if (value.empty()) throw UsageError("--" + std::string(name) + " takes a grade");
    try {
      inputs::checkGradeName(material, value);
    } catch (const inputs::MaterialChoiceError& e) {
      throw UsageError("--" + std::string(name) + "=" + std::string(value) + ": " + e.what());
    }
    o.optionGrades[material] = std::string(value);
    return true;
  }
  return false;
}

// The grades into the fields, after the table's model (whose TK the deck
// steel's strength depends on): an inputs file's grades fill what neither
// the file nor an option gives, the options' what no field option gives.
// The decision what each grade fills is the inputs floor's, as the window's.
void applyGrades(Options& o) {
  // Builds the kept mask for each grade target from the field flags, sets the ft entry from
  // ftKept, and lets fillFromGrades write only the targets not kept; `source` names where the
  // grades came from in the error message.
  const auto fill = [&](const inputs::MaterialGrades& grades, const std::array<bool, kFieldCount>& fieldsKept,
                        bool ftKept, const std::string& source) {
    inputs::GradeTargets kept{};
    // A target with no field stays false here unless it is set next, as ft is.
    for (std::size_t t = 0; t < inputs::kGradeTargetCount; ++t)
      if (const auto field = inputs::targetField(static_cast<inputs::GradeTarget>(t)))
        kept[t] = fieldsKept[static_cast<std::size_t>(*field)];
    kept[static_cast<std::size_t>(inputs::GradeTarget::ft)] = ftKept;
    // A grade that cannot fill its targets becomes a usage error, so the run exits 2 before
    // anything is calculated.
    try {
      inputs::fillFromGrades(grades, o.fields, o.inputs[SupplementaryInput::ft], kept, o.decimalSeparator);
    } catch (const inputs::MaterialChoiceError& e) {
      throw UsageError(source + grades[inputs::Material::DeckSteel] + ": " + e.what());
    }
  };
  // A material that an option names is dropped from the file's grades, so the file's grade for it
  // fills nothing and the option's grade alone decides.
  inputs::MaterialGrades fromFile = o.fileGrades;
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i)
    if (const auto m = static_cast<inputs::Material>(i); !o.optionGrades[m].empty()) fromFile[m].clear();
  constexpr auto ft = static_cast<std::size_t>(SupplementaryInput::ft);
  // File grades go first, held back by every given field, whether from an option or from the file,
  // so they fill only what still holds a default or the table's number.
  fill(fromFile, o.given, o.inputsGiven[ft], "--inputs: deck_steel=");
  // Option grades go second, held back only by field options, so they overwrite what the file or
  // the table put there. E.g. with an inputs file holding fc, --concrete=C30 fills fc from C30,
  // while adding --fc=TEXT keeps TEXT.
  fill(o.optionGrades, o.optionGiven, o.ftOptionGiven, "--deck-steel=");
  // The continuous slab's bars and concrete are the grades chosen.
  o.continuous = inputs::withMaterialGrades(std::move(o.continuous), o.grades());
}

// A later option for the same item replaces an earlier one; projectGiven stops the inputs file
// from replacing it.
bool takeProjectOption(std::string_view name, std::string_view value, Options& o) {
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i) {
    if (inputs::kProjectItems[i].option != name) continue;
    o.project.texts[i] = std::string(value);
    o.projectGiven[i] = true;
    return true;
  }
  return false;
}

// The inputs file under the options: its fields and the block's inputs beat
// the table's model (they are marked given for it), options beat the file. A
// file that switches the block on does what --supplementary does, except for
// --check, which reads only the table.
void applyInputsFile(Options& o) {
  inputs::InputsFile file;
  try {
    // Read errors and malformed files become usage errors, so they exit 2 as the help states.
    file = inputs::withHostDecimals(inputs::readInputsFile(*o.inputsFile), o.decimalSeparator);
  } catch (const inputs::InputsFileError& e) {
    throw UsageError(e.what());
  }
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // Fills only the fields the options left unset. Marking them given keeps the table's model and
    // the file's own grades from replacing them.
    if (!file.fields[i] || o.given[i]) continue;
    o.fields[static_cast<Field>(i)] = *file.fields[i];
    o.given[i] = true;
  }
  for (std::size_t i = 0; i < inputs::kProjectItemCount; ++i)
    if (file.project[i] && !o.projectGiven[i]) o.project.texts[i] = *file.project[i];
  // A file can only switch the block on; a file without supplementary=on never cancels
  // --supplementary.
  if (file.supplementary.value_or(false) && !o.check) o.supplementary = true;
  for (std::size_t i = 0; i < kSupplementaryInputCount; ++i) {
    if (!file.supplementaryInputs[i] || o.inputsGiven[i]) continue;
    o.inputs[static_cast<SupplementaryInput>(i)] = *file.supplementaryInputs[i];
    o.inputsGiven[i] = true;
  }
  for (std::size_t i = 0; i < inputs::kMaterialCount; ++i)
    if (file.grades[i]) o.fileGrades[static_cast<inputs::Material>(i)] = *file.grades[i];
  // These replace any earlier value outright; applyTable resets model again whenever a table is
  // loaded.
  o.model = file.model;  // what the file says it was made from, unless a table chooses again
  o.tableName = file.table;
  // parseOptions parsed --load-factors before calling this, so when that option was given, the
  // file's factors are skipped and the option's stay.
  if (file.loadFactors && !o.loadFactors) o.factors = inputs::loadFactorsForRun(*file.loadFactors, o.decimalSeparator);
  // The layout and continuous slab are replaced whole from the file; parseOptions lays the
  // options' own parts over them right after this call.
  o.layout = inputs::deckLayoutOf(file);
  o.hoggingModulusFromFile = file.hoggingModulus.has_value();
  o.continuous = inputs::continuousSlabOf(file);
}

// File names are bytes and are kept exactly. Every other value is a text
// that reaches the sheet, the book or an inputs file, all of them UTF-8, so
// one that is not (a GBK 工程 from an older terminal) is a malformed command
// line, refused before anything runs rather than written into a file that
// cannot be read back.
void checkOptionText(std::string_view name, std::string_view value) {
  // Names as compared here carry no leading dashes.
  constexpr std::string_view kFileOptions[] = {"table", "pdf", "inputs", "save-inputs", "batch", "chart"};
  if (std::find(std::begin(kFileOptions), std::end(kFileOptions), name) != std::end(kFileOptions)) return;
  if (!isUtf8(value)) throw UsageError("--" + std::string(name) + " takes UTF-8 text: its value is not");
}

// Each argument is either a bare flag or --NAME=VALUE, taken by the first matcher that knows it.
// After the loop come the checks between options, then the defaults, the inputs file and the
// layout and continuous options. The table and the grades are applied later, in runMode, since
// they need the table loaded.
Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (const std::string& arg : args) {
    std::string_view a = arg;
    if (a == "--help") {
      o.help = true;
      continue;
    }
    if (a == "--version") {
      o.version = true;
      continue;
    }
    if (a == "--list") {
      o.list = true;
      continue;
    }
    if (a == "--check") {
      o.check = true;
      continue;
    }
    if (a == "--supplementary") {
      o.supplementary = true;
      continue;
    }
    // Design flags carry no '='; an argument without '=' that no flag matches is refused next.
    if (takeDesignFlag(a, o.design)) continue;
    std::size_t eq = a.find('=');
    if (!a.starts_with("--") || eq == std::string_view::npos)
      throw UsageError("unknown option '" + arg + "'");
    // The value is everything after the first '=', so --member=a=b gives the text "a=b".
    std::string_view name = a.substr(2, eq - 2), value = a.substr(eq + 1);
    // Checked before the name is matched, so a non-UTF-8 value is refused whichever option carries
    // it.
    checkOptionText(name, value);
    if (name == "decimal-separator") {
      o.decimalSeparator = parseSeparator(value);
    } else if (name == "load-factors") {
      // Kept as text, since --decimal-separator may come later on the line.
      o.loadFactors = std::string(value);
    } else if (name == "table") {
      o.table = std::string(value);
    } else if (name == "pdf") {
      if (value.empty()) throw UsageError("--pdf takes a file name");
      o.pdf = std::string(value);
    } else if (name == "inputs") {
      if (value.empty()) throw UsageError("--inputs takes a file name");
      o.inputsFile = std::string(value);
    } else if (name == "save-inputs") {
      if (value.empty()) throw UsageError("--save-inputs takes a file name");
      o.saveInputs = std::string(value);
    } else if (takeProjectOption(name, value, o)) {
    } else if (takeGradeOption(name, value, o)) {
    } else if (name == "entry") {
      o.entry = parseEntry(value);
      o.entryGiven = true;
    } else if (takeDesignOption(name, value, o.design)) {
    } else if (takeLayoutOption(name, value, o.layoutGiven)) {
    } else if (takeContinuousOption(name, value, o.continuousGiven)) {
    } else if (auto field = fieldNamed(name)) {
      // A field given twice keeps its last text.
      o.fields[*field] = std::string(value);
      o.given[static_cast<std::size_t>(*field)] = true;
    } else if (auto input = supplementaryInputNamed(name)) {
      o.inputs[*input] = std::string(value);
      o.inputsGiven[static_cast<std::size_t>(*input)] = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  // Adding the three bools counts how many of them were given.
  if ((o.list || o.entryGiven || o.check) && !o.table) throw UsageError("--list, --entry and --check need --table=FILE");
  if (o.list + o.entryGiven + o.check > 1) throw UsageError("--list, --entry and --check cannot be combined");
  // Computed before the inputs file marks its entries given, so both reflect the command line
  // alone; inputGiven therefore refuses --ft and the rest without --supplementary, but never the
  // file's block inputs.
  const bool fieldGiven = std::find(o.given.begin(), o.given.end(), true) != o.given.end();
  const bool inputGiven = std::find(o.inputsGiven.begin(), o.inputsGiven.end(), true) != o.inputsGiven.end();
  if (o.check && o.supplementary) throw UsageError("--check reads only the table: no --supplementary");
  if (o.check && (fieldGiven || o.loadFactors || o.optionGrades.any()))
    throw UsageError("--check reads only the table: no fields, factors or grades");
  // In a design mode one run covers the table's models, each with its own TK, so one fa from the
  // grade cannot serve them all. A sheet with a table uses one model, so it is allowed there.
  if (!o.optionGrades[inputs::Material::DeckSteel].empty() && o.table && o.design.mode != DesignOptions::Mode::None)
    throw UsageError("--deck-steel fills fa by the deck's TK, which differs between the table's models: give --fa");
  // Parsed after the loop, once the separator is final, whatever the order of the options.
  if (o.loadFactors) o.factors = parseLoadFactors(*o.loadFactors, o.decimalSeparator);
  // Passes the one table option given; at most one can be, by the check above.
  checkDesignOptions(o.design, o.list ? "--list" : o.entryGiven ? "--entry" : o.check ? "--check" : "");
  if (o.saveInputs && (o.check || o.list || o.design.mode != DesignOptions::Mode::None))
    throw UsageError("--save-inputs saves the inputs of a sheet: not with --check, --list or a table mode");
  // The options' own marks, copied before the inputs file adds its own, for the option grades'
  // fill in applyGrades.
  o.optionGiven = o.given;
  o.ftOptionGiven = o.inputsGiven[static_cast<std::size_t>(SupplementaryInput::ft)];
  // The window's defaults, written with the separator the fields are read with.
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (!o.given[i]) o.fields[static_cast<Field>(i)] = defaultFieldText(static_cast<Field>(i), o.decimalSeparator);
  // Defaults are written first, so the file's fields replace them, while `given` stays false for
  // the fields that keep their defaults.
  if (o.inputsFile) applyInputsFile(o);
  applyLayoutOptions(o.layoutGiven, o.layout);
  // Refused only after the file is applied, but the test looks at the options' own parts alone, so
  // a file's supports do not trip it.
  if (o.check && o.layoutGiven.any()) throw UsageError("--check reads only the table: no deck supports");
  // The options' continuous slab parts go over the file's values.
  o.continuousGiven.applyTo(o.continuous);
  if (o.check && o.continuousGiven.any()) throw UsageError("--check reads only the table: no continuous slab");
  if (inputGiven && !o.supplementary)
    throw UsageError("--ft, --m, --k, --P, --Pa and --Pb need --supplementary (or supplementary=on in --inputs)");
  return o;
}

// Loads the table as the window does and copies the chosen model's numbers
// into the fields not given on the command line. Returns the model list.
std::vector<std::string> applyTable(Options& o) {
  // A table that does not load throws deckslab::Error, so the run exits 1.
  design::ModelTable loaded = design::loadModelTable(*o.table);
  // Drops the model the inputs file recorded; it is set again only when the fields still hold a
  // listed model's numbers.
  o.model.reset();
  // The list is returned before any field changes, so --list prints the models and nothing else
  // happens.
  if (o.list) return loaded.models;
  // Without --entry, entry 0 is chosen, or -1 when the list is empty, as at start-up.
  const int chosen = o.entryGiven ? o.entry : loaded.models.empty() ? -1 : 0;
  // The chosen model's W-ef is taken only when the inputs file gave none.
  if (!o.hoggingModulusFromFile)
    o.layout.hoggingModulus = design::modelHoggingModulus(loaded.table, chosen, o.decimalSeparator);
  if (!o.entryGiven) {
    design::applyStartUpSelection(loaded.table, loaded.models, o.decimalSeparator, o.given, o.fields);
    // The shear bond inputs follow the same start-up choice: entry 0, or none for an empty list.
    design::applyModelShearBond(loaded.table, loaded.models.empty() ? -1 : 0, o.decimalSeparator, o.inputsGiven,
                                o.inputs);
    // The model is named only when the fields, after the options and the file, still equal entry
    // 0's numbers.
    if (!loaded.models.empty() && design::fieldsHoldModel(loaded.table, 0, o.decimalSeparator, o.fields))
      o.model = loaded.models.front();
    return loaded.models;
  }
  // E.g. with 3 models, --entry=3 is refused and --entry=2 chooses the last; on an empty list only
  // -1 passes.
  if (o.entry >= static_cast<int>(loaded.models.size()))
    throw UsageError("--entry=" + std::to_string(o.entry) + " is past the model list, which has " +
                     std::to_string(loaded.models.size()) + " entries");
  design::applyModel(loaded.table, o.entry, o.decimalSeparator, o.given, o.fields);
  design::applyModelShearBond(loaded.table, o.entry, o.decimalSeparator, o.inputsGiven, o.inputs);
  // Fields given over the model's numbers make another section: no model.
  if (o.entry >= 0 && design::fieldsHoldModel(loaded.table, o.entry, o.decimalSeparator, o.fields))
    o.model = loaded.models[static_cast<std::size_t>(o.entry)];
  return loaded.models;
}

// Prints one line per problem, then a verdict; the status is 1 only when the table would not load,
// so a table with problems that still loads gives 0.
int printTableCheck(const Options& o, std::ostream& out) {
  const TableCheck check = checkSectionTable(*o.table);
  for (const TableProblem& p : check.problems) out << describeProblem(p) << '\n';
  if (!check.loads) {
    out << "The window does not load this table: its load stops with \"" << errorBoxText(check.loadError)
        << "\" and lists no models.\n";
    return 1;
  }
  out << "The window loads this table and lists " << check.listedModels << " model"
      << (check.listedModels == 1 ? "" : "s") << ".\n";
  return 0;
}

// The run's inputs as a file holds them.
inputs::InputsFile inputsOf(const Options& o) {
  // The table option's name takes precedence over the table name the file recorded, and the grades
  // are the merged ones. This feeds both --save-inputs and the book's first page, so both see the
  // same inputs.
  inputs::InputsFile file = inputs::completeInputsFile(o.fields, o.project, o.factors, o.decimalSeparator,
                                                       {o.supplementary, o.inputs}, o.model,
                                                       o.table ? o.table : o.tableName, o.grades());
  inputs::setDeckLayout(file, o.layout);
  inputs::setContinuousSlab(file, o.continuous);
  return file;
}

void saveInputs(const Options& o, const files::FileSink& file) {
  try {
    file(inputs::inputsFileText(inputsOf(o)));  // a failing file says so when it is completed
  } catch (const inputs::InputsFileError& e) {
    // An error while building the text becomes an output error naming the target, so the run exits
    // 1.
    throw Error(ErrorKind::Output, "Cannot write file \"" + *o.saveInputs + "\". " + e.what());
  }
}

// What the book's first page is made from: the sheet's inputs, with any line
// break in a text (which only an option can hold) shown as a blank. Empty
// for the books of the other modes, which have no such page.
std::string frontPageInputs(const Options& o) {
  // Only the sheet has inputs to show; the check, the list and the design modes give "".
  if (o.design.mode != DesignOptions::Mode::None || o.list || o.check) return "";
  inputs::InputsFile file = inputsOf(o);
  const auto oneLine = [](std::optional<std::string>& text) {
    // Each CR or LF becomes one blank, so "a\r\nb" becomes "a  b".
    if (text) std::replace_if(text->begin(), text->end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  };
  std::for_each(file.fields.begin(), file.fields.end(), oneLine);
  std::for_each(file.project.begin(), file.project.end(), oneLine);
  std::for_each(file.supplementaryInputs.begin(), file.supplementaryInputs.end(), oneLine);
  return inputs::inputsFileText(file);
}

// The files a run writes, staged from its start.
struct Targets {
  // Addresses of sinks held by the run's StagedFiles; each is null when its option was not given.
  const files::FileSink* book = nullptr;
  const files::FileSink* chart = nullptr;
  const files::FileSink* savedInputs = nullptr;
};

// Runs the mode the options choose, printing into `out`; the exit status.
// A failed sheet throws, its lines so far left in `report`.
int runMode(Options& o, TextReportSink& report, std::ostream& out, std::ostream& err, const Targets& targets) {
  // --check returns before any grade, model or calculation is applied.
  if (o.check) return printTableCheck(o, out);
  if (o.design.mode != DesignOptions::Mode::None) {
    // Grades go in without any model's numbers, since the design mode gets the table only by name.
    applyGrades(o);
    return runDesignCommand(o.design, {o.fields, o.given, o.supplementaryInputs(), o.inputsGiven, o.layout, o.continuous}, o.table,
                            o.decimalSeparator, o.factors, out, err, targets.chart);
  }
  if (o.table) {
    std::vector<std::string> models = applyTable(o);
    if (o.list) {
      for (const std::string& model : models) out << model << '\n';
      return 0;
    }
  }
  applyGrades(o);
  // Saved after the table and the grades, so the file holds the fields as run; the sink is staged,
  // and FILE is replaced only at commit.
  if (targets.savedInputs) saveInputs(o, *targets.savedInputs);
  // Read once, for the notices and the sheet.
  RunInputs read(o.fields, o.decimalSeparator, o.supplementaryInputs());
  read.setDeckLayout(o.layout);
  read.setContinuousSlab(o.continuous);
  // Notices go to standard error, so they never become part of the sheet or the book.
  for (const InputNotice& notice : inputNotices(o.fields, read.fields, o.decimalSeparator))
    err << "提示：" << notice.text << '\n';
  CheckResults checks;
  // A failure throws out of here with `report` holding the lines so far; runStaged prints them.
  runCalculation(read, o.factors, &report, checks);
  // The sheet reaches `out` only after a complete calculation.
  out << report.text;
  return 0;
}

// The run up to its files: they are staged in `files`, each with all its
// content once this returns 0; the caller puts them in place.
int runStaged(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const BookWriter& writeBook,
              files::StagedFiles& files) {
  TextReportSink report;  // what the report area would hold
  // Declared outside the try, so the book step after it can still read the parsed options.
  Options o;
  // With --pdf, what is printed is also kept for the book, which comes after
  // the run, and only for a success.
  std::optional<BookSpool> spool;
  Targets targets;
  int status = 0;
  try {
    o = parseOptions(args);
    if (o.help) {
      writeHelp(out);
      return 0;
    }
    if (o.version) {
      out << "deckslab-report " DECKSLAB_VERSION "\n";
      return 0;
    }
    // Checked before any target is staged, so an unavailable book leaves no temporary file.
    if (o.pdf && !writeBook) throw UsageError("--pdf: PDF output is not available in this build");
    // Every target is taken before the run, so one that cannot be written
    // stops it before a long batch rather than after.
    if (o.pdf) targets.book = &files.add(*o.pdf).sink();
    if (o.design.chart) targets.chart = &files.add(*o.design.chart).sink();
    if (o.saveInputs) targets.savedInputs = &files.add(*o.saveInputs).sink();
    if (o.pdf) spool.emplace(out);
    // Printing goes through the spool's stream when a book is asked for, and straight to `out`
    // otherwise.
    status = runMode(o, report, spool ? spool->stream() : out, err, targets);
  } catch (const UsageError& e) {
    // Messages quote what the user gave; a terminal shows its control bytes
    // as \xHH rather than obeying them.
    err << "deckslab-report: " << visibleText(e.message) << "\n" << kUsage << "Try 'deckslab-report --help'.\n";
    return 2;
  } catch (const Error& e) {
    // The sheet's lines before the failure still go to standard output, as the help describes.
    out << report.text;
    err << visibleText(errorBoxText(e.message())) << '\n';
    return 1;
  }
  // What standard output refused is the caller's to report; no book for it.
  if (status != 0 || !o.pdf || !spool->stream().flush()) return status;
  try {
    // The book gets the printed text, the first page's inputs (empty in the other modes) and the
    // separator, and it writes only into its staged sink.
    writeBook(*targets.book, spool->text(), frontPageInputs(o), o.decimalSeparator);
  } catch (const Error& e) {
    err << errorBoxText(e.message()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const BookWriter& writeBook, const OutputCloser& closeOutput) {
  files::StagedFiles files;  // destroyed unless committed: every temporary file goes
  const int status = runStaged(args, out, err, writeBook, files);
  // Runs whatever the status, so a failed run's partial output is checked too. Without a closer, a
  // failed flush is reported with EIO's message.
  const std::string failure = closeOutput ? closeOutput() : out.flush() ? "" : std::strerror(EIO);
  if (!failure.empty()) {
    err << "deckslab-report: cannot write standard output: " << failure << '\n';
    // A standard output failure turns success into 1 but keeps any earlier failure's own status.
    return status == 0 ? 1 : status;
  }
  // Any failure returns before commit, so the staged files are removed and every FILE target keeps
  // its earlier content.
  if (status != 0) return status;
  try {
    // commit puts every staged file in place; if it fails, the run exits 1.
    files.commit();
  } catch (const Error& e) {
    err << visibleText(errorBoxText(e.message())) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace deckslab
