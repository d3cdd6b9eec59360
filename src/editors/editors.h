#pragma once
// The sentence editors of the program: the windows that edit, add, split
// and join sentences and phrases (Form6, Form8, Form12, Form13), the record
// edits of the main window's menus (merging, deleting, splitting a phrase
// item, the new-word toggle of the sentence views) and the lesson
// preparation tools.
//
// Every record is built through lesson/format.h and every English text
// becomes its word items through the one tokenizer (editors/tokenizer.h)
// over the look-up's dictionary. A one-record edit changes the held record
// (LessonStore::SetRecord) and saves it; merges, deletes and splits replace
// records by their place in the lesson's full list
// (LessonStore::ReplaceRecords). Each then reloads the lesson. A write that
// fails is told, and no success is reported after it.
//
// Typed text reaches a record only with the lesson file's structural
// characters mapped to their full-width forms (lesson::SanitizeFreeText),
// so that nothing typed can cut a record, a field or an item.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/hook.h"
#include "editors/windows.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}

namespace editors {

// The English of a box as the tokenizer takes it: the structural
// characters mapped, line breaks kept as the learner typed them.
std::string CleanTyped(std::string_view typed);

// The checks of the add-phrase window on the text with its marks: the
// message of the first that fails, "" when the marks are good.
std::string PhraseMarksProblem(std::string_view text);

class Editors {
 public:
  explicit Editors(app::App& app);
  ~Editors();
  Editors(const Editors&) = delete;
  Editors& operator=(const Editors&) = delete;

  // The menu window's items of this part.
  void BindMenus(menus::Form2& m);
  // The main window's control of this part: the hidden new-word mark box.
  void Bind(app::MainForm& f);

  // The tokenizer on the look-up's dictionary.
  std::string MarkUpSentence(std::string_view english) const;

  // ---- The sentence-edit window ------------------------------------------------
  // Made (hidden, out of sight, filled with the sentence it holds) at the
  // first call.
  Form6& form6();
  bool HasForm6() const { return form6_ != nullptr; }
  void CloseForm6();
  // A sentence became current: the window takes it, unless the learner
  // has typed into it since it was last filled; without a window it is
  // held for the window to be made with.
  void SentenceBecameCurrent();
  // "修改句子": shown beside the middle of the main window.
  void ShowForm6();
  // "确定": the sentence the window was filled from is rewritten.
  void Form6_Confirm();

  // ---- The add-sentence window -------------------------------------------------
  Form8* form8() const { return form8_.get(); }
  // Opens it on PickBook and PickIndex (made when not open).
  Form8& ShowForm8();
  // The lesson loader's opening for a learner's lesson without a file.
  void ShowAddSentenceWindow();
  // "添加句子" of the full-text menu: the window on the open lesson of the
  // learner's own course, whatever it added to last.
  void AddToOpenLesson();
  // The window, when open, shows the course and lesson it adds to,
  // PickBook and PickIndex: the loader moves them to every learner's
  // lesson it opens, and the window follows before anything is added.
  void ShowPickInForm8();
  void CloseForm8();
  // "确定" (the batch import calls it once a pair as well).
  void Command1_Click();

  // ---- The split window ----------------------------------------------------------
  Form12* form12() const { return form12_.get(); }
  void ShowForm12();
  void CloseForm12();
  void Form12_TakeCutTime();
  void Form12_Split();

  // ---- The add-phrase window -----------------------------------------------------
  Form13* form13() const { return form13_.get(); }
  void ShowForm13();
  void CloseForm13();
  void Form13_Confirm();

  // ---- Record edits --------------------------------------------------------------
  void NextSaveAdd();
  void LastSaveAdd();
  void SenDel();
  void CutWord();
  void CutListSet();
  void SetSenKeyWord();

  // ---- Lesson preparation tools --------------------------------------------------
  void dwi();
  void dwo();
  void sdw();
  void mck();
  void mbk();
  void dsr();
  void EnterLine();
  void csd();
  // The new-word mark for the first word item whose headword is `selection`
  // (trimmed, blanks removed).
  void MarkNewWord(std::string_view selection);
  void cnk();
  void ExportWordSounds();
  void mwz();
  void vct();
  // The speaker list that dwo reads ("*" name "*" name ... "*").
  std::string SpeakerList() const;
  // The missing-meaning list and the developer's word-sound folder of cnk.
  std::string MissingMeaningList = "SETTING\\MissingMeanings.txt";
  std::string DeveloperWordFolder = "WordSource";

 private:
  // Where a window was filled from: its lesson and shown sentence, the
  // record held there then.
  struct Source {
    std::string book;
    long lesson = 0;
    int view = 0;
    long sentence = 0;
    std::string record;
  };
  Source CurrentSource() const;
  // True while the open lesson and its sentence are still those of `s`.
  bool StillCurrent(const Source& s) const;
  // The current sentence becomes the edit window's (its source and texts).
  void HoldForm6Sentence();
  // The edit window, when there is one, shows the sentence it holds.
  void ShowHeldSentence();
  // The message box "提示".
  void Tell(const std::string& text) const;
  // A save or write that failed, told once.
  void TellNotSaved() const;
  // Writes the held records; a failure is told.
  bool Save();
  // Reloads the lesson on sentence `sentence`.
  void Reload(long sentence);
  // The window placed in the middle of the screen, scaled for it.
  void Centre(ui::Form& w) const;
  std::string Picture(const char* relative) const;
  void FillForm8Lessons(const std::string& course);
  // The learner's lesson PickIndex of PickBook opened on its last sentence.
  void OpenAddedLesson();
  // One record of the held list, changed in place and saved (the tools).
  bool Rewrite(long sentence, const std::string& record);
  // The key view refuses a command that works on the whole lesson.
  bool RefusedInKeyView(const char* what);

  app::App& app_;
  std::unique_ptr<Form6> form6_;
  // The sentence the edit window is for, and its texts as the window was
  // (or is to be) filled with them.
  Source form6_source_;
  bool form6_held_ = false;
  std::string form6_english_, form6_chinese_;
  std::unique_ptr<Form8> form8_;
  std::string form8_lessons_of_;  // the course whose lessons the window lists
  std::unique_ptr<Form12> form12_;
  Source form12_source_;
  std::unique_ptr<Form13> form13_;
  Source form13_source_;
};

}  // namespace editors
