// The lesson word list: the build, the study styles, the rows' pointer and
// the word-list menu, and the word's sentence tip.

#include "reading/word_list.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "lesson/format.h"
#include "lookup/dictionary.h"
#include "lookup/notebook.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace reading {

namespace {

// The surface text of the item holding "$" + word + "$" (from `from` on):
// the text between the last "^" before it and that "$"; empty when the
// record does not hold it.
std::string SurfaceOf(const std::string& record, const std::string& word) {
  const std::size_t at = record.find("$" + word + "$");
  if (at == std::string::npos) return {};
  const std::size_t caret = record.rfind('^', at);
  if (caret == std::string::npos) return {};
  return record.substr(caret + 1, at - caret - 1);
}

// Of the rows 1..count of `array`, the widest one when it is wider than the
// template, the first of equal widths; else row 1.
template <class A>
ui::Control* Widest(const A& array, long count) {
  ui::Control* widest = nullptr;
  double width = array[0].Width();
  for (long k = 1; k <= count; ++k) {
    ui::Control* c = array.Get(static_cast<int>(k));
    if (c && c->Width() > width) {
      widest = c;
      width = c->Width();
    }
  }
  return widest ? widest : array.Get(1);
}

}  // namespace

WordList::WordList(app::App& app) : HoverTimer(app.scheduler), IconTimer(app.scheduler), app_(app) {
  HoverTimer.SetInterval(250);
  IconTimer.SetInterval(150);
  HoverTimer.OnTimer = [this] {
    HoverTimer.SetEnabled(false);
    WordInLesson();
    app_.playback.ReadWord();
    SetIcon(static_cast<int>(ListWordIndex), true);
    IconTimer.SetEnabled(true);
  };
  IconTimer.OnTimer = [this] {
    IconTimer.SetEnabled(false);
    SetIcon(static_cast<int>(ListWordIndex), false);
  };
}

void WordList::Bind(app::MainForm& form) {
  form_ = &form;
  using ui::Twips;
  for (auto* array : {&form.EnglishClickLabel, &form.ChineseClickLabel}) {
    const bool meaning = array == &form.ChineseClickLabel;
    array->On(&ui::Label::OnMouseMove,
              [this, meaning](int i, int, int, Twips, Twips) { ClickArea_MouseMove(i, meaning); });
    array->On(&ui::Label::OnMouseDown, [this, meaning](int i, int button, int, Twips, Twips) {
      ClickArea_MouseDown(i, meaning, button);
    });
    array->On(&ui::Label::OnClick, [this, meaning](int i) { ClickArea_Click(i, meaning); });
    array->On(&ui::Label::OnDblClick, [this](int) { WordSenTip(); });
  }
  form.WordReadImage.On(&ui::Image::OnMouseDown,
                        [this](int k, int, int, Twips, Twips) { WordReadImage_MouseDown(k); });
  form.WordReadImage.On(&ui::Image::OnMouseUp,
                        [this](int k, int, int, Twips, Twips) { WordReadImage_MouseUp(k); });
  form.WordReadImage.On(&ui::Image::OnDblClick, [this](int) { WordReadImage_DblClick(); });
  form.WordAddImage.On(&ui::Image::OnClick, [this](int k) { WordAddImage_Click(k); });
  form.WordListPicture.OnClick = [this] { WordListPicture_Click(); };
  {
    ui::Control::MouseHandler before = form.WordListPicture.OnMouseMove;
    form.WordListPicture.OnMouseMove = [this, before](int b, int s, Twips x, Twips y) {
      if (before) before(b, s, x, y);
      WordListPicture_MouseMove();
    };
  }
  // A word of the sentence tip answers as the same word of the sentence
  // view, with the modifiers of its own click.
  form.SenTipLabel.On(&ui::Label::OnMouseUp, [this](int k, int button, int shift, Twips, Twips) {
    if (button == ui::kLeftButton) SenTipLabel_Click(k, shift);
  });
}

void WordList::BindMenus(menus::Form2& m) {
  m.OnOpening("WordListSet", [this] { ListMenuOpening(); });
  m.Item("ListAddWord").OnClick = [this] { ListAddWord_Click(); };
  m.Item("ListDelWord").OnClick = [this] { ListDelWord_Click(); };
  m.Item("ToRecordMode").OnClick = [this] { ToRecordMode_Click(); };
  m.Item("ListToWrite").OnClick = [this] { ListToWrite_Click(); };
  m.Item("LookWordFind").OnClick = [this] { LookWordFind_Click(); };
  for (const char* group : {"ClickListWord", "WordPoint"})
    for (ui::MenuItem* item : m.Group(group)) {
      const int i = item->Index();
      item->OnClick = [this, i] { StudyStyle_Click(i); };
    }
}

