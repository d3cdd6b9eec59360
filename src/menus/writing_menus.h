#pragma once

// The settings menus of the writing exercises: which dictation variant the
// shared "听写练习" tab shows, practice or scored test, the pass mark, the
// order of the five hints, the automatic hints, the word fill-in's hint
// switches and hint menu, reading a word after it is spelled, and the note
// that explains the scoring. Each handler changes the live state at once;
// nothing is asked or confirmed, and the settings file keeps the result at
// its next save. The writing procedures they run belong to the exercises
// (the hint panel, the dictations, the fill-in) and are called directly.

#include <map>
#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace menus {

class Form2;

// The text of the scoring note ("评分标准").
extern const char* const kScoringRules;

class WritingMenus {
 public:
  explicit WritingMenus(app::App& app);
  WritingMenus(const WritingMenus&) = delete;
  WritingMenus& operator=(const WritingMenus&) = delete;

  // Takes the main window's controls and answers the items of the menu
  // window.
  void Bind(app::MainForm& form, Form2& menus);

  // ---- Dictation variant, practice or test, pass mark ------------------
  // A variant item of LookWriteModeSet, PenWriteModeSet or
  // BackWriteModeSet: 0 the word-order dictation (mode 4), 1 free spelling
  // (mode 11), 2 the whole-sentence dictation (mode 7). All three menus
  // show the choice.
  void WriteModeSet_Click(const char* group, int index);
  // Makes the variant of Form2::WriteModeSel the current mode: its panel,
  // tab, the never-shown mirrors, WriteMode and the mode switch; the
  // focus follows 500 ms later.
  void WriteModeLoad();
  // Practice (0) or test (1), from the word-order dictation's menu and
  // from free spelling's. Only the first starts the automatic hints; both
  // tick both menus, so both set the "本句已听写完成" badges of both
  // dictations: the badges show exactly for a passed sentence.
  void PenStudySet_Click(int index);
  void BackTestSet_Click(int index);
  // A pass mark (0 "60分" .. 4 "100分") of SetPass or WriteFraSet; both
  // menus show it.
  void PassMark_Click(const char* group, int index);
  // "开启自动提示" / "关闭自动提示".
  void OpenAutoCue_Click();

  // ---- Hints ----------------------------------------------------------
  // The hint order (0 meaning first, 1 reading first) of BackOrderNum or
  // CueOrderNum; both menus show it.
  void CueOrder_Click(int index);
  // One of the five automatic-hint ticks (CueChinese .. CueWord): ticking
  // it shows that hint for the current dictation word at once, unticking
  // it puts its row back to its key placeholder.
  void AutoHint_Click(const char* item);
  // The fill-in's hint switches: the first letter, the meaning, the word,
  // the phonetics (the hint line changes at once) and the reading.
  void CurrentWordFrist_Click();
  void FillHint_Click(const char* item);
  void CurrentWordRead_Click();
  // A hint of the fill-in's hint menu (0 meaning .. 4 the word).
  void WordCueMenuSet_Click(int index);

  // ---- Other options ----------------------------------------------------
  // "读词后朗读句子" of the fill-in.
  void ReadWordSen_Click();
  // "填空词类型": the note on the kinds of current word.
  void SetTheWord_Click();
  // "拼写后读词" of the word-order dictation and of free spelling.
  void WriteReadWord_Click();
  void BackReadWord_Click();
  // "查看评分标准" (LookTip, WriteSet6): the playing sentence paused, then
  // the note; playback stays paused.
  void ScoringRules_Click();
  // The items of the never-shown "选择拼写方式" submenus: the sentence
  // dictation's panel (WordMode1) or the word-order dictation's (PenMode2)
  // without the mode switch's set-up.
  void WordMode1_Click();
  void PenMode2_Click();

  // The hint kind last asked for through the fill-in's hint menu.
  int pmk = 0;

 private:
  // The practice steps and the test steps shared by both practice/test
  // handlers; `fromWordOrder` is the word-order dictation's menu.
  void Practice(bool fromWordOrder);
  void Test();
  // Ticks `index` of each variant group and of the never-shown mirrors.
  void TickVariant(int index);
  // The last step of an array handler: the item remembered last unticked,
  // the clicked one ticked and remembered.
  void Remember(const char* group, int index);
  // True when the fill-in has a word on screen to give hints about.
  bool FillInWordShown() const;
  void SetPanel(int mode);

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::map<std::string, int> remembered_;
};

}  // namespace menus
