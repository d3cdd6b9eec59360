// The video-course catalogue: the branch "VIP课程", where it opens, and that
// it is added once.

#include "fixture.h"
#include "menus/form2.h"

namespace catalogue::testing {
namespace {

class VideoCatalogue : public CatalogueTest {
 protected:
  VideoCatalogue() {
    WriteList(kTextbook, "^Unit 1^Unit 2^");
    WriteList(kNotebook, "^笔记本1^");
  }
  // Book lists for three catalogue courses; the other 46 have none.
  void WriteCatalogueLists() {
    WriteList("实用英语情景会话", "^问候^介绍^购物^");
    WriteList("[电影]阿甘正传", "^片段1^片段2^");
    WriteList("新概念第二册视频版", "^Lesson 1^Lesson 2^");
  }
  std::string NodeText(long i) { return Tree().Node(static_cast<int>(i))->Text(); }
  // The course and lesson that node `i` maps to.
  std::string Maps(long i) {
    Lesson().NodeIndex = i;
    if (!Cat().GetNodeLesson()) return "none";
    return Lesson().CurrentBook + " " + std::to_string(Lesson().LessonIndex);
  }
};

TEST_F(VideoCatalogue, AppendsTheBranchWithEveryCourseOnce) {
  WriteCatalogueLists();
  Start();
  const long before = Tree().NodeCount();
  Lesson().CurrentBook = kTextbook;
  Cat().MoreLesson();
  EXPECT_EQ(Tree().NodeCount(), before + 1 + 4 + 49 + 3 + 2 + 2);
  EXPECT_EQ(NodeText(before + 1), "VIP课程");
  // "[电影]阿甘正传" is the first child of "电影"; its first lesson maps to it.
  const ui::TreeNode* films = Tree().NodeByKey("VIP课程父2");
  ASSERT_NE(films, nullptr);
  const long film = films->Index() + 1;
  EXPECT_EQ(NodeText(film), "[电影]阿甘正传");
  EXPECT_EQ(Maps(film + 1), "[电影]阿甘正传 1");
  EXPECT_EQ(Maps(Tree().NodeByKey("新概念第二册视频版")->Index() + 2), "新概念第二册视频版 2");
  // A second call adds nothing.
  Cat().MoreLesson();
  EXPECT_EQ(Tree().NodeCount(), before + 1 + 4 + 49 + 7);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(VideoCatalogue, OpensTheCoursePairedWithTheOpenOne) {
  WriteCatalogueLists();
  const struct {
    const char* before;
    const char* opens;
  } cases[] = {
      {"[电影原声]阿甘正传", "LoadData [电影]阿甘正传 1 @1"},
      {"新概念第二册美音版", "LoadData 新概念第二册视频版 1 @1"},
      // No lessons for its pair: the catalogue's first lesson.
      {"[电影原声]功夫熊猫1", "LoadData 实用英语情景会话 1 @1"},
      {kNotebook, "LoadData 实用英语情景会话 1 @1"},
      {kTextbook, "LoadData 实用英语情景会话 1 @1"},
  };
  for (const auto& c : cases) {
    log.clear();
    Tree().Clear();
    Start();
    Lesson().CurrentBook = c.before;
    App().state.mode.ModeIndex = 3;
    App().state.mode.ShowLessonMode = 1;
    Cat().MoreLesson();
    ASSERT_EQ(log.size(), 1u) << c.before;
    EXPECT_EQ(log[0], c.opens) << c.before;
    EXPECT_EQ(Selected(), Lesson().NodeIndex);
    EXPECT_EQ(App().state.mode.ModeIndex, 1);
    EXPECT_EQ(App().state.mode.ShowLessonMode, 0);
    EXPECT_EQ(App().state.view.MoreLessonShown, 1);
  }
  // Only the grouping nodes named stay open (and those the selection opens
  // to show the opened lesson).
  EXPECT_TRUE(Tree().NodeByKey("VIP课程")->Expanded());
  EXPECT_TRUE(Tree().NodeByKey(kNotebook)->Expanded());
  EXPECT_FALSE(Tree().NodeByKey(kTextbook)->Expanded());
  EXPECT_FALSE(Tree().NodeByKey("VIP课程父3")->Expanded());
}

TEST_F(VideoCatalogue, WithoutAnyCatalogueLessonTheOpenLessonStays) {
  Start();
  Lesson().CurrentBook = kTextbook;
  Lesson().NodeIndex = 2;
  Cat().MoreLesson();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Lesson().NodeIndex, 2);
}

TEST_F(VideoCatalogue, TheMenuItemAddsItOnceAndGoes) {
  WriteCatalogueLists();
  Start();
  Cat().BindMenus(App().form2());
  ui::MenuItem& item = App().form2().Item("MoreLesson");
  EXPECT_EQ(item.Caption(), "VIP课程");
  const long before = Tree().NodeCount();
  item.RaiseClick();
  EXPECT_FALSE(item.Visible());
  EXPECT_EQ(Tree().NodeCount(), before + 61);
}

}  // namespace
}  // namespace catalogue::testing
