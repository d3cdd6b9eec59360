// Addresses and paths the desktop layer accepts, and the fake stores.
#include "platform/desktop/desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/fake_desktop.h"
#include "test_support/temp_folder.h"

namespace {

// Runs the address filter over a table of strings, then the path check against a real folder tree,
// because a link can only be followed on disk. The same tree serves the fake desktop, which has to
// refuse by the same rules, and the file queries, whose create, move and remove steps build on one
// another in order.
TEST(Desktop, OnlyHttpAndHttpsAddressesOpen) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://dict.example.com/search?q=word&keyfrom=dict.index", true},
      {"HTTP://example.com/", true},
      {"http://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://example.com/a b", false},
      {"http://example.com/\n--flag", false},
      {"example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsWebUrl(c.url), c.ok) << c.url;
}

TEST(Desktop, LocalPathsMustStayInsideTheProgramFolder) {
  namespace fs = std::filesystem;
  const test_support::TempFolder scratch;
  const fs::path& root = scratch.path();
  fs::create_directories(root / "prog" / "SETTING");
  fs::create_directories(root / "other");
  std::ofstream(root / "prog" / "SETTING" / "question.htm") << "x";
  // The link's own name lies inside prog but its target is the sibling folder, so comparing path
  // text alone would accept escape/x.
  fs::create_directory_symlink(root / "other", root / "prog" / "escape");
  fs::path prog = root / "prog";
  EXPECT_TRUE(platform::PathInsideFolder(prog, "SETTING/question.htm"));
  EXPECT_TRUE(platform::PathInsideFolder(prog, prog / "Word" / "a"));  // need not exist
  EXPECT_TRUE(platform::PathInsideFolder(prog, prog));
  EXPECT_FALSE(platform::PathInsideFolder(prog, "../other"));
  // SETTING/.. is back at prog and the second .. leaves it, so this ends at root/other although it
  // starts with a valid subfolder.
  EXPECT_FALSE(platform::PathInsideFolder(prog, "SETTING/../../other"));
  EXPECT_FALSE(platform::PathInsideFolder(prog, "escape/x"));  // through a link
  // prog2 begins with the same letters as prog: a plain string prefix test would let it through.
  EXPECT_FALSE(platform::PathInsideFolder(prog, root / "prog2"));
  EXPECT_FALSE(platform::PathInsideFolder(prog, "/etc/passwd"));

  platform::FakeDesktop desktop(prog.string());
  EXPECT_EQ(desktop.OpenPath("../other"), platform::OpenResult::Refused);
  EXPECT_EQ(desktop.OpenUrl("ftp://x"), platform::OpenResult::Refused);
  EXPECT_EQ(desktop.OpenUrl("https://x.org/"), platform::OpenResult::Opened);
  desktop.StartProgram((prog / "Downloader").string(), {"a b", "c"}, true);
  // The log joins arguments with blanks, so "a b" and "c" read as a b c and the entry cannot show
  // where one argument ends.
  EXPECT_EQ(desktop.Log().back(), "StartMinimized " + (prog / "Downloader").string() + " a b c");

  platform::LocalFileQueries files;
  std::string f = (root / "empty.tmp").string();
  EXPECT_FALSE(files.Exists(f));
  EXPECT_TRUE(files.CreateEmpty(f));
  EXPECT_TRUE(files.Exists(f));
  EXPECT_EQ(files.ShortPath(f), f);
  EXPECT_TRUE(files.Move(f, f));  // onto itself: left in place
  EXPECT_TRUE(files.Exists(f));
  EXPECT_TRUE(files.Move(f, (root / "moved.tmp").string()));
  EXPECT_TRUE(files.Remove((root / "moved.tmp").string()));
  // The second removal finds nothing and reports false.
  EXPECT_FALSE(files.Remove((root / "moved.tmp").string()));
}

}  // namespace
