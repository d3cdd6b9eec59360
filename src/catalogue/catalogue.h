#pragma once

#include <map>
#include <string_view>
#include <string>
#include <vector>
#include "ui/control_slots.h"

namespace app {
class App;
}
namespace menus {
class Form2;
}
namespace ui {
class CommandButton;
class Form;
class Image;
class Label;
class MenuItem;
class OptionButton;
class PictureBox;
class TreeView;
}  // namespace ui

namespace catalogue {

// The controls of the main window and the menu window that the catalogue
// works on. Their owners bind them as they create them. Like every step of
// these procedures, a step whose control is not there is skipped and the
// rest goes on.
struct Controls {
  ui::Form* Form1 = nullptr;
  ui::TreeView* TreeView1 = nullptr;
  // The video preview above the tree, its frame label Label1(51), the bottom
  // skin picture Image5(0), the media window, and "备用引擎".
  ui::PictureBox* Picture6 = nullptr;
  ui::Label* Label1_51 = nullptr;
  ui::Image* Image5_0 = nullptr;
  ui::Form* VideoForm = nullptr;
  ui::OptionButton* Option3 = nullptr;
  // The end-of-lesson buttons of the study panels.
  ui::CommandButton* WriteModeCommand3 = nullptr;
  ui::CommandButton* BackModeCommand0 = nullptr;
  ui::CommandButton* OrderModeCommand0 = nullptr;
  ui::CommandButton* WordBegainCommand = nullptr;
  ui::CommandButton* SenBegainCommand = nullptr;
  ui::CommandButton* VoiceModeCommand0 = nullptr;
  ui::CommandButton* WriteCommand0 = nullptr;
  // The end-of-lesson tips and where the video tip goes: the video panel's
  // first-sentence button inside Picture4 inside VideoModePicture.
  ui::PictureBox* Picture7_15 = nullptr;
  ui::PictureBox* Picture7_17 = nullptr;
  ui::Label* Label1_131 = nullptr;
  ui::CommandButton* VideoBegainCommand = nullptr;
  ui::PictureBox* Picture4 = nullptr;
  ui::PictureBox* VideoModePicture = nullptr;
  // Menu items of the menu window Form2.
  ui::MenuItem* AutoNextLesson = nullptr;  // "自动跳转下一课"
  ui::MenuItem* MoreLesson = nullptr;  // "VIP课程", hidden once the catalogue is there
};

// Every member of Controls by name (a test finds the ones left empty).
ui::ControlSlots SlotsOf(const Controls& c);

// The course catalogue: the course tree TreeView1 with its book lists, the
// mapping of a tree node to the open course and lesson, the placement of the
// tree under the video preview, moving between the lessons of a course and
// the captions of the end-of-lesson buttons.
//
// A lesson is identified by the index of its tree node (NodeIndex): the
// settings file and the studied-sentence list keep only that index, so the
// tree is built in the same order at every start and nodes are only ever
// appended.
class Catalogue {
 public:
  explicit Catalogue(app::App& app) : app_(app) {}
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  // Node images (keys of the tree's image list).
  static constexpr const char* kCourseImage = "1";
  static constexpr const char* kLessonImage = "2";
  static constexpr const char* kCatalogueRootImage = "3";

  // Takes the bound controls and connects the tree's node click and pointer
  // move to the handlers below.
  void Bind(const Controls& controls);
  // Takes the menu items of the menu window that the catalogue reads and
  // sets (after Bind, which replaces every binding).
  void BindMenus(menus::Form2& form2);
  const Controls& controls() const { return c_; }

  // The course-tree step of start-up: builds the tree, maps the saved
  // NodeIndex to its course and lesson, selects that node and paints the
  // tree white with black text.
  void StartUp();
  // Builds the textbook course and the notebook course with their lessons,
  // then expands the grouping nodes. Start-up calls it once.
  void bkw();
  // The category "自建课本" with the learner's courses NewBook1 to NewBook3,
  // each followed by exactly kUserCourseLessons lesson nodes.
  void AddUserCourses();
  static constexpr std::string_view kUserCourses = "自建课本";
  static constexpr long kUserCourseLessons = 100;
  // Appends the titles of the book list of BookName as lesson nodes under
  // the node whose key is BookName. False when the list is missing, is not
  // closed properly, or has no node to go under; the titles read up to that
  // point stay.
  bool LoadBookList();
  // Sets CurrentBook and LessonIndex from NodeIndex. A NodeIndex that names
  // no node changes nothing and returns false.
  bool GetNodeLesson();
  // The tree's node click: opens the clicked lesson (leaf nodes only).
  void TreeView1_NodeClick(long index);
  // The tree's pointer move: the keyboard focus follows the pointer.
  void TreeView1_MouseMove();
  // PickNode1..PickNode3 and NoteNodeIndex: nodes found by text.
  void LoadPickNode();
  void LoadNoteNode();
  // Every node and the tree in the background colour `color` with black
  // text, the lines drawn anew.
  void TreeColor(unsigned color);

