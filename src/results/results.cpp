/*
 * Fills and shows the panel of dictation results, marks a lesson complete in the course results,
 * and clears the results of one lesson or of the whole course. The free functions work on plain
 * text: the caret items of a course and the records of a lesson. The Results methods carry those
 * texts between the files, the shared application state and the form, whose label captions hold
 * the sentence records and the counts. Bind must run before the panel can be used. A clearing
 * changes the course results only after the writing of the lesson files has succeeded.
 */
#include "results/results.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/caret_list.h"
#include "common/fileio.h"
#include "common/number.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "common/utf8.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "ui/controls.h"

namespace results {

namespace {

constexpr std::string_view kLessonDone = "本课已听写完成";            // List1 left empty
constexpr std::string_view kNoSentencePassed = "没有听写完成的句子";  // List2 left empty
constexpr std::string_view kNoLessonDone = "没有听写完成的课程";      // List3 left empty
constexpr std::string_view kCourseDone = "本册已听写完成";            // List4 left empty
constexpr const char* kKeySentencesShown = "请关闭本窗口并切换回“显示全文”模式后再进行清除。";
constexpr const char* kClearNotSaved = "课文文件没有保存成功，成绩没有清除。";

// Drops the mark wherever it stands in the item, not just at the front: "★A★B" gives "AB". The
// mark must not be empty, since an empty one would match at each position without moving `at` on.
std::string WithoutAll(std::string_view item, std::string_view mark) {
  std::string out;
  for (std::size_t at = 0; at < item.size();) {
    if (item.substr(at, mark.size()) == mark) {
      at += mark.size();
    } else {
      out += item[at++];
    }
  }
  return out;
}

// False for a path that could not be resolved. The error_code overload turns a failed query into
// false too, instead of an exception.
bool IsFile(const std::optional<std::filesystem::path>& path) {
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

// The counts live in label captions, so a caption has to be set before code that reads its count
// runs.
long Value(const ui::Label& l) { return static_cast<long>(common::Val(l.Caption())); }

// A bar as wide as its track sliding inside it; no total leaves it empty.
void PlaceBar(ui::Control& bar, const ui::Control& track, long done, long total) {
  // The bar's right edge lands at the done share of the track. With a track and a bar 3000 wide
  // and 3 of 4 done, the edge is at 2250, so Left is -750. With no total, Left is minus the bar's
  // width, which puts the bar just outside the track, and the division is skipped.
  const double left =
      total > 0 ? track.Width() * static_cast<double>(done) / static_cast<double>(total) : 0;
  bar.SetLeft(left - bar.Width());
}

}  // namespace

// The items are views into `text`, not copies: they are valid only as long as its buffer is, and
// Remark relies on their addresses.
std::vector<std::string_view> ResultItems(std::string_view text) {
  return common::CaretItems(text);
}

CourseResults ReadCourseResults(std::string_view text) {
  CourseResults r;
  for (std::string_view item : ResultItems(text)) {
    // Both marks are tested at the start of the item only. `total` grows with each push, so it
    // equals the two list sizes added together; an item with neither mark changes nothing.
    if (item.starts_with(kDone)) {
      r.done.push_back(WithoutAll(item, kDone));
      ++r.total;
    } else if (item.starts_with(kNotDone)) {
      r.notDone.push_back(WithoutAll(item, kNotDone));
      ++r.total;
    }
  }
  return r;
}

std::string Remark(std::string_view text, std::string_view title, long lesson,
                   std::string_view from, std::string_view to) {
  const std::string wanted = std::string(from) + std::string(title);
  const std::vector<std::string_view> items = ResultItems(text);
  const std::string_view* hit = nullptr;
  // The lower bound is tested before the cast, as a negative lesson would turn into a huge index.
  // A lesson of 0 or past the last item goes on to the search by title.
  if (lesson >= 1 && static_cast<std::size_t>(lesson) <= items.size() &&
      items[static_cast<std::size_t>(lesson - 1)] == wanted) {
    hit = &items[static_cast<std::size_t>(lesson - 1)];
  }
  for (std::size_t k = 0; !hit && k < items.size(); ++k)
    if (items[k] == wanted) hit = &items[k];
  if (!hit) return std::string(text);
  // The item's place is its address minus that of `text`, which works because the items are views
  // into that same buffer. For "^☆A^☆B^" and title "B", the hit starts at byte 6 (a star takes
  // three bytes in UTF-8), and only its four bytes are replaced, giving "^☆A^★B^".
  const std::size_t at = static_cast<std::size_t>(hit->data() - text.data());
  return std::string(text.substr(0, at)) + std::string(to) + std::string(title) +
         std::string(text.substr(at + hit->size()));
}

std::string ClearRecord(std::string_view record) {
  if (lesson::SeparatorPos(record, 6) == std::string_view::npos) return std::string(record);
  return lesson::ReplaceField(record, lesson::field::DictationPassed, "");
}

bool ClearLessonText(std::string& text) {
  // Handled first because back() on an empty string is undefined. The result differs from the
  // input, so CourseClear writes an empty lesson file out as "*".
  if (text.empty()) {
    text = "*";
    return true;
  }
  if (text.back() != '*') return false;
  std::vector<std::string> records;
  // The cleared records are collected as strings of their own before `text` is assigned, because
  // the pieces being read may still refer to it.
  for (std::string_view r : lesson::CutRecords(text)) records.push_back(ClearRecord(r));
  text = lesson::JoinRecords(records);
  return true;
}

// ---- The panel --------------------------------------------------------------

void Results::BindMenus(menus::Form2& form2) {
  for (const char* name : {"LookResults", "LookBackResults"})
    if (form2.Has(name)) form2.Item(name).OnClick = [this] { ShowResults(); };
}

// Keeps a pointer to the form, which must therefore outlive its use here; until this call the
// methods that need the form return without doing anything. The handlers capture `this`, so the
// Results object must live as long as they can fire.
void Results::Bind(app::MainForm& form) {
  form_ = &form;
  for (int i = 0; i <= 4; ++i)
    if (form.ResultsSetCommand.Exists(i))
      form.ResultsSetCommand[i].OnClick = [this, i] { ResultsSetCommand_Click(i); };
  // Picture7(9) is the course page lying over the lesson page: Option1 shows it and Option2 hides
  // it. ShowResults sets the options and the picture itself and does not depend on these handlers.
  form.Option1.OnClick = [this] { form_->Picture7[9].SetVisible(true); };
  form.Option2.OnClick = [this] { form_->Picture7[9].SetVisible(false); };
  // Each list hands over its own placeholder, so that a click on the line standing for an empty
  // list opens nothing.
  form.List1.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) {
    OpenListedSentence(form_->List1, kLessonDone);
  };
  form.List2.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) {
    OpenListedSentence(form_->List2, kNoSentencePassed);
  };
  // Dragged from the press point every drag of the window keeps.
  form.ResultsPicture.OnMouseDown = [this](int, int, ui::Twips x, ui::Twips y) {
    app_.layout.DragStart(x, y);
  };
  form.ResultsPicture.OnMouseMove = [this](int buttons, int, ui::Twips x, ui::Twips y) {
    if (buttons != ui::kLeftButton) return;
    app_.layout.DragTo(form_->ResultsPicture, x, y);
  };
}

