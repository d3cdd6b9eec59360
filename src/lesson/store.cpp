#include "lesson/store.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/main_form.h"
#include "catalogue/course_names.h"
#include "common/caret_list.h"
#include "common/number.h"
#include "common/raised_flag.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "common/utf8.h"
#include "lesson/format.h"
#include "lookup/notebook.h"
#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "ui/menu.h"

namespace lesson {

namespace {

constexpr std::string_view kUserCourse = "自建";

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}
bool BeginsWith(std::string_view s, char c) { return !s.empty() && s.front() == c; }
bool BeginsWithLetter(std::string_view s) {
  if (s.empty()) return true;  // the empty text is found in any text
  const char c = s.front();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
long Count(const ui::Label& label) { return static_cast<long>(common::Val(label.Caption())); }

}  // namespace

std::string NormaliseLessonText(std::string_view text) {
  std::string out = common::Replace(text, "^？^", "^?^");
  out = common::Replace(out, "^。^", "^.^");
  out = common::Replace(out, "￥", "＄");
  return common::Replace(out, "^   ^", "^, ^");
}

// ---- Plumbing --------------------------------------------------------------

void LessonStore::Log(const char* name) {
  if (CallLog) CallLog->emplace_back(name);
}

void LessonStore::Run(const char* name, const std::function<void()>& step) {
  Log(name);
  if (step) step();
}

ui::MenuItem* LessonStore::Menu(std::string_view name, int index) const {
  // The menu window is made at its first use; without a desktop (a model
  // without windows) there is none, unless one was made already.
  if (!(app_.HasForm2() || app_.desktop) || !app_.form2().Has(name, index)) return nullptr;
  return &app_.form2().Item(name, index);
}

void LessonStore::Notice(const std::string& text) {
  Log("Notice");
  if (app_.dialogs) app_.dialogs->Notice(text);
}

bool LessonStore::IsVideoCourse(std::string_view course, long lesson) const {
  return catalogue::IsVideoCourse(course, lesson);
}

// ---- The loading sequence --------------------------------------------------

void LessonStore::msx() {
  auto& st = app_.state;
  auto& L = st.lesson;
  // What plays of the lesson shown stops before this one opens: its notices
  // and its sound must not find the sentence left playing, nor its end
  // counted as a play of the sentence that opens.
  Log("LeaveSentence");
  app_.playback.LeaveSentence();
  // A note not yet written belongs to the lesson that is still loaded.
  app_.lookup.notes.FlushNote();
  // Real-voice timing window: it works on the loaded lesson, and closes
  // (saving it) before another one loads.
  app_.timing.LessonLoading();
  // 1. A learner-built course is the one the add-sentence tools work on.
  if (Contains(L.CurrentBook, kUserCourse)) {
    st.user.PickBook = L.CurrentBook;
    st.user.PickIndex = L.LessonIndex;
    app_.editors.ShowPickInForm8();
  }
  // 2. Per-load resets (the page-region editor starts again at the lesson's
  // first word, unless only the zoom changes).
  st.note.LastSen.clear();
  if (!reloading_at_zoom_) app_.reading.StartRegionEditorAfresh();
  SpeakerLabelWidth = 0;
  if (form_) {
    auto& f = *form_;
    if (f.RichTextBox3.Exists(5)) f.RichTextBox3[5].SetText("");
    if (f.Picture7.Exists(16)) f.Picture7[16].SetVisible(false);
    ui::Label& model = f.AllWordTextLabel[0];
    model.SetBackStyle(1);
    model.SetBackColor(st.slots.TM[25] == "0" ? f.AllWordTextPicture.BackColor()
                                              : static_cast<ui::Color>(st.view.SenColor));
    model.SetBackStyle(0);
    // 3. Video buttons.
    f.VideoReadCommand.SetVisible(false);
    f.VideoPauseCommand.SetVisible(true);
  }
  // 4. The lesson file.
  if (!LessonFileExists()) {
    MissingLesson();
  } else {
    ++load_count_;
    app_.lookup.notes.LessonLoading();
    if (whole_text_) ShowWholeText();
    ReadLesson();      // 5
    BuildSentences();  // 6
    MakeCurrent();     // 7
  }
  Finish();  // 8 to 29
  // A load from the file shows every record and forgets the key view's map.
  // While key sentences are to be shown they are filtered again at once, so
  // that the view mode, the shown records and the full list always agree
  // (a page-zoom change loads straight through here).
  if (CurrentKeyMode == 0 && st.mode.ShowLessonMode == 1 && full_count_ == 0) ShowKeySen();
}

bool LessonStore::LessonFileExists() const {
  const auto& L = app_.state.lesson;
  const auto path = app_.folder.Resolve("Book\\" + L.CurrentBook + "\\" +
                                        common::IntText(L.LessonIndex) + ".dat");
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

void LessonStore::MissingLesson() {
  auto& st = app_.state;
  auto& L = st.lesson;
  // The lesson still open is the position again before a notice waits for
  // the learner: whatever runs meanwhile (a sentence counted as studied, an
  // exit that saves the settings) sees that lesson, at its sentence.
  const std::string missing = L.CurrentBook;
  L.NodeIndex = L.LoadedNodeIndex;
  L.LessonIndex = L.LoadedLessonIndex;
  L.CurrentBook = L.LoadedBook;
  if (st.sentence.f >= 1) L.CurrentSenIndex = st.sentence.f;
  Log("SelectNode");
  if (steps.SelectNode) steps.SelectNode(L.NodeIndex);
  if (missing == lookup::kNotebookCourse) {
    Notice(
        "当前笔记本中没有内容，请在“课文点读”或“全文浏览”界面右键点击需要导入的句子，点击箭头图标并"
        "选择"
        "“将当前句导入笔记本”（快捷键：Shift+鼠标点击句子）。");
  } else if (Contains(missing, kUserCourse)) {
    Notice(
        "当前“自建课本”中没有内容，请在弹出的窗口中输入英文和中文句子（可以从网页或文档中复制并粘贴"
        "），"
        "然后点击确定按钮。");
    Run("ShowAddSentenceWindow", steps.ShowAddSentenceWindow);
  }
}

// ---- Reading and normalising ----------------------------------------------

void LessonStore::ReadLesson() {
  auto& st = app_.state;
  auto& L = st.lesson;
  Log("ReadLesson");
  // 1. This is now the last lesson found.
  L.LoadedNodeIndex = L.NodeIndex;
  L.LoadedLessonIndex = L.LessonIndex;
  L.LoadedBook = L.CurrentBook;
  file_deleted_ = false;
  const double r = st.display.DpiRatio;
  // 2. Both text views back at their top.
  if (form_) {
    auto& f = *form_;
    f.MoveImage.SetTop(255 * r);
    f.MainPicture.Move(0, 0, f.TextPicture.Width() - 300 * r, f.MainPicture.Height());
    f.AllWordMainPicture.Move(0, 0, f.AllWordTextPicture.Width() - 300 * r,
                              f.AllWordMainPicture.Height());
    f.AllWordMoveImage.SetTop(255 * r);
    RecallLineWidth = f.MainPicture.Width() - f.EnglishTextLabel[0].Left() - 60 * r;
  }
  // 3. The file, unless the key-sentence view put its text in place.
  if (CurrentKeyMode == 0) {
    std::string text;
    const auto path = app_.folder.Resolve("Book\\" + L.CurrentBook + "\\" +
                                          common::IntText(L.LessonIndex) + ".dat");
    LessonReadable = path && common::LoadTextDocument(*path, text);
    file_stamp_ = LessonReadable ? StampOf(*path) : FileStamp{};
    if (!LessonReadable) {
      // Shown as an empty lesson and never written back: the previous
      // lesson's text must not become this lesson's.
      text = "*";
      Notice("当前课文文件无法读取，已按空课文打开，该文件不会被改写。");
    }
    if (form_) form_->LessonRichTextBox.SetText(text);
    L.LessonText = text;
    LessonFileText = text;
    key_map_.assign(1, 0);
    full_count_ = 0;
  }
  // 4. Replacements.
  L.LessonText = NormaliseLessonText(L.LessonText);
  // 5. The open notebook.
  {
    std::string note = "*";
    const auto path =
        app_.folder.Resolve(std::string("Book\\") + std::string(lookup::kNotebookCourse) + "\\" +
                            common::IntText(st.note.NoteBookIndex) + ".dat");
    std::error_code ec;
    if (path && std::filesystem::is_regular_file(*path, ec) &&
        !common::LoadTextDocument(*path, note))
      note = "*";
    if (form_) form_->RichTextBox1.SetText(note);
  }
  // 6. Media.
  OpenMedia();
  // 7. Counter and titles.
  if (form_) {
    auto& f = *form_;
    f.WriteCountLabel.SetCaption("0");
    const std::string title = steps.NodeText ? steps.NodeText(L.NodeIndex) : std::string();
    for (int i : {13, 7, 1, 45})
      if (f.Label1.Exists(i)) f.Label1[i].SetCaption(title);
  }
  // 8. Results of the course.
  ReadResults();
  // 9. Counters.
  if (form_) {
    form_->SenCountLabel.SetCaption(common::IntText(SentenceCount(L.LessonText)));
    form_->WordCountLabel.SetCaption(common::IntText(NewWordCount(L.LessonText)));
  }
  // 10. Leftovers of the previous lesson.
  HideLeftovers();
}

void LessonStore::ReadResults() {
  auto& L = app_.state.lesson;
  Log("ReadResults");
  std::string text;
  const auto path = app_.folder.Resolve("SETTING\\Results\\" + L.CurrentBook + ".dat");
  std::error_code ec;
  if (path && std::filesystem::is_regular_file(*path, ec)) common::LoadTextDocument(*path, text);
  L.LessonResultsData = text;
  if (!form_) return;
  auto& list = form_->List3;
  list.Clear();
  for (std::string_view item : common::CaretItems(text)) list.AddItem(std::string(item));
  form_->BookLessonCountLabel.SetCaption(common::IntText(list.ListCount()));
}

void LessonStore::HideLeftovers() {
  if (!form_) return;
  auto& f = *form_;
  auto hide = [](auto& array) {
    for (auto& c : array)
      if (c.Index() >= 1) c.SetVisible(false);
  };
  hide(f.BasicLabel);
  hide(f.EnglishTextLabel);
  hide(f.Text2);
  hide(f.ChineseTextLabel);
  hide(f.ChinesePointLabel);
  hide(f.SenLine);
  hide(f.HornImage);
  hide(f.FlashImage);
  hide(f.NoteImage);
  hide(f.KeyImage);
  hide(f.SenNumLabel);
  hide(f.AllVoiceImage);
  hide(f.Label3);
  hide(f.AllChineseLabel);
  auto same_size = [](auto& array) {
    const double size = array[0].Font().size;
    for (auto& c : array)
      if (c.Index() >= 1) c.SetFontSize(size);
  };
  same_size(f.EnglishTextLabel);
  same_size(f.Text2);
  same_size(f.ChineseTextLabel);
  same_size(f.ChinesePointLabel);
  hide(f.AllWordTextLabel);
  hide(f.PictureClickLabel);
  hide(f.AllWordLine);
  const ui::Label& model = f.AllWordTextLabel[0];
  const auto sen_color = static_cast<ui::Color>(app_.state.view.SenColor);
  for (auto& w : f.AllWordTextLabel) {
    if (w.Index() < 1) continue;
    w.SetForeColor(model.ForeColor());
    w.SetFontSize(model.Font().size);
    w.SetBackStyle(1);
    w.SetBackColor(sen_color);
    w.SetBackStyle(0);
  }
}

// ---- Building the sentence elements --------------------------------------

void LessonStore::BuildSentences() {
  auto& L = app_.state.lesson;
  Log("BuildSentences");
  L.AllSenCount = 0;
  L.AllWordCount = 0;
  LessonHasPage = false;
  if (!form_) return;
  // The courseware picture by the page zoom.
  flash_icon_.clear();
  const double z = app_.state.display.PictureZoomIndex;
  const char* icon = z <= 1                   ? "Bitmap\\ico1.gif"
                     : (z >= 1.1 && z <= 1.3) ? "Bitmap\\ico2.gif"
                     : z >= 1.4               ? "Bitmap\\ico3.gif"
                                              : nullptr;
  if (icon) {
    const auto path = app_.folder.Resolve(icon);
    std::error_code ec;
    if (path && std::filesystem::is_regular_file(*path, ec)) flash_icon_ = path->string();
  }
  const auto records = CutRecords(L.LessonText);
  long k = 0;
  long i = 0;
  front_.clear();
  for (std::string_view record : records) BuildSentence(++i, record, k);
  form_->BringToFront(front_);
  front_.clear();
  // The key-sentence highlight in the text-area colour when it is off.
  auto& f = *form_;
  if (app_.state.mode.ShowLessonMode == 0 && app_.state.slots.TM[25] == "0") {
    const ui::Color area = f.AllWordTextPicture.BackColor();
    for (long j = 1; j <= L.AllWordCount; ++j) {
      ui::Label* w = f.AllWordTextLabel.Get(static_cast<int>(j));
      if (w && w->BackStyle() == 1) w->SetBackColor(area);
    }
  }
}

void LessonStore::BuildSentence(long i, std::string_view raw, long& k) {
  auto& st = app_.state;
  auto& L = st.lesson;
  auto& f = *form_;
  const int n = static_cast<int>(i);
  // 2. Elements beyond the highest made so far (LoadOnce keeps existing ones).
  ui::Label& basic = f.BasicLabel.LoadOnce(n);
  ui::Label& english = f.EnglishTextLabel.LoadOnce(n);
  ui::TextBox& box = f.Text2.LoadOnce(n);
  box.SetContextMenu(false);
  // The Chinese line's cover block first, so that the line stands in front
  // of it (a new element comes to the front of its container).
  f.ChinesePointLabel.LoadOnce(n);
  ui::Label& chinese = f.ChineseTextLabel.LoadOnce(n);
  f.SenLine.LoadOnce(n);
  ui::Image& horn = f.HornImage.LoadOnce(n);
  ui::Image& flash = f.FlashImage.LoadOnce(n);
  ui::Image& note = f.NoteImage.LoadOnce(n);
  ui::Image& key = f.KeyImage.LoadOnce(n);
  f.SenNumLabel.LoadOnce(n);
  f.AllVoiceImage.LoadOnce(n);
  f.Label3.LoadOnce(n);
  ui::Label& all_chinese = f.AllChineseLabel.LoadOnce(n);
  // 3. The courseware icon for the page zoom (a missing picture leaves the
  // one the icon had).
  if (!flash_icon_.empty()) flash.SetPicture(flash_icon_);
  // 4. The held record, fixed up.
  basic.SetCaption(FixUpRecord(raw));
  const std::string& record = basic.Caption();
  // 6. Passed in the scored dictation.
  if (Field(record, field::DictationPassed) == "1")
    f.WriteCountLabel.SetCaption(common::IntText(Count(f.WriteCountLabel) + 1));
  // 7, 8. The speaker.
  english.SetAutoSize(true);
  english.SetBackStyle(0);
  ui::Label& speaker = f.CharLabel.LoadOnce(n);
  const std::string_view name = Field(record, field::SpeakerName);
  speaker.SetCaption(name.empty() ? std::string() : std::string(name) + ":");
  SpeakerLabelWidth = std::max(SpeakerLabelWidth, speaker.Width());
  // 9 to 11. The plain English line.
  box.SetBackColor(f.AllWordTextPicture.BackColor());
  const std::string_view tokens = Field(record, field::EnglishTokens);
  const auto items = TokenItems(tokens);
  std::string line;
  for (std::string_view item : items) line += ItemDisplayText(item);
  english.SetCaption(line);
  english.SetVisible(true);
  box.SetVisible(true);
  box.SetText(line);
  // 12. One element per item.
  for (std::string_view item : items) BuildItem(++k, item);
  // 13. The separator, holding the record from its first "#" on.
  ++k;
  ui::Label& separator = f.AllWordTextLabel.LoadOnce(static_cast<int>(k));
  f.PictureClickLabel.LoadOnce(static_cast<int>(k));
  f.PictureClickLine.LoadOnce(static_cast<int>(k));
  f.AllWordLine.LoadOnce(static_cast<int>(k));
  separator.SetAutoSize(false);
  separator.SetCaption(std::string(AfterFirstField(record)));
  separator.SetWidth(15 * st.display.DpiRatio);
  L.AllWordCount = k;
  // 14. The key-sentence highlight over the sentence's words.
  if (st.mode.ShowLessonMode == 0 && HasKeyMarkAfterFirstField(record)) {
    ui::Label& model = f.AllWordTextLabel[0];
    model.SetBackStyle(1);
    model.SetBackColor(st.slots.TM[25] == "0" ? f.AllWordTextPicture.BackColor()
                                              : static_cast<ui::Color>(st.view.SenColor));
    model.SetBackStyle(0);
    for (long j = k - 1; j >= 1; --j) {
      ui::Label* w = f.AllWordTextLabel.Get(static_cast<int>(j));
      if (!w) break;
      w->SetBackStyle(1);
      if (BeginsWith(w->Caption(), '#')) break;
    }
  }
  // 15, 16. The Chinese lines and the recall view's sound icon.
  const std::string chinese_text(Field(record, field::ChineseText));
  chinese.SetCaption(chinese_text);
  chinese.SetVisible(true);
  all_chinese.SetCaption(chinese_text);
  horn.SetVisible(true);
  english.SetLeft(f.EnglishTextLabel[0].Left());
  box.SetLeft(f.Text2[0].Left());
  // 17. The note icon.
  front_.push_back(&note);
  note.SetVisible(!common::Trim(Field(record, field::SentenceNote)).empty());
  // 18.
  L.AllSenCount = i;
  // 19. The key icon while the whole text is shown.
  front_.push_back(&key);
  key.SetVisible(st.mode.ShowLessonMode == 0 && HasKeyMarkAnywhere(record));
}

void LessonStore::BuildItem(long k, std::string_view item) {
  auto& st = app_.state;
  auto& f = *form_;
  const int n = static_cast<int>(k);
  ui::Label& word = f.AllWordTextLabel.LoadOnce(n);
  ui::Label& region = f.PictureClickLabel.LoadOnce(n);
  ui::Line& region_line = f.PictureClickLine.LoadOnce(n);
  ui::Line& underline = f.AllWordLine.LoadOnce(n);
  word.SetAutoSize(true);
  region.SetAutoSize(false);
  region.SetCaption("");
  region.Move(0, 0);
  front_.push_back(&region);
  region_line.SetPoints(15, 15, 15, 15);
  const double z = st.display.PictureZoomIndex, r = st.display.DpiRatio;
  const WordItem parts = ParseWordItem(item);
  const Region stored = ReadClickRegion(parts.ClickRegion);
  if (stored.Left != 0 || stored.Top != 0 || stored.Width != 0 || stored.Height != 0)
    LessonHasPage = true;
  const PlacedRegion placed = ScaleRegion(stored, z, r);
  region.Move(placed.Left.value_or(region.Left()), placed.Top.value_or(region.Top()),
              placed.Width.value_or(region.Width()), placed.Height.value_or(region.Height()));
  const Underline u = ScaleUnderline(
      parts.RegionUnderline, {region.Left(), region.Top(), region.Width(), region.Height()}, z, r);
  region_line.SetPoints(u.X1, u.Y1, u.X2, u.Y2);
  if (IsWordItem(item) && IsNewWord(item))
    word.SetForeColor(static_cast<ui::Color>(st.view.WordColor));
  word.SetCaption(std::string(ItemDisplayText(item)));
  front_.push_back(&word);
  front_.push_back(&underline);
}

void LessonStore::MakeCurrent() {
  auto& st = app_.state;
  auto& L = st.lesson;
  if (!form_) return;
  auto& f = *form_;
  Run("SetVScroll", [this] { app_.layout.SetVScroll(); });
  st.sentence.f = L.CurrentSenIndex;
  const long count = Count(f.SenCountLabel);
  for (ui::CommandButton* b :
       {&f.SenNextCommand, &f.WordNextCommand, &f.WriteSenNextCommand, &f.WriteCommand[2]})
    b->SetEnabled(st.sentence.f != count);
  for (ui::CommandButton* b :
       {&f.SenBackCommand, &f.WriteSenBackCommand, &f.WordBackCommand, &f.WriteCommand[1]})
    b->SetEnabled(st.sentence.f != 1);
  // The per-word-position arrays, long enough for the longest sentence held.
  Log("GetLonggestSen");
  app_.layout.GetLonggestSen();
  const long longest = app_.layout.LongestSenSize;
  if (longest > f.SenWordLabel.UBound()) {
    for (int j = 1; j <= longest; ++j) {
      f.SenWordLabel.LoadOnce(j);
      f.RecordWordLabel.LoadOnce(j);
      f.ClickWordLabel.LoadOnce(j);
      f.ClickWordLine.LoadOnce(j);
      f.WriteWordLabel.LoadOnce(j);
      f.WriteWordLine.LoadOnce(j);
      f.CurrentWordSenLabel.LoadOnce(j);
      f.CurrentWordSenLine.LoadOnce(j);
      f.OrderLabel.LoadOnce(j);
      f.OrderLine.LoadOnce(j);
      f.BackLabel.LoadOnce(j);
      f.BackLine.LoadOnce(j);
      f.ShowClickLabel.LoadOnce(j);
    }
  }
  Log("GoToSentence");
  app_.sentence.GoToSentence();
  Log("SenPlaySound");
  app_.playback.SenPlaySound(!KeepVideoPaused());
  Log("ModeSelect");
  app_.modes.ModeSelect();
  const long passed = Count(f.WriteCountLabel);
  f.Label1[27].SetCaption(f.WriteCountLabel.Caption() + " / " + f.SenCountLabel.Caption());
  Run("PlaceProgressPanel", [this] { app_.layout.PlaceProgressPanel(); });
  if (f.IconImage.Exists(26))
    f.IconImage[26].SetLeft(f.ProgressPicture.Left() + f.ProgressPicture.Width() + 120);
  if (count > 0)
    f.WidthPicture.SetLeft(f.ProgressPicture.Width() * static_cast<double>(passed) /
                               static_cast<double>(count) -
                           f.WidthPicture.Width());
}

// ---- Finishing steps --------------------------------------------------------

void LessonStore::LessonEnd() {
  auto& st = app_.state;
  auto& L = st.lesson;
  // Nothing of an earlier lesson or an earlier text stays: without
  // sentences the lesson has no end, and a last record too short to hold
  // an end time ends the lesson at 0, as every reader of the record sees it.
  LastRecordHash3 = LastRecordHash4 = 0;
  const auto records = CutRecords(L.LessonText);
  if (records.empty()) {
    L.LessonEndBase = L.LessonEndSpan = 0;
    return;
  }
  const std::string_view last = records.back();
  const std::size_t h3 = SeparatorPos(last, 3), h4 = SeparatorPos(last, 4);
  if (h3 != std::string_view::npos && h4 != std::string_view::npos) {
    const std::size_t base = static_cast<std::size_t>(last.data() - L.LessonText.data());
    LastRecordHash3 = base + h3;
    LastRecordHash4 = base + h4;
  }
  const double end = EndTimeOf(last);
  if (app_.playback.BackupEngine()) {
    L.LessonEndSpan = (end - st.sentence.S1 / 1000) * 1000;
    L.LessonEndBase = st.sentence.S1;
  } else {
    L.LessonEndSpan = end - st.sentence.S1;
    L.LessonEndBase = st.sentence.S1;
  }
}

void LessonStore::Finish() {
  auto& st = app_.state;
  auto& L = st.lesson;
  const int mode = st.mode.ModeIndex;
  const bool notebook = L.CurrentBook == lookup::kNotebookCourse;
  // 8. Lesson end.
  Log("LessonEnd");
  LessonEnd();
  // 9. Recall covers.
  // A new lesson: no sentence of it was read by hovering yet.
  app_.reading.LastHoverSentence = 0;
  if (st.mode.ClickMode == 1) Run("PointChinese", [this] { app_.reading.PointChinese(); });
  if (st.mode.ClickMode == 2) Run("PointEnglish", [this] { app_.reading.PointEnglish(); });
  if (st.mode.ClickMode == 3)
    Run("PointEnglishChinese", [this] { app_.reading.PointEnglishChinese(); });
  // 10. Dictation box and video mode.
  if (form_) form_->WriteText.SetText("");
  if (mode == 5) {
    Run("StopReadTimer", [this] { app_.playback.ReadTimer.SetEnabled(false); });
    if (!KeepVideoPaused()) Run("StartVideoTimer", [this] { app_.video.StartVideoTimer(); });
    if (form_) {
      form_->VideoReadCommand.SetVisible(true);
      form_->VideoPauseCommand.SetVisible(false);
    }
    Log("VoiceSetPosition");
    app_.playback.VoiceSetPosition();
    if (!KeepVideoPaused())
      Run("VideoReadCommand", [this] { app_.video.VideoReadCommand_Click(); });
  }
  // 11. Video strip, current word, header; sentence numbers of the full text.
  Run("SetPos", app_.layout.calls.SetPos);
  Run("GetWord", [this] { app_.words.GetWord(); });
  Run("UpdateWordNavButtons", steps.UpdateWordNavButtons);
  Run("PlaceAllWordHeaderIcon", [this] { app_.layout.PlaceAllWordHeaderIcon(); });
  // The backup engine's floating video window, at the window's right.
  if (form_) form_->Picture13.Move(form_->Width() - form_->Picture13.Width() - 700, 2175);
  if (ui::MenuItem* show_index = Menu("ShowIndex"); show_index && show_index->Enabled() && form_) {
    const bool numbers = show_index->Caption() == "隐藏句子序号";
    for (long i = 1; i <= L.AllSenCount; ++i) {
      if (ui::Label* num = form_->SenNumLabel.Get(static_cast<int>(i))) num->SetVisible(numbers);
      if (ui::Image* voice = form_->AllVoiceImage.Get(static_cast<int>(i)))
        voice->SetVisible(!numbers);
    }
  }
  // 12. Word and notebook buttons and items.
  Run("SetCurrentNext", app_.modes.calls.SetCurrentNext);
  Run("SetNoteVideo", [this] { app_.video.SetNoteVideo(); });
  const std::string to_note = notebook ? "将当前句从笔记本中删除" : "将当前句导入笔记本";
  if (ui::MenuItem* m = Menu("ToNote")) m->SetCaption(to_note);
  if (ui::MenuItem* m = Menu("WordSetNote")) m->SetCaption(to_note);
  if (ui::MenuItem* m = Menu("SelectNote")) m->SetEnabled(!notebook);
  if (ui::MenuItem* m = Menu("irk", 0)) m->SetVisible(notebook);
  // 13. High-water marks.
  L.LastWordCount = std::max(L.LastWordCount, L.AllWordCount);
  L.LastSenCount = std::max(L.LastSenCount, L.AllSenCount);
  // 14. Deferred actions.
  Run("StartTimer25_5", [this] { app_.video.Timer25_5.SetEnabled(true); });
  if (mode == 4) Run("StartTimer18", steps.StartTimer18);
  // 15. First full-text row.
  if (form_ && L.AllSenCount >= 1 && form_->AllWordTextLabel.Exists(1)) {
    auto& f = *form_;
    const ui::Label& first = f.AllWordTextLabel[1];
    ui::Image& voice = f.AllVoiceImage[1];
    const ui::Twips top = first.Top() + first.Height() / 2 - voice.Height() / 2 - 15;
    voice.SetTop(top);
    f.HornImage[1].SetTop(top);
    f.SenNumLabel[1].Move(f.SenNumLabel[0].Left() - 75, top - 15);
  }
  // 16. Word list.
  Run("LoadWordList", [this] { app_.reading.list.LoadWordList(); });
  Run("ListMode", [this] { app_.reading.list.ListMode(); });
  // 17. Word browsing opens the sentence paused.
  if (mode == 6) {
    if (form_ && form_->Text1.Exists(3)) {
      form_->Text1[3].SetText("");
      form_->Text1[3].SetFocus();
    }
    Log("CloseTimer");
    app_.playback.CloseTimer();
    Log("VoicePause");
    app_.playback.VoicePause();
    Run("StartTimer19", [this] { app_.playback.StartTimer19(); });
  }
  // 18. Word list hover.
  Run("ResetWordListHover", [this] { app_.state.word.ListHoverIndex = 0; });
  // 19. Video size.
  st.view.VideoSizeIndex =
      IsVideoCourse(L.CurrentBook, L.LessonIndex) ? st.view.CurrentVideoSize : 1;
  // 20. Window size, video-size menu, course tree.
  auto size_window = [&] {
    if (mode == 12) return;
    if (st.display.WindowsMode == "1")
      Run("MaxCommand", [this] { app_.layout.MaxCommand_Click(); });
    else
      Run("WinSize", [this] { app_.layout.WinSize(); });
  };
  size_window();
  {
    ui::MenuItem* larger = app_.video.Form4Item("VideoSize", 0);
    ui::MenuItem* smaller = app_.video.Form4Item("VideoSize", 1);
    if (larger && smaller && st.view.VideoSizeIndex == 1) {
      smaller->SetEnabled(false);
      larger->SetEnabled(true);
    } else if (larger && smaller && st.view.VideoSizeIndex == 4) {
      larger->SetEnabled(false);
      smaller->SetEnabled(true);
    }
  }
  if (!notebook) {
    Run("SetTreeView", [this] { app_.catalogue.SetTreeView(); });
  } else {
    Run("SetNoteTreeView", [this] { app_.catalogue.SetNoteTreeView(); });
    size_window();
  }
  // 21. Video layout.
  Run("SetOptionPicture", [this] { app_.layout.SetOptionPicture(); });
  Run("SetMovieSize", [this] { app_.video.SetMovieSize(); });
  if (ui::MenuItem* full = Menu("AllScreen"); mode == 5 && full && full->Caption() == "退出全屏") {
    Run("AllScr", [this] { app_.video.AllScr(); });
    Run("xdp", [this] { app_.video.xdp(); });
  }
  Run("SetMovieSize", [this] { app_.video.SetMovieSize(); });
  if (notebook) Run("SetNoteTreeView", [this] { app_.catalogue.SetNoteTreeView(); });
  // 22. Full-screen recheck, ordering panel, listen-and-pick tip.
  Run("StartTimer25_23", [this] { app_.video.Timer25_23.SetEnabled(true); });
  app_.ordering.PlaceUnderTiles();
  Run("ClickText", steps.ClickText);
  // 23. Page regions and the page picture.
  PageRegions();
  // 24. The full-text settings menu: "辅助功能" (the sentence-time panel,
  // sentence deletion and merges without a question) is hidden at every
  // load; the tools of the learner's own courses show only for them.
  const bool ownCourse = app_.state.lesson.CurrentBook.find("自建") != std::string::npos;
  if (ui::MenuItem* m = Menu("ytg", 4)) m->SetVisible(false);
  if (ui::MenuItem* m = Menu("ytg", 5)) m->SetVisible(true);
  if (ui::MenuItem* m = Menu("ytg", 6)) m->SetVisible(true);
  for (int i = 7; i <= 12; ++i)
    if (ui::MenuItem* m = Menu("ytg", i)) m->SetVisible(ownCourse);
  // 25. Courseware icons.
  Run("vdm", steps.vdm);
  // 26. Mode tabs.
  app_.modes.PlaceModeTabs();
  // 27. Panels.
  Run("dmc", [this] { app_.layout.dmc(); });
  Run("cvl", [this] { app_.layout.cvl(); });
  // 28. The courseware hint, in lesson 1 only, beside the icon of sentence 2
  // on the page picture (where both lie). A lesson 1 without courseware on
  // that sentence has no icon for the hint to point at, so it stays hidden.
  if (form_ && form_->Label1.Exists(276)) {
    ui::Label& hint = form_->Label1[276];
    const ui::Image* icon = form_->FlashImage.Get(2);
    if (L.LessonIndex == 1 && icon && icon->Visible()) {
      hint.Move(icon->Left() + icon->Width() + 75,
                icon->Top() + icon->Height() / 2 - hint.Height() / 2);
      hint.SetVisible(true);
      hint.ZOrder(0);
    } else {
      hint.SetVisible(false);
    }
  }
  // 29. The word menu's phrase split.
  if (ui::MenuItem* m = Menu("CutThisWord")) m->SetVisible(true);
}

void LessonStore::PageRegions() {
  Log("PageRegions");
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const long count = st.lesson.AllWordCount;
  // 1. Every region and region line hidden.
  for (auto& c : f.PictureClickLabel)
    if (c.Index() >= 1) c.SetVisible(false);
  for (auto& c : f.PictureClickLine)
    if (c.Index() >= 1) c.SetVisible(false);
  // 2. Regions of words that begin with a letter, on a page of the
  // lesson's own (a lesson without one has no places on it).
  for (long k = 1; LessonHasPage && k <= count; ++k) {
    const ui::Label* w = f.AllWordTextLabel.Get(static_cast<int>(k));
    ui::Label* region = f.PictureClickLabel.Get(static_cast<int>(k));
    if (w && region && BeginsWithLetter(w->Caption())) region->SetVisible(true);
  }
  // 3. The underline of sentence f.
  long seen = 0;
  for (long k = 1; k <= count; ++k) {
    const ui::Label* w = f.AllWordTextLabel.Get(static_cast<int>(k));
    if (!w || !BeginsWith(w->Caption(), '#') || ++seen != st.sentence.f) continue;
    for (long j = k - 1; j >= 1; --j) {
      const int n = static_cast<int>(j);
      if (ui::Line* line = f.AllWordLine.Get(n)) line->SetVisible(true);
      const ui::Label* region = f.PictureClickLabel.Get(n);
      if (ui::Line* pline = f.PictureClickLine.Get(n); pline && region && region->Visible())
        pline->SetVisible(true);
      const ui::Label* label = f.AllWordTextLabel.Get(n);
      if (!label || BeginsWith(label->Caption(), '#')) break;
    }
    break;
  }
  // 4. The lesson's own page for the zoom, or none.
  app_.layout.ShowLessonPage();
  // 5. The region editor's panel: its progress, the lesson's word count and
  // the font size of its chosen word's region.
  app_.authoring.RefreshRegionPanel();
}

double RegionFontSize(const ui::Label& region) {
  const ui::TextMetrics& metrics = region.form().desktop().metrics();
  ui::Font font = region.Font();
  if (!(region.Height() > 0)) return font.size;
  // A font's line does not grow quite in step with its size (the screen's
  // fonts are fitted to whole pixels), so the size found from the label's
  // own font is measured again, twice, to come to the region's height.
  for (int step = 0; step < 3; ++step) {
    const double line = metrics.Measure(font, "A", 0).height;
    if (!(line > 0)) break;
    const double size = std::max(1.0, std::round(font.size * region.Height() / line * 10) / 10);
    if (size == font.size) break;
    font.size = size;
  }
  return font.size;
}

void FitRegionToWord(ui::Label& region, const std::string& word, double size) {
  region.SetFontSize(size);
  region.SetCaption(word);
  region.SetAutoSize(true);
  region.SetAutoSize(false);
  region.SetCaption("");
}

void ShowRegionFontSize(app::MainForm& f, long k) {
  ui::Label* field = f.Label1.Get(271);
  const ui::Label* region = k >= 1 ? f.PictureClickLabel.Get(static_cast<int>(k)) : nullptr;
  const ui::Label* model = f.PictureClickLabel.Get(0);
  if (field && (region || model))
    field->SetCaption(common::NumberText(region ? RegionFontSize(*region) : model->Font().size));
}

// ---- Saving and reloading ---------------------------------------------------

std::string LessonStore::Record(long shown) const {
  if (!form_) return {};
  const ui::Label* basic = form_->BasicLabel.Get(static_cast<int>(shown));
  return (basic && shown >= 1 && shown <= app_.state.lesson.AllSenCount) ? basic->Caption()
                                                                         : std::string();
}

bool LessonStore::ReadWordRecord() {
  auto& w = app_.state.word;
  w.RecordHeadword.clear();
  w.RecordItem.clear();
  w.RecordItemStart = 0;
  const std::string record = Record(app_.state.sentence.f);
  const auto items = lesson::TokenItems(lesson::Field(record, 0));
  if (w.SenWordPos < 1 || w.SenWordPos > static_cast<long>(items.size())) return false;
  const std::string_view item = items[static_cast<std::size_t>(w.SenWordPos - 1)];
  w.RecordItem = std::string(item);
  // The "^" in front of the item (a field without a leading "^" has its
  // first item at the very start).
  const std::size_t at = static_cast<std::size_t>(item.data() - record.data());
  w.RecordItemStart = at > 0 ? at - 1 : 0;
  w.RecordHeadword = std::string(lesson::Subfield(item, 1));
  return true;
}

bool LessonStore::SetRecord(long shown, const std::string& record) {
  if (!form_ || shown < 1 || shown > app_.state.lesson.AllSenCount) return false;
  long full = 0;
  if (app_.state.mode.ShowLessonMode == 1) {
    // Both copies change, or neither.
    if (shown >= static_cast<long>(key_map_.size())) return false;
    full = key_map_[static_cast<std::size_t>(shown)];
    if (full < 1 || full > full_count_) return false;
  }
  form_->BasicLabel[static_cast<int>(shown)].SetCaption(record);
  if (full > 0) form_->Label2[static_cast<int>(full)].SetCaption(record);
  return true;
}

bool LessonStore::HeldRecordsCoverTheLesson() const {
  const auto& st = app_.state;
  if (st.mode.ShowLessonMode == 0) return full_count_ == 0;  // the shown records are all
  // Key sentences only: the full list is there and every shown record has
  // its place in it.
  if (full_count_ < 1 || key_map_.size() != static_cast<std::size_t>(st.lesson.AllSenCount) + 1)
    return false;
  for (std::size_t i = 1; i < key_map_.size(); ++i)
    if (key_map_[i] < 1 || key_map_[i] > full_count_) return false;
  return true;
}

void LessonStore::TellSaveFailure(std::string_view lost) {
  if (!save_failure_told_) Notice(common::SaveFailureNotice(lost, failed_write_));
}

bool LessonStore::SaveDataOrTell() {
  if (SaveData()) return true;
  TellSaveFailure("课文文件没有保存成功，刚才的修改只在本次打开时有效。");
  return false;
}

long LessonStore::FullPlace(long shown) const {
  if (!form_ || shown < 1 || shown > app_.state.lesson.AllSenCount) return 0;
  if (app_.state.mode.ShowLessonMode == 0) return full_count_ == 0 ? shown : 0;
  if (shown >= static_cast<long>(key_map_.size())) return 0;
  const long full = key_map_[static_cast<std::size_t>(shown)];
  return full >= 1 && full <= full_count_ ? full : 0;
}

std::vector<std::string> LessonStore::FullRecords() const {
  std::vector<std::string> records;
  if (!form_) return records;
  if (app_.state.mode.ShowLessonMode == 0) {
    for (long i = 1; i <= app_.state.lesson.AllSenCount; ++i) records.push_back(Record(i));
  } else {
    for (long i = 1; i <= full_count_; ++i)
      records.push_back(form_->Label2[static_cast<int>(i)].Caption());
  }
  return records;
}

bool LessonStore::WriteLesson(const std::vector<std::string>& records) {
  auto& L = app_.state.lesson;
  save_failure_told_ = false;
  failed_write_.clear();
  // Only the lesson that was loaded, and only one that was read.
  if (!form_ || L.LoadedBook.empty() || !LessonReadable || file_deleted_) return false;
  if (!HeldRecordsCoverTheLesson()) {
    // Writing what is held would drop sentences of the lesson.
    Notice("当前显示的句子与课文不一致，课文没有保存。请重新打开本课后再修改。");
    save_failure_told_ = true;
    return false;
  }
  const std::string text = JoinRecords(records);
  const auto path = app_.folder.Resolve("Book\\" + L.LoadedBook + "\\" +
                                        common::IntText(L.LoadedLessonIndex) + ".dat");
  if (!path) return false;
  if (file_stamp_.known && !(StampOf(*path) == file_stamp_)) {
    // Written by someone else since it was read (or last saved here): the
    // records held are older than the file, and would put it back.
    Notice("课文文件已被改写，刚才的修改没有保存，以免覆盖新的内容。请重新打开本课后再修改。");
    save_failure_told_ = true;
    return false;
  }
  L.LessonText = text;
  form_->LessonRichTextBox.SetText(text);
  if (!common::SaveDocument(app_.folder, *path, text, failed_write_)) return false;
  file_stamp_ = StampOf(*path);
  return true;
}

LessonStore::FileStamp LessonStore::StampOf(const std::filesystem::path& path) {
  std::error_code ec;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(path, ec);
  if (ec) return FileStamp{};
  stamp.time = std::filesystem::last_write_time(path, ec);
  if (ec) return FileStamp{};
  stamp.known = true;
  return stamp;
}

bool LessonStore::SaveData() { return WriteLesson(FullRecords()); }

bool LessonStore::ReplaceRecords(long first, long remove, const std::vector<std::string>& with) {
  // A note being typed goes into the records first: written after the
  // reload, it would bring the records as they were back into the file.
  app_.lookup.notes.FlushNote();
  std::vector<std::string> records = FullRecords();
  const long count = static_cast<long>(records.size());
  if (first < 1 || remove < 0 || first - 1 + remove > count) return false;
  const auto at = records.begin() + (first - 1);
  records.erase(at, at + remove);
  records.insert(records.begin() + (first - 1), with.begin(), with.end());
  return WriteLesson(records);
}

void LessonStore::LetGoOfLoadedLesson() {
  app_.lookup.notes.FlushNote();
  app_.timing.LessonLeaving();
}

bool LessonStore::DeleteLoadedLessonFile() {
  const auto& L = app_.state.lesson;
  if (L.LoadedBook.empty() || L.LoadedLessonIndex < 1) return false;
  const auto path = app_.folder.Resolve("Book\\" + L.LoadedBook + "\\" +
                                        common::IntText(L.LoadedLessonIndex) + ".dat");
  if (!path) return false;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(*path, ec)) &&
      !std::filesystem::remove(*path, ec))
    return false;
  file_deleted_ = true;
  return true;
}

