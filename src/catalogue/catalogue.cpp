#include "catalogue/catalogue.h"

#include <array>
#include <functional>
#include <string_view>

#include "app/app.h"
#include "catalogue/book_list.h"
#include "catalogue/course_names.h"
#include "common/textdoc.h"
#include "lookup/notebook.h"
#include "menus/form2.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace catalogue {

ui::ControlSlots SlotsOf(const Controls& c) {
  static_assert(sizeof(Controls) == 22 * sizeof(void*), "every member of Controls is listed here");
  return {
      ES_SLOT(Form1),
      ES_SLOT(TreeView1),
      ES_SLOT(Picture6),
      ES_SLOT(Label1_51),
      ES_SLOT(Image5_0),
      ES_SLOT(VideoForm),
      ES_SLOT(Option3),
      ES_SLOT(WriteModeCommand3),
      ES_SLOT(BackModeCommand0),
      ES_SLOT(OrderModeCommand0),
      ES_SLOT(WordBegainCommand),
      ES_SLOT(SenBegainCommand),
      ES_SLOT(VoiceModeCommand0),
      ES_SLOT(WriteCommand0),
      ES_SLOT(Picture7_15),
      ES_SLOT(Picture7_17),
      ES_SLOT(Label1_131),
      ES_SLOT(VideoBegainCommand),
      ES_SLOT(Picture4),
      ES_SLOT(VideoModePicture),
      ES_SLOT(AutoNextLesson),
      ES_SLOT(MoreLesson)};
}

namespace {

constexpr std::string_view kTextbook = "Orvina小学英语四年级下册";

// Grouping nodes that start-up shows expanded.
constexpr std::array<std::string_view, 10> kExpandedNodes = {
    "自建课本", "我的笔记本", "视频教程", "出国英语", "美文演讲",
    "品牌教材", "电影原声",   "英语考试", "职场英语", "Orvina小学英语四年级下册",
};

// Reads a text document of the program folder ("SETTING\\BookList\\X.dat").
bool ReadDocument(app::App& app, const std::string& relative, std::string& text) {
  text.clear();
  auto path = app.folder.Resolve(relative);
  if (!path) return false;
  return common::LoadTextDocument(*path, text);
}

void SetCaption(ui::CommandButton* button, const char* caption) {
  if (button) button->SetCaption(caption);
}

}  // namespace

void Catalogue::BindMenus(menus::Form2& form2) {
  c_.AutoNextLesson = &form2.Item("AutoNextLesson");
  c_.MoreLesson = &form2.Item("MoreLesson");
  c_.MoreLesson->OnClick = [this] { MoreLesson(); };
}

void Catalogue::Bind(const Controls& controls) {
  c_ = controls;
  if (c_.TreeView1 == nullptr) return;
  c_.TreeView1->OnNodeClick = [this](ui::TreeNode& node) { TreeView1_NodeClick(node.Index()); };
  c_.TreeView1->OnMouseMove = [this](int, int, double, double) { TreeView1_MouseMove(); };
}

// ---------------------------------------------------------------- the tree

void Catalogue::StartUp() {
  bkw();
  // The catalogue an earlier run added is there again, after the same nodes,
  // so its lessons keep their nodes and the saved one opens.
  if (app_.state.view.MoreLessonShown == 1 && AppendVideoCatalogue()) ExpandAfterCatalogue();
  GetNodeLesson();
  SelectNode(app_.state.lesson.NodeIndex);
  TreeColor(ui::kWhite);
}

void Catalogue::bkw() {
  if (c_.TreeView1 == nullptr) return;
  // The host is shown the whole tree once it is built.
  const ui::TreeView::Batch batch(*c_.TreeView1);
  // Each course goes in whole, course node first, so that the lesson nodes
  // of a course always follow their own course node.
  for (const std::string& course : Courses) {
    BookName = course;
    if (c_.TreeView1->Add(nullptr, ui::TreeRelation::kLast, BookName, BookName, kCourseImage) ==
        nullptr) {
      continue;
    }
    // A list that is missing or not closed properly keeps the titles it has;
    // the next course is still added, so one damaged list cannot hide the
    // notebook course.
    LoadBookList();
  }
  AddUserCourses();
  for (ui::TreeNode* node : c_.TreeView1->Nodes()) {
    for (std::string_view name : kExpandedNodes) {
      if (node->Text() == name) node->SetExpanded(true);
    }
  }
}

