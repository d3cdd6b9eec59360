#include "sentence/sentence.h"

#include <algorithm>
#include <cctype>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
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
  // A player somebody turned down to 0 is heard again (the backup engine's
  // devices keep their volumes).
  if (!app_.playback.BackupEngine()) {
    for (platform::MediaPlayer* player : {app_.playback.LessonPlayer, app_.playback.WordPlayer})
      if (player && player->Volume() == 0) player->SetVolume(100);
  }
  st.speech.PickReadSen = false;
  st.word.CueKeyHeld = false;
  st.word.PickedWordIndex = 0;
  const long count = st.lesson.AllSenCount;
  if (form_) {
    // The strip of the video mode shows sentences 1 to f as done, as the
    // caller left f.
    for (long i = 1; i <= count; ++i)
      if (form_->Label3.Exists(static_cast<int>(i)) && form_->Label3.Exists(0))
        form_->Label3[static_cast<int>(i)].SetBackColor(form_->Label3[0].BackColor());
    for (long i = 1; i <= count; ++i) {
      if (form_->Label3.Exists(static_cast<int>(i))) form_->Label3[static_cast<int>(i)].SetBackColor(kDoneColor);
      if (i == s.f) break;
    }
  }
  st.word.LastWord.clear();
  st.word.LastBack.clear();
  // An empty lesson has no current sentence.
  if (count < 1) {
    s.f = 0;
    // Nothing of an earlier lesson stays in the sentence-study panel.
    if (form_) {
      form_->SenEnglishTextLabel.SetCaption("");
      form_->SenChineseLabel.SetCaption("");
      if (ui::Label* counter = form_->Label1.Get(9)) counter->SetCaption("0 / 0");
      form_->SenNoteText.SetText("");
      form_->NoneNotePicture.SetVisible(false);
      for (auto& w : form_->SenWordLabel)
        if (w.Index() > 0) w.SetVisible(false);
      s.SenWordCount = 0;
      // No sentence to go back or on to.
      SetNavigationButtons();
      PlaceSentenceButtons();
    }
    return;
  }
  // A sentence outside the lesson: the first one.
  if (s.f < 1 || s.f > count) s.f = 1;
  st.lesson.CurrentSenIndex = s.f;
  if (!form_ || !form_->BasicLabel.Exists(static_cast<int>(s.f))) return;
  for (long i = 1; i <= count; ++i)
    if (form_->SenLine.Exists(static_cast<int>(i))) form_->SenLine[static_cast<int>(i)].SetVisible(i == s.f);

  const std::string& record = form_->BasicLabel[static_cast<int>(s.f)].Caption();
  const double start = lesson::StartTimeOf(record), end = lesson::EndTimeOf(record);
  const bool backup = app_.playback.BackupEngine();
  s.S1 = backup ? start * 1000 : start;
  s.S2 = backup ? end * 1000 : end;
  s.S3 = std::string(lesson::Field(record, lesson::field::SentenceNote));
  s.S4 = std::string(lesson::Field(record, lesson::field::DictationPassed));
  if (form_->Text1.Exists(0)) form_->Text1[0].SetText(common::NumberText(start));
  if (form_->Text1.Exists(1)) form_->Text1[1].SetText(common::NumberText(end));

  // The separator that closes the sentence before f.
  SentenceLabelBase = 0;
  long seen = 0;
  for (long k = 1; k <= st.lesson.AllWordCount && seen < s.f - 1; ++k) {
    const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
    if (label && label->Caption().rfind('#', 0) == 0 && ++seen == s.f - 1) SentenceLabelBase = k;
  }

  // A notebook sentence plays the media of the lesson it came from.
  if (st.lesson.CurrentBook == "我的笔记本") {
    if (auto source = lesson::ReadNoteSource(record)) {
      st.note.NoteCurrentBook = source->Course;
      st.note.NoteLessonIndex = static_cast<long>(common::Val(source->Lesson));
      app_.downloads.DownLoadNote();
      const std::string key = source->Course + "~" + source->Lesson;
      if (key != st.note.LastSen) {
        st.note.LastSen = key;
        st.lesson.GetCurrentPath = app_.lesson.MediaPathFor(source->Course, st.note.NoteLessonIndex);
        app_.playback.NoteVoiceSet();
        app_.playback.VoiceOpen();
      }
    }
  }
  if (form_->EnglishTextLabel.Exists(static_cast<int>(s.f)))
    form_->SenEnglishTextLabel.SetCaption(form_->EnglishTextLabel[static_cast<int>(s.f)].Caption());
  BuildSentenceWords();
  ShowSentenceText();
  ShowNote();
  UnderlineSentence();
  SetNavigationButtons();
  PlaceSentenceButtons();
  // The end-of-lesson buttons by the end-of-lesson switch.
  app_.catalogue.CommandCaption();
  SetPauseTimers();
  st.word.CurrentOrderScore = 0;
}

