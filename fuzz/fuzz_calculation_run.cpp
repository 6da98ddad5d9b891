// Fourteen arbitrary field texts through a whole calculation run. The run
// either writes the complete report or ends with one of its four messages,
// leaving exactly one of the partial reports a failure can leave:
//   - in reading or the construction-stage computation: the previous report,
//     untouched (the only place a conversion error can arise);
//   - in the use-stage computation: the title, the parameter block and the
//     construction-stage section with its closing empty line (38 lines);
//   - in the deflection computation: everything through "组合截面惯性矩: ".
// A conversion error quotes the first field, in reading order, whose text
// does not convert. No report line ever shows "nan" or "inf" in any case.
//
// The load factors are read where they are chosen, before the run, as fields
// are read; texts that do not read are no run at all. Without factor texts
// the run takes the sheet's own 1.2 and 1.4. A complete report prints each
// factor's text as given on its two design-load lines.
//
// With the supplementary block (bit 1 of the first byte) its six inputs are
// read after the fields, an empty one being one not given; a complete report ends with
// the block after the whole sheet, its five sub-sections in order, and a
// failure in the block leaves the whole sheet without it.
//
// Input: one byte (bit 0: "," as the decimal separator; bit 1: the
// supplementary block), then the texts in the window's field order B1 B2 B3
// hs hc TK L Is SDL CONS LIVE fa fc Ec, then gammaG and gammaQ, then ft m k P
// Pa Pb, separated by LF bytes (a one-line field cannot hold one). Texts the
// input does not reach keep their defaults, with Is at 100 so that short
// inputs can still reach the end of a run.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculation_run.h"
#include "numeric/errors.h"
#include "numeric/field_text.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "fuzz/fuzz_check.h"
#include "calc/report_writer.h"
#include "calc/supplementary_inputs.h"

namespace {

using deckslab::Field;
using deckslab::fuzz::escaped;

const std::string kPreviousReport = "the previous report";

class RecordingSink : public deckslab::ReportSink {
 public:
  std::vector<std::string> lines{kPreviousReport};
  int clears = 0;