bool LessonStore::Holds(const std::string& book, long lesson) const {
  const auto& L = app_.state.lesson;
  return !book.empty() && L.LoadedBook == book && L.LoadedLessonIndex == lesson && LessonReadable &&
         !file_deleted_;
}

void LessonStore::LoadData() {
  if (LoadStandIn) {
    // The stand-in's load always goes ahead.
    if (whole_text_) ShowWholeText();
    LoadStandIn();
    return;
  }
  Log("LoadData");
  // The loader filters the key sentences again itself when they are shown.
  msx();
}

void LessonStore::LoadWholeText() {
  common::RaisedFlag whole(whole_text_);
  LoadData();
}

void LessonStore::ShowWholeText() {
  app_.state.mode.ShowLessonMode = 0;
  for (const char* name : {"SetKeySen", "SetSenColor", "WordSetSen", "ShowKeySen"})
    if (ui::MenuItem* m = Menu(name)) m->SetEnabled(true);
  if (ui::MenuItem* m = Menu("WebListWord", 3)) m->SetEnabled(true);
  if (ui::MenuItem* m = Menu("ShowTextMode", 0)) m->SetChecked(true);
  if (ui::MenuItem* m = Menu("ShowTextMode", 1)) m->SetChecked(false);
}

bool LessonStore::KeepVideoPaused() const {
  return keep_video_paused_ && app_.state.mode.ModeIndex == 5;
}

