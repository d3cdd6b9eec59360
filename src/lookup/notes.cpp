/*
 * Lets the learner edit a sentence's note in two text boxes and carries it first to the held
 * record, then to the lesson file. Typed puts a change into the record and sets unsaved_, and
 * FlushNote saves the lesson and clears it. Each box has an Owner that names the sentence its text
 * belongs to, which can differ from the current sentence while the box is held. Fill gives a box a
 * new owner, so LetGo and TakeCurrent flush before they call it.
 */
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
  // Keys and clicks may report a box whose text did not change; Typed compares the records and
  // stops there, so the overlap with OnEdited costs no second write.
  form.AllNoteText.OnKeyUp = [this](int&, int) { Typed(Box::kPanel); };
  form.AllNoteText.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) { Typed(Box::kPanel); };
  form.SenNoteText.OnKeyUp = [this](int&, int) { Typed(Box::kStudy); };
  form.SenNoteText.OnMouseDown = [this](int, int, ui::Twips, ui::Twips) { Typed(Box::kStudy); };
  // Whatever the learner does to a box's text, not only a key: an input
  // method's text, a drop, a paste or a cut.
  form.AllNoteText.OnEdited = [this] { Typed(Box::kPanel); };
  form.SenNoteText.OnEdited = [this] { Typed(Box::kStudy); };
  form.AllNoteText.OnLostFocus = [this] { LetGo(); };
  form.SenNoteText.OnLostFocus = [this] { LetGo(); };
  form.SenNoteText.OnClick = [this] { app_.lookup.HideWordPicture(); };
  // Captures only `this`, so the picture and the label can each keep a copy after Bind returns.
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

// Uses form_ unchecked; the methods that lead here have tested it first.
ui::TextBox& SentenceNotes::TextOf(Box which) const {
  return which == Box::kPanel ? form_->AllNoteText : form_->SenNoteText;
}

bool SentenceNotes::PanelOpen() const {
  return form_ && form_->Picture7.Exists(22) && form_->Picture7[22].Visible();
}

// Sentence study's box needs all three: a change, the focus, and being shown. Leaving its view
// therefore frees it even while writing_ is still set.
bool SentenceNotes::Held(Box which) const {
  if (which == Box::kPanel) return PanelOpen();
  return writing_ && form_ && form_->SenNoteText.HasFocus() && form_->SenNoteText.ShownInWindow();
}

// A cleared owner has sentence 0 and fails the first test, so text typed into a box without a
// sentence reaches no record.
bool SentenceNotes::Loaded(const Owner& owner) const {
  return owner.sentence >= 1 && owner.sentence <= app_.state.lesson.AllSenCount &&
         app_.lesson.Holds(owner.book, owner.lesson);
}

bool SentenceNotes::ShowsCurrent(Box which) const {
  const Owner& owner = OwnerOf(which);
  return Loaded(owner) && owner.sentence == app_.state.sentence.f;
}

void SentenceNotes::Fill(Box which) {
  auto& st = app_.state;
  const long f = st.sentence.f;
  // Without a current sentence the box is emptied instead of showing what S3 still holds.
  const std::string note = f >= 1 ? common::Trim(st.sentence.S3) : std::string();
  TextOf(which).SetText(note);
  // The owner is the lesson loaded, not the one selected, because the records the note goes into
  // are the loaded ones.
  OwnerOf(which) = {st.lesson.LoadedBook, st.lesson.LoadedLessonIndex, f};
  if (which == Box::kStudy) {
    form_->ShowNoteInvitation(st.reading.SenChineseCheck != 0);
    writing_ = false;
  }
}

void SentenceNotes::ShowCurrent() {
  if (!form_) return;
  // Being held is not enough: after LessonLoading the owners are blank, so even an open panel is
  // filled anew.
  for (Box which : {Box::kPanel, Box::kStudy})
    if (!(Held(which) && Loaded(OwnerOf(which)))) Fill(which);
}

void SentenceNotes::LessonLoading() {
  const auto& L = app_.state.lesson;
  // Compared before panel_ is cleared below. Loading the same lesson again leaves the panel open.
  if (PanelOpen() && (L.CurrentBook != panel_.book || L.LessonIndex != panel_.lesson)) HidePanel();
  panel_ = {};
  study_ = {};
  // Dropped without a save, so a changed note has to be flushed before the load gets here.
  unsaved_ = false;
  writing_ = false;
}

