#include "sentence/sentence.h"

#include <algorithm>
#include <cctype>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "layout/layout.h"
#include "lesson/format.h"
#include "platform/media/media_player.h"
#include "sentence/pause_interval.h"

namespace sentence {

namespace {

constexpr ui::Color kDoneColor = 11947009;  // RGB(1, 76, 182): sentences done

}  // namespace

void Sentence::GoToSentence() {
  auto& st = app_.state;
  auto& s = st.sentence;
  // Another sentence in place of the one shown: what plays of that one
  // stops before anything of the new one starts. The video's continuous
  // play runs on through the sentences.
  if (s.f != shown_ && !app_.video.VideoTimer.Enabled()) app_.playback.LeaveSentence();
  // A note typed for the sentence that was current is written there first.
  app_.lookup.notes.FlushNote();
  // A player somebody turned down to 0 is heard again (the backup engine's
  // devices keep their volumes).
  if (!app_.playback.BackupEngine()) {
    for (platform::MediaPlayer* player : {app_.playback.LessonPlayer, app_.playback.WordPlayer})
      if (player && player->Volume() == 0) player->SetVolume(100);
  }
  st.speech.PickReadSen = false;
  st.keys.WordStepHeld = false;
  st.word.PickedWordIndex = 0;
  // The fill-in's delete button serves only an answer box with text in it.
  if (form_)
    if (ui::CommandButton* erase = form_->Command7.Get(2))
      erase->SetEnabled(!form_->CurrentWordWriteText.Text().empty());
  const long count = st.lesson.AllSenCount;
  if (form_) {
    // The strip of the video mode shows sentences 1 to f as done, as the
    // caller left f.
    for (long i = 1; i <= count; ++i)
      if (form_->Label3.Exists(static_cast<int>(i)) && form_->Label3.Exists(0))
        form_->Label3[static_cast<int>(i)].SetBackColor(form_->Label3[0].BackColor());
    for (long i = 1; i <= count; ++i) {
      if (form_->Label3.Exists(static_cast<int>(i)))
        form_->Label3[static_cast<int>(i)].SetBackColor(kDoneColor);
      if (i == s.f) break;
    }
  }
  st.word.LastWord.clear();
  st.word.LastBack.clear();
  // An empty lesson has no current sentence.
  if (count < 1) {
    s.f = shown_ = 0;
    // Nothing of an earlier lesson stays in the sentence-study panel.
    if (form_) {
      form_->SenEnglishTextLabel.SetCaption("");
      form_->SenChineseLabel.SetCaption("");
      if (ui::Label* counter = form_->Label1.Get(9)) counter->SetCaption("0 / 0");
      app_.lookup.notes.ShowCurrent();
      form_->NoneNotePicture.SetVisible(false);
      for (ui::Label* line : {&form_->WriteWordChineseLabel, &form_->ClickWordChineseLabel,
                              &form_->VoiceChineseTextLabel, &form_->WriteSenChineseLabel,
                              &form_->WriteSenEnglishLabel, form_->Label1.Get(69),
                              &form_->VoiceEnglishTextLabel, &form_->MiniChineseTextLabel})
        if (line) line->SetCaption("");
      for (int other : {83, 10, 43, 71, 20})
        if (ui::Label* l = form_->Label1.Get(other)) l->SetCaption("0 / 0");
      // Nor its Chinese lines and their covers in any view.
      for (int i : {114, 115, 116, 117, 118, 119, 120, 121, 122, 151})
        if (ui::Label* l = form_->Label1.Get(i)) {
          l->SetCaption("");
          l->SetVisible(false);
        }
      form_->RichTextBox2.SetText("");
      for (int box : {0, 1})
        if (ui::TextBox* t = form_->Text1.Get(box)) t->SetText("");
      s.StoredStartTime.clear();
      s.StoredEndTime.clear();
      ClearSentenceWords();
      // No sentence to go back or on to.
      SetNavigationButtons();
      PlaceSentenceButtons();
    }
    SetMergeItems();
    return;
  }
  // A sentence outside the lesson: the first one.
  if (s.f < 1 || s.f > count) s.f = 1;
  shown_ = s.f;
  st.lesson.CurrentSenIndex = s.f;
  if (!form_ || !form_->BasicLabel.Exists(static_cast<int>(s.f))) return;
  for (long i = 1; i <= count; ++i)
    if (form_->SenLine.Exists(static_cast<int>(i)))
      form_->SenLine[static_cast<int>(i)].SetVisible(i == s.f);

  const std::string& record = form_->BasicLabel[static_cast<int>(s.f)].Caption();
  const double start = lesson::StartTimeOf(record), end = lesson::EndTimeOf(record);
  const bool backup = app_.playback.BackupEngine();
  s.S1 = backup ? start * 1000 : start;
  s.S2 = backup ? end * 1000 : end;
  s.S3 = std::string(lesson::Field(record, lesson::field::SentenceNote));
  s.S4 = std::string(lesson::Field(record, lesson::field::DictationPassed));

  // The separator that closes the sentence before f.
  SentenceLabelBase = 0;
  long seen = 0;
  for (long k = 1; k <= st.lesson.AllWordCount && seen < s.f - 1; ++k) {
    const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
    if (label && label->Caption().rfind('#', 0) == 0 && ++seen == s.f - 1) SentenceLabelBase = k;
  }

  // A notebook sentence plays the media of the lesson it came from.
  if (st.lesson.CurrentBook == "我的笔记本") OpenNoteMedia(record);
  if (form_->EnglishTextLabel.Exists(static_cast<int>(s.f)))
    form_->SenEnglishTextLabel.SetCaption(form_->EnglishTextLabel[static_cast<int>(s.f)].Caption());
  BuildSentenceWords();
  CopySentenceTexts();
  // Every view's lines under its rows, as the relayout stacks them.
  app_.layout.StackSentenceViews();
  ShowSentenceText();
  ResetExerciseTallies();
  UnderlineSentence();
  // The word dictation's answer box back before the first word.
  st.word.DictationWordIndex = 0;
  form_->WriteWordText.SetVisible(true);
  if (FindNextWrite) FindNextWrite();
  // Each text view follows the sentence unless it is the one the learner
  // is reading.
  if (st.mode.ModeIndex != 3) app_.layout.ScrollRecallToSentence();
  if (st.mode.ModeIndex != 1) app_.layout.AllSen();
  SetNavigationButtons();
  // The word dictation starts its words afresh: "填写" fills, "删除" has
  // nothing to delete yet.
  if (ui::CommandButton* fill = form_->WriteCommand.Get(5)) fill->SetEnabled(true);
  if (ui::CommandButton* erase = form_->WriteCommand.Get(6)) erase->SetEnabled(false);
  PlaceSentenceButtons();
  ResetViewsBeforeChinese();
  ApplyChineseLines();
  ResetViewsAfterChinese();
  // The end-of-lesson buttons by the end-of-lesson switch.
  app_.catalogue.CommandCaption();
  ResetSentenceDictation();
  SetPauseTimers();
  PlaceClosingTips();
  SetMergeItems();
  // The video mode's subtitle bars show the new sentence.
  if (st.mode.ModeIndex == 5) app_.video.xdp();
  // The sentence editor holds the sentence, ready when it is opened.
  app_.editors.SentenceBecameCurrent();
  // Real-voice timing window: it shows the sentence its stores write.
  app_.timing.SentenceBecameCurrent();
  if (ui::Shape* frame = form_->ModeShape.Get(31)) frame->SetVisible(false);
  app_.ordering.OrderRes();
  st.word.OrderAccuracy = 0;
  app_.listenPick.SentenceChanged();
  if (st.mode.ModeIndex == 8 && ClickModeRest) ClickModeRest();
  PlaceListenAndPickTip();
  // Without automatic hints the word under the word dictation's spelling
  // box becomes the look-up word a moment later.
  if (st.mode.ModeIndex == 4 && common::Val(st.reading.AutoCueMode) == 0)
    app_.words.Timer25_9.SetEnabled(true);
}

namespace {

// A course name that names one folder inside Sound: no separator, no way
// up, no control character.
bool SafeCourseName(std::string_view course) {
  if (course.empty() || course.find("..") != std::string_view::npos) return false;
  for (unsigned char c : course)
    if (c == '\\' || c == '/' || c < 0x20 || c == 0x7f) return false;
  return true;
}

// A lesson number: a positive whole number of a few digits.
long LessonNumber(std::string_view text) {
  if (text.empty() || text.size() > 6) return 0;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void Sentence::OpenNoteMedia(const std::string& record) {
  auto& st = app_.state;
  auto& note = st.note;
  const auto source = lesson::ReadNoteSource(record);
  const long n = source ? LessonNumber(source->Lesson) : 0;
  if (!source || n < 1 || !SafeCourseName(source->Course)) {
    // No source to play from: the media of another lesson must not play
    // under this sentence's times.
    app_.playback.VoiceClose();
    st.lesson.GetCurrentPath.clear();
    note.LastSen.clear();
    return;
  }
  note.NoteCurrentBook = source->Course;
  app_.downloads.DownLoadNote();
  note.NoteLessonIndex = n;
  const std::string key = source->Course + source->Lesson;
  if (key != note.LastSen) {
    app_.playback.NoteVoiceSet();
    const std::string rel = app_.lesson.MediaFileFor(source->Course, n);
    st.lesson.GetCurrentPath = app_.lesson.MediaPathFor(source->Course, n);
    app_.playback.VoiceOpen();
    const bool exists = !rel.empty() && app_.folder.Exists(rel);
    const bool video = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".wmv") == 0;
    std::string message;
    if (!exists && video && n > 1) {
      if (source->Course.rfind("老友记", 0) == 0) {
        const std::string title = app_.lesson.steps.NodeText
                                      ? app_.lesson.steps.NodeText(st.lesson.NodeIndex)
                                      : std::string();
        message = "当前课程“" + source->Course + " " + title +
                  "”没有安装语音文件，请下载并安装本课程的真人语音包，安装后即可使用真人语音朗读。";
      } else {
        message =
            "本课没有安装相对应的语音文件，请下载并安装本册的语音包，安装后即可使用真人语音朗读。";
      }
    } else if (!exists && !video && source->Course.find("自建") == std::string::npos) {
      message = "本句没有安装相对应的语音文件，请下载离线语音包，安装后本句即可使用真人发音。";
    }
    // Once per change of source, missing or not.
    note.LastSen = key;
    if (!message.empty() && app_.dialogs) app_.dialogs->Notice(message);
  }
  // The source's video and course tree follow a sentence picked in a text
  // view, not a word picked in the lesson word list.
  if (st.word.ClickSource == 1) {
    app_.video.SetNoteVideo();
    app_.catalogue.SetNoteTreeView();
  }
}

void Sentence::PlaceClosingTips() {
  auto& F = *form_;
  // The word-browse counter repeats the fill-in one.
  if (ui::Label* browse = F.Label1.Get(147))
    if (const ui::Label* fill = F.Label1.Get(49)) browse->SetCaption(fill->Caption());
  // The word dictation's prompt and its first-use tips under the
  // sentence-study Chinese line, the sentence dictation's under its typing
  // box.
  app_.layout.PlaceDictationPrompts();
}

void Sentence::PlaceListenAndPickTip() {
  auto& F = *form_;
  const double r = app_.state.display.DpiRatio;
  if (ui::PictureBox* tip = F.Picture7.Get(57)) {
    tip->SetTop(F.ClickWordChineseLabel.Top() + F.ClickWordChineseLabel.Height() + 150 * r);
    tip->SetVisible(false);
  }
}

namespace {

// A word begins with a letter, lower-cased "a" to "z".
bool IsWordCaption(const std::string& caption) {
  if (caption.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(caption.front());
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Label i right of label i - 1 of its row; past `margin` a label ending
// in a letter starts a new row at the left of label 1, `gap` below.
void FollowInRow(ui::ControlArray<ui::Label>& row, int i, double margin, double gap) {
  ui::Label& w = row[i];
  const ui::Label& prev = row[i - 1];
  w.Move(prev.Left() + prev.Width(), prev.Top());
  if (w.Left() + w.Width() > margin && common::EndsWithLetter(w.Caption()))
    w.Move(row[1].Left(), prev.Top() + prev.Height() + gap);
}

// A line along the bottom edge of a label.
void LayUnder(ui::Line& line, const ui::Label& label) {
  const ui::Twips y = label.Top() + label.Height();
  line.SetPoints(label.Left(), y, label.Left() + label.Width(), y);
}

template <class T>
void HideFrom(ui::ControlArray<T>& a, int from) {
  for (auto& c : a)
    if (c.Index() >= from) c.SetVisible(false);
}

}  // namespace

void Sentence::ClearSentenceWords() {
  if (!form_) return;
  auto& F = *form_;
  HideFrom(F.SenWordLabel, 1);
  HideFrom(F.RecordWordLabel, 1);
  HideFrom(F.ClickWordLabel, 1);
  HideFrom(F.ClickWordLine, 1);
  HideFrom(F.WriteWordLabel, 1);
  HideFrom(F.WriteWordLine, 1);
  HideFrom(F.CurrentWordSenLabel, 1);
  HideFrom(F.CurrentWordSenLine, 1);
  HideFrom(F.OrderLabel, 1);
  HideFrom(F.OrderLine, 1);
  HideFrom(F.BackLabel, 1);
  HideFrom(F.ShowClickLabel, 1);
  if (app_.video.HasForm15()) HideFrom(app_.video.form15().Label1, 1);
  auto& s = app_.state.sentence;
  s.SenWordCount = 0;
  s.SenLetterWordCount = 0;
  s.SubtitleRowWidth = 0;
}

void Sentence::BuildSentenceWords() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const int f = static_cast<int>(st.sentence.f);
  if (!F.BasicLabel.Exists(f)) return;
  const double r = st.display.DpiRatio;
  auto& sen = F.SenWordLabel;
  const ui::Label& pattern = sen[0];

  // Nothing of the previous sentence stays.
  ClearSentenceWords();
  for (auto& w : sen) {
    if (w.Index() < 1) continue;
    w.SetForeColor(pattern.ForeColor());
    w.SetFontSize(pattern.Font().size);
    w.SetMousePointer(ui::MousePointer::kArrow);
  }

  const ui::Color cover = F.Label1.Exists(220) ? F.Label1[220].BackColor() : ui::kBlack;
  const ui::Color paper = F.AllWordTextPicture.BackColor();
  const double senMargin = F.SenModePicture.Width() - 300 * r;
  const double browseMargin = F.VoiceModePicture.Width() - 500 * r;
  ui::ControlArray<ui::Label>* subtitle = app_.desktop ? &app_.video.form15().Label1 : nullptr;

  const std::string record = F.BasicLabel[f].Caption();
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  int n = 0, words = 0;
  for (std::string_view item : items) {
    const int i = ++n;
    // The master label: the token's surface, a new word in its colour.
    ui::Label& w = sen.LoadOnce(i);
    w.SetCaption(std::string(lesson::ItemDisplayText(item)));
    if (lesson::IsWordItem(item) && lesson::IsNewWord(item))
      w.SetForeColor(static_cast<ui::Color>(st.view.WordColor));
    FollowInRow(sen, i, senMargin, 60 * r);
    w.SetVisible(true);
    w.ZOrder(0);
    const bool word = IsWordCaption(w.Caption());
    const ui::MousePointer pointer = word ? ui::MousePointer::kCustom : ui::MousePointer::kArrow;
    w.SetMousePointer(pointer);

    // The exercise copies take its caption and geometry, then its font size
    // (their font names stay their own).
    ui::Label& click = F.ClickWordLabel.LoadOnce(i);
    ui::Label& fill = F.CurrentWordSenLabel.LoadOnce(i);
    ui::Label& write = F.WriteWordLabel.LoadOnce(i);
    ui::Label& order = F.OrderLabel.LoadOnce(i);
    ui::Label& back = F.BackLabel.LoadOnce(i);
    F.ShowClickLabel.LoadOnce(i);  // every row has an element per token
    for (ui::Label* copy : {&click, &fill, &write, &order, &back}) {
      copy->SetCaption(w.Caption());
      copy->Move(w.Left(), w.Top(), w.Width(), w.Height());
      copy->SetVisible(true);
      copy->ZOrder(0);
      copy->SetFontSize(w.Font().size);
    }

    // The subtitle row never wraps; the subtitle layout shows it.
    if (subtitle) {
      ui::Label& sub = subtitle->LoadOnce(i);
      const ui::Label& prev = (*subtitle)[i - 1];
      sub.SetCaption(w.Caption());
      sub.Move(prev.Left() + prev.Width(), prev.Top());
      sub.ZOrder(0);
    }

    // The word-browse row: its own margin, no gap between rows.
    ui::Label& browse = F.RecordWordLabel.LoadOnce(i);
    browse.SetCaption(w.Caption());
    browse.SetForeColor(w.ForeColor());
    FollowInRow(F.RecordWordLabel, i, browseMargin, 0);
    browse.SetVisible(true);
    browse.ZOrder(0);

    // The underlines of the exercise rows.
    ui::Line& clickLine = F.ClickWordLine.LoadOnce(i);
    ui::Line& writeLine = F.WriteWordLine.LoadOnce(i);
    ui::Line& fillLine = F.CurrentWordSenLine.LoadOnce(i);
    ui::Line& orderLine = F.OrderLine.LoadOnce(i);
    for (ui::Line* line : {&clickLine, &writeLine, &fillLine, &orderLine}) {
      LayUnder(*line, click);
      line->ZOrder(0);
    }
    clickLine.SetBorderColor(cover);

    // Dressing: a word is masked, drawn invisible or left as a slot; every
    // other token stays readable, in black, without an underline.
    browse.SetMousePointer(pointer);
    fill.SetMousePointer(pointer);
    click.SetMousePointer(pointer);
    write.SetMousePointer(pointer);
    order.SetMousePointer(pointer);
    back.SetMousePointer(pointer);
    clickLine.SetVisible(word);
    writeLine.SetVisible(word);
    orderLine.SetVisible(word);
    order.SetVisible(!word);
    if (word) {
      click.SetForeColor(cover);
      click.SetBackColor(cover);
      write.SetForeColor(paper);
      back.SetForeColor(cover);
      back.SetBackColor(cover);
      F.ShowClickLabel.LoadOnce(++words).SetCaption(w.Caption());
    } else {
      click.SetForeColor(ui::kBlack);
      click.SetBackColor(paper);
      write.SetForeColor(ui::kBlack);
      order.SetBackColor(paper);
      back.SetForeColor(ui::kBlack);
      back.SetBackColor(paper);
    }
  }
  st.sentence.SenWordCount = n;

  // The tile pool under the ordering row.
  if (const ui::Label* last = F.OrderLabel.Get(n))
    F.ShowClickLabel[0].SetTop(last->Top() + last->Height() + 140 * r);
  PlaceWordMarkers(n);
  long letters = 0;
  for (auto& line : F.WriteWordLine)
    if (line.Index() >= 1 && line.Index() <= F.OrderLabel.UBound() && line.Visible()) ++letters;
  st.sentence.SenLetterWordCount = letters;
  st.sentence.SubtitleRowWidth = 0;
  if (subtitle && n >= 1) {
    const ui::Label& last = (*subtitle)[n];
    st.sentence.SubtitleRowWidth = last.Left() + last.Width() - (*subtitle)[1].Left();
  }
  app_.ordering.ShowClickSet();
}

void Sentence::PlaceWordMarkers(int n) {
  auto& F = *form_;
  const double r = app_.state.display.DpiRatio;
  const ui::Label* last = F.SenWordLabel.Get(n);
  if (!last) return;
  const ui::Twips left = last->Left() + last->Width() + 30 * r;
  const ui::Twips middle = last->Top() + last->Height() / 2;
  // The 15-twip lift is not scaled.
  ui::PictureBox* done = F.Picture7.Get(35);
  if (done) done->Move(left, middle - done->Height() / 2 - 15);
  if (ui::PictureBox* back = F.Picture7.Get(42)) back->Move(left, done ? done->Top() : back->Top());
  if (ui::Image* key = F.IconImage.Get(28)) key->Move(left, middle - key->Height() / 2 - 15);
}

void Sentence::WrapSentenceWords() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const double r = st.display.DpiRatio;
  const int n = static_cast<int>(st.sentence.SenWordCount);
  const double senMargin = F.SenModePicture.Width() - 300 * r;
  const double browseMargin = F.VoiceModePicture.Width() - 500 * r;
  for (int i = 1; i <= n; ++i) {
    if (!F.SenWordLabel.Exists(i) || !F.RecordWordLabel.Exists(i) || !F.ClickWordLabel.Exists(i) ||
        !F.WriteWordLabel.Exists(i) || !F.CurrentWordSenLabel.Exists(i) ||
        !F.OrderLabel.Exists(i) || !F.BackLabel.Exists(i) || !F.ClickWordLine.Exists(i) ||
        !F.OrderLine.Exists(i) || !F.WriteWordLine.Exists(i))
      return;
    // Rows after a re-layout stand 30 apart, not the build's 60.
    FollowInRow(F.SenWordLabel, i, senMargin, 30 * r);
    FollowInRow(F.RecordWordLabel, i, browseMargin, 0);
    const ui::Label& w = F.SenWordLabel[i];
    for (ui::ControlArray<ui::Label>* copy : {&F.ClickWordLabel, &F.WriteWordLabel,
                                              &F.CurrentWordSenLabel, &F.OrderLabel, &F.BackLabel})
      (*copy)[i].Move(w.Left(), w.Top());
    LayUnder(F.ClickWordLine[i], F.ClickWordLabel[i]);
    LayUnder(F.OrderLine[i], F.ClickWordLabel[i]);
    LayUnder(F.WriteWordLine[i], F.CurrentWordSenLabel[i]);
  }

