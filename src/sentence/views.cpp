// The panels of every study mode brought to the state of a freshly opened
// sentence: the first-sentence substitutes and last-sentence buttons, the
// tips, the answer boxes, A-B repeat, the read-after buttons, the
// key-sentence mark and the time boxes.

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "sentence/sentence.h"
#include "ui/text_metrics.h"

namespace sentence {


std::string ChineseCover(std::string_view chinese) {
  std::string cover;
  for (char32_t c : ui::DecodeUtf8(chinese)) {
    switch (c) {
      case U'。':
        cover += "。";
        break;
      case U'，':
        cover += "，";
        break;
      case U'！':
        cover += "！";
        break;
      case U'？':
        cover += "？";
        break;
      default:
        cover += "■";
    }
  }
  return cover;
}

void Sentence::ApplyChineseLines() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const double r = st.display.DpiRatio;
  const std::string& chinese = F.SenChineseLabel.Caption();
  auto label = [&](int i) { return F.Label1.Get(i); };
  for (int i : {116, 118, 120})
    if (ui::Label* l = label(i)) l->SetCaption(chinese);
  const std::string cover = ChineseCover(chinese);
  for (int i : {114, 115, 117, 119, 121, 151, 122})
    if (ui::Label* l = label(i)) l->SetCaption(cover);
  if (SetChineseLabel) SetChineseLabel();
  if (ui::PictureBox* input = F.Picture7.Get(3))
    if (const ui::Label* line = label(116)) input->SetTop(line->Top() + line->Height() + 45 * r);

  const bool menus = app_.HasForm2() || app_.desktop;
  auto caption = [&](const char* item, bool shown) {
    if (menus) app_.form2().Item(item).SetCaption(shown ? "隐藏中文" : "显示中文");
  };
  const auto& rd = st.reading;
  const struct {
    long check;
    ui::Control* full;
    int cover;
    const char* item;
  } modes[] = {{rd.ClickChineseCheck, &F.ClickWordChineseLabel, 122, "ClickSetChinese"},
               {rd.WordChineseCheck, &F.WriteWordChineseLabel, 115, "SenSetChinese"},
               {rd.OrderChineseCheck, label(120), 121, "OrderSetChinese"},
               {rd.GetChineseCheck, label(118), 119, "GetChinese"},
               {rd.BackChineseCheck, label(116), 117, "BackSetChinese"}};
  // The sentence-study line and its note come between the listen-and-pick
  // and word-order lines and the others in the menus' order; the order of
  // the independent settings does not matter.
  for (const auto& m : modes) {
    const bool shown = m.check != 0;
    caption(m.item, shown);
    Show(m.full, shown);
    Show(label(m.cover), !shown);
  }
  const bool sen = rd.SenChineseCheck != 0;
  caption("SenModeChinese", sen);
  F.SenChineseLabel.SetVisible(sen);
  Show(label(114), !sen);
  lookup::SentenceNotes::ShowInvitation(F, sen);
  F.SenNoteText.SetVisible(sen);
  // The sentence dictation shows the one or the other in its one label.
  const bool pen = rd.WriteChineseCheck != 0;
  const ui::Label* senCover = label(114);
  F.WriteSenChineseLabel.SetCaption(pen ? chinese : (senCover ? senCover->Caption() : cover));
  F.WriteSenChineseLabel.SetForeColor(pen ? ui::kBlack
                                          : (senCover ? senCover->ForeColor() : ui::kBlack));
  caption("SetChineseText", pen);
}

