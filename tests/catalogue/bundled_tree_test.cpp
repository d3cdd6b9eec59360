#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "catalogue/catalogue.h"
#include "common/program_folder.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace catalogue {
namespace {

// The tree that start-up builds from the program folder the build makes.
TEST(BundledTree, HoldsTheTextbookAndTheNotebookFromTheirBookLists) {
  const std::filesystem::path bundled = ES_PROGRAM_DIR;
  if (!common::ProgramFolder(bundled).Exists("SETTING\\BookList\\Orvina小学英语四年级下册.dat")) {
    GTEST_SKIP() << "no bundled content in " << bundled;
  }
  // A copy of the lists and lessons: opening a lesson writes the download
  // code into the program folder.
  test_support::TempFolder tmp;
  const std::filesystem::path folder = tmp.path();
  for (const char* dir : {"Book", "SETTING/BookList"}) {
    std::filesystem::create_directories(folder / dir);
    std::filesystem::copy(bundled / dir, folder / dir, std::filesystem::copy_options::recursive);
  }
  common::ProgramFolder program(folder);
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop(metrics, pictures);
  ui::Form form1(desktop, "Form1");
  Controls controls;
  controls.Form1 = &form1;
  controls.TreeView1 = &form1.Add<ui::TreeView>("TreeView1");
  ui::VirtualClock clock;
  app::App app(folder, clock);
  std::string loaded;
  app.lesson.LoadStandIn = [&] {
    loaded = app.state.lesson.CurrentBook + " " + std::to_string(app.state.lesson.LessonIndex);
  };
  app.state.lesson.NodeIndex = 2;
  app.catalogue.Bind(controls);
  app.catalogue.StartUp();

  ui::TreeView& tree = *controls.TreeView1;
  ui::TreeNode* textbook = tree.Node(1);
  ASSERT_NE(textbook, nullptr);
  EXPECT_EQ(textbook->Text(), "Orvina小学英语四年级下册");
  const int lessons = textbook->ChildCount();
  EXPECT_GE(lessons, 6);
  ui::TreeNode* notebook = tree.Node(lessons + 2);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->Text(), "我的笔记本");
  // The textbook, the notebook and the learner's own courses.
  EXPECT_EQ(tree.Roots().size(), 3u);
  EXPECT_EQ(app.state.lesson.CurrentBook, "Orvina小学英语四年级下册");
  EXPECT_EQ(app.state.lesson.LessonIndex, 1);
  EXPECT_EQ(tree.SelectedItem(), tree.Node(2));

  // Every lesson node names a lesson file of its course.
  for (int n = 1; n <= lessons; ++n) {
    EXPECT_TRUE(program.Exists("Book\\Orvina小学英语四年级下册\\" + std::to_string(n) + ".dat"))
        << "lesson " << n;
  }
  tree.RaiseNodeClick(*tree.Node(lessons + 1));
  EXPECT_EQ(loaded, "Orvina小学英语四年级下册 " + std::to_string(lessons));
}

}  // namespace
}  // namespace catalogue