// ---- The build -----------------------------------------------------------------------

WordList::RowText WordList::RowFor(const std::string& surface) const {
  RowText row;
  if (form_) {
    row.phonetic = form_->WordPronLabel[0].Caption();
    row.meaning = form_->WordChineseLabel[0].Caption();
  }
  // The look-up word of the first item of the lesson with this surface
  // text, exact case.
  const std::string& text = app_.state.lesson.LessonText;
  const std::string key = "^" + surface + "$";
  const std::size_t at = text.find(key);
  if (at != std::string::npos) {
    const std::size_t from = at + key.size();
    const std::size_t end = text.find('$', from);
    row.word = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  } else {
    row.word = surface;
  }
  const long n = app_.lookup.dictionary.Find(row.word);
  if (n > 0) {
    const lookup::EntryParts parts = lookup::SplitEntry(app_.lookup.dictionary.Entry(n));
    row.phonetic = parts.phonetic.empty() ? "[]   " : "[" + parts.phonetic + "]";
    row.meaning = parts.meaning;
  }
  return row;
}

void WordList::Widen() {
  if (!form_) return;
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  const double width = f.AllWordMainPicture.Width() + 30 * r;
  f.WordListPicture.SetWidth(width);
  f.WordLineLabel[0].SetWidth(width - 90 * r);
  if (ui::Label* band = f.Label1.Get(134)) band->SetWidth(width);
  for (long k = 1; k <= ListWordCount; ++k)
    if (ui::Label* line = f.WordLineLabel.Get(static_cast<int>(k))) line->SetWidth(width - 90 * r);
  PlaceColumns();
}

void WordList::LoadWordList() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  // 1. Every row of the last build goes.
  for (auto* array : {&f.WordEnglishLabel, &f.WordPronLabel, &f.WordChineseLabel,
                      &f.EnglishClickLabel, &f.ChineseClickLabel, &f.WordLineLabel}) {
    for (int k = array->UBound(); k >= 1; --k) array->Unload(k);
  }
  for (auto* array : {&f.WordReadImage, &f.WordAddImage})
    for (int k = array->UBound(); k >= 1; --k) array->Unload(k);
  meanings_.clear();
  // 2. The widths, and the panel's height for the time of the build.
  ListWordCount = 0;
  Widen();
  ui::PictureBox& panel = f.WordListPicture;
  panel.SetHeight(360 * r);
  const double width = panel.Width();

  // 3. One row per word label in the new-word colour.
  ui::Label& word0 = f.WordEnglishLabel[0];
  if (const ui::Label* measure = f.Label1.Get(152))
    word0.SetTop(measure->Height() - word0.Height());
  const ui::Color marked = static_cast<ui::Color>(st.view.WordColor);
  const long labels = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  const ui::Label* previous = &word0;
  for (long i = 1; i <= labels; ++i) {
    const ui::Label* text = f.AllWordTextLabel.Get(static_cast<int>(i));
    if (!text || text->ForeColor() != marked) continue;
    const int k = static_cast<int>(++ListWordCount);
    ui::Label& word = f.WordEnglishLabel.Load(k);
    ui::Label& pron = f.WordPronLabel.Load(k);
    ui::Label& meaning = f.WordChineseLabel.Load(k);
    ui::Label& english_area = f.EnglishClickLabel.Load(k);
    ui::Label& chinese_area = f.ChineseClickLabel.Load(k);
    ui::Label& line = f.WordLineLabel.Load(k);
    const RowText row = RowFor(text->Caption());
    word.SetCaption(row.word);
    pron.SetCaption(row.phonetic);
    meaning.SetCaption(row.meaning);
    meanings_.push_back(row.meaning);
    word.SetTop(Bottom(*previous) + 130 * r);
    english_area.SetTop(word.Top() - 60 * r);
    english_area.SetHeight(word.Height() + 105 * r);
    meaning.SetTop(word.Top() + 30 * r);
    chinese_area.SetTop(english_area.Top());
    chinese_area.SetHeight(english_area.Height());
    pron.SetTop(word.Top() + word.Height() / 2 - pron.Height() / 2);
    line.SetTop(Bottom(word) + 60 * r);
    line.SetWidth(width - 90 * r);
    for (ui::Label* l : {&word, &pron, &meaning, &english_area, &chinese_area, &line})
      l->SetVisible(true);
    english_area.ZOrder(0);
    chinese_area.ZOrder(0);
    ui::Image& read = f.WordReadImage.LoadIn(k, panel);
    ui::Image& menu = f.WordAddImage.LoadIn(k, panel);
    read.SetTop(word.Top() + word.Height() / 2 - read.Height() / 2);
    menu.SetTop(read.Top());
    read.SetVisible(true);
    menu.SetVisible(true);
    previous = &word;
  }
  // 4. The panel's height, 5. its place under the text, where it is
  // widened to the sheet and its columns are placed; the headers of an
  // empty list at their own spacing.
  panel.SetHeight(Bottom(*previous) + 135 * r);
  if (ListWordCount == 0) {
    ui::Label* word_head = Header(130);
    ui::Label* pron_head = Header(132);
    ui::Label* meaning_head = Header(133);
    if (pron_head && meaning_head) {
      pron_head->SetLeft((word_head ? word_head->Left() : 0) + 1500 * r);
      meaning_head->SetLeft(pron_head->Left() + 1500 * r);
    }
  }
  app_.reading.SetWordTop();
}