  // The tiles, measured from the last token (from the first when there is
  // none), by the ordering exercise's own rule.
  const int last = std::max(n, 1);
  if (!F.OrderLabel.Exists(last) || !F.OrderLabel.Exists(1)) return;
  F.ShowClickLabel[0].SetTop(F.OrderLabel[last].Top() + F.OrderLabel[last].Height() + 140 * r);
  app_.ordering.LayOutTiles();
  PlaceWordMarkers(last);
  // The answer box stays on the word being typed.
  if (const ui::Label* typed = F.WriteWordLabel.Get(static_cast<int>(st.word.DictationWordIndex)))
    F.WriteWordText.Move(typed->Left(), typed->Top());
  // The hint panel of the word dictation and of listen-and-pick fits the
  // window and follows its word, shown or not.
  if (st.mode.ModeIndex == 4 || st.mode.ModeIndex == 8) {
    app_.hints.FitToWindow();
    app_.hints.PlaceUnderWord(st.word.HintWordIndex);
    app_.hints.KeepInside();
  }
}

void Sentence::ShowSentenceText() {
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  // The counter, right-aligned in the panel.
  if (ui::Label* counter = f.Label1.Get(9)) {
    counter->SetCaption(common::IntText(st.sentence.f) + " / " +
                        common::IntText(st.lesson.AllSenCount));
    counter->SetLeft(f.SenModePicture.Width() - counter->Width() - 240 * r);
    app_.layout.KeepSenSwitchClearOfCounter();
  }
  f.SenChineseLabel.SetVisible(st.reading.SenChineseCheck != 0);
}

void Sentence::UnderlineSentence() {
  auto& st = app_.state;
  auto& f = *form_;
  const long count = st.lesson.AllWordCount;
  for (long k = 1; k <= count; ++k) {
    if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(k))) line->SetVisible(false);
    if (ui::Line* line = f.PictureClickLine.Get(static_cast<int>(k))) line->SetVisible(false);
  }
  // The words of sentence f, and the separator that closes the one before.
  long seen = 0;
  for (long j = 1; j <= count; ++j) {
    const ui::Label* label = f.AllWordTextLabel.Get(static_cast<int>(j));
    if (!label || label->Caption().rfind('#', 0) != 0 || ++seen != st.sentence.f) continue;
    for (long k = j - 1; k >= 1; --k) {
      const int n = static_cast<int>(k);
      if (ui::Line* line = f.AllWordLine.Get(n)) line->SetVisible(true);
      const ui::Label* region = f.PictureClickLabel.Get(n);
      if (ui::Line* line = f.PictureClickLine.Get(n); line && region && region->Visible())
        line->SetVisible(true);
      const ui::Label* word = f.AllWordTextLabel.Get(n);
      if (!word || word->Caption().rfind('#', 0) == 0) break;
    }
    break;
  }
}

