// The reading menus on a lesson of three timed sentences: what each item
// sets (variable, pause timer, pause code, check marks) and what playback
// then does with it.

#include <iterator>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "playback/playback_fixture.h"

namespace menus {
namespace {

using playback_test::Cycle;
using R = app::ReadingSettings;
using P = playback::Playback;

class ReadingMenus : public Cycle {
 protected:
  // The item of `group` the learner chooses.
  void Choose(const char* group, int index = -1) { Item(group, index).RaiseClick(); }
  // The indexes of the checked items of `group`.
  std::vector<int> CheckedOf(const char* group) {
    std::vector<int> on;
    for (ui::MenuItem* m : app.form2().Group(group))
      if (m->Checked()) on.push_back(m->Index());
    return on;
  }
  std::vector<int> Only(int i) { return {i}; }
};

// Every mode's pair of groups, and where each choice has to land.
struct ModeGroups {
  const char* count;
  long R::*countVar;
  const char* pause;
  long R::*codeVar;
  ui::Timer P::*timer;
};
const ModeGroups kModes[] = {
    {"SenModeReadSet", &R::SenReadCount, "SenReadTimeSet", &R::Timer3Interval, &P::Timer3},
    {"WriteModeReadSet", &R::WriteReadCount, "WriteReadTimeSet", &R::Timer4Interval, &P::Timer4},
    {"AllModeReadSet", &R::AllReadCount, "AllReadTimeSet", &R::Timer5Interval, &P::Timer5},
    {"ClickModeReadSet", &R::ClickReadCount, "ClickReadTimeSet", &R::Timer6Interval, &P::Timer6},
    {"PenModeReadSet", &R::PenReadCount, "PenReadTimeSet", &R::Timer7Interval, &P::Timer7},
    {"OrderModeReadSet", &R::OrderReadCount, "OrderReadTimeSet", &R::Timer9Interval, &P::Timer9},
    {"BackModeReadSet", &R::BackReadCount, "BackReadTimeSet", &R::Timer10Interval, &P::Timer10},
    {"MiniModeReadSet", &R::MiniReadCount, "MiniReadTimeSet", &R::Timer12Interval, &P::Timer12},
    {"RecordModeReadSet", &R::RecordReadCount, "RecordReadTimeSet", &R::RecordInterval,
     &P::Timer25_12},
};

TEST_F(ReadingMenus, EachModeGroupSetsItsOwnVariableTimerCodeAndMark) {
  auto& st = app.state;
  struct Count {
    int item;
    long count;
  } counts[] = {{0, 0}, {3, 3}, {4, 5}, {7, 20}};
  // A sentence of 2345 ms: the sentence-length items round halves to even.
  struct Pause {
    int item;
    long code;
    ui::Millis ms;
  } pauses[] = {{0, 10, 10},       {1, 1000, 1000},   {8, 60000, 60000}, {9, 70000, 1172},
                {10, 80000, 2345}, {11, 90000, 3518}, {13, 110000, 7035}};
  for (const ModeGroups& m : kModes) {
    SCOPED_TRACE(m.count);
    const app::ReadingSettings before = st.reading;
    std::vector<ui::Millis> intervals;
    for (const ModeGroups& other : kModes)
      intervals.push_back((app.playback.*other.timer).Interval());
    for (const Count& c : counts) {
      Choose(m.count, c.item);
      EXPECT_EQ(st.reading.*m.countVar, c.count);
      EXPECT_EQ(CheckedOf(m.count), Only(c.item));  // every item comes checked as designed
    }
    for (const Pause& p : pauses) {
      st.sentence.ReadInterval = 2345;
      Choose(m.pause, p.item);
      EXPECT_EQ(st.reading.*m.codeVar, p.code) << p.item;
      EXPECT_EQ((app.playback.*m.timer).Interval(), p.ms) << p.item;
      EXPECT_EQ(CheckedOf(m.pause), Only(p.item));
    }
    // No other mode's values moved.
    for (std::size_t k = 0; k < std::size(kModes); ++k) {
      const ModeGroups& other = kModes[k];
      if (&other == &m) continue;
      EXPECT_EQ(st.reading.*other.countVar, before.*other.countVar) << other.count;
      EXPECT_EQ(st.reading.*other.codeVar, before.*other.codeVar) << other.pause;
      EXPECT_EQ((app.playback.*other.timer).Interval(), intervals[k]) << other.pause;
    }
    // A sentence that ends before it starts gives no interval: the timer
    // keeps what it had, the code is stored all the same.
    st.sentence.ReadInterval = -500;
    Choose(m.pause, 12);
    EXPECT_EQ(st.reading.*m.codeVar, 100000);
    EXPECT_EQ((app.playback.*m.timer).Interval(), 7035);
    // A sentence without times still pauses, as making it current does.
    st.sentence.ReadInterval = 0;
    Choose(m.pause, 10);
    EXPECT_EQ((app.playback.*m.timer).Interval(), 10);
  }
}

TEST_F(ReadingMenus, WordBrowseRepeatsAndPausesAndTheTwoItemChoices) {
  auto& st = app.state;
  Choose("WordReadNumSet", 0);
  EXPECT_EQ(st.reading.WordReadCount, 1);
  Choose("WordReadNumSet", 6);
  EXPECT_EQ(st.reading.WordReadCount, 20);
  EXPECT_EQ(CheckedOf("WordReadNumSet"), Only(6));
  Choose("WordIntTimeSet", 3);
  EXPECT_EQ(app.playback.Timer25_11.Interval(), 3000);
  EXPECT_EQ(CheckedOf("WordIntTimeSet"), Only(3));

  Choose("SenReadSet", 1);
  EXPECT_EQ(st.reading.PlayMode, 1);
  EXPECT_EQ(CheckedOf("SenReadSet"), Only(1));  // both come checked as designed
  Choose("SenReadSet", 0);
  EXPECT_EQ(st.reading.PlayMode, 0);
  Choose("LessonReturnSet", 1);
  EXPECT_EQ(st.reading.MiniNextLesson, 1);
  EXPECT_EQ(CheckedOf("LessonReturnSet"), Only(1));
  Choose("ReadEnd", 2);
  EXPECT_EQ(st.slots.TM[10], "2");
  EXPECT_EQ(CheckedOf("ReadEnd"), Only(2));
  Choose("ReadEnd", 0);
  EXPECT_EQ(st.slots.TM[10], "0");
}

TEST_F(ReadingMenus, SentenceStudyReadsEachSentenceThreeTimesThenMovesOn) {
  app.state.slots.TM[14] = "0";  // no Chinese reading between the sentences
  OpenLesson(2);
  Choose("SenModeReadSet", 3);  // "3次"
  Choose("SenReadTimeSet", 1);  // "1秒"
  Choose("SenReadSet", 1);      // "自动进入下一句"
  Choose("AutoNextLesson");     // unticked: the lesson starts again
  ASSERT_FALSE(Item("AutoNextLesson").Checked());
  app.playback.SenPlayCommand_Click();
  // Three readings of each sentence (1 s, 1.5 s, 1 s long) with 1 s pauses,
  // then the lesson starts again at sentence 1 (played half a second later).
  clock.Advance(3 * (1000 + 1000) + 3 * (1500 + 1000) + 3 * (1000 + 1000) + 600);
  EXPECT_EQ(Seeks(), (std::vector<std::string>{"SetPosition 1", "SetPosition 1", "SetPosition 1",
                                               "SetPosition 3", "SetPosition 3", "SetPosition 3",
                                               "SetPosition 5", "SetPosition 5", "SetPosition 5",
                                               "SetPosition 1"}));
  EXPECT_EQ(app.state.sentence.f, 1);
}

TEST_F(ReadingMenus, EndOfLessonSwitchIsOneStateInTwoMenusAndRelabelsTheButton) {
  catalogue::Controls c;
  c.SenBegainCommand = &form->SenBegainCommand;
  app.catalogue.Bind(c);
  app.catalogue.BindMenus(app.form2());
  ui::MenuItem& sen = Item("AutoNextLesson");
  ui::MenuItem& video = Item("htm", 1);
  video.SetChecked(true);  // as the settings restore both
  Choose("AutoNextLesson");
  EXPECT_FALSE(sen.Checked());
  EXPECT_FALSE(video.Checked());
  EXPECT_EQ(form->SenBegainCommand.Caption(), "首句");
  Choose("htm", 1);
  EXPECT_TRUE(sen.Checked());
  EXPECT_TRUE(video.Checked());
  EXPECT_EQ(form->SenBegainCommand.Caption(), "下一课");
  Choose("htm", 0);  // a separator
  EXPECT_TRUE(sen.Checked());
}

TEST_F(ReadingMenus, SpeedIsSharedByEveryGroupAndRestartsTheSentence) {
  OpenLesson(2);
  app.state.sentence.CurrentReadCount = 2;
  // Continuous video playback stops: the sentence plays again on its own.
  app.video.VideoTimer.SetEnabled(true);
  Choose("MiniSpeedSet", 1);  // "慢速" in the mini bar's menu
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  for (const char* g :
       {"PlaySpeedSet", "AllSpeedSet", "OrderSpeedSet", "SenSpeedSet", "WriteSpeedSet",
        "ClickSpeedSet", "MiniSpeedSet", "CurrentWordSpeedSet", "PenSpeedSet", "BackSpeedSet",
        "YlSpeedSet", "RecordSpeedSet", "VideoSpeedSet"})
    EXPECT_EQ(CheckedOf(g), Only(1)) << g;
  EXPECT_EQ(player.Rate(), 0.5);
  EXPECT_EQ(app.state.sentence.CurrentReadCount, 0);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  EXPECT_TRUE(app.playback.ReadTimer.Enabled());
  // The speed in force again still restarts the sentence.
  Choose("AllSpeedSet", 1);
  EXPECT_EQ(Seeks().size(), 2u);
  Choose("BackSpeedSet", 0);
  EXPECT_EQ(player.Rate(), 1.0);
  EXPECT_EQ(CheckedOf("PlaySpeedSet"), Only(0));
}

// In the video mode a speed choice plays the current sentence again at the
// new speed and ends continuous playback: after the sentence the video
// stays on it, paused, instead of following the player on.
TEST_F(ReadingMenus, InVideoModeASpeedChoiceReplaysTheSentenceAndStopsFollowing) {
  OpenLesson(5);
  player.SetPosition(1);
  app.video.VideoReadCommand_Click();
  clock.Advance(2500);  // into the second sentence (3-4.5 s)
  ASSERT_EQ(app.state.sentence.f, 2);
  ASSERT_TRUE(app.video.VideoTimer.Enabled());
  ClearCalls();
  Choose("VideoSpeedSet", 1);
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_EQ(player.Rate(), 0.5);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 3"});
  clock.Advance(2500);  // half speed: 1.25 s of the sentence
  EXPECT_EQ(player.State(), platform::PlayState::Playing);
  clock.Advance(7000);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_FALSE(app.video.VideoTimer.Enabled());
  EXPECT_NE(player.State(), platform::PlayState::Playing);
  EXPECT_NEAR(player.Position(), 4.5, 0.05);
}

TEST_F(ReadingMenus, FullTextChineseReadingAndContinuousPlaySwitches) {
  OpenLesson(2);
  auto& tm = app.state.slots.TM;
  tm[14] = "0";
  Choose("bjk", 2);
  EXPECT_EQ(tm[14], "1");
  EXPECT_EQ(Item("bjk", 2).Caption(), "关闭中文朗读");
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].substr(0, 18), "开启中文朗读");
  Choose("bjk", 2);
  EXPECT_EQ(tm[14], "0");
  EXPECT_EQ(Item("bjk", 2).Caption(), "开启中文朗读");
  EXPECT_EQ(Notices().size(), 1u);

