// A table request through its text and back, as the page hands it to the
// worker that computes the table: every member arrives as it left, and a
// damaged text is refused rather than read as some other table.

#include "design/table_request_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace deckslab::design {
namespace {

std::vector<DesignSlab> sampleSlabs(char separator) {
  const ModelTable sample = loadModelTable(std::string(DECKSLAB_SOURCE_DIR) + "/examples/SECTION.TXT");
  return slabsOfModelList(sample.table, sample.models, FieldTexts(separator), {}, separator);
}

// A request with every member away from its default, and texts holding the
// bytes the text's own items are built from.
TableRequest unusualRequest() {
  TableRequest request = defaultTableRequest(TableKind::Load, sampleSlabs(','), true, ',',
                                             readLoadFactors("1,35", "1,45", ','));
  request.thicknesses = {"80", "12:3", ""};
  request.spans = {"2,5", std::string("3\n4\0" "5", 5)};
  request.step = {25, 3};
  request.limit = {123456789012ULL, 4};
  request.supplementary = true;
  DesignSlab odd;
  odd.model = "7:甲 型\r\n";
  odd.fields[Field::Is] = "";
  odd.fields[Field::LIVE] = "-1e400";
  odd.inputs[SupplementaryInput::m] = "0:";
  odd.shearBondFromModel = true;
  odd.layout = {.deckSpans = 3, .props = 2, .bearing = "4:5", .cornerRadius = "", .hoggingModulus = "12,5",
                .support = SupportMaterial::Concrete};
  odd.continuous = {.spans = 4, .barDiameter = "1:0", .barSpacing = "150", .cover = "", .rebar = "HPB300",
                    .concrete = "C30", .psiQ = "0,4", .exposure = Exposure::IIIa, .humidity = "",
                    .redistribution = "15"};
  request.slabs.push_back(odd);
  return request;
}

void expectSameFactor(const LoadFactor& read, const LoadFactor& written) {
  EXPECT_EQ(read.value.fields(), written.value.fields());
  EXPECT_EQ(read.text, written.text);
}

void expectSameRequest(const TableRequest& read, const TableRequest& written) {
  EXPECT_EQ(read.kind, written.kind);
  EXPECT_EQ(read.modelsVary, written.modelsVary);
  EXPECT_EQ(read.decimalSeparator, written.decimalSeparator);
  EXPECT_EQ(read.supplementary, written.supplementary);
  EXPECT_EQ(read.step.units, written.step.units);
  EXPECT_EQ(read.step.decimals, written.step.decimals);
  EXPECT_EQ(read.limit.units, written.limit.units);
  EXPECT_EQ(read.limit.decimals, written.limit.decimals);
  expectSameFactor(read.factors.permanent, written.factors.permanent);
  expectSameFactor(read.factors.variable, written.factors.variable);
  EXPECT_EQ(read.thicknesses, written.thicknesses);
  EXPECT_EQ(read.spans, written.spans);
  ASSERT_EQ(read.slabs.size(), written.slabs.size());
  for (std::size_t s = 0; s < read.slabs.size(); ++s) {
    SCOPED_TRACE("slab " + std::to_string(s));
    EXPECT_EQ(read.slabs[s].model, written.slabs[s].model);
    for (std::size_t f = 0; f < kFieldCount; ++f)
      EXPECT_EQ(read.slabs[s].fields[static_cast<Field>(f)], written.slabs[s].fields[static_cast<Field>(f)]);
    EXPECT_EQ(read.slabs[s].inputs, written.slabs[s].inputs);
    EXPECT_EQ(read.slabs[s].shearBondFromModel, written.slabs[s].shearBondFromModel);
    EXPECT_EQ(read.slabs[s].layout, written.slabs[s].layout);
    EXPECT_EQ(read.slabs[s].continuous, written.slabs[s].continuous);
  }
}

TEST(TableRequestText, EveryMemberComesBackAsItWasWritten) {
  const struct {
    const char* name;
    TableRequest request;
  } rows[] = {
      {"the window's span table of the sample", defaultTableRequest(TableKind::Span, sampleSlabs('.'), true, '.', sheetLoadFactors())},
      {"a load table with every member changed", unusualRequest()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    expectSameRequest(tableRequestOfText(tableRequestText(row.request)), row.request);
  }
}

// The factors travel as the extended values the run multiplies with, not as
// their texts read again: a value that its text does not give comes back.
TEST(TableRequestText, FactorsKeepTheirExtendedValue) {
  TableRequest request = defaultTableRequest(TableKind::Span, sampleSlabs('.'), true, '.', sheetLoadFactors());
  request.factors.variable = LoadFactor(Ext(1) / 3, "1.4");
  const TableRequest read = tableRequestOfText(tableRequestText(request));
  EXPECT_EQ(read.factors.variable.value.fields(), (Ext(1) / 3).fields());
  EXPECT_EQ(read.factors.variable.text, "1.4");
}

// The last slab's supports as the text ends with them -- while casting, then
// in use -- and the text with that end replaced.
constexpr std::string_view kOddLayout = "1:31:23:4:50:4:12,58:concrete";
constexpr std::string_view kOddContinuous = "1:43:1:03:1500:6:HPB3003:C303:0,40:2:152:3a";
const std::string kOddTail = std::string(kOddLayout) + std::string(kOddContinuous);
std::string withTail(const std::string& text, std::string_view tail, std::string_view replacement) {
  EXPECT_TRUE(text.ends_with(tail));
  return text.substr(0, text.size() - tail.size()) + std::string(replacement);
}

TEST(TableRequestText, DamagedTextsAreRefused) {
  const std::string text = tableRequestText(unusualRequest());
  const std::string slablessText = tableRequestText(TableRequest{.factors = sheetLoadFactors()});  // ends in the slab count "1:0"
  for (std::size_t size = 0; size < text.size(); ++size)
    EXPECT_THROW(tableRequestOfText(text.substr(0, size)), std::invalid_argument) << "cut to " << size << " bytes";
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"bytes left over", text + "0:"},
      {"a flag other than 0 or 1", "1:2" + text.substr(3)},
      {"a length that is not a number", "x:1" + text.substr(3)},
      {"a count of slabs beyond the text", slablessText.substr(0, slablessText.size() - 3) + "9:999999999"},
      // The last slab's supports: three spans, two props, ..., concrete.
      {"more deck spans than a deck takes", withTail(text, kOddTail, "1:41:23:4:50:4:12,58:concrete" + std::string(kOddContinuous))},
      {"no deck span", withTail(text, kOddTail, "1:01:23:4:50:4:12,58:concrete" + std::string(kOddContinuous))},
      {"a support material of no name", withTail(text, kOddTail, "1:31:23:4:50:4:12,58:concrets" + std::string(kOddContinuous))},
      {"more continuous spans than a slab takes", withTail(text, kOddTail, std::string(kOddLayout) + "1:83:1:03:1500:6:HPB3003:C303:0,40:2:152:3a")},
      {"no continuous span", withTail(text, kOddTail, std::string(kOddLayout) + "1:03:1:03:1500:6:HPB3003:C303:0,40:2:152:3a")},
      {"an environment class of no name", withTail(text, kOddTail, std::string(kOddLayout) + "1:43:1:03:1500:6:HPB3003:C303:0,40:2:152:4a")},
  };
  for (const auto& row : rows) EXPECT_THROW(tableRequestOfText(row.text), std::invalid_argument) << row.name;
}

}  // namespace
}  // namespace deckslab::design
