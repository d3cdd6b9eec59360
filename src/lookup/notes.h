#pragma once
// Sentence notes: the note of a sentence (field 4 of its record) is edited in
// two boxes, SenNoteText in the sentence-study view and AllNoteText in the
// notes panel Picture7(22).
//
// Each box belongs to the sentence whose note filled it, and the two show
// the same text while that is one sentence. Whatever the learner does to a
// box's text (a key, an input method, a drop, a paste, the edit menu) goes
// into its sentence's held record at once, so every writer of the lesson
// and the notebook import find it there; the lesson file gets it when the
// learner leaves the box, and before another sentence or lesson opens, and
// at the exit. While the learner holds a box (the notes panel open, or the
// sentence-study box written in and not left since), play moving to
// another sentence leaves it and its note with the sentence it was opened
// for; a box nothing holds shows the note of the sentence shown.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}
namespace ui {
class TextBox;
}

namespace lookup {

// The record with its note field (4) set to `note`, the structural
// characters of the lesson format mapped to full-width; every other field
// stays as stored.
std::string WithNote(const std::string& record, const std::string& note);

class SentenceNotes {
 public:
  explicit SentenceNotes(app::App& app) : app_(app) {}
  SentenceNotes(const SentenceNotes&) = delete;
  SentenceNotes& operator=(const SentenceNotes&) = delete;

  void Bind(app::MainForm& form);
  void BindButtons(app::MainForm& form);
  void BindMenus(menus::Form2& m);

  // Each box takes the note of the current sentence (S3, trimmed), unless
  // the learner holds it with the note of a sentence still loaded.
  void ShowCurrent();
  // A load of a lesson goes ahead: the boxes' sentence is forgotten (the
  // records are read again, maybe numbered anew), and the notes panel,
  // which stood under a sentence of another lesson, closes.
  void LessonLoading();
  // The note the learner changed, written to the file of its lesson, its
  // note icon shown or hidden.
  void FlushNote();

  // "查看/添加当前句注释" of the full-text menu: the notes panel of the
  // current sentence under it.
  void ShowPanelInText();
  // "查看/添加当前句注释" of the word menu: the notes panel of the current
  // sentence by the pop-up (in the video mode and the mini bar centred,
  // after leaving full screen or the mini bar).
  void WordSetAll_Click();
  // The notes panel's close button.
  void CloseNotesPanel();
  // A click on the note icon of full-text sentence i.
  void NoteImage_Click(int i);
  // Every way into the notes panel ends here: the panel, placed already,
  // shows the current sentence's note, and its box has the keyboard with
  // the caret after the note, so the learner types the note on next.
  void Open();

 private:
  // The sentence whose note a box shows: the lesson loaded then and the
  // sentence's number in its view.
  struct Owner {
    std::string book;
    long lesson = 0;
    long sentence = 0;
  };
  // The notes panel's box AllNoteText, sentence study's SenNoteText.
  enum class Box { kPanel, kStudy };
  Owner& OwnerOf(Box which) { return which == Box::kPanel ? panel_ : study_; }
  const Owner& OwnerOf(Box which) const { return which == Box::kPanel ? panel_ : study_; }
  ui::TextBox& TextOf(Box which) const;
  // The learner's change of a box: its sentence's record takes the note,
  // and the other box follows while it shows the same sentence.
  void Typed(Box which);
  // A box left: the note is written, and each box that nothing holds
  // follows the current sentence again.
  void LetGo();
  bool PanelOpen() const;
  // The box keeps its sentence when play moves on: the panel while open,
  // sentence study's box while the learner has changed its note and not
  // left it.
  bool Held(Box which) const;
  // The sentence is one of the records held now.
  bool Loaded(const Owner& owner) const;
  bool ShowsCurrent(Box which) const;
  // The box filled with the current sentence's note.
  void Fill(Box which);
  // The notes panel opens for the current sentence: a note it holds for
  // another one is written there first.
  void TakeCurrent();
  void HidePanel();
  void Centre();

  app::App& app_;
  app::MainForm* form_ = nullptr;
  Owner panel_;
  Owner study_;
  // A box's sentence's record holds a note its file does not have yet.
  bool unsaved_ = false;
  // The learner has changed the note in sentence study's box since it was
  // filled or last left.
  bool writing_ = false;
};

}  // namespace lookup
