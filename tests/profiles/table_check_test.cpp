// The table check lists every problem of a table with its place, and agrees
// with the window's load on whether the table loads.
#include "profiles/table_check.h"

#include <gtest/gtest.h>

#include "numeric/errors.h"

#include <string>
#include <vector>

namespace deckslab {
namespace {

const std::string kGood = "1,YX75-200-600 t=1.0,1.0,149.04,75,56,15,58\n";

// A problem as "line:column kind 'text'", the same in expectation and result.
std::string shown(const TableProblem& p) {
  // Indexed by the enum's value, so this order must follow TableProblemKind's enumerators.
  static const char* const kKinds[] = {"empty", "header", "fewer", "nan", "beyond", "fullwidth"};
  std::string s = std::to_string(p.line) + ":" + std::to_string(p.column) + " " +
                  kKinds[static_cast<int>(p.kind)];
  // Appended piece by piece: GCC 12 reports a false -Wrestrict for " '" + text.
  if (!p.text.empty()) s.append(" '").append(p.text).append("'");
  // Only a short line adds how many fields it had: a seven-field line shows as 2:8 fewer 7, at the
  // column where the eighth was due.
  if (p.kind == TableProblemKind::FewerThanEight) s.append(" ").append(std::to_string(p.fields));
  return s;
}

struct CheckCase {
  const char* name;
  std::string text;
  std::vector<std::string> problems;
  const char* loadError;  // nullptr: the window loads it
  std::size_t listed;
};

// A file can list problems and still load: the full-width comma inside the code column leaves
// eight fields, so that file loads and lists one model. listed is 0 whenever the load fails, and
// the header line fails at column 3, its first number.
const CheckCase kCases[] = {
    {"three good lines", kGood + kGood + kGood, {}, nullptr, 2},
    {"one line: nothing listed", kGood, {}, nullptr, 0},
    {"empty file", "", {}, nullptr, 0},
    {"header line", "Code,Model,TK,Is,hs,B1,B2,B3\n" + kGood + kGood, {"1:3 header 'TK'"},
     "'TK' is not a valid floating point value", 0},
    {"empty and blank lines", kGood + "\n" + kGood + " \t\n", {"2:1 empty", "4:1 empty"},
     "'' is not a valid floating point value", 0},
    {"two bad numbers and a missing column", kGood + "2,YX,1.0,1..2,75,5 6,15\n",
     {"2:4 nan '1..2'", "2:6 nan '5 6'", "2:8 fewer 7"}, "'1..2' is not a valid floating point value", 0},
    {"number beyond double", kGood + "2,YX,1.0,1e400,75,56,15,58\n", {"2:4 beyond '1e400'"},
     "Floating point overflow", 0},
    {"full-width comma moves the columns", kGood + "2,YX75，1.0,149.04,75,56,15,58\n",
     {"2:2 fullwidth 'YX75，1.0'", "2:8 fewer 7"}, "'' is not a valid floating point value", 0},
    {"full-width comma that leaves eight fields", kGood + "2，3,YX,1.0,149.04,75,56,15,58\n",
     {"2:1 fullwidth '2，3'"}, nullptr, 1},
    {"shear-bond columns 9 and 10, numbers or not", kGood + "2,YX,1.0,149.04,75,56,15,58,184,0.053\n3,YX,1.0,149.04,75,56,15,58,n/a\n",
     {}, nullptr, 2},
};

TEST(TableCheck, ListsEveryProblemWithItsPlace) {
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const TableCheck check = checkSectionTableBytes(c.text);
    std::vector<std::string> problems;
    for (const TableProblem& p : check.problems) problems.push_back(shown(p));
    EXPECT_EQ(problems, c.problems);
    EXPECT_EQ(check.loads, c.loadError == nullptr);
    // An empty loadError goes with a table that loads.
    EXPECT_EQ(check.loadError, c.loadError ? c.loadError : "");
    EXPECT_EQ(check.listedModels, c.listed);
  }
}

// An unopenable file is not listed as a problem; the check throws, as the load does.
TEST(TableCheck, MissingFileIsTheLoadsOpenFailure) {
  EXPECT_THROW(checkSectionTable("/nonexistent/SECTION.TXT"), Error);
}

}  // namespace
}  // namespace deckslab
