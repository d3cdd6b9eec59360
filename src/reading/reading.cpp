// The pointer in the full text, the recall view and the sentence-study row,
// and the two marks of the lesson file that a Ctrl+click toggles.

#include "reading/reading.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "lesson/format.h"
#include "lookup/notebook.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sounds/interface_sounds.h"

namespace reading {

namespace {

// Only the 52 plain letters count, so digits, an apostrophe, a hyphen or an accented letter ends a
// word. The parameter is a code point, so the same test serves a single byte of a caption and a
// decoded character of the recall view.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A null label and an empty caption count as no word. Only the first byte is tested: a Chinese
// character or a curly quote begins with a byte of 0x80 or more in UTF-8 and so fails, while
// "don't" passes on its "d".
bool BeginsWithLetter(const ui::Label* label) {
  return label && !label->Caption().empty() &&
         IsLetter(static_cast<unsigned char>(label->Caption()[0]));
}

// Packs code points back into UTF-8, the reverse step to ui::DecodeUtf8, so that text cut by
// character position can be compared with captions. The lead byte tells the length and each byte
// after it carries six bits. For example U+00E9 takes the second branch: 0xC0 | 3 gives C3, and
// 0x80 | 0x29 gives A9.
std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// The timer handlers set here and the control handlers set in Bind capture this, so a Reading must
// stay at one address for as long as they can fire.
Reading::Reading(app::App& app)
    : list(app),
      Timer25_22(app.scheduler),
      Timer25_35(app.scheduler),
      Timer25_26(app.scheduler),
      app_(app) {
  // The long press on a word. A left press starts this timer and WordRelease stops it, so
  // LongPressLookUp runs only when the button is still down after the whole interval.
  Timer25_35.SetInterval(300);
  Timer25_35.OnTimer = [this] { LongPressLookUp(); };
  // Moves over the full text start it; it has nothing to do when it fires.
  Timer25_26.SetInterval(300);
  Timer25_26.OnTimer = [this] { Timer25_26.SetEnabled(false); };
  // A delayed return to the whole text. The handler switches its timer off first, so it runs once
  // per start, and it resets ShowLessonMode before the menus are set to match it.
  Timer25_22.SetInterval(300);
  Timer25_22.OnTimer = [this] {
    Timer25_22.SetEnabled(false);
    app_.state.mode.ShowLessonMode = 0;
    WholeTextMenus();
  };
}

// Keeps a pointer to the form, not a copy, so the form has to outlive the handlers. Call it once
// per form: some move handlers are wrapped around the one already there, and a second call would
// wrap them again and run their steps twice.
void Reading::Bind(app::MainForm& form) {
  form_ = &form;
  list.Bind(form);
  auto& p = app_.playback;
  if (form.Label1.Exists(236)) form.Label1[236].SetCaption(kPictureTextCourses);
  using ui::Twips;
  // The full text.
  form.AllWordTextLabel.On(&ui::Label::OnMouseDown,
                           [this](int k, int button, int shift, Twips, Twips) {
                             AllWordTextLabel_MouseDown(k, button, shift);
                           });
  form.AllWordTextLabel.On(&ui::Label::OnMouseUp,
                           [this](int k, int button, int shift, Twips, Twips) {
                             AllWordTextLabel_MouseUp(k, button, shift);
                           });
  form.AllWordTextLabel.On(&ui::Label::OnClick, [this](int) { AllWordTextLabel_Click(); });
  form.AllWordTextLabel.On(&ui::Label::OnDblClick, [this](int k) { AllWordTextLabel_DblClick(k); });
  form.AllVoiceImage.On(&ui::Image::OnMouseDown,
                        [this](int i, int, int, Twips, Twips) { AllVoiceImage_MouseDown(i); });
  form.AllVoiceImage.On(&ui::Image::OnMouseUp, [this](int i, int button, int, Twips, Twips) {
    AllVoiceImage_MouseUp(i, button);
  });
  form.AllVoiceImage.On(&ui::Image::OnMouseMove, [this](int i, int, int, Twips, Twips) {
    if (ui::Image* icon = form_->AllVoiceImage.Get(i))
      icon->SetToolTipText("本课共有" + form_->SenCountLabel.Caption() + "句，当前是第" +
                           std::to_string(i) + "句");
  });
  form.KeyImage.On(&ui::Image::OnClick, [this](int) {
    if (app_.dialogs)
      app_.dialogs->Notice(
          "当前句为重点句（默认重点句为本单元常用表达法，Ctrl+鼠标点击句子可以添加重点句）");
  });
  form.AllWordMainPicture.OnClick = [this] { AllWordMainPicture_Click(); };
  form.AllWordMainPicture.OnMouseDown = [this](int button, int, Twips, Twips) {
    AllWordMainPicture_MouseDown(button);
  };
  form.AllWordTextPicture.OnClick = [this] { AllWordMainPicture_Click(); };
  form.AllWordTextPicture.OnMouseDown = [this](int button, int, Twips, Twips) {
    AllWordMainPicture_MouseDown(button);
  };
  form.AllWordModePicture.OnClick = [this] {
    HideWordPicture();
    ShowTipPanel(49, false);
    if (form_->Combo2.ShownInWindow() && form_->Combo2.TakesInput()) form_->Combo2.SetFocus();
  };
  // The pointer over the text keeps the focus rule of the mode switch and
  // tidies the tips.
  for (ui::PictureBox* surface : {&form.AllWordMainPicture, &form.AllWordTextPicture}) {
    // The handler already on the surface is copied before it is replaced. Captured by value, it
    // lives on inside the new one and runs first; assigning without this copy would drop its work.
    ui::Control::MouseHandler before = surface->OnMouseMove;
    surface->OnMouseMove = [this, before](int b, int s, Twips x, Twips y) {
      if (before) before(b, s, x, y);
      AllWordMainPicture_MouseMove();
    };
  }
  {
    ui::Control::MouseHandler before = form.AllWordModePicture.OnMouseMove;
    form.AllWordModePicture.OnMouseMove = [this, before](int b, int s, Twips x, Twips y) {
      if (before) before(b, s, x, y);
      if (app_.state.mode.WordStudyIndex == 3) list.HoverTimer.SetEnabled(false);
    };
  }
  form.AllChineseLabel.On(&ui::Label::OnClick, [this](int) {
    HideWordPicture();
    ShowTipPanel(49, false);
  });
  form.AllChineseLabel.On(&ui::Label::OnMouseDown, [this](int, int button, int, Twips, Twips) {
    if (button == ui::kRightButton) PopupAllModeSet();
  });
  form.AllChineseCheckLabel.OnClick = [this] { AllChineseCheckLabel_Click(); };
  form.AllChineseCheckImage.OnClick = [this] { AllChineseCheckLabel_Click(); };

  // The page view: its regions and the bare page (whose moves keep the
  // focus rule of the mode switch first).
  form.PictureClickLabel.On(&ui::Label::OnMouseDown,
                            [this](int k, int button, int shift, Twips x, Twips y) {
                              PictureClickLabel_MouseDown(k, button, shift, x, y);
                            });
  form.PictureClickLabel.On(&ui::Label::OnMouseUp,
                            [this](int k, int button, int shift, Twips x, Twips y) {
                              PictureClickLabel_MouseUp(k, button, shift, x, y);
                            });
  form.PictureClickLabel.On(&ui::Label::OnMouseMove,
                            [this](int k, int buttons, int, Twips x, Twips y) {
                              PictureClickLabel_MouseMove(k, buttons, x, y);
                            });
  form.PictureClickLabel.On(&ui::Label::OnDblClick,
                            [this](int k) { PictureClickLabel_DblClick(k); });
  form.Picture2.OnMouseDown = [this](int button, int, Twips x, Twips y) {
    Picture2_MouseDown(button, x, y);
  };
  {
    ui::Control::MouseHandler before = form.Picture2.OnMouseMove;
    form.Picture2.OnMouseMove = [this, before](int b, int s, Twips x, Twips y) {
      if (before) before(b, s, x, y);
      Picture2_MouseMove(b, x, y);
    };
  }
  form.Picture2.OnMouseUp = [this](int button, int, Twips x, Twips y) {
    Picture2_MouseUp(button, x, y);
  };

  // The recall view.
  form.Text2.On(&ui::TextBox::OnMouseDown,
                [this](int k, int button, int, Twips, Twips) { Text2_MouseDown(k, button); });
  form.Text2.On(&ui::TextBox::OnMouseUp, [this](int k, int button, int shift, Twips x, Twips y) {
    Text2_MouseUp(k, button, shift, x, y);
  });
  form.Text2.On(&ui::TextBox::OnMouseMove,
                [this](int k, int, int, Twips, Twips) { Text2_MouseMove(k); });
  form.Text2.On(&ui::TextBox::OnGotFocus, [this](int k) {
    if (ui::TextBox* box = form_->Text2.Get(k)) box->HideCaret();
  });
  // Both arrays get the same press, release and move steps. The one difference is the clears flag:
  // a move over ChineseTextLabel also drops the held-key flags, a move over ChinesePointLabel
  // leaves them alone.
  for (auto* array : {&form.ChineseTextLabel, &form.ChinesePointLabel}) {
    const bool clears = array == &form.ChineseTextLabel;
    array->On(&ui::Label::OnMouseDown,
              [this](int k, int, int, Twips, Twips) { ChineseLabel_MouseDown(k); });
    array->On(&ui::Label::OnMouseUp,
              [this](int k, int, int, Twips, Twips) { ChineseLabel_MouseUp(k); });
    array->On(&ui::Label::OnMouseMove,
              [this, clears](int k, int, int, Twips, Twips) { ChineseLabel_MouseMove(k, clears); });
  }
  form.HornImage.On(&ui::Image::OnMouseDown,
                    [this](int k, int, int, Twips, Twips) { HornImage_MouseDown(k); });
  form.HornImage.On(&ui::Image::OnMouseUp,
                    [this](int k, int button, int, Twips, Twips) { HornImage_MouseUp(k, button); });
  for (ui::PictureBox* surface : {&form.MainPicture, &form.TextPicture}) {
    surface->OnClick = [this] {
      HideWordPicture();
      FocusCombo1();
    };
    surface->OnMouseDown = [this](int button, int, Twips, Twips) {
      RecallPicture_MouseDown(button);
    };
  }
  {
    ui::Control::MouseHandler before = form.TextModePicture.OnMouseMove;
    form.TextModePicture.OnMouseMove = [this, before](int b, int s, Twips x, Twips y) {
      if (before) before(b, s, x, y);
      TextModePicture_MouseMove();
    };
  }
  form.TextModePicture.OnMouseUp = [this](int, int, Twips, Twips) { HideWordPicture(); };
  form.ResetCommand.OnClick = [this] { ResetCommand_Click(); };
  form.OptionCommand.OnClick = [this] { PopupYl(); };

  // Sentence study.
  form.SenWordLabel.On(&ui::Label::OnMouseUp, [this](int i, int button, int shift, Twips, Twips) {
    SenWordLabel_MouseUp(i, button, shift);
  });
  // p is itself a reference to app_.playback, so capturing it by reference ties the handler to
  // that object and not to a local of Bind. It stays valid after Bind has returned.
  form.SenPlayCommand.OnClick = [&p] { p.SenPlayCommand_Click(); };
  form.SenPlayCommand.OnMouseDown = [this](int button, int, Twips, Twips) {
    SenPlayCommand_MouseDown(button);
  };
  form.SenBegainCommand.OnClick = [&p] { p.SenBegainCommand_Click(); };
  form.SenModePicture.OnMouseDown = [this](int button, int, Twips, Twips) {
    SenModePicture_MouseDown(button);
  };
  form.SenModePicture.OnClick = [this] { HideWordPicture(); };
  form.SenChineseCheckImage.OnClick = [this] { SenChineseCheck_Click(); };
  form.SenShowChineseLabel.OnClick = [this] { SenChineseCheck_Click(); };
  form.SenChineseLabel.OnClick = [this] { SenChineseLabel_Click(); };
  // The note's check picture always shows on and takes no click.
  if (auto file = app_.folder.Resolve("Bitmap\\check_1.jpg"))
    form.SenNoteCheckImage.SetPicture(file->string());

  // The pictures of the icon templates, which every sentence's copy takes:
  // the speaker before a sentence (full text and recall), the note and key
  // icons after it, and sentence study's key icon.
  const struct {
    ui::Image* image;
    const char* file;
  } icons[] = {{&form.AllVoiceImage[0], "Bitmap\\Voice.gif"},
               {&form.HornImage[0], "Bitmap\\Voice.gif"},
               {&form.NoteImage[0], "Bitmap\\Note.gif"},
               {&form.KeyImage[0], "Bitmap\\Key.gif"},
               {form.IconImage.Get(28), "Bitmap\\Key.gif"}};
  // A template that already has a picture keeps it, and a missing icon or file is passed over
  // without a message. IconImage 28 is fetched with Get because it may not exist, hence the null
  // test.
  for (const auto& icon : icons) {
    if (!icon.image || !icon.image->Picture().empty()) continue;
    const auto file = app_.folder.Resolve(icon.file);
    if (file && std::filesystem::exists(*file)) icon.image->SetPicture(file->string());
  }
}

// Connects the menu items to their handlers. Items that a menu form may lack ("irk" 6 and the
// "RSW" group) are asked for with Has first; the others are taken as present.
void Reading::BindMenus(menus::Form2& m) {
  m.Item("ShowIndex").OnClick = [this] { TheSenIndex(); };
  m.Item("CloseWordList").OnClick = [this] { CloseWordList_Click(); };
  m.Item("CopySen").OnClick = [this] { SenCopyTo(); };
  for (int i : {0, 1}) m.Item("ShowTextMode", i).OnClick = [this, i] { ShowTextMode_Click(i); };
  m.Item("ShowKeySen").OnClick = [this] { ShowKeySen_Click(); };
  // This item passes true and so reports the result in a notice. The two word-menu items bound
  // below pass false and toggle the same mark without one.
  m.Item("SetKeySen").OnClick = [this] { SetKeySen_Click(true); };
  // The word menus' items confirm an entry editor still open first.
  for (ui::MenuItem* item : {&m.Item("WordSetSen"), &m.Item("WebListWord", 3)})
    item->OnClick = [this] {
      app_.lookup.ConfirmEditor();
      SetKeySen_Click(false);
    };
  if (m.Has("irk", 6)) m.Item("irk", 6).OnClick = [this] { CopyTo(); };
  for (int i = 0; i <= 2; ++i)
    if (m.Has("RSW", i)) m.Item("RSW", i).OnClick = [this, i] { RSW_Click(i); };
  list.BindMenus(m);
}

// Flips the word list between shown and hidden. After the first line CloseWord is either 0 or 1
// whatever it held before: 1 becomes 0 (shown), while 0 or a stray 7 becomes 1 (hidden).
void Reading::CloseWordList_Click() {
  auto& st = app_.state;
  // Any value but 1 counts as shown, as the start-up shows it.
  st.reading.CloseWord = st.reading.CloseWord == 1 ? 0 : 1;
  const bool shown = st.reading.CloseWord == 0;
  if (app_.HasForm2() || app_.desktop) {
    // The caption names what the next click will do, not the present state: with the list shown it
    // offers to hide it. The study-mode menu can be used only while the list is shown.
    app_.form2().Item("CloseWordList").SetCaption(shown ? "隐藏单词列表" : "显示单词列表");
    app_.form2().Item("WordStudyMode").SetEnabled(shown);
  }
  SetWordTop();
}

// Chooses what the recall view shows: 0 the English, 1 the Chinese, 2 both. Playback is paused
// before the index is looked at, so an index outside 0 to 2 still stops the voice but changes
// neither the view nor the ticks.
void Reading::RSW_Click(int i) {
  app_.playback.VoicePause();
  if (i == 0)
    PointEnglish();
  else if (i == 1)
    PointChinese();
  else if (i == 2)
    PointEnglishChinese();
  else
    return;
  FocusCombo1();
  if (app_.HasForm2() || app_.desktop)
    for (ui::MenuItem* item : app_.form2().Group("RSW")) item->SetChecked(item->Index() == i);
}

// ---- Key-sentence display -------------------------------------------------------

void Reading::WholeTextMenus() {
  // The menu form is reached only when it exists already or a desktop is present. The same test
  // guards every use of form2() in these methods, so without menus the reading itself goes on.
  if (!(app_.HasForm2() || app_.desktop)) return;
  auto& m = app_.form2();
  m.Item("ShowTextMode", 0).SetChecked(true);
  m.Item("ShowTextMode", 1).SetChecked(false);
  m.Item("ShowKeySen").SetEnabled(true);
  m.Item("SetSenColor").SetEnabled(m.Item("ShowKeySen").Checked());
  for (const char* name : {"SetKeySen", "WordSetSen"}) m.Item(name).SetEnabled(true);
  m.Item("WebListWord", 3).SetEnabled(true);
}

// Switches between the whole text (0) and the key sentences alone (1). Both ticks are cleared
// first and each path sets its own again, the early return included; a new path that forgets this
// would leave the menu without a tick.
void Reading::ShowTextMode_Click(int index) {
  if (!(app_.HasForm2() || app_.desktop)) return;
  auto& st = app_.state;
  auto& m = app_.form2();
  m.Item("ShowTextMode", 0).SetChecked(false);
  m.Item("ShowTextMode", 1).SetChecked(false);
  // Already filtered: the full list and the key sentences stay as they are.
  if (index == 1 && st.mode.ShowLessonMode == 1) {
    m.Item("ShowTextMode", 1).SetChecked(true);
    return;
  }
  // What belongs to the view being left goes before it changes: a note
  // being typed is written to the sentence it was typed for, numbered as
  // that view numbers it, and the notes panel, placed under that sentence,
  // closes with it.
  if (form_ && form_->Picture7.Exists(22) && form_->Picture7[22].Visible())
    app_.lookup.notes.CloseNotesPanel();
  app_.lookup.notes.FlushNote();
  if (index == 0) {
    m.Item("ShowTextMode", 0).SetChecked(true);
    // The view state is still the key view's here: the whole text comes
    // back at the place in it of the sentence shown.
    app_.lesson.ShowAllSen();
    m.Item("ShowKeySen").SetEnabled(true);
    m.Item("SetSenColor").SetEnabled(st.slots.TM[25] != "0");
  } else if (index == 1) {
    m.Item("ShowTextMode", 1).SetChecked(true);
    // The mode is set before the filter runs, the opposite order to the whole-text branch, where
    // ShowAllSen must still find the key view's state. The highlight item is switched off only
    // when ShowKeySen reports that it did filter.
    st.mode.ShowLessonMode = 1;
    const bool filtered = app_.lesson.ShowKeySen();
    if (filtered) m.Item("ShowKeySen").SetEnabled(false);
  }
}

void Reading::ShowKeySen_Click() {
  if (!form_ || !(app_.HasForm2() || app_.desktop)) return;
  auto& st = app_.state;
  auto& f = *form_;
  ui::MenuItem& item = app_.form2().Item("ShowKeySen");
  // The tick is the state being toggled, and the new value goes three ways: to the tick, to the
  // colour item, and as "1" or "0" to TM[25], which SetAllKeySen reads when it chooses its
  // background.
  const bool on = !item.Checked();
  item.SetChecked(on);
  app_.form2().Item("SetSenColor").SetEnabled(on);
  // Switching the highlight off doesn't remove the marks. Labels of key sentences keep BackStyle 1
  // and are only painted in the page's own colour, so the next switch-on finds them again by that
  // style and needs no look at the records.
  const ui::Color back =
      on ? static_cast<ui::Color>(st.view.SenColor) : f.AllWordTextPicture.BackColor();
  f.AllWordTextLabel[0].SetBackColor(back);
  // AllWordCount comes from the lesson and UBound from the labels loaded, so the smaller of the
  // two bounds the loop. The other loops over the full text take their limit in the same way.
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  for (long k = 1; k <= count; ++k)
    if (ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(k)); l && l->BackStyle() == 1)
      l->SetBackColor(back);
  st.slots.TM[25] = on ? "1" : "0";
  SetKeyImage();
}

void Reading::SetKeySen_Click(bool confirm) {
  // Read before the toggle, because the caption says what the click is about to do. The comparison
  // is by exact text with the caption that PopupAllModeSet sets, so the two strings must be
  // changed together. Without a menu form the click is reported as setting the mark.
  const bool marking = !(app_.HasForm2() || app_.desktop) ||
                       app_.form2().Item("SetKeySen").Caption() == "设当前句为重点句";
  // SetAllKeySen does nothing unless the Ctrl flag is set, so a menu choice has to act as if Ctrl
  // were held.
  WithCtrl(true, [this] { SetAllKeySen(); });
  if (!confirm || !LastToggleSaved || !app_.dialogs) return;
  app_.dialogs->Notice(marking ? "已将当前句子设为重点句（快捷键：Ctrl+鼠标点击句子）"
                               : "已取消当前句子为重点句（快捷键：Ctrl+鼠标点击句子）");
}

// ---- Small steps ---------------------------------------------------------------

void Reading::PlaySound(const char* file) {
  // Sounds are optional: without a sound player or a path that resolves, the click goes on in
  // silence.
  if (!app_.sounds) return;
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file))
    app_.sounds->Play(path->string());
}