void LessonStore::ReloadAtZoom() {
  common::RaisedFlag zoom(reloading_at_zoom_);
  msx();
}

void LessonStore::LoadDataPaused() {
  common::RaisedFlag paused(keep_video_paused_);
  LoadData();
}

LessonStore::LessonStore(app::App& app) : app_(app) {}

bool LessonStore::ShowKeySen() {
  auto& st = app_.state;
  auto& L = st.lesson;
  if (!form_) return false;
  Log("ShowKeySen");
  // A note being typed is written by the numbering it was typed in.
  app_.lookup.notes.FlushNote();
  // Every record of the lesson, as held now.
  std::vector<std::string> all;
  if (st.mode.ShowLessonMode == 1 && full_count_ > 0) {
    for (long i = 1; i <= full_count_; ++i)
      all.push_back(form_->Label2[static_cast<int>(i)].Caption());
  } else {
    for (long i = 1; i <= L.AllSenCount; ++i) all.push_back(Record(i));
  }
  std::vector<std::string> keys;
  std::vector<long> map{0};
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!HasFinalKeyMark(all[i])) continue;
    keys.push_back(all[i]);
    map.push_back(static_cast<long>(i + 1));
  }
  if (keys.empty()) {
    Notice(
        "当前课文中没有重点句，系统将自动切换回“显示全文”模式，请用Crtl+鼠标点击设置重点句，"
        "然后再选择“只显示重点句”模式");
    // The lesson shown is the whole one; the menus follow 300 ms later.
    st.mode.ShowLessonMode = 0;
    key_map_.assign(1, 0);
    full_count_ = 0;
    app_.reading.Timer25_22.SetEnabled(true);
    return false;
  }
  if (ui::MenuItem* m = Menu("ShowTextMode", 1)) m->SetChecked(true);
  if (ui::MenuItem* m = Menu("ShowTextMode", 0)) m->SetChecked(false);
  for (const char* name : {"SetKeySen", "SetSenColor", "WordSetSen"})
    if (ui::MenuItem* m = Menu(name)) m->SetEnabled(false);
  if (ui::MenuItem* m = Menu("WebListWord", 3)) m->SetEnabled(false);
  for (std::size_t i = 0; i < all.size(); ++i)
    form_->Label2.LoadOnce(static_cast<int>(i + 1)).SetCaption(all[i]);
  full_count_ = static_cast<long>(all.size());
  key_map_ = std::move(map);
  st.mode.ShowLessonMode = 1;
  // The views are rebuilt from the key sentences alone.
  L.LessonText = JoinRecords(keys);
  CurrentKeyMode = -1;
  msx();
  CurrentKeyMode = 0;
  return true;
}

void LessonStore::ShowAllSen() {
  // Every edit made in the key view has been saved by its writer, so the
  // whole text comes back from the file.
  auto& st = app_.state;
  // A note being typed is written by the numbering it was typed in.
  app_.lookup.notes.FlushNote();
  // The learner stays on the sentence shown, at its place in the whole text.
  if (const long full = FullPlace(st.sentence.f); full > 0) st.lesson.CurrentSenIndex = full;
  st.mode.ShowLessonMode = 0;
  key_map_.assign(1, 0);
  full_count_ = 0;
  for (const char* name : {"SetKeySen", "SetSenColor", "WordSetSen"})
    if (ui::MenuItem* m = Menu(name)) m->SetEnabled(true);
  if (ui::MenuItem* m = Menu("WebListWord", 3)) m->SetEnabled(true);
  msx();
  // Without the highlight the key sentences lie on the text area's colour,
  // as do labels made later from the template.
  if (form_ && st.slots.TM[25] == "0")
    form_->AllWordTextLabel[0].SetBackColor(form_->AllWordTextPicture.BackColor());
}

}  // namespace lesson
