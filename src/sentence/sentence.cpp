#include "sentence/sentence.h"

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"

namespace sentence {

void Sentence::GoToSentence() {
  auto& st = app_.state;
  auto& s = st.sentence;
  const long count = st.lesson.AllSenCount;
  if (count < 1) {
    s.f = 0;
    return;
  }
  s.f = std::clamp<long>(s.f, 1, count);
  st.lesson.CurrentSenIndex = s.f;
  if (!form_ || !form_->BasicLabel.Exists(static_cast<int>(s.f))) return;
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
        app_.playback.VoiceOpen();
      }
    }
  }
  BuildSentenceWords();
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

}  // namespace sentence
