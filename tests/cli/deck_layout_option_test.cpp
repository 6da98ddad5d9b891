// --deck-spans, --props, --bearing, --corner-radius and --support: how the
// deck is carried while casting, from the command line, an inputs file and
// a profile table's hogging modulus, to the sheet and the batch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/command_outcome.h"
#include "tests/cli/scratch_folder.h"
#include "tests/cli/sheet_text.h"

namespace deckslab {
namespace {


class DeckLayoutOption : public ScratchFolder {};

TEST_F(DeckLayoutOption, OptionsReachTheSheet) {
  // The sheet's own single span, whatever lb and ri say.
  EXPECT_EQ(runCommand({"--Is=100", "--deck-spans=1", "--props=0", "--bearing=40", "--corner-radius=1"}).out,
            goldenReport());
  const Outcome o = runCommand({"--Is=100", "--deck-spans=2", "--props=1", "--bearing=40", "--corner-radius=1",
                                "--support=concrete"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(holdsLine(o.out, "(一) 施工阶段计算（施工阶段支承：压型钢板连续两跨，每跨临时支撑一道）")) << o.out;
  EXPECT_TRUE(holdsLine(o.out, "支座2（梁）：距左端 2.400 m"));
  EXPECT_TRUE(holdsLine(o.out, "提示：支承长度 lb=40 mm 小于混凝土支承上的最小值 75 mm（GB/T 50018-2025 8.2.8）"));
  EXPECT_TRUE(holdsLine(o.out, "(二) 使用阶段计算"));
  // Without ri the support check is not made, and says so.
  const Outcome unchecked = runCommand({"--Is=100", "--deck-spans=3", "--bearing=100"});
  EXPECT_TRUE(holdsLine(unchecked.out, "未给出支承长度 lb 或内弯角半径 ri，支座处共同作用本项未验算★★★"));
}

// Each cell is the largest span at which the deck carried as asked passes
// too. Over two beams the deck is shorter where a check of the deck as
// carried governs (over the beam, most often), and longer where the single
// span's construction stage governed, which the continuous deck relieves.
// Without lb and ri there is no span at all: the check over the beam was
// not made.
TEST_F(DeckLayoutOption, SpanTableSearchesTheDeckAsCarried) {
  const auto single = spanTableRecords({"--bearing=60", "--corner-radius=0.8"});
  const auto twoSpans = spanTableRecords({"--deck-spans=2", "--bearing=60", "--corner-radius=0.8"});
  const auto unchecked = spanTableRecords({"--deck-spans=2"});
  ASSERT_EQ(single.size(), 17u);
  ASSERT_EQ(twoSpans.size(), single.size());
  ASSERT_EQ(unchecked.size(), single.size());
  int shorter = 0, longer = 0;
  for (std::size_t i = 0; i < single.size(); ++i) {
    SCOPED_TRACE(single[i][0]);
    ASSERT_EQ(twoSpans[i].size(), 4u);
    const double carried = std::stod(twoSpans[i][2]), alone = std::stod(single[i][2]);
    if (carried < alone) {
      ++shorter;
      const std::string& governing = twoSpans[i][3];
      EXPECT_TRUE(governing.find("deck_sagging") != std::string::npos || governing.find("deck_hogging") != std::string::npos ||
                  governing.find("deck_support") != std::string::npos || governing.find("deck_deflection") != std::string::npos)
          << governing;
    } else if (carried > alone) {
      ++longer;
      EXPECT_NE(single[i][3].find("construction_"), std::string::npos) << single[i][3];
    }
    EXPECT_EQ(unchecked[i][2], "");
    EXPECT_EQ(unchecked[i][3], "deck_support_unchecked");
  }
  EXPECT_GT(shorter, 0);
  EXPECT_GT(longer, 0);
}

TEST_F(DeckLayoutOption, MalformedIsExitTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--deck-spans=4"}, {"--deck-spans=0"}, {"--deck-spans=2x"}, {"--props=3"}, {"--props=-1"},
      {"--support=timber"}, {"--table=x", "--check", "--props=1"},
  };
  expectUsageErrors(bad);
  const Outcome o = runCommand({"--Is=100", "--props=1", "--bearing=4o"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "施工阶段支承参数“支承长度lb(mm)”不是数值：'4o'\n");
}

// Saved, the layout opens as the same sheet; an option beats the file.
TEST_F(DeckLayoutOption, SavedLayoutGivesTheSameSheet) {
  const Outcome saved = runCommand({"--Is=100", "--deck-spans=2", "--props=1", "--bearing=100",
                                    "--corner-radius=0.9", "--save-inputs=" + path("a.deckslab")});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string file = read("a.deckslab");
  for (const char* line : {"deck_spans=2", "props=1", "bearing=100", "corner_radius=0.9", "support=steel"})
    EXPECT_TRUE(holdsLine(file, line)) << line << " in\n" << file;
  const Outcome opened = runCommand({"--inputs=" + path("a.deckslab")});
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(opened.out, saved.out);
  EXPECT_EQ(runCommand({"--inputs=" + path("a.deckslab"), "--props=0", "--deck-spans=1"}).out, goldenReport());
  // The sheet's own stage saves no layout keys.
  ASSERT_EQ(runCommand({"--Is=100", "--save-inputs=" + path("plain.deckslab")}).status, 0);
  EXPECT_EQ(read("plain.deckslab").find("deck_spans"), std::string::npos);
}

// A table's column 13 gives the hogging modulus; a file's own beats it.
TEST_F(DeckLayoutOption, HoggingModulusFromTheTableOrTheFile) {
  const std::string table = write("SECTION.TXT",
                                  "0,A,1,100,75,56,15,58\n"
                                  "1,A,1,100,75,56,15,58,-,-,90,6,5\n"
                                  "2,B,1,100,75,56,15,58\n");
  const std::string effective = "W-=W-ef*B=5.00*0.20*1000=1000 mm3（按压型钢板有效截面）";
  const Outcome withModulus = runCommand({"--table=" + table, "--entry=0", "--deck-spans=2"});
  EXPECT_TRUE(holdsLine(withModulus.out, effective)) << withModulus.out;
  const Outcome without = runCommand({"--table=" + table, "--entry=1", "--deck-spans=2"});
  EXPECT_EQ(without.out.find("按压型钢板有效截面"), std::string::npos);
  EXPECT_NE(without.out.find("（按毛截面）"), std::string::npos);
  const std::string inputs = write("w.deckslab", "deck_spans=2\nhogging_modulus=4\n");
  const Outcome fromFile = runCommand({"--table=" + table, "--entry=0", "--inputs=" + inputs});
  EXPECT_TRUE(holdsLine(fromFile.out, "W-=W-ef*B=4.00*0.20*1000=800 mm3（按压型钢板有效截面）")) << fromFile.out;
}

// The batch gets the four as-built columns only with a layout; the sheet's
// three construction columns are then empty.
TEST_F(DeckLayoutOption, BatchColumnsFollowTheLayout) {
  const std::string csv = write("rows.csv", "id,L\na,2.4\n");
  const Outcome plain = runCommand({"--Is=100", "--batch=" + csv});
  EXPECT_EQ(plain.out.find("deck_sagging"), std::string::npos);
  const Outcome layout = runCommand({"--Is=100", "--batch=" + csv, "--deck-spans=2", "--bearing=100",
                                     "--corner-radius=1"});
  ASSERT_EQ(layout.status, 0) << layout.err;
  std::istringstream lines(layout.out);
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_TRUE(header.ends_with(",notices,deck_sagging,deck_hogging,deck_support,deck_deflection")) << header;
  EXPECT_TRUE(row.starts_with("a,pass,,,,,,")) << row;
}

}  // namespace
}  // namespace deckslab
