#include "lookup/notes.h"

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "ui/step.h"

namespace lookup {

namespace {

// One note box's text into the other, when it differs.
void Mirror(const ui::TextBox& from, ui::TextBox& to) {
  if (to.Text() != from.Text()) to.SetText(from.Text());
}

}  // namespace

std::string WithNote(const std::string& record, const std::string& note) {
  return lesson::ReplaceField(record, lesson::field::SentenceNote, lesson::SanitizeFreeText(note));
}

void SentenceNotes::Bind(app::MainForm& form) {
  form_ = &form;
  form.AllNoteText.OnKeyUp = [this](int&, int) { Typed(true); };
  form.AllNoteText.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) { Typed(true); };
  form.SenNoteText.OnKeyUp = [this](int&, int) { Typed(false); };
  form.SenNoteText.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) { Typed(false); };
  // The two boxes hold one note: whatever changes one, a paste from its
  // edit menu or an input method's text as well as a key, shows in the
  // other, and the sentence-study box is the one written.
  form.AllNoteText.OnChange = [this] { Mirror(form_->AllNoteText, form_->SenNoteText); };
  form.SenNoteText.OnChange = [this] { Mirror(form_->SenNoteText, form_->AllNoteText); };
  form.AllNoteText.OnLostFocus = [this] { FlushNote(); };
  form.SenNoteText.OnLostFocus = [this] { FlushNote(); };
  form.SenNoteText.OnClick = [this] { app_.lookup.HideWordPicture(); };
  auto invite = [this] {
    form_->NoneNotePicture.SetVisible(false);
    form_->SenNoteText.SetFocus();
    app_.lookup.HideWordPicture();
  };
  form.NoneNotePicture.OnClick = invite;
  form.NoneNoteLabel.OnClick = invite;
  form.NoteImage.On(&ui::Image::OnClick, [this](int i) { NoteImage_Click(i); });
}

void SentenceNotes::BindButtons(app::MainForm& form) {
  if (ui::CommandButton* close = form.Command12.Get(12))
    close->OnClick = [this] { CloseNotesPanel(); };
}

void SentenceNotes::BindMenus(menus::Form2& m) {
  m.Item("WordSetAll").OnClick = [this] { WordSetAll_Click(); };
}

void SentenceNotes::Typed(bool in_panel) {
  if (!form_) return;
  auto& st = app_.state;
  Mirror(in_panel ? form_->AllNoteText : form_->SenNoteText,
         in_panel ? form_->SenNoteText : form_->AllNoteText);
  if (pending_sentence_ == 0 && st.sentence.f >= 1) {
    pending_sentence_ = st.sentence.f;
    pending_book_ = st.lesson.LoadedBook;
    pending_lesson_ = st.lesson.LoadedLessonIndex;
  }
}

void SentenceNotes::FlushNote() {
  if (!form_ || pending_sentence_ == 0) return;
  const long sentence = pending_sentence_;
  pending_sentence_ = 0;
  // Written only into the lesson it was typed in, while its file is there.
  if (!app_.lesson.Holds(pending_book_, pending_lesson_)) return;
  WriteNote(sentence, form_->SenNoteText.Text());
}

void SentenceNotes::WriteNote(long sentence, const std::string& note) {
  auto& st = app_.state;
  if (!form_ || sentence < 1 || sentence > st.lesson.AllSenCount) return;
  const std::string record = app_.lesson.Record(sentence);
  const std::string changed = WithNote(record, note);
  if (sentence == st.sentence.f)
    st.sentence.S3 = std::string(lesson::Field(changed, lesson::field::SentenceNote));
  if (changed != record && !app_.lesson.SetRecord(sentence, changed)) return;
  if (ui::Image* icon = form_->NoteImage.Get(static_cast<int>(sentence)))
    icon->SetVisible(!common::Trim(note).empty());
  if (changed != record && !app_.lesson.SaveData())
    app_.lesson.TellSaveFailure("课文文件没有保存成功，刚才的注释只在本次打开时有效。");
  app_.lookup.HideWordPicture();
}

void SentenceNotes::Centre() {
  ui::PictureBox& panel = form_->Picture7[22];
  auto half = [](ui::Twips v) { return static_cast<long>(v) / 2; };
  panel.ZOrder(0);
  panel.Move(half(form_->Width()) - half(panel.Width()),
             half(form_->Height()) - half(panel.Height()));
  Open();
}

void SentenceNotes::Open() {
  form_->Picture7[22].SetVisible(true);
  form_->AllNoteText.SetFocus();
}

void SentenceNotes::WordSetAll_Click() {
  if (!form_ || !form_->Picture7.Exists(22)) return;
  auto& st = app_.state;
  const double d = st.display.DpiRatio;
  form_->AllNoteText.SetText(form_->SenNoteText.Text());
  ui::PictureBox& panel = form_->Picture7[22];
  const int mode = static_cast<int>(st.mode.ModeIndex);
  if (mode == 5) {
    if (app_.form2().Item("AllScreen").Caption() == "退出全屏") {
      ui::Step([&] { app_.video.xxcc(); });
      ui::Step([&] { app_.video.VideoPauseCommand_Click(); });
    }
    if (!app_.playback.BackupEngine())
      if (auto* v = app_.video.videoForm()) v->SetVisible(false);
    Centre();
    return;
  }
  if (mode == 12) {
    app_.layout.MiniClose();
    Centre();
    return;
  }
  const ui::PictureBox& pop = form_->WordPicture;
  panel.ZOrder(0);
  panel.Move(pop.Left(), pop.Top());
  if (panel.Left() + panel.Width() > form_->Width())
    panel.SetLeft(form_->Width() - panel.Width() - 170 * d);
  if (panel.Top() + panel.Height() > form_->Height())
    panel.SetTop(form_->Height() - panel.Height() - 420 * d);
  Open();
}

void SentenceNotes::CloseNotesPanel() {
  if (!form_) return;
  FlushNote();
  if (form_->Picture7.Exists(22)) form_->Picture7[22].SetVisible(false);
  if (app_.state.mode.ModeIndex == 5 && !app_.playback.BackupEngine()) {
    if (auto* v = app_.video.videoForm()) v->SetVisible(true);
  } else {
    app_.layout.FocusModeInput();
  }
  ui::Step([&] { app_.reading.SetKeyImage(); });
}

void SentenceNotes::NoteImage_Click(int i) {
  if (!form_) return;
  FlushNote();
  app_.state.sentence.f = i;
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  app_.playback.VoicePause();
  app_.reading.SetAnnoShow();
  form_->AllNoteText.SetText(form_->SenNoteText.Text());
  form_->AllNoteText.SetFocus();
}

}  // namespace lookup
