#pragma once
// The dictation results of the open lesson and its course: the results panel
// ResultsPicture (the sentences passed and not yet passed, the lessons of
// the course complete and not), opening a listed sentence, and clearing the
// results of the lesson or of the whole course.
//
// The course results file SETTING\Results\<course>.dat is a caret list:
// "^" then each item followed by "^"; an item is "★" (dictation complete) or
// "☆" (not complete) followed by the lesson's title. Items beginning with
// anything else, and empty items, are neither listed nor counted.

#include <string>
#include <string_view>
#include <vector>

#include "common/hook.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace ui {
class ListBox;
}
namespace menus {
class Form2;
}

namespace results {

inline constexpr std::string_view kDone = "★";
inline constexpr std::string_view kNotDone = "☆";

// The items of a results text, in order, as every "^" list is read
// (common::CaretItems): no file, or a text without carets, has no item.
std::vector<std::string_view> ResultItems(std::string_view text);

// The lessons a results text lists: completed ones without their "★",
// the others without their "☆", and how many items carry either mark.
struct CourseResults {
  std::vector<std::string> done;
  std::vector<std::string> notDone;
  long total = 0;
};
CourseResults ReadCourseResults(std::string_view text);

// The results text with the item `from` + title turned into `to` + title.
// Only an item that is exactly the marker and the title changes; of several
// such items the one at position `lesson` (1-based, the lesson's own place)
// wins when it matches, else the first. Unchanged when none matches.
std::string Remark(std::string_view text, std::string_view title, long lesson,
                   std::string_view from, std::string_view to);

// A record with its dictation field (field 5) emptied. A record without a
// sixth "#" has no such field between separators and is returned unchanged.
std::string ClearRecord(std::string_view record);

// A lesson text with every record cleared, or false (text untouched) when
// it does not end with its final "*". An empty text becomes "*".
bool ClearLessonText(std::string& text);

// The procedures of neighbours still to be built.
struct Calls {
  // The word dictation (mode 4): its current sentence starts over and is read.
  common::Hook<void()> WriteToRest{"results.WriteToRest"};
  // The one-shot video timer: 100 ms later shows or hides the media window.
  common::Hook<void()> StartTimer8{"results.StartTimer8"};
};

class Results {
 public:
  explicit Results(app::App& app) : app_(app) {}
  Results(const Results&) = delete;
  Results& operator=(const Results&) = delete;

  void Bind(app::MainForm& form);
  // The two items "查看听写成绩" of the dictation settings menus (word
  // dictation and reverse dictation) open the panel.
  void BindMenus(menus::Form2& form2);

  // Fills the panel from the held records of the open lesson (field 5 of
  // BasicLabel(1) to BasicLabel(n), n = SenCountLabel but never past the
  // sentences held) and from the course results file (read again into
  // LessonResultsData), places and shows it, and selects the lesson page
  // while a sentence is not yet passed, else the course page. The scored
  // dictations call it when a lesson is complete.
  void ShowResults();
  // The open lesson is complete: its item "☆" + title becomes "★" + title
  // in the course results, which are saved at once (the scored dictations
  // call it before ShowResults).
  // The file is read afresh first; a file that exists but cannot be read
  // is left alone, so no earlier result is lost.
  void MarkLessonComplete();
  // Label1(27) "passed / count", the progress panel and its bar.
  void ShowProgress();

  // Clears the open lesson's results and saves its files; false (and only a
  // message) while key sentences alone are shown, and when the lesson file
  // cannot be written (its records then keep their results).
  bool ClearToResults();
  // "清除本课成绩" and "清除本册成绩".
  void LessonClear();
  void CourseClear();

  // A click on a line of List1 or List2: opens the sentence it names.
  void OpenListedSentence(ui::ListBox& list, std::string_view placeholder);
  // The close buttons (imk, then the mode's input gets the focus).
  void Close();
  // ResultsSetCommand(index).
  void ResultsSetCommand_Click(int index);
  bool Shown() const;

  Calls calls;

 private:
  void SaveResults(const std::string& text);
  std::string Title() const;
  app::App& app_;
  app::MainForm* form_ = nullptr;
  // The lesson the lists were filled for.
  std::string filled_book_;
  long filled_lesson_ = 0;
};

}  // namespace results
