#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/typical_settings.h"
#include "common/fileio.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "test_support/temp_folder.h"
#include "ui/scheduler.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  test_support::TempFolder tmp;
  ui::VirtualClock clock;

  fs::path SettingPath(const char* name) const { return tmp.path() / "SETTING" / name; }

  void WriteSettings(const std::string& text) {
    fs::create_directories(tmp.path() / "SETTING");
    ASSERT_TRUE(common::SaveTextDocument(SettingPath("SetFile.dat"), text));
  }
  std::string ReadBack(const char* name) const {
    std::string text;
    EXPECT_TRUE(common::LoadTextDocument(SettingPath(name), text)) << name;
    return text;
  }

  // One start of the program as far as the settings go: today's date, the
  // file read, every item applied; then the save at exit.
  std::string StartAndSave(const std::string& today = "2026-12-15") {
    App app(tmp.path(), clock);
    app.state.stats.LastDate = today;
    app.settings.screenPixels = [] { return std::make_optional(std::make_pair(1366L, 768L)); };
    app.settings.ReadStudyLists();
    app.settings.ReadSettingsFile();
    for (ApplyStage s : {ApplyStage::FirstGroup, ApplyStage::SecondGroup, ApplyStage::AfterLesson})
      app.settings.ApplyItemsOf(s);
    for (int k = 111; k <= 152; ++k) app.settings.ApplyItem(k);
    EXPECT_TRUE(app.settings.SetDat()) << app.settings.LastFailure();
    return ReadBack("SetFile.dat");
  }
};

TEST_F(SettingsFileTest, FullLineComesBackByteIdenticalButForTheStartCounter) {
  std::vector<std::string> v = TypicalValues();
  WriteSettings(Join(v));
  std::vector<std::string> expected = v;
  expected[47] = "42";
  EXPECT_EQ(StartAndSave(), Join(expected));
  // And the next start again only counts itself.
  expected[47] = "43";
  EXPECT_EQ(StartAndSave(), Join(expected));
}

TEST_F(SettingsFileTest, StartUpValuesReachTheirVariables) {
  WriteSettings(Join(TypicalValues()));
  App app(tmp.path(), clock);
  app.state.stats.LastDate = "2026-12-15";
  app.settings.ReadSettingsFile();
  app.settings.ApplyItemsOf(ApplyStage::FirstGroup);
  app.settings.ApplyItemsOf(ApplyStage::SecondGroup);
  app.settings.ApplyItemsOf(ApplyStage::AfterLesson);
  const State& s = app.state;
  EXPECT_EQ(s.lesson.NodeIndex, 12);
  EXPECT_EQ(s.mode.ModeIndex, 2);
  EXPECT_EQ(s.mode.WriteMode, 5);
  EXPECT_EQ(s.reading.Timer6Interval, 70000);
  EXPECT_TRUE(s.reading.WordAutoMode == false);
  EXPECT_EQ(s.view.UseNum, 42);
  EXPECT_DOUBLE_EQ(s.stats.SpokenTime, 9876.5);
  EXPECT_DOUBLE_EQ(s.stats.StudyDate, 345);  // 2026-1-5 to 2026-12-15, first day counted
  EXPECT_EQ(s.slots.TM[24], "1");
  EXPECT_EQ(app.settings.fwl, 390);
  EXPECT_EQ(app.settings.KeptText(93), "Arial");
  EXPECT_EQ(app.settings.KeptText(96), "微软雅黑");
}

TEST_F(SettingsFileTest, ZeroSlotsAndFirstDayAreReplacedAndSavedReplaced) {
  std::vector<std::string> v = TypicalValues();
  for (int k : {111, 114, 116, 117, 118, 123, 136, 139, 87, 128, 129})
    v[static_cast<std::size_t>(k)] = "0";
  WriteSettings(Join(v));
  std::vector<std::string> expected = v;
  expected[47] = "42";
  expected[111] = "1";
  expected[114] = "[自建]课本1";
  expected[116] = "[自建]课本1";
  expected[117] = "[自建]课本2";
  expected[118] = "[自建]课本3";
  expected[123] = "1";
  expected[136] = "90";
  expected[139] = "1";  // chosen from a 1366 x 768 screen
  expected[87] = "2026-12-15";
  // "0" means not set in the notice and window slots: it stays "0".
  EXPECT_EQ(StartAndSave(), Join(expected));
}

TEST_F(SettingsFileTest, ANewDayStartsTodaysCountersAgain) {
  std::vector<std::string> v = TypicalValues();
  WriteSettings(Join(v));
  std::vector<std::string> expected = v;
  expected[47] = "42";
  expected[80] = "2026-12-16";
  for (int k = 81; k <= 86; ++k) expected[static_cast<std::size_t>(k)] = "0";
  EXPECT_EQ(StartAndSave("2026-12-16"), Join(expected));
}