void WordList::PlaceColumns() {
  if (!form_) return;
  auto& f = *form_;
  const double r = app_.state.display.DpiRatio;
  const long n = std::min<long>(ListWordCount, static_cast<long>(meanings_.size()));
  ui::Label* pron_head = Header(132);
  ui::Label* meaning_head = Header(133);
  ui::PictureBox* reset = f.Picture7.Get(45);
  // The right rule as high as the list.
  if (ui::Label* rule = f.Label1.Get(140)) rule->SetHeight(f.WordListPicture.Height());
  if (n < 1) {  // the headers stay where they are
    if (reset) reset->SetLeft(-5888 * r);
    return;
  }
  auto row = [](auto& array, long k) -> auto& { return array[static_cast<int>(k)]; };
  // The phonetics and the meanings each 250 twips right of the widest
  // label before them.
  const double pron_left = Right(*Widest(f.WordEnglishLabel, n)) + 250 * r;
  const double pron_width = Widest(f.WordPronLabel, n)->Width();
  for (long k = 1; k <= n; ++k) row(f.WordPronLabel, k).SetLeft(pron_left);
  const double meaning_left = pron_left + pron_width + 250 * r;
  // The meaning column as wide as its widest meaning (row 1's when none is
  // wider than the template), measured whole, as far as the menu icons and
  // the reset box beside them keep inside the sheet's right edge. A meaning
  // wider than its column is cut with "…".
  const ui::TextMetrics& metrics = f.desktop().metrics();
  double natural = 0;
  double widest = f.WordChineseLabel[0].Width();
  for (long k = 1; k <= n; ++k) {
    const double w = metrics.Measure(row(f.WordChineseLabel, k).Font(), meanings_[k - 1], 0).width;
    if (k == 1) natural = w;
    if (w > widest) natural = widest = w;
  }
  const ui::Image& icon = row(f.WordAddImage, 1);
  const double beside = reset ? reset->Width() - 75 * r : 0;
  const double room =
      f.AllWordMainPicture.Width() - 90 * r - std::max(icon.Width(), beside) - 250 * r - meaning_left;
  const double meaning_width = std::max(0.0, std::min(natural, room));
  const double menu_left = meaning_left + meaning_width + 250 * r;
  const double english_area_width = meaning_left - f.EnglishClickLabel[0].Left();
  for (long k = 1; k <= n; ++k) {
    ui::Label& pron = row(f.WordPronLabel, k);
    pron.SetAutoSize(false);
    pron.SetWidth(pron_width);
    ui::Label& meaning = row(f.WordChineseLabel, k);
    meaning.SetAutoSize(false);
    meaning.Move(meaning_left, meaning.Top(), meaning_width, meaning.Height());
    meaning.SetCaption(ui::FitWithEllipsis(metrics, meaning.Font(), meanings_[k - 1], meaning_width));
    row(f.WordAddImage, k).SetLeft(menu_left);
    row(f.EnglishClickLabel, k).SetWidth(std::max(0.0, english_area_width));
    ui::Label& meaning_area = row(f.ChineseClickLabel, k);
    meaning_area.SetLeft(meaning_left);
    meaning_area.SetWidth(menu_left - meaning_left);
  }
  // The header captions over their columns, the reset box beside the first
  // row's menu icon.
  if (pron_head) pron_head->SetLeft(pron_left);
  if (meaning_head) meaning_head->SetLeft(meaning_left);
  if (reset) reset->SetLeft(menu_left - 75 * r);
}