bool Results::Shown() const { return form_ && form_->ResultsPicture.Visible(); }

// An empty title, when there is no form or no Label1(7), makes Remark look for an item that is the
// bare mark.
std::string Results::Title() const {
  return form_ && form_->Label1.Exists(7) ? form_->Label1[7].Caption() : std::string();
}

void Results::ShowResults() {
  if (!form_) return;
  auto& f = *form_;
  auto& L = app_.state.lesson;
  ui::PictureBox& panel = f.ResultsPicture;
  const bool defaultEngine = !app_.playback.BackupEngine();
  // The preview must not cover the panel.
  if (defaultEngine) {
    const ui::Control* preview = f.Find("Picture6");
    if (preview && preview->Left() + preview->Width() > panel.Left())
      if (video::VideoForm* v = app_.video.videoForm()) v->SetVisible(false);
  }

  // The lesson page: only the sentences held, never past the lesson's end.
  f.List1.Clear();
  f.List2.Clear();
  // The smaller of the count shown and the sentences held; the loop also ends at the first number
  // without a BasicLabel.
  const long count = std::min(Value(f.SenCountLabel), L.AllSenCount);
  for (long i = 1; i <= count; ++i) {
    const int k = static_cast<int>(i);
    if (!f.BasicLabel.Exists(k)) break;
    const std::string_view passed =
        lesson::Field(f.BasicLabel[k].Caption(), lesson::field::DictationPassed);
    const std::string english = f.EnglishTextLabel.Exists(k) ? f.EnglishTextLabel[k].Caption() : "";
    // OpenListedSentence reads the sentence number back from this line, so the number must come
    // first and be followed by a dot, even when the English text is empty.
    const std::string line = common::IntText(i) + "." + english;
    // An empty field means not yet passed and "1" means passed. A record with another value
    // appears in neither list.
    if (passed.empty()) f.List1.AddItem(line);
    if (passed == "1") f.List2.AddItem(line);
  }
  if (f.List1.ListCount() == 0) f.List1.AddItem(std::string(kLessonDone));
  if (f.List2.ListCount() == 0) f.List2.AddItem(std::string(kNoSentencePassed));
  // Remembered so that a later click can be refused when another lesson has been loaded since the
  // lists were filled.
  filled_book_ = L.LoadedBook;
  filled_lesson_ = L.LoadedLessonIndex;

  // The course page.
  f.WriteLessonCountLabel.SetCaption("0");
  f.BookLessonCountLabel.SetCaption("0");
  f.List3.Clear();
  f.List4.Clear();
  std::string text;
  const auto file = app_.folder.Resolve("SETTING\\Results\\" + L.CurrentBook + ".dat");
  // Without a file `text` stays empty, and so does LessonResultsData: both counts are 0 and the
  // two course lists get their placeholders.
  if (IsFile(file)) common::LoadTextDocument(*file, text);
  L.LessonResultsData = text;
  const CourseResults course = ReadCourseResults(text);
  for (const auto& t : course.done) f.List3.AddItem(t);
  for (const auto& t : course.notDone) f.List4.AddItem(t);
  // The counts come from the parsed items, not from the list boxes, so the placeholder lines added
  // below are not counted.
  const long done = static_cast<long>(course.done.size());
  f.BookLessonCountLabel.SetCaption(common::IntText(course.total));
  f.WriteLessonCountLabel.SetCaption(common::IntText(done));
  PlaceBar(f.BookWidthPicture, f.BookProgressPicture, done, course.total);
  if (f.Label1.Exists(34))
    f.Label1[34].SetCaption("本册共有" + common::IntText(course.total) + "课，已听写完成" +
                            common::IntText(done) + "课");
  if (f.List3.ListCount() == 0) f.List3.AddItem(std::string(kNoLessonDone));
  if (f.List4.ListCount() == 0) f.List4.AddItem(std::string(kCourseDone));

  // Centred a little right of the middle, never under the course tree.
  const double dpi = app_.state.display.DpiRatio;
  // Rounds to a whole number, then halves with integer division, so 1001 gives 500. With a form
  // 20000 wide, a panel 12000 wide and a ratio of 1, the panel's left is 980 + 10000 - 6000 =
  // 4980.
  const auto half = [](double v) { return static_cast<double>(std::lround(v) / 2); };
  panel.Move(980 * dpi + (half(f.Width()) - half(panel.Width())),
             half(f.Height()) - half(panel.Height()));
  panel.ZOrder(0);
  panel.SetVisible(true);
  // Has to follow the Move above, whose left edge it corrects: a panel that would start under the
  // tree is pushed to the tree's right edge.
  if (defaultEngine && f.TreeView1.Left() + f.TreeView1.Width() > panel.Left())
    panel.SetLeft(f.TreeView1.Left() + f.TreeView1.Width());

  // 7 passed of 10 opens the lesson page; 10 of 10, or 0 of 0, opens the course page.
  const bool lessonPage = Value(f.SenCountLabel) > Value(f.WriteCountLabel);
  f.Option1.SetValue(!lessonPage);
  f.Option2.SetValue(lessonPage);
  f.Picture7[9].SetVisible(!lessonPage);
}

