#pragma once
// A fixture that runs each test in a fresh temporary working directory, where
// it loads the table by its relative name.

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
  // The model list of a successful load.
  std::vector<std::string> load() { return loadSectionTable("SECTION.TXT", table); }
  std::vector<std::string> loadFile(const std::string& bytes) {
    writeTable(bytes);
    return load();
  }
  std::string tablePath() const { return (fs::canonical(directory_) / "SECTION.TXT").string(); }

  SectionTable table;
  fs::path directory_;

 private:
  fs::path previousWorkingDirectory_;
};

}  // namespace deckslab::table_test