void WordList::EvenWordWidths() {
  if (!form_ || ListWordCount < 1) return;
  const double width = Widest(form_->WordEnglishLabel, ListWordCount)->Width();
  for (long k = 1; k <= ListWordCount; ++k)
    if (ui::Label* word = form_->WordEnglishLabel.Get(static_cast<int>(k))) {
      word->SetAutoSize(false);
      word->SetWidth(width);
    }
}

ui::Label* WordList::Header(int index) const { return form_ ? form_->Label1.Get(index) : nullptr; }

void WordList::ListMode() {
  if (!form_) return;
  auto& f = *form_;
  const int style = app_.state.mode.WordStudyIndex;
  const ui::Color shown = f.WordEnglishLabel[0].ForeColor();
  const ui::Color hidden = f.AllWordTextPicture.BackColor();
  for (long k = 1; k <= ListWordCount; ++k) {
    const int i = static_cast<int>(k);
    ui::Label* word = f.WordEnglishLabel.Get(i);
    ui::Label* pron = f.WordPronLabel.Get(i);
    ui::Label* meaning = f.WordChineseLabel.Get(i);
    if (!word || !pron || !meaning) continue;
    const bool words_hidden = style == 2 || style == 3;
    const bool meanings_hidden = style == 1 || style == 3;
    word->SetForeColor(words_hidden ? hidden : shown);
    pron->SetForeColor(words_hidden ? hidden : shown);
    meaning->SetForeColor(meanings_hidden ? hidden : shown);
  }
  if (ui::PictureBox* reset = f.Picture7.Get(45)) reset->SetVisible(style >= 1 && style <= 3);
  if (ui::Shape* frame = f.ModeShape.Get(29)) frame->SetVisible(false);
}

void WordList::Reset() {
  ListMode();
  app_.state.word.ListHoverIndex = 0;
  if (form_)
    if (ui::Shape* frame = form_->ModeShape.Get(29)) frame->SetVisible(false);
}

void WordList::WordInLesson() {
  if (!form_) return;
  auto& st = app_.state;
  const ui::Label* row = form_->WordEnglishLabel.Get(static_cast<int>(ListWordIndex));
  if (!row || ListWordIndex < 1) return;
  const std::string w = row->Caption();
  // 1. The first sentence holding the word with the mark; without one the
  // last sentence.
  const long count = st.lesson.AllSenCount;
  long f = count + 1;
  for (long i = 1; i <= count; ++i)
    if (app_.lesson.Record(i).find("$" + w + "$◆") != std::string::npos) {
      f = i;
      break;
    }
  st.sentence.f = std::clamp<long>(f, count >= 1 ? 1 : 0, std::max<long>(count, 0));
  // 2. It becomes current.
  app_.sentence.GoToSentence();
  // 3-4. The word's label in the sentence view, by its surface text; none
  // found leaves the pick to the current-word rule.
  const std::string surface = SurfaceOf(app_.lesson.Record(st.sentence.f), w);
  st.word.PickedWordIndex = 0;
  if (!surface.empty()) {
    for (long k = 1; k <= st.sentence.SenWordCount; ++k) {
      const ui::Label* l = form_->SenWordLabel.Get(static_cast<int>(k));
      if (l && l->Caption() == surface) {
        st.word.PickedWordIndex = k;
        break;
      }
    }
  }
  // 5. The word current, playback paused.
  app_.words.GetWord();
  app_.playback.VoicePause();
}

// ---- The rows' pointer ---------------------------------------------------------------------

bool WordList::ClickReads(bool meaning) const {
  const int style = app_.state.mode.WordStudyIndex;
  return meaning ? (style == 0 || style == 2) : (style == 0 || style == 1);
}

bool WordList::WordHidden(int i) const {
  if (!form_) return false;
  const ui::Label* word = form_->WordEnglishLabel.Get(i);
  return word && word->ForeColor() != form_->WordEnglishLabel[0].ForeColor();
}

void WordList::SetIcon(int k, bool lit) {
  if (!form_) return;
  ui::Image* icon = form_->WordReadImage.Get(k);
  if (!icon || k < 1) return;
  const auto path = app_.folder.Resolve(lit ? "Bitmap\\Read_1.gif" : "Bitmap\\Read_0.gif");
  if (path) icon->SetPicture(path->string());
}

void WordList::HideTip() {
  if (form_)
    if (ui::PictureBox* tip = form_->Picture7.Get(49)) tip->SetVisible(false);
}

