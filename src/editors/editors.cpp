/*
 * Lets the learner edit the open lesson's sentences and add new ones. The edit, split and phrase
 * windows take a Source together with the texts they show: book, lesson, view, sentence number and
 * raw record. On confirm, StillCurrent compares that Source with the lesson as it is now, the
 * typed text becomes fields of a copy of the old record, and the list is saved and reloaded. The
 * add window instead appends straight to the lesson file chosen by PickBook and PickIndex in the
 * user state.
 */
#include "editors/editors.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "catalogue/book_list.h"
#include "common/number.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "editors/tokenizer.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/mci/mci_device.h"
#include "platform/media/media_player.h"
#include "platform/windowing/window_system.h"
#include "ui/screen_scaling.h"

namespace editors {

namespace {

constexpr const char* kEdited = "句子修改完毕";
// The highest lesson number of a user course; AddToOpenLesson and Command1_Click both hold the
// lesson to 1 through this.
constexpr long kUserLessons = 100;

// Drops CR and LF without putting a blank in their place: "a\r\nb" becomes "ab".
std::string WithoutLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

// Sentence and phrase text typed in these windows passes through here before it becomes part of a
// record.
std::string CleanTyped(std::string_view typed) { return lesson::SanitizeFreeText(typed); }

// Returns the message for the first problem found, or an empty string when the marks can be used.
// It looks at the first "[" and the first "]", the same two that Form13_Confirm cuts at, so both
// must keep finding them in the same way.
std::string PhraseMarksProblem(std::string_view text) {
  const std::size_t open = text.find('[');
  if (open == std::string_view::npos) return "请在需要添加的词组前面输入“[”";
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) return "请在需要添加的词组后面输入“]”";
  // A "]" before the first "[" marks no phrase.
  if (close < open) return "请先输入“[”，再在词组后面输入“]”";
  if (open + 1 < text.size() && text[open + 1] == ' ') return "“[”之后不能有空格";
  if (close > 0 && text[close - 1] == ' ') return "“]”之前不能有空格";
  // The checks above have settled that close lies after open, so this length cannot wrap below
  // zero.
  const std::string_view phrase = text.substr(open + 1, close - open - 1);
  long blanks = 0;
  for (char c : phrase) blanks += c == ' ';
  // Three words have two blanks between them: "look forward to" passes, a phrase with a third
  // blank is refused.
  if (blanks > 2) return "添加词组中的单词不能大于3个";
  return {};
}

Editors::Editors(app::App& app) : app_(app) {}
Editors::~Editors() = default;

std::string Editors::MarkUpSentence(std::string_view english) const {
  // The namespace must be named: inside the class the bare name finds this one-argument member,
  // which hides the free function.
  return editors::MarkUpSentence(app_.lookup.dictionary, english);
}

// ---- Plumbing --------------------------------------------------------------------

void Editors::Tell(const std::string& text) const {
  // Without a dialog service the message is dropped and the caller goes on as usual.
  if (app_.dialogs) app_.dialogs->Notice(text);
}

void Editors::TellNotSaved() const {
  app_.lesson.TellSaveFailure("课文文件没有保存成功，本次修改没有写入课文。");
}

bool Editors::Save() {
  if (app_.lesson.SaveData()) return true;
  TellNotSaved();
  return false;
}

void Editors::Reload(long sentence) {
  // The number is set before LoadData so that the reload comes back to this sentence; anything
  // below 1 becomes 1.
  app_.state.lesson.CurrentSenIndex = sentence < 1 ? 1 : sentence;
  app_.lesson.LoadData();
}

std::string Editors::Picture(const char* relative) const {
  std::error_code ec;
  const std::optional<std::filesystem::path> p = app_.folder.Resolve(relative);
  // An empty string stands for a picture that does not resolve or is no regular file. The
  // error_code form keeps a failing file test from throwing.
  return p && std::filesystem::is_regular_file(*p, ec) ? p->string() : std::string();
}

void Editors::Centre(ui::Form& w) const {
  // Scaling comes first, because the centring below works with the scaled width and height.
  // Without a window system the window is scaled but not moved.
  ui::ScaleWindowForScreen(w, static_cast<int>(app_.state.display.DPI));
  if (app_.windows) {
    const ui::Size screen = app_.windows->ScreenSize();
    w.Move((screen.width - w.Width()) / 2, (screen.height - w.Height()) / 2);
  }
}

// Callers take this in the same step as the captions they show, so that text and record belong to
// the same sentence.
Editors::Source Editors::CurrentSource() const {
  const auto& st = app_.state;
  Source s;
  s.book = st.lesson.LoadedBook;
  s.lesson = st.lesson.LoadedLessonIndex;
  s.view = st.mode.ShowLessonMode;
  s.sentence = st.sentence.f;
  s.record = app_.lesson.Record(s.sentence);
  return s;
}

// The number alone does not identify a sentence: once an earlier one is removed, the same number
// names another record. Comparing the whole record text catches that, and also a change made to
// this sentence elsewhere. The test does not ask whether the sentence is still the one selected.
bool Editors::StillCurrent(const Source& s) const {
  const auto& st = app_.state;
  return s.sentence >= 1 && st.lesson.LoadedBook == s.book &&
         st.lesson.LoadedLessonIndex == s.lesson && st.mode.ShowLessonMode == s.view &&
         app_.lesson.Record(s.sentence) == s.record;
}

// True means the learner has been told to switch views and the action must not go on. The text in
// what completes the message, so it has to name the refused action.
bool Editors::RefusedInKeyView(const char* what) {
  if (app_.state.mode.ShowLessonMode != 1) return false;
  Tell(std::string("请切换回“显示全文”模式再") + what);
  return true;
}

// The handlers hold this object's plain address, so it must live as long as the menu can still
// fire them.
void Editors::BindMenus(menus::Form2& m) {
  m.Item("SenEdit", 0).OnClick = [this] { ShowForm6(); };
  m.Item("SenEdit", 1).OnClick = [this] { ShowForm12(); };
  m.Item("SenEdit", 3).OnClick = [this] { SenDel(); };
  m.Item("TwoSen", 0).OnClick = [this] { LastSaveAdd(); };
  m.Item("TwoSen", 1).OnClick = [this] { NextSaveAdd(); };
  m.Item("CutListWord").OnClick = [this] { CutListSet(); };
}

void Editors::Bind(app::MainForm& f) {
  // The main window's hidden box carries the new-word mark.
  f.Text4.OnDblClick = [this, &f] { MarkNewWord(f.Text4.SelText()); };
}

// ---- The sentence-edit window ------------------------------------------------------

Form6& Editors::form6() {
  if (!form6_) {
    if (app_.desktop == nullptr) throw std::logic_error("the edit window needs the desktop");
    form6_ = std::make_unique<Form6>(*app_.desktop, static_cast<int>(app_.state.display.DPI),
                                     Picture("Bitmap\\face03.jpg"));
    Form6& w = *form6_;
    // Made out of sight: "修改句子" puts it in its place as it shows it.
    w.SetTop(Form6::kParkedTop);
    // The close button keeps what was typed and parks the window.
    w.ExitCommand.OnClick = [&w] { w.SetTop(Form6::kParkedTop); };
    w.Command1.OnClick = [this] { Form6_Confirm(); };
    // Unlike the close button, this gives up the typed text: the window is released and the next
    // use fills a new one.
    w.Command2.OnClick = [this] { CloseForm6(); };
    // The sentence that became current while there was no window, or else
    // the current one.
    if (!form6_held_) HoldForm6Sentence();
    ShowHeldSentence();
  }
  return *form6_;
}

// The boxes get exactly the held texts. A later difference between a box and its held text is how
// SentenceBecameCurrent and Form6_Confirm recognise an edit.
void Editors::ShowHeldSentence() {
  if (!form6_ || !form6_held_) return;
  form6_->Text2.SetText(form6_english_);
  form6_->Text3.SetText(form6_chinese_);
}

void Editors::CloseForm6() {
  if (!form6_) return;
  form6_->Unload();
  form6_.reset();
  // Makes the next form6() take the sentence that is current then, not the one this window held.
  form6_held_ = false;
}

// Source and captions are replaced together; replacing one alone would let an edit be written into
// another sentence's record. Without a main window the sentence held before stays.
void Editors::HoldForm6Sentence() {
  app::MainForm* f = app_.lesson.form();
  if (!f) return;
  form6_source_ = CurrentSource();
  form6_english_ = f->SenEnglishTextLabel.Caption();
  form6_chinese_ = f->SenChineseLabel.Caption();
  form6_held_ = true;
}

// An edit under way keeps its form6_source_ as well as its text. Moving to another sentence of the
// same lesson therefore still lets Form6_Confirm write to the sentence it was typed for, while a
// change of lesson or view makes it refuse.
void Editors::SentenceBecameCurrent() {
  if (!app_.desktop) return;
  // What the learner typed stays, with the sentence it was typed for.
  if (form6_ && form6_held_ &&
      (form6_->Text2.Text() != form6_english_ || form6_->Text3.Text() != form6_chinese_))
    return;
  HoldForm6Sentence();
  // Without a window (made at its first use) only the sentence it is to
  // hold changes.
  ShowHeldSentence();
}

void Editors::ShowForm6() {
  app::MainForm* f = app_.lesson.form();
  if (!f || !app_.desktop) return;
  Form6& w = form6();
  w.SetOwner(f);
  w.Show();
  // The place comes from the main window's size, with a shift to the right that grows with the DPI
  // ratio. With a ratio of 1, a main window 12000 wide and 9000 high and an edit window of 6000 by
  // 3000, the left edge is 360 + 3000 = 3360 and the top is 3000. This move also brings the window
  // back from its parked place.
  const double r = app_.state.display.DpiRatio;
  const long mainW = common::RoundHalfEven(f->Width());
  const long mainH = common::RoundHalfEven(f->Height());
  const long width = common::RoundHalfEven(w.Width());
  const long height = common::RoundHalfEven(w.Height());
  w.Move(360 * r + (mainW / 2 - width / 2), mainH / 2 - height / 2);
}

void Editors::Form6_Confirm() {
  if (!form6_) return;
  Form6& w = *form6_;
  if (!StillCurrent(form6_source_)) {
    Tell("这个句子所在的课文已经关闭或改变，修改没有保存。请重新打开“修改句子”。");
    return;
  }
  w.Label4.SetVisible(true);
  // A reference, not a copy: the reload can refill form6_source_, so s must not be read after it.
  const Source& s = form6_source_;
  std::string record = s.record;
  // Field 0 is built anew only for a changed English: with only the
  // Chinese changed the words keep their marks and page regions.
  if (w.Text2.Text() != form6_english_)
    record = lesson::ReplaceField(record, lesson::field::EnglishTokens,
                                  MarkUpSentence(CleanTyped(w.Text2.Text())));
  if (w.Text3.Text() != form6_chinese_)
    record = lesson::ReplaceField(record, lesson::field::ChineseText, CleanTyped(w.Text3.Text()));
  if (!app_.lesson.SetRecord(s.sentence, record) || !app_.lesson.SaveData()) {
    // The old record goes back into the list in memory. Without this the unsaved text would stay
    // there, and a second try would fail StillCurrent, which compares with s.record.
    app_.lesson.SetRecord(s.sentence, s.record);
    w.Label4.SetVisible(false);
    TellNotSaved();
    return;
  }
  // The reload makes the sentence current again and fills the window anew.
  form6_held_ = false;
  Reload(s.sentence);
  // The pointer is tested again, and w is no longer used, because the reload runs other code that
  // may have closed the window.
  if (form6_) {
    form6_->Hide();
    form6_->Label4.SetVisible(false);
  }
  Tell(kEdited);
}

// ---- The add-sentence window -------------------------------------------------------

void Editors::FillForm8Lessons(const std::string& course) {
  if (!form8_) return;
  form8_->Combo1.Clear();
  // Noted before the file is read, so a course whose list cannot be loaded counts as filled with
  // an empty list, and ShowPickInForm8 does not try it again for the same course.
  form8_lessons_of_ = course;
  std::string text;
  const auto path = app_.folder.Resolve("SETTING\\BookList\\" + course + ".dat");
  if (!path || !common::LoadTextDocument(*path, text)) return;
  for (const std::string& title : catalogue::ParseBookList(text).titles)
    form8_->Combo1.AddItem(title);
}

Form8& Editors::ShowForm8() {
  app::MainForm* main = app_.lesson.form();
  if (!form8_) {
    if (!app_.desktop) throw std::logic_error("the add-sentence window needs the desktop");
    auto& u = app_.state.user;
    form8_ = std::make_unique<Form8>(*app_.desktop, app_.scheduler, Picture("Bitmap\\face04.jpg"));
    Form8& w = *form8_;
    Centre(w);
    FillForm8Lessons(u.PickBook);
    w.Timer1.SetEnabled(true);
    for (const std::string* name : {&u.NewBook1, &u.NewBook2, &u.NewBook3}) w.Combo2.AddItem(*name);
    ShowPickInForm8();
    w.Timer1.OnTimer = [this] {
      if (!form8_) return;
      form8_->Timer1.SetEnabled(false);
      // The keyboard goes to the English box, with the window brought to
      // the front: the learner types there next, whatever window was
      // active when it opened (the main window, after the loader's notice).
      form8_->SetFocus();
      form8_->Text2.SetFocus();
    };
    w.Combo2.OnClick = [this] {
      // Clicks count only while the window is visible, so filling the boxes before Show does not
      // alter the learner's pick.
      if (!form8_ || !form8_->Visible() || form8_->Combo2.ListIndex() < 0) return;
      const std::string course = form8_->Combo2.List(form8_->Combo2.ListIndex());
      FillForm8Lessons(course);
      if (form8_->Combo1.ListCount() > 0) form8_->Combo1.SetListIndex(0);
      app_.state.user.PickBook = course;
      // A newly chosen course starts at lesson 1, also when its list is empty and there is no row
      // to select.
      app_.state.user.PickIndex = 1;
    };
    w.Combo1.OnClick = [this] {
      if (!form8_ || !form8_->Visible() || form8_->Combo1.ListIndex() < 0) return;
      // Rows count from 0 and lessons from 1: row 4 is lesson 5.
      app_.state.user.PickIndex = form8_->Combo1.ListIndex() + 1;
    };
    w.Command1.OnClick = [this] { Command1_Click(); };
    w.Command2.OnClick = [this] { app_.authoring.ShowForm10(); };
    w.ExitCommand.OnClick = [this] { CloseForm8(); };
    w.Label7.OnClick = [this] {
      app_.english.ShowSettings();
      Tell(
          "“自建课本”中的句子默认使用电子发音，如果您需要使用真人发音，请在句子添加完成后，点击"
          "“全文浏览”界面右上角“设置”，在弹出的菜单中点击“添加真人语音”。");
    };
    // The label shifts by 15 right and down while pressed. The release handler must take off the
    // same amount, or the label would wander with repeated clicks.
    w.Label7.OnMouseDown = [this](int, int, double, double) {
      if (form8_) form8_->Label7.Move(form8_->Label7.Left() + 15, form8_->Label7.Top() + 15);
    };
    w.Label7.OnMouseUp = [this](int, int, double, double) {
      if (form8_) form8_->Label7.Move(form8_->Label7.Left() - 15, form8_->Label7.Top() - 15);
    };
  }
  form8_->SetOwner(main);
  form8_->Show();
  return *form8_;
}

// Carries the pick from the user state into the boxes. PickIndex 3 selects row 2; PickIndex 12
// with ten titles selects no row and leaves PickIndex as it is.
void Editors::ShowPickInForm8() {
  if (!form8_) return;
  const auto& u = app_.state.user;
  Form8& w = *form8_;
  if (form8_lessons_of_ != u.PickBook) FillForm8Lessons(u.PickBook);
  // No lesson is chosen when the list is shorter: the lesson is still PickIndex.
  w.Combo1.SetListIndex(u.PickIndex >= 1 && u.PickIndex <= w.Combo1.ListCount()
                            ? static_cast<int>(u.PickIndex - 1)
                            : -1);
  w.Combo2.SetText(u.PickBook);
}

void Editors::ShowAddSentenceWindow() {
  if (!app_.desktop) return;
  Form8& w = ShowForm8();
  ShowPickInForm8();
  // The focus timer switches itself off at its first tick. Turning it off and on starts it anew,
  // so that a window already open gets the keyboard again too.
  w.Timer1.SetEnabled(false);
  w.Timer1.SetEnabled(true);
}

void Editors::AddToOpenLesson() {
  auto& st = app_.state;
  auto& u = st.user;
  const auto& L = st.lesson;
  const bool own = L.CurrentBook == u.NewBook1 || L.CurrentBook == u.NewBook2 ||
                   L.CurrentBook == u.NewBook3;
  if (!own || L.LessonIndex < 1 || L.LessonIndex > kUserLessons) {
    Tell("当前课程不是自建课本中的课程，无法添加句子。");
    return;
  }
  // The pick is set before the window opens, because the window fills its course and lesson boxes
  // from it.
  u.PickBook = L.CurrentBook;
  u.PickIndex = L.LessonIndex;
  ShowAddSentenceWindow();
}

void Editors::CloseForm8() {
  if (!form8_) return;
  form8_->Timer1.SetEnabled(false);
  form8_->Unload();
  form8_.reset();
}

// Checks the input, builds the record, appends it to the picked lesson's file and then opens that
// lesson. The order matters: the boxes are emptied after the file is saved, so a failure leaves
// the sentence there for another try.
void Editors::Command1_Click() {
  if (!form8_) return;
  Form8& w = *form8_;
  auto& u = app_.state.user;
  // 1. An English sentence is needed.
  if (w.Text2.Text().empty()) {
    Tell("请输入英文！");
    return;
  }
  // Only the learner's own courses take sentences, in their 100 lessons.
  const bool own = u.PickBook == u.NewBook1 || u.PickBook == u.NewBook2 || u.PickBook == u.NewBook3;
  if (!own || u.PickIndex < 1 || u.PickIndex > kUserLessons) {
    Tell("只能向“自建课本”的第1课至第100课添加句子，请先选择课本和课程。");
    return;
  }
  // A note still being typed in the main window is written first: the
  // lesson is read below with it, and the reload that follows the addition
  // has nothing older left to write over the new sentence.
  app_.lookup.notes.FlushNote();
  // 2 to 4.
  w.Label1.SetCaption(Form8::kBusy);
  // The cleaned text goes back into the boxes, and the record is built from them afterwards, so
  // box and record agree on it.
  w.Text2.SetText(WithoutLineBreaks(w.Text2.Text()));
  w.Text3.SetText(WithoutLineBreaks(w.Text3.Text()));
  if (w.Text3.Text().empty()) w.Text3.SetText(std::string(lesson::kNoChinese));
  // 5, 6.
  const std::string record =
      lesson::NewRecord(MarkUpSentence(CleanTyped(w.Text2.Text())), CleanTyped(w.Text3.Text()));
  // 7. The lesson as it is in its file now (another window may have
  // changed it), the record appended; a file that cannot be read is never
  // written over.
  const std::string relative = "Book\\" + u.PickBook + "\\" + common::IntText(u.PickIndex) + ".dat";
  std::optional<std::filesystem::path> path = app_.folder.Resolve(relative);
  if (!path) {
    // The course folder is made first.
    if (const auto book = app_.folder.Resolve("Book")) {
      std::error_code ec;
      std::filesystem::create_directories(*book / u.PickBook, ec);
    }
    path = app_.folder.Resolve(relative);
  }
  std::string problem;
  std::vector<common::FailedWrite> failed;
  if (!path) {
    problem = "句子没有添加成功：课文文件无法写入。";
  } else {
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    // A lesson text starts with "*" and has a "*" after each record appended here. A missing file
    // thus becomes "*new*", and "*first*" becomes "*first*new*".
    std::string text = "*";
    if (std::filesystem::exists(*path, ec) && !common::LoadTextDocument(*path, text))
      problem = "句子没有添加成功：课文文件无法读取。";
    else if (!common::SaveDocument(app_.folder, *path, text + record + "*", failed))
      problem = common::SaveFailureNotice("句子没有添加成功：课文文件无法写入。", failed);
  }
  if (!problem.empty()) {
    w.Label1.SetCaption(Form8::kTitle);
    Tell(problem);
    return;
  }
  // 8 to 10.
  w.Text2.SetText("");
  w.Text3.SetText("");
  OpenAddedLesson();
  // Opening the lesson may have closed this window, so the pointer is tested again and w is not
  // used.
  if (form8_) form8_->Label1.SetCaption(Form8::kTitle);
}

void Editors::OpenAddedLesson() { app_.authoring.OpenPick(); }

// ---- The split window ------------------------------------------------------------

void Editors::ShowForm12() {
  app::MainForm* f = app_.lesson.form();
  if (!f || !app_.desktop) return;
  // A window already open keeps its texts and its Source, even when another sentence has become
  // current since; Form12_Split then refuses the split.
  if (form12_) {
    form12_->Show();
    form12_->SetFocus();
    return;
  }
  form12_ = std::make_unique<Form12>(*app_.desktop, Picture("Bitmap\\face04.jpg"));
  Form12& w = *form12_;
  w.Text7.SetText(f->SenEnglishTextLabel.Caption());
  w.Text9.SetText(f->SenChineseLabel.Caption());
  // "0" stands for no cut time taken yet; Form12_Split asks for one while it finds this text.
  w.Text10.SetText("0");
  form12_source_ = CurrentSource();
  Centre(w);
  w.Command4.OnClick = [this] { app_.playback.SenPlayCommand_Click(); };
  w.Command5.OnClick = [this] { Form12_TakeCutTime(); };
  w.Command3.OnClick = [this] { Form12_Split(); };
  w.Command2.OnClick = [this] { CloseForm12(); };
  w.ExitCommand.OnClick = [this] { CloseForm12(); };
  w.SetOwner(f);
  w.Show();
}

void Editors::CloseForm12() {
  if (!form12_) return;
  form12_->Unload();
  form12_.reset();
}

void Editors::Form12_TakeCutTime() {
  if (!form12_) return;
  const auto& pb = app_.playback;
  double seconds = 0;
  if (pb.Option3 && pb.Option3->Value()) {
    // This device counts in milliseconds, the lesson player below in seconds: a position of 12345
    // here gives 12.345. Without a player the value stays 0.
    if (pb.MMControl2) seconds = static_cast<double>(pb.MMControl2->Position()) / 1000.0;
  } else if (pb.LessonPlayer) {
    seconds = pb.LessonPlayer->Position();
  }
  form12_->Text10.SetText(common::NumberText(seconds));
}

// Replaces one record with two, cut at the first "*" of each text. The checks come first, so a
// refusal leaves the lesson and the typed texts untouched.
void Editors::Form12_Split() {
  if (!form12_) return;
  Form12& w = *form12_;
  const std::string english = w.Text7.Text();
  const std::string chinese = w.Text9.Text();
  const std::size_t ecut = english.find('*');
  const std::size_t ccut = chinese.find('*');
  if (ecut == std::string::npos) return Tell("请在英文句子中输入分隔符！");
  if (ccut == std::string::npos) return Tell("请在中文句子中输入分隔符！");
  const Source& s = form12_source_;
  // Stricter than the edit window: besides an unchanged record, the sentence must still be the
  // current one.
  if (!StillCurrent(s) || app_.state.sentence.f != s.sentence)
    return Tell("打开拆分窗口后当前句子或课文已经改变，请关闭窗口后重新打开“拆分句子”。");
  const std::string& old = s.record;
  if (lesson::SeparatorPos(old, 4) == std::string::npos)
    return Tell("这个句子的记录不完整，无法拆分。");
  // A sentence without times ("0" and "0", spoken by the English voice)
  // has no place in a recording to cut: both halves stay without times,
  // and no cut time is asked for.
  const bool timed = !(lesson::Field(old, lesson::field::StartTime) == "0" &&
                       lesson::Field(old, lesson::field::EndTime) == "0");
  std::string cutText;
  if (timed) {
    if (w.Text10.Text() == "0") return Tell("请点击朗读按钮，朗读至分隔符时点击“语音截取”按钮");
    // The cut time is a number of seconds read without the locale, strictly
    // between the sentence's start and its end.
    const std::optional<double> cut = common::ParseNumber(w.Text10.Text());
    // For a sentence from 10 to 14.5 seconds, 12.3 is accepted while 10 and 14.5 are refused,
    // since a half would have no length. The comparison is written as a negation so that a NaN
    // would be refused too.
    if (!cut || *cut < 0 || !(*cut > lesson::StartTimeOf(old) && *cut < lesson::EndTimeOf(old)))
      return Tell("截取的时间不在本句的开始时间和结束时间之间，请重新截取。");
    cutText = common::NumberText(*cut);
  }
  w.Label4.SetVisible(true);
  // Both halves start as copies of the old record, so fields not replaced here stay the same in
  // both. A sentence from 10 to 14.5 cut at 12.3 becomes 10 to 12.3 and 12.3 to 14.5.
  auto half = [&](std::string_view e, std::string_view c, int timeField) {
    std::string r =
        lesson::ReplaceField(old, lesson::field::EnglishTokens, MarkUpSentence(CleanTyped(e)));
    r = lesson::ReplaceField(r, lesson::field::ChineseText, CleanTyped(c));
    return timed ? lesson::ReplaceField(r, timeField, cutText) : r;
  };
  const std::string first = half(std::string_view(english).substr(0, ecut),
                                 std::string_view(chinese).substr(0, ccut), lesson::field::EndTime);
  // The + 1 steps over the "*" mark. It must not get into a record, because the lesson file uses
  // the same character between records.
  const std::string second =
      half(std::string_view(english).substr(ecut + 1), std::string_view(chinese).substr(ccut + 1),
           lesson::field::StartTime);
  // The record at its place in the full list, once.
  const long place = app_.lesson.FullPlace(s.sentence);
  if (place < 1 || !app_.lesson.ReplaceRecords(place, 1, {first, second})) {
    w.Label4.SetVisible(false);
    TellNotSaved();
    return;
  }
  // The first half has taken the old sentence's place, so the same number now brings it up.
  Reload(s.sentence);
  if (form12_) {
    form12_->Hide();
    form12_->Label4.SetVisible(false);
  }
  Tell(kEdited);
  CloseForm12();
}

// ---- The add-phrase window -------------------------------------------------------

void Editors::ShowForm13() {
  app::MainForm* f = app_.lesson.form();
  if (!f || !app_.desktop) return;
  // As with the split window, an open window is brought forward with its old text and Source, and
  // the check on confirm decides whether they still hold.
  if (form13_) {
    form13_->Show();
    form13_->SetFocus();
    return;
  }
  form13_ = std::make_unique<Form13>(*app_.desktop, Picture("Bitmap\\face02.jpg"));
  Form13& w = *form13_;
  w.Text4.SetText(f->SenEnglishTextLabel.Caption());
  form13_source_ = CurrentSource();
  Centre(w);
  w.Command3.OnClick = [this] { Form13_Confirm(); };
  w.Command2.OnClick = [this] { CloseForm13(); };
  w.ExitCommand.OnClick = [this] { CloseForm13(); };
  w.SetOwner(f);
  w.Show();
}

void Editors::CloseForm13() {
  if (!form13_) return;
  form13_->Unload();
  form13_.reset();
}

void Editors::Form13_Confirm() {
  if (!form13_) return;
  Form13& w = *form13_;
  const std::string text = w.Text4.Text();
  if (const std::string problem = PhraseMarksProblem(text); !problem.empty()) return Tell(problem);
  const Source& s = form13_source_;
  if (!StillCurrent(s))
    return Tell("打开添加词组窗口后当前句子或课文已经改变，请关闭窗口后重新打开“添加词组”。");
  const std::size_t open = text.find('[');
  const std::size_t close = text.find(']');
  // The phrase is kept in one piece: it becomes a single word item below, where MarkUpSentence is
  // meant for the running text around it.
  const std::string phrase = CleanTyped(std::string_view(text).substr(open + 1, close - open - 1));
  w.Label4.SetVisible(true);
  // The English field is put together from three parts in reading order. "I [look after] him"
  // gives the marked-up "I ", one item for "look after", and the marked-up " him"; the brackets
  // themselves are left out.
  std::string tokens = MarkUpSentence(CleanTyped(std::string_view(text).substr(0, open)));
  tokens += lesson::MakeWordItem(phrase, phrase);
  tokens += MarkUpSentence(CleanTyped(std::string_view(text).substr(close + 1)));
  // Only the English field changes; the Chinese text and the times stay those of the old record.
  const std::string record = lesson::ReplaceField(s.record, lesson::field::EnglishTokens, tokens);
  if (!app_.lesson.SetRecord(s.sentence, record) || !app_.lesson.SaveData()) {
    // Puts the old record back as in Form6_Confirm, so that the window can be confirmed again
    // after a failed save.
    app_.lesson.SetRecord(s.sentence, s.record);
    w.Label4.SetVisible(false);
    TellNotSaved();
    return;
  }
  Reload(s.sentence);
  if (form13_) form13_->Hide();
  Tell(
      "词组添加完毕，请右键点击句子中新添加的词组，在弹出的查词窗口中点击箭头图标-“编辑单词”-"
      "“修改词义”为该词组释添加词义。");
  CloseForm13();
}

}  // namespace editors