bool Catalogue::LoadBookList() {
  BookListData.clear();
  if (c_.TreeView1 == nullptr) return false;
  ui::TreeNode* parent = c_.TreeView1->NodeByKey(BookName);
  if (parent == nullptr) return false;
  std::string text;
  if (!ReadDocument(app_, "SETTING\\BookList\\" + BookName + ".dat", text)) return false;
  BookListData = text;
  BookList list = ParseBookList(BookListData);
  long lesson = 0;
  for (const std::string& title : list.titles) {
    ui::TreeNode* node =
        c_.TreeView1->Add(parent, ui::TreeRelation::kChild, "", title, kLessonImage);
    if (node == nullptr) return false;
    origins_[node->Index()] = Origin{parent->Index(), ++lesson};
  }
  return list.complete;
}

void Catalogue::AddUserCourses() {
  const auto& user = app_.state.user;
  ui::TreeNode* group = c_.TreeView1->Add(nullptr, ui::TreeRelation::kLast, std::string(kUserCourses),
                                          std::string(kUserCourses), kCourseImage);
  if (group == nullptr) return;
  for (const std::string* name : {&user.NewBook1, &user.NewBook2, &user.NewBook3}) {
    ui::TreeNode* course =
        c_.TreeView1->Add(group, ui::TreeRelation::kChild, *name, *name, kCourseImage);
    if (course == nullptr) continue;
    // Always the same number of lessons, so that the courses' nodes stand
    // a fixed distance apart: missing titles are empty, extra ones cut.
    std::string text;
    ReadDocument(app_, "SETTING\\BookList\\" + *name + ".dat", text);
    const std::vector<std::string> titles = ParseBookList(text).titles;
    for (long lesson = 1; lesson <= kUserCourseLessons; ++lesson) {
      const std::string title = lesson <= static_cast<long>(titles.size())
                                    ? titles[static_cast<std::size_t>(lesson - 1)]
                                    : std::string();
      ui::TreeNode* node =
          c_.TreeView1->Add(course, ui::TreeRelation::kChild, "", title, kLessonImage);
      if (node == nullptr) break;
      origins_[node->Index()] = Origin{course->Index(), lesson};
    }
  }
}

std::string Catalogue::CourseNames() const {
  const auto& user = app_.state.user;
  std::string names(BookNameList);
  names += '$' + user.NewBook1 + '$' + user.NewBook2 + '$' + user.NewBook3 + '$';
  return names;
}

bool Catalogue::IsCourseNode(long index) const {
  if (IsLessonNode(index)) return false;
  ui::TreeNode* node = c_.TreeView1->Node(static_cast<int>(index));
  if (node == nullptr || node->Text().empty()) return false;
  return IsNameInList(CourseNames(), node->Text());
}

bool Catalogue::GetNodeLesson() {
  auto& lesson = app_.state.lesson;
  if (c_.TreeView1 == nullptr) return false;
  long i = lesson.NodeIndex;
  if (i < 1 || i > c_.TreeView1->NodeCount()) return false;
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
  lesson.CurrentBook = c_.TreeView1->Node(static_cast<int>(i))->Text();
  app_.downloads.DownLoadBook();
  return true;
}

void Catalogue::TreeView1_NodeClick(long index) {
  auto& st = app_.state;
  ui::TreeNode* node = c_.TreeView1 ? c_.TreeView1->Node(static_cast<int>(index)) : nullptr;
  // Only a leaf opens: a course with lessons, a category or a root does not.
  if (node != nullptr && node->ChildCount() == 0) {
    st.lesson.NodeIndex = index;
    GetNodeLesson();
    st.lesson.CurrentSenIndex = 1;
    // A notebook shows all its sentences, with the key-sentence items on
    // (once it is there to show).
    if (st.lesson.CurrentBook == lookup::kNotebookCourse)
      app_.lesson.LoadWholeText();
    else
      app_.lesson.LoadData();
    app_.layout.SetFocusTimer.SetEnabled(true);
    if (st.mode.ModeIndex == 9) app_.playback.Timer25_31.SetEnabled(true);
  }
  st.speech.NoteReadSen = true;
}

// The pointer over the tree starts the views' counts again, so that their
// key sinks take the keyboard back on the first moves over them. The tree
// itself takes the keyboard only from the learner's click (the wheel
// scrolls it without): a key meant for the view would open a lesson.
void Catalogue::TreeView1_MouseMove() {
  auto& hover = app_.state.hover;
  hover.PageView = 0;
  hover.FullText = 0;
  hover.Recall = 0;
}

void Catalogue::LoadPickNode() {
  if (c_.TreeView1 == nullptr) return;
  auto& user = app_.state.user;
  long count = c_.TreeView1->NodeCount();
  user.PickNode1 = count - 1;
  // The last node is never looked at; lesson titles are never course nodes.
  for (long i = 1; i <= count - 1; ++i) {
    if (!IsLessonNode(i) && c_.TreeView1->Node(static_cast<int>(i))->Text() == user.NewBook1) {
      user.PickNode1 = i;
      break;
    }
  }
  user.PickNode2 = user.PickNode1 + 101;
  user.PickNode3 = user.PickNode2 + 101;
}

