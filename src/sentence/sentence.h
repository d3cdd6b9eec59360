#pragma once
// The current sentence: which record is current, its times, its word labels
// in the sentence-level views, and where its items start in the full text.

#include <string>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace sentence {

class Sentence {
 public:
  explicit Sentence(app::App& app) : app_(app) {}
  Sentence(const Sentence&) = delete;
  Sentence& operator=(const Sentence&) = delete;

  void Bind(app::MainForm& form) { form_ = &form; }

  // Makes sentence f current: f clamped to the lesson, CurrentSenIndex = f,
  // S1..S4 from the record, the time boxes, SentenceLabelBase, the media of
  // a notebook sentence's source and the word labels of the sentence.
  void GoToSentence();
  // The word labels 1.. of the current sentence from label 0, left to right
  // and wrapping at the view's width.
  void BuildSentenceWords();

  // Index in AllWordTextLabel of the separator that ends the sentence before
  // f (0 for sentence 1): item n of sentence f is SentenceLabelBase + n.
  long SentenceLabelBase = 0;

 private:
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace sentence
