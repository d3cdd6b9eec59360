#include "startup/restore.h"

#include <exception>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/settings_line.h"
#include "common/number.h"
#include "menus/form2.h"

namespace startup {

namespace {

// Every statement of the restore stands on its own: one that fails leaves
// its target as it was and the next one runs.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// A number test of a text, as the menus compare their variables: a text
// that is not a number counts as 0.
double AsNumber(const std::string& text) { return app::ReadNumberWay(text); }

// Checks item `on` of a group and unchecks the rest (`on` -1: none).
void CheckOnly(menus::Form2& m, const char* group, int on) {
  for (ui::MenuItem* item : m.Group(group)) item->SetChecked(item->Index() == on);
}

// The group item whose value is `value` in `values`, or -1.
template <std::size_t N>
int IndexOf(const long (&values)[N], long value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return static_cast<int>(i);
  }
  return -1;
}

// Shows or hides a Chinese line of a view by its switch: the menu caption
// follows the switch.
void ChineseSwitch(menus::Form2& m, const char* menuItem, long shown) {
  m.Item(menuItem).SetCaption(shown == 0 ? "显示中文" : "隐藏中文");
}

}  // namespace

int ReadCountItem(long count) {
  static const long kCounts[] = {0, 1, 2, 3, 5, 8, 10, 20};
  return IndexOf(kCounts, count);
}

int ThemeOfColour(long colour) {
  switch (colour) {
    case 16512497:
      return 1;  // light grey
    case 16777215:
      return 0;  // default (white)
    case 13430215:
      return 2;  // standard green
    default:
      return -1;
  }
}

void RestoreFirstGroup(app::App& app) {
  app.settings.ApplyItemsOf(app::ApplyStage::FirstGroup);
  app::State& s = app.state;
  menus::Form2& m = app.form2();
  const std::string* tm = s.slots.TM;

  // The user-course slots and the ordering threshold: their "0" fallbacks
  // and the variables they feed.
  for (int slot : {1, 4, 6, 7, 8, 13, 26, 29}) Step([&] { app.settings.ApplyItem(app::ItemOfSlot(slot)); });

  // End of continuous play of the full text.
  Step([&] {
    const std::string& t = tm[10];
    CheckOnly(m, "ReadEnd", t == "0" ? 0 : t == "1" ? 1 : t == "2" ? 2 : -1);
  });
  // Chinese reading after the English.
  Step([&] { m.Item("bjk", 2).SetCaption(tm[14] == "0" ? "开启中文朗读" : "关闭中文朗读"); });
  // Continuous play of the full text and its submenu.
  Step([&] {
    const bool on = tm[24] != "0";
    m.Item("bjk", 5).SetChecked(on);
    m.Item("hwt", 0).SetEnabled(on);
  });
  // Key-sentence highlight.
  Step([&] { m.Item("ShowKeySen").SetChecked(tm[25] != "0"); });
  // Word-ordering pass threshold.
  Step([&] {
    static const long kRates[] = {100, 90, 80, 70, 60, 50};
    const double r = s.reading.OrderRightRes;
    int on = -1;
    if (r == static_cast<double>(static_cast<long>(r))) on = IndexOf(kRates, static_cast<long>(r));
    if (on >= 0) m.Item("RightNum", on).SetChecked(true);
  });
  // Listen-and-pick style.
  Step([&] { CheckOnly(m, "ClickModeNum", tm[27] == "1" ? 1 : 0); });
  // Online dictionary.
  Step([&] {
    std::optional<double> n = common::ParseNumber(s.view.DicIndex);
    if (n && *n >= 0 && *n <= 3 && *n == static_cast<double>(static_cast<int>(*n)))
      m.Item("WordDic", static_cast<int>(*n)).SetChecked(true);
  });
  // Read counts of the nine modes; their pause codes are shown when a
  // sentence is made current.
  const struct {
    const char* group;
    long count;
  } counts[] = {
      {"SenModeReadSet", s.reading.SenReadCount},   {"WriteModeReadSet", s.reading.WriteReadCount},
      {"AllModeReadSet", s.reading.AllReadCount},   {"ClickModeReadSet", s.reading.ClickReadCount},
      {"PenModeReadSet", s.reading.PenReadCount},   {"OrderModeReadSet", s.reading.OrderReadCount},
      {"BackModeReadSet", s.reading.BackReadCount}, {"MiniModeReadSet", s.reading.MiniReadCount},
      {"RecordModeReadSet", s.reading.RecordReadCount},
  };
  for (const auto& c : counts) {
    Step([&] {
      const int on = ReadCountItem(c.count);
      if (on >= 0) m.Item(c.group, on).SetChecked(true);
    });
  }
}

