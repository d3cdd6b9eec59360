/*
 * Opens popup menus that belong to one form on another and checks what the fake host recorded. A
 * choice is queued with ChooseNext before PopupMenu, which runs the matching handler before it
 * returns. With nothing queued, the popup closes without a click.
 */
#include <gtest/gtest.h>

#include "ui/fake_host.h"
#include "ui/form.h"

namespace {

struct MenuFixture : ::testing::Test {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  ui::Form main{desktop, "Form1"};
  ui::Form menus{desktop, "Form2"};
};

TEST_F(MenuFixture, RadioGroupPopupMirrorsChecksAndRunsTheChosenItem) {
  ui::MenuItem& read = menus.AddMenu("ReadSet", "朗读");
  std::vector<ui::MenuItem*> counts;
  int chosen = -1;
  for (int i = 0; i < 3; ++i) {
    static const char* const captions[] = {"不朗读", "1次", "2次"};
    ui::MenuItem& item = read.Add("ReadCount", captions[i], i);
    item.SetRadioLook(true);
    item.OnClick = [&, i] {
      chosen = i;
      // counts is captured by reference and is still being filled here; it is complete by the time
      // a click runs. i is copied, since the loop variable is gone by then.
      ui::CheckOneOf(counts, *counts[static_cast<size_t>(i)]);
    };
    counts.push_back(&item);
  }
  read.Add("Sep", "-");
  ui::MenuItem& chinese = read.Add("ShowChinese", "显示中文");
  chinese.SetChecked(true);
  ui::MenuItem& hidden = read.Add("Hidden", "隐藏");
  hidden.SetVisible(false);
  counts[0]->SetChecked(true);
  counts[2]->SetEnabled(false);

  host.ChooseNext("1次");
  main.PopupMenu(read, ui::Point{300, 450});
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(host.popups[0].form, &main);
  EXPECT_EQ(host.popups[0].at, (ui::Point{300, 450}));
  // Entries are taken before the click, so item 0 still shows its radio mark (o). Braces mean
  // disabled, [x] a plain check, and the invisible item is left out.
  EXPECT_EQ(host.popups[0].entries,
            (std::vector<std::string>{"(o)不朗读", "1次", "{2次}", "-", "[x]显示中文"}));
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(counts[0]->Checked());
  EXPECT_TRUE(counts[1]->Checked());
  EXPECT_EQ(menus.FindMenu("ReadCount", 1), counts[1]);

  main.PopupMenu(read);  // dismissed: nothing runs
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(host.popups[1].entries[1], "(o)1次");
}

TEST_F(MenuFixture, ChoosingInASubMenuClicksItsHeaderFirst) {
  ui::MenuItem& top = menus.AddMenu("Top", "top");
  ui::MenuItem& sub = top.Add("Speed", "速度");
  ui::MenuItem& half = sub.Add("Half", "慢速");
  std::vector<std::string> seen;
  sub.OnClick = [&] { seen.push_back("header"); };
  half.OnClick = [&] { seen.push_back("half"); };
  host.ChooseNext("慢速");
  main.PopupMenu(top);
  EXPECT_EQ(seen, (std::vector<std::string>{"header", "half"}));
}

}  // namespace