void WordList::ClickArea_MouseMove(int i, bool meaning) {
  if (!form_) return;
  auto& st = app_.state;
  const double r = st.display.DpiRatio;
  st.word.ClickSource = 2;
  const bool hover_style = st.mode.WordStudyIndex == 3;
  if (hover_style && WordHidden(i)) {
    if (i != st.word.ListHoverIndex) {
      // A new row: a fresh countdown.
      HoverTimer.SetEnabled(false);
      HoverTimer.SetEnabled(true);
      ListWordIndex = i;
      HideTip();
    }
    st.word.ListHoverIndex = i;
  }
  ui::Shape* frame = form_->ModeShape.Get(29);
  const ui::Label* area =
      meaning ? form_->ChineseClickLabel.Get(i) : form_->EnglishClickLabel.Get(i);
  if (!frame || !area) return;
  if (frame->Left() != area->Left() - 30 * r || frame->Top() != area->Top())
    frame->Move(area->Left() - 30 * r, area->Top(), area->Width() + 30 * r,
                area->Height() + 15 * r);
  frame->SetVisible(hover_style);
}

void WordList::ClickArea_MouseDown(int i, bool meaning, int button) {
  ListWordIndex = i;
  WordInLesson();
  if (button == ui::kLeftButton && ClickReads(meaning)) SetIcon(i, true);
  if (button == ui::kRightButton) PopupFromRow();
}

void WordList::ClickArea_Click(int i, bool meaning) {
  if (!form_) return;
  auto& f = *form_;
  const ui::Color hidden = f.AllWordTextPicture.BackColor();
  if (ClickReads(meaning)) {
    SetIcon(i, false);
    app_.playback.ReadWord();
  } else if (!meaning) {
    ui::Label* word = f.WordEnglishLabel.Get(i);
    ui::Label* pron = f.WordPronLabel.Get(i);
    if (word && pron) {
      if (!WordHidden(i)) {
        word->SetForeColor(hidden);
        pron->SetForeColor(hidden);
      } else {
        word->SetForeColor(f.WordEnglishLabel[0].ForeColor());
        pron->SetForeColor(f.WordPronLabel[0].ForeColor());
      }
    }
  } else if (ui::Label* m = f.WordChineseLabel.Get(i)) {
    const ui::Color shown = f.WordChineseLabel[0].ForeColor();
    m->SetForeColor(m->ForeColor() == shown ? hidden : shown);
  }
  HideTip();
}

void WordList::WordReadImage_MouseDown(int k) {
  iconDoubleClicked_ = false;
  SetIcon(k, true);
}

void WordList::WordReadImage_MouseUp(int k) {
  SetIcon(k, false);
  // The release of a double click: the tip plays the sentence, as after a
  // double click on the row's word.
  if (iconDoubleClicked_) {
    iconDoubleClicked_ = false;
    return;
  }
  app_.state.word.ClickSource = 2;
  ListWordIndex = k;
  WordInLesson();
  app_.playback.ReadWord();
}

void WordList::WordReadImage_DblClick() {
  iconDoubleClicked_ = true;
  WordSenTip();
}

void WordList::WordAddImage_Click(int k) {
  app_.state.word.ClickSource = 2;
  ListWordIndex = k;
  WordInLesson();
  PopupFromRow();
}

void WordList::WordListPicture_Click() {
  app_.layout.FocusModeInput();
  if (app_.modes.calls.HideWordPicture) app_.modes.calls.HideWordPicture();
  HideTip();
}

void WordList::WordListPicture_MouseMove() {
  auto& st = app_.state;
  if (st.mode.WordStudyIndex == 3) HoverTimer.SetEnabled(false);
  if (st.lesson.CurrentBook == lookup::kNotebookCourse) {
    st.keys.SenSetWord = false;
    st.keys.AllSetWord = false;
    st.keys.CtrlKeyDown = false;
    st.keys.NoteShiftDown = false;
  }
}

// ---- The menu -------------------------------------------------------------------------------

void WordList::tzb() {
  if (!(app_.HasForm2() || app_.desktop)) return;
  auto& m = app_.form2();
  const bool full_text = app_.state.mode.ModeIndex == 1;
  for (ui::MenuItem* item : m.Group("ClickListWord")) item->SetVisible(full_text);
  m.Item("WebListWord", 5).SetVisible(full_text);
}

void WordList::PopupFromRow() {
  if (!form_ || !(app_.HasForm2() || app_.desktop)) return;
  auto& m = app_.form2();
  for (const char* name : {"ListAddWord", "ToRecordMode"}) m.Item(name).SetVisible(true);
  m.Item("WebListWord", 2).SetVisible(true);
  m.Item("CutListWord").SetVisible(false);
  const std::string browsed = form_->Label1.Exists(142) ? form_->Label1[142].Caption() : "";
  m.Item("LookWordFind").SetVisible(browsed.find_first_of("- ") != std::string::npos);
  tzb();
  m.Popup(*form_, "WordListSet");
}