  // The video preview and the course tree for the open course, and for the
  // source course of the current notebook sentence.
  void SetTreeView();
  void SetNoteTreeView();

  // Lesson navigation inside the open course.
  void IntoNextLesson();
  void IntoBackLesson();

  // The end-of-lesson captions for the check mark of "自动跳转下一课".
  void CommandCaption();

  // The number of lesson nodes of the course that node `index` belongs to.
  long CourseLessonCount(long index) const;
  // True when node `index` is a lesson node built from a book list.
  bool IsLessonNode(long index) const { return origins_.count(index) != 0; }
  // The node of lesson `lesson` of course `course`, 0 when the tree has none.
  long FindLessonNode(const std::string& course, long lesson) const;
  // The first lesson node of the tree, 0 when it holds none.
  long FirstLessonNode() const;
  // Selects node `index` (no node click is raised).
  void SelectNode(long index);
  // Where a deleted file's last sentence leaves the learner: node 2, the
  // first lesson of the tree, loaded in the full text on its first sentence
  // and saved as the place to start from. The caller places the tab
  // markers and then selects the node.
  void OpenFirstLessonInFullText();
  // Opens the lesson of tree node `node` at its first sentence in the full
  // text, all its sentences shown, with the focus on the mode's input.
  void OpenInFullText(long node);

  // The video-course catalogue: appends the branch "VIP课程" (at most once a
  // run), opens a lesson of it in the full text and saves the settings.
  void MoreLesson();
  // The branch "VIP课程" itself, appended after the last node with its
  // courses and their lessons (once: false when it is there already or there
  // is no tree); its menu item is hidden from then on. The start-up appends
  // it again when an earlier run added it (settings item 46).
  bool AppendVideoCatalogue();
  // The node the catalogue opens at: lesson 1 of the catalogue course paired
  // with the open course ("[电影原声]X" with "[电影]X", "新概念第n册…" with
  // its video edition), else the catalogue's first lesson; 0 when the branch
  // holds no lesson.
  long LoadVideoNode() const;
  // The catalogue's courses under their categories, in the order they are
  // added: each group's key, text and parent key, then its courses.
  struct VideoGroup {
    const char* key;
    const char* text;
    const char* parent;
    std::vector<std::string> courses;
  };
  static const std::vector<VideoGroup>& VideoGroups();
  // The catalogue's root node, 0 until it was added.
  long VideoRootNode = 0;

  // The courses the tree lists, in order: the textbook and the notebook.
  std::vector<std::string> Courses{"Orvina小学英语四年级下册", "我的笔记本"};
  // The course whose list LoadBookList reads, and that list's text.
  std::string BookName;
  std::string BookListData;
  // The "我的笔记本" node: notebook n is node NoteNodeIndex + n.
  long NoteNodeIndex = 0;
  // The endings of the last-sentence and last-word prompts of the writing
  // exercises.
  std::string SenEndPhrase = "返回首句";
  std::string WordEndPhrase = "返回首词";

 private:
  // The forward move proper, with LessonIndex already raised.
  void msr();
  // The nodes left open once the catalogue is there; all others close.
  void ExpandAfterCatalogue();
  // Whether node `index` counts as a course node on the way back from a
  // node: not a lesson node, and its text is a listed course or user course.
  bool IsCourseNode(long index) const;
  std::string CourseNames() const;
  bool DefaultEngine() const;
  // Steps 2 to 9 of the tree placement; `note` for the notebook's own rule
  // on hiding the media window.
  void PlaceTree(bool video, bool note);

  // Where each lesson node came from: its course node and lesson number.
  // Kept beside the tree so that a lesson title that happens to be a course
  // name, or an empty title, cannot make a lesson map to the wrong course.
  struct Origin {
    long course_node = 0;
    long lesson = 0;
  };
  std::map<long, Origin> origins_;

  app::App& app_;
  Controls c_;
};

}  // namespace catalogue
