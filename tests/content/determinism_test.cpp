// The generator gives the same files from the same sources: a small course
// made twice, each time into a fresh folder with a fresh cache (so that
// everything is spoken, encoded and drawn anew), is the same bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/fileio.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

// Reads the tree under root into a map from relative path to content, so that runs made in
// different folders compare by equal keys. Only regular files count: an empty folder present in
// one run alone goes unnoticed. A read that fails is recorded as a test failure, and the walk goes
// on.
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
  // The process id keeps test processes that run at the same time apart. The removal below clears
  // what an earlier process with the same id may have left.
  const fs::path work = fs::temp_directory_path() / ("es_content_test-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path source = work / "course.txt";
  ASSERT_TRUE(common::WriteFileAtomic(source,
                                      "course Test\nvoice A en-us+f3\n"
                                      "lesson Lesson 1 Hi | 第一课 你好 | school\n"
                                      "A | *Hello*! | 你好！ | key\n"
                                      "B | Nice to [meet|meet] you. | 很高兴认识你。\n"));
  std::map<std::string, std::string> runs[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path dir = work / std::to_string(run);
    content::RunTool({ES_CONTENT_TOOL, "course", "--ecdict", ES_ECDICT, "--source", source.string(),
                      "--program-dir", (dir / "bin").string(), "--cache",
                      (dir / "cache").string()});
    // Only bin is collected; the cache beside it is not compared. The contents are now in memory,
    // so the work folder can go before the checks.
    runs[run] = Files(dir / "bin");
  }
  fs::remove_all(work);
  // Without a lower bound, two runs that both wrote nothing would count as equal.
  EXPECT_GT(runs[0].size(), 8u);
  for (const char* f :
       {"Book/Test/1.dat", "Sound/Test/1.mp3", "Picture/1/1.jpg", "Word/h/hello.wav"})
    EXPECT_TRUE(runs[0].count(f)) << f;
  // With equal sizes, walking the first run's names is enough: a file found only in the second run
  // means that some name of the first is absent there.
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (const auto& [name, bytes] : runs[0]) {
    EXPECT_TRUE(runs[1][name] == bytes) << name << " differs";
  }
}

TEST(Generator, TheHelpContentIsTheSameBytesTwice) {
  const fs::path work =
      fs::temp_directory_path() / ("es_content_help_test-" + std::to_string(getpid()));
  fs::remove_all(work);
  std::map<std::string, std::string> runs[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path dir = work / std::to_string(run);
    content::RunTool({ES_CONTENT_TOOL, "help", "--source", ES_HELP_SOURCES, "--program-dir",
                      (dir / "bin").string(), "--cache", (dir / "cache").string()});
    runs[run] = Files(dir / "bin");
  }
  fs::remove_all(work);
  // 48 chart sounds, 217 articles, the chart picture, three documents, two
  // samples, the questions, the address list and the pages.
  EXPECT_GT(runs[0].size(), 48u + 217u + 8u);
  for (const char* f :
       {"Bitmap/yb.jpg", "SETTING/Sound/pron/schwa.mp3", "SETTING/Sound/pron/e-sound.mp3",
        "SETTING/Grammar/名词.txt", "SETTING/Grammar/比较so和 such.txt", "SETTING/download.rtf",
        "SETTING/help-pages.ini", "SETTING/question.htm"})
    EXPECT_TRUE(runs[0].count(f)) << f;
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (const auto& [name, bytes] : runs[0])
    EXPECT_TRUE(runs[1][name] == bytes) << name << " differs";
  // Each symbol sounds different from every other.
  std::map<std::string, std::string> seen;
  for (const auto& [name, bytes] : runs[0]) {
    if (name.rfind("SETTING/Sound/pron/", 0) != 0) continue;
    // The map is keyed by content, so a repeated sound finds the name of the file that had it
    // first. The message, and with it the lookup seen[bytes], is evaluated only when the check
    // fails.
    EXPECT_FALSE(seen.count(bytes)) << name << " sounds as " << seen[bytes];
    seen[bytes] = name;
  }
  EXPECT_EQ(seen.size(), 48u);
}

}  // namespace