void WordList::ListMenuOpening() {
  if (!form_) return;
  auto& st = app_.state;
  auto& m = app_.form2();
  // The sentence item toggles the mark of the current sentence, the word's
  // own, by the test the toggle makes.
  const bool key = lesson::HasFinalKeyMark(app_.lesson.Record(st.sentence.f));
  m.Item("WebListWord", 3).SetCaption(key ? "取消单词所在句为重点句" : "将单词所在句设为重点句");
  // In word browse the word item toggles the current word's mark, as the
  // sentence view shows it; from a row it removes the row's word.
  if (st.mode.ModeIndex != 6) {
    m.Item("ListDelWord").SetCaption("删除当前单词");
    return;
  }
  const ui::Label* word = form_->SenWordLabel.Get(static_cast<int>(st.word.CurrentWriteIndex));
  const bool plain = !word || word->ForeColor() == form_->SenWordLabel[0].ForeColor();
  m.Item("ListDelWord").SetCaption(plain ? "将该单词设为生词" : "取消该单词为生词");
}

void WordList::ListAddWord_Click() {
  if (app_.dialogs)
    app_.dialogs->MessageBox(
        "请使用鼠标右键点击课文中需要添加的单词，在查词界面点击箭头图标并选择“将当前单词设为生词”"
        "即可将其添加到单词列表（快捷键：Ctrl+鼠标右键点击课文中的单词）。",
        platform::MsgButtons::kOk, platform::MsgIcon::kInformation, "提示");
}

void WordList::ListDelWord_Click() {
  auto& st = app_.state;
  const int mode = st.mode.ModeIndex;
  if (mode == 6) {
    const bool marked = (app_.HasForm2() || app_.desktop) &&
                        app_.form2().Item("ListDelWord").Caption() == "取消该单词为生词";
    if (marked) {
      UnmarkCurrentWord();
    } else {
      AddKeyWord();
      st.keys.SenSetWord = true;
      if (app_.reading.calls.SetSenKeyWord) app_.reading.calls.SetSenKeyWord();
      st.keys.SenSetWord = false;
    }
  } else if (mode == 1) {
    DelKeyWord();
  }
  app_.words.GetWord();
}

void WordList::AddKeyWord() {
  if (!form_) return;
  auto& st = app_.state;
  const std::string c = form_->Label1.Exists(142) ? form_->Label1[142].Caption() : "";
  const std::string surface = SurfaceOf(app_.lesson.Record(st.sentence.f), c);
  // No label of the word: nothing to toggle.
  st.word.CurrentWriteIndex = 0;
  if (surface.empty()) return;
  for (long k = 1; k <= st.sentence.SenWordCount; ++k) {
    const ui::Label* l = form_->SenWordLabel.Get(static_cast<int>(k));
    if (l && l->Caption() == surface) {
      st.word.CurrentWriteIndex = k;
      return;
    }
  }
}

void WordList::DelKeyWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  std::string w;
  if (const ui::Label* row = f.WordEnglishLabel.Get(static_cast<int>(ListWordIndex));
      row && ListWordIndex >= 1)
    w = row->Caption();
  if (w.empty()) return;
  // The first marked place of the word, by record and item: its record
  // becomes current and its full-text label the current word.
  const long count = st.lesson.AllSenCount;
  const long labels = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  long sentence = 0;
  long item = 0;
  for (long i = 1; i <= count && sentence == 0; ++i) {
    const std::string record = app_.lesson.Record(i);
    const std::size_t at = record.find("$" + w + "$◆");
    if (at == std::string::npos) continue;
    const std::size_t tokens_end = record.find('#');
    if (tokens_end != std::string::npos && at > tokens_end) continue;
    // The item's place: the carets before it, the opening one not counted.
    item =
        static_cast<long>(std::count(record.begin(), record.begin() + static_cast<long>(at), '^'));
    sentence = i;
  }
  if (sentence == 0 || item < 1) return;
  // The closing label before the sentence, and the word's label in it.
  long closing = 0;
  long seen = 0;
  for (long k = 1; k <= labels && seen < sentence - 1; ++k) {
    const ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(k));
    if (l && !l->Caption().empty() && l->Caption()[0] == '#') {
      ++seen;
      closing = k;
    }
  }
  if (seen != sentence - 1 || closing + item > labels) return;
  const long label = closing + item;
  const ui::Label* word_label = f.AllWordTextLabel.Get(static_cast<int>(label));
  if (!word_label || word_label->ForeColor() != static_cast<ui::Color>(st.view.WordColor)) return;
  if (st.sentence.f != sentence) {
    st.sentence.f = sentence;
    app_.sentence.GoToSentence();
  }
  st.word.AllCurrentWord = label;
  app_.reading.SenStartMark = closing;
  st.keys.AllSetWord = true;
  app_.reading.SetAllKeyWord();
  LoadWordList();
  st.keys.AllSetWord = false;
}

