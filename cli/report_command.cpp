#include "report_command.h"

#include <array>
#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include "calculation_run.h"
#include "errors.h"
#include "fields.h"
#include "section_table.h"

namespace deckslab {
namespace {

constexpr std::string_view kUsage =
    "Usage: deckslab-report [--NAME=TEXT ...] [--decimal-separator=C]\n"
    "                       [--table=FILE [--list | --entry=K]] [--pdf=FILE]\n";

class UsageError {
 public:
  explicit UsageError(std::string message) : message(std::move(message)) {}
  std::string message;
};

struct Options {
  FieldTexts fields;
  std::array<bool, kFieldCount> given{};
  char decimalSeparator = '.';
  std::optional<std::string> table;
  bool list = false;
  int entry = 0;
  bool entryGiven = false;
  std::optional<std::string> pdf;
  bool help = false;
};

// The table load's view of the window: only the model list matters here.
class ListHost : public TableLoadHost {
 public:
  void appendReportLines(const std::vector<std::string>&) override {}
  void clearReport() override {}
  void setModelList(const std::vector<std::string>& list) override { models = list; }
  void chooseEntry(int) override {}
  void runSelection() override {}
  std::vector<std::string> models;
};

void writeHelp(std::ostream& out) {
  out << kUsage
      << "\nWrites the composite floor slab calculation sheet (UTF-8) to standard output,\n"
         "exactly as the window's calculate button writes it into the report area.\n"
         "\nFields (TEXT is the field's text exactly as typed: everything after the first\n"
         "'='; it may be empty or hold blanks). A field not given keeps the window's\n"
         "default text.\n";
  for (const FieldInfo& f : kFieldInfo) {
    std::string option = "  --" + std::string(f.name) + "=TEXT";
    option.resize(20, ' ');
    out << option << f.unit << ", default \"" << f.defaultText << "\"\n";
  }
  out << "\nOptions:\n"
         "  --decimal-separator=C  the decimal separator for reading fields and table\n"
         "                         numbers and for printing numbers; default '.'\n"
         "  --table=FILE           load a profile table (the window's SECTION.TXT) and\n"
         "                         fill B1 B2 B3 hs TK Is from the chosen model; fields\n"
         "                         given as options still win\n"
         "  --entry=K              the model list entry to choose: 0 (the default, as at\n"
         "                         start-up) is the table's second line; -1 chooses none\n"
         "                         and takes the first line\n"
         "  --list                 print the model list, one entry per line, and stop\n"
         "  --pdf=FILE             also write what is printed as a calculation book: an\n"
         "                         A4 PDF file, written only when the run succeeds (a\n"
         "                         failed run leaves an earlier FILE as it was); not in\n"
         "                         a build without Qt\n"
         "  --help                 this text\n"
         "\nOn a failed run, standard output holds the lines written before the failure,\n"
         "standard error the error message. Exit status: 0 success, 1 a failed run or\n"
         "table load, 2 a malformed command line.\n";
}

char parseSeparator(std::string_view value) {
  if (value.size() != 1) throw UsageError("--decimal-separator takes exactly one ASCII character");
  char c = value[0];
  bool ambiguous = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
                   static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F;
  if (ambiguous) throw UsageError("--decimal-separator cannot be a digit, sign, blank, 'E' or a non-ASCII byte");
  return c;
}

int parseEntry(std::string_view value) {
  int entry = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), entry);
  if (error != std::errc() || end != value.data() + value.size() || entry < -1)
    throw UsageError("--entry takes a list index: 0, 1, ... or -1 for none");
  return entry;
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (const std::string& arg : args) {
    std::string_view a = arg;
    if (a == "--help") {
      o.help = true;
      continue;
    }
    if (a == "--list") {
      o.list = true;
      continue;
    }
    std::size_t eq = a.find('=');
    if (!a.starts_with("--") || eq == std::string_view::npos) throw UsageError("unknown option '" + arg + "'");
    std::string_view name = a.substr(2, eq - 2), value = a.substr(eq + 1);
    if (name == "decimal-separator") {
      o.decimalSeparator = parseSeparator(value);
    } else if (name == "table") {
      o.table = std::string(value);
    } else if (name == "pdf") {
      if (value.empty()) throw UsageError("--pdf takes a file name");
      o.pdf = std::string(value);
    } else if (name == "entry") {
      o.entry = parseEntry(value);
      o.entryGiven = true;
    } else if (auto field = fieldNamed(name)) {
      o.fields[*field] = std::string(value);
      o.given[static_cast<std::size_t>(*field)] = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  if ((o.list || o.entryGiven) && !o.table) throw UsageError("--list and --entry need --table=FILE");
  if (o.list && o.entryGiven) throw UsageError("--list and --entry cannot be combined");
  return o;
}

// Loads the table as the window does and copies the chosen model's numbers
// into the fields not given on the command line. Returns the model list.
std::vector<std::string> applyTable(Options& o) {
  SectionTable table;
  ListHost host;
  loadSectionTable(*o.table, o.decimalSeparator, table, host);
  if (o.list) return host.models;
  if (o.entry >= static_cast<int>(host.models.size()))
    throw UsageError("--entry=" + std::to_string(o.entry) + " is past the model list, which has " +
                     std::to_string(host.models.size()) + " entries");
  if (auto texts = selectionTexts(table, o.entry, o.decimalSeparator)) {
    constexpr std::array<Field, 6> kSelected{Field::B1, Field::B2, Field::B3, Field::hs, Field::TK, Field::Is};
    for (std::size_t i = 0; i < kSelected.size(); ++i)
      if (!o.given[static_cast<std::size_t>(kSelected[i])]) o.fields[kSelected[i]] = (*texts)[i];
  }
  return host.models;
}

// What a successful command prints: the model list or the sheet.
std::string printedText(Options& o, TextReportSink& report) {
  if (o.table) {
    std::vector<std::string> models = applyTable(o);
    if (o.list) {
      std::string list;
      for (const std::string& model : models) list += model + '\n';
      return list;
    }
  }
  runCalculation(o.fields, o.decimalSeparator, report);
  return report.text;
}

}  // namespace

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const BookWriter& writeBook) {
  TextReportSink report;  // what the report area would hold
  Options o;
  std::string printed;
  try {
    o = parseOptions(args);
    if (o.help) {
      writeHelp(out);
      return 0;
    }
    if (o.pdf && !writeBook) throw UsageError("--pdf: PDF output is not available in this build");
    printed = printedText(o, report);
  } catch (const UsageError& e) {
    err << "deckslab-report: " << e.message << "\n" << kUsage << "Try 'deckslab-report --help'.\n";
    return 2;
  } catch (const Error& e) {
    out << report.text;
    err << errorBoxText(e.message()) << '\n';
    return 1;
  }
  out << printed;
  if (!o.pdf) return 0;
  out.flush();  // the sheet is out, whatever becomes of the book
  try {
    writeBook(*o.pdf, printed);
  } catch (const Error& e) {
    err << errorBoxText(e.message()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace deckslab
