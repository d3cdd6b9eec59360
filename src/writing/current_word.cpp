#include "writing/current_word.h"

#include <cctype>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"

namespace writing {

namespace {

bool BeginsWithLetter(const std::string& caption) {
  return !caption.empty() && std::isalpha(static_cast<unsigned char>(caption[0])) != 0;
}

bool IsSeparator(const std::string& caption) { return caption.rfind('#', 0) == 0; }

}  // namespace

CurrentWord::CurrentWord(app::App& app) : Timer25_9(app.scheduler), app_(app) {
  Timer25_9.SetInterval(300);
  Timer25_9.OnTimer = [this] {
    Timer25_9.SetEnabled(false);
    DictationWordToLookUp();
  };
}

void CurrentWord::DictationWordToLookUp() {
  auto& st = app_.state;
  if (st.mode.ModeIndex != 4) return;
  const long index = st.word.DictationWordIndex;
  if (index < 1 || index > st.sentence.SenWordCount) return;
  const long keep_pos = st.word.SenWordPos;
  const std::string keep_headword = st.word.RecordHeadword;
  st.word.SenWordPos = index;
  if (!app_.lesson.ReadWordRecord() || st.word.RecordHeadword.empty()) {
    st.word.SenWordPos = keep_pos;
    st.word.RecordHeadword = keep_headword;
    return;
  }
  st.word.HintWordIndex = index;
  st.word.CurrentWord = st.word.RecordHeadword;
}

void CurrentWord::Bind(app::MainForm& form) { form_ = &form; }

bool CurrentWord::IsNewWordLabel(long k) const {
  const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
  return label && !IsSeparator(label->Caption()) &&
         label->ForeColor() != form_->AllWordTextLabel[0].ForeColor();
}

void CurrentWord::CountNewWords() {
  auto& w = app_.state.word;
  const long count = app_.state.lesson.AllWordCount;
  w.CurrentWordIndex = 0;
  w.LessonNewWords = 0;
  for (long k = 1; k <= count; ++k) {
    if (!IsNewWordLabel(k)) continue;
    ++w.LessonNewWords;
    if (k <= w.AllWriteIndex) ++w.CurrentWordIndex;
  }
}

void CurrentWord::GetWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  auto& labels = form_->SenWordLabel;
  const long words = st.sentence.SenWordCount;
  if (w.PickedWordIndex > 0) {
    w.CurrentWriteIndex = w.PickedWordIndex;
  } else {
    w.CurrentWriteIndex = words + 1;
    for (long j = 1; j <= words; ++j) {
      const ui::Label* label = labels.Get(static_cast<int>(j));
      if (label && label->ForeColor() != labels[0].ForeColor()) {
        w.CurrentWriteIndex = j;
        break;
      }
    }
  }
  if (w.CurrentWriteIndex > words) {
    // The widest word beginning with a letter; equal widths keep the first.
    long best = 0;
    ui::Twips widest = labels[0].Width();
    for (long j = 1; j <= words; ++j) {
      const ui::Label* label = labels.Get(static_cast<int>(j));
      if (label && BeginsWithLetter(label->Caption()) && label->Width() > widest) {
        best = j;
        widest = label->Width();
      }
    }
    w.CurrentWriteIndex = best == 0 ? 1 : best;
  }
  w.SenCurrentWord = w.CurrentWriteIndex;
  if (const ui::Label* label = labels.Get(static_cast<int>(w.CurrentWriteIndex)))
    w.CurrentWord = label->Caption();
  w.AllWriteIndex = app_.sentence.SentenceLabelBase + w.CurrentWriteIndex;
  CountNewWords();
}

void CurrentWord::GoToWordIndex() {
  auto& st = app_.state;
  auto& w = st.word;
  const long count = st.lesson.AllWordCount;
  // The sentence of the word: the closing labels up to its own.
  auto caption = [this](long k) {
    const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(k));
    return label ? label->Caption() : std::string();
  };
  long k = w.AllWriteIndex;
  while (k < count && !IsSeparator(caption(k))) ++k;
  long sentence = 0;
  for (long j = 1; j <= k; ++j)
    if (IsSeparator(caption(j))) ++sentence;
  // The closing label of the sentence before, 0 for the first.
  long before = w.AllWriteIndex;
  while (before >= 1 && !IsSeparator(caption(before))) --before;
  st.sentence.f = sentence;
  app_.sentence.GoToSentence();
  app_.playback.VoiceSetPosition();
  app_.playback.VoicePause();
  app_.playback.ReadTimer.SetEnabled(false);
  w.CurrentWriteIndex = w.AllWriteIndex - before;
  w.SenCurrentWord = w.CurrentWriteIndex;
  if (const ui::Label* label = form_->AllWordTextLabel.Get(static_cast<int>(w.AllWriteIndex)))
    w.CurrentWord = label->Caption();
  CountNewWords();
}

void CurrentWord::NextNewWord() {
  if (!form_) return;
  auto& st = app_.state;
  auto& w = st.word;
  st.speech.NoteReadSen = false;
  // Only while a new word lies ahead.
  CountNewWords();
  if (w.LessonNewWords == 0 || w.CurrentWordIndex >= w.LessonNewWords) return;
  const long count = st.lesson.AllWordCount;
  long k = w.AllWriteIndex + 1;
  while (k <= count && !IsNewWordLabel(k)) ++k;
  if (k > count) return;
  w.AllWriteIndex = k;
  GoToWordIndex();
}

void CurrentWord::WordFrist() {
  auto& w = app_.state.word;
  w.AllWriteIndex = 0;
  w.CurrentWordIndex = 0;
  NextNewWord();
}

void CurrentWord::WordNextSen() {
  auto& st = app_.state;
  if (st.sentence.CurrentReadCount != st.reading.RecordReadCount || !st.reading.WordAutoMode)
    return;
  WordMoveOn();
}

void CurrentWord::WordMoveOn() {
  auto& st = app_.state;
  CountNewWords();
  if (st.word.LessonNewWords == 0) return;
  if (st.word.CurrentWordIndex < st.word.LessonNewWords) {
    NextNewWord();
  } else if ((app_.HasForm2() || app_.desktop) && app_.form2().Item("AutoNextLesson").Checked()) {
    app_.catalogue.IntoNextLesson();
    return;
  } else {
    WordFrist();
  }
  WordView();
}

}  // namespace writing