void WordList::UnmarkCurrentWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  const std::string headword = form_->Label1.Exists(142) ? form_->Label1[142].Caption() : "";
  if (headword.empty()) return;
  const std::string record = app_.lesson.Record(st.sentence.f);
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  const auto marked = [&](long n) {
    if (n < 1 || n > static_cast<long>(items.size())) return false;
    const std::string_view item = items[static_cast<std::size_t>(n - 1)];
    return lesson::IsWordItem(item) && lesson::Subfield(item, 1) == headword &&
           lesson::Subfield(item, 2).starts_with(lesson::kNewWordMark);
  };
  // The current word; when another place of the sentence holds the word with
  // the mark instead, that one. An unmarked word changes nothing.
  long n = w.CurrentWriteIndex;
  if (!marked(n)) {
    n = 0;
    for (long k = 1; k <= static_cast<long>(items.size()) && n == 0; ++k)
      if (marked(k)) n = k;
  }
  if (n == 0) return;
  w.CurrentWriteIndex = n;
  w.SenWordPos = n;
  // The toggle recolours the word's full-text label from the sentence's own
  // start.
  app_.reading.SenStartMark = app_.sentence.SentenceLabelBase;
  bool& flag = st.keys.SenSetWord;
  const bool held = flag;
  flag = true;
  if (app_.reading.calls.SetSenKeyWord) app_.reading.calls.SetSenKeyWord();
  flag = held;
}

void WordList::ToRecordMode_Click() {
  app_.state.mode.ModeIndex = 6;
  app_.modes.ModeSelect();
  app_.modes.PlaceTabMarker(6);
  if (app_.modes.calls.IntoRecord) app_.modes.calls.IntoRecord();
}

void WordList::ListToWrite_Click() {
  if ((app_.HasForm2() || app_.desktop) && app_.form2().Item("CurrentWordPron").Checked())
    app_.playback.ReadWord();
  app_.state.mode.ModeIndex = 9;
  app_.modes.ModeSelect();
  if (form_ && form_->CurrentWordWriteText.ShownInWindow() &&
      form_->CurrentWordWriteText.TakesInput())
    form_->CurrentWordWriteText.SetFocus();
  app_.modes.PlaceTabMarker(9);
  if (app_.modes.calls.IntoWordMode) app_.modes.calls.IntoWordMode();
}

void WordList::LookWordFind_Click() { app_.lookup.LookChinese(); }

void WordList::StudyStyle_Click(int i) {
  app_.state.mode.WordStudyIndex = i;
  if (app_.HasForm2() || app_.desktop)
    for (const char* group : {"ClickListWord", "WordPoint"})
      for (ui::MenuItem* item : app_.form2().Group(group)) item->SetChecked(item->Index() == i);
  ListMode();
}

// ---- The word's sentence tip ----------------------------------------------------------------

