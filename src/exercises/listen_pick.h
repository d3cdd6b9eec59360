#pragma once
// Listen and pick: the current sentence as a row of masked words that the
// learner uncovers one by one, by pointer, click, double click, hold and
// the hint panel, in one of two click styles (settings slot TM27). Which
// words are masked is kept here, one flag per word label, and the labels'
// looks follow the flags: a cover colour equal to the page colour can never
// make a revealed word count as masked.

#include <string>
#include <vector>

namespace app {
class App;
class MainForm;
}  // namespace app

namespace exercises {

class ListenPick {
 public:
  explicit ListenPick(app::App& app) : app_(app) {}
  ListenPick(const ListenPick&) = delete;
  ListenPick& operator=(const ListenPick&) = delete;

  // Takes the main window's controls and binds the view's events.
  void Bind(app::MainForm& form);

  // A new sentence's labels were built: words masked, the rest revealed,
  // no word asked for hints.
  void SentenceChanged();
  // Masks every word again, hides the tip, the hint panel and the hover
  // frame, and covers the Chinese line unless it is set to show.
  void ClickModeRest();
  // The help line of the chosen style.
  void ClickText();
  // The held press or the double click ran out: every word revealed, or
  // masked again when the last check found them all revealed.
  void WholeSentenceToggle();

  // The looks of word label i; out-of-range indexes do nothing.
  void Mask(long i);
  void Reveal(long i);
  bool IsMasked(long i) const;
  // Label i stands for a word (its sentence-study twin carries the hand).
  bool IsWord(long i) const;
  // Every word revealed: the "go on" tip, else the tip hidden.
  void CompletionCheck(const char* done_text = "点击页面空白处可以进入下一句");

  // Word-label gestures.
  void ClickWordLabel_MouseDown(int i, int button);
  void ClickWordLabel_MouseUp(int i, int button, int shift = 0);
  void ClickWordLabel_DblClick(int i);
  void ClickWordLabel_MouseMove(int i);

  // The view's buttons, page and Chinese line.
  void ClickWordModeCommand_Click(int index);
  void ClickWordModeCommand_MouseDown(int index, int button);
  void ClickWordModePicture_Click();
  void ClickWordModePicture_MouseDown(int button);
  void ClickWordModePicture_MouseMove();
  void ClickWordChineseLabel_Click();

  long ClickHoverIndex() const { return hover_; }
  long ClickCueIndex() const { return cue_; }

 private:
  void TakeOverLooks();
  int Style() const;  // 0 or 1; any other slot value acts as 0
  void MakeCurrent(long i);
  void ShowMeaning(long i);
  void ReadRepeatedly(long i);
  void OpenHintPanel(long i);
  void PlaceHiddenHintPanel(long i);
  void ShowTip(const char* text);
  void HideTip();
  void FrameAround(long i, bool show);
  void HideFrame();
  void ShowChinese(bool show);
  void MoveOn();
  void PlaySound(const char* file);
  bool HintPanelShown() const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::vector<char> masked_;  // index = label index; 0 unused
  int lastButton_ = 0;
  long hover_ = 0;
  long cue_ = 0;  // 0: no word asked for hints
};

}  // namespace exercises