void Reading::ShowTipPanel(int index, bool on) {
  if (form_ && form_->Picture7.Exists(index)) form_->Picture7[index].SetVisible(on);
}

void Reading::HideWordPicture() {
  if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
}

void Reading::FocusCombo1() {
  if (form_ && form_->Combo1.ShownInWindow() && form_->Combo1.TakesInput())
    form_->Combo1.SetFocus();
}

// Moves the whole program to sentence k. The number has to be stored first, because the two calls
// after it take no argument and work from the shared state.
void Reading::MakeCurrent(long k) {
  app_.state.sentence.f = k;
  app_.sentence.GoToSentence();
  app_.words.GetWord();
}

// Plays whatever sentence is current and takes no number, so each caller runs MakeCurrent first.
// The player is positioned before it starts; the other way round it would begin at the place it
// last stood.
void Reading::PlayCurrentSentence() {
  auto& p = app_.playback;
  p.VoiceSetPosition();
  p.VoicePlay();
  p.ReadTimer.SetEnabled(true);
  p.CloseTimer();
}

// Runs a toggle with the Ctrl flag set to the click's own key state, then puts the old value back.
// SetAllKeySen and SetAllKeyWord test that flag themselves, so a stale held-key flag can neither
// cause a mark nor block one, and the state of a key really held is not lost.
template <class F>
void Reading::WithCtrl(bool ctrl, F toggle) {
  bool& flag = app_.state.keys.AllSetWord;
  const bool held = flag;
  flag = ctrl;
  toggle();
  flag = held;
}

