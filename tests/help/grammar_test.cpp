// The grammar tutorial: the fixed tree, the article of a clicked node and
// the topic remembered in GraLesson from one opening to the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "common/textdoc.h"
#include "help/help.h"
#include "help/windows.h"
#include "help_fixture.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace help {
namespace {

namespace fs = std::filesystem;

// Opens the grammar tutorial on the fake world of HelpWorld and checks the tree, the article pane,
// the dialogs and the remembered topic against each other. Articles are files in the temporary
// program folder, so a test must write them before the click or the opening that reads them. A
// click goes from the tree to the file to the pane and leaves the node's text in GraLesson, from
// which the next opening selects the node again. Tree, Pane and Selected reach through the open
// window and need one.
struct Grammar : HelpWorld {
  void Article(const std::string& name, const std::string& text) {
    // The node's text is the file name as it stands, with ".txt" added, so spaces and plus signs
    // in a topic also occur in the path.
    const fs::path file = folder.path() / "SETTING" / "Grammar" / (name + ".txt");
    fs::create_directories(file.parent_path());
    // Articles are UTF-8 text with a byte-order mark.
    ASSERT_TRUE(common::WriteFileAtomic(file, "\xEF\xBB\xBF" + text));
  }
  ui::TreeView& Tree() { return app.help.grammar()->TreeView1; }
  std::string Pane() { return app.help.grammar()->RichTextBox1.Text(); }
  ui::TreeNode* Selected() { return Tree().SelectedItem(); }
  // A text can belong to both a category and a topic, so the text alone doesn't settle the node.
  // Having a parent is what makes a node a topic. Gives null when nothing matches.
  ui::TreeNode* NodeNamed(const std::string& text, bool topic) {
    for (ui::TreeNode* n : Tree().Nodes())
      if (n->Text() == text && (n->Parent() != nullptr) == topic) return n;
    return nullptr;
  }
  void Reopen() {
    app.help.grammar()->ExitCommand.Click();
    // The old window must be gone before the next one opens; otherwise the test would look at the
    // same window and prove nothing about what was remembered. Node pointers taken before this
    // call belong to the old tree.
    ASSERT_EQ(app.help.grammar(), nullptr);
    app.help.ShowGrammar();
    ASSERT_NE(app.help.grammar(), nullptr);
  }
};

TEST_F(Grammar, TheTreeHas21ExpandedCategoriesEachFollowedByItsTopics) {
  app.help.ShowGrammar();
  ASSERT_NE(app.help.grammar(), nullptr);
  ui::TreeView& tree = Tree();
  // The 21 categories leave 198 topics. This is an ASSERT because the loop below addresses nodes
  // by number.
  ASSERT_EQ(tree.NodeCount(), 219);
  EXPECT_EQ(tree.Roots().size(), 21u);
  // Nodes are numbered from 1 in tree order: a category, its topics, then the next category. One
  // running index therefore covers both loops.
  int index = 1;
  for (const GrammarCategory& c : GrammarTree()) {
    const ui::TreeNode* category = tree.Node(index++);
    ASSERT_EQ(category->Text(), c.text);
    EXPECT_EQ(category->Key(), c.text);
    EXPECT_EQ(category->Parent(), nullptr);
    EXPECT_EQ(category->Image(), "2");
    for (const char* t : c.topics) {
      const ui::TreeNode* topic = tree.Node(index++);
      ASSERT_EQ(topic->Text(), t);
      EXPECT_EQ(topic->Parent(), category);
      EXPECT_EQ(topic->Image(), "1");
      // Only categories carry a key, equal to their text. A topic with the same text as a category
      // has none that could clash with it.
      EXPECT_TRUE(topic->Key().empty());
    }
  }
  for (const ui::TreeNode* n : tree.Nodes()) EXPECT_TRUE(n->Expanded()) << n->Text();
  EXPECT_EQ(tree.Node(1)->Text(), "名词");
  EXPECT_EQ(tree.Node(219)->Text(), "比较need和dare");
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Grammar, ANodeShowsItsArticleAndIsSelectedAgainAfterAReopening) {
  Article("比较so和 such", "so 和 such 的区别");
  Article("the + 最高级 + 比较范围", "最高级");
  app.help.ShowGrammar();
  ui::TreeNode* topic = NodeNamed("比较so和 such", true);
  ASSERT_NE(topic, nullptr);
  Tree().RaiseNodeClick(*topic);
  EXPECT_EQ(Pane(), "so 和 such 的区别");
  EXPECT_EQ(app.state.view.GraLesson, "比较so和 such");
  Tree().RaiseNodeClick(*NodeNamed("the + 最高级 + 比较范围", true));
  EXPECT_EQ(Pane(), "最高级");
  EXPECT_TRUE(dialogs.shown.empty());

  Reopen();
  // No node was clicked in this window: both the selection and the article come from GraLesson.
  EXPECT_EQ(Selected()->Text(), "the + 最高级 + 比较范围");
  EXPECT_EQ(Pane(), "最高级");
  // The command while the window is open changes nothing in it.
  Tree().Node(5)->SetSelected(true);
  // Node 5 was selected without a click, so restoring the remembered topic a second time would
  // show as a jump of the selection.
  app.help.ShowGrammar();
  EXPECT_EQ(Selected(), Tree().Node(5));
}

TEST_F(Grammar, AMissingArticleSaysSoAndIsStillRemembered) {
  Article("名词复数的规则变化", "规则变化");
  app.help.ShowGrammar();
  // Node 2 is the topic whose article was written above. It fills the pane, so that the failed
  // click that follows has something to leave in place.
  Tree().RaiseNodeClick(*Tree().Node(2));
  ASSERT_EQ(Pane(), "规则变化");
  Tree().RaiseNodeClick(*Tree().Node(1));  // "名词": no file
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "文件不存在");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::kNone);
  EXPECT_EQ(dialogs.shown[0].title, form.TitleLabel.Caption());
  EXPECT_EQ(Pane(), "规则变化");
  // The topic is remembered although its article could not be shown, while the pane keeps the
  // former text.
  EXPECT_EQ(app.state.view.GraLesson, "名词");
  Reopen();
  EXPECT_EQ(Selected(), Tree().Node(1));
  // Still the one notice from the click: an opening that restores a topic without an article is
  // silent.
  EXPECT_EQ(dialogs.shown.size(), 1u);

  // A folder in an article's place is no ordinary file.
  fs::create_directories(folder.path() / "SETTING" / "Grammar" / "冠词位置.txt" / "x");
  Tree().RaiseNodeClick(*NodeNamed("冠词位置", true));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "文件不存在");
  EXPECT_EQ(app.state.view.GraLesson, "冠词位置");
}

