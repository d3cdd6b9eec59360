/*
 * Connects the writing exercises' menu items to handlers that change the live state, the main
 * window's controls and the exercises directly. Bind must run first: it keeps the form pointer
 * that the handlers use and installs a click handler on each item, found by name or by group and
 * index. A variant click travels through TickVariant, WriteModeSel and WriteModeLoad to the mode
 * switch, while both practice/test menus end in the shared Practice and Test. Several options live
 * only in the menu itself, as a tick or a caption, so later code reads them back from there.
 * Choices offered by more than one menu are ticked in each of them, so the menus agree.
 */
#include "menus/writing_menus.h"

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "menus/form2.h"
#include "ui/step.h"

namespace menus {

// Namespace-scope constants have internal linkage by default; the extern declaration in the
// included header is what makes this one visible to other sources.
const char* const kScoringRules =
    "听写中使用词义、音标等提示一次扣除1-3分，使用单词提示一次扣除5-15分，使用整句提示一次扣除30-"
    "70分，错误一次扣除3-10分（所扣除分数均根据句长而定），最后得分高于设定的过关分数即可完成本句听"
    "写。";

namespace {

// The caption doubles as the on/off state and names what the next click does, so the item reads
// "开启自动提示" while hints are off. Practice and OpenAutoCue_Click compare against this text; a change
// of wording has to go through these constants.
constexpr const char* kAutoHintsOff = "开启自动提示";
constexpr const char* kAutoHintsOn = "关闭自动提示";

// The three variant menus; their items 0, 1 and 2 choose modes 4, 11 and 7.
const char* const kVariantGroups[] = {"LookWriteModeSet", "PenWriteModeSet", "BackWriteModeSet"};

// A variant: its mode, panel, tab, WriteMode and the item of the
// never-shown "学习模式" menu that mirrors it.
struct Variant {
  int mode;
  ui::PictureBox& (*panel)(app::MainForm&);
  int writeMode;
  int studyItem;  // WriteModeSet: 0 mode 4, 1 mode 7, 2 mode 11
};
// Row order is the menu index, because WriteModeLoad uses WriteModeSel directly as the subscript:
// index 1 gives mode 11, WriteMode 5 and study item 2. The panels are reached through functions
// because no form exists yet when this table is built.
const Variant kVariants[] = {
    {4, [](app::MainForm& f) -> ui::PictureBox& { return f.WriteWordModePicture; }, 2, 0},
    {11, [](app::MainForm& f) -> ui::PictureBox& { return f.BackModePicture; }, 5, 2},
    {7, [](app::MainForm& f) -> ui::PictureBox& { return f.WriteModePicture; }, 1, 1},
};

// The automatic-hint ticks: the hint each gives and the row it rests.
struct AutoHint {
  const char* item;
  void (writing::HintPanel::*give)();
  void (writing::HintPanel::*rest)();
};
// Each row pairs the method that shows a hint with the one that puts its row back, so
// AutoHint_Click needs no branch per hint. The item name is both the menu look-up and the search
// key.
const AutoHint kAutoHints[] = {
    {"CueChinese", &writing::HintPanel::CueChineseClick, &writing::HintPanel::CueChineseLabelF1},
    {"CueFrist", &writing::HintPanel::CueFristClick, &writing::HintPanel::CueFristLabelF2},
    {"CueRead", &writing::HintPanel::CueReadClick, &writing::HintPanel::WordReadLabelF3},
    {"CuePron", &writing::HintPanel::CuePronClick, &writing::HintPanel::CuePronLabelF4},
    {"CueWord", &writing::HintPanel::CueWordClick, &writing::HintPanel::CueWordTextLabelF5},
};

// The fill-in's hint switches that show a text of the look-up in the hint
// line: the label of the line, the look-up label and the blanks after it.
struct FillHint {
  const char* item;
  int hint;  // CurrentWordTextLabel(hint)
  ui::Label& (*source)(app::MainForm&);
  const char* blanks;
};
// The number picks the label in the hint line, not the row: CurrentWordEnglish is the second row
// but fills label 0. Label 3 belongs to the first letter, which CurrentWordFrist_Click handles
// itself.
const FillHint kFillHints[] = {
    {"CurrentWordChinese", 1, [](app::MainForm& f) -> ui::Label& { return f.WordChineseTextLabel; },
     "  "},
    {"CurrentWordEnglish", 0, [](app::MainForm& f) -> ui::Label& { return f.WordEnglishTextLabel; },
     "  "},
    {"CurrentWordPron", 2, [](app::MainForm& f) -> ui::Label& { return f.WordPronTextLabel; },
     "   "},
};

}  // namespace

WritingMenus::WritingMenus(app::App& app) : app_(app) {}

// The handlers capture `this`, so this object has to outlive the menu items. Group names and item
// names are captured as plain pointers, which is sound because they point to string literals. The
// index is copied at binding time, so a handler doesn't depend on the item later.
void WritingMenus::Bind(app::MainForm& form, Form2& m) {
  form_ = &form;
  for (const char* g : kVariantGroups)
    for (ui::MenuItem* item : m.Group(g))
      item->OnClick = [this, g, i = item->Index()] { WriteModeSet_Click(g, i); };
  for (ui::MenuItem* item : m.Group("PenStudySet"))
    item->OnClick = [this, i = item->Index()] { PenStudySet_Click(i); };
  for (ui::MenuItem* item : m.Group("BackTestSet"))
    item->OnClick = [this, i = item->Index()] { BackTestSet_Click(i); };
  for (const char* g : {"SetPass", "WriteFraSet"})
    for (ui::MenuItem* item : m.Group(g))
      item->OnClick = [this, g, i = item->Index()] { PassMark_Click(g, i); };
  m.Item("OpenAutoCue").OnClick = [this] { OpenAutoCue_Click(); };
  for (const char* g : {"BackOrderNum", "CueOrderNum"})
    for (ui::MenuItem* item : m.Group(g))
      item->OnClick = [this, i = item->Index()] { CueOrder_Click(i); };
  for (const AutoHint& h : kAutoHints)
    m.Item(h.item).OnClick = [this, name = h.item] { AutoHint_Click(name); };
  m.Item("CurrentWordFrist").OnClick = [this] { CurrentWordFrist_Click(); };
  for (const FillHint& h : kFillHints)
    m.Item(h.item).OnClick = [this, name = h.item] { FillHint_Click(name); };
  m.Item("CurrentWordRead").OnClick = [this] { CurrentWordRead_Click(); };
  for (ui::MenuItem* item : m.Group("WordCueMenuSet"))
    item->OnClick = [this, i = item->Index()] { WordCueMenuSet_Click(i); };
  m.Item("ReadWordSen").OnClick = [this] { ReadWordSen_Click(); };
  // SetTheWord(0) is the separator above it.
  m.Item("SetTheWord", 1).OnClick = [this] { SetTheWord_Click(); };
  m.Item("WriteReadWord").OnClick = [this] { WriteReadWord_Click(); };
  m.Item("BackReadWord").OnClick = [this] { BackReadWord_Click(); };
  for (const char* note : {"LookTip", "WriteSet6"})
    m.Item(note).OnClick = [this] { ScoringRules_Click(); };
  m.Item("WordMode1").OnClick = [this] { WordMode1_Click(); };
  m.Item("PenMode2").OnClick = [this] { PenMode2_Click(); };
}

// A group not seen before starts at 0, as the map creates its entry with that value, so item 0 is
// the one unticked the first time. Unticking comes before ticking: when the same item is clicked
// twice, `last` equals `index` and the reverse order would leave it blank.
void WritingMenus::Remember(const char* group, int index) {
  Form2& m = app_.form2();
  int& last = remembered_[group];
  m.Item(group, last).SetChecked(false);
  m.Item(group, index).SetChecked(true);
  last = index;
}

// ---- Dictation variant --------------------------------------------------

void WritingMenus::TickVariant(int index) {
  Form2& m = app_.form2();
  for (const char* g : kVariantGroups) {
    for (int i : {0, 2, 1}) m.Item(g, i).SetChecked(false);
    m.Item(g, index).SetChecked(true);
  }
}

// WriteModeSel must be stored before WriteModeLoad, which takes its choice from there and not from
// an argument. An index outside 0 to 2 changes nothing.
void WritingMenus::WriteModeSet_Click(const char* group, int index) {
  if (index < 0 || index > 2) return;
  TickVariant(index);
  app_.form2().WriteModeSel = index;
  WriteModeLoad();
  Remember(group, index);
}

// Each panel and tab is compared with the mode, so the two that don't match are hidden in the same
// pass; a mode outside the table would hide all three.
void WritingMenus::SetPanel(int mode) {
  if (!form_) return;
  for (const Variant& v : kVariants) v.panel(*form_).SetVisible(v.mode == mode);
  for (const Variant& v : kVariants) Show(form_->TabImage.Get(v.mode), v.mode == mode);
}

// A selection outside 0 to 2 skips the switch and only starts the focus timer. Otherwise ModeIndex
// and WriteMode are both in place before ModeSelect runs. For example, selection 2 gives mode 7,
// WriteMode 1 and study item 1, with `words` false.
void WritingMenus::WriteModeLoad() {
  Form2& m = app_.form2();
  const int sel = m.WriteModeSel;
  auto& st = app_.state;
  if (sel >= 0 && sel <= 2) {
    const Variant& v = kVariants[sel];
    // The word-order dictation's box takes the focus 100 ms later.
    if (v.mode == 4) app_.panelClicks.Timer18.SetEnabled(true);
    SetPanel(v.mode);
    st.mode.ModeIndex = v.mode;
    // The never-shown mirrors: "单词拼写" for the word-order dictation,
    // "句子拼写" for the sentence variants, and the "学习模式" item.
    const bool words = v.mode == 4;
    m.Item("WordMode2").SetChecked(words);
    m.Item("PenMode2").SetChecked(words);
    m.Item("WordMode1").SetChecked(!words);
    m.Item("PenMode1").SetChecked(!words);
    for (ui::MenuItem* item : m.Group("WriteModeSet"))
      item->SetChecked(item->Index() == v.studyItem);
    st.mode.WriteMode = v.writeMode;
    app_.modes.ModeSelect();
  }
  app_.layout.SetFocusTimer.SetEnabled(true);
}

// ---- Practice or test ------------------------------------------------------

void WritingMenus::Practice(bool fromWordOrder) {
  // Practice and Test are mirror images: items hidden by one are shown by the other, except that
  // CueOption returns only while automatic hints are on. An item added to one list needs its
  // counterpart in the other method.
  Form2& m = app_.form2();
  for (const char* g : {"PenStudySet", "BackTestSet"}) {
    m.Item(g, 0).SetChecked(true);
    m.Item(g, 1).SetChecked(false);
  }
  const double r = app_.state.display.DpiRatio;
  if (form_) Show(form_->Label1.Get(71), true);
  for (const char* item : {"WriteSet0", "WriteSet6", "LookResults", "ms7"})
    m.Item(item).SetVisible(false);
  // The mode is stored before the progress panel and the commands are refreshed, so both calls run
  // with the new value.
  app_.state.mode.WriteTestMode = 0;
  app_.modes.ShowProgressPanel();
  app_.modes.SetModeCommand();
  if (form_) Show(form_->Picture7.Get(35), false);
  m.Item("OpenAutoCue").SetVisible(true);
  // The caption is the record of whether hints are on; any text other than the "off" caption
  // counts as on.
  const bool hintsOn = m.Item("OpenAutoCue").Caption() != kAutoHintsOff;
  m.Item("CueOption").SetVisible(hintsOn);
  // The word-order dictation's menu brings the automatic hints back at once.
  if (hintsOn && fromWordOrder) app_.hints.Timer20.SetEnabled(true);
  m.Item("rvt").SetVisible(true);
  if (form_) {
    ui::PictureBox* right = form_->Picture7.Get(38);
    const ui::PictureBox* done = form_->Picture7.Get(5);
    // With automatic hints off, picture 38 lines up with picture 5; with them on, it moves to a
    // negative Left, for example -4395 at a ratio of 1.5.
    if (right && done)
      right->SetLeft(common::Val(app_.state.reading.AutoCueMode) == 0 ? done->Left() : -2930 * r);
    Show(form_->Picture7.Get(42), false);
  }
  for (const char* item : {"SetBackPass", "LookTip", "LookBackResults", "ghd"})
    m.Item(item).SetVisible(false);
}

void WritingMenus::Test() {
  Form2& m = app_.form2();
  auto& st = app_.state;
  // The word-order dictation's sentence starts over; free spelling's does
  // not, although the choice can come from its menu.
  app_.dictation.WriteToRest();
  for (const char* g : {"PenStudySet", "BackTestSet"}) {
    m.Item(g, 0).SetChecked(false);
    m.Item(g, 1).SetChecked(true);
  }
  if (form_) Show(form_->Label1.Get(71), false);
  for (const char* item : {"WriteSet0", "WriteSet6", "LookResults", "ms7"})
    m.Item(item).SetVisible(true);
  st.mode.WriteTestMode = 1;
  app_.modes.ShowProgressPanel();
  app_.modes.SetModeCommand();
  // S4 holds "1" for a passed sentence; this one result decides both badges, pictures 35 and 42.
  const bool passed = st.sentence.S4 == "1";
  if (form_) Show(form_->Picture7.Get(35), passed);
  for (const char* item : {"OpenAutoCue", "CueOption", "rvt"}) m.Item(item).SetVisible(false);
  if (form_) {
    app_.hints.Hide();
    ui::PictureBox* right = form_->Picture7.Get(38);
    const ui::PictureBox* done = form_->Picture7.Get(5);
    // In a test the picture lines up with picture 5 whatever AutoCueMode says, undoing the shift
    // Practice may have made.
    if (right && done) right->SetLeft(done->Left());
    Show(form_->Picture7.Get(42), passed);
  }
  for (const char* item : {"SetBackPass", "LookTip", "LookBackResults", "ghd"})
    m.Item(item).SetVisible(true);
}

// Any other index returns early, so Remember never looks up or stores an item that has no meaning
// here.
void WritingMenus::PenStudySet_Click(int index) {
  if (index == 0)
    Practice(true);
  else if (index == 1)
    Test();
  else
    return;
  Remember("PenStudySet", index);
}

// Needs no Remember call, since Practice and Test already set both items of both menus.
void WritingMenus::BackTestSet_Click(int index) {
  if (index == 0)
    Practice(false);
  else if (index == 1)
    Test();
}

// ---- Pass mark, automatic hints, hint order -----------------------------------

void WritingMenus::PassMark_Click(const char* group, int index) {
  // Five marks in steps of ten, kept as text: index 0 gives "60", index 3 gives "90" and index 4
  // gives "100".
  if (index < 0 || index > 4) return;
  Form2& m = app_.form2();
  const std::string other = std::string(group) == "SetPass" ? "WriteFraSet" : "SetPass";
  for (const std::string& g : {std::string(group), other}) {
    // Sets all five ticks in both menus, so a choice made earlier in the other menu can't linger
    // there.
    for (int i = 4; i >= 0; --i) m.Item(g, i).SetChecked(i == index);
    app_.state.reading.SetFraction = common::IntText(60 + 10 * index);
  }
  Remember(group, index);
}

void WritingMenus::OpenAutoCue_Click() {
  Form2& m = app_.form2();
  ui::MenuItem& item = m.Item("OpenAutoCue");
  const double r = app_.state.display.DpiRatio;
  // Read before the caption is changed; every later step depends on the state before the click.
  const bool wasOff = item.Caption() == kAutoHintsOff;
  item.SetCaption(wasOff ? kAutoHintsOn : kAutoHintsOff);
  m.Item("CueOption").SetVisible(wasOff);
  if (!wasOff)
    app_.hints.Hide();
  else if (form_)
    form_->WordCuePicture.SetVisible(true);
  if (wasOff) app_.hints.Timer20.SetEnabled(true);
  // The count comes first in this form of assign: the text becomes exactly one character, "1" or
  // "0". Practice reads it back as a number to place picture 38, so it has to change together with
  // the caption.
  app_.state.reading.AutoCueMode.assign(1, wasOff ? '1' : '0');
  if (form_) {
    const ui::PictureBox* done = form_->Picture7.Get(5);
    // Turning hints on moves both pictures to a negative Left; turning them off lines them up with
    // picture 5, or leaves them where they are if that picture doesn't exist.
    for (int tip : {38, 34}) {
      ui::PictureBox* p = form_->Picture7.Get(tip);
      if (!p) continue;
      if (wasOff)
        p->SetLeft(-8760 * r);
      else if (done)
        p->SetLeft(done->Left());
    }
  }
  app_.state.word.wnp = 0;
}

void WritingMenus::CueOrder_Click(int index) {
  if (index != 0 && index != 1) return;
  Form2& m = app_.form2();
  for (const char* g : {"BackOrderNum", "CueOrderNum"})
    for (int i : {0, 1}) m.Item(g, i).SetChecked(false);
  // Stored one higher than the menu index: item 0 becomes order 1 and item 1 becomes order 2.
  // WriteCueOrder follows once the new value is in place.
  app_.state.reading.CueOrderMode = index + 1;
  for (const char* g : {"BackOrderNum", "CueOrderNum"}) m.Item(g, index).SetChecked(true);
  app_.hints.WriteCueOrder();
}

// The tick changes even when no word can be hinted at, so the choice is kept. Unticking has no
// such condition: the row is put back with or without a lesson. A name not in the table does
// nothing.
void WritingMenus::AutoHint_Click(const char* item) {
  for (const AutoHint& h : kAutoHints) {
    if (std::string(h.item) != item) continue;
    ui::MenuItem& tick = app_.form2().Item(h.item);
    if (tick.Checked()) {
      tick.SetChecked(false);
      (app_.hints.*h.rest)();
    } else {
      tick.SetChecked(true);
      // A lesson without a word to spell has nothing to hint at.
      if (app_.state.lesson.AllSenCount >= 1 && app_.state.sentence.SenWordCount >= 1)
        (app_.hints.*h.give)();
    }
    return;
  }
}

// ---- The fill-in's hints ---------------------------------------------------------

bool WritingMenus::FillInWordShown() const {
  // Words count from 1, so in a sentence of 8 words the indexes 1 to 8 pass, while 0 and 9 do not.
  // This also covers the null check on the form for the callers.
  const auto& st = app_.state;
  const long current = st.word.CurrentWriteIndex;
  return form_ && st.lesson.AllSenCount >= 1 && current >= 1 && current <= st.sentence.SenWordCount;
}

// Tick and wnp change before the check for a word, so the switch keeps its setting even when
// nothing is on screen. With a word such as "apple" the label then shows "a" and three blanks.
void WritingMenus::CurrentWordFrist_Click() {
  ui::MenuItem& tick = app_.form2().Item("CurrentWordFrist");
  const bool on = !tick.Checked();
  tick.SetChecked(on);
  app_.state.word.wnp = on ? 1 : 0;
  if (!FillInWordShown()) return;
  ui::Label* letters = form_->CurrentWordTextLabel.Get(3);
  if (!letters) return;
  if (on) {
    // The first character, whatever its length in bytes.
    const std::string first = common::Left(form_->WordEnglishTextLabel.Caption(), 1);
    letters->SetCaption(first.empty() ? std::string() : first + "   ");
  } else {
    letters->SetCaption("");
    // Shrinks the emptied label to a sliver, 22.5 units at a ratio of 1.5, before SetCue runs on
    // the hint line.
    letters->SetWidth(15 * app_.state.display.DpiRatio);
  }
  app_.words.SetCue();
}

// Works like the first-letter switch, but copies the whole look-up text with the row's blanks
// after it. The tick is set before the early returns, so it holds without a word too.
void WritingMenus::FillHint_Click(const char* item) {
  for (const FillHint& h : kFillHints) {
    if (std::string(h.item) != item) continue;
    ui::MenuItem& tick = app_.form2().Item(h.item);
    const bool on = !tick.Checked();
    tick.SetChecked(on);
    if (!FillInWordShown()) return;
    ui::Label* label = form_->CurrentWordTextLabel.Get(h.hint);
    if (!label) return;
    if (on) {
      label->SetCaption(h.source(*form_).Caption() + h.blanks);
    } else {
      label->SetCaption("");
      label->SetWidth(15 * app_.state.display.DpiRatio);
    }
    app_.words.SetCue();
    return;
  }
}

void WritingMenus::CurrentWordRead_Click() {
  ui::MenuItem& tick = app_.form2().Item("CurrentWordRead");
  if (tick.Checked()) {
    // A reading under way goes on.
    tick.SetChecked(false);
    return;
  }
  tick.SetChecked(true);
  if (FillInWordShown()) app_.playback.ReadWord();
}

void WritingMenus::WordCueMenuSet_Click(int index) {
  if (index < 0 || index > 4) return;
  // Kept even when no word is shown; only the hint itself is skipped.
  pmk = index;
  if (FillInWordShown()) app_.fillIn.TextWordMenu(pmk);
}

// ---- Other options -------------------------------------------------------------------

void WritingMenus::ReadWordSen_Click() {
  ui::MenuItem& tick = app_.form2().Item("ReadWordSen");
  tick.SetChecked(!tick.Checked());
}

void WritingMenus::SetTheWord_Click() { app_.help.WordHelp(); }

// Only ticking moves picture 38, to a Top of -380 times the ratio; unticking returns early and
// leaves it there.
void WritingMenus::WriteReadWord_Click() {
  ui::MenuItem& tick = app_.form2().Item("WriteReadWord");
  if (tick.Checked()) {
    tick.SetChecked(false);
    return;
  }
  tick.SetChecked(true);
  if (form_)
    if (ui::PictureBox* tip = form_->Picture7.Get(38))
      tip->SetTop(-380 * app_.state.display.DpiRatio);
}

void WritingMenus::BackReadWord_Click() {
  ui::MenuItem& tick = app_.form2().Item("BackReadWord");
  const bool on = !tick.Checked();
  tick.SetChecked(on);
  // Unlike the word-order item, this one moves its picture both ways: Top -308 when ticked, 535
  // when unticked, each times the ratio.
  if (form_)
    if (ui::PictureBox* tip = form_->Picture7.Get(6))
      tip->SetTop((on ? -308 : 535) * app_.state.display.DpiRatio);
}

void WritingMenus::ScoringRules_Click() {
  // The box waits for the learner in a loop of its own: the sentence must
  // not play on behind it.
  ui::Step([&] { app_.playback.VoicePause(); });
  // Without a dialog service the sentence is still paused, but no note appears.
  if (app_.dialogs)
    app_.dialogs->MessageBox(kScoringRules, platform::MsgButtons::kOk,
                             platform::MsgIcon::kInformation, "评分标准");
}

// Sets the same ModeIndex and WriteMode as the mode 7 row of kVariants, but exchanges only the
// panels and tabs of modes 4 and 7. WriteModeSel, the variant ticks and free spelling's panel are
// left untouched.
void WritingMenus::WordMode1_Click() {
  if (!form_) return;
  Form2& m = app_.form2();
  form_->WriteWordModePicture.SetVisible(false);
  form_->WriteModePicture.SetVisible(true);
  app_.state.mode.ModeIndex = 7;
  Show(form_->TabImage.Get(4), false);
  Show(form_->TabImage.Get(7), true);
  m.Item("WordMode1").SetChecked(true);
  m.Item("PenMode1").SetChecked(true);
  m.Item("WordMode2").SetChecked(false);
  m.Item("PenMode2").SetChecked(false);
  app_.state.mode.WriteMode = 1;
  // Comes after the panel is made visible, so the text box asked to take the focus is already on
  // show.
  ui::Step([&] { form_->WriteText.SetFocus(); });
  app_.hints.Hide();
}

// The reverse of WordMode1_Click, with the values of the mode 4 row: ModeIndex 4 and WriteMode 2.
// The focus is requested at once here, whereas WriteModeLoad leaves it to Timer18.
void WritingMenus::PenMode2_Click() {
  if (!form_) return;
  Form2& m = app_.form2();
  form_->WriteWordModePicture.SetVisible(true);
  form_->WriteModePicture.SetVisible(false);
  app_.state.mode.ModeIndex = 4;
  Show(form_->TabImage.Get(7), false);
  Show(form_->TabImage.Get(4), true);
  m.Item("WordMode2").SetChecked(true);
  m.Item("PenMode2").SetChecked(true);
  m.Item("WordMode1").SetChecked(false);
  m.Item("PenMode1").SetChecked(false);
  app_.state.mode.WriteMode = 2;
  ui::Step([&] { form_->WriteWordText.SetFocus(); });
  app_.hints.Hide();
}

}  // namespace menus
