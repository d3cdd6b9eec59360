/*
 * Checks how a window laid out for 96 DPI is shrunk for denser screens. The ratio depends on the
 * DPI alone, and ScaleWindowForScreen applies it to the form, its font and its children and shows
 * the form. When no scaling is needed it returns false and leaves bounds and visibility as they
 * were. The fixture builds one form holding several kinds of control, and the tests compare their
 * geometry and fonts before and after.
 */
#include <gtest/gtest.h>

#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/form.h"
#include "ui/screen_scaling.h"

namespace {

TEST(ScreenScaling, RatioAndWhenToScale) {
  struct Case {
    int dpi;
    double ratio;
    bool scales;
  };
  // The ratio is 96 / dpi, so 120 gives 0.8 and 192 gives 0.5; a zero or negative DPI falls back
  // to 1.0, which means no scaling.
  for (const Case& c : {Case{96, 1.0, false}, Case{120, 0.8, true}, Case{144, 2.0 / 3.0, true},
                        Case{0, 1.0, false}, Case{-5, 1.0, false}, Case{192, 0.5, true}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_NEAR(ui::DpiRatioFor(c.dpi), c.ratio, 1e-12);
    EXPECT_EQ(ui::NeedsScaling(c.dpi), c.scales);
  }
}

struct ScalingFixture : ::testing::Test {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  ui::Form form{desktop, "Form1"};
  ui::Label* label;
  ui::Line* line;
  ui::Image* fixed;
  ui::Image* stretched;
  ui::CommandButton* button;
  ui::TreeView* tree;

  void SetUp() override {
    pictures.Add("pic.gif", {600, 300});
    form.Move(1500, 1500, 12255, 9115);
    label = &form.Add<ui::Label>("Label1");
    label->Move(1500, 600, 3000, 300);
    label->SetFontSize(12);
    line = &form.Add<ui::Line>("Line1");
    line->SetPoints(100, 200, 1100, 200);
    fixed = &form.Add<ui::Image>("Image1");
    fixed->SetPicture("pic.gif");
    stretched = &form.Add<ui::Image>("Image2");
    stretched->SetStretch(true);
    stretched->SetPicture("pic.gif");
    stretched->Move(0, 0, 3000, 1500);
    button = &form.Add<ui::CommandButton>("ExitCommand");
    button->Move(1500, 0, 1500, 450);
    button->SetEnabled(false);
    tree = &form.Add<ui::TreeView>("TreeView1");
  }
};

TEST_F(ScalingFixture, At96DpiNothingChangesAndTheWindowStaysHidden) {
  EXPECT_FALSE(ui::ScaleWindowForScreen(form, 96));
  EXPECT_FALSE(ui::ScaleWindowForScreen(form, 0));
  EXPECT_EQ(label->Bounds(), (ui::Rect{1500, 600, 3000, 300}));
  EXPECT_EQ(form.Width(), 12255);
  EXPECT_FALSE(form.Visible());
}

TEST_F(ScalingFixture, At120DpiEverythingIsScaledAndTheWindowShown) {
  ASSERT_TRUE(ui::ScaleWindowForScreen(form, 120));
  EXPECT_DOUBLE_EQ(form.Width(), 12255 * 0.8);
  EXPECT_DOUBLE_EQ(form.Height(), 9115 * 0.8);
  // SetUp never sets the form's font, so 9 is the size a form starts with.
  EXPECT_DOUBLE_EQ(form.Font().size, 9 * 0.8);
  EXPECT_DOUBLE_EQ(label->Left(), 1200);
  EXPECT_DOUBLE_EQ(label->Width(), 2400);
  EXPECT_DOUBLE_EQ(label->Font().size, 12 * 0.8);
  // A line's end points, and it comes to the front.
  EXPECT_DOUBLE_EQ(line->X1(), 80);
  EXPECT_DOUBLE_EQ(line->Y1(), 160);
  EXPECT_DOUBLE_EQ(line->X2(), 880);
  EXPECT_DOUBLE_EQ(line->Y2(), 160);
  // The line was added second of six children, so finding it last shows that it was moved.
  EXPECT_EQ(form.Children().back(), line);
  // An image that does not stretch keeps its picture's size.
  EXPECT_EQ(fixed->Width(), 600);
  EXPECT_EQ(fixed->Height(), 300);
  EXPECT_DOUBLE_EQ(stretched->Width(), 2400);
  // Buttons and trees get their fonts scaled too; a disabled button stays so.
  EXPECT_DOUBLE_EQ(button->Font().size, 9 * 0.8);
  EXPECT_FALSE(button->Enabled());
  EXPECT_DOUBLE_EQ(tree->Font().size, 9 * 0.8);
  EXPECT_TRUE(form.Visible());
}

TEST_F(ScalingFixture, At144DpiAutoSizeLabelsFollowTheirScaledFont) {
  label->SetCaption("abc");
  label->SetAutoSize(true);
  ui::ScaleWindowForScreen(form, 144);
  EXPECT_NEAR(label->Font().size, 8.0, 1e-9);
  // The font is 12 * 2/3 = 8, and the fake metrics make each of the three characters 10 units wide
  // per point, so 240. Scaling the old width of 3000 would give 2000 instead.
  EXPECT_NEAR(label->Width(), 3 * 8.0 * 10, 1e-9);  // measured again in the new font
  EXPECT_NEAR(label->Left(), 1000, 1e-9);
}

}  // namespace