TEST_F(SettingsFileTest, LineOfEmptyValuesFiresNoFallback) {
  WriteSettings(std::string(152, '/'));
  App app(tmp.path(), clock);
  app.state.stats.LastDate = "2026-12-15";
  app.state.lesson.NodeIndex = 7;
  app.settings.ReadSettingsFile();
  for (int k = 1; k <= 152; ++k) app.settings.ApplyItem(k);
  EXPECT_EQ(app.state.lesson.NodeIndex, 0);          // number items read 0
  EXPECT_EQ(app.state.reading.AllChineseCheck, "");  // text items become empty
  EXPECT_EQ(app.state.user.NewBook1, "");            // no "0" fallback
  EXPECT_EQ(app.state.slots.TM[13], "");
  // The first-use date has no value before the first start chooses one: an
  // empty one makes today the first day.
  EXPECT_EQ(app.state.stats.FristDay, "2026-12-15");
  EXPECT_EQ(app.state.stats.StudyDate, 1);
  EXPECT_EQ(app.settings.KeptText(91), "10.5");  // sizes, colours, checks keep theirs
  EXPECT_EQ(app.settings.KeptText(107), "16711680");
  EXPECT_EQ(app.settings.KeptText(78), "True");
  EXPECT_EQ(app.state.view.UseNum, 1);
}

TEST_F(SettingsFileTest, NumbersBeyondAWholeNumberVariableLeaveIt) {
  std::vector<std::string> v = TypicalValues();
  v[1] = "99999999999";
  v[3] = "-1e300";
  v[8] = "abc";  // a text item whose variable holds a number
  WriteSettings(Join(v));
  App app(tmp.path(), clock);
  app.state.lesson.NodeIndex = 5;
  app.settings.ReadSettingsFile();
  EXPECT_FALSE(app.settings.ApplyItem(1));
  EXPECT_FALSE(app.settings.ApplyItem(3));
  EXPECT_FALSE(app.settings.ApplyItem(8));
  EXPECT_EQ(app.state.lesson.NodeIndex, 5);
  EXPECT_EQ(app.state.mode.ModeIndex, 1);
  EXPECT_EQ(app.state.mode.ClickMode, 1);
}

// The word reads and today's counters are whole numbers: a number beyond
// them leaves each counter at its start value, which the next save writes.
TEST_F(SettingsFileTest, CountersBeyondTheirRangeKeepTheirStartValues) {
  std::vector<std::string> v = TypicalValues();
  v[80] = "2026-12-15";
  v[79] = "1e20";
  v[81] = "1e300";
  v[82] = "-1e20";
  v[83] = "2147483648";
  v[84] = "-2147483649";
  WriteSettings(Join(v));
  App app(tmp.path(), clock);
  app.state.stats.LastDate = "2026-12-15";
  app.settings.ReadSettingsFile();
  for (int k : {79, 81, 82, 83, 84}) EXPECT_FALSE(app.settings.ApplyItem(k)) << "item " << k;
  const StudyStatistics& st = app.state.stats;
  for (long c :
       {st.WordReadTotal, st.TodayNewSen, st.TodaySenRead, st.TodayNewWord, st.TodayWordRead})
    EXPECT_EQ(c, 0);
  const SettingsLine line = SplitSettingsLine(app.settings.ComposeLine());
  for (int k : {79, 81, 82, 83, 84}) EXPECT_EQ(line.Item(k), "0") << "item " << k;
  // The largest count there is still reads.
  v[81] = "2147483647";
  WriteSettings(Join(v));
  app.settings.ReadSettingsFile();
  EXPECT_TRUE(app.settings.ApplyItem(81));
  EXPECT_EQ(st.TodayNewSen, 2147483647);
}

TEST_F(SettingsFileTest, NumbersInCheckPlacesRestoreTheSameMarks) {
  std::vector<std::string> v = TypicalValues();
  for (int k : {29, 31, 51, 53, 55, 57, 65, 72, 77}) v[static_cast<std::size_t>(k)] = "1";
  for (int k : {30, 32, 52, 54, 66, 73, 78}) v[static_cast<std::size_t>(k)] = "0";
  v[67] = "-1";
  WriteSettings(Join(v));
  std::vector<std::string> expected = TypicalValues();
  expected[47] = "42";
  expected[67] = "True";
  expected[73] = "False";
  expected[78] = "False";
  EXPECT_EQ(StartAndSave(), Join(expected));
}