void Sentence::ResetViewsBeforeChinese() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  const double r = st.display.DpiRatio;
  const long mode = st.mode.ModeIndex;
  // The player window over the video picture in the video mode.
  if (mode == 5) app_.video.PlaceVideoWindow();
  // The exercises' pointers back to their first word; the ordering's wrong
  // count is cleared after its pointer moved.
  st.word.OrderSlotIndex = 0;
  app_.ordering.FindNextOrder();
  st.word.OrderWrongCount = 0;
  // Panels that report a word or the sentence as done.
  Show(F.Picture7.Get(1), false);
  for (int k = 1; k <= st.sentence.SenLetterWordCount; ++k)
    if (ui::Label* tile = F.ShowClickLabel.Get(k))
      tile->SetBackColor(F.AllWordTextPicture.BackColor());
  st.word.OrderHoverIndex = 0;
  Show(F.Picture7.Get(2), false);
  Show(F.Picture7.Get(6), false);
  F.BackText.SetText("");
  // Free spelling points at its first covered word; a sentence without one
  // is complete at once, so its prompt shows.
  st.word.BackPointIndex = 0;
  if (FindNextBack) FindNextBack();
  if (SetWritePicture) SetWritePicture();
  if (ui::PictureBox* done = F.Picture7.Get(2)) {
    if (const ui::Label* text = F.Label1.Get(64)) done->SetWidth(text->Width() + 180 * r);
    if (ui::Shape* frame = F.ModeShape.Get(14)) frame->SetWidth(done->Width());
  }
  // The mini bar shows the new sentence (it acts only in the mini mode).
  app_.layout.SetMiniMode();
  if (app_.HasForm2() || app_.desktop) app_.form2().Item("MiniPause").SetCaption("暂停");
  app_.playback.ABReset();
  // The sentence is heard from its start and paused in the word modes.
  if (mode == 9 || mode == 6) app_.playback.StartTimer19();
  Show(F.Picture7.Get(33), false);
  // The word dictation's fill button: in practice only while "填写" is off.
  if (ui::CommandButton* fill = F.WriteCommand.Get(4)) {
    const ui::CommandButton* other = F.WriteCommand.Get(5);
    fill->SetVisible(st.mode.WriteTestMode != 0 || (other && !other->Enabled()));
  }
  if (app_.modes.calls.SetCurrentNext) app_.modes.calls.SetCurrentNext();

  // At the last sentence each panel offers the first sentence or the next
  // lesson in place of its next-sentence button.
  const bool last = !F.SenNextCommand.Enabled();
  for (ui::Control* b :
       std::initializer_list<ui::Control*>{&F.SenBegainCommand, F.WriteModeCommand.Get(3),
                                           F.OrderModeCommand.Get(0), &F.WordBegainCommand})
    Show(b, last);
  // A recording under way stops as by its stop button; the buttons idle.
  app_.readAfter.StopForSentenceChange();
  app_.readAfter.ResetButtons();
  // At the first sentence each panel's back button gives way to a
  // look-alike that only says so.
  const bool first = !F.SenBackCommand.Enabled();
  const std::pair<ui::Control*, ui::Control*> backs[] = {
      {F.WriteCommand.Get(1), F.WriteCommand.Get(9)},
      {&F.WriteSenBackCommand, F.WriteModeCommand.Get(2)},
      {F.BackModeCommand.Get(1), F.BackModeCommand.Get(6)},
      {F.OrderModeCommand.Get(1), F.OrderModeCommand.Get(5)},
      {&F.WordBackCommand, F.ClickWordModeCommand.Get(1)},
      {&F.SenBackCommand, &F.Command2},
      {nullptr, F.VoiceModeCommand.Get(5)},
  };
  for (const auto& [back, substitute] : backs) {
    Show(back, !first);
    Show(substitute, first);
  }
  // Tips of an earlier sentence.
  for (int tip : {19, 29, 28, 26, 43, 17, 15}) Show(F.Picture7.Get(tip), false);
  // The sentence dictation's typing box, empty (its width is the line
  // layout's).
  F.WriteText.SetHeight(F.WriteModePicture.Height() - F.WriteText.Top() - 780 * r);
  st.word.LastClickedWordIndex = 0;
  Show(F.Picture7.Get(31), false);
  F.WriteText.SetText("");

  // The key-sentence mark: the sentence's first full-text label is
  // highlighted (opaque) for a key sentence.
  if (ui::Image* key = F.IconImage.Get(28)) {
    const ui::Label* start = F.AllWordTextLabel.Get(static_cast<int>(SentenceLabelBase + 1));
    key->SetVisible(start && start->BackStyle() == 1);
  }
  // The time boxes show the times as the record stores them, so the time
  // commands find them in the record again.
  if (const ui::Label* record = F.BasicLabel.Get(static_cast<int>(st.sentence.f))) {
    st.sentence.StoredStartTime =
        std::string(lesson::Field(record->Caption(), lesson::field::StartTime));
    st.sentence.StoredEndTime =
        std::string(lesson::Field(record->Caption(), lesson::field::EndTime));
    // The backup engine shows the times it plays, in seconds.
    const bool backup = app_.playback.BackupEngine();
    if (ui::TextBox* box = F.Text1.Get(0))
      box->SetText(backup ? common::NumberText(st.sentence.S1 / 1000)
                          : st.sentence.StoredStartTime);
    if (ui::TextBox* box = F.Text1.Get(1))
      box->SetText(backup ? common::NumberText(st.sentence.S2 / 1000) : st.sentence.StoredEndTime);
  }
  // The region editor's panel names this sentence and the next one.
  const int f = static_cast<int>(st.sentence.f);
  const bool lastSentence =
      st.sentence.f >= static_cast<long>(common::Val(F.SenCountLabel.Caption()));
  if (ui::Label* here = F.Label1.Get(269))
    here->SetCaption(F.EnglishTextLabel.Exists(f) ? F.EnglishTextLabel[f].Caption() : "");
  if (ui::Label* next = F.Label1.Get(270))
    next->SetCaption(lastSentence                       ? std::string("已经是最后一句")
                     : F.EnglishTextLabel.Exists(f + 1) ? F.EnglishTextLabel[f + 1].Caption()
                                                        : std::string());
}

void Sentence::ResetViewsAfterChinese() {
  if (!form_) return;
  auto& st = app_.state;
  auto& F = *form_;
  Show(F.Text1.Get(2), false);
  // Last-sentence tips, briefly (the end-of-lesson buttons' captions and
  // the tips' places follow in CommandCaption).
  if (!F.SenNextCommand.Enabled()) {
    const long m = st.mode.ModeIndex;
    ui::Control* tip = nullptr;
    if (m != 1 && m != 5 && m != 3 && m != 12 && m != 9) tip = F.Picture7.Get(17);
    if (m == 5) tip = F.Picture7.Get(15);
    if (tip) ShowLastSentenceTip(tip->Index());
  }
}

void Sentence::ResetSentenceDictation() {
  auto& st = app_.state;
  if (!form_ || st.mode.ModeIndex != 7) return;
  auto& F = *form_;
  st.word.SpellCheckLetter = 1;
  st.word.SpellCheckTyped = 0;
  st.word.SpellCheckMarked = false;
  ui::RichTextBox& box = F.RichTextBox2;
  // The selection is the whole text, so the box's font is its font.
  box.SetFontName(st.reading.WriteEnglishCheck == 1 ? "Arial" : "Times New Roman");
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(common::Len(F.SenEnglishTextLabel.Caption())));
  box.SetSelColor(ui::kBlack);
  box.SetSelUnderline(false);
  box.SetSelLength(0);
  box.SetSelStart(0);
}

}  // namespace sentence