void RestoreSecondGroup(app::App& app) {
  app.settings.ApplyItemsOf(app::ApplyStage::SecondGroup);
  app::State& s = app.state;
  app::ReadingSettings& r = s.reading;
  menus::Form2& m = app.form2();

  // Mini bar at the end of a lesson.
  Step([&] { CheckOnly(m, "LessonReturnSet", r.MiniNextLesson == 0 ? 0 : 1); });
  // Open notebook.
  Step([&] {
    const long n = s.note.NoteBookIndex;
    CheckOnly(m, "CurrentNoteIndex", n >= 1 && n <= 10 ? static_cast<int>(n - 1) : -1);
  });
  // Automatic dictation hints.
  Step([&] {
    const bool off = AsNumber(r.AutoCueMode) == 0;
    m.Item("OpenAutoCue").SetCaption(off ? "开启自动提示" : "关闭自动提示");
    m.Item("CueOption").SetVisible(!off);
  });
  // Chinese lines of the views.
  Step([&] { ChineseSwitch(m, "SenModeChinese", r.SenChineseCheck); });
  Step([&] { m.Item("MiniChinese").SetCaption(r.MiniShowChinese == 0 ? "隐藏中文" : "显示中文"); });
  Step([&] { ChineseSwitch(m, "ClickSetChinese", r.ClickChineseCheck); });
  Step([&] { ChineseSwitch(m, "SenSetChinese", r.WordChineseCheck); });
  Step([&] { ChineseSwitch(m, "GetChinese", r.GetChineseCheck); });
  Step([&] { ChineseSwitch(m, "OrderSetChinese", r.OrderChineseCheck); });
  Step([&] { ChineseSwitch(m, "BackSetChinese", r.BackChineseCheck); });
  // Sentence-study advance.
  Step([&] { CheckOnly(m, "SenReadSet", r.PlayMode == 0 ? 0 : 1); });
  // Video subtitles.
  Step([&] {
    m.Item("VideoSetEnglish")
        .SetCaption(r.VideoEnglishCheck == 1 ? "关闭英文字幕" : "显示英文字幕");
  });
  Step([&] {
    m.Item("VideoSetChinese")
        .SetCaption(r.VideoChineseCheck == 0 ? "显示中文字幕" : "关闭中文字幕");
  });
  // Sound engine: "1" is the backup engine; the media player serves every
  // other value. The speed submenu only works with the media player.
  Step([&] {
    m.Item("PlayRate").SetVisible(s.view.SoundEngineIndex != "1");
  });
  // Sentence numbers of the full text.
  Step([&] {
    m.Item("ShowIndex").SetCaption(AsNumber(r.ShowSenIndex) == 0 ? "显示句子序号" : "隐藏句子序号");
  });
  // Order of the word-ordering tiles: the second choice is the other one.
  Step([&] { m.Item("WordOrderTab", 1).SetChecked(!m.Item("WordOrderTab", 0).Checked()); });
  // Colour theme of the text areas.
  Step([&] {
    std::optional<std::string> t = app.settings.Item(88) ? app.settings.Item(88)
                                                         : std::optional<std::string>{};
    const long colour = t ? static_cast<long>(AsNumber(*t)) : 16777215;
    const int theme = ThemeOfColour(colour);
    if (theme >= 0) {
      m.Item("BackColorSet", theme).SetChecked(true);
    } else {
      for (int i : {1, 0, 2}) m.Item("BackColorSet", i).SetChecked(false);
    }
  });
  // The saved position: the node of the last loaded lesson.
  Step([&] { s.lesson.LoadedNodeIndex = s.lesson.NodeIndex; });
  // Pass-mark menus.
  Step([&] {
    for (int i = 4; i >= 0; --i) {
      m.Item("WriteFraSet", i).SetChecked(false);
      m.Item("SetPass", i).SetChecked(false);
    }
    static const long kMarks[] = {60, 70, 80, 90, 100};
    std::optional<double> n = common::ParseNumber(r.SetFraction);
    if (n && *n == static_cast<double>(static_cast<long>(*n))) {
      const int on = IndexOf(kMarks, static_cast<long>(*n));
      if (on >= 0) {
        m.Item("WriteFraSet", on).SetChecked(true);
        m.Item("SetPass", on).SetChecked(true);
      }
    }
  });
  // Recall style.
  Step([&] {
    const int k = s.mode.ClickMode;
    CheckOnly(m, "RSW", k == 1 ? 1 : k == 2 ? 0 : k == 3 ? 2 : -1);
  });
  // The video menu follows "自动跳转下一课".
  Step([&] { m.Item("htm", 1).SetChecked(m.Item("AutoNextLesson").Checked()); });
  // Word-list study style.
  Step([&] {
    const int w = s.mode.WordStudyIndex;
    const int on = w >= 0 && w <= 3 ? w : -1;
    CheckOnly(m, "WordPoint", on);
    CheckOnly(m, "ClickListWord", on);
  });
  // Lesson word list.
  Step([&] {
    const bool closed = r.CloseWord == 1;
    m.Item("CloseWordList").SetCaption(closed ? "显示单词列表" : "隐藏单词列表");
    m.Item("WordStudyMode").SetEnabled(!closed);
  });
}