void Results::MarkLessonComplete() {
  auto& L = app_.state.lesson;
  const auto file = app_.folder.Resolve("SETTING\\Results\\" + L.LoadedBook + ".dat");
  if (!file) return;
  std::error_code ec;
  // Three outcomes: an existing file replaces the held text, a file that is simply absent leaves
  // the held text to be marked, and a failed query returns without writing.
  if (std::filesystem::exists(*file, ec)) {
    std::string fresh;
    if (!common::LoadTextDocument(*file, fresh)) return;
    L.LessonResultsData = fresh;
  } else if (ec) {
    return;
  }
  SaveResults(Remark(L.LessonResultsData, Title(), L.LoadedLessonIndex, kNotDone, kDone));
}

void Results::SaveResults(const std::string& text) {
  auto& L = app_.state.lesson;
  // The comparison must come before the assignment below, or the texts would always be equal and
  // nothing would be saved.
  if (text == L.LessonResultsData) return;  // nothing changed: no file is made
  L.LessonResultsData = text;
  const auto file = app_.folder.Resolve("SETTING\\Results\\" + L.LoadedBook + ".dat");
  std::vector<common::FailedWrite> failed;
  // An unresolved path is reported like a failed write, only with no entries in `failed`.
  if ((!file || !common::SaveDocument(app_.folder, *file, text, failed)) && app_.dialogs)
    app_.dialogs->Notice(common::SaveFailureNotice("听写成绩没有保存。", failed));
}