void Sentence::PlaceSentenceButtons() {
  auto& f = *form_;
  // At the first sentence the look-alike back button stands in for the
  // disabled one; at the last the first-sentence button for the next one.
  const bool first = app_.state.sentence.f == 1;
  f.Command2.SetVisible(first);
  f.SenBackCommand.SetVisible(!first);
  const bool last = !f.SenNextCommand.Enabled();
  f.SenBegainCommand.SetVisible(last);
  f.SenNextCommand.SetVisible(!last);
  // The word-order dictation's row: the look-alike 上一句 (9) in place of
  // 上一句 (1) at the first sentence (its first-sentence button follows the
  // navigation buttons).
  if (f.WriteCommand.Exists(9) && f.WriteCommand.Exists(1)) {
    f.WriteCommand[9].SetVisible(first);
    f.WriteCommand[1].SetVisible(!first);
  }
}

void Sentence::SetNavigationButtons() {
  if (!form_) return;
  auto& form = *form_;
  const long f = app_.state.sentence.f;
  const long count = static_cast<long>(common::Val(form.SenCountLabel.Caption()));
  ui::Control* back[] = {&form.SenBackCommand, &form.WriteSenBackCommand, &form.WordBackCommand,
                         form.WriteCommand.Get(1)};
  ui::Control* next[] = {&form.SenNextCommand, &form.WriteSenNextCommand, &form.WordNextCommand,
                         form.WriteCommand.Get(2)};
  const bool backOn = f > 1;
  const bool nextOn = f != count;
  for (ui::Control* c : back)
    if (c) c->SetEnabled(backOn);
  for (ui::Control* c : next)
    if (c) c->SetEnabled(nextOn);
  // The video bar's, the ordering's and free spelling's buttons follow the
  // sentence-study ones.
  for (ui::Control* c : {static_cast<ui::Control*>(&form.VideoBackCommand),
                         static_cast<ui::Control*>(form.OrderModeCommand.Get(1)),
                         static_cast<ui::Control*>(form.BackModeCommand.Get(1))})
    if (c) c->SetEnabled(form.SenBackCommand.Enabled());
  for (ui::Control* c : {form.OrderModeCommand.Get(2), form.BackModeCommand.Get(2)})
    if (c) c->SetEnabled(form.SenNextCommand.Enabled());
  // At the last sentence the word dictation and free spelling offer the
  // first sentence or the next lesson.
  if (ui::CommandButton* next2 = form.BackModeCommand.Get(2)) {
    for (ui::Control* c : {form.BackModeCommand.Get(0), form.WriteCommand.Get(0)})
      if (c) c->SetVisible(!next2->Enabled());
  }
  if (app_.HasForm2() || app_.desktop) {
    auto& menu = app_.form2();
    menu.Item("MiniBack").SetEnabled(backOn);
    menu.Item("MiniNext")
        .SetCaption(nextOn ? "下一句"
                           : (app_.state.reading.MiniNextLesson == 0 ? "首句" : "下一课"));
  }
}