void RestoreBeforeLesson(app::App& app) {
  for (int k : {7, 6, 41, 106}) Step([&] { app.settings.ApplyItem(k); });
  app::State& s = app.state;
  menus::Form2& m = app.form2();
  // Key sentences: the whole text or key sentences only.
  Step([&] {
    if (s.mode.ShowLessonMode == 0) {
      m.Item("ShowTextMode", 0).SetChecked(true);
      m.Item("ShowKeySen").SetEnabled(true);
      m.Item("SetSenColor").SetEnabled(s.slots.TM[25] == "1");
    } else {
      m.Item("ShowTextMode", 1).SetChecked(true);
      m.Item("ShowKeySen").SetEnabled(false);
      m.Item("SetSenColor").SetEnabled(false);
    }
  });
}

void RestoreAfterLesson(app::App& app) {
  for (int k : {4, 5, 33, 42, 74, 75, 76, 50, 62, 65, 66, 67, 68, 69})
    Step([&] { app.settings.ApplyItem(k); });
  // The page-region editor's progress (slot TM28).
  Step([&] { app.settings.ApplyItem(app::ItemOfSlot(28)); });
  app::State& s = app.state;
  app::ReadingSettings& r = s.reading;
  menus::Form2& m = app.form2();

  // Practice or test dictation.
  Step([&] {
    const bool test = s.mode.WriteTestMode != 0;
    s.mode.WriteTestMode = test ? 1 : 0;
    CheckOnly(m, "PenStudySet", test ? 1 : 0);
    CheckOnly(m, "BackTestSet", test ? 1 : 0);
    for (const char* name : {"WriteSet0", "WriteSet6", "LookResults", "ms7", "SetBackPass", "LookTip",
                             "LookBackResults", "ghd"})
      m.Item(name).SetVisible(test);
    m.Item("rvt").SetVisible(!test);
    m.Item("OpenAutoCue").SetVisible(!test);
    m.Item("CueOption").SetVisible(!test && m.Item("OpenAutoCue").Caption() != "开启自动提示");
  });
  // Word-browse advance.
  Step([&] { CheckOnly(m, "RecordModeSet", r.WordAutoMode ? 0 : 1); });
  // Recording engine.
  Step([&] { CheckOnly(m, "SenRecSet", r.RecordMode == 1 ? 0 : 1); });
  // Word repeats of word browse.
  Step([&] {
    static const long kRepeats[] = {1, 2, 3, 5, 8, 10, 20};
    CheckOnly(m, "WordReadNumSet", IndexOf(kRepeats, r.WordReadCount));
  });
  // Pause between word repeats: the item of the interval is checked.
  Step([&] {
    static const long kPauses[] = {10, 1000, 2000, 3000, 5000, 10000, 20000, 30000, 60000};
    const int on = IndexOf(kPauses, r.WordInterval);
    if (on >= 0) m.Item("WordIntTimeSet", on).SetChecked(true);
  });
}

}  // namespace startup
