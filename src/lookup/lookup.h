#pragma once
// Word look-up: the dictionary, the look-up of the current word into the
// pop-up WordPicture, its phrase rows and word-form strip, its layout and
// placement beside the pointer, its drag, and the word menu it opens.
//
// A view that looks a word up with the pop-up calls LookUp (below) after it
// has made the word the current word of the current sentence
// (CurrentWriteIndex); views that only need the labels (the word tip, the
// hint panel) set CurrentWord and call FindCurrentWord.

#include <memory>
#include <string>
#include <string_view>

#include "lookup/dictionary.h"
#include "lookup/form3.h"
#include "lookup/notebook.h"
#include "lookup/notes.h"
#include "lookup/online.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}

namespace lookup {

// The symbol a key of the phonetic keypad shows and types (key 0 to 9,
// Label1(209) to Label1(218)): IPA symbols the keyboard has no key for.
std::string KeypadSymbol(int key);
// The editors' text as the dictionary can hold it: a phonetic without "]"
// and "$" (made full-width) and without line breaks; a meaning on one line
// ("； " closed up, a line break a blank) without "$".
std::string CleanPhonetic(std::string_view text);
std::string CleanMeaning(std::string_view text);

class Lookup {
 public:
  explicit Lookup(app::App& app) : online(app), notebooks(app), notes(app), app_(app) {}
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  void Bind(app::MainForm& form);
  // The buttons of the notebook and note panels (Command12 elements, whose
  // row handler the layout binds first).
  void BindButtons(app::MainForm& form);
  // The word menu's items and the online dictionaries' choice.
  void BindMenus(menus::Form2& m);

  // The dictionary text, read at start-up from SETTING\lib.dll.
  Dictionary dictionary;
  // The composition: begins reading the folder's dictionary file on a
  // thread of its own while the main window is made, so that the start-up's
  // first look-up need not wait for it. Without such a file nothing is
  // begun: the load deals with it.
  void PrepareDictionary();
  // Start-up: reads the dictionary on a thread of its own (a read of the
  // same file already begun is kept); the first look-up waits for it.
  void LoadDictionary();
  // Exit: waits for the last save of the dictionary.
  void Finish();

  // The look-up of a word click: CurrentWord = word, FindCurrentWord, the
  // word's sound when `sound` is set, WordPictureSet, WordPicture shown.
  void LookUp(const std::string& word, bool sound = true);

  // The look-up of CurrentWord into the pop-up's labels; a word that has no
  // entry is shown with an empty phonetic and "暂无解释" and added.
  void FindCurrentWord();
  // The entry search of StemHeadword, and the stem search of StemWord.
  void wb();
  void FindWinWord();
  // The look-up of the word item last read from the lesson's record.
  void LookChinese();
  // Shows the entry of the headword label's text, when there is one.
  void ShowWordEntry();

  // Completes the pop-up for the word just looked up: phrase rows, the
  // word-form strip, size and place by the pointer (its visibility stays).
  void WordPictureSet();
  // The rows' layout for the full-text font size, and the meaning drawn
  // one character per Label5 element.
  void stb();
  void bmr();
  // Prepares and opens the word menu (the word-list menu in word browse).
  void WordMoreSet();
  void HideWordPicture();

  // The word tip of the mini bar and the video subtitles: looks `word` up
  // into the pop-up's labels (its sound too), then ShowWordTip.
  void LookUpTip(const std::string& word);
  // Copies the pop-up's labels into the tip, widens it to hold them on one
  // line, places it by the pointer inside the screen's width and shows it.
  void ShowWordTip();
  void HideWordTip();
  // The tip, made at its first use; it lives until the exit closes it.
  Form3& form3();
  bool HasForm3() const { return form3_ != nullptr; }
  void CloseForm3();

  // Release of an IconImage element, with the button.
  void IconImage_MouseUp(int index, int button);

  // Look-up state.
  long EntryStart = 0;  // the entry found by the last search (numbered from 1), 0 after a miss
  std::string LastFindWord;
  std::string StemWord;
  std::string StemHeadword;
  std::string StemPron;
  std::string StemMeaning;
  long MeaningCharCount = 0;
  double MeaningWrapRight = 0;
  long PhraseSepPos1 = 0;
  long PhraseSepPos2 = 0;

  // Online dictionaries: the word menu's items "查询“…”" and the chosen site.
  OnlineDictionaries online;
  // The notebook course and the sentence notes.
  Notebooks notebooks;
  SentenceNotes notes;

  // ---- Entry editors ----------------------------------------------------
  // The phonetic (with its keypad), the meaning and the headword link of
  // the current sentence's word, each a box over the pop-up's label. An
  // editor takes the entry as it stands when it opens; losing the focus (or
  // Enter) confirms it: every dictionary entry equal to the one taken
  // changes, and the dictionary is saved. Escape leaves it unsaved.
  void EditWordPron();
  void EditWordChinese();
  void EditWordEnglish();
  // The open editor confirmed (a look-up or a command runs it first).
  void ConfirmEditor();
  // The open editor left without a change (Escape).
  void CancelEditor();
  // A key of the phonetic keypad (Label1(209) to Label1(218)): its symbol
  // replaces the phonetic editor's selection.
  void KeypadKey_Click(int label);

  // ---- Word menu and the full-text menu's tail ---------------------------
  void AddKeyWord_Click();
  void WriteThisWord_Click();
  void CutThisWord_Click();
  void EditSet_Click(int index);
  void WordSetNote_Click();
  // irk(i) of the full-text menu.
  void irk_Click(int index);
  // "设置生词颜色": the colour dialog, then every word in the new-word
  // colour takes the chosen one (black is kept as RGB(1,1,1)).
  void ChooseWordColor();
  // "查看并朗读单词所在句": the list word's sentence shown and played, with
  // the double-click hint at its first use; WordSenTipCount counts the uses.
  void WebListWord2_Click();
  int WordSenTipCount = 0;

 private:
  // The folder's dictionary file, SETTING\lib.dll.
  std::optional<std::filesystem::path> DictionaryFile() const;
  // The entry search for w: EntryStart, and the entry's parts on a hit.
  bool Search(const std::string& w, EntryParts& parts);
  void SetEntryLabels(const std::string& raw, const EntryParts& parts);
  void PlacePopup();
  void PlayPartWord(int row);
  void ReportSaveFailure();
  void ConfirmPron();
  void ConfirmMeaning();
  void ConfirmHeadword();
  void BindEditors(app::MainForm& form);
  // The video mode and the mini bar show the pop-up only centred in the
  // full text: both are left for it first.
  void ToFullTextForEdit();
  void MarkTab(int mode);
  void LeaveFullScreen();

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::unique_ptr<Form3> form3_;
  // The editor open (4 phonetic, 5 headword link, 6 meaning; 0 none), the
  // entry it took when it opened and, for the link, its sentence.
  int editing_ = 0;
  std::string edit_entry_;
  std::string edit_headword_;
  long edit_sentence_ = 0;
};

}  // namespace lookup
