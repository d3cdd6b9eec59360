#pragma once

#include <map>
#include <string>

#include "catalogue/tree_model.h"

namespace app {
class App;
}

namespace catalogue {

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

  // Node images.
  static constexpr int kCourseImage = 1;
  static constexpr int kLessonImage = 2;
  static constexpr int kCatalogueRootImage = 3;

  // Builds the textbook course and the notebook course with their lessons,
  // then expands the grouping nodes. Start-up calls it once.
  void bkw();
  // Appends the titles of the book list of BookName as lesson nodes under
  // the node whose key is BookName. False when the list is missing, holds
  // no properly closed list, or has no node to go under; the titles read
  // up to that point stay.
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

  // Lesson navigation inside the open course.
  void IntoNextLesson();
  void IntoBackLesson();

  // The number of lesson nodes of the course that node `index` belongs to.
  long CourseLessonCount(long index);
  // True when node `index` is a lesson node built from a book list.
  bool IsLessonNode(long index) const { return origins_.count(index) != 0; }

  // The course whose list LoadBookList reads, and that list's text.
  std::string BookName;
  std::string BookListData;
  // The "我的笔记本" node: notebook n is node NoteNodeIndex + n.
  long NoteNodeIndex = 0;

  TreeModel TreeView1;

 private:
  // The forward move proper, with LessonIndex already raised.
  void msr();
  // Whether node `index` counts as a course node on the way back from a
  // lesson: its text is a listed course name or a user course.
  bool IsCourseNode(long index);
  std::string CourseNames() const;

  // Where each lesson node came from: its course node and lesson number.
  // Kept beside the tree so that a lesson title that happens to be a course
  // name, or an empty title, cannot make a lesson map to the wrong course.
  struct Origin {
    long course_node = 0;
    long lesson = 0;
  };
  std::map<long, Origin> origins_;

  app::App& app_;
};

}  // namespace catalogue