void Sentence::BuildSentenceWords() {
  if (!form_) return;
  auto& st = app_.state;
  const int f = static_cast<int>(st.sentence.f);
  if (!form_->BasicLabel.Exists(f)) return;
  const std::string record = form_->BasicLabel[f].Caption();
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  auto& words = form_->SenWordLabel;
  const ui::Label& first = words[0];
  const ui::Twips right = form_->SenModePicture.Width() - first.Left();
  ui::Twips left = first.Left() + first.Width(), top = first.Top();
  int i = 0;
  for (std::string_view item : items) {
    ++i;
    ui::Label& w = words.Load(i);
    w.SetCaption(std::string(lesson::ItemDisplayText(item)));
    w.SetForeColor(lesson::IsNewWord(item) ? static_cast<ui::Color>(st.view.WordColor)
                                           : first.ForeColor());
    w.SetMousePointer(!w.Caption().empty() && std::isalpha(static_cast<unsigned char>(w.Caption()[0]))
                          ? ui::MousePointer::kCustom
                          : ui::MousePointer::kArrow);
    if (left + w.Width() > right && left > first.Left()) {
      left = first.Left();
      top += w.Height() + 60;
    }
    w.Move(left, top);
    w.SetVisible(true);
    left += w.Width();
  }
  st.sentence.SenWordCount = i;
  for (auto& w : words)
    if (w.Index() > i) w.SetVisible(false);
}

void Sentence::ShowSentenceText() {
  auto& st = app_.state;
  auto& f = *form_;
  const int n = static_cast<int>(st.sentence.f);
  const double r = st.display.DpiRatio;
  ui::Label& zh = f.SenChineseLabel;
  if (f.ChineseTextLabel.Exists(n)) zh.SetCaption(f.ChineseTextLabel[n].Caption());
  // The counter, right-aligned in the panel.
  if (ui::Label* counter = f.Label1.Get(9)) {
    counter->SetCaption(common::IntText(st.sentence.f) + " / " + common::IntText(st.lesson.AllSenCount));
    counter->SetLeft(f.SenModePicture.Width() - counter->Width() - 240 * r);
  }
  // The Chinese line under the last word label, wrapped to the line width:
  // a line wider than that takes as many rows as its one-line width needs.
  if (const ui::Label* last = f.SenWordLabel.Get(static_cast<int>(st.sentence.SenWordCount)))
    zh.SetTop(last->Top() + last->Height() + 135 * r);
  const ui::Twips lineWidth = f.TextPicture.Width() - 800 * r;
  zh.SetAutoSize(true);
  if (lineWidth > 0 && zh.Width() > lineWidth) {
    const ui::Twips row = zh.Height();
    zh.SetAutoSize(false);
    const long rows = 1 + static_cast<long>(zh.Width() + 45 * r) / static_cast<long>(lineWidth);
    zh.Move(zh.Left(), zh.Top(), lineWidth, static_cast<ui::Twips>(rows) * row);
  }
  zh.SetVisible(st.reading.SenChineseCheck != 0);
}

void Sentence::ShowNote() {
  auto& f = *form_;
  f.SenNoteText.SetText(common::Trim(app_.state.sentence.S3));
  // The picture that invites a note stands in for an empty one, with the
  // Chinese line only.
  f.NoneNotePicture.SetVisible(app_.state.reading.SenChineseCheck != 0 &&
                               f.SenNoteText.Text().empty());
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
  if (app_.HasForm2() || app_.desktop) {
    auto& menu = app_.form2();
    menu.Item("MiniBack").SetEnabled(backOn);
    menu.Item("MiniNext").SetCaption(nextOn ? "下一句"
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
    if (auto ms = PauseInterval(static_cast<double>(m.code), st.sentence.ReadInterval)) m.timer.SetInterval(*ms);
  }
}

}  // namespace sentence