bool Reading::SaveOrTell() { return app_.lesson.SaveDataOrTell(); }

// ---- The full text ---------------------------------------------------------------

void Reading::SentenceWalk(long j) {
  auto& st = app_.state;
  auto& f = *form_;
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  // Underlines label k in the full text, and its region on the page view as well, but there only
  // if the region is visible, so that no line appears under a hidden region.
  auto underline = [&f](long k) {
    const int n = static_cast<int>(k);
    if (ui::Line* line = f.AllWordLine.Get(n)) line->SetVisible(true);
    const ui::Label* region = f.PictureClickLabel.Get(n);
    if (ui::Line* line = f.PictureClickLine.Get(n); line && region && region->Visible())
      line->SetVisible(true);
  };
  // The underlines of the last sentence are cleared over the whole text first, since the walk
  // below only switches lines on.
  for (long k = 1; k <= count; ++k) {
    if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(k))) line->SetVisible(false);
    if (ui::Line* line = f.PictureClickLine.Get(static_cast<int>(k))) line->SetVisible(false);
  }
  // Forward to the sentence's closing label. A sentence's number is the
  // count of closing labels up to its own: a record may end otherwise than
  // in "#", so captions are counted by their first character.
  long end = count;
  // Takes j up to 1 so that label 0, the template, is never walked. With labels I, am, #, You,
  // are, # and j = 5, this underlines 5 and 6 and stops with end = 6. If no closing label follows,
  // end stays at the last label.
  for (long k = std::max<long>(j, 1); k <= count; ++k) {
    underline(k);
    if (IsClosing(f.AllWordTextLabel.Get(static_cast<int>(k)))) {
      end = k;
      break;
    }
  }
  // Counts the closing labels up to end: in the example labels 3 and 6 give sentence 2. The
  // sentence's number is thus found from the labels alone, without a stored index per word.
  long sentence = 0;
  for (long k = 1; k <= end; ++k)
    if (IsClosing(f.AllWordTextLabel.Get(static_cast<int>(k)))) ++sentence;
  // A last sentence without a closing label still counts. With five labels of which only label 3
  // closes, end is 5, the count is 1, and this step makes it 2. The test on end keeps an empty
  // text from reading label 0.
  if (end >= 1 && !IsClosing(f.AllWordTextLabel.Get(static_cast<int>(end)))) ++sentence;
  // Back to the closing label of the sentence before.
  SenStartMark = 0;
  // In the example the walk goes from 5 to 3 and leaves SenStartMark = 3, so a word's place in its
  // sentence is its index less the mark: 5 - 3 = 2. The test k != j matters when j is itself a
  // closing label: that one ends its own sentence and must not be taken for the one before. In the
  // first sentence the mark stays 0.
  for (long k = std::min(j, count); k >= 1; --k) {
    underline(k);
    if (k != j && IsClosing(f.AllWordTextLabel.Get(static_cast<int>(k)))) {
      SenStartMark = k;
      break;
    }
  }
  // An empty text would give 0, so the number is raised to 1 before the move. GetWord is not
  // called here: the callers first work out the word's position from SenStartMark and call it
  // after that.
  st.sentence.f = std::max<long>(sentence, 1);
  app_.sentence.GoToSentence();
}

