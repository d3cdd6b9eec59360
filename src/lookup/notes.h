#pragma once
// Sentence notes: the note of a sentence (field 4 of its record) is edited in
// two boxes that show the same text, SenNoteText in the sentence-study view
// and AllNoteText in the notes panel Picture7(22). Leaving a box writes the
// note into the record and saves the lesson. A note typed but not yet
// written belongs to the sentence it was typed for: it is written there
// before another sentence or lesson opens, and at the exit.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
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

  // Writes `note` into sentence `sentence` of the open lesson, shows or hides
  // its note icon and saves the lesson.
  void WriteNote(long sentence, const std::string& note);
  // The note typed but not yet written, written to its own sentence.
  void FlushNote();
  bool Pending() const { return pending_sentence_ != 0; }

  // "查看/添加当前句注释" of the word menu: the notes panel by the pop-up (in
  // the video mode and the mini bar centred, after leaving full screen or
  // the mini bar).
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
  // Typing in one box: the other box follows, the note waits to be written.
  void Typed(bool in_panel);
  void Centre();

  app::App& app_;
  app::MainForm* form_ = nullptr;
  long pending_sentence_ = 0;
  std::string pending_book_;
  long pending_lesson_ = 0;
};

}  // namespace lookup