TEST_F(SettingsFileTest, MissingFileGivesStartValuesAndTheFirstSaveCreatesIt) {
  App app(tmp.path(), clock);
  app.state.stats.LastDate = "2026-12-15";
  app.settings.ReadSettingsFile();
  // Nothing is delivered; only the first-use date, which has no value before
  // a first start, is taken as "0": today.
  for (int k = 1; k <= 152; ++k) EXPECT_EQ(app.settings.ApplyItem(k), k == 87) << k;
  EXPECT_EQ(app.state.stats.FristDay, "2026-12-15");
  EXPECT_EQ(app.state.stats.StudyDate, 1);
  EXPECT_EQ(app.state.lesson.CurrentSenIndex, 1);
  EXPECT_EQ(app.state.user.NewBook2, "[自建]课本2");
  ASSERT_TRUE(app.settings.SetDat());
  std::string line = ReadBack("SetFile.dat");
  EXPECT_EQ(common::CountOf(line, "/"), 152u);
  EXPECT_EQ(line.back(), '/');
  SettingsLine items = SplitSettingsLine(line);
  EXPECT_EQ(*items.Item(80), "2026-12-15");
  EXPECT_EQ(*items.Item(87), "2026-12-15");
  EXPECT_EQ(*items.Item(89), "14.25");
  EXPECT_EQ(*items.Item(117), "[自建]课本2");
  EXPECT_EQ(ReadBack("StudyData.dat"), "*");
  // The next start restores what was saved.
  EXPECT_EQ(StartAndSave(), [&] {
    std::vector<std::string> v(153);
    for (int k = 1; k <= 152; ++k) v[static_cast<std::size_t>(k)] = *items.Item(k);
    v[47] = "1";   // the start without a file could not count itself
    v[111] = "1";  // TM1 "0" became "1"
    v[136] = "90";
    v[139] = "1";
    return Join(v);
  }());
}

TEST_F(SettingsFileTest, SlashInATextValueNeverMovesLaterItems) {
  App app(tmp.path(), clock);
  app.state.user.NewBook1 = "[自建]A/B";
  app.state.view.GraLesson = "时态/过去时";
  app.state.stats.FristDay = "2026/1/5";
  ASSERT_TRUE(app.settings.SetDat());
  SettingsLine line = SplitSettingsLine(ReadBack("SetFile.dat"));
  EXPECT_EQ(line.separators, 152);
  EXPECT_EQ(*line.Item(116), "[自建]A／B");
  EXPECT_EQ(*line.Item(110), "时态／过去时");
  EXPECT_EQ(*line.Item(87), "2026-1-5");
  EXPECT_EQ(app.state.stats.FristDay, "2026-1-5");
}