TEST_F(Grammar, ASharedNameSelectsTheCategory) {
  Article("独立主格", "独立主格的文章");
  // Both names occur as a category and as a topic. Only the first has an article here, so the
  // selection doesn't depend on the file.
  for (const char* name : {"独立主格", "句子的种类"}) {
    app.state.view.GraLesson = name;
    app.help.ShowGrammar();
    ASSERT_NE(Selected(), nullptr) << name;
    EXPECT_EQ(Selected()->Parent(), nullptr) << name;
    EXPECT_EQ(Selected()->Text(), name);
    // Without closing, the next ShowGrammar would leave the open window as it is and the second
    // name would not be tried.
    app.help.CloseGrammar();
  }
  // The topic's click reads the category's file.
  app.state.view.GraLesson.clear();
  // With GraLesson empty nothing is loaded at the opening, so the text checked below can only come
  // from the click.
  app.help.ShowGrammar();
  Tree().RaiseNodeClick(*NodeNamed("独立主格", true));
  EXPECT_EQ(Pane(), "独立主格的文章");
}

TEST_F(Grammar, AGraLessonThatIsNoArticleLoadsAndSelectsNothing) {
  // A file at each path such a name could reach.
  fs::create_directories(folder.path() / "SETTING" / "Grammar");
  ASSERT_TRUE(common::WriteFileAtomic(folder.path() / "secret.txt", "secret"));
  ASSERT_TRUE(common::WriteFileAtomic(folder.path() / "SETTING" / "Grammar" / "x.txt", "x"));
  // The pane's text with no topic remembered is the measure for each name below.
  const std::string initial = [&] {
    app.help.ShowGrammar();
    const std::string text = Pane();
    app.help.CloseGrammar();
    return text;
  }();
  for (const std::string& name :
       {std::string(), std::string("x"), std::string("..\\..\\secret"), std::string(".."),
        std::string("名词\\名词复数的规则变化"), std::string(100000, 'a')}) {
    // "x" has a file but no node, the names with ".." lead out of the article folder, and the one
    // with a backslash joins a category to its topic. None of them may select a node, change the
    // pane or raise a notice.
    app.state.view.GraLesson = name;
    app.help.ShowGrammar();
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(Pane(), initial);
    app.help.CloseGrammar();
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(IsArticleName(""));
  // Names with commas, semicolons and colons, also full-width ones, must pass.
  EXPECT_TRUE(IsArticleName("anyone,any one；no one,none；every,each"));
  EXPECT_TRUE(IsArticleName("特殊的虚拟语气词：should"));
}

}  // namespace
}  // namespace help
