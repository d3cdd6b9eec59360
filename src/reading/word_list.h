#pragma once
// The lesson word list under the full text: one row for every word label of
// the text in the new-word colour, in text order, with the word's look-up
// word, phonetic and meaning from the dictionary, a read icon and a menu
// icon; the four study styles that hide columns until they are clicked; the
// rows' pointer handling with the hover reading of style 3; the word-list
// menu and its commands; and the word's sentence tip a double click opens.

#include <string>
#include <vector>

#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}  // namespace menus
namespace ui {
class Label;
}  // namespace ui

namespace reading {

class WordList {
 public:
  explicit WordList(app::App& app);
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  void Bind(app::MainForm& form);
  void BindMenus(menus::Form2& m);

  // ---- The build -----------------------------------------------------------
  // Rebuilds every row from the full-text labels, the lesson text and the
  // dictionary, sizes the panel and its columns and places it under the
  // text. Writes neither the lesson nor the dictionary.
  void LoadWordList();
  // The panel, its header band and every row's separator as wide as the
  // sheet, and the columns placed for that width (the main window's
  // re-layout widens them without a rebuild).
  void Widen();
  // The columns left to right: phonetics, meanings and menu icons, each
  // 250 twips right of the widest of the column before; the meanings no
  // wider than leaves the icons and the reset box inside the sheet, a
  // longer one cut with "…"; the headers over them.
  void PlaceColumns();
  // Every row's word as wide as the widest word (the font steps).
  void EvenWordWidths();
  // The study style WordStudyIndex applied to every row.
  void ListMode();
  // The reset link "重置": the style again, no row hovered, no frame.
  void Reset();
  // The sentence of row ListWordIndex made current, its word the current
  // word, playback paused.
  void WordInLesson();
  // The look-up word, phonetic ("[...]") and meaning of a row for `surface`,
  // as the build takes them from the lesson text and the dictionary.
  struct RowText {
    std::string word, phonetic, meaning;
  };
  RowText RowFor(const std::string& surface) const;

  // ---- The rows' pointer ------------------------------------------------------
  // `meaning` false: the word area EnglishClickLabel(i), true: the meaning
  // area ChineseClickLabel(i).
  void ClickArea_MouseMove(int i, bool meaning);
  void ClickArea_MouseDown(int i, bool meaning, int button);
  void ClickArea_Click(int i, bool meaning);
  // The read icon: its release reads the row's word, and a double click
  // opens the sentence tip; the release that ends the double click belongs
  // to it and leaves the sentence playing.
  void WordReadImage_MouseDown(int k);
  void WordReadImage_MouseUp(int k);
  void WordReadImage_DblClick();
  void WordAddImage_Click(int k);
  void WordListPicture_Click();
  void WordListPicture_MouseMove();
  // A click in the current style reads the word (true) or reveals (false).
  bool ClickReads(bool meaning) const;
  bool WordHidden(int i) const;

  // The hover reading of style 3 (250 ms after the pointer came onto a new
  // row) and the read icon's return to idle 150 ms after it lit.
  ui::Timer HoverTimer;
  ui::Timer IconTimer;
  long ListWordCount = 0;
  long ListWordIndex = 0;

  // ---- The menu ---------------------------------------------------------------------
  // The word-list menu set up for a row and popped up.
  void PopupFromRow();
  // The study-style items and their separator only in the full text.
  void tzb();
  void ListAddWord_Click();
  void ListDelWord_Click();
  // The current word of the word-browse view found in sentence f.
  void AddKeyWord();
  // The first marked place of the row's word in the lesson loses its mark.
  void DelKeyWord();
  // The word-browse view's current word (sentence f) loses its mark.
  void UnmarkCurrentWord();
  void ToRecordMode_Click();
  void ListToWrite_Click();
  void LookWordFind_Click();
  // Study style i chosen from either style menu.
  void StudyStyle_Click(int i);

  // ---- The word's sentence tip ------------------------------------------------------
  // Sentence f's words and Chinese beside row ListWordIndex, shown, and the
  // sentence played.
  void WordSenTip();
  // A left click on word k of the tip, with the keys held: it acts on the
  // tip's sentence, made current again when play has moved on from it.
  void SenTipLabel_Click(int k, int shift);

 private:
  // The toggle captions of the word-list menu for the sentence and word it
  // acts on, at every opening.
  void ListMenuOpening();
  void SetIcon(int k, bool lit);
  void HideTip();
  ui::Label* Header(int index) const;

  app::App& app_;
  app::MainForm* form_ = nullptr;
  // A double click on a read icon waits for its release.
  bool iconDoubleClicked_ = false;
  // The sentence the tip shows: the load of the lesson it belongs to and
  // its number there.
  struct TipSentence {
    long load = 0;
    long sentence = 0;
  } tip_;
  // Each row's whole meaning, which its label may show cut.
  std::vector<std::string> meanings_;
};

}  // namespace reading