void Reading::AllWordTextLabel_MouseDown(int k, int button, int shift) {
  if (!form_) return;
  if (form_->Combo2.ShownInWindow() && form_->Combo2.TakesInput()) form_->Combo2.SetFocus();
  LongPressDone = false;
  app_.state.word.ClickSource = 1;
  // The timer's handler gets no arguments, so the word and the keys of the press are kept for
  // LongPressLookUp. WordRelease also uses the kept keys after a long press.
  PressedWordIndex = k;
  PressShift = shift;
  if (button == ui::kLeftButton) Timer25_35.SetEnabled(true);
}

// Runs while the button is still down. LongPressDone tells the release that follows not to start
// the sentence and to keep the word picture open; the next press clears it.
void Reading::LongPressLookUp() {
  Timer25_35.SetEnabled(false);
  if (!form_) return;
  LongPressDone = true;
  app_.state.speech.NoteReadSen = false;
  WordLookUp(PressedWordIndex, PressShift);
  ShowTipPanel(41, false);
  ShowTipPanel(49, false);
  app_.layout.FocusModeInput();
}

void Reading::AllWordTextLabel_MouseUp(int k, int button, int shift) {
  WordRelease(k, button, shift, false);
}

// The shared end of a click on a word, for the full text and, with page set, for the page view. A
// left release makes the word's sentence current and reads it; a right release looks the word up.
// The timer is stopped first, before any return, so that a short click never turns into a long
// press.
void Reading::WordRelease(long k, int button, int shift, bool page) {
  Timer25_35.SetEnabled(false);
  if (!form_) return;
  auto& st = app_.state;
  auto& p = app_.playback;
  auto& f = *form_;
  st.word.ClickSource = 1;
  const double r = st.display.DpiRatio;
  const bool editing = page && RegionEditMode == 1;
  if (button == ui::kLeftButton) {
    st.speech.NoteReadSen = true;
    ++TextClickCount;
    const long use = st.view.UseNum;
    // With UseNum 1 the first click shows tip 41, the second replaces it with tip 30, and the
    // third hides both. With UseNum 2 only the first click shows a tip, and from 3 on none
    // appears. Both panels are placed just below the clicked word, whether shown or not.
    ShowTipPanel(41, TextClickCount <= 1 && use <= 2);
    ShowTipPanel(30, TextClickCount == 2 && use <= 1);
    if (const ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(k))) {
      for (int tip : {41, 30})
        if (ui::PictureBox* panel = f.Picture7.Get(tip))
          panel->Move(l->Left() + l->Width() + 60 * r, l->Top() + l->Height() + 30 * r);
    }
    st.sentence.CurrentReadCount = 0;
    // Must come before the next lines: it sets SenStartMark, from which the word's position is
    // taken, and makes the sentence current for GetWord and the player.
    SentenceWalk(k);
    st.word.SenWordPos = k - SenStartMark;
    st.word.PickedWordIndex = st.word.SenWordPos;
    app_.words.GetWord();
    // After a long press the word has just been spoken and the player already parked by
    // WordLookUp, so nothing is started here. With a read count of 0 the player is still moved to
    // the sentence but stays silent.
    if (!LongPressDone && !editing && st.sentence.f >= 1) {
      p.VoiceSetPosition();
      if (st.reading.AllReadCount > 0) p.VoicePlay();
    }
    // The editor stores the region where it was dragged on the page; a
    // click in the full text reads as always and writes nothing.
    if (editing) {
      RegionLabelIndex = k;
      jhb();
    }
    // WordLookUp switches ReadTimer off, so after a long press it is this line that sets it going
    // again. A right click has no such step and leaves it off.
    p.ReadTimer.SetEnabled(true);
    p.CloseTimer();
    if (LongPressDone) {
      if (calls.ShowWordPicture) calls.ShowWordPicture();
    } else {
      HideWordPicture();
    }
    // The keys of this click (after a long press, those of its press), not
    // a flag a lost key-up may have left behind.
    const int keys = LongPressDone ? PressShift : shift;
    WithCtrl((keys & ui::kCtrlMask) != 0, [this] { SetAllKeySen(); });
    if ((keys & ui::kShiftMask) != 0) {
      // Shift+click opens a note in ordinary courses. In the notebook course the same keys delete,
      // which is refused with a notice while only the key sentences are shown.
      if (st.lesson.CurrentBook != lookup::kNotebookCourse) {
        if (calls.SetNote) calls.SetNote();
      } else if (st.mode.ShowLessonMode == 1) {
        if (app_.dialogs) app_.dialogs->Notice("请切换回“显示全文”模式再删除");
      } else if (calls.ToDel) {
        calls.ToDel();
      }
    }
  } else if (button == ui::kRightButton) {
    st.speech.NoteReadSen = false;
    WordLookUp(k, shift);
  }
  ShowTipPanel(49, false);
  app_.layout.FocusModeInput();
}

