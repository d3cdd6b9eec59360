// The text of the current sentence in every one-sentence view, the
// whole-sentence dictation's masked model, the exercise tallies and the
// merge items' enabled states.

#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "sentence/sentence.h"
#include "video/windows.h"

namespace sentence {

namespace {

constexpr const char* kMaskFont = "Times New Roman";
constexpr const char* kShownFont = "Arial";

}  // namespace

std::string MaskedModel(std::string_view english) {
  std::string model;
  model.reserve(english.size());
  for (char c : english) {
    const unsigned char u = static_cast<unsigned char>(c);
    model += ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) ? '_' : c;
  }
  return model;
}

void Sentence::SetWriteSenEnglishLabel() {
  if (!form_) return;
  auto& F = *form_;
  const double r = app_.state.display.DpiRatio;
  const ui::Label* english = F.EnglishTextLabel.Get(static_cast<int>(app_.state.sentence.f));
  const std::string model = MaskedModel(english ? english->Caption() : std::string());
  F.WriteSenEnglishLabel.SetCaption(model);
  F.RichTextBox2.SetFontName(kMaskFont);
  F.RichTextBox2.SetText(model);
  // A new model carries no mark of an earlier check, even when its text is
  // the one the box already holds.
  F.RichTextBox2.SetSelStart(0);
  F.RichTextBox2.SetSelLength(static_cast<int>(common::Len(model)));
  F.RichTextBox2.SetSelColor(ui::kBlack);
  F.RichTextBox2.SetSelUnderline(false);
  F.RichTextBox2.SetSelLength(0);
  F.WriteSenEnglishLabel.SetFontName(kMaskFont);
  F.RichTextBox2.SetHeight(F.WriteSenEnglishLabel.Height());
  F.RichTextBox2.SetWidth(F.WriteSenEnglishLabel.Width() + 60 * r);
}

void Sentence::CopySentenceTexts() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const int n = static_cast<int>(st.sentence.f);
  if (F.ChineseTextLabel.Exists(n)) F.SenChineseLabel.SetCaption(F.ChineseTextLabel[n].Caption());
  const std::string& chinese = F.SenChineseLabel.Caption();
  const std::string& english = F.SenEnglishTextLabel.Caption();
  if (app_.video.HasForm15()) app_.video.form15().Label2.SetCaption(chinese);
  F.MiniChineseTextLabel.SetCaption(chinese);
  F.MiniChineseTextLabel.SetAutoSize(true);
  F.VoiceEnglishTextLabel.SetCaption(english);
  F.VoiceChineseTextLabel.SetCaption(chinese);
  if (ui::Label* back = F.Label1.Get(69)) back->SetCaption(chinese);

  // The menu item always names the action that toggles what shows.
  const bool menus = app_.HasForm2() || app_.desktop;
  if (st.reading.WriteEnglishCheck == 0) {
    SetWriteSenEnglishLabel();
    if (menus) app_.form2().Item("SetEnglishText").SetCaption("显示英文");
  } else {
    F.WriteSenEnglishLabel.SetCaption(english);
    F.RichTextBox2.SetText(english);
    if (menus) app_.form2().Item("SetEnglishText").SetCaption("隐藏英文");
    // The shown sentence is in Arial; the masked model keeps Times New
    // Roman, whose "_" stand as wide as the letters.
    if (F.WriteSenEnglishLabel.Font().name == kMaskFont) {
      F.WriteSenEnglishLabel.SetFontName(kShownFont);
      F.RichTextBox2.SetFontName(kShownFont);
    }
  }

  app_.lookup.notes.ShowCurrent();

  // The word dictation starts without hints.
  F.WriteWordText.SetText("");
  app_.hints.Hide();
  st.word.CueStep = 0;
  if (app_.modes.calls.SetCueStart) app_.modes.calls.SetCueStart();
  st.lesson.CurrentSenIndex = st.sentence.f;

  // The done badges of the scored dictations; practice leaves them as the
  // switch to practice left them.
  const bool passed = st.sentence.S4 == "1";
  if (st.mode.WriteTestMode == 1)
    if (ui::PictureBox* badge = F.Picture7.Get(35)) badge->SetVisible(passed);
  if (menus && app_.form2().Item("BackTestSet", 1).Checked())
    if (ui::PictureBox* badge = F.Picture7.Get(42)) badge->SetVisible(passed);
}

void Sentence::ResetExerciseTallies() {
  if (!form_) return;
  auto& F = *form_;
  // The exercise panels' counters repeat the sentence-study one.
  if (const ui::Label* counter = F.Label1.Get(9)) {
    for (int other : {83, 10, 43, 71, 20})
      if (ui::Label* l = F.Label1.Get(other)) l->SetCaption(counter->Caption());
    // Right-aligned as the sentence-study one; the word dictation's and the
    // ordering's keep their places.
    for (int other : {83, 43, 10})
      if (ui::Label* l = F.Label1.Get(other)) l->SetLeft(counter->Left());
  }
  F.WrongCountLabel.SetCaption("0");
  F.NextCueCountLabel.SetCaption("0");
  F.WordCueCountLabel.SetCaption("0");
  F.SenFractionLabel.SetCaption("100");
  app_.lookup.HideWordPicture();
}

void Sentence::SetMergeItems() {
  auto& st = app_.state;
  const long f = st.sentence.f;
  const long count = form_ ? static_cast<long>(common::Val(form_->SenCountLabel.Caption()))
                           : st.lesson.AllSenCount;
  const bool notebook = st.lesson.CurrentBook == "我的笔记本";
  // The merges refuse while only key sentences are shown, so neither is
  // offered there.
  const bool keyView = st.mode.ShowLessonMode == 1;
  auto mergeable = [&](long a, long b) {
    if (keyView || a < 1 || b > count || b > st.lesson.AllSenCount) return false;
    const std::string earlier = app_.lesson.Record(a), later = app_.lesson.Record(b);
    return !earlier.empty() && !later.empty() &&
           lesson::MergeRecords(earlier, later, notebook).has_value();
  };
  if (!app_.HasForm2() && !app_.desktop) return;
  app_.form2().Item("TwoSen", 1).SetEnabled(mergeable(f, f + 1));
  app_.form2().Item("TwoSen", 0).SetEnabled(mergeable(f - 1, f));
}

}  // namespace sentence