void Catalogue::LoadNoteNode() {
  if (c_.TreeView1 == nullptr) return;
  long count = c_.TreeView1->NodeCount();
  NoteNodeIndex = count - 1;
  for (long i = 1; i <= count - 1; ++i) {
    if (!IsLessonNode(i) &&
        c_.TreeView1->Node(static_cast<int>(i))->Text() == lookup::kNotebookCourse) {
      NoteNodeIndex = i;
      break;
    }
  }
}

void Catalogue::TreeColor(unsigned color) {
  if (c_.TreeView1 == nullptr) return;
  for (ui::TreeNode* node : c_.TreeView1->Nodes()) node->SetForeColor(ui::kBlack);
  c_.TreeView1->SetBackColor(color);
}

// ----------------------------------------------------- placement and video

bool Catalogue::DefaultEngine() const { return c_.Option3 == nullptr || !c_.Option3->Value(); }

void Catalogue::SetTreeView() {
  const auto& lesson = app_.state.lesson;
  PlaceTree(DefaultEngine() && IsVideoCourse(lesson.CurrentBook, lesson.LessonIndex), false);
}

void Catalogue::SetNoteTreeView() {
  const auto& st = app_.state;
  if (st.lesson.CurrentBook != lookup::kNotebookCourse) return;
  PlaceTree(DefaultEngine() && IsVideoCourse(st.note.NoteCurrentBook, st.note.NoteLessonIndex),
            true);
}

void Catalogue::PlaceTree(bool video, bool note) {
  const int mode = app_.state.mode.ModeIndex;
  const double r = app_.state.display.DpiRatio;
  auto show = [](auto* control, bool on) {
    if (control) control->SetVisible(on);
  };
  double top = 1020 * r;
  if (video && mode == 5) {
    // The video mode plays the video in its own panel.
    show(c_.Picture6, false);
    show(c_.Label1_51, false);
    show(c_.VideoForm, false);
  } else if (video) {
    show(c_.Picture6, true);
    show(c_.Label1_51, true);
    show(c_.VideoForm, mode != 12);
    if (c_.Picture6) top = c_.Picture6->Top() + c_.Picture6->Height() + 15 * r;
  } else {
    show(c_.Picture6, false);
    show(c_.Label1_51, false);
    if (DefaultEngine() && (note || app_.state.word.ClickSource == 2)) {
      show(c_.VideoForm, false);
    }
  }
  ui::TreeView* tree = c_.TreeView1;
  if (tree == nullptr) return;
  tree->SetTop(top);
  // In the mini bar the tree keeps its height and the frame its size.
  if (mode == 12) return;
  if (c_.Form1) {
    double height = c_.Form1->Height() - 400 * r - tree->Top();
    // A height below zero is no size: the tree keeps the one it has.
    if (height >= 0) tree->SetHeight(height);
  }
  if (c_.Image5_0 && tree->Top() + tree->Height() > c_.Image5_0->Top() &&
      tree->Height() >= 15 * r) {
    tree->SetHeight(tree->Height() - 15 * r);
  }
  if (c_.Label1_51 && c_.Picture6) c_.Label1_51->SetHeight(c_.Picture6->Height() + 30 * r);
}

// ------------------------------------------------------------- navigation

void Catalogue::OpenInFullText(long node) {
  auto& st = app_.state;
  st.lesson.NodeIndex = node;
  GetNodeLesson();
  st.lesson.CurrentSenIndex = 1;
  st.mode.ModeIndex = 1;
  app_.lesson.LoadWholeText();
  app_.layout.FocusModeInput();
}

void Catalogue::OpenFirstLessonInFullText() {
  OpenInFullText(2);
  app_.settings.SetDat();
}

void Catalogue::SelectNode(long index) {
  if (c_.TreeView1 == nullptr) return;
  // Selecting from code raises no node click, so the lesson opens once.
  if (ui::TreeNode* node = c_.TreeView1->Node(static_cast<int>(index))) {
    c_.TreeView1->SetSelectedItem(node);
  }
}

long Catalogue::FindLessonNode(const std::string& course, long lesson) const {
  ui::TreeNode* node = c_.TreeView1 ? c_.TreeView1->NodeByKey(course) : nullptr;
  if (node == nullptr || lesson < 1) return 0;
  long n = 0;
  for (ui::TreeNode* child : node->Children()) {
    if (IsLessonNode(child->Index()) && ++n == lesson) return child->Index();
  }
  return 0;
}

