/*
 * Checks how backslash-separated names are looked up on disk without regard to case. The fixture
 * builds a small tree with mixed spelling in a temporary folder, and each test resolves names
 * against it. Names that match nothing still resolve, in the spelling given, while names that
 * could step outside the folder give no path at all.
 */
#include "common/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tmp_.path() / "setting" / "booklist");
    std::ofstream(tmp_.path() / "setting" / "booklist" / "x.DAT") << "x";
    fs::create_directories(tmp_.path() / "Book" / "我的笔记本");
  }
  test_support::TempFolder tmp_;
};

TEST_F(ProgramFolderTest, MatchesEachComponentWithoutRegardToCase) {
  ProgramFolder pf(tmp_.path());
  EXPECT_EQ(pf.Resolve("SETTING\\BookList\\X.dat"), tmp_.path() / "setting" / "booklist" / "x.DAT");
  EXPECT_EQ(pf.Resolve("\\setting\\BOOKLIST\\x.dat"),
            tmp_.path() / "setting" / "booklist" / "x.DAT");
  EXPECT_TRUE(pf.Exists("Setting\\Booklist\\X.Dat"));
  // The folder is found as "Book", but there is no "1.dat" in it, so that last part stays as
  // given.
  EXPECT_EQ(pf.Resolve("book\\我的笔记本\\1.dat"), tmp_.path() / "Book" / "我的笔记本" / "1.dat");
  EXPECT_EQ(pf.Resolve(""), tmp_.path());
  EXPECT_EQ(pf.Resolve("\\"), tmp_.path());
}

TEST_F(ProgramFolderTest, UsesTheGivenSpellingWhereNothingMatches) {
  ProgramFolder pf(tmp_.path());
  EXPECT_EQ(pf.Resolve("SETTING\\Results\\New.dat"),
            tmp_.path() / "setting" / "Results" / "New.dat");
  EXPECT_FALSE(pf.Exists("SETTING\\Results\\New.dat"));
}

TEST_F(ProgramFolderTest, PrefersTheExactSpellingThenTheFirstByName) {
  std::ofstream(tmp_.path() / "A.txt") << "1";
  std::ofstream(tmp_.path() / "a.TXT") << "2";
  ProgramFolder pf(tmp_.path());
  EXPECT_EQ(pf.Resolve("a.TXT"), tmp_.path() / "a.TXT");
  // Neither spelling is exact, so name order decides: "A" (0x41) sorts before "a" (0x61). The test
  // needs a file system that keeps the two names apart.
  EXPECT_EQ(pf.Resolve("a.txt"), tmp_.path() / "A.txt");
}

TEST_F(ProgramFolderTest, RefusesNamesThatCouldLeaveTheFolder) {
  ProgramFolder pf(tmp_.path());
  // The explicit length 3 keeps the NUL inside the string; without it the name would end there and
  // be a plain "a".
  const std::string bad[] = {"..\\x",     "a\\..\\..\\x",         ".",      "SETTING\\.\\lib.dll",
                             "a/b",       "/etc/passwd",          "a\\\\b", "\\\\a",
                             "SETTING\\", std::string("a\0b", 3), "a\tb",   "Book\\x\ny",
                             "a\x7f"};
  for (const auto& rel : bad) {
    EXPECT_FALSE(pf.Resolve(rel).has_value()) << rel;
    EXPECT_FALSE(pf.Exists(rel)) << rel;
  }
  EXPECT_TRUE(pf.Resolve("...\\x").has_value());  // an odd name, but a name
}

TEST(ProgramFolder, OfRunningProgramIsTheExecutablesFolder) {
  const fs::path folder = ProgramFolder::OfRunningProgram();
  EXPECT_TRUE(fs::exists(folder / "common_tests"));
}

}  // namespace
}  // namespace common
