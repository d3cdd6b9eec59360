#pragma once
// Lesson authoring: the sentence-time panel Picture7(20) of the main
// window, the panel buttons of the Command12 array that close panels and
// step lessons, the click-region editor's panel Picture7(58), the upkeep
// of a lesson of the learner's own courses (OpenPick, PickDel), the batch
// import window Form10 and the course and lesson naming window Form14.
//
// Records change only through the lesson store (SetRecord, ReplaceRecords,
// SaveDataOrTell); lists are read and written whole through the program
// folder's resolver and the text documents, which write atomically. Every
// refusal and every failed write is told, and no success is reported
// after a failure.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/windows.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}

namespace authoring {

// ---- Helpers the windows share (free functions, so they can be tested alone) ----

// A time typed into a box as it may go into a record: "#" and "*" (and the
// other structural characters) mapped to their full-width forms.
std::string TimeText(std::string_view typed);

// The batch import's normalised text: blanks cut from both ends of the
// whole text, every CR LF a line end, any run of line ends (blank lines)
// one: "*" + line 1 + "*" + ... + "*". A text with no line at all is "*".
std::string NormaliseImportText(std::string_view text);
// The lines of a normalised text, each without its control characters
// (tabs and lone line breaks stay); a line of control characters only is
// an empty line.
std::vector<std::string> ImportLines(std::string_view normalised);
// The pasted text from line `line` (0-based, as ImportLines counts the
// lines of its normalised form) to its end, as it was pasted; "" when the
// text has no such line.
std::string ImportTextFromLine(std::string_view text, std::size_t line);
// The limits of one import run.
inline constexpr std::size_t kImportMaxLines = 2000;
inline constexpr std::size_t kImportMaxBytes = 1024 * 1024;

// Why a learner's course name (the part after "[自建]") cannot be used, ""
// when it can. `courses` are the names of the tree's courses (compared
// without regard to case, the prefix included).
std::string CourseNameProblem(std::string_view name, const std::vector<std::string>& courses);
// Why a lesson title cannot be used, "" when it can: a blank title
// (common::BlankItemText) would leave a blank row in the course tree.
std::string LessonTitleProblem(std::string_view title);
// Item `n` (1-based) of a "^"-list replaced by `item`; nullopt when the
// list has no such item.
std::optional<std::string> ReplaceListItem(std::string_view list, long n, std::string_view item);

class Authoring {
 public:
  explicit Authoring(app::App& app);
  ~Authoring();
  Authoring(const Authoring&) = delete;
  Authoring& operator=(const Authoring&) = delete;

  // The panel buttons and labels of the main window.
  void Bind(app::MainForm& form);
  // The menu items of this part ("语音调整").
  void BindMenus(menus::Form2& m);

  // ---- The sentence-time panel ---------------------------------------------------
  // "语音调整": the panel shown where it was last placed.
  void ShowTimePanel();
  // The two boxes into fields 2 and 3 of the current sentence's record.
  bool SaveSenTime();
  // "保存", and the store of a press on "开始点："/"结束点：".
  void StoreTimes();
  // "-"/"+": box 0 (start) or 1 (end) stepped by `by` seconds.
  void StepBox(int box, double by);
  // A press on "开始点：" (box 0) or "结束点：" (box 1).
  void TakePosition(int box);
  // "朗读".
  void xsb();
  // "修改": every sentence from the current one on shifted by the shift box.
  void BatchShift();

  // ---- The panel buttons ---------------------------------------------------------
  void Command12_Click(int index);
  // A press on the word-browse view's current word Label1(142): the left
  // button opens the word-list menu, the right one looks the word up.
  void Label1_MouseDown(int index, int button);

  // ---- The click-region editor ------------------------------------------------------
  // Turns the editor on (1) or off (0): its panel Picture7(58), the tip
  // Label1(266) and the outlines of the regions follow the value, as the
  // start-up shows them.
  void SetRegionEditMode(int mode);
  // The panel's buttons (Command12 37 to 51 and 55) on the chosen word's
  // region, each followed by the store of that region.
  void RegionButton(int index);
  // The panel's counters (the progress, the lesson's word count) and the
  // chosen region's font size; the loader refreshes them after each load.
  void RefreshRegionPanel();

  // ---- A lesson of the learner's own courses ---------------------------------------
  // The lesson PickIndex of PickBook opened on its last sentence, played.
  void OpenPick();
  // "删除当前句子".
  void PickDel();
  // A sentence-input window holds the voice off (InputLoad counts its holders).
  void HoldInput();
  void ReleaseInput();

  // ---- The batch import -------------------------------------------------------------
  Form10* form10() const { return form10_.get(); }
  void ShowForm10();
  void CloseForm10();
  void Form10_Run();

  // ---- The naming window -------------------------------------------------------------
  Form14* form14() const { return form14_.get(); }
  void ShowForm14();
  void CloseForm14();
  void Form14_Confirm();

  // The exit: the windows of this part closed, their holds released.
  void CloseWindows();

  // How a course's file or folder takes its new name (tests make it fail).
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>
      RenamePath;

 private:
  void Tell(const std::string& text) const;
  ui::TextBox* Box(int index) const;
  std::string Picture(const char* relative) const;
  void Centre(ui::Form& w) const;
  // The whole-text reset shared by OpenPick and PickDel.
  void WholeTextReset();
  // The tab marker on the full-text tab.
  void FullTextTab();
  // The course of the tree that holds node `node` as one of the learner's
  // courses: 1 to 3, 0 for none.
  int UserCourseOf(long node) const;
  bool RenameCourse(const std::string& from, const std::string& to);
  // The region editor's panel: its place inside the visible page: at the
  // top right of it when editing starts, else where the learner left it,
  // pulled back inside.
  void PlaceRegionPanel(bool top_right);
  // After the window, the zoom or the page moved: the panel back in sight.
  void KeepRegionPanel();

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::unique_ptr<Form10> form10_;
  bool form10Holds_ = false;
  std::unique_ptr<Form14> form14_;
  // What the naming window was opened for.
  std::string form14Book_;
  long form14Lesson_ = 0;
  long form14Node_ = 0;
  // The press point of a drag of the region editor's panel.
  double regionPanelX_ = 0;
  double regionPanelY_ = 0;
};

}  // namespace authoring