long Catalogue::FirstLessonNode() const {
  if (c_.TreeView1 == nullptr) return 0;
  for (int i = 1; i <= c_.TreeView1->NodeCount(); ++i) {
    if (IsLessonNode(i)) return i;
  }
  return 0;
}

long Catalogue::CourseLessonCount(long index) const {
  if (c_.TreeView1 == nullptr) return 0;
  long course = index;
  if (auto it = origins_.find(index); it != origins_.end()) course = it->second.course_node;
  ui::TreeNode* node = c_.TreeView1->Node(static_cast<int>(course));
  return node == nullptr ? 0 : node->ChildCount();
}

void Catalogue::IntoNextLesson() {
  app_.state.lesson.LessonIndex += 1;
  msr();
}

void Catalogue::msr() {
  auto& st = app_.state;
  auto& lesson = st.lesson;
  auto& calls = app_.calls;
  // The lesson count comes from the tree itself, so it always agrees with
  // the nodes the move steps through, whatever the results list holds.
  long n = CourseLessonCount(lesson.NodeIndex);
  if (lesson.LessonIndex <= n) {
    lesson.NodeIndex += 1;
  } else {
    // Past the last lesson: back to lesson 1 of the same course.
    lesson.NodeIndex = lesson.NodeIndex - lesson.LessonIndex + 2;
  }
  SelectNode(lesson.NodeIndex);
  GetNodeLesson();
  lesson.CurrentSenIndex = 1;
  const int mode = st.mode.ModeIndex;
  if (mode == 9 && calls.SetReloadCover) calls.SetReloadCover(true);
  app_.lesson.LoadData();
  app_.layout.SetFocusTimer.SetEnabled(true);
  if (mode == 6 || mode == 9) {
    // Open the new lesson at its first new word unless the load chose one.
    if (st.word.CurrentWordIndex == 0 && st.word.LessonNewWords > 0) {
      if (calls.SetReloadCover) calls.SetReloadCover(true);
      app_.words.NextNewWord();
    }
    if (calls.SetReloadCover) calls.SetReloadCover(false);
  }
  if (mode == 7 && calls.FocusWriteText) calls.FocusWriteText();
}

void Catalogue::IntoBackLesson() {
  auto& lesson = app_.state.lesson;
  lesson.LessonIndex -= 1;
  if (lesson.LessonIndex <= 0) {
    lesson.LessonIndex = 1;
    if (app_.dialogs) app_.dialogs->Notice("当前已经是第1课");
    return;
  }
  lesson.NodeIndex -= 1;
  SelectNode(lesson.NodeIndex);
  GetNodeLesson();
  lesson.CurrentSenIndex = 1;
  app_.lesson.LoadData();
  app_.layout.SetFocusTimer.SetEnabled(true);
}

// ------------------------------------------------------- end-of-lesson

void Catalogue::CommandCaption() {
  const double r = app_.state.display.DpiRatio;
  const bool next = c_.AutoNextLesson != nullptr && c_.AutoNextLesson->Checked();
  const char* sentence = next ? "下一课" : "首句";
  SenEndPhrase = next ? "进入下一课" : "返回首句";
  WordEndPhrase = next ? "进入下一课" : "返回首词";
  SetCaption(c_.WriteModeCommand3, sentence);
  SetCaption(c_.BackModeCommand0, sentence);
  SetCaption(c_.OrderModeCommand0, sentence);
  SetCaption(c_.WordBegainCommand, sentence);
  SetCaption(c_.SenBegainCommand, sentence);
  SetCaption(c_.VoiceModeCommand0, next ? "下一课" : "首词");
  SetCaption(c_.WriteCommand0, sentence);
  if (!next) {
    // Both tips out of sight.
    if (c_.Picture7_17) c_.Picture7_17->SetTop(-3085 * r);
    if (c_.Picture7_15) c_.Picture7_15->SetLeft(-4160 * r);
    return;
  }
  if (c_.Label1_131) c_.Label1_131->SetCaption("继续点击将进入下一课，点击“■”返回首句");
  if (c_.Picture7_15 && c_.Label1_131) c_.Picture7_15->SetWidth(c_.Label1_131->Width() + 140 * r);
  if (c_.Picture7_17) c_.Picture7_17->SetTop(1440 * r);
  if (c_.Picture7_15 && c_.VideoBegainCommand && c_.Picture4 && c_.VideoModePicture) {
    c_.Picture7_15->SetLeft(c_.VideoBegainCommand->Left() + c_.Picture4->Left() +
                            c_.VideoModePicture->Left());
  }
}

}  // namespace catalogue