// Looks up word k and speaks it, for a right click and for a long press. It makes the word's
// sentence current, toggles the new-word mark if Ctrl was down, fetches the entry, and leaves the
// player waiting. An index outside the labels in use changes nothing.
void Reading::WordLookUp(long k, int shift) {
  auto& st = app_.state;
  auto& p = app_.playback;
  auto& f = *form_;
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  if (k < 1 || k > count) return;
  // A label that is no word gives way to the word after it when it opens
  // its sentence (label 1 included), else to the word before it.
  long i = k;
  // For a sentence that opens with a quote at label 1, a click there moves to label 2; a click on
  // the comma at label 3 moves back to label 2. Only one step is taken, so if the neighbour is no
  // word either, the sentence is still made current but nothing is looked up.
  if (!BeginsWithLetter(f.AllWordTextLabel.Get(static_cast<int>(i)))) {
    const bool opens = i == 1 || IsClosing(f.AllWordTextLabel.Get(static_cast<int>(i - 1)));
    i = opens ? i + 1 : i - 1;
  }
  // A one-label text would step from 1 to 2, past the end; the clamp brings it back.
  i = std::clamp<long>(i, 1, count);
  const bool word = BeginsWithLetter(f.AllWordTextLabel.Get(static_cast<int>(i)));
  // Set before SetAllKeyWord runs, which finds its item from this index less SenStartMark.
  if (word) st.word.AllCurrentWord = i;
  ShowTipPanel(41, false);
  SentenceWalk(i);
  const long pos = i - SenStartMark;
  if (word) {
    st.word.SenWordPos = pos;
    app_.lesson.ReadWordRecord();
    WithCtrl((shift & ui::kCtrlMask) != 0, [this] { SetAllKeyWord(); });
    st.word.PickedWordIndex = pos;
    app_.words.GetWord();
    p.ReadTimer.SetEnabled(false);
    // Position and record are set a second time because the mark may have changed the record and
    // GetWord has run in between. RecordHeadword is taken only after this fresh read.
    st.word.SenWordPos = pos;
    app_.lesson.ReadWordRecord();
    st.word.CurrentWord = st.word.RecordHeadword;
    if (calls.FindCurrentWord) {
      calls.FindCurrentWord();
    } else {
      // Without the dictionary the word is heard by its own text.
      f.WordEnglishTextLabel.SetCaption(st.word.CurrentWord);
    }
    if (calls.WordPictureSet) calls.WordPictureSet();
    if (calls.ShowWordPicture) calls.ShowWordPicture();
    p.ReadWord();
    if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
  } else {
    p.ReadTimer.SetEnabled(false);
  }
  // The player waits at the sentence start, except for a sentence the
  // English voice would speak (the test VoicePlay itself makes), so that no
  // learner-built sentence is spoken by the parking.
  if (st.sentence.f >= 1 && !p.SpokenByVoice()) {
    p.VoiceSetPosition();
    p.VoicePlay();
    p.VoicePause();
  }
}

void Reading::AllWordTextLabel_Click() { ShowTipPanel(16, false); }

void Reading::AllWordTextLabel_DblClick(int k) {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  ui::PictureBox* tip = f.Picture7.Get(16);
  if (!tip) return;
  // The translation pops up only while the Chinese lines are off; with them on it would repeat
  // what is already on the page.
  if (st.reading.AllChineseCheck == "0" && f.Label1.Exists(129)) {
    tip->SetVisible(true);
    ui::Label& text = f.Label1[129];
    const ui::Label* zh = f.ChineseTextLabel.Get(static_cast<int>(st.sentence.f));
    text.SetCaption(zh ? zh->Caption() : std::string());
    const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
    // SentenceLabelBase is the label just before the sentence, so its first word is at base + 1
    // and the loop runs from there to the closing label. The panel is placed only if both ends and
    // the clicked label exist; otherwise it stays where it was.
    const long base = app_.sentence.SentenceLabelBase;
    const ui::Label* first = f.AllWordTextLabel.Get(static_cast<int>(base + 1));
    const ui::Label* close = nullptr;
    for (long j = base + 1; j <= count; ++j) {
      const ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(j));
      if (IsClosing(l)) {
        close = l;
        break;
      }
    }
    const ui::Label* clicked = f.AllWordTextLabel.Get(k);
    if (first && close && clicked) {
      // In the listed layout a sentence on one line gets the panel under its first word, and one
      // that wraps gets it under its end. In the other layout it starts at the left edge of label
      // 1.
      if (Listed())
        tip->SetLeft(first->Top() == close->Top() ? first->Left() : close->Left());
      else if (const ui::Label* one = f.AllWordTextLabel.Get(1))
        tip->SetLeft(one->Left());
      tip->SetTop(close->Top() + clicked->Height() + 30 * r);
    }
    // Wrapping is off while the label sizes itself, so the height handed to WrapChinese is that of
    // the unwrapped text. The panel takes its size from the label only after the wrap, with room
    // added around it.
    text.SetWordWrap(false);
    text.SetAutoSize(false);
    text.SetAutoSize(true);
    WrapChinese(text, app_.layout.ChineseLineWidth, text.Height(), r);
    tip->SetWidth(text.Width() + 60 * r);
    tip->SetHeight(text.Height() + 90 * r);
  }
  // Keeps the panel on the page. With a page 10000 wide, a panel 3000 wide at 8000 would end at
  // 11000, so it moves to 10000 - 3000 - 485 = 6515 at ratio 1.
  if (tip->Left() + tip->Width() > f.AllWordTextPicture.Width())
    tip->SetLeft(f.AllWordTextPicture.Width() - tip->Width() - 485 * r);
}

