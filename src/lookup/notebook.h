#pragma once
// The notebook course "我的笔记本": up to ten notebooks, each a lesson file
// Book\我的笔记本\<n>.dat holding sentences copied from other lessons with
// the course and lesson they came from, so that the notebook plays them from
// their own media. Imports go to the chosen notebook (NoteBookIndex);
// inside the notebook course the same gestures remove the current sentence.
// The notebooks' names are the name list SETTING\BookList\我的笔记本.dat.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}

namespace lookup {

inline constexpr std::string_view kNotebookCourse = "我的笔记本";

// The notebook's text with record `record` appended: the records the lesson
// reader finds in it (none for a notebook without file, or a blank one),
// then `record`, each closed by "*". Blanks and line breaks around the
// records (a file touched by a text editor) are not kept.
std::string AppendNotebookRecord(std::string_view notebook_text, std::string_view record);

// The name list with item `k` (0-based) set to `name`: "^" in the name turns
// full-width, line breaks are dropped. Items missing before k get the
// built-in names "第N笔记本"; at most ten items are kept.
std::string RenameInNameList(std::string_view list, int k, std::string_view name);
// The items of a name list, as common::CaretItems reads them.
std::vector<std::string> NameListItems(std::string_view list);

class Notebooks {
 public:
  explicit Notebooks(app::App& app) : app_(app) {}
  Notebooks(const Notebooks&) = delete;
  Notebooks& operator=(const Notebooks&) = delete;

  void Bind(app::MainForm& form) { form_ = &form; }
  void BindButtons(app::MainForm& form);
  void BindMenus(menus::Form2& m);

  // The notebook imports go to: NoteBookIndex, 1 when it is outside 1-10.
  long Target() const;
  // The file of notebook n, under the program folder.
  std::optional<std::filesystem::path> File(long n) const;

  // Copies sentence f of the open lesson into the chosen notebook, shows
  // the confirmation and plays its sound. Refused (with a notice) when the
  // notebook's file exists but cannot be read, or cannot be written; does
  // nothing without a current sentence. True when the sentence was stored.
  bool SetNote();
  // Removes sentence f from the open notebook lesson (the loaded one) and
  // opens what follows it; the last sentence removed deletes the file and
  // opens the first lesson of the first course.
  void ToDel();
  // The import-or-remove of the menu items and Shift+click: an import
  // outside the notebook course, a removal inside it (refused while only
  // key sentences are shown).
  void ImportOrRemove();
  // "选择笔记本": notebook i + 1 becomes the import target, checked alone.
  void CurrentNoteIndex_Click(int i);
  // "重命名笔记本": the rename panel with the open notebook's name; its
  // "确定" stores the name in the list, the results file, the tree and the
  // title of the notebook the panel was opened for (the title only while
  // that notebook is still open); "取消" and the corner button close it.
  void ShowRename();
  void RenameOk();
  void HideRename();
  // "打开笔记本" of the confirmation: the target notebook in the full text,
  // at its last sentence (the one just imported), playing.
  void OpenTarget();

 private:
  void ShowConfirmation();
  // The mode tab's markers under the full text's tab.
  void PlaceTabMarkersOnTheFullText();
  void Notice(const std::string& text);

  app::App& app_;
  app::MainForm* form_ = nullptr;
  // The notebook (1 to 10) the rename panel was opened for, 0 for none.
  long renaming_ = 0;
};

}  // namespace lookup
