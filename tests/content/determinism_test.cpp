// The generator gives the same files from the same sources: the fallback
// course made twice, each time into a fresh folder with a fresh cache (so
// that everything is spoken, encoded and drawn anew), is the same bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/fileio.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(common::ReadFileBytes(e.path(), bytes));
    files[fs::relative(e.path(), root).string()] = std::move(bytes);
  }
  return files;
}

TEST(Generator, SameSourcesGiveTheSameFiles) {
  const fs::path work = fs::temp_directory_path() / ("es_content_test-" + std::to_string(getpid()));
  fs::remove_all(work);
  std::map<std::string, std::string> runs[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path dir = work / std::to_string(run);
    content::RunTool({ES_CONTENT_TOOL, "course", "--ecdict", ES_ECDICT, "--source",
                      std::string(ES_CONTENT_SOURCES) + "/ruzi8000v.txt", "--program-dir",
                      (dir / "bin").string(), "--cache", (dir / "cache").string()});
    runs[run] = Files(dir / "bin");
  }
  fs::remove_all(work);
  EXPECT_GT(runs[0].size(), 10u);
  EXPECT_TRUE(runs[0].count("Book/ruzi8000v/1.dat") && runs[0].count("Sound/ruzi8000v/1.mp3"));
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (const auto& [name, bytes] : runs[0]) {
    EXPECT_TRUE(runs[1][name] == bytes) << name << " differs";
  }
}

}  // namespace