void SentenceNotes::Typed(Box which) {
  if (!form_) return;
  auto& st = app_.state;
  const Box other = which == Box::kPanel ? Box::kStudy : Box::kPanel;
  const Owner& owner = OwnerOf(which);
  const ui::TextBox& box = TextOf(which);
  // The other box shows the same note only while it is the same sentence's.
  const Owner& theirs = OwnerOf(other);
  if (theirs.sentence == owner.sentence && theirs.book == owner.book &&
      theirs.lesson == owner.lesson)
    Mirror(box, TextOf(other));
  form_->ShowNoteInvitation(st.reading.SenChineseCheck != 0);
  if (!Loaded(owner)) return;
  const std::string record = app_.lesson.Record(owner.sentence);
  const std::string changed = WithNote(record, box.Text());
  if (changed == record) return;
  // Only a change holds sentence study's box to its sentence: a click in
  // it writes nothing, and a box left as it was follows play on.
  if (which == Box::kStudy) writing_ = true;
  if (!app_.lesson.SetRecord(owner.sentence, changed)) return;
  unsaved_ = true;
  // Fill takes the note from S3, not from the record, so without this a later refill would show
  // the old note.
  if (owner.sentence == st.sentence.f)
    st.sentence.S3 = std::string(lesson::Field(changed, lesson::field::SentenceNote));
}

void SentenceNotes::FlushNote() {
  if (!form_ || !unsaved_) return;
  // Cleared before the save, so a failed save is told once and not tried again until the next
  // change.
  unsaved_ = false;
  // Written only into the lesson it was typed in, while its file is there.
  bool any = false;
  // unsaved_ does not tell which box was changed, so both owners are visited. When both name the
  // same sentence, its icon is just set twice to the same state.
  for (const Owner* owner : {&panel_, &study_}) {
    if (!Loaded(*owner)) continue;
    any = true;
    const std::string note(
        lesson::Field(app_.lesson.Record(owner->sentence), lesson::field::SentenceNote));
    if (ui::Image* icon = form_->NoteImage.Get(static_cast<int>(owner->sentence)))
      icon->SetVisible(!common::Trim(note).empty());
  }
  if (!any) return;
  if (!app_.lesson.SaveData())
    app_.lesson.TellSaveFailure("课文文件没有保存成功，刚才的注释只在本次打开时有效。");
  app_.lookup.HideWordPicture();
}

void SentenceNotes::LetGo() {
  // Has to come before Fill, which overwrites the owners FlushNote goes by. Clearing writing_ then
  // ends the hold on sentence study's box, while an open panel stays held and keeps its sentence.
  FlushNote();
  writing_ = false;
  if (!form_) return;
  for (Box which : {Box::kPanel, Box::kStudy})
    if (!Held(which) && !ShowsCurrent(which)) Fill(which);
}

void SentenceNotes::TakeCurrent() {
  if (ShowsCurrent(Box::kPanel)) return;
  // A panel left open for another sentence is saved under its old owner before Fill replaces it.
  FlushNote();
  Fill(Box::kPanel);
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
    // The menu item's caption serves as the sign that full screen is on.
    if (app_.form2().Item("AllScreen").Caption() == "退出全屏") {
      ui::Step([&] { app_.video.xxcc(); });
      ui::Step([&] { app_.video.VideoPauseCommand_Click(); });
    }
    // The video window is hidden while the panel is up; HidePanel shows it again under the same
    // two conditions.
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
  // The panel starts at the pop-up's corner and is pulled back when it would cross the edge. With
  // a form 10000 wide, a panel 4000 wide at 7000 and a DpiRatio of 1, its left becomes 10000 -
  // 4000 - 170 = 5830.
  if (panel.Left() + panel.Width() > form_->Width())
    panel.SetLeft(form_->Width() - panel.Width() - 170 * d);
  if (panel.Top() + panel.Height() > form_->Height())
    panel.SetTop(form_->Height() - panel.Height() - 420 * d);
  Open();
}

void SentenceNotes::HidePanel() {
  if (form_->Picture7.Exists(22)) form_->Picture7[22].SetVisible(false);
  // The mode is tested at the time of closing, so the video window returns only if the video mode
  // is still on.
  if (app_.state.mode.ModeIndex == 5 && !app_.playback.BackupEngine())
    if (auto* v = app_.video.videoForm()) v->SetVisible(true);
}

void SentenceNotes::CloseNotesPanel() {
  if (!form_) return;
  FlushNote();
  HidePanel();
  if (app_.state.mode.ModeIndex != 5 || app_.playback.BackupEngine()) app_.layout.FocusModeInput();
  ui::Step([&] { app_.reading.SetKeyImage(); });
  // Comes after HidePanel because an open panel counts as held, and LetGo would not refill its box
  // with the current sentence.
  LetGo();
}

void SentenceNotes::NoteImage_Click(int i) {
  if (!form_) return;
  // i is the sentence's number, the same index FlushNote uses for the icons. It is set before
  // GoToSentence, and the panel opens last so that it takes the note of the new sentence.
  app_.state.sentence.f = i;
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  app_.playback.VoicePause();
  ShowPanelInText();
}

}  // namespace lookup