void Reading::AllVoiceImage_MouseDown(int i) {
  if (!form_) return;
  // The icon sinks while pressed. The release takes back exactly these 15 units each way; if one
  // side is changed without the other, the icon drifts a little with each click.
  if (ui::Image* icon = form_->AllVoiceImage.Get(i))
    icon->Move(icon->Left() + 15, icon->Top() + 15);
  PlaySound("MouDown.wav");
}

void Reading::AllVoiceImage_MouseUp(int i, int button) {
  if (!form_) return;
  auto& st = app_.state;
  auto& p = app_.playback;
  st.word.ClickSource = 1;
  ++VoiceClickCount;
  ui::Image* icon = form_->AllVoiceImage.Get(i);
  if (icon) icon->Move(icon->Left() - 15, icon->Top() - 15);
  PlaySound("MouUp.wav");
  MakeCurrent(i);
  // Plays whatever the read count; the count of plays goes on from where
  // earlier playback left it.
  PlayCurrentSentence();
  // The tip and the right-click menu are left out when the backup engine is in use. Tip 30 shows
  // for the first three icon clicks while UseNum is 1, level with a point just below the icon, and
  // any later click hides it.
  if (!p.BackupEngine()) {
    if (ui::PictureBox* tip = form_->Picture7.Get(30)) {
      const bool first_run = VoiceClickCount <= 3 && st.view.UseNum == 1;
      if (first_run && icon) tip->SetTop(icon->Top() + 330 * st.display.DpiRatio);
      tip->SetVisible(first_run);
    }
    if (button == ui::kRightButton && (app_.HasForm2() || app_.desktop))
      app_.form2().Popup(*form_, "RightMenu");
  }
  if (form_->Combo2.ShownInWindow() && form_->Combo2.TakesInput()) form_->Combo2.SetFocus();
}

// A click beside the text ends what is going on: it closes the word picture and the tips, pauses
// the voice and gives the input box the focus. Both picture boxes of the full text share it, so it
// makes no difference which one was hit.
void Reading::AllWordMainPicture_Click() {
  if (!form_) return;
  HideWordPicture();
  for (int tip : {8, 41, 30, 16, 49}) ShowTipPanel(tip, false);
  app_.state.speech.NoteReadSen = true;
  app_.playback.VoicePause();
  if (form_->Combo2.ShownInWindow() && form_->Combo2.TakesInput()) form_->Combo2.SetFocus();
}

void Reading::PopupAllModeSet() {
  if (!form_ || !(app_.HasForm2() || app_.desktop)) return;
  // The caption says what the item would do, by the test the toggle makes.
  const bool marked = lesson::HasFinalKeyMark(app_.lesson.Record(app_.state.sentence.f));
  // SetKeySen_Click compares this caption to learn which way the toggle went, so it has to be set
  // before the menu opens and worded exactly as there.
  app_.form2().Item("SetKeySen").SetCaption(marked ? "取消当前句为重点句" : "设当前句为重点句");
  app_.form2().Popup(*form_, "AllModeSet");
}

void Reading::AllWordMainPicture_MouseDown(int button) {
  if (!form_) return;
  if (button == ui::kRightButton) PopupAllModeSet();
  ShowTipPanel(16, false);
  if (form_->Combo2.ShownInWindow() && form_->Combo2.TakesInput()) form_->Combo2.SetFocus();
}

void Reading::AllWordMainPicture_MouseMove() {
  auto& st = app_.state;
  Timer25_26.SetEnabled(true);
  ShowTipPanel(8, false);
  // A hover read of the word list still pending is dropped.
  if (st.mode.WordStudyIndex == 3) list.HoverTimer.SetEnabled(false);
  // In the notebook course a move over the text drops all four held-key flags, so a modifier flag
  // left set does not carry into a later action.
  if (st.lesson.CurrentBook == lookup::kNotebookCourse) {
    st.keys.SenSetWord = false;
    st.keys.AllSetWord = false;
    st.keys.CtrlKeyDown = false;
    st.keys.NoteShiftDown = false;
  }
  if (st.slots.TM[24] == "0") ShowTipPanel(16, false);
}

void Reading::MenuOnRightPress(int button, const char* menu) {
  if (button == ui::kRightButton && form_ && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, menu);
}

// ---- Marks ----------------------------------------------------------------------------

void Reading::SetAllKeySen() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  // Marks can be changed only in the whole text, mode 0, and only with the Ctrl flag up. Callers
  // set the flag through WithCtrl and call this on every click; without Ctrl it ends here.
  if (st.mode.ShowLessonMode != 0 || !st.keys.AllSetWord) return;
  const long sentence = st.sentence.f;
  const std::string record = app_.lesson.Record(sentence);
  if (sentence < 1 || sentence > st.lesson.AllSenCount) return;
  // Cleared before the record is touched, so a record that can't be stored leaves it false. It
  // becomes true only with a successful save at the end.
  LastToggleSaved = false;
  const std::string changed = lesson::ToggleKeyMark(record);
  if (!app_.lesson.SetRecord(sentence, changed)) return;
  // Taken from the record as it was before the toggle, so marked means the sentence has just lost
  // its mark. That is why the lines below use it reversed: a sentence that was marked gets
  // BackStyle 0 and its icons are hidden.
  const bool marked = lesson::HasFinalKeyMark(record);
  // With the highlight on, the coloured background already shows a key sentence, so its key icon
  // stays hidden; the icon stands in for it when the highlight is off.
  const bool by_highlight =
      (app_.HasForm2() || app_.desktop) && app_.form2().Item("ShowKeySen").Checked();
  const long count = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  // Walks from the sentence's first label to its closing one, that one included, so the background
  // has no gap and does not run into the next sentence.
  for (long k = app_.sentence.SentenceLabelBase + 1; k <= count; ++k) {
    ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(k));
    if (!l) break;
    l->SetBackStyle(marked ? 0 : 1);
    if (IsClosing(l)) break;
  }
  if (f.IconImage.Exists(28)) f.IconImage[28].SetVisible(!marked);
  if (ui::Image* key = f.KeyImage.Get(static_cast<int>(sentence)))
    key->SetVisible(!marked && !by_highlight);
  // With the highlight off, the new mark is painted in the page's colour: the style is set but
  // nothing shows until ShowKeySen_Click colours it.
  const ui::Color back = st.slots.TM[25] == "0" ? f.AllWordTextPicture.BackColor()
                                                : static_cast<ui::Color>(st.view.SenColor);
  for (long k = 1; k <= count; ++k)
    if (ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(k)); l && l->BackStyle() == 1)
      l->SetBackColor(back);
  LastToggleSaved = SaveOrTell();
}

