// The click handlers of the menus that pace reading: per mode how often a
// sentence is read and the pause after each reading, the word repeats and
// word pause of word browse, the shared speed, the sentence-study advance,
// the end of continuous play, the end-of-lesson switch and the mini bar's
// loop. A handler only changes live state (variables, timer intervals, check
// marks); the settings file takes the values at its next save, and playback
// reads them when it next needs them.

#include "menus/reading_menus.h"

#include <string>

#include "app/app.h"
#include "common/number.h"
#include "menus/form2.h"
#include "platform/media/media_player.h"
#include "sentence/pause_interval.h"

namespace menus {

namespace {

// Each reading mode's count group and pause group, and the variables and
// pause timer they set.
struct ModeReading {
  const char* countGroup;
  long app::ReadingSettings::*count;
  const char* pauseGroup;
  long app::ReadingSettings::*code;
  ui::Timer playback::Playback::*timer;
};

using R = app::ReadingSettings;
using P = playback::Playback;
const ModeReading kModes[] = {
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

// The thirteen speed groups; a choice in one shows in all.
const char* const kSpeedGroups[] = {
    "PlaySpeedSet",  "AllSpeedSet",    "OrderSpeedSet",       "SenSpeedSet", "WriteSpeedSet",
    "ClickSpeedSet", "MiniSpeedSet",   "CurrentWordSpeedSet", "PenSpeedSet", "BackSpeedSet",
    "YlSpeedSet",    "RecordSpeedSet", "VideoSpeedSet"};

// Two-item choices that set a number: the sentence-study advance and the
// mini bar's loop at the end of a lesson.
struct Choice {
  const char* group;
  long app::ReadingSettings::*value;
};
const Choice kChoices[] = {{"SenReadSet", &R::PlayMode}, {"LessonReturnSet", &R::MiniNextLesson}};

constexpr const char* kNoRateOnBackup =
    "您当前使用的备用发音引擎不支持变速播放，请在“全文浏览”界面右上角点击“设置”-“选择发音引擎”，"
    "选择“默认引擎”。";

constexpr const char* kChineseReadingOn =
    "开启中文朗读后，请点击英文句子进行测试，系统会先读英文再读中文，如果不能朗读中文，请点击“中文朗读"
    "设置”-“下载中文语音引擎”。";

}  // namespace

void Form2::BindReadingMenus() {
  // Every item of `group` runs `choose` with its index.
  auto onEach = [this](const char* group, auto choose) {
    for (ui::MenuItem* item : Group(group)) {
      const int i = item->Index();
      item->OnClick = [choose, i] { choose(i); };
    }
  };
  // The chosen item becomes the only one of its group with the mark.
  auto checkOnly = [this](const char* group, int i) {
    ui::CheckOneOf(Group(group), Item(group, i));
  };

  app::State& st = app_.state;
  for (const ModeReading& m : kModes) {
    onEach(m.countGroup, [&st, &m, checkOnly](int i) {
      st.reading.*m.count = kReadCounts[static_cast<std::size_t>(i)];
      checkOnly(m.countGroup, i);
    });
    onEach(m.pauseGroup, [this, &st, &m, checkOnly](int i) {
      const long code = sentence::PauseCode(i).value_or(0);
      // A sentence-length pause takes the length of the sentence current
      // now; making a sentence current recomputes it from the code. A
      // negative length gives no interval and the timer keeps its own.
      if (auto ms = sentence::PauseInterval(static_cast<double>(code), st.sentence.ReadInterval))
        (app_.playback.*m.timer).SetInterval(*ms);
      st.reading.*m.code = code;
      checkOnly(m.pauseGroup, i);
    });
  }

  onEach("WordReadNumSet", [&st, checkOnly](int i) {
    checkOnly("WordReadNumSet", i);
    st.reading.WordReadCount = kWordRepeats[static_cast<std::size_t>(i)];
  });
  onEach("WordIntTimeSet", [this, checkOnly](int i) {
    checkOnly("WordIntTimeSet", i);
    app_.playback.Timer25_11.SetInterval(kWordPauses[static_cast<std::size_t>(i)]);
  });

  for (const Choice& c : kChoices) {
    onEach(c.group, [&st, &c, checkOnly](int i) {
      st.reading.*c.value = i;
      checkOnly(c.group, i);
    });
  }

  // What continuous play of the full text does after the last sentence.
  onEach("ReadEnd", [&st, checkOnly](int i) {
    checkOnly("ReadEnd", i);
    st.slots.TM[10] = common::IntText(i);
  });

  // The end-of-lesson switch, shown in the sentence-study menu and the
  // video menu; the two items always agree.
  auto toggleNextLesson = [this](bool was) {
    Item("AutoNextLesson").SetChecked(!was);
    Item("htm", 1).SetChecked(!was);
    app_.catalogue.CommandCaption();
  };
  Item("AutoNextLesson").OnClick = [this, toggleNextLesson] {
    toggleNextLesson(Item("AutoNextLesson").Checked());
  };
  Item("htm", 1).OnClick = [this, toggleNextLesson] { toggleNextLesson(Item("htm", 1).Checked()); };

  // The full text's Chinese reading after the English, and its continuous
  // play.
  Item("bjk", 2).OnClick = [this] {
    std::string& tm14 = app_.state.slots.TM[14];
    if (tm14 == "0") {
      tm14 = "1";
      Item("bjk", 2).SetCaption("关闭中文朗读");
      app_.chinese.Load();
      if (app_.dialogs) app_.dialogs->Notice(kChineseReadingOn);
    } else {
      tm14 = "0";
      Item("bjk", 2).SetCaption("开启中文朗读");
    }
  };
  Item("bjk", 5).OnClick = [this] { app_.playback.ContinuousPlayClick(); };
  // The settings window of the Chinese voice (the English voice's is an
  // item of the tools menu).
  Item("bjk", 3).OnClick = [this] { app_.chinese.ShowSettings(); };

  for (const char* g : kSpeedGroups) {
    onEach(g, [this](int i) {
      RateIndex = i;
      SetRateMenu();
    });
  }
}

void Form2::SetRateMenu() {
  playback::Playback& p = app_.playback;
  if (p.BackupEngine()) {
    if (app_.dialogs) app_.dialogs->Notice(kNoRateOnBackup);
    return;
  }
  const int k = RateIndex;
  if (k != 0 && k != 1) return;
  CheckSpeedGroups(k);
  if (p.LessonPlayer) p.LessonPlayer->SetRate(k == 0 ? 1.0 : 0.5);
  p.ReadTimer.SetEnabled(false);
  app_.video.VideoTimer.SetEnabled(false);
  p.SenPlayCommand_Click();
}

void Form2::CheckSpeedGroups(int k) {
  for (const char* g : kSpeedGroups) ui::CheckOneOf(Group(g), Item(g, k));
}

}  // namespace menus