void Sentence::SetPauseTimers() {
  auto& st = app_.state;
  const bool backup = app_.playback.BackupEngine();
  st.sentence.ReadInterval = SentenceLengthMs(st.sentence.S1, st.sentence.S2, backup);
  auto& r = st.reading;
  auto& p = app_.playback;
  struct ModePause {
    long code;
    ui::Timer& timer;
    const char* menu;
  };
  const ModePause modes[] = {{r.Timer12Interval, p.Timer12, "MiniReadTimeSet"},
                             {r.RecordInterval, p.Timer25_12, "RecordReadTimeSet"},
                             {r.Timer10Interval, p.Timer10, "BackReadTimeSet"},
                             {r.Timer9Interval, p.Timer9, "OrderReadTimeSet"},
                             {r.Timer4Interval, p.Timer4, "WriteReadTimeSet"},
                             {r.Timer6Interval, p.Timer6, "ClickReadTimeSet"},
                             {r.Timer3Interval, p.Timer3, "SenReadTimeSet"},
                             {r.Timer5Interval, p.Timer5, "AllReadTimeSet"},
                             {r.Timer7Interval, p.Timer7, "PenReadTimeSet"}};
  const bool menus = app_.HasForm2() || app_.desktop;
  for (const ModePause& m : modes) {
    const std::optional<int> item = PauseMenuItem(static_cast<double>(m.code));
    if (!item) continue;
    if (menus) app_.form2().Item(m.menu, *item).SetChecked(true);
    if (auto ms = PauseInterval(static_cast<double>(m.code), st.sentence.ReadInterval))
      m.timer.SetInterval(*ms);
  }
}

}  // namespace sentence