void Reading::SetAllKeyWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  if (!st.keys.AllSetWord) return;
  const long sentence = st.sentence.f;
  const std::string record = app_.lesson.Record(sentence);
  // The word's place in its sentence, counted from 1 as SentenceWalk's mark gives it; the items
  // count from 0, hence n - 1. A place beyond the items is ignored, so nothing is marked by
  // mistake.
  const long n = st.word.AllCurrentWord - SenStartMark;
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  if (n < 1 || n > static_cast<long>(items.size())) return;
  const std::string_view item = items[static_cast<std::size_t>(n - 1)];
  // The mark is the word's own item's: an item without it (punctuation, a
  // blank) changes nothing and saves nothing.
  const std::string toggled = lesson::ToggleNewWordMark(item);
  if (toggled == item) return;
  // The items are views into record itself, so the distance between the two pointers is the item's
  // offset. For an item of 5 bytes at offset 12, the new text is the first 12 bytes, the toggled
  // item, and the rest from byte 17. This holds only while record is neither changed nor replaced
  // by a copy.
  const std::size_t at = static_cast<std::size_t>(item.data() - record.data());
  const std::string changed = record.substr(0, at) + toggled + record.substr(at + item.size());
  if (!app_.lesson.SetRecord(sentence, changed)) return;
  // Here marked is the new state, read from the toggled item, unlike in SetAllKeySen, where it is
  // the old one. A word that has lost its mark takes the colour of the template label 0 again,
  // both in the full text and in sentence study.
  const bool marked = lesson::IsNewWord(lesson::Subfield(toggled, 2));
  const ui::Color colour = static_cast<ui::Color>(st.view.WordColor);
  if (ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(st.word.AllCurrentWord)))
    l->SetForeColor(marked ? colour : f.AllWordTextLabel[0].ForeColor());
  if (ui::Label* l = f.SenWordLabel.Get(static_cast<int>(n)))
    l->SetForeColor(marked ? colour : f.SenWordLabel[0].ForeColor());
  SaveOrTell();
  // The word list is rebuilt after the change, so the hover index into the old list no longer
  // holds and is set back to 0.
  list.LoadWordList();
  list.ListMode();
  st.word.ListHoverIndex = 0;
}

// ---- The recall view -------------------------------------------------------------------

long Reading::ProbeLetter(const std::string& text, long c) {
  // Decoded first, so that positions count characters; in UTF-8 bytes a Chinese character or a
  // curly quote before the word would shift the result.
  const std::u32string t = ui::DecodeUtf8(text);
  const long len = static_cast<long>(t.size());
  if (len == 0) return 0;
  // The character whose cell holds the pointer; beyond the text its first
  // or last character.
  const long p = std::clamp<long>(c + 1, 1, len);
  // A pointer on a space or a mark takes the nearest letter to its left: in "Hi, Tom" index 3 is
  // the space at position 4, and the walk passes the comma and returns 2, the "i". 0 means there
  // is no letter at or before the pointer.
  for (long q = p; q >= 1; --q)
    if (IsLetter(t[static_cast<std::size_t>(q - 1)])) return q;
  return 0;
}

// Returns the unbroken run of letters around position p, counted from 1, or an empty string if p
// is outside the text or not on a letter.
std::string Reading::LetterRun(const std::string& text, long p) {
  const std::u32string t = ui::DecodeUtf8(text);
  const long len = static_cast<long>(t.size());
  if (p < 1 || p > len || !IsLetter(t[static_cast<std::size_t>(p - 1)])) return {};
  long end = p;
  while (end <= len && IsLetter(t[static_cast<std::size_t>(end - 1)])) ++end;
  long start = p;
  while (start >= 1 && IsLetter(t[static_cast<std::size_t>(start - 1)])) --start;
  return Utf8(t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start - 1)));
}

void Reading::Text2_MouseDown(int, int button) {
  const int mode = app_.state.mode.ClickMode;
  if (button == ui::kLeftButton && (mode == 2 || mode == 3)) PlaySound("MouDown.wav");
}

void Reading::Text2_MouseUp(int k, int button, int shift, ui::Twips x, ui::Twips y) {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const int mode = st.mode.ClickMode;
  if (button == ui::kLeftButton) {
    // Modes 2 and 3 turn the click into the cover switch, the same two in which the press made its
    // sound. The present state is read before the change. Only mode 1 goes on to play the
    // sentence.
    if (mode == 2 || mode == 3) {
      PlaySound("MouUp.wav");
      CoverEnglish(k, EnglishShown(k));
    }
    MakeCurrent(k);
    if (mode == 1) PlayCurrentSentence();
    // Ctrl+click marks the sentence, as in every view.
    WithCtrl((shift & ui::kCtrlMask) != 0, [this] { SetAllKeySen(); });
    FocusCombo1();
    return;
  }
  if (button != ui::kRightButton) return;
  MakeCurrent(k);
  // The box is fetched by the current sentence and not by k, since MakeCurrent has just run. A
  // missing box gives an empty run, so no word is found and only the focus moves.
  const ui::TextBox* box = f.Text2.Get(static_cast<int>(st.sentence.f));
  const long p = box ? ProbeLetter(box->Text(), box->CharFromPos(x, y)) : 0;
  const std::string run = box && p > 0 ? LetterRun(box->Text(), p) : std::string();
  long found = 0;
  if (!run.empty()) {
    const long words = std::min<long>(st.sentence.SenWordCount, f.SenWordLabel.UBound());
    // Two passes, so that a whole word wins over a part: "he" finds the label "he" even if "the"
    // stands before it. The second pass catches words that a letter run cuts short, as "don" from
    // "don't". If a word occurs twice in the sentence, its first label is taken.
    for (long j = 1; j <= words && !found; ++j)
      if (const ui::Label* l = f.SenWordLabel.Get(static_cast<int>(j)); l && l->Caption() == run)
        found = j;
    for (long j = 1; j <= words && !found; ++j)
      if (const ui::Label* l = f.SenWordLabel.Get(static_cast<int>(j));
          l && l->Caption().find(run) != std::string::npos)
        found = j;
  }
  if (found > 0) {
    st.word.SenCurrentWord = found;
    const ui::Label* l = f.SenWordLabel.Get(static_cast<int>(found));
    // The custom pointer marks the labels that can be looked up; SenWordLabel_MouseUp uses the
    // same test. For others the word is noted as current and nothing more happens.
    if (l && l->MousePointer() == ui::MousePointer::kCustom) {
      st.word.SenWordPos = found;
      app_.lesson.ReadWordRecord();
      st.word.CurrentWriteIndex = found;
      // The mark goes by the click's own Ctrl, whatever the held-key flag says.
      bool& flag = st.keys.SenSetWord;
      const bool held = flag;
      flag = (shift & ui::kCtrlMask) != 0;
      if (calls.SetSenKeyWord) calls.SetSenKeyWord();
      flag = held;
      st.word.PickedWordIndex = found;
      app_.words.GetWord();
      st.word.SenWordPos = found;
      app_.lesson.ReadWordRecord();
      st.word.CurrentWord = st.word.RecordHeadword;
      if (calls.FindCurrentWord)
        calls.FindCurrentWord();
      else
        f.WordEnglishTextLabel.SetCaption(st.word.CurrentWord);
      app_.playback.ReadWord();
      if (calls.WordPictureSet) calls.WordPictureSet();
      if (calls.ShowWordPicture) calls.ShowWordPicture();
      if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
    }
  }
  FocusCombo1();
}