void Results::ShowProgress() {
  if (!form_) return;
  auto& f = *form_;
  const long sentences = Value(f.SenCountLabel);
  const long passed = Value(f.WriteCountLabel);
  if (f.Label1.Exists(27))
    f.Label1[27].SetCaption(common::IntText(passed) + " / " + common::IntText(sentences));
  app_.layout.PlaceProgressPanel();
  // Placed after the panel, because PlaceBar works from the widths the bar and its track have at
  // that moment.
  PlaceBar(f.WidthPicture, f.ProgressPicture, passed, sentences);
}

void Results::OpenListedSentence(ui::ListBox& list, std::string_view placeholder) {
  if (!form_) return;
  auto& f = *form_;
  auto& st = app_.state;
  const std::string line = list.Text();
  if (list.ListIndex() < 0 || line == placeholder) return;
  // A line of the lesson the lists were filled for, and a sentence it holds.
  if (filled_book_ != st.lesson.LoadedBook || filled_lesson_ != st.lesson.LoadedLessonIndex) return;
  // The first dot ends the number, so "12.It costs 3.5" gives 12. A line without a dot is turned
  // away by the test below.
  const std::size_t dot = line.find('.');
  const long n = static_cast<long>(common::Val(line.substr(0, dot)));
  if (dot == std::string::npos || n < 1 || n > st.lesson.AllSenCount) return;
  // Set before the calls below: GoToSentence takes no argument, so the chosen number reaches it
  // through the shared state.
  st.sentence.f = n;
  f.SenNextCommand.SetEnabled(true);
  f.WriteSenNextCommand.SetEnabled(true);
  if (n == 1) {
    f.SenBackCommand.SetEnabled(false);
    f.WriteSenBackCommand.SetEnabled(false);
  }
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  app_.playback.SenPlaySound();
  app_.modes.ModeSelect();
  ShowProgress();
  // The panel goes first and the focus follows, and the focus moves only in mode 4 while the word
  // input is visible.
  f.ResultsPicture.SetVisible(false);
  if (st.mode.ModeIndex == 4 && f.WriteWordText.Visible()) f.WriteWordText.SetFocus();
}

