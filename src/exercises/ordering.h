#pragma once
// Word ordering: the learner rebuilds the current sentence from its words.
// Every token that begins with a letter becomes an empty slot; the same
// words lie below as tiles, sorted alphabetically or by length. A right tile
// fills the next slot, a wrong one counts as an error. When the last slot is
// filled the accuracy is stored in field 7 of the sentence's record and the
// lesson saved. The score panel beside it shows the sentence's and the
// lesson's standing, recomputed from the stored scores.

#include <string>
#include <vector>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace exercises {

class WordOrdering {
 public:
  explicit WordOrdering(app::App& app) : app_(app) {}
  WordOrdering(const WordOrdering&) = delete;
  WordOrdering& operator=(const WordOrdering&) = delete;

  // Takes the main window's controls and binds the panel's events.
  void Bind(app::MainForm& form);

  // Sorts the tiles by the order setting (alphabetical with "按单词首字母排列"
  // ticked, else by length; equal keys keep the order they had), keeps the
  // list in OrderPoolText and lays the tiles out in rows under the sentence.
  void ShowClickSet();
  // Lays the tiles out in their present order (also after a relayout);
  // used tiles stay hidden.
  void LayOutTiles();
  // Moves OrderSlotIndex and the marker to the next empty slot; with none
  // left in a sentence that has words, completes the sentence.
  void FindNextOrder();
  // The sentence over again: every slot empty, every tile back in its place.
  void RestOrder();
  // Fills the score panel for sentence f from the stored scores.
  void OrderRes();
  // What stands under the tiles, by the sentence's state: while it is being
  // ordered, the Chinese line and its cover under the last tile and the
  // score panel under them; once ordered, the line at the sentence-study
  // line's place, the done tip under it and the score panel under the tip.
  // Run by every change of the tiles, the state and the window's size.
  void PlaceUnderTiles();
  // Empties the ordering score of every sentence of the lesson and saves it;
  // refused while only the key sentences are shown.
  void ClearToOrder();

  // The sorted tile texts, "$" + word + "$" + ... + "$".
  const std::string& OrderPoolText() const { return pool_; }
  long OrderClickCount() const { return clicks_; }

  // The panel's events (also reached by the score panel's click).
  void ShowClickLabel_MouseDown(int k);
  void ShowClickLabel_MouseMove(int k);
  void ShowClickLabel_MouseUp(int k, int button, int shift);
  void OrderLabel_MouseUp(int i, int button, int shift);
  void OrderLabel_MouseMove();
  void OrderModePicture_MouseDown(int button);
  void OrderModePicture_MouseMove();
  void OrderModePicture_MouseUp();
  void OrderModeCommand_Click(int index);
  void OrderModeCommand_MouseDown(int index, int button);
  void OrderModeCommand_MouseMove(int index);

 private:
  // The completion of the sentence: accuracy, stored score, save, message.
  void CompleteSentence();
  // Field 7 of sentence f becomes `score`; false when there is no record.
  bool StoreScore(long score);
  // The first token whose sentence-view text equals `text`, 0 for none.
  int TokenWithText(const std::string& text) const;
  bool IsWord(int i) const;
  void PlaySound(const char* file);
  void HideTipUnlessTimed();

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::string pool_;
  long clicks_ = 0;
};

// The accuracy of a completed sentence: the whole part of
// 100 x (words / (words + wrong clicks)), the quotient taken first.
long OrderAccuracyOf(long words, long wrong);
// The tile texts sorted as the tiles are: ascending keys, equal keys in the
// order given. Alphabetical compares the lower-cased texts by code value;
// otherwise the key is the length in characters.
std::vector<std::string> SortedTiles(std::vector<std::string> tiles, bool alphabetical);

}  // namespace exercises
