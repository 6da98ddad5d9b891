#pragma once
// A window as far as the table load sees it, and a fixture that runs each test
// in a fresh temporary working directory.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "profiles/section_table.h"

namespace deckslab::table_test {

namespace fs = std::filesystem;
using FieldTexts = std::array<std::string, 6>;  // B1 B2 B3 hs TK Is

const FieldTexts kDefaultFields = {"56", "15", "58", "75", "1.2", "0"};

// A window as far as a successful load sees it: report lines, model list,
// chosen entry and the six deck fields, which the selection fills from the
// table.
class RecordingWindow : public TableLoadHost {
 public:
  explicit RecordingWindow(const SectionTable& table) : table_(&table) {}

  std::vector<std::string> report{"earlier report"};
  std::vector<std::string> list;
  int chosen = -1;
  FieldTexts fields = kDefaultFields;
  std::vector<std::string> calls;

  void clearReport() override {
    calls.push_back("clearReport");
    report.clear();
  }
  void setModelList(const std::vector<std::string>& models) override {
    calls.push_back("setModelList");
    list = models;
    chosen = -1;
  }
  void chooseEntry(int index) override {
    calls.push_back("chooseEntry " + std::to_string(index));
    chosen = index >= 0 && index < static_cast<int>(list.size()) ? index : -1;
  }
  void runSelection() override {
    calls.push_back("runSelection");
    if (auto texts = selectionTexts(*table_, chosen, '.')) fields = *texts;
  }

 private:
  const SectionTable* table_;
};

// Runs each test in a fresh temporary directory that is also the working
// directory, so the table is loaded by its relative name as the window does.
class SectionTableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    directory_ = fs::temp_directory_path() / ("deckslab-profiles-" + std::to_string(random()));
    fs::create_directories(directory_);
    previousWorkingDirectory_ = fs::current_path();
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previousWorkingDirectory_);
    fs::remove_all(directory_);
  }

  void writeTable(const std::string& bytes) {
    std::ofstream file(directory_ / "SECTION.TXT", std::ios::binary);
    file << bytes;
    ASSERT_TRUE(file.good()) << "cannot write the table file";
  }
  void load() { loadSectionTable("SECTION.TXT", table, window); }
  void loadFile(const std::string& bytes) {
    writeTable(bytes);
    load();
  }
  std::string tablePath() const { return (fs::canonical(directory_) / "SECTION.TXT").string(); }

  SectionTable table;
  RecordingWindow window{table};
  fs::path directory_;

 private:
  fs::path previousWorkingDirectory_;
};

}  // namespace deckslab::table_test
