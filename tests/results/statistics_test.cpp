// The statistics page: today, averages, totals, points and stars; the tool
// items that open it.

#include "lesson/loader_fixture.h"
#include "statistics/statistics_page.h"

namespace statistics_test {
namespace {

namespace fs = std::filesystem;

TEST(StudyPoints, TimeCountsATenthOfAPointPerSecondCutAtTheEnd) {
  EXPECT_EQ(statistics::StudyPoints(126, 0, 0, 0, 0), 12);  // 12.6
  EXPECT_EQ(statistics::StudyPoints(9, 1, 1, 1, 1), 18);    // 0.9 + 10 + 5 + 2 + 1
  EXPECT_EQ(statistics::StudyPoints(0, 0, 0, 0, 0), 0);
}

TEST(StudyPoints, StarsLightAtTheirThresholds) {
  const struct {
    long points;
    bool total;
    int lit;
  } cases[] = {{999, false, 0},   {1000, false, 1},   {2999, false, 2},
               {10000, false, 5}, {9999, true, 0},    {10000, true, 1},
               {999999, true, 4}, {1000000, true, 5}, {-5, false, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(
        statistics::LitStars(c.points, c.total ? statistics::kTotalStars : statistics::kDayStars),
        c.lit)
        << c.points;
}

class Page : public lesson_test::Loader {
 protected:
  Page() { app.statisticsPage.BindMenus(app.form2()); }
  std::string Cell(int i) const { return form->Label1[i].Caption(); }
  void OpenPage() { Item("ytg", 6).RaiseClick(); }
  app::StudyStatistics& st = app.state.stats;
};

TEST_F(Page, FirstDayRepeatsTheTotals) {
  st.StudyDate = 1;
  st.StudyTime = 125;
  st.StudySenCount = 4;
  st.SpokenNum = 6;
  st.TodayNewSen = 1;
  OpenPage();
  ui::PictureBox& page = form->Picture7[46];
  EXPECT_TRUE(page.Visible());
  EXPECT_EQ(Cell(196), "平均每天");
  // 126 s after the opening second: 12.6 + 40 + 30.
  EXPECT_EQ(Cell(173), "82");
  for (int i : {198, 194}) EXPECT_EQ(Cell(i), "82") << i;
  for (int i : {201, 191}) EXPECT_EQ(Cell(i), "4") << i;
  for (int i : {203, 188}) EXPECT_EQ(Cell(i), "00:02:06") << i;
  EXPECT_EQ(Cell(66), "00:02:06");
  // Centred vertically, 760 twips right of the middle.
  EXPECT_EQ(page.Left(), static_cast<double>(std::lround(form->Width()) / 2 - 5250 / 2 + 760));
  EXPECT_EQ(page.Top(), static_cast<double>(std::lround(form->Height()) / 2 - 6420 / 2));
}

TEST_F(Page, ThirdDayAveragesAndTodaysPoints) {
  st.StudyDate = 3;
  st.StudySenCount = 7;
  st.SpokenNum = 10;
  st.StudyTime = 599;  // 600 after opening
  st.TodayStudyTime = 9;
  st.TodayNewSen = 2;
  OpenPage();
  EXPECT_EQ(Cell(196), "3天平均");
  EXPECT_EQ(Cell(191), "2");
  EXPECT_EQ(Cell(190), "3");
  EXPECT_EQ(Cell(188), "00:03:20");
  EXPECT_EQ(Cell(173), "180");  // 60 + 70 + 50
  EXPECT_EQ(Cell(194), "60");
  EXPECT_EQ(Cell(198), "21");  // 1 + 20
  EXPECT_EQ(Cell(201), "2");
}

TEST_F(Page, AClockSetBackNeverFailsTheAverages) {
  st.StudyDate = 0;
  st.StudySenCount = 5;
  OpenPage();
  EXPECT_EQ(Cell(191), "5");
  st.StudyDate = -2;
  OpenPage();
  EXPECT_EQ(Cell(191), "5");
}

TEST_F(Page, StarsTakeThePicturesThereAre) {
  st.StudyDate = 2;
  st.StudySenCount = 200;  // 2000 points in all, 1000 a day, none today
  fs::create_directories(Path("Bitmap"));
  Touch("Bitmap/Star_1.jpg");
  OpenPage();
  // A missing dark star leaves its image empty.
  const std::string lit = Path("Bitmap/Star_1.jpg").string();
  EXPECT_EQ(form->IconImage[39].Picture(), lit);
  EXPECT_EQ(form->IconImage[40].Picture(), "");
  for (int i = 44; i <= 53; ++i) EXPECT_EQ(form->IconImage[i].Picture(), "") << i;
  // The tip below a star names its threshold.
  form->IconImage[52].RaiseMouseMove(0, 0, 10, 10);
  EXPECT_TRUE(form->Picture7[21].Visible());
  EXPECT_EQ(Cell(225), ">=500000分");
  form->Frame1[2].RaiseMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(form->Picture7[21].Visible());
}

// Closing restarts the study clock; the listening clock only counts again
// once something plays, and the opening stopped the sentence.
TEST_F(Page, OpeningStopsTheClocksAndClosingRestartsTheStudyClock) {
  st.StudyDate = 2;
  const double study = st.StudyTime, spoken = st.SpokenTime;
  OpenPage();
  OpenPage();  // again while shown: one more second each
  clock.Advance(5000);
  EXPECT_EQ(st.StudyTime, study + 2);
  EXPECT_EQ(st.SpokenTime, spoken + 2);
  form->Command12[27].RaiseClick();
  EXPECT_FALSE(form->Picture7[46].Visible());
  EXPECT_TRUE(app.study.Timer25_20.Enabled());
  EXPECT_FALSE(app.study.Timer25_21.Enabled());
  clock.Advance(40000);
  EXPECT_EQ(st.StudyTime, study + 42);
  EXPECT_EQ(st.SpokenTime, spoken + 2);
}

TEST_F(Page, ScoringHelpAndTheToolItems) {
  OpenPage();
  dialogs.shown.clear();
  form->Command12[28].RaiseClick();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "计分标准");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::kInformation);
  EXPECT_EQ(
      dialogs.shown[0].text,
      "学习积分=新学句子数×10+句子总学习次数×5+新学单词数×2+单词总学习次数×1+学习时间（分钟）×5\r\n"
      "注意：句子和单词至少需要朗读一次才可计分");
  form->Command12[26].RaiseClick();
  // Of these only "添加真人语音" opens a window: the real-voice timing window.
  for (int i : {0, 4, 5, 9}) Item("ytg", i).RaiseClick();
  EXPECT_FALSE(app.timing.IsOpen());
  Item("ytg", 8).RaiseClick();
  ASSERT_TRUE(app.timing.IsOpen());
  EXPECT_TRUE(app.timing.form9()->Visible());
  app.timing.Close();
  EXPECT_FALSE(form->Picture7[46].Visible());
}

}  // namespace
}  // namespace statistics_test
