#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/fixture.h"
#include "menus/form2.h"

namespace catalogue::testing {
namespace {

using Nodes = std::vector<std::pair<std::string, std::string>>;  // text, image

// The nodes of the listed courses: those before the category of the
// learner's own courses, which always follows them.
Nodes TreeNodes(ui::TreeView& tree) {
  Nodes nodes;
  for (ui::TreeNode* node : tree.Nodes()) {
    if (node->Text() == "自建课本" && node->Parent() == nullptr) break;
    nodes.emplace_back(node->Text(), node->Image());
  }
  return nodes;
}

TEST_F(CatalogueTest, BuildsTheTextbookThenTheNotebookInOrder) {
  WriteList(kTextbook, "^Unit 1^Unit 2^Unit 3^");
  WriteList(kNotebook, "^笔记本1^笔记本2^");
  Start();
  EXPECT_EQ(TreeNodes(Tree()), (Nodes{{kTextbook, "1"},
                                      {"Unit 1", "2"},
                                      {"Unit 2", "2"},
                                      {"Unit 3", "2"},
                                      {kNotebook, "1"},
                                      {"笔记本1", "2"},
                                      {"笔记本2", "2"}}));
  ui::TreeView& tree = Tree();
  EXPECT_EQ(tree.Node(1)->Key(), kTextbook);
  EXPECT_EQ(tree.Node(5)->Key(), kNotebook);
  EXPECT_EQ(tree.Node(3)->Parent(), tree.Node(1));
  EXPECT_EQ(tree.Node(7)->Parent(), tree.Node(5));
  EXPECT_TRUE(tree.Node(1)->Expanded());
  EXPECT_TRUE(tree.Node(5)->Expanded());
  EXPECT_FALSE(tree.Node(2)->Expanded());
  Cat().LoadNoteNode();
  EXPECT_EQ(Cat().NoteNodeIndex, 5);  // N + 2 for N = 3 lessons
}

TEST_F(CatalogueTest, StartUpOpensTheSavedNodeOnAWhiteTree) {
  WriteList(kTextbook, "^Unit 1^Unit 2^Unit 3^");
  WriteList(kNotebook, "^笔记本1^");
  Tree().SetBackColor(ui::Rgb(1, 2, 3));
  Create().state.lesson.NodeIndex = 3;
  Cat().StartUp();
  EXPECT_EQ(Lesson().CurrentBook, kTextbook);
  EXPECT_EQ(Lesson().LessonIndex, 2);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(Tree().BackColor(), ui::kWhite);
  for (ui::TreeNode* node : Tree().Nodes()) EXPECT_EQ(node->ForeColor(), ui::kBlack);
}

struct NodeCase {
  long node;
  std::string course;
  long lesson;
};

TEST_F(CatalogueTest, MapsCourseLessonAndNotebookNodes) {
  WriteList(kTextbook, "^Unit 1^Unit 2^Unit 3^");
  WriteList(kNotebook, "^笔记本1^笔记本2^");
  Start();
  const NodeCase cases[] = {
      {1, kTextbook, 0}, {2, kTextbook, 1}, {4, kTextbook, 3},
      {5, kNotebook, 0}, {6, kNotebook, 1}, {7, kNotebook, 2},
  };
  for (const NodeCase& c : cases) {
    Lesson().NodeIndex = c.node;
    EXPECT_TRUE(Cat().GetNodeLesson());
    EXPECT_EQ(Lesson().CurrentBook, c.course) << "node " << c.node;
    EXPECT_EQ(Lesson().LessonIndex, c.lesson) << "node " << c.node;
  }
  EXPECT_TRUE(DownloadCodeWritten());
}

// The downloader fetches the open course's sounds from the store folder
// named in downloadindex.dat: a course the store has no folder for names
// none, never the folder of the course opened before it.
TEST_F(CatalogueTest, ALessonClickedNamesItsOwnCoursesStoreFolderOrNone) {
  WriteList("英语900句", "^第1课^第2课^");
  WriteList(kTextbook, "^Unit 1^Unit 2^");
  Create();
  Cat().Courses = {"英语900句", kTextbook};
  Cat().bkw();
  auto code_file = [this] {
    std::string text;
    common::LoadTextDocument(root() / "downloadindex.dat", text);
    return text;
  };
  Tree().RaiseNodeClick(*Tree().Node(3));  // 英语900句, 第2课
  ASSERT_EQ(Lesson().CurrentBook, "英语900句");
  EXPECT_EQ(code_file(), "yy900");
  Tree().RaiseNodeClick(*Tree().Node(6));  // the textbook's Unit 2
  ASSERT_EQ(Lesson().CurrentBook, kTextbook);
  EXPECT_EQ(code_file(), "");
}

TEST_F(CatalogueTest, NodeIndexNamingNoNodeChangesNothing) {
  WriteList(kTextbook, "^Unit 1^");
  WriteList(kNotebook, "^笔记本1^");
  Start();
  Lesson().CurrentBook = "ruzi8000v";
  Lesson().LessonIndex = 7;
  for (long node : {0L, -3L, 400L}) {
    Lesson().NodeIndex = node;
    EXPECT_FALSE(Cat().GetNodeLesson());
    EXPECT_EQ(Lesson().CurrentBook, "ruzi8000v");
    EXPECT_EQ(Lesson().LessonIndex, 7);
  }
  EXPECT_FALSE(DownloadCodeWritten());
}

TEST_F(CatalogueTest, TitlesThatAreCourseNamesOrEmptyStayLessonsOfTheirCourse) {
  // Titles equal to listed course names, to the notebook and an empty one:
  // walking back by text alone would stop at each of them.
  WriteList(kTextbook, "^英语900句^^我的笔记本^Unit 4^");
  WriteList(kNotebook, "^^Orvina小学英语四年级下册^");
  Start();
  const NodeCase cases[] = {
      {2, kTextbook, 1}, {3, kTextbook, 2}, {4, kTextbook, 3}, {5, kTextbook, 4},
      {6, kNotebook, 0}, {7, kNotebook, 1}, {8, kNotebook, 2},
  };
  for (const NodeCase& c : cases) {
    Lesson().NodeIndex = c.node;
    Cat().GetNodeLesson();
    EXPECT_EQ(Lesson().CurrentBook, c.course) << "node " << c.node;
    EXPECT_EQ(Lesson().LessonIndex, c.lesson) << "node " << c.node;
  }
  // The notebook node is found as the course node, not the lesson titled so.
  Cat().LoadNoteNode();
  EXPECT_EQ(Cat().NoteNodeIndex, 6);

  // A node of no book list with an empty text walks back to a named course.
  ASSERT_NE(Tree().Add(nullptr, ui::TreeRelation::kLast, "group", ""), nullptr);
  Lesson().NodeIndex = 9;
  Cat().GetNodeLesson();
  EXPECT_EQ(Lesson().CurrentBook, kNotebook);
  EXPECT_EQ(Lesson().LessonIndex, 3);
}

TEST_F(CatalogueTest, DamagedListsKeepTheirClosedTitlesAndTheNotebook) {
  WriteList(kTextbook, "^Unit 1^Unit 2");  // no final "^"
  WriteList(kNotebook, "^笔记本1^\r\n");   // a line break after it
  Start();
  const Nodes nodes = TreeNodes(Tree());
  ASSERT_GE(nodes.size(), 4u);
  EXPECT_EQ(Nodes(nodes.begin(), nodes.begin() + 4),
            (Nodes{{kTextbook, "1"}, {"Unit 1", "2"}, {kNotebook, "1"}, {"笔记本1", "2"}}));
  Lesson().NodeIndex = 4;
  Cat().GetNodeLesson();
  EXPECT_EQ(Lesson().CurrentBook, kNotebook);
  EXPECT_EQ(Lesson().LessonIndex, 1);
}

TEST_F(CatalogueTest, MissingListLeavesAChildlessCourse) {
  WriteList(kNotebook, "^笔记本1^");
  Start();
  EXPECT_EQ(TreeNodes(Tree()), (Nodes{{kTextbook, "1"}, {kNotebook, "1"}, {"笔记本1", "2"}}));
  // A childless course is a leaf: a click asks for its lesson 0, which the
  // lesson load does not find.
  Tree().RaiseNodeClick(*Tree().Node(1));
  EXPECT_EQ(log.front(), std::string("LoadData ") + kTextbook + " 0 @1");
}

TEST_F(CatalogueTest, ClickOnALessonOpensItAtTheFirstSentence) {
  WriteList(kTextbook, "^T1^T2^");
  WriteList(kNotebook, "^笔记本1^");
  Start();
  Lesson().CurrentSenIndex = 9;
  Tree().RaiseNodeClick(*Tree().Node(3));
  EXPECT_EQ(Lesson().NodeIndex, 3);
  EXPECT_EQ(log, (std::vector<std::string>{std::string("LoadData ") + kTextbook + " 2 @1"}));
  EXPECT_TRUE(FocusTimerOn());
  EXPECT_TRUE(App().state.speech.NoteReadSen);

  // In mode 9 the player is paused a second later.
  log.clear();
  App().state.mode.ModeIndex = 9;
  Tree().RaiseNodeClick(*Tree().Node(2));
  EXPECT_EQ(log, (std::vector<std::string>{std::string("LoadData ") + kTextbook + " 1 @1"}));
  EXPECT_TRUE(FocusTimerOn());
  EXPECT_TRUE(PauseTimerOn());
}

TEST_F(CatalogueTest, ClickOnANotebookShowsItWholeWithTheKeySentenceItems) {
  WriteList(kTextbook, "^T1^");
  WriteList(kNotebook, "^笔记本1^笔记本2^");
  Start();
  menus::Form2& form2 = App().form2();
  Cat().BindMenus(form2);
  const std::vector<std::pair<const char*, int>> enabled = {{"SetKeySen", -1},
                                                            {"SetSenColor", -1},
                                                            {"WordSetSen", -1},
                                                            {"WebListWord", 3},
                                                            {"ShowKeySen", -1}};
  for (auto [name, index] : enabled) {
    ASSERT_TRUE(form2.Has(name, index)) << name;
    form2.Item(name, index).SetEnabled(false);
  }
  ASSERT_TRUE(form2.Has("ShowTextMode", 1));
  form2.Item("ShowTextMode", 0).SetChecked(false);
  form2.Item("ShowTextMode", 1).SetChecked(true);
  App().state.mode.ShowLessonMode = 1;

  Tree().RaiseNodeClick(*Tree().Node(5));
  EXPECT_EQ(App().state.mode.ShowLessonMode, 0);
  for (auto [name, index] : enabled) EXPECT_TRUE(form2.Item(name, index).Enabled()) << name;
  EXPECT_TRUE(form2.Item("ShowTextMode", 0).Checked());
  EXPECT_FALSE(form2.Item("ShowTextMode", 1).Checked());
  EXPECT_EQ(log, (std::vector<std::string>{std::string("LoadData ") + kNotebook + " 2 @1"}));
  EXPECT_TRUE(FocusTimerOn());
}

TEST_F(CatalogueTest, ClickOnANodeWithChildrenOpensNothing) {
  WriteList(kTextbook, "^T1^");
  WriteList(kNotebook, "^笔记本1^");
  Start();
  Lesson().NodeIndex = 2;
  Tree().RaiseNodeClick(*Tree().Node(1));
  Tree().RaiseNodeClick(*Tree().Node(3));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Lesson().NodeIndex, 2);
  EXPECT_TRUE(App().state.speech.NoteReadSen);
}

// The pointer over the tree starts the views' counts again and leaves the
// keyboard where it is, in every mode: the tree takes it from a click only.
TEST_F(CatalogueTest, PointerMovesOverTheTreeLeaveTheKeyboard) {
  WriteList(kTextbook, "^T1^");
  Start();
  auto& other = form1.Add<ui::TextBox>("Combo2");
  auto& hover = App().state.hover;
  for (long mode : {1, 2, 13}) {
    App().state.mode.ModeIndex = mode;
    hover.PageView = 7;
    hover.FullText = 3;
    hover.Recall = 2;
    other.SetFocus();
    for (int i = 0; i < 6; ++i) Tree().RaiseMouseMove(0, 0, 100, 100);
    EXPECT_TRUE(other.HasFocus()) << "mode " << mode;
    EXPECT_EQ(hover.PageView, 0);
    EXPECT_EQ(hover.FullText, 0);
    EXPECT_EQ(hover.Recall, 0);
  }
}

// The learner's courses follow the category after the notebook, 101 nodes
// apart.
TEST_F(CatalogueTest, UserCourseNodesStandAHundredAndOneApart) {
  WriteList(kTextbook, "^T1^T2^");
  WriteList(kNotebook, "^笔记本1^");
  Start();
  Cat().LoadPickNode();
  auto& user = App().state.user;
  EXPECT_EQ(user.PickNode1, 7);
  EXPECT_EQ(user.PickNode2, 108);
  EXPECT_EQ(user.PickNode3, 209);
  EXPECT_EQ(Tree().Node(209)->Text(), user.NewBook3);
  EXPECT_EQ(Tree().NodeCount(), 309);
}

}  // namespace
}  // namespace catalogue::testing
