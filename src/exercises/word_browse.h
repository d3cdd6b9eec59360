#pragma once
// Word browsing: the current word of the current sentence on its own, with
// its phonetics, its meaning (or a mask over it), the kind of word and its
// place among the lesson's new words; the sentence below it with the word
// marked, the sentence's Chinese, and a box in which the learner spells the
// word. The readings of the word, the sentence plays after them and the
// automatic advance run on the playback timers; this view decides what is
// shown and what the buttons, clicks and the spelling box do.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace exercises {

class WordBrowse {
 public:
  explicit WordBrowse(app::App& app) : app_(app) {}
  WordBrowse(const WordBrowse&) = delete;
  WordBrowse& operator=(const WordBrowse&) = delete;

  // Takes the main window's controls and binds the panel's events.
  void Bind(app::MainForm& form);

  // Entering the mode: the spelling box empty and focused, the current
  // word looked up and read once.
  void IntoRecord();
  // Shows the current word (after every change of it, in every mode).
  void WordView();
  // The meaning and the sentence's Chinese masked or shown by "词义缓出".
  void WordChineseSet();

  // The panel's events.
  void VoiceModeCommand_Click(int index);
  void VoiceModeCommand_MouseDown(int index, int button);
  void VoiceModePicture_MouseDown(int button);
  void RecordWordLabel_MouseUp(int i, int button, int shift);
  void VoiceChineseTextLabel_Click();
  void SpellingChange();
  // Returns the character the box types, 0 when it is swallowed.
  int SpellingKeyPress(int key_ascii);

  // The kind of the word shown: "用户指定", "生词" or "系统指定".
  static const char* KindOf(bool picked, bool new_word);

 private:
  bool Checked(const char* item) const;
  void NextNewWordOrFirst();
  void Focus();
  void PlaySound(const char* file);

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace exercises