void WordList::WordSenTip() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  ui::PictureBox* panel = f.Picture7.Get(49);
  ui::Label* chinese = f.Label1.Get(227);
  const ui::Label* row = f.WordEnglishLabel.Get(static_cast<int>(ListWordIndex));
  const ui::Label* area = f.EnglishClickLabel.Get(static_cast<int>(ListWordIndex));
  if (!panel || !chinese || !row || !area || ListWordIndex < 1) return;
  // 1. A word started by the first click of a double click is cut off.
  app_.playback.WordSoundStop();
  // 2-3. The fonts of the full text.
  ui::Label& model = f.SenTipLabel[0];
  model.SetFontName(f.AllWordTextLabel[0].Font().name);
  model.SetFontSize(f.AllWordTextLabel[0].Font().size);
  model.SetLeft(137 * r - model.Width());
  chinese->SetFontName(f.AllChineseLabel[0].Font().name);
  chinese->SetFontSize(f.AllChineseLabel[0].Font().size);
  chinese->SetWordWrap(false);
  chinese->SetAutoSize(true);
  chinese->SetCaption(f.SenChineseLabel.Caption());
  // 4. The width limit.
  const double limit = f.AllWordMainPicture.Width() - row->Width() - 330 * r;
  // 5. The words of the previous tip go.
  for (int k = f.SenTipLabel.UBound(); k >= 1; --k) f.SenTipLabel.Unload(k);
  // 6. The words of sentence f, wrapped at the limit after a word ending in
  // a letter.
  double width = panel->Width();
  const long words = st.sentence.SenWordCount;
  for (long i = 1; i <= words; ++i) {
    const ui::Label* source = f.SenWordLabel.Get(static_cast<int>(i));
    ui::Label& w = f.SenTipLabel.Load(static_cast<int>(i));
    const ui::Label& before = f.SenTipLabel[static_cast<int>(i - 1)];
    w.SetCaption(source ? source->Caption() : "");
    w.SetForeColor(model.ForeColor());
    w.Move(Right(before), before.Top());
    const bool letter = common::EndsWithLetter(w.Caption());
    w.SetMousePointer(letter ? ui::MousePointer::kCustom : ui::MousePointer::kArrow);
    if (letter && i > 1 && limit > 0 && Right(w) > limit - 60 * r)
      w.Move(f.SenTipLabel[1].Left(), Bottom(before));
    w.SetVisible(true);
    width = Right(w) + 180;
  }
  const ui::Label* first = f.SenTipLabel.Get(1);
  const ui::Label* last = f.SenTipLabel.Get(static_cast<int>(words));
  // 7. The Chinese line under the first word; the panel as wide as it.
  chinese->SetLeft((first ? first->Left() : 137 * r) - 15 * r);
  if (words < 1) width = Right(*chinese);
  if (Right(*chinese) > width) width = Right(*chinese);
  // 8. More than one row: the panel as wide as the limit.
  if (last && last->Top() > model.Top() && limit > 0) width = limit;
  // 9-10. The Chinese line below the words, wrapped to the width there is.
  chinese->SetTop((last ? Bottom(*last) : model.Top()) + 60 * r);
  const double available = limit - chinese->Left() - 90 * r;
  const long long a = static_cast<long long>(available + 0.5);
  if (a > 0 && chinese->Width() > available) {
    const double one_row = chinese->Height();
    const long long rows = static_cast<long long>(chinese->Width() + 45 * r + 0.5) / a + 1;
    chinese->SetAutoSize(false);
    chinese->SetWordWrap(true);
    chinese->SetWidth(available);
    chinese->SetHeight(static_cast<double>(rows) * one_row);
  }
  // 11. The panel's height.
  panel->SetWidth(std::max(0.0, width));
  panel->SetHeight(Bottom(*chinese) + 90 * r);
  // 12-13. Below the row's word, or above the row near the window's bottom.
  const double tops = f.AllWordModePicture.Top() + f.AllWordTextPicture.Top() +
                      f.AllWordMainPicture.Top() + f.WordListPicture.Top();
  panel->Move(f.AllWordModePicture.Left() + f.WordListPicture.Left() + area->Left() + row->Width(),
              tops + area->Top() + area->Height());
  panel->ZOrder(0);
  panel->SetVisible(true);
  if (Bottom(*panel) > f.Height()) panel->SetTop(tops + area->Top() - panel->Height());
  // 14. The current word in the highlight colour.
  if (ui::Label* current = f.SenTipLabel.Get(static_cast<int>(st.word.CurrentWriteIndex));
      current && st.word.CurrentWriteIndex >= 1) {
    if (!st.view.ToolColor.empty())
      current->SetForeColor(static_cast<ui::Color>(common::Val(st.view.ToolColor)));
  }
  tip_ = {app_.lesson.LoadCount(), st.sentence.f};
  // 15. The sentence plays from its start.
  app_.playback.SenPlayCommand_Click();
}

void WordList::SenTipLabel_Click(int k, int shift) {
  auto& st = app_.state;
  // A tip left from before a load shows records that are gone.
  if (tip_.load != app_.lesson.LoadCount() || tip_.sentence < 1 ||
      tip_.sentence > st.lesson.AllSenCount)
    return;
  // A blank or a mark between the words is no word to act on: the click
  // takes no sentence back from play, and finds no word of another one.
  const ui::Label* clicked = form_ ? form_->SenTipLabel.Get(k) : nullptr;
  if (!clicked || !common::BeginsWithLetter(clicked->Caption())) {
    st.word.SenCurrentWord = k;
    return;
  }
  if (st.sentence.f != tip_.sentence) {
    // Play moved on: the learner turns back to the tip's sentence.
    app_.playback.VoicePause();
    st.sentence.f = tip_.sentence;
    app_.sentence.GoToSentence();
  }
  app_.reading.SenWordLabel_MouseUp(k, ui::kLeftButton, shift);
}

}  // namespace reading
