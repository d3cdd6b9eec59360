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
  // Whatever the learner does to a box's text, not only a key: an input
  // method's text, a drop, a paste or a cut.
  form.AllNoteText.OnEdited = [this] { Typed(true); };
  form.SenNoteText.OnEdited = [this] { Typed(false); };
  // The two boxes hold one note: a text set in one shows in the other.
  form.AllNoteText.OnChange = [this] { Mirror(form_->AllNoteText, form_->SenNoteText); };
  form.SenNoteText.OnChange = [this] { Mirror(form_->SenNoteText, form_->AllNoteText); };
  form.AllNoteText.OnLostFocus = [this] { LetGo(); };
  form.SenNoteText.OnLostFocus = [this] { LetGo(); };
  form.SenNoteText.OnClick = [this] { app_.lookup.HideWordPicture(); };
  auto invite = [this] {
    form_->NoneNotePicture.SetVisible(false);
    form_->SenNoteText.OpenForTyping(ui::TextBox::Caret::kAtEnd);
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

bool SentenceNotes::PanelOpen() const {
  return form_ && form_->Picture7.Exists(22) && form_->Picture7[22].Visible();
}

bool SentenceNotes::Held() const {
  return PanelOpen() ||
         (writing_ && form_ && form_->SenNoteText.HasFocus() && form_->SenNoteText.ShownInWindow());
}

bool SentenceNotes::OwnerLoaded() const {
  return owner_.sentence >= 1 && owner_.sentence <= app_.state.lesson.AllSenCount &&
         app_.lesson.Holds(owner_.book, owner_.lesson);
}

void SentenceNotes::Fill() {
  auto& st = app_.state;
  const long f = st.sentence.f;
  const std::string note = f >= 1 ? common::Trim(st.sentence.S3) : std::string();
  form_->SenNoteText.SetText(note);
  form_->AllNoteText.SetText(note);
  ShowInvitation(*form_, st.reading.SenChineseCheck != 0);
  owner_ = {st.lesson.LoadedBook, st.lesson.LoadedLessonIndex, f};
  writing_ = false;
}

void SentenceNotes::ShowInvitation(app::MainForm& form, bool chinese_shown) {
  const ui::TextBox& box = form.SenNoteText;
  form.NoneNotePicture.SetVisible(chinese_shown && box.Text().empty() && !box.HasFocus());
}

void SentenceNotes::ShowCurrent() {
  if (!form_ || (Held() && OwnerLoaded())) return;
  Fill();
}

void SentenceNotes::LessonLoading() {
  const auto& L = app_.state.lesson;
  if (PanelOpen() && (L.CurrentBook != owner_.book || L.LessonIndex != owner_.lesson)) HidePanel();
  owner_ = {};
  unsaved_ = false;
  writing_ = false;
}

void SentenceNotes::Typed(bool in_panel) {
  if (!form_) return;
  auto& st = app_.state;
  Mirror(in_panel ? form_->AllNoteText : form_->SenNoteText,
         in_panel ? form_->SenNoteText : form_->AllNoteText);
  ShowInvitation(*form_, st.reading.SenChineseCheck != 0);
  if (!OwnerLoaded()) return;
  const std::string record = app_.lesson.Record(owner_.sentence);
  const std::string changed = WithNote(record, form_->SenNoteText.Text());
  if (changed == record) return;
  // Only a change holds the boxes to their sentence: a click in a box
  // writes nothing, and a box left as it was follows play on.
  writing_ = true;
  if (!app_.lesson.SetRecord(owner_.sentence, changed)) return;
  unsaved_ = true;
  if (owner_.sentence == st.sentence.f)
    st.sentence.S3 = std::string(lesson::Field(changed, lesson::field::SentenceNote));
}

void SentenceNotes::FlushNote() {
  if (!form_ || !unsaved_) return;
  unsaved_ = false;
  // Written only into the lesson it was typed in, while its file is there.
  if (!OwnerLoaded()) return;
  const std::string note(
      lesson::Field(app_.lesson.Record(owner_.sentence), lesson::field::SentenceNote));
  if (ui::Image* icon = form_->NoteImage.Get(static_cast<int>(owner_.sentence)))
    icon->SetVisible(!common::Trim(note).empty());
  if (!app_.lesson.SaveData() && !app_.lesson.SaveFailureTold() && app_.dialogs)
    app_.dialogs->Notice("课文文件没有保存成功，刚才的注释只在本次打开时有效。");
  app_.lookup.HideWordPicture();
}

void SentenceNotes::LetGo() {
  FlushNote();
  writing_ = false;
  if (!form_ || Held()) return;
  if (!OwnerLoaded() || owner_.sentence != app_.state.sentence.f) Fill();
}

void SentenceNotes::TakeCurrent() {
  if (OwnerLoaded() && owner_.sentence == app_.state.sentence.f) return;
  FlushNote();
  Fill();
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
  if (!form_ || !form_->Picture7.Exists(22)) return;
  form_->Picture7[22].SetVisible(true);
  // The learner goes on from where the note ends.
  form_->AllNoteText.OpenForTyping(ui::TextBox::Caret::kAtEnd);
}

void SentenceNotes::ShowPanelInText() {
  if (!form_) return;
  TakeCurrent();
  app_.reading.SetAnnoShow();
  Open();
}

void SentenceNotes::WordSetAll_Click() {
  if (!form_ || !form_->Picture7.Exists(22)) return;
  auto& st = app_.state;
  const double d = st.display.DpiRatio;
  TakeCurrent();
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

void SentenceNotes::HidePanel() {
  if (form_->Picture7.Exists(22)) form_->Picture7[22].SetVisible(false);
  if (app_.state.mode.ModeIndex == 5 && !app_.playback.BackupEngine())
    if (auto* v = app_.video.videoForm()) v->SetVisible(true);
}

void SentenceNotes::CloseNotesPanel() {
  if (!form_) return;
  FlushNote();
  HidePanel();
  if (app_.state.mode.ModeIndex != 5 || app_.playback.BackupEngine()) app_.layout.FocusModeInput();
  ui::Step([&] { app_.reading.SetKeyImage(); });
  LetGo();
}

void SentenceNotes::NoteImage_Click(int i) {
  if (!form_) return;
  app_.state.sentence.f = i;
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  app_.playback.VoicePause();
  ShowPanelInText();
}

}  // namespace lookup