TEST_F(SettingsFileTest, ValuesAreWrittenTheSameUnderAGermanLocale) {
  std::vector<std::string> v = TypicalValues();
  WriteSettings(Join(v));
  App app(tmp.path(), clock);
  app.state.stats.LastDate = "2026-12-15";
  app.settings.ReadSettingsFile();
  for (int k = 1; k <= 152; ++k) app.settings.ApplyItem(k);
  const std::string underC = app.settings.ComposeLine();
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  std::locale::global(std::locale("de_DE.UTF-8"));
  const std::string underDe = app.settings.ComposeLine();
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(underDe, underC);
  EXPECT_NE(underC.find("/9876.5/"), std::string::npos);
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFilesAndIsReportedOnce) {
  fs::create_directories(SettingPath("SetFile.dat"));  // a folder where the file should go
  std::vector<std::string> reports;
  {
    App app(tmp.path(), clock);
    app.settings.reportFailure = [&](const std::string& m) { reports.push_back(m); };
    app.state.stats.StudySenList = "*121*";
    EXPECT_FALSE(app.settings.SetDat());
    EXPECT_NE(app.settings.LastFailure().find("SetFile.dat"), std::string::npos);
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(fs::is_directory(SettingPath("SetFile.dat")));
  EXPECT_EQ(ReadBack("StudyData.dat"), "*121*");  // the other files are still written
}

// A study list that did not change since the last save is not written again
// (its file stays the same file); one changed, removed or replaced on disk is.
TEST_F(SettingsFileTest, AFileLeftAsTheLastSaveWroteItIsNotWrittenAgain) {
  auto inode = [&](const char* name) {
    struct stat st {};
    return ::stat(SettingPath(name).c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  App app(tmp.path(), clock);
  app.state.stats.StudySenList = "*121*";
  app.state.stats.StudyWordList = "*apple*";
  ASSERT_TRUE(app.settings.SetDat());
  const ino_t sentences = inode("StudyData.dat"), words = inode("WordData.dat");
  const ino_t settings = inode("SetFile.dat");

  app.state.mode.ModeIndex = 13;  // a setting changes, the lists do not
  ASSERT_TRUE(app.settings.SetDat());
  EXPECT_EQ(inode("StudyData.dat"), sentences);
  EXPECT_EQ(inode("WordData.dat"), words);
  EXPECT_NE(inode("SetFile.dat"), settings);

  app.state.stats.StudySenList = "*121*122*";
  fs::remove(SettingPath("WordData.dat"));
  ASSERT_TRUE(app.settings.SetDat());
  EXPECT_EQ(ReadBack("StudyData.dat"), "*121*122*");
  EXPECT_EQ(ReadBack("WordData.dat"), "*apple*");

  // Changed behind the program's back, to another size: written again.
  ASSERT_TRUE(common::SaveTextDocument(SettingPath("WordData.dat"), "*pear*plum*"));
  ASSERT_TRUE(app.settings.SetDat());
  EXPECT_EQ(ReadBack("WordData.dat"), "*apple*");
}

TEST_F(SettingsFileTest, HostileFilesLeaveAValidState) {
  std::mt19937 rng(6);
  std::string random(64 * 1024, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  std::string huge(10 * 1024 * 1024, 'x');
  for (std::size_t i = 0; i < huge.size(); i += 997) huge[i] = '/';
  std::string many;
  for (int i = 0; i < 300; ++i) many += std::to_string(i) + "/";
  for (const std::string& text : {random, huge, many}) {
    fs::create_directories(tmp.path() / "SETTING");
    ASSERT_TRUE(common::WriteFileAtomic(SettingPath("SetFile.dat"), text));
    std::string first = StartAndSave();
    EXPECT_EQ(common::CountOf(first, "/"), 152u);
    // Once the "0" slots have settled, what was saved reads back to itself
    // (but for the start counter).
    SettingsLine a = SplitSettingsLine(StartAndSave());
    SettingsLine b = SplitSettingsLine(StartAndSave());
    for (int k = 1; k <= 152; ++k) {
      if (k != 47) {
        EXPECT_EQ(*a.Item(k), *b.Item(k)) << k;
      }
    }
  }
}

TEST(StudyLists, CountingAndAdding) {
  struct Case {
    const char* list;
    long count;
  } cases[] = {{"*", 0}, {"", 0}, {"no stars", 0}, {"*121*", 1}, {"*121*122*", 2}, {"*a*b*c*", 3}};
  for (const auto& c : cases) EXPECT_EQ(StudyListCount(c.list), c.count) << c.list;

  std::string sentences = "*";
  EXPECT_EQ(StudySentenceKey(12, 3), "123");
  EXPECT_TRUE(StudyListAdd(sentences, StudySentenceKey(12, 3)));
  // Node 1, sentence 23 gives the same key: the list format cannot tell them apart.
  EXPECT_FALSE(StudyListAdd(sentences, StudySentenceKey(1, 23)));
  EXPECT_EQ(sentences, "*123*");
  std::string words = "*";
  EXPECT_TRUE(StudyListAdd(words, "apple"));
  EXPECT_TRUE(StudyListAdd(words, "app"));  // a key inside another is still new
  EXPECT_FALSE(StudyListAdd(words, "apple"));
  EXPECT_FALSE(StudyListAdd(words, ""));
  EXPECT_FALSE(StudyListAdd(words, "a*b"));
  EXPECT_EQ(words, "*apple*app*");
  EXPECT_EQ(StudyListCount(words), 2);
}

TEST_F(SettingsFileTest, StudyListsStartAsEmptyListsAndAreSavedUnchanged) {
  fs::create_directories(tmp.path() / "SETTING");
  ASSERT_TRUE(common::SaveTextDocument(SettingPath("WordData.dat"), "*apple*book*cat*"));
  App app(tmp.path(), clock);
  app.settings.ReadStudyLists();
  EXPECT_EQ(app.state.stats.StudySenList, "*");  // missing file
  EXPECT_EQ(app.state.stats.StudySenCount, 0);
  EXPECT_EQ(app.state.stats.StudyWordCount, 3);
  StudyListAdd(app.state.stats.StudySenList, StudySentenceKey(4, 17));
  ASSERT_TRUE(app.settings.SetDat());
  EXPECT_EQ(ReadBack("StudyData.dat"), "*417*");
  EXPECT_EQ(ReadBack("WordData.dat"), "*apple*book*cat*");
}

}  // namespace
}  // namespace app