  void clear() override {
    ++clears;
    lines.clear();
  }
  void appendLine(std::string_view line) override { lines.emplace_back(line); }
};

// The order in which a run reads the fields.
constexpr Field kReadingOrder[] = {Field::B1, Field::B2,   Field::B3,  Field::Ec,   Field::hs,  Field::TK,  Field::hc,
                                   Field::L,  Field::fa,   Field::fc,  Field::CONS, Field::SDL, Field::LIVE, Field::Is};

// The message of the first text the run cannot read: a field's quotes its
// text, a block input's names the input too.
std::optional<std::string> firstUnreadableField(const deckslab::FieldTexts& texts,
                                                const std::optional<deckslab::SupplementaryTexts>& inputs,
                                                char separator) {
  std::vector<std::pair<std::string, std::string>> reads;  // text, message
  for (Field field : kReadingOrder)
    reads.emplace_back(texts[field], "'" + texts[field] + "' is not a valid floating point value");
  for (std::size_t i = 0; inputs && i < deckslab::kSupplementaryInputCount; ++i) {
    const std::string& text = (*inputs)[static_cast<deckslab::SupplementaryInput>(i)];
    const std::string caption(deckslab::kSupplementaryInputInfo[i].caption);
    if (!text.empty()) reads.emplace_back(text, "补充验算参数“" + caption + "”不是数值：'" + text + "'");
  }
  for (const auto& [text, message] : reads) {
    try {
      deckslab::parseFieldText(text, separator);
    } catch (const deckslab::Error&) {
      return message;
    }
  }
  return std::nullopt;
}

bool showsNonFiniteNumber(const std::string& line) {
  std::string lower = line;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

std::string reportText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const std::string kTitle = "压型钢板组合楼板计算";
const std::string kConstructionHeading = "(一) 施工阶段计算";
const std::string kUseHeading = "(二) 使用阶段计算";
const std::string kDeflectionHeading = "(5) 使用阶段的挠度验算";
const std::string kInertiaLine = "组合截面惯性矩: ";
const std::string kBlockHeading = "(三) 补充验算";
constexpr std::string_view kBlockSections[] = {"(1) ", "(2) ", "(3) ", "(4) ", "(5) "};
constexpr std::size_t kThroughConstructionStage = 38;

// Title, parameter block and the construction-stage section: always 38 lines.
bool startsLikeAReport(const std::vector<std::string>& lines) {
  return lines.size() >= kThroughConstructionStage && lines[0] == kTitle && lines[9] == kConstructionHeading &&
         lines[kThroughConstructionStage - 1].empty();
}

bool endsConstructionStage(const std::vector<std::string>& lines) {
  return startsLikeAReport(lines) && lines.size() == kThroughConstructionStage;
}

bool endsAtInertiaLine(const std::vector<std::string>& lines) {
  const std::size_t n = lines.size();
  return startsLikeAReport(lines) && n > kThroughConstructionStage + 2 &&
         lines[kThroughConstructionStage] == kUseHeading && lines[n - 2] == kDeflectionHeading &&
         lines[n - 1] == kInertiaLine;
}

bool isDeflectionVerdict(const std::string& line) {
  return line == "v<[v], 使用阶段挠度满足规范要求" || line == "v>[v], 使用阶段挠度不满足规范要求★★★";
}

// The block after the sheet's last line (at `end` - 1): an empty line, its
// heading, an empty line, then its five sub-sections in order, each after an
// empty line but the first, the last line not empty.
bool endsWithTheBlock(const std::vector<std::string>& lines, std::size_t end) {
  if (end + 3 > lines.size() || !lines[end].empty() || lines[end + 1] != kBlockHeading || !lines[end + 2].empty())
    return false;
  std::size_t section = 0;
  for (std::size_t i = end + 3; i < lines.size(); ++i) {
    const bool startsSection = i == end + 3 || lines[i - 1].empty();
    if (startsSection && (section == std::size(kBlockSections) || !lines[i].starts_with(kBlockSections[section++])))
      return false;
  }
  return section == std::size(kBlockSections) && !lines.back().empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  const bool block = (data[0] & 2) != 0;
  deckslab::FieldTexts texts;
  texts[Field::Is] = "100";
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::optional<std::string> permanent, variable;
  deckslab::SupplementaryTexts supplementary;
  constexpr std::size_t kFactors = deckslab::kFieldCount, kInputs = deckslab::kFieldCount + 2;
  std::size_t start = 0;
  for (std::size_t f = 0; f < kInputs + deckslab::kSupplementaryInputCount && start <= input.size(); ++f) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string text(input.substr(start, end - start));
    if (f < kFactors)
      texts[static_cast<Field>(f)] = text;
    else if (f < kInputs)
      (f == kFactors ? permanent : variable) = text;
    else
      supplementary[static_cast<deckslab::SupplementaryInput>(f - kInputs)] = text;
    start = end + 1;
  }
  const auto inputs = block ? std::optional(supplementary) : std::nullopt;
  std::optional<deckslab::LoadFactors> chosen;
  try {
    chosen = permanent ? deckslab::readLoadFactors(*permanent, variable.value_or("1.4"), separator)
                       : deckslab::sheetLoadFactors();
  } catch (const deckslab::Error&) {
    return 0;
  }
  const deckslab::LoadFactors& factors = *chosen;
  RecordingSink sink;
  std::optional<deckslab::Error> error;
  try {
    deckslab::runCalculation(texts, separator, sink, factors, inputs);
  } catch (const deckslab::Error& e) {
    error = e;
  }
  const auto context = [&] {
    std::string fieldsShown;
    for (std::size_t f = 0; f < deckslab::kFieldCount; ++f) fieldsShown += escaped(texts[static_cast<Field>(f)]) + " ";
    return std::string("separator '") + separator + "' fields " + fieldsShown + "factors " +
           escaped(factors.permanent.text) + " " + escaped(factors.variable.text) + (block ? " with the block " : " ") +
           (error ? "error " + escaped(error->message()) : "no error") + "\nreport:\n" + reportText(sink.lines);
  };

  for (const std::string& line : sink.lines) FUZZ_CHECK(!showsNonFiniteNumber(line), context());
  const bool untouched = sink.clears == 0 && sink.lines == std::vector<std::string>{kPreviousReport};
  FUZZ_CHECK(sink.clears <= 1, context());
  const std::optional<std::string> unreadable = firstUnreadableField(texts, inputs, separator);
  // The sheet's own lines: all of them without the block, those before its heading with it.
  const auto heading = std::find(sink.lines.begin(), sink.lines.end(), kBlockHeading);
  const std::size_t sheetLines =
      heading == sink.lines.end() ? sink.lines.size() : static_cast<std::size_t>(heading - sink.lines.begin()) - 1;
  FUZZ_CHECK(block || heading == sink.lines.end(), context());
  const bool wholeSheet = startsLikeAReport(sink.lines) && sheetLines > kThroughConstructionStage + 8 &&
                          sheetLines == sink.lines.size() && isDeflectionVerdict(sink.lines.back());

  if (!error) {
    const std::size_t n = sheetLines;
    FUZZ_CHECK(!block || endsWithTheBlock(sink.lines, n), context());
    FUZZ_CHECK(!unreadable, context());
    FUZZ_CHECK(sink.clears == 1 && n > kThroughConstructionStage + 8, context());
    FUZZ_CHECK(startsLikeAReport(sink.lines) && sink.lines[kThroughConstructionStage] == kUseHeading, context());
    FUZZ_CHECK(sink.lines[n - 8] == kDeflectionHeading && sink.lines[n - 7] == kInertiaLine, context());
    // The design loads: lines 20 and 23 of the construction stage, 50 and 53 of the use stage.
    for (std::size_t stage : {std::size_t{0}, std::size_t{30}}) {
      FUZZ_CHECK(sink.lines[19 + stage].starts_with("g1=" + factors.permanent.text + "*g1k="), context());
      FUZZ_CHECK(sink.lines[22 + stage].starts_with("q1=" + factors.variable.text + "*g1k="), context());
    }
    FUZZ_CHECK(isDeflectionVerdict(sink.lines[n - 1]), context());
    return 0;
  }
  const std::string message = error->message();
  switch (error->kind()) {
    case deckslab::ErrorKind::Convert: {
      FUZZ_CHECK(unreadable, context());
      FUZZ_CHECK(message == *unreadable, context());
      FUZZ_CHECK(untouched, context());
      break;
    }
    case deckslab::ErrorKind::ZeroDivide:
    case deckslab::ErrorKind::InvalidOp:
    case deckslab::ErrorKind::Overflow:
      // A block input beyond double is named, as one that is no number.
      FUZZ_CHECK((error->kind() == deckslab::ErrorKind::Overflow && message.starts_with("补充验算参数“") &&
                  message.find("”超出数值范围：'") != std::string::npos) ||
                     message == (error->kind() == deckslab::ErrorKind::ZeroDivide  ? "Floating point division by zero"
                             : error->kind() == deckslab::ErrorKind::InvalidOp ? "Invalid floating point operation"
                                                                               : "Floating point overflow"),
                 context());
      // A field that does not convert would have ended the run while reading,
      // so an arithmetic error can only have come before it.
      FUZZ_CHECK(untouched || (!unreadable && (endsConstructionStage(sink.lines) || endsAtInertiaLine(sink.lines) ||
                                                (block && wholeSheet))),
                 context());
      break;
    default:
      FUZZ_CHECK(false, context() + ": a run cannot fail to open a file");
  }
  return 0;
}
