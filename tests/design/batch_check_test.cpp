// The batch check on good and bad files. Verdicts of the default section at
// Is = 100 are worked out in table_search_test.cpp: at L = 2.4 it passes, at
// L = 3 it fails construction_bottom, construction_deflection and deck_stress.

#include "design/batch_check.h"
#include "design/csv_reader.h"
#include "design/table_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deckslab::design {
namespace {

constexpr const char* kHeader =
    "id,status,failed,message,construction_top,construction_bottom,construction_deflection,second_type,capacity,"
    "concrete_stress,deck_stress,use_deflection,notices\n";

BatchSetup defaultSetup() {
  BatchSetup setup{.factors = sheetLoadFactors()};
  setup.fields[Field::Is] = "100";
  return setup;
}

// The first four cells (id, status, failed, message) of each output row after
// the header, joined by commas as they are, unquoted; the utilisations are
// covered below.
std::vector<std::string> outcomes(const std::string& output) {
  EXPECT_TRUE(output.starts_with(kHeader)) << output;
  std::vector<std::string> rows;
  std::istringstream in(output);
  CsvReader reader(in, ',');
  std::vector<std::string> cells;
  EXPECT_TRUE(reader.next(cells));
  while (reader.next(cells)) {
    EXPECT_EQ(cells.size(), 13u);
    rows.push_back(cells[0] + ',' + cells[1] + ',' + cells[2] + ',' + cells[3]);
  }
  return rows;
}

struct BadFile {
  const char* name;
  std::string_view input;  // may hold a NUL byte
  std::vector<std::string> rows;  // the outcomes written before the stop, or of every row
  const char* error;              // the BatchError's message, or nothing
};

class BatchFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BatchFiles, ReportEachProblemWhereItIs) {
  const BadFile& c = GetParam();
  std::istringstream in{std::string(c.input)};
  std::ostringstream out;
  std::string error;
  try {
    runBatch(in, defaultSetup(), out);
  } catch (const BatchError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, c.error ? c.error : "");
  if (c.rows.empty() && c.error) {
    EXPECT_EQ(out.str(), "") << "a bad header stops before any row";
    return;
  }
  EXPECT_EQ(outcomes(out.str()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchFiles,
    testing::Values(
        BadFile{"empty", "", {}, "the file is empty: it needs a header row naming its columns"},
        BadFile{"unknown_column", "L,Span\n3,3\n", {},
                "unknown column 'Span' in the header; columns are id, model and the field names "
                "B1 B2 B3 hs hc TK L Is SDL CONS LIVE fa fc Ec, the deck's supports deck_spans props bearing corner_radius, "
                "the slab's continuous top_bar_diameter top_bar_spacing cover psi_q exposure humidity redistribution"},
        BadFile{"column_twice", "L,LIVE,L\n", {}, "column 'L' appears twice in the header"},
        BadFile{"header_quote_open", "\"L\n", {}, "header, line 1: a quoted cell is not closed"},
        BadFile{"quote_not_closed", "L\n2.4\n\"3\n\n", {"2,pass,,"}, "line 3: a quoted cell is not closed"},
        BadFile{"text_after_quote", "id,L\na,2.4\nb,\"3\"x\nc,3\n", {"a,pass,,"},
                "line 3: text after a closing quote"},
        BadFile{"quote_inside_cell", "L\n2.4\n3\"\n", {"2,pass,,"},
                "line 3: a quote inside a cell that does not start with one"},
        BadFile{"cell_counts", "id,L\na,2.4\nb\nc,3,4\nd,3\n",
                {"a,pass,,", "b,error,,line 3: 1 cells where the header has 2",
                 "c,error,,line 4: 3 cells where the header has 2", "d,fail,construction_bottom;construction_deflection;deck_stress,"},
                nullptr},
        // Rows with no text in any cell are no slabs, whatever their number
        // of cells: they are skipped as blank lines are, and counted.
        BadFile{"rows_without_text", "id,L\n,\n  \n,,,\n\"\", \t\na,abc\n",
                {"a,error,,line 6, column L: 'abc' is not a valid floating point value"}, nullptr},
        BadFile{"control_bytes_in_the_id", "id,L\n\"\x1B]0;x\x07\r\n\",2.4\n",
                {"\\x1B]0;x\\x07\\x0D\\x0A,pass,,"}, nullptr},
        // A division by zero that one cell alone causes is that cell's; Ec = 0
        // and Is = 0 each cause it, so neither alone does and it is the row's.
        BadFile{"division_by_zero_names_its_column", "id,Ec,Is\nEc,0,\nIs,,0\nboth,0,0\n",
                {"Ec,error,,line 2, column Ec: Floating point division by zero",
                 "Is,error,,line 3, column Is: Floating point division by zero",
                 "both,error,,line 4: Floating point division by zero"},
                nullptr},
        BadFile{"unknown_model", "model,L\nYX,2.4\n,2.4\n", {"2,error,,line 2: model 'YX' is not in the model list", "3,pass,,"},
                nullptr},
        BadFile{"bad_number_names_line_and_column", "L\nabc\n2.4\n",
                {"2,error,,line 2, column L: 'abc' is not a valid floating point value", "3,pass,,"}, nullptr},
        BadFile{"overflow_names_line_and_column", "id,fa,L\na,,1e400\n",
                {"a,error,,line 2, column L: Floating point overflow"}, nullptr},
        BadFile{"run_error_names_its_line", "id,L,fa,fc\na,2.4,0,0\n",
                {"a,error,construction_top;construction_bottom,line 2: Invalid floating point operation"}, nullptr},
        BadFile{"blank_lines_one_column", "L\n3\n\n\n", {"2,fail,construction_bottom;construction_deflection;deck_stress,"},
                nullptr},
        BadFile{"blank_lines_counted", "id,L\r\n\r\na,2.4\r\n\n\nb,abc\n",
                {"a,pass,,", "b,error,,line 6, column L: 'abc' is not a valid floating point value"}, nullptr},
        BadFile{"mark_before_quoted_header", "\xEF\xBB\xBF\"id\",\"L\"\na,2.4\n", {"a,pass,,"}, nullptr},
        BadFile{"nul_in_a_cell", std::string_view("L\n2\0x\n", 6),
                {"2,error,,line 2, column L: '2\\x00x' is not a valid floating point value"}, nullptr},
        BadFile{"control_byte_in_header", "L,a\tb\n", {},
                "unknown column 'a\\x09b' in the header; columns are id, model and the field names "
                "B1 B2 B3 hs hc TK L Is SDL CONS LIVE fa fc Ec, the deck's supports deck_spans props bearing corner_radius, "
                "the slab's continuous top_bar_diameter top_bar_spacing cover psi_q exposure humidity redistribution"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, UtilisationsHaveThreeDecimalsAndStopWhereTheRunStops) {
  std::istringstream in("id,L,fa,fc\nok,2.4,,\nfc0,2.4,,0\nstopped,2.4,0,0\n");
  std::ostringstream out;
  runBatch(in, defaultSetup(), out);
  std::istringstream lines(out.str());
  std::string header, ok, fc0, stopped;
  std::getline(lines, header);
  std::getline(lines, ok);
  std::getline(lines, fc0);
  std::getline(lines, stopped);
  // s2 = 184.31 of fa = 215 (golden sheet): 0.85726, rounded up to 0.858;
  // every check reached.
  EXPECT_NE(ok.find(",0.858,"), std::string::npos) << ok;
  EXPECT_EQ(std::count(ok.begin(), ok.end(), '.'), 8) << ok;
  // fc = 0: the slab force a1*fc*B*hc is 0, so Ap*f over it is infinite, the
  // section is of the second type and its capacity is not reached; s1 over
  // fc = 0 is infinite too. An infinite ratio is no number: empty, never "inf".
  EXPECT_TRUE(fc0.starts_with("fc0,fail,second_type;concrete_stress,,")) << fc0;
  std::istringstream fc0Row(fc0);
  CsvReader fc0Reader(fc0Row, ',');
  std::vector<std::string> fc0Cells;
  ASSERT_TRUE(fc0Reader.next(fc0Cells));
  ASSERT_EQ(fc0Cells.size(), 13u);
  EXPECT_EQ(fc0Cells[7], "") << "second_type";
  EXPECT_EQ(fc0Cells[9], "") << "concrete_stress";
  EXPECT_EQ(fc0.find("inf"), std::string::npos) << fc0;
  // fa = 0 too: fWsc = fWst = 0, so M over them is infinite (empty cells); the
  // deflection 9.08 of 13.33 mm is 0.681; then x = Ap*f/(a1*fc*B) = 0/0 stops
  // the run before the plastic and elastic lines.
  EXPECT_EQ(stopped, "stopped,error,construction_top;construction_bottom,line 4: Invalid floating point operation,,,0.681,,,,,,");
}

// A sparse file reads as NUL bytes without a line end: one cell that would
// grow until memory ran out. The row's length is bounded; the rows before
// it are written.
TEST(Batch, ARowLongerThanTheBoundStops) {
  std::istringstream in("L\n2.4\n" + std::string(kMaxRecordBytes + 1, '\0'));
  std::ostringstream out;
  try {
    runBatch(in, defaultSetup(), out);
    FAIL() << "read";
  } catch (const BatchError& e) {
    EXPECT_STREQ(e.what(), "line 3: a row longer than 4194304 bytes");
  }
  EXPECT_EQ(outcomes(out.str()), std::vector<std::string>{"2,pass,,"});
  // Blank lines before a row never count towards it.
  std::istringstream blanks(std::string("L\n") + std::string(kMaxRecordBytes + 1, '\n') + "3\n");
  std::ostringstream rows;
  runBatch(blanks, defaultSetup(), rows);
  EXPECT_EQ(outcomes(rows.str()), std::vector<std::string>{std::to_string(kMaxRecordBytes + 3) +
                                                           ",fail,construction_bottom;construction_deflection;deck_stress,"});
}

// L = 0: no moment, so the bending and stress checks use nothing (0.000);
// both deflections are 0 against a limit of 0, a 0/0 that is no ratio -- an
// empty cell, never "nan" -- and the checks fail as the sheet's do.
TEST(Batch, NoRatioIsAnEmptyCell) {
  std::istringstream in("id,L\nzero_span,0\n");
  std::ostringstream out;
  runBatch(in, defaultSetup(), out);
  EXPECT_EQ(out.str(), std::string(kHeader) +
                           "zero_span,fail,construction_deflection;use_deflection,,0.000,0.000,,0.438,0.000,0.000,0.000,,\n");
}

// The deck's supports per row: a row without them is the single span (its
// as-built cells empty), one with them the deck as carried (the single
// span's three cells empty); a count outside its range is the row's error.
TEST(Batch, DeckSupportsPerRow) {
  std::istringstream in("id,deck_spans,props,bearing,corner_radius\nsingle,,,,\ntwo,2,,100,1\nbad,4,,,\n");
  std::ostringstream out;
  runBatch(in, defaultSetup(), out);
  std::istringstream written(out.str());
  CsvReader reader(written, ',');
  std::vector<std::string> header, single, two, bad;
  ASSERT_TRUE(reader.next(header) && reader.next(single) && reader.next(two) && reader.next(bad));
  ASSERT_EQ(header.size(), 17u);
  EXPECT_EQ(std::vector<std::string>(header.end() - 4, header.end()),
            (std::vector<std::string>{"deck_sagging", "deck_hogging", "deck_support", "deck_deflection"}));
  EXPECT_EQ(single[1], "pass");
  EXPECT_NE(single[4], "");
  EXPECT_EQ(single[13], "");
  EXPECT_EQ(two[1], "pass") << two[2];
  EXPECT_EQ(two[4], "");
  for (std::size_t c = 13; c < 17; ++c) EXPECT_NE(two[c], "") << header[c];
  EXPECT_EQ(bad[1], "error");
  EXPECT_EQ(bad[3], "line 4, column deck_spans: '4' is not a whole number from 1 to 3");
  EXPECT_EQ(bad.size(), 17u);
}

// The last column holds the row's input notices, joined by "; ".
TEST(Batch, NoticesColumn) {
  std::istringstream in("id,hc,fa\nplain,,\nthin,45,345\n");
  std::ostringstream out;
  runBatch(in, defaultSetup(), out);
  std::istringstream lines(out.str());
  std::string header, plain, thin;
  std::getline(lines, header);
  std::getline(lines, plain);
  std::getline(lines, thin);
  EXPECT_TRUE(header.ends_with(",use_deflection,notices")) << header;
  EXPECT_TRUE(plain.ends_with(",")) << plain;
  EXPECT_TRUE(thin.ends_with(",hc=45 mm：压型钢板肋顶以上混凝土厚度小于通常的最小值 50 mm; fa=345 MPa 等于常用钢材的屈服强度："
                             "计算中 fa 是钢材强度设计值 f（Q235 为 215 MPa），不是屈服强度"))
      << thin;
}

// A quoted line break and quotes inside a cell, CRLF line ends and a UTF-8
// mark before the header; the line of the next row counts the quoted break.
// The id's line break is a control byte: it reaches the output as \x0D\x0A.
TEST(Batch, QuotedCellsAndLineEnds) {
  std::istringstream in("\xEF\xBB\xBFid,L\r\n\"a\r\nb\"\"\",abc\r\nc\r\n");
  std::ostringstream out;
  runBatch(in, defaultSetup(), out);
  EXPECT_EQ(out.str(), std::string(kHeader) +
                           "\"a\\x0D\\x0Ab\"\"\",error,,\"line 2, column L: 'abc' is not a valid floating point value\",,,,,,,,,\n"
                           "c,error,,line 4: 1 cells where the header has 2,,,,,,,,,\n");
}

// default texts < the model's numbers < options < the row's own cells
TEST(Batch, PrecedenceOfModelOptionsAndCells) {
  SectionTable table;
  table.Sections = {{"0", "first", 1.2, 0, 75, 56, 15, 58}, {"1", "zero inertia", 1.2, 0, 75, 56, 15, 58}, {}};
  BatchSetup setup{.factors = sheetLoadFactors()};
  setup.table = &table;
  setup.models = {"zero inertia"};
  std::istringstream in("model,Is\nzero inertia,\nzero inertia,0\n");
  std::ostringstream withoutOption, withOption;
  runBatch(in, setup, withoutOption);
  EXPECT_EQ(outcomes(withoutOption.str()),
            (std::vector<std::string>{"2,error,,line 2: Floating point division by zero",
                                      "3,error,,line 3: Floating point division by zero"}));
  setup.fields[Field::Is] = "100";
  setup.fixed[static_cast<std::size_t>(Field::Is)] = true;
  std::istringstream again(in.str());
  runBatch(again, setup, withOption);
  EXPECT_EQ(outcomes(withOption.str()),
            (std::vector<std::string>{"2,pass,,", "3,error,,line 3, column Is: Floating point division by zero"}));
}

// With the supplementary checks: their five keys follow the sheet's, their
// inputs are columns too, and m and k come from the model < the options < a
// cell. At L = 2.4, V = (1.03913 + 0.7)*1.2 = 2.08696 kN and
// Vl,Rd = 200*111.230*(m*387.565/(200*600) + k)/1.25/1000 = 17.7968*(0.0032297*m + k):
// the model's m 10, k 0.01 give 0.7528 (fails); m 184 with k 0.01 gives 10.754
// and with k 0.053 11.519 (both pass).
TEST(Batch, SupplementaryChecksTakeTheirInputsInTheFieldsOrder) {
  SectionTable table;
  table.Sections = {{"0", "first", 1.2, 100, 75, 56, 15, 58}, {"1", "mk", 1.2, 100, 75, 56, 15, 58, 10, 0.01}, {}};
  BatchSetup setup{.factors = sheetLoadFactors()};
  setup.table = &table;
  setup.models = {"mk"};
  setup.fields[Field::Is] = "100";
  setup.supplementary = SupplementaryTexts{};
  const std::string rows = "id,model,m,P,Pa,Pb\nmodel,mk,,,,\ncell,mk,184,,,\npunched,mk,184,100,100,100\n";
  std::istringstream in(rows);
  std::ostringstream out;
  runBatch(in, setup, out);
  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << out.str();
  const std::string &header = lines[0], &model = lines[1], &cell = lines[2], &punched = lines[3];
  EXPECT_EQ(header + "\n", std::string(kHeader).insert(std::string(kHeader).size() - 1,
                                                       ",second_type_capacity,vertical_shear,longitudinal_shear,"
                                                       "punching,ponding,ponding_top,ponding_bottom,"
                                                       "ponding_deflection"));
  EXPECT_TRUE(model.starts_with("model,fail,longitudinal_shear,,")) << model;
  EXPECT_TRUE(cell.starts_with("cell,pass,,,")) << cell;
  // Fu = 0.7*1.27*1*720*80/1000 = 51.206 kN under P = 100 kN.
  EXPECT_TRUE(punched.starts_with("punched,fail,punching,,")) << punched;
  // The first-type section has no second-type check and without P there is
  // no punching: their cells are empty; the ponding trigger has no ratio and,
  // not counted here, neither do its repeated checks; shear has utilisations.
  std::vector<std::string> cells;
  std::istringstream split(cell);
  for (std::string c; std::getline(split, c, ',');) cells.push_back(c);
  // A line ending in the delimiter leaves its last empty cell unsplit.
  ASSERT_EQ(cells.size(), 20u) << cell;  // the sheet's 8, the notices, then the block's 8 (the last empty)
  for (std::size_t c : {13, 16, 17, 18, 19}) EXPECT_EQ(cells[c], "") << c << ": " << cell;
  for (std::size_t c : {14, 15}) EXPECT_FALSE(cells[c].empty()) << c << ": " << cell;

  setup.supplementary.reset();
  std::istringstream again(rows);
  std::ostringstream refused;
  EXPECT_THROW(runBatch(again, setup, refused), BatchError);
}

// An office slab: hc 45 mm on a 1.0 mm deck (Is 149.04 cm4/m), L 3.0 m,
// LIVE 3.0, SDL 1.2, fa 205. Worked by hand, its deck stress is about
// 191 MPa under 1.2/1.4 and about 206 MPa under GB 55001-2021's 1.3/1.5.
// Factors chosen where the batch and the table are set up are the ones they
// run with and print; nothing below falls back to the sheet's own.
TEST(BatchCheck, FactorsChosenUpstreamReachTheBatchAndThePrintedTable) {
  FieldTexts office;
  for (const auto& [field, text] : {std::pair{Field::TK, "1.0"}, {Field::Is, "149.04"}, {Field::hc, "45"},
                                    {Field::L, "3.0"}, {Field::LIVE, "3.0"}, {Field::SDL, "1.2"}, {Field::fa, "205"}})
    office[field] = text;
  for (const LoadCode code : {LoadCode::Gb50009, LoadCode::Gb55001}) {
    const LoadFactors factors = loadCodeFactors(code, '.');
    const bool current = code == LoadCode::Gb55001;
    SCOPED_TRACE(std::string(loadCodeName(code)));

    const BatchSetup setup{.fields = office, .factors = factors};
    std::istringstream in("id\noffice\n");
    std::ostringstream out;
    runBatch(in, setup, out);
    EXPECT_EQ(outcomes(out.str()),
              std::vector<std::string>{current ? "office,fail,deck_stress," : "office,pass,,"});

    TableRequest request = defaultTableRequest(TableKind::Load, {DesignSlab{"office", office}}, false, '.', factors);
    request.spans = {"3.0"};
    const DesignTable table = computeTable(request);
    const std::vector<std::string> lines = tableInputLines(table.request);
    const std::string factorLine = current ? "荷载分项系数 γG = 1.3，γQ = 1.5" : "荷载分项系数 γG = 1.2，γQ = 1.4";
    EXPECT_NE(std::find(lines.begin(), lines.end(), factorLine), lines.end());
    ASSERT_EQ(table.loadRows.size(), 1u);
    const GridMaximum& cell = table.loadRows[0].maxLive;
    ASSERT_TRUE(cell.value);
    EXPECT_EQ(std::stod(*cell.value) >= 3.0, !current) << *cell.value;
    if (current) {
      EXPECT_EQ(cell.governing, std::vector<std::string>{"deck_stress"});
    }
  }
}

}  // namespace
}  // namespace deckslab::design
