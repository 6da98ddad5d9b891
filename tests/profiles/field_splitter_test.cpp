/*
 * Checks SplitFields against a table of lines and the fields each should yield. Before each split
 * the buffer is filled with "stale", and the expected list is padded with empty strings to
 * kFieldBufferSize, so every row also proves that entries past the last field are cleared. The
 * numbered helpers build lines of 12, 40 and 45 fields to test the forty-field limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "profiles/section_table.h"

namespace deckslab {
namespace {

// "f0,f1,...,f<count-1>"
std::string numberedFields(int count) {
  // For count 3 this gives "f0,f1,f2"; count 0 gives the empty line.
  std::string line;
  for (int k = 0; k < count; ++k) line += (k == 0 ? "f" : ",f") + std::to_string(k);
  return line;
}

// The list that numberedFields(count) should split into: {"f0", ..., "f<count-1>"}.
std::vector<std::string> numberedFieldList(int count) {
  std::vector<std::string> fields;
  for (int k = 0; k < count; ++k) {
    // Appended, not "f" + std::to_string(k): GCC 12 inlines that operator+
    // into a memmove whose size it cannot bound and reports a -Wrestrict
    // overlap that cannot happen (GCC bug 105651).
    std::string field = "f";
    field += std::to_string(k);
    fields.push_back(std::move(field));
  }
  return fields;
}

struct SplitCase {
  const char* condition;
  std::string line;
  std::vector<std::string> fields;  // every later buffer entry must be empty
};

TEST(SplitFields, CutsAtSeparatorsByTheBoundaryRule) {
  const SplitCase cases[] = {
      {"plain commas", "a,b,c", {"a", "b", "c"}},
      {"blanks around fields", " a , b ", {"a", "b"}},
      {"trailing comma adds an empty field", "a,b,", {"a", "b", ""}},
      {"comma after a separator is text", "a,,b", {"a", ",b"}},
      {"run of three commas", "a,,,b", {"a", ",", "b"}},
      {"run of four commas", "a,,,,b", {"a", ",", ",b"}},
      {"blank between commas is an empty field", "a, ,b", {"a", "", "b"}},
      {"blanks only", "   ", {""}},
      {"empty line", "", {""}},
      {"no comma", "YX75-200-600", {"YX75-200-600"}},
      {"comma at line start opens the first field", ",a,b", {",a", "b"}},
      {"lone comma", ",", {","}},
      {"tabs and control characters trimmed", "\ta\t,\x01" "b\x1f,\x7f", {"a", "b", "\x7f"}},
      {"blank inside a field stays", "1, YX 75 ,2", {"1", "YX 75", "2"}},
      {"multibyte characters are never trimmed", "1,\xC2\xA0\xE5\x9E\x8B\xC2\xA0", {"1", "\xC2\xA0\xE5\x9E\x8B\xC2\xA0"}},
      {"twelve fields", numberedFields(12), numberedFieldList(12)},
      {"exactly forty fields", numberedFields(40), numberedFieldList(40)},
      {"fields past the fortieth are dropped", numberedFields(45), numberedFieldList(40)},
  };
  for (const SplitCase& row : cases) {
    // Names the failing row and its line in every failure message from this iteration.
    SCOPED_TRACE(std::string(row.condition) + ": line=\"" + row.line + "\"");
    FieldBufferArray buffer;
    buffer.fill("stale");
    SplitFields(row.line, buffer);

    std::vector<std::string> expected = row.fields;
    // Padding with empty strings makes the comparison cover the whole buffer, not just the fields
    // the row lists.
    expected.resize(kFieldBufferSize);
    EXPECT_EQ(std::vector<std::string>(buffer.begin(), buffer.end()), expected);
  }
}

}  // namespace
}  // namespace deckslab