// Reads a sentence aloud when the pointer rests on it with its English covered, in mode 3 only.
// Moves arrive in a stream, so the last sentence is remembered and read just once; going from 2 to
// 3 and back reads 2 again.
void Reading::HoverRead(long k) {
  if (!form_ || app_.state.mode.ClickMode != 3 || EnglishShown(k)) return;
  if (LastHoverSentence != k) {
    MakeCurrent(k);
    PlayCurrentSentence();
  }
  LastHoverSentence = k;
}

void Reading::Text2_MouseMove(int k) {
  const int mode = app_.state.mode.ClickMode;
  app_.state.word.ClickSource = (mode == 1 || mode == 3) ? 1 : 2;
  HoverRead(k);
}

void Reading::ChineseLabel_MouseMove(int k, bool clears_modifiers) {
  HoverRead(k);
  if (!clears_modifiers) return;
  auto& keys = app_.state.keys;
  keys.SenSetWord = false;
  keys.AllSetWord = false;
  keys.CtrlKeyDown = false;
  keys.NoteShiftDown = false;
}

void Reading::ChineseLabel_MouseDown(int) {
  const int mode = app_.state.mode.ClickMode;
  if (mode == 1 || mode == 3) PlaySound("MouDown.wav");
}

void Reading::ChineseLabel_MouseUp(int k) {
  if (!form_) return;
  HideWordPicture();
  const int mode = app_.state.mode.ClickMode;
  // In these modes a click switches the cover of the Chinese line. The sentence is made current
  // but the voice is paused, so uncovering a translation does not set off the reading.
  if (mode == 1 || mode == 3) {
    PlaySound("MouUp.wav");
    MakeCurrent(k);
    app_.playback.VoicePause();
    CoverChinese(k, ChineseShown(k));
  }
  FocusCombo1();
}

void Reading::HornImage_MouseDown(int k) {
  if (!form_) return;
  if (ui::Image* horn = form_->HornImage.Get(k))
    horn->Move(horn->Left() + 15, horn->Top() + 15 * app_.state.display.DpiRatio);
  PlaySound("MouDown.wav");
}

void Reading::HornImage_MouseUp(int k, int button) {
  if (!form_) return;
  app_.state.word.ClickSource = 1;
  if (ui::Image* horn = form_->HornImage.Get(k))
    horn->Move(horn->Left() - 15, horn->Top() - 15 * app_.state.display.DpiRatio);
  PlaySound("MouUp.wav");
  MakeCurrent(k);
  PlayCurrentSentence();
  if (button == ui::kRightButton && !app_.playback.BackupEngine() &&
      (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RightMenu");
  FocusCombo1();
}

void Reading::PopupYl() {
  if (!form_ || !(app_.HasForm2() || app_.desktop)) return;
  menus::Form2& m = app_.form2();
  m.Popup(*form_, "Yl");
  // The pop-up returns after the chosen command; the tick then follows
  // ClickMode, also when the menu closed without a choice.
  const int mode = app_.state.mode.ClickMode;
  // The inverse of the menu's own order: mode 2 belongs to item 0, mode 1 to item 1 and mode 3 to
  // item 2. Any other mode gives -1, which matches no item and clears all the ticks.
  const int ticked = mode == 1 ? 1 : mode == 2 ? 0 : mode == 3 ? 2 : -1;
  for (ui::MenuItem* item : m.Group("RSW")) item->SetChecked(item->Index() == ticked);
}

void Reading::RecallPicture_MouseDown(int button) {
  if (button == ui::kRightButton) PopupYl();
  FocusCombo1();
}

void Reading::TextModePicture_MouseMove() { ShowTipPanel(8, false); }

// ---- Sentence study ------------------------------------------------------------------------

void Reading::SenWordLabel_MouseUp(int i, int button, int shift) {
  if (!form_) return;
  auto& st = app_.state;
  // Stored before the pointer test, so a click on a label that can't be looked up still makes it
  // the current one.
  st.word.SenCurrentWord = i;
  const ui::Label* label = form_->SenWordLabel.Get(i);
  if (!label || label->MousePointer() != ui::MousePointer::kCustom) return;
  st.word.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  const bool ctrl = (shift & ui::kCtrlMask) != 0;
  // The buttons differ in what the modifiers mark. Right with Ctrl goes to the word, through
  // SenSetWord; left with Ctrl marks the whole sentence, and left with Shift opens a note, except
  // in the notebook course. Both then look the word up and speak it.
  if (button == ui::kRightButton) {
    st.word.CurrentWriteIndex = i;
    bool& flag = st.keys.SenSetWord;
    const bool held = flag;
    flag = ctrl;
    if (calls.SetSenKeyWord) calls.SetSenKeyWord();
    flag = held;
  } else {
    WithCtrl(ctrl, [this] { SetAllKeySen(); });
    if (st.lesson.CurrentBook != lookup::kNotebookCourse && (shift & ui::kShiftMask) != 0 &&
        calls.SetNote)
      calls.SetNote();
  }
  st.word.PickedWordIndex = i;
  app_.words.GetWord();
  // GetWord has run since the first read and the mark may have changed the record, so position and
  // record are set again before the headword is taken, in the same order as in WordLookUp.
  st.word.SenWordPos = i;
  app_.lesson.ReadWordRecord();
  st.word.CurrentWord = st.word.RecordHeadword;
  if (calls.FindCurrentWord)
    calls.FindCurrentWord();
  else
    form_->WordEnglishTextLabel.SetCaption(st.word.CurrentWord);
  app_.playback.ReadWord();
  if (calls.WordPictureSet) calls.WordPictureSet();
  if (calls.ShowWordPicture) calls.ShowWordPicture();
  if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
}

void Reading::SenModePicture_MouseDown(int button) { MenuOnRightPress(button, "SenModeSet"); }

void Reading::SenPlayCommand_MouseDown(int button) { MenuOnRightPress(button, "RightMenu"); }

}  // namespace reading