  // Switching continuous play on plays the current sentence from its start
  // and opens the "after the last sentence" choice; off closes it again.
  tm[24] = "0";
  Item("bjk", 5).SetChecked(false);
  Choose("bjk", 5);
  EXPECT_EQ(tm[24], "1");
  EXPECT_TRUE(Item("bjk", 5).Checked());
  EXPECT_TRUE(Item("hwt", 0).Enabled());
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  Choose("bjk", 5);
  EXPECT_EQ(tm[24], "0");
  EXPECT_FALSE(Item("bjk", 5).Checked());
  EXPECT_FALSE(Item("hwt", 0).Enabled());
}

TEST_F(ReadingMenus, SpeedOnTheBackupEngineOnlyExplains) {
  UseEngine(playback_test::Engine::Backup);
  OpenLesson(2);
  Choose("SenSpeedSet", 1);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0],
            "您当前使用的备用发音引擎不支持变速播放，请在“全文浏览”界面右上角点击“设置”-"
            "“选择发音引擎”，选择“默认引擎”。");
  EXPECT_TRUE(Seeks().empty());
  EXPECT_FALSE(Item("SenSpeedSet", 1).Checked());
  EXPECT_TRUE(Item("AllSpeedSet", 0).Checked());
}

}  // namespace
}  // namespace menus
