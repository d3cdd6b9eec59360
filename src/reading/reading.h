#pragma once
// The reading views: the full text (every token of the lesson as a label,
// sentence after sentence, with numbers or speaker icons, note and key
// icons and optional Chinese lines) and the recall view (each sentence's
// English and Chinese line behind covers). This part lays both out, answers
// the pointer on them and in the sentence-study row, and keeps the two
// marks of the lesson file: key sentences ("@#" at the end of a record) and
// new words ("◆" in a word item).

#include <string>

#include "common/hook.h"
#include "reading/word_list.h"
#include "ui/timer.h"
#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}  // namespace menus
namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace reading {

// The courses whose full text is laid out as running text with pictures:
// each name between "$" (the caption of the hidden label Label1(236)).
extern const char* const kPictureTextCourses;

// Procedures of other parts that the reading views call, where those parts
// are not built yet. Each is bound by its owner; an unbound one is skipped.
struct Calls {
  using Step = common::Hook<void()>;
  Step FindCurrentWord{"reading.FindCurrentWord"};  // CurrentWord looked up in the dictionary
  Step WordPictureSet{"reading.WordPictureSet"};    // the look-up pop-up filled for CurrentWord
  Step ShowWordPicture{"reading.ShowWordPicture"};  // the look-up pop-up shown
  Step SetNote{"reading.SetNote"};                  // sentence f into the open notebook
  Step ToDel{"reading.ToDel"};                      // sentence f out of the notebook
  Step SetSenKeyWord{"reading.SetSenKeyWord"};      // the sentence view's new-word toggle
};

class Reading {
 public:
  explicit Reading(app::App& app);
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // Binds the handlers of the full text, the recall view and the
  // sentence-study panel.
  void Bind(app::MainForm& form);
  // The commands of the menu window that belong to the reading views.
  void BindMenus(menus::Form2& m);
  Calls calls;
  // The lesson word list under the full text.
  WordList list;

  // ---- Menu commands ----------------------------------------------------------
  // "隐藏单词列表" / "显示单词列表": the lesson word list hidden or shown
  // (CloseWord), the study-style submenu enabled only while it is shown.
  void CloseWordList_Click();
  // The recall kind of item i of "英汉互译设置" (0 English covered, 1 the
  // Chinese, 2 both): playback paused, the covers of that kind, the focus
  // on the view's key sink, the tick on the chosen item.
  void RSW_Click(int i);

  // ---- Layouts ------------------------------------------------------------
  // The full-text Chinese switch applied: the layout with or without
  // Chinese lines (or the running-text layout of a picture-text course),
  // then the recall covers reset.
  void SetEnglishMode();
  // The full text with a Chinese line under every sentence, and the recall
  // lines of every sentence.
  void ShowEnglishChinese();
  // The full text without Chinese lines, and the recall lines.
  void OnlyShowEnglish();
  // The lesson word list under the text, the sheet's height, the scroll
  // bar and the current sentence in view.
  void SetWordTop();
  // The first line back at the margin in normal weight.
  void NoTip();
  // The first sentence as a bold title line about the middle (record 1
  // holding "`").
  void ShowTip();
  // Sentence numbers on or off (the menu item ShowIndex).
  void TheSenIndex();
  // The key icons placed, shown and hidden from the records.
  void SetKeyImage();
  // The notes panel Picture7(22) under the start of the current sentence.
  void SetAnnoShow();
  // The full-text Chinese switch "显示中文句子".
  void AllChineseCheckLabel_Click();
  // While the Chinese voice reads sentence f: its Chinese shown in the view
  // in use (the tip of the full text while its Chinese lines are off, the
  // recall line uncovered, every sentence view's line in place of its cover).
  void AutoShowChinese();

  // ---- Key-sentence display ---------------------------------------------------
  // "显示全文" (0) and "只显示重点句" (1).
  void ShowTextMode_Click(int index);
  // "重点句高亮显示": the key sentences' highlight on or off.
  void ShowKeySen_Click();
  // "设当前句为重点句" / "取消当前句为重点句": the mark of sentence f toggled,
  // with a confirmation once it is saved; `confirm` false for the items
  // that confirm nothing.
  void SetKeySen_Click(bool confirm);
  // The menus of the whole-text state: after the notice that a lesson has
  // no key sentence, 300 ms later (Timer25_22), and after 显示全文.
  void WholeTextMenus();
  ui::Timer Timer25_22;
  // The last key-sentence toggle was written to the lesson file.
  bool LastToggleSaved = false;

  // ---- Clipboard copies ------------------------------------------------------
  // Every sentence with its number as shown, its English and, while the
  // full text shows Chinese lines, its Chinese; each block ends with an
  // empty line (CR LF).
  std::string CopyText() const;
  void CopyTo();
  // Every sentence's Chinese with its number as shown.
  std::string ChineseCopyText() const;
  void CopyChinese();
  // The current sentence; with its Chinese and note while sentence study
  // shows Chinese.
  std::string SentenceCopyText() const;
  void SenCopyTo();

  // ---- Sentence study's Chinese switch ---------------------------------------
  // "中文": the Chinese line and the note on or off for this and every later
  // sentence.
  void SenChineseCheck_Click();
  // A click on the Chinese line hides it, and the note, behind its cover.
  void SenChineseLabel_Click();

  // ---- Recall covers --------------------------------------------------------
  void PointChinese();         // ClickMode 1: the Chinese covered
  void PointEnglish();         // ClickMode 2: the English covered
  void PointEnglishChinese();  // ClickMode 3: both covered
  // "重置": the covers of the mode again, the text at its top, the focus on
  // the view's key sink.
  void ResetCommand_Click();

  // ---- The full text's pointer ---------------------------------------------
  void AllWordTextLabel_MouseDown(int k, int button, int shift);
  void AllWordTextLabel_MouseUp(int k, int button, int shift);
  void AllWordTextLabel_Click();
  // The translation tip of a double click while the Chinese lines are off.
  void AllWordTextLabel_DblClick(int k);
  void AllVoiceImage_MouseDown(int i);
  void AllVoiceImage_MouseUp(int i, int button);
  void AllWordMainPicture_Click();
  void AllWordMainPicture_MouseDown(int button);
  void AllWordMainPicture_MouseMove();
  // Pops up `menu` of the menu window on a right-button press.
  void MenuOnRightPress(int button, const char* menu);
  // The full-text menu, its first item captioned for the current sentence.
  void PopupAllModeSet();

  // The long press: a left press on a word arms Timer25_35 (300 ms, one
  // shot); its tick stops the timer and runs LongPressLookUp, which sets
  // LongPressDone. The release stops the timer first, and after a long
  // press neither seeks nor plays.
  ui::Timer Timer25_35;
  // Started by pointer moves over the full text; it only switches itself
  // off when it fires.
  ui::Timer Timer25_26;
  long PressedWordIndex = 0;
  bool LongPressDone = false;
  // The modifier keys (ui::ShiftMask bits) held at the press.
  int PressShift = 0;
  // The look-up of the pressed word, as a right release does it.
  void LongPressLookUp();

  // ---- Marks -----------------------------------------------------------------
  // The key-sentence mark of sentence f toggled and saved, only while
  // AllSetWord is on and the whole text is shown.
  void SetAllKeySen();
  // The new-word mark of full-text word AllCurrentWord toggled and saved,
  // only while AllSetWord is on.
  void SetAllKeyWord();

  // ---- Recall and sentence-study pointer --------------------------------------
  void Text2_MouseDown(int k, int button);
  void Text2_MouseUp(int k, int button, int shift, ui::Twips x, ui::Twips y);
  void Text2_MouseMove(int k);
  void ChineseLabel_MouseDown(int k);
  void ChineseLabel_MouseUp(int k);
  void ChineseLabel_MouseMove(int k, bool clears_modifiers);
  void HornImage_MouseDown(int k);
  void HornImage_MouseUp(int k, int button);
  void RecallPicture_MouseDown(int button);
  // The recall menu "英汉互译设置" popped up, then ticked for ClickMode.
  void PopupYl();
  void TextModePicture_MouseMove();
  // Hover reading of sentence k (ClickMode 3, its English still covered).
  void HoverRead(long k);
  // The sentence last read by hovering (0 none); a lesson load clears it.
  long LastHoverSentence = 0;
  // The word under the pointer of a right release on an English line: the
  // 1-based position of the letter probed in `text`, from the 0-based
  // index c of the character whose cell holds the pointer; 0 when the
  // text has no letter.
  static long ProbeLetter(const std::string& text, long c);
  // The letter run around position p (1-based) of `text`.
  static std::string LetterRun(const std::string& text, long p);

  void SenWordLabel_MouseUp(int i, int button, int shift);
  void SenModePicture_MouseDown(int button);
  void SenPlayCommand_MouseDown(int button);

  // ---- The page view: click-reading on the page picture -------------------
  // The region labels PictureClickLabel(k) lie over the printed words; k is
  // the index of the same word's full-text label, so both views share the
  // sentence walk, the underlines, the counters and the long press.
  void PictureClickLabel_MouseDown(int k, int button, int shift, ui::Twips x, ui::Twips y);
  void PictureClickLabel_MouseUp(int k, int button, int shift, ui::Twips x, ui::Twips y);
  // The sentence's Chinese in the tip Picture7(59) under its last region.
  void PictureClickLabel_DblClick(int k);
  void PictureClickLabel_MouseMove(int k, int buttons, ui::Twips x, ui::Twips y);
  // The bare page: the press keeps the point and opens "点读窗口" on the
  // right button; a move with the left button drags a page larger than its
  // frame; the release hides the pop-ups.
  void Picture2_MouseDown(int button, ui::Twips x, ui::Twips y);
  void Picture2_MouseMove(int buttons, ui::Twips x, ui::Twips y);
  void Picture2_MouseUp(int button, ui::Twips x, ui::Twips y);
  // The point of the last press on the page or a region, in its own twips.
  ui::Twips PressX = 0;
  ui::Twips PressY = 0;

  // ---- The region editor ------------------------------------------------------
  // 1 while the editor is on: the page handlers place, drag and capture
  // regions instead of reading. Start-up leaves it 0.
  int RegionEditMode = 0;
  // The label whose region the next capture writes.
  long RegionLabelIndex = 0;
  // The editor at the start of a lesson: nothing placed (RegionWordIndex 0),
  // no word chosen, and the panel names no word placed; the tip that names
  // the next word is hidden until the pointer moves over the page.
  void StartRegionEditorAfresh();
  // True once an underline was adjusted in this run: captures then write
  // the underline too.
  bool RegionLineMode = false;
  // Pointer moves over the page since the last release there.
  long RegionMoveCount = 0;
  // Writes the region of label RegionLabelIndex into its item of record f
  // (item RegionLabelIndex − SenStartMark) in the stored form, and saves the
  // lesson. False, with nothing changed, when the item is not there.
  bool jhb();
  // The stored form of a captured number: at most 7 significant digits.
  static std::string CaptureText(double v);

  // ---- The running-text layout with pictures ----------------------------------
  // For the picture-text courses with the Chinese lines off: sentences run
  // on in paragraphs, the dialogue form with the speaker column and the
  // picture slots LessonImage(1..PictureSlotCount). Runs after
  // ShowEnglishChinese.
  void ShowTextMode();
  long PictureSlotCount = 0;

  // Underlines the sentence of full-text label j, makes it current and
  // leaves in SenStartMark the closing label before it (0 for the first).
  void SentenceWalk(long j);
  long SenStartMark = 0;
  // Left releases on words of the full text in this run.
  long TextClickCount = 0;
  // Releases on the full text's speaker icons in this run.
  long VoiceClickCount = 0;

 private:
  void LayOutFullText(bool chinese);
  void PlaceRecallLines(long k, double widest, double first_top, double last_top,
                        double line_height);
  void CoverAll(int mode);
  void CoverEnglish(long k, bool covered);
  void CoverChinese(long k, bool covered);
  bool EnglishShown(long k) const;
  bool ChineseShown(long k) const;
  void Numbering(long n);
  void PlaceNoteIcon(long n, const ui::Label& last, const ui::Label& at);
  // Wraps label `l` at `width` as the Chinese lines do; false when it fits.
  static bool WrapChinese(ui::Label& l, double width, double line_height, double r);
  void WordLookUp(long k, int shift);
  // A release on word label k of the full text or (page) of the page view.
  void WordRelease(long k, int button, int shift, bool page);
  // The page editor's placement of the next word at x, y on the page.
  void PlaceNextRegion(int button, ui::Twips x, ui::Twips y);
  bool DialogueForm() const;
  void PlayCurrentSentence();
  void MakeCurrent(long k);
  void FocusCombo1();
  void PlaySound(const char* file);
  void ShowTipPanel(int index, bool on);
  std::string ShowIndexCaption() const;
  bool Listed() const;
  bool SaveOrTell();
  void HideWordPicture();
  // A toggle run as a click asks: AllSetWord on exactly while Ctrl is held.
  template <class F>
  void WithCtrl(bool ctrl, F toggle);

  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace reading
