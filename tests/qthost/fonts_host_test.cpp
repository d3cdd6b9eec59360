// The font steps and a font choice on the desktop host: the labels of the
// full text and of the sentence row are measured again by the host's own
// text metrics, a step and its mirror give the same layout back, and the
// window repaints after each.

#include <gtest/gtest.h>

#include "fonts/fonts.h"
#include "platform/dialogs/fake_dialogs.h"
#include "qthost/qt_env.h"
#include "test_support/host_bench_world.h"

namespace {

TEST(FontsOnTheHost, StepsAndAChoiceAreMeasuredByTheHost) {
  TestApplication();
  test_support::HostBenchWorld world([](app::App&) {});
  platform::FakeDialogs dialogs;
  world.app.dialogs = &dialogs;
  world.form->TabImage[1].Click();
  world.Repaint();
  app::MainForm& f = *world.form;
  const ui::Label& word = f.AllWordTextLabel[1];
  const double size = word.Font().size, width = word.Width(), height = word.Height();
  const double second = f.AllWordTextLabel[2].Left();
  fonts::AllSetFontBig(world.app, f);
  world.Repaint();
  EXPECT_NEAR(word.Font().size, size + 3, 1e-9);
  EXPECT_GT(word.Width(), width);
  EXPECT_GT(word.Height(), height);
  EXPECT_NEAR(f.AllWordTextLabel[2].Left(), word.Left() + word.Width(), 1);
  fonts::AllSetFontSmall(world.app, f);
  world.Repaint();
  EXPECT_NEAR(word.Width(), width, 1e-9);
  EXPECT_NEAR(f.AllWordTextLabel[2].Left(), second, 1e-9);

  const double rowWidth = f.SenWordLabel[1].Width();
  fonts::SenSetFontBig(world.app, f);
  world.Repaint();
  EXPECT_GT(f.SenWordLabel[1].Width(), rowWidth);

  platform::FontChoice c;
  c.font = ui::Font{"DejaVu Serif", 20};
  dialogs.AnswerFont(c);
  fonts::AllFontSize_Click(world.app, f, 0);
  world.Repaint();
  EXPECT_EQ(word.Font().name, "DejaVu Serif");
  EXPECT_GT(word.Height(), height);
}

}  // namespace
