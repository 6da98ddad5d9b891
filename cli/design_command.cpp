/*
 * Parses and checks the design-table options, then runs a batch or a table. takeDesignFlag and
 * takeDesignOption only store texts, and checkDesignOptions rejects bad combinations.
 * runDesignCommand parses every value before loading the model table, so usage errors come before
 * any computation. In table mode it builds the slabs and completes the request. It then checks the
 * inputs, turning a failure into a usage error that names its option, and computes and prints the
 * table. When a chart is asked for and a sink is given, it also writes the SVG chart.
 */
#include "cli/design_command.h"

#include <cerrno>
#include <istream>
#include <optional>
#include <ostream>

#include "design/batch_check.h"
#include "design/decimal_grid.h"
#include "files/input_file.h"
#include "numeric/plain_text.h"
#include "chart/svg_chart.h"
#include "chart/table_charts.h"
#include "design/table_format.h"
#include "design/table_matrix.h"
#include "design/table_search.h"
#include "cli/usage_error.h"

namespace deckslab {
namespace {

using Mode = DesignOptions::Mode;

// A search of more grid points than this is a typing error, not a table.
constexpr std::uint64_t kMaxGridPoints = 1000000;

void setMode(DesignOptions& o, Mode mode) {
  // Repeating the same flag also fails, because the mode is no longer None after the first.
  if (o.mode != Mode::None) throw UsageError("--span-table, --load-table and --batch cannot be combined");
  o.mode = mode;
}

// Items separated by ",", or by ";" when the decimal separator is ",".
std::vector<std::string> parseList(const std::optional<std::string>& text, std::string_view option, char separator) {
  std::vector<std::string> items;
  if (!text) return items;
  const char delimiter = design::csvDelimiter(separator);
  std::size_t start = 0;
  for (;;) {
    // With no delimiter left, `end` is npos and substr takes the rest. So "2,2.5,3" gives 2, 2.5
    // and 3.
    const std::size_t end = text->find(delimiter, start);
    items.push_back(text->substr(start, end - start));
    // Catches empty text, doubled delimiters and a trailing delimiter alike.
    if (items.back().empty())
      throw UsageError("--" + std::string(option) + " takes a list of values separated by '" + delimiter +
                       "' with none empty");
    if (end == std::string::npos) return items;
    start = end + 1;
  }
}

design::Decimal parseNumber(const std::optional<std::string>& text, std::string_view option, design::Decimal fallback,
                            char separator, bool positive) {
  if (!text) return fallback;
  const auto number = design::parseDecimal(*text, separator);
  // A step must be positive; a limit may be zero.
  if (!number || (positive && number->units == 0))
    throw UsageError("--" + std::string(option) + " takes a " + (positive ? "positive " : "") +
                     "decimal number such as 12 or 0" + separator + "05 (at most 9 digits each side of '" +
                     separator + "')");
  return *number;
}

void checkGridSize(design::Decimal step, design::Decimal limit, std::uint64_t first, std::string_view what) {
  // Spans are checked with first index 1 and live loads with 0. An empty grid and one over a
  // million points are both usage errors.
  const design::DecimalGrid grid(step, limit, first);
  if (grid.size() == 0) throw UsageError(std::string(what) + ": the limit is below the first step");
  if (grid.size() > kMaxGridPoints)
    throw UsageError(std::string(what) + ": more than " + std::to_string(kMaxGridPoints) +
                     " grid points; choose a larger step or a smaller limit");
}

design::TableFormat parseFormat(const std::optional<std::string>& text) {
  // No --format means text.
  if (!text || *text == "text") return design::TableFormat::Text;
  if (*text == "csv") return design::TableFormat::Csv;
  throw UsageError("--format takes text or csv");
}

// The table's request from the options, with the default lists for those
// not given; the slabs come once the profile table is loaded.
design::TableRequest tableRequest(const DesignOptions& o, char separator, const LoadFactors& factors) {
  const bool span = o.mode == Mode::SpanTable;
  design::TableRequest request = design::defaultTableRequest(span ? design::TableKind::Span : design::TableKind::Load,
                                                             {}, false, separator, factors);
  // Empty without --thicknesses: the slabs, once loaded, give their hc text (withSlabs).
  request.thicknesses = parseList(o.thicknesses, "thicknesses", separator);
  // Without --spans the default list stays.
  if (o.spans) request.spans = parseList(o.spans, "spans", separator);
  if (span) {
    request.step = parseNumber(o.spanStep, "span-step", request.step, separator, true);
    request.limit = parseNumber(o.spanLimit, "span-limit", request.limit, separator, false);
    checkGridSize(request.step, request.limit, 1, "--span-step/--span-limit");
  } else {
    request.step = parseNumber(o.liveStep, "live-step", request.step, separator, true);
    request.limit = parseNumber(o.liveLimit, "live-limit", request.limit, separator, false);
    checkGridSize(request.step, request.limit, 0, "--live-step/--live-limit");
  }
  return request;
}

// A table input that is not a number, as a usage error naming the option
// it came from (or the field's name, when it came from elsewhere).
UsageError notANumber(const design::TableInputError& e, const DesignOptions& o, const GivenSlab& given) {
  using Source = design::TableInputError::Source;
  std::string where;
  // A field or input gets the "--" prefix only when it was given on the command line; otherwise
  // its plain name is used.
  switch (e.source) {
    case Source::Thicknesses: where = o.thicknesses ? "--thicknesses" : "hc"; break;
    case Source::Spans: where = "--spans"; break;
    case Source::Field:
      where = (given.fieldsGiven[e.index] ? "--" : "") + std::string(kFieldInfo[e.index].name);
      break;
    case Source::Input:
      where = (given.inputsGiven[e.index] ? "--" : "") + std::string(kSupplementaryInputInfo[e.index].name);
      break;
  }
  return UsageError(where + ": '" + e.text + "' is not a number");
}

int runBatch(const DesignOptions& o, const design::BatchSetup& setup, std::ostream& out, std::ostream& err) {
  const auto fail = [&](const std::string& message) {
    // Every batch error names the file, goes through visibleText and exits with status 1.
    err << "deckslab-report: " << visibleText(o.batchFile + ": " + message) << '\n';
    return 1;
  };
  // Opened without blocking, and only as a regular file: a FIFO or a device
  // is refused before anything is written. The rows then stream.
  std::optional<files::InputFileBuffer> file;
  try {
    file.emplace(o.batchFile);
  } catch (const files::InputFileError& e) {
    // A directory is told apart from other open errors. An error with no errno, such as a refused
    // FIFO, reports the buffer's own reason.
    if (e.errorNumber() == EISDIR) return fail("is a directory, not a CSV file");
    if (e.errorNumber() != 0) return fail("cannot be opened for reading");
    return fail(e.reason());
  }
  std::istream in(&*file);
  try {
    design::runBatch(in, setup, out);
  } catch (const design::BatchError& e) {
    // Rows already written reach the output before the error message appears.
    out.flush();
    return fail(e.what());
  } catch (const files::InputFileError& e) {
    // The reader takes bytes from the file buffer itself, whose read error
    // arrives as this exception rather than in the stream's state.
    out.flush();
    return fail("reading failed: " + e.reason());
  }
  return 0;
}

}  // namespace

bool takeDesignFlag(std::string_view arg, DesignOptions& o) {
  if (arg == "--span-table") setMode(o, Mode::SpanTable);
  else if (arg == "--load-table") setMode(o, Mode::LoadTable);
  else return false;
  return true;
}

bool takeDesignOption(std::string_view name, std::string_view value, DesignOptions& o) {
  // Each option stores its raw text, to be parsed later. Giving one twice keeps the last value.
  const std::pair<std::string_view, std::optional<std::string> DesignOptions::*> texts[] = {
      {"thicknesses", &DesignOptions::thicknesses}, {"span-step", &DesignOptions::spanStep},
      {"span-limit", &DesignOptions::spanLimit},    {"spans", &DesignOptions::spans},
      {"live-step", &DesignOptions::liveStep},      {"live-limit", &DesignOptions::liveLimit},
      {"format", &DesignOptions::format},           {"chart", &DesignOptions::chart},
  };
  // --batch sets the mode, so it cannot be combined with either table flag.
  if (name == "batch") {
    setMode(o, Mode::Batch);
    o.batchFile = std::string(value);
    return true;
  }
  for (const auto& [option, member] : texts) {
    if (name != option) continue;
    o.*member = std::string(value);
    return true;
  }
  return false;
}

void checkDesignOptions(const DesignOptions& o, std::string_view tableOption) {
  // Without a mode, any design option is an error.
  if (o.mode == Mode::None) {
    if (o.thicknesses || o.spanStep || o.spanLimit || o.spans || o.liveStep || o.liveLimit || o.format || o.chart)
      throw UsageError(
          "--thicknesses, --span-*, --spans, --live-*, --format and --chart need --span-table or --load-table");
    return;
  }
  if (o.chart && o.chart->empty()) throw UsageError("--chart takes a file name");
  // A non-empty tableOption means the caller's own table option was given, which conflicts with
  // every mode here.
  if (!tableOption.empty())
    throw UsageError(std::string(tableOption) + " cannot be combined with --span-table, --load-table or --batch");
  if (o.mode != Mode::SpanTable && (o.spanStep || o.spanLimit))
    throw UsageError("--span-step and --span-limit need --span-table");
  if (o.mode != Mode::LoadTable && (o.spans || o.liveStep || o.liveLimit))
    throw UsageError("--spans, --live-step and --live-limit need --load-table");
  // A batch has its own fixed CSV output, so the table-only options are refused.
  if (o.mode == Mode::Batch && (o.thicknesses || o.format || o.chart))
    throw UsageError("--thicknesses, --format and --chart need --span-table or --load-table; --batch always writes CSV");
}

void writeDesignHelp(std::ostream& out) {
  out << "\nDesign tables and batches (failing checks are results: exit status 0):\n"
         "  --span-table           for each model of the table's list (without one, the\n"
         "                         fields' own section) and each thickness, the largest\n"
         "                         span k x S up to which every grid span passes, and the\n"
         "                         checks that fail at the next one\n"
         "  --load-table           for each model, thickness and span, the largest live\n"
         "                         load k x S (k = 0, 1, ...) up to which every grid value\n"
         "                         passes, and the checks that fail at the next one\n"
         "  --thicknesses=LIST     slab thicknesses hc; default: the hc field's text\n"
         "  --span-step=S          default 0.05 (m)     --span-limit=U  default 12 (m)\n"
         "  --spans=LIST           default 2,2.5,3,3.5,4,4.5,5 (m)\n"
         "  --live-step=S          default 0.1 (kN/m2)  --live-limit=U  default 50 (kN/m2)\n"
         "  --format=text|csv      text (the default): aligned, Chinese headings; csv:\n"
         "                         model,hc,max_span|span,max_live,governing\n"
         "  --chart=FILE.svg       also draw the table as an SVG chart: the span table's\n"
         "                         largest span against hc, one line per model; the load\n"
         "                         table's largest live load against the span (every\n"
         "                         0.05 m and at --spans), one curve per model and hc.\n"
         "                         FILE is replaced only by a complete chart\n"
         "  --batch=FILE.csv       check every row of a CSV file (UTF-8, header row of\n"
         "                         field names, optionally id, model and the deck's\n"
         "                         supports deck_spans props bearing corner_radius) and\n"
         "                         write one\n"
         "                         CSV row per input row as it goes: id, status\n"
         "                         (pass/fail/error), failed, message and each check's\n"
         "                         utilisation. An unknown column, an unreadable file or\n"
         "                         broken quoting stops with exit status 1.\n"
         "  Precedence: default texts < a model's numbers < --NAME=TEXT < a batch cell.\n"
         "  With --decimal-separator=, lists are separated by ';' and CSV uses ';'.\n";
}

int runDesignCommand(const DesignOptions& o, GivenSlab given, const std::optional<std::string>& table,
                     char separator, const LoadFactors& factors, std::ostream& out, std::ostream& err,
                     const files::FileSink* chartFile) {
  // Every option value is read before the table, so a usage error comes first.
  const design::TableFormat format = parseFormat(o.format);
  const bool supplementary = given.inputs.has_value();
  std::optional<design::TableRequest> request;
  // Batches have no request. tableRequest may throw usage errors, and it runs before the model
  // table is read.
  if (o.mode != Mode::Batch) request = tableRequest(o, separator, factors);
  if (request) request->supplementary = supplementary;

  FieldTexts& fields = given.fields;
  SupplementaryTexts inputs = given.inputs.value_or(SupplementaryTexts{});
  // With no table file, an empty model table is used.
  const design::ModelTable loaded = table ? design::loadModelTable(*table) : design::ModelTable{};
  // Start-up chooses entry 0, or with an empty list none, which reads the first line.
  const auto startUp = [&] {
    design::applyStartUpSelection(loaded.table, loaded.models, separator, given.fieldsGiven, fields);
    // With no models, -1 is passed in place of model index 0.
    design::applyModelShearBond(loaded.table, loaded.models.empty() ? -1 : 0, separator, given.inputsGiven, inputs);
  };
  if (o.mode == Mode::Batch) {
    if (table) startUp();
    design::BatchSetup setup{fields, given.fieldsGiven, &loaded.table, loaded.models, separator, factors,
                             supplementary ? std::optional(inputs) : std::nullopt, given.inputsGiven,
                             given.layout, given.continuous};
    return runBatch(o, setup, out, err);
  }
  // In table mode, start-up applies only to a table without models; with models, slabsOfModelList
  // gives each model its own slab.
  if (table && loaded.models.empty()) startUp();
  std::vector<design::DesignSlab> slabs = design::slabsOfModelList(loaded.table, loaded.models, fields,
                                                                   given.fieldsGiven, separator, inputs, given.inputsGiven);
  // Every slab is carried as the options say; its hogging modulus is its
  // model's unless one was given.
  for (std::size_t entry = 0; entry < slabs.size(); ++entry) {
    slabs[entry].layout = given.layout;
    slabs[entry].continuous = given.continuous;
    // The slab's position is used as the model index for its hogging modulus.
    if (given.layout.hoggingModulus.empty() && !loaded.models.empty())
      slabs[entry].layout.hoggingModulus = design::modelHoggingModulus(loaded.table, static_cast<int>(entry), separator);
  }
  request = design::withSlabs(std::move(*request), std::move(slabs), !loaded.models.empty());
  try {
    // The TableInputError handler comes first, so the general Error handler only sees other
    // failures.
    design::checkTableInputs(*request);
  } catch (const design::TableInputError& e) {
    throw notANumber(e, o, given);
  } catch (const Error& e) {
    // The deck layout or the continuous slab, which name their input.
    throw UsageError(e.message());
  }
  // The computation runs with a default control, so there is no cancel and no progress callback.
  const design::DesignTable computed = design::computeTable(*request, {});
  out << (computed.request.kind == design::TableKind::Span
              ? design::formatSpanTable(computed.spanRows, format, separator)
              : design::formatLoadTable(computed.loadRows, format, separator));
  // Drawn only after the table has been printed. The sink receives the whole document as one
  // string, and for a load table this evaluates the live load again at every chart span.
  if (o.chart && chartFile) (*chartFile)(chart::svgDocument(chart::tableChart(computed, {})));
  return 0;
}

}  // namespace deckslab
