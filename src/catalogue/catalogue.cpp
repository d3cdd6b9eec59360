#include "catalogue/catalogue.h"

#include <array>
#include <string_view>

#include "app/app.h"
#include "catalogue/book_list.h"
#include "catalogue/course_names.h"
#include "common/textdoc.h"

namespace catalogue {

namespace {

constexpr std::string_view kTextbook = "Orvina小学英语四年级下册";
constexpr std::string_view kNotebook = "我的笔记本";

// Grouping nodes that start-up shows expanded.
constexpr std::array<std::string_view, 10> kExpandedNodes = {
    "自建课本", "我的笔记本", "视频教程", "出国英语", "美文演讲",
    "品牌教材", "电影原声", "英语考试", "职场英语", "Orvina小学英语四年级下册",
};

void Call(const std::function<void()>& f) {
  if (f) f();
}

// Reads a text document of the program folder ("SETTING\\BookList\\X.dat").
bool ReadDocument(app::App& app, const std::string& relative, std::string& text) {
  text.clear();
  auto path = app.folder.Resolve(relative);
  if (!path) return false;
  return common::LoadTextDocument(*path, text);
}

}  // namespace

void Catalogue::bkw() {
  // Each course goes in whole, course node first, so that the lesson nodes
  // of a course always follow their own course node.
  for (std::string_view course : {kTextbook, kNotebook}) {
    BookName = std::string(course);
    TreeView1.Add("", BookName, BookName, kCourseImage);
    // A list that is missing or not closed properly keeps the titles it has;
    // the next course is still added, so one damaged list cannot hide the
    // notebook course.
    LoadBookList();
  }
  for (long i = 1; i <= TreeView1.Count(); ++i) {
    TreeNode* node = TreeView1.Node(i);
    for (std::string_view name : kExpandedNodes) {
      if (node->text == name) node->expanded = true;
    }
  }
}

bool Catalogue::LoadBookList() {
  BookListData.clear();
  long parent = TreeView1.FindKey(BookName);
  if (parent == 0) return false;
  std::string text;
  if (!ReadDocument(app_, "SETTING\\BookList\\" + BookName + ".dat", text)) return false;
  BookListData = text;
  BookList list = ParseBookList(BookListData);
  long lesson = 0;
  for (const std::string& title : list.titles) {
    long index = TreeView1.Add(BookName, "", title, kLessonImage);
    if (index == 0) return false;
    origins_[index] = Origin{parent, ++lesson};
  }
  return list.complete;
}

std::string Catalogue::CourseNames() const {
  const auto& user = app_.state.user;
  std::string names(BookNameList);
  names += '$' + user.NewBook1 + '$' + user.NewBook2 + '$' + user.NewBook3 + '$';
  return names;
}

bool Catalogue::IsCourseNode(long index) {
  if (IsLessonNode(index)) return false;
  TreeNode* node = TreeView1.Node(index);
  if (node == nullptr || node->text.empty()) return false;
  return IsNameInList(CourseNames(), node->text);
}

bool Catalogue::GetNodeLesson() {
  auto& lesson = app_.state.lesson;
  long i = lesson.NodeIndex;
  if (TreeView1.Node(i) == nullptr) return false;
  long distance = 0;
  if (auto it = origins_.find(i); it != origins_.end()) {
    distance = it->second.lesson;
    i = it->second.course_node;
  } else {
    // A node not built from a book list: walk back to the nearest course
    // node. Node 1 is the first course; the walk never passes it.
    while (i > 1 && !IsCourseNode(i)) {
      --i;
      ++distance;
    }
  }
  lesson.LessonIndex = distance;
  lesson.CurrentBook = TreeView1.Node(i)->text;
  Call(app_.calls.DownLoadBook);
  return true;
}

void Catalogue::TreeView1_NodeClick(long index) {
  auto& st = app_.state;
  TreeNode* node = TreeView1.Node(index);
  if (node != nullptr && node->children == 0) {
    st.lesson.NodeIndex = index;
    GetNodeLesson();
    if (st.lesson.CurrentBook == kNotebook) {
      // The notebook shows all its sentences, with the key-sentence items on.
      st.mode.ShowLessonMode = 0;
      Call(app_.calls.NotebookMenus);
    }
    st.lesson.CurrentSenIndex = 1;
    Call(app_.calls.LoadData);
    Call(app_.calls.StartSetFocusTimer);
    if (st.mode.ModeIndex == 9) Call(app_.calls.StartPauseTimer);
  }
  st.speech.NoteReadSen = true;
}

void Catalogue::TreeView1_MouseMove() {
  auto& hover = app_.state.hover;
  hover.PageView = 0;
  hover.FullText = 0;
  hover.Recall = 0;
  ++hover.Tree;
  if (hover.Tree < 5 || app_.state.mode.ModeIndex == 13) TreeView1.SetFocus();
}

void Catalogue::LoadPickNode() {
  auto& user = app_.state.user;
  long count = TreeView1.Count();
  user.PickNode1 = count - 1;
  for (long i = 1; i <= count - 1; ++i) {
    if (!IsLessonNode(i) && TreeView1.Node(i)->text == user.NewBook1) {
      user.PickNode1 = i;
      break;
    }
  }
  user.PickNode2 = user.PickNode1 + 101;
  user.PickNode3 = user.PickNode2 + 101;
}

void Catalogue::LoadNoteNode() {
  long count = TreeView1.Count();
  NoteNodeIndex = count - 1;
  for (long i = 1; i <= count - 1; ++i) {
    if (!IsLessonNode(i) && TreeView1.Node(i)->text == kNotebook) {
      NoteNodeIndex = i;
      break;
    }
  }
}

long Catalogue::CourseLessonCount(long index) {
  long course = index;
  if (auto it = origins_.find(index); it != origins_.end()) course = it->second.course_node;
  TreeNode* node = TreeView1.Node(course);
  return node == nullptr ? 0 : node->children;
}

void Catalogue::IntoNextLesson() {
  app_.state.lesson.LessonIndex += 1;
  msr();
}

void Catalogue::msr() {
  auto& st = app_.state;
  auto& lesson = st.lesson;
  // The lesson count comes from the tree itself, which always agrees with
  // the nodes the move steps through.
  long n = CourseLessonCount(lesson.NodeIndex);
  if (lesson.LessonIndex <= n) {
    lesson.NodeIndex += 1;
  } else {
    // Past the last lesson: back to lesson 1 of the same course.
    lesson.NodeIndex = lesson.NodeIndex - lesson.LessonIndex + 2;
  }
  TreeView1.Select(lesson.NodeIndex);
  GetNodeLesson();
  lesson.CurrentSenIndex = 1;
  int mode = st.mode.ModeIndex;
  auto& calls = app_.calls;
  if (mode == 9 && calls.SetReloadCover) calls.SetReloadCover(true);
  Call(app_.calls.LoadData);
  Call(app_.calls.StartSetFocusTimer);
  if (mode == 6 || mode == 9) {
    // Open the new lesson at its first new word unless the load chose one.
    long place = calls.CurrentWordIndex ? calls.CurrentWordIndex() : 0;
    long words = calls.WordCount ? calls.WordCount() : 0;
    if (place == 0 && words > 0) {
      if (calls.SetReloadCover) calls.SetReloadCover(true);
      Call(calls.NextNewWord);
    }
    if (calls.SetReloadCover) calls.SetReloadCover(false);
  }
  if (mode == 7) Call(calls.FocusWriteText);
}

void Catalogue::IntoBackLesson() {
  auto& lesson = app_.state.lesson;
  lesson.LessonIndex -= 1;
  if (lesson.LessonIndex <= 0) {
    lesson.LessonIndex = 1;
    if (app_.calls.ShowMessage) app_.calls.ShowMessage("当前已经是第1课");
    return;
  }
  lesson.NodeIndex -= 1;
  TreeView1.Select(lesson.NodeIndex);
  GetNodeLesson();
  lesson.CurrentSenIndex = 1;
  Call(app_.calls.LoadData);
  Call(app_.calls.StartSetFocusTimer);
}

}  // namespace catalogue