void Results::Close() {
  if (!form_) return;
  auto& f = *form_;
  // imk: the panel hidden, the focus back; on the default engine outside
  // the mini bar a video course's window comes back where the panel was.
  f.ResultsPicture.SetVisible(false);
  app_.layout.FocusModeInput();
  if (!app_.playback.BackupEngine()) {
    video::VideoForm* v = app_.video.videoForm();
    const ui::Control* preview = f.Find("Picture6");
    // In mode 12 the media window is hidden whatever its place. Otherwise it is shown only if the
    // preview reaches past the panel's left edge, the same overlap for which ShowResults hides it,
    // and the course is a video course.
    if (v && app_.state.mode.ModeIndex == 12) {
      v->SetVisible(false);
    } else if (v && preview && preview->Left() + preview->Width() > f.ResultsPicture.Left() &&
               app_.lesson.IsVideoCourse(app_.state.lesson.CurrentBook,
                                         app_.state.lesson.LessonIndex)) {
      v->SetVisible(true);
    }
  }
  // Asked for again because the media window's visibility may have changed since the first call.
  app_.layout.FocusModeInput();
}

void Results::ResultsSetCommand_Click(int index) {
  switch (index) {
    case 0:
    case 1:
    case 2:
      Close();
      break;
    case 3:
      CourseClear();
      break;
    case 4:
      LessonClear();
      break;
    default:
      break;
  }
}

// ---- Clearing ---------------------------------------------------------------

bool Results::ClearToResults() {
  auto& st = app_.state;
  auto& L = st.lesson;
  if (st.mode.ShowLessonMode == 1) {
    if (app_.dialogs) app_.dialogs->Notice(kKeySentencesShown);
    return false;
  }
  if (!form_) return false;
  auto& f = *form_;
  // Holds one entry per existing label, with no gaps for missing ones. If only labels 1 and 3
  // exist, before[0] belongs to 1 and before[1] to 3.
  std::vector<std::string> before;
  for (long i = 1; i <= L.AllSenCount; ++i) {
    const int k = static_cast<int>(i);
    if (!f.BasicLabel.Exists(k)) continue;
    before.push_back(f.BasicLabel[k].Caption());
    f.BasicLabel[k].SetCaption(ClearRecord(before.back()));
  }
  // Course and lesson are taken from the tree again, as every move between
  // lessons leaves them; the file written is still the loaded lesson's, and
  // only while its file is there to be written over.
  app_.catalogue.GetNodeLesson();
  const auto file = app_.folder.Resolve("Book\\" + L.LoadedBook + "\\" +
                                        common::IntText(L.LoadedLessonIndex) + ".dat");
  // SaveData runs only when the lesson's file is there; without one the clearing goes on with the
  // held records alone.
  if (IsFile(file) && !app_.lesson.SaveData()) {
    // The lesson keeps its results, in the file and on the screen.
    std::size_t n = 0;
    // Walks the labels in the same order as the saving loop and moves `n` on only for an existing
    // label, so each caption returns to its own label.
    for (long i = 1; i <= L.AllSenCount && n < before.size(); ++i)
      if (f.BasicLabel.Exists(static_cast<int>(i)))
        f.BasicLabel[static_cast<int>(i)].SetCaption(before[n++]);
    app_.lesson.TellSaveFailure(kClearNotSaved);
    return false;
  }
  // The reverse of MarkLessonComplete: "★" and the title become "☆" and the title. It stands after
  // the save so that a failed save leaves the course results unchanged.
  SaveResults(Remark(L.LessonResultsData, Title(), L.LoadedLessonIndex, kDone, kNotDone));
  ShowResults();
  long passed = 0;
  const long count = std::min(Value(f.SenCountLabel), L.AllSenCount);
  // Counted from the records rather than set to 0, since ClearRecord returns a record without a
  // sixth "#" unchanged.
  for (long i = 1; i <= count; ++i) {
    const int k = static_cast<int>(i);
    if (f.BasicLabel.Exists(k) &&
        lesson::Field(f.BasicLabel[k].Caption(), lesson::field::DictationPassed) == "1")
      ++passed;
  }
  // ShowProgress reads this caption, so it must be set first.
  f.WriteCountLabel.SetCaption(common::IntText(passed));
  ShowProgress();
  for (int i : {35, 42})
    if (f.Picture7.Exists(i)) f.Picture7[i].SetVisible(false);
  // ShowResults above has made the panel visible while refilling it; here it is closed again.
  f.ResultsPicture.SetVisible(false);
  if (st.mode.ModeIndex == 4 && f.WriteWordText.Visible()) f.WriteWordText.SetFocus();
  return true;
}

void Results::LessonClear() {
  // On false the messages have already been given, and neither the current sentence nor the timers
  // are touched.
  if (!ClearToResults()) return;
  app_.state.sentence.S4.clear();
  if (calls.StartTimer8) calls.StartTimer8();
  if (calls.WriteToRest) calls.WriteToRest();
  app_.layout.SetFocusTimer.SetEnabled(true);
}

void Results::CourseClear() {
  auto& st = app_.state;
  auto& L = st.lesson;
  if (app_.dialogs) app_.dialogs->Notice("如果当前教材内的课程过多，清除成绩可能需要较长时间");
  // Tested here as well as in ClearToResults, so that the refusal comes before any lesson file is
  // written.
  if (st.mode.ShowLessonMode == 1) {
    if (app_.dialogs) app_.dialogs->Notice(kKeySentencesShown);
    return;
  }
  // Every lesson file of the loaded course from 1 on, up to the first that
  // is missing; one that cannot be read, or whose text lacks its final "*",
  // is left as it is. The files are written before the open lesson is
  // cleared, so that a file that cannot be written leaves the course, its
  // results and the open lesson as they were: the files written so far get
  // their old bytes back. The open lesson's own file is written from its
  // held records, once they are cleared, and by no one else.
  const std::string course = L.LoadedBook;
  struct Written {
    std::filesystem::path file;
    std::string bytes;
  };
  std::vector<Written> written;
  auto undo = [&written] {
    for (const Written& w : written) common::WriteFileAtomic(w.file, w.bytes);
  };
  for (long n = 1;; ++n) {
    const auto file = app_.folder.Resolve("Book\\" + course + "\\" + common::IntText(n) + ".dat");
    if (!IsFile(file)) break;
    if (n == L.LoadedLessonIndex) continue;
    std::string text, bytes;
    // The raw bytes are kept beside the decoded text, so that undo can put back exactly what was
    // on disk rather than a newly encoded text.
    if (!common::LoadTextDocument(*file, text) || !common::ReadFileBytes(*file, bytes)) continue;
    const std::string before = text;
    // A file with nothing to clear is not written, and so needs no entry for undo.
    if (!ClearLessonText(text) || text == before) continue;
    std::vector<common::FailedWrite> failed;
    if (!common::SaveDocument(app_.folder, *file, text, failed)) {
      // With files 1 to 5, lesson 3 open and file 4 failing, files 1 and 2 get their bytes back,
      // and ClearToResults does not run.
      undo();
      if (app_.dialogs) app_.dialogs->Notice(common::SaveFailureNotice(kClearNotSaved, failed));
      return;
    }
    // Entered only after its save succeeded, so undo rewrites just the files that were changed.
    written.push_back({*file, std::move(bytes)});
  }
  // ClearToResults gives its own message and restores the open lesson's records; what remains is
  // to put the other files back.
  if (!ClearToResults()) {
    undo();
    return;
  }
  st.sentence.S4.clear();
  // Taken after ClearToResults, which reloads and may change LessonResultsData. "^★A^☆B^" becomes
  // "^☆A^☆B^", and SaveResults writes nothing if no "★" was left.
  std::string all = L.LessonResultsData;
  all = common::Replace(all, std::string(kDone), std::string(kNotDone));
  SaveResults(all);
  if (calls.StartTimer8) calls.StartTimer8();
  if (calls.WriteToRest) calls.WriteToRest();
  if (app_.dialogs) app_.dialogs->Notice("本册成绩清除完毕");
  app_.layout.SetFocusTimer.SetEnabled(true);
}

}  // namespace results
