#include "ui/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/fake_host.h"
#include "ui/form.h"

namespace {

using ui::Kind;

struct FormFixture : ::testing::Test {
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  ui::Form form{desktop, "Form1"};
  std::vector<std::string> log;

  void Record(ui::Control& c, const std::string& name) {
    c.OnMouseDown = [this, name](int b, int s, double x, double y) {
      log.push_back(name + " down " + std::to_string(b) + "/" + std::to_string(s) + " " +
                    std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)));
    };
    c.OnMouseUp = [this, name](int b, int, double, double) {
      log.push_back(name + " up " + std::to_string(b));
    };
    c.OnClick = [this, name] { log.push_back(name + " click"); };
    c.OnDblClick = [this, name] { log.push_back(name + " dblclick"); };
  }
};

TEST_F(FormFixture, AutoSizeMeasuresCaptionAndFollowsFontAndWrap) {
  auto& label = form.Add<ui::Label>("Label1");
  label.SetCaption("Hello");
  EXPECT_EQ(label.Width(), 0);  // no AutoSize: the size stays
  label.SetAutoSize(true);
  EXPECT_EQ(label.Width(), 450);  // 5 × 9 × 10
  EXPECT_EQ(label.Height(), 225);
  label.SetCaption("你好\r\nab");
  EXPECT_EQ(label.Width(), 360);  // the wider line: 2 × 9 × 20
  EXPECT_EQ(label.Height(), 450);
  label.SetFontSize(12);
  EXPECT_EQ(label.Width(), 480);
  EXPECT_EQ(label.Height(), 600);
  // Name and size together: one measurement, of the font they make.
  const int before = metrics.calls;
  label.SetFontNameAndSize("Arial", 10);
  EXPECT_EQ(label.Font().name, "Arial");
  EXPECT_EQ(label.Width(), 400);
  EXPECT_EQ(label.Height(), 500);
  EXPECT_EQ(metrics.calls, before + 1);

  // With word wrap the width stays and the height follows the wrapped text.
  label.SetFontSize(10);
  label.SetWordWrap(true);
  label.SetCaption("aaaa bbbb cccc");  // words of 400, blanks of 100
  label.SetWidth(1000);
  EXPECT_EQ(label.Width(), 1000);
  EXPECT_EQ(label.Height(), 500);  // "aaaa bbbb" / "cccc"
  label.SetWidth(450);
  EXPECT_EQ(label.Height(), 750);
  // The host heard of the new size each time.
  EXPECT_EQ(host.changes.back(), "Label1.geometry");
}

// A label not on the screen (its window or a container hidden) measures
// its caption when its size is read or when it shows, not at each change;
// every size read is the one a measurement at each change gives.
TEST_F(FormFixture, LabelsNotOnTheScreenFitWhenReadOrShownWithTheSizesOfAFitAtEachChange) {
  using Step = std::function<void(ui::Label&)>;
  const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
      {"caption, font, caption",
       {[](ui::Label& l) { l.SetCaption("Hello"); }, [](ui::Label& l) { l.SetFontSize(12); },
        [](ui::Label& l) { l.SetCaption("你好\r\nab"); }}},
      {"AutoSize off after a caption keeps the fitted size",
       {[](ui::Label& l) { l.SetCaption("Hello"); }, [](ui::Label& l) { l.SetAutoSize(false); },
        [](ui::Label& l) { l.SetCaption("a much longer caption"); }}},
      {"word wrap turned on keeps the fitted width",
       {[](ui::Label& l) { l.SetCaption("aaaa bbbb cccc"); },
        [](ui::Label& l) { l.SetWordWrap(true); },
        [](ui::Label& l) { l.SetCaption("aaaa bbbb cccc dddd eeee"); }}},
      {"a move keeps the size to come",
       {[](ui::Label& l) { l.SetCaption("Hello"); }, [](ui::Label& l) { l.Move(300, 400); },
        [](ui::Label& l) { l.SetLeft(500); }}},
      {"a width set from code, then a caption",
       {[](ui::Label& l) { l.SetCaption("Hello"); }, [](ui::Label& l) { l.SetWidth(2000); },
        [](ui::Label& l) { l.SetTop(90); }}},
      {"a wrapping label resized, then its font",
       {[](ui::Label& l) { l.SetWordWrap(true); }, [](ui::Label& l) { l.SetWidth(1000); },
        [](ui::Label& l) { l.SetCaption("aaaa bbbb cccc"); }, [](ui::Label& l) { l.SetWidth(450); },
        [](ui::Label& l) { l.SetFontSize(12); }}},
  };
  ui::Form shown(desktop, "Shown");
  shown.Show();
  for (const auto& [name, steps] : cases) {
    SCOPED_TRACE(name);
    auto& now = shown.Add<ui::Label>(std::string("Now") + name);
    auto& later = form.Add<ui::Label>(std::string("Later") + name);
    for (ui::Label* l : {&now, &later}) l->SetAutoSize(true);
    const int calls = metrics.calls;
    for (const Step& step : steps) step(later);
    for (const Step& step : steps) step(now);
    EXPECT_GT(metrics.calls, calls);
    EXPECT_EQ(later.Bounds(), now.Bounds());
  }

  // Nothing is measured until the size is read; then once.
  auto& label = form.Add<ui::Label>("Label1");
  label.SetAutoSize(true);
  const int before = metrics.calls;
  label.SetCaption("Hello");
  label.SetFontSize(12);
  label.Move(100, 100);
  EXPECT_EQ(metrics.calls, before);
  EXPECT_EQ(label.Width(), 600);
  EXPECT_EQ(label.Height(), 300);
  EXPECT_EQ(metrics.calls, before + 1);
  // An element loaded from a label still to fit fits itself.
  auto& words = form.AddArray<ui::Label>("Word");
  words[0].SetAutoSize(true);
  words[0].SetCaption("abc");
  words.Load(1).SetCaption("abcdef");
  EXPECT_EQ(words[1].Width(), 540);
  EXPECT_EQ(words[0].Width(), 270);

  // Showing the window fits what shows on it before the host shows it; a
  // label in a hidden picture box fits when the box shows.
  auto& box = form.Add<ui::PictureBox>("Box");
  box.SetVisible(false);
  auto& inside = form.Add<ui::Label>("Inside", &box);
  inside.SetAutoSize(true);
  auto& top = form.Add<ui::Label>("Top");
  top.SetAutoSize(true);
  inside.SetCaption("ab");
  top.SetCaption("abc");
  host.changes.clear();
  const int shown_calls = metrics.calls;
  form.Show();
  EXPECT_EQ(metrics.calls, shown_calls + 1);  // Top only
  const auto at = [this](const std::string& change) {
    return std::find(host.changes.begin(), host.changes.end(), change) - host.changes.begin();
  };
  EXPECT_LT(at("Top.geometry"), at("Form1.visible"));
  EXPECT_EQ(at("Inside.geometry"), static_cast<long>(host.changes.size()));
  box.SetVisible(true);
  EXPECT_EQ(metrics.calls, shown_calls + 2);
  EXPECT_LT(at("Inside.geometry"), at("Box.visible"));
  EXPECT_EQ(inside.BoundsSoFar().width, 180);
  // On the screen a change fits at once.
  inside.SetCaption("abcd");
  EXPECT_EQ(metrics.calls, shown_calls + 3);
}

TEST_F(FormFixture, ControlArrayLoadsCopiesOfElementZeroAndUnloads) {
  auto& words = form.AddArray<ui::Label>("Label1");
  words[0].SetFontSize(14);
  words[0].SetForeColor(ui::Rgb(255, 0, 0));
  words[0].SetBackStyle(0);
  words[0].Move(100, 200, 300, 400);
  std::vector<int> clicked;
  words.On(&ui::Label::OnClick, [&](int index) { clicked.push_back(index); });

  auto& w153 = words.Load(153);
  EXPECT_EQ(&words[153], &w153);
  EXPECT_EQ(w153.Index(), 153);
  EXPECT_EQ(w153.Font().size, 14);
  EXPECT_EQ(w153.ForeColor(), ui::Rgb(255, 0, 0));
  EXPECT_EQ(w153.BackStyle(), 0);
  EXPECT_EQ(w153.Bounds(), (ui::Rect{100, 200, 300, 400}));
  EXPECT_FALSE(w153.Visible());  // loaded elements start hidden
  // Loading it again is an error that names it, told to the report a test
  // sets and thrown; LoadOnce gives the element that is there.
  std::vector<std::string> told;
  const ui::ElementReport before = ui::SetAlreadyLoadedReport(
      [&](const std::string& array, int index) { told.push_back(array + std::to_string(index)); });
  EXPECT_THROW(words.Load(153), std::logic_error);
  auto& box = form.Add<ui::PictureBox>("Box");
  EXPECT_THROW(words.LoadIn(153, box), std::logic_error);
  // The program sets no report: the element that is there is kept and used.
  ui::SetAlreadyLoadedReport({});
  EXPECT_EQ(&words.Load(153), &w153);
  EXPECT_EQ(&words.LoadIn(153, box), &w153);
  ui::SetAlreadyLoadedReport(before);
  EXPECT_EQ(told, (std::vector<std::string>{"Label1153", "Label1153"}));
  EXPECT_EQ(w153.Container(), nullptr);
  EXPECT_EQ(&words.LoadOnce(153), &w153);

  words.Load(7).SetVisible(true);
  w153.SetVisible(true);
  words[7].Click();
  w153.Click();
  words[0].Click();
  EXPECT_EQ(clicked, (std::vector<int>{7, 153, 0}));

  std::vector<int> order;
  for (auto& w : words) order.push_back(w.Index());
  EXPECT_EQ(order, (std::vector<int>{0, 7, 153}));
  EXPECT_EQ(words.UBound(), 153);

  words.Unload(7);
  words.Unload(0);   // the element made with the array stays
  words.Unload(99);  // never loaded: nothing happens
  EXPECT_FALSE(words.Exists(7));
  EXPECT_TRUE(words.Exists(0));
  EXPECT_EQ(words.Count(), 2);
  EXPECT_EQ(form.Find("Label1", 7), nullptr);
  EXPECT_EQ(host.destroyed, 1);
  // A reloaded element starts again from element 0.
  EXPECT_EQ(words.Load(7).Bounds(), (ui::Rect{100, 200, 300, 400}));
}

// Indexes far apart, below 0 and past any dense range, are found, walked in
// index order and unloaded like the others.
TEST_F(FormFixture, ControlArrayIndexesOfAnySizeAreFoundAndWalkedInOrder) {
  auto& words = form.AddArray<ui::Label>("Label1");
  auto walk = [&] {
    std::vector<int> order;
    for (auto& w : words) order.push_back(w.Index());
    return order;
  };
  for (int i : {5, 3000, 1 << 20, 2, 70000}) words.Load(i);
  EXPECT_EQ(walk(), (std::vector<int>{0, 2, 5, 3000, 70000, 1 << 20}));
  EXPECT_EQ(words.UBound(), 1 << 20);
  EXPECT_TRUE(words.Exists(70000));
  EXPECT_EQ(words.Get(4), nullptr);
  EXPECT_EQ(words.Get(-1), nullptr);
  EXPECT_THROW(words[4], std::out_of_range);
  words.Unload(1 << 20);
  words.Unload(70000);
  words.Unload(5);
  EXPECT_EQ(walk(), (std::vector<int>{0, 2, 3000}));
  EXPECT_FALSE(words.Exists(5));
  // Unloading the element being visited keeps the walk going.
  std::vector<int> seen;
  for (auto& w : words) {
    seen.push_back(w.Index());
    if (w.Index() == 2) words.Unload(2);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 3000}));
}

TEST_F(FormFixture, UnloadingAnElementFromItsOwnHandlerIsSafe) {
  auto& words = form.AddArray<ui::Label>("Label1");
  words.Load(1).SetVisible(true);
  int ups = 0;
  words.On(&ui::Label::OnMouseDown,
           [&](int index, int, int, double, double) { words.Unload(index); });
  words.On(&ui::Label::OnMouseUp, [&](int, int, int, double, double) { ++ups; });
  words[1].DoubleClick();
  EXPECT_FALSE(words.Exists(1));
  EXPECT_EQ(ups, 0);
}

TEST_F(FormFixture, ClickAndDoubleClickRaiseTheClassicOrder) {
  auto& label = form.Add<ui::Label>("Label1");
  auto& button = form.Add<ui::CommandButton>("ExitCommand");
  Record(label, "label");
  Record(button, "button");

  label.DoubleClick(ui::kLeftButton, ui::kShiftMask, 30, 45);
  EXPECT_EQ(log, (std::vector<std::string>{"label down 1/1 30,45", "label up 1", "label click",
                                           "label dblclick", "label up 1"}));
  log.clear();
  // A button has no double click: two quick clicks are two clicks.
  button.DoubleClick();
  EXPECT_EQ(log, (std::vector<std::string>{"button down 1/0 0,0", "button up 1", "button click",
                                           "button down 1/0 0,0", "button up 1",
                                           "button click"}));
  log.clear();
  // A right click reaches the button's down and up, but does not click it;
  // on a label it clicks.
  button.Click(ui::kRightButton, ui::kCtrlMask, 15, 15);
  label.Click(ui::kRightButton);
  EXPECT_EQ(log, (std::vector<std::string>{"button down 2/2 15,15", "button up 2",
                                           "label down 2/0 0,0", "label up 2", "label click"}));
  log.clear();
  // Disabled, hidden or in a disabled container: no input at all.
  auto& frame = form.Add<ui::Frame>("Frame1");
  auto& inside = form.Add<ui::Label>("Inside", &frame);
  Record(inside, "inside");
  frame.SetEnabled(false);
  button.SetEnabled(false);
  label.SetVisible(false);
  inside.Click();
  button.Click();
  label.Click();
  EXPECT_TRUE(log.empty());
}

TEST_F(FormFixture, KeysGoThroughThePreviewAndCanBeSwallowed) {
  auto& box = form.Add<ui::TextBox>("Text1");
  form.KeyPreview = true;
  std::vector<std::string> seen;
  form.OnKeyPress = [&](int& ascii) {
    seen.push_back("form " + std::to_string(ascii));
    if (ascii == 'x') ascii = 0;
    if (ascii == 'a') ascii = 'A';
  };
  box.OnKeyPress = [&](int& ascii) { seen.push_back("box " + std::to_string(ascii)); };
  EXPECT_EQ(box.RaiseKeyPress('a'), 'A');
  EXPECT_EQ(box.RaiseKeyPress('x'), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"form 97", "box 65", "form 120"}));
  int seen_code = 0, seen_shift = 0;
  box.OnKeyDown = [&](int& code, int shift) {
    seen_code = code;
    seen_shift = shift;
  };
  box.RaiseKeyDown(ui::key::kReturn, ui::kShiftMask);
  EXPECT_EQ(seen_code, 13);
  EXPECT_EQ(seen_shift, 1);
}

TEST_F(FormFixture, SettingTextRaisesChangeAndANestedChangeRunsFirst) {
  auto& box = form.Add<ui::TextBox>("Text1");
  std::vector<std::string> runs;
  box.OnChange = [&] {
    const std::string seen = box.Text();
    if (seen == "abc") box.SetText("");  // a handler clearing its own box
    runs.push_back("change saw '" + seen + "', now '" + box.Text() + "'");
  };
  box.SetText("abc");
  EXPECT_EQ(runs, (std::vector<std::string>{"change saw '', now ''", "change saw 'abc', now ''"}));
  box.SetText("");  // no change, no event
  EXPECT_EQ(runs.size(), 2u);

  box.SetText("你好世界");
  box.SetSelStart(1);
  box.SetSelLength(10);
  EXPECT_EQ(box.SelLength(), 3);
  EXPECT_EQ(box.SelText(), "好世界");
}

TEST_F(FormFixture, OptionButtonsAreExclusiveInTheirContainerAndCheckBoxesClick) {
  auto& frame = form.Add<ui::Frame>("Frame1");
  auto& a = form.Add<ui::OptionButton>("Option1", &frame);
  auto& b = form.Add<ui::OptionButton>("Option2", &frame);
  auto& outside = form.Add<ui::OptionButton>("Option3");
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  outside.SetValue(true);
  a.SetValue(true);
  b.Click();
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(outside.Value());  // another container
  b.Click();                     // clicking the chosen one clicks again
  EXPECT_EQ(clicks, 2);

  auto& check = form.Add<ui::CheckBox>("Check1");
  std::vector<int> values;
  check.OnClick = [&] { values.push_back(check.Value()); };
  check.Click();
  check.Click();
  check.SetValue(1);
  check.SetValue(1);  // unchanged: no click
  EXPECT_EQ(values, (std::vector<int>{1, 0, 1}));
}

TEST_F(FormFixture, ListAndComboSelectionRaiseClick) {
  auto& list = form.Add<ui::ListBox>("List1");
  auto& combo = form.Add<ui::ComboBox>("Combo1");
  int list_clicks = 0, combo_clicks = 0;
  list.OnClick = [&] { ++list_clicks; };
  combo.OnClick = [&] { ++combo_clicks; };
  list.AddItem("b");
  list.AddItem("a", 0);
  list.SetListIndex(1);
  EXPECT_EQ(list.Text(), "b");
  list.AddItem("first", 0);  // the selection follows its item
  EXPECT_EQ(list.ListIndex(), 2);
  list.RemoveItem(2);
  EXPECT_EQ(list.ListIndex(), -1);
  list.Click();  // a plain click on the box is not a selection
  EXPECT_EQ(list_clicks, 1);

  combo.AddItem("0.85");
  combo.AddItem("1");
  combo.SetListIndex(1);
  EXPECT_EQ(combo.Text(), "1");
  combo.SetListIndex(5);  // out of range: ignored
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(combo_clicks, 1);
}

TEST_F(FormFixture, ZOrderAndContainers) {
  auto& pic = form.Add<ui::PictureBox>("Picture1");
  auto& a = form.Add<ui::Label>("A", &pic);
  auto& b = form.Add<ui::Label>("B", &pic);
  auto& c = form.Add<ui::Label>("C");
  EXPECT_EQ(pic.Children(), (std::vector<ui::Control*>{&a, &b}));
  a.ZOrder(0);
  EXPECT_EQ(pic.Children(), (std::vector<ui::Control*>{&b, &a}));
  a.ZOrder(1);
  EXPECT_EQ(pic.Children(), (std::vector<ui::Control*>{&a, &b}));
  EXPECT_EQ(form.Children(), (std::vector<ui::Control*>{&pic, &c}));
  // The collection keeps the order of creation, whatever the container.
  EXPECT_EQ(form.Controls(), (std::vector<ui::Control*>{&pic, &a, &b, &c}));
  pic.SetVisible(false);
  EXPECT_FALSE(a.ShownInWindow());
}

TEST_F(FormFixture, PicturesSizeAutoSizeBoxesAndUnstretchedImages) {
  pictures.Add("Bitmap/a.jpg", {1500, 900});
  auto& img = form.Add<ui::Image>("Image1");
  img.SetPicture("Bitmap/a.jpg");
  EXPECT_EQ(img.Width(), 1500);
  img.SetWidth(300);  // a size set from code stays
  EXPECT_EQ(img.Width(), 300);
  img.SetStretch(true);
  img.SetStretch(false);  // back to the picture's size
  EXPECT_EQ(img.Width(), 1500);
  auto& box = form.Add<ui::PictureBox>("Picture1");
  box.Move(0, 0, 100, 100);
  box.SetPicture("missing.jpg");
  box.SetAutoSize(true);
  EXPECT_EQ(box.Width(), 100);  // no picture to size by
  box.SetPicture("Bitmap/a.jpg");
  EXPECT_EQ(box.Height(), 900);
}

TEST_F(FormFixture, RichTextFormatsTheSelection) {
  auto& rtb = form.Add<ui::RichTextBox>("RichTextBox1");
  rtb.SetForeColor(ui::kBlack);
  rtb.SetText("I like 苹果.");
  rtb.SetSelStart(7);
  rtb.SetSelLength(2);
  EXPECT_EQ(rtb.SelText(), "苹果");
  rtb.SetSelColor(ui::Rgb(255, 0, 0));
  rtb.SetSelUnderline(true);
  ASSERT_EQ(rtb.Formats().size(), 10u);
  EXPECT_EQ(rtb.Formats()[6].color, ui::kBlack);
  EXPECT_TRUE(rtb.Formats()[7].underline);
  EXPECT_EQ(rtb.Formats()[8].color, ui::Rgb(255, 0, 0));
  EXPECT_FALSE(rtb.Formats()[9].underline);
  // Typing keeps the formats of the untouched characters.
  rtb.HostTextEdited("I really like 苹果.");
  EXPECT_TRUE(rtb.Formats()[14].underline);
  EXPECT_FALSE(rtb.Formats()[13].underline);
  rtb.SetText("new");
  EXPECT_FALSE(rtb.Formats()[0].underline);
}

TEST_F(FormFixture, TreeNodesKeepAdditionOrderKeysAndPaths) {
  auto& tree = form.Add<ui::TreeView>("TreeView1");
  int clicks = 0;
  tree.OnNodeClick = [&](ui::TreeNode&) { ++clicks; };
  ui::TreeNode* book = tree.Add(nullptr, ui::TreeRelation::kLast, "b1", "课本");
  ui::TreeNode* l2 = tree.Add("b1", ui::TreeRelation::kChild, "l2", "Lesson 2");
  ui::TreeNode* l1 = tree.Add(l2, ui::TreeRelation::kPrevious, "l1", "Lesson 1");
  ui::TreeNode* notes = tree.Add(nullptr, ui::TreeRelation::kLast, "n", "我的笔记本");
  EXPECT_EQ(tree.Add(nullptr, ui::TreeRelation::kLast, "n", "again"), nullptr);  // key in use
  EXPECT_EQ(tree.Add("nope", ui::TreeRelation::kChild, "x", "x"), nullptr);
  ASSERT_TRUE(book && l1 && l2 && notes);
  EXPECT_EQ(l1->Index(), 3);
  EXPECT_EQ(book->FirstChild(), l1);
  EXPECT_EQ(l1->Next(), l2);
  EXPECT_EQ(l2->FullPath(), "课本\\Lesson 2");
  EXPECT_EQ(tree.NodeByKey("l2"), l2);

  tree.SetSelectedItem(l2);  // from code: no click, the parent opens
  EXPECT_TRUE(l2->Selected());
  EXPECT_TRUE(book->Expanded());
  EXPECT_EQ(clicks, 0);
  tree.RaiseNodeClick(*l1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tree.SelectedItem(), l1);

  tree.Remove(book);
  EXPECT_EQ(tree.NodeCount(), 1);
  EXPECT_EQ(notes->Index(), 1);
  EXPECT_EQ(tree.SelectedItem(), nullptr);
}

// A tree built in a batch is shown to the host once, when the outermost
// batch ends; without changes, the batch's end tells it nothing.
TEST_F(FormFixture, TreeBatchTellsTheHostOnceAtItsEnd) {
  auto& tree = form.Add<ui::TreeView>("TreeView1");
  auto itemChanges = [&] {
    return std::count(host.changes.begin(), host.changes.end(), "TreeView1.items");
  };
  const auto before = itemChanges();
  {
    const ui::TreeView::Batch outer(tree);
    ui::TreeNode* book = tree.Add(nullptr, ui::TreeRelation::kLast, "b", "课本");
    {
      const ui::TreeView::Batch inner(tree);
      for (int i = 1; i <= 50; ++i) tree.Add(book, ui::TreeRelation::kChild, "", "Lesson");
      book->SetForeColor(ui::kWhite);
    }
    EXPECT_EQ(itemChanges(), before);
  }
  EXPECT_EQ(itemChanges(), before + 1);
  EXPECT_EQ(tree.NodeCount(), 51);
  { const ui::TreeView::Batch idle(tree); }
  EXPECT_EQ(itemChanges(), before + 1);
  tree.Add(nullptr, ui::TreeRelation::kLast, "n", "我的笔记本");
  EXPECT_EQ(itemChanges(), before + 2);
}

TEST_F(FormFixture, FocusMovesWithItsEvents) {
  auto& a = form.Add<ui::TextBox>("Text1");
  auto& b = form.Add<ui::CommandButton>("Command1");
  std::vector<std::string> seen;
  a.OnGotFocus = [&] { seen.push_back("a got"); };
  a.OnLostFocus = [&] { seen.push_back("a lost"); };
  b.OnGotFocus = [&] { seen.push_back("b got"); };
  a.SetFocus();
  b.Click();  // the learner leaves the box: its handler may move the keyboard
  EXPECT_TRUE(a.HasFocus());
  b.OnClick = [&] { b.SetFocus(); };
  b.Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"a got", "a lost", "b got"}));
  EXPECT_TRUE(b.HasFocus());
}

// The keyboard's one rule: a box the learner types into keeps the keyboard
// from every request of the program but those the learner's leaving makes.
TEST_F(FormFixture, ATypingBoxKeepsTheKeyboardUntilTheLearnerLeavesIt) {
  auto& box = form.Add<ui::TextBox>("Text1");
  auto& sink = form.Add<ui::ComboBox>("Combo2");
  auto& word = form.Add<ui::Label>("Label1");
  auto& other = form.Add<ui::TextBox>("Text2");
  box.SetText("old note");
  struct Case {
    const char* path;
    std::function<void()> request;  // asks for the key sink somehow
    bool moves;
  };
  const Case cases[] = {
      // A pointer move, a timer, another control's key.
      {"a move over the view", [&] { word.RaiseMouseMove(0, 0, 0, 0); }, false},
      {"a timer", [&] { sink.SetFocus(); }, false},
      {"a key of the window", [&] { form.RaiseKeyDown(40, 0); }, false},
      // The menu a press opened returns after its command opened the box:
      // the same press asks for the sink.
      {"the return of the menu that opened the box",
       [&] {
         word.OnMouseDown = [&](int, int, double, double) {
           box.OpenForTyping(ui::TextBox::Caret::kAtEnd);
           sink.SetFocus();
         };
         word.Click();
       },
       false},
      // A later click elsewhere, and the box's own Enter, hand it on.
      {"a click elsewhere",
       [&] {
         word.OnMouseDown = [&](int, int, double, double) { sink.SetFocus(); };
         word.Click();
       },
       true},
      {"the box's own key",
       [&] {
         box.OnKeyDown = [&](int&, int) { sink.SetFocus(); };
         box.RaiseKeyDown(13, 0);
       },
       true},
      // Gone from the screen, or read-only, the box holds nothing.
      {"the box hidden",
       [&] {
         box.SetVisible(false);
         sink.SetFocus();
       },
       true},
      {"the box read-only",
       [&] {
         box.SetLocked(true);
         sink.SetFocus();
       },
       true},
      // Another box that opens for typing takes it.
      {"another box opening", [&] { other.OpenForTyping(ui::TextBox::Caret::kAtEnd); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    box.SetVisible(true);
    box.SetLocked(false);
    box.OnKeyDown = nullptr;
    word.OnMouseDown = nullptr;
    word.OnMouseMove = [&](int, int, double, double) { sink.SetFocus(); };
    form.OnKeyDown = [&](int&, int) { sink.SetFocus(); };
    box.OpenForTyping(ui::TextBox::Caret::kAtEnd);
    ASSERT_TRUE(box.HasFocus());
    c.request();
    EXPECT_EQ(!box.HasFocus(), c.moves);
  }
}

// Where the caret stands as a box opens for typing: after a note, over a
// name to type anew.
TEST_F(FormFixture, ABoxOpensForTypingWithItsCaretAtTheEndOrItsTextSelected) {
  auto& box = form.Add<ui::TextBox>("Text1");
  box.SetText("第一 note");
  box.OpenForTyping(ui::TextBox::Caret::kAtEnd);
  EXPECT_EQ(box.SelStart(), 7);
  EXPECT_EQ(box.SelLength(), 0);
  box.OpenForTyping(ui::TextBox::Caret::kSelectAll);
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 7);
  EXPECT_EQ(box.SelText(), "第一 note");
}

TEST_F(FormFixture, UnloadAsksTheHandlersAndTheLastWindowEndsTheProgram) {
  ui::Form other(desktop, "Form2");
  int queries = 0;
  form.OnQueryUnload = [&](int& cancel, int mode) {
    ++queries;
    if (mode == ui::kFromControlMenu) cancel = 1;
  };
  form.Show();
  EXPECT_FALSE(form.RequestClose());  // the close box is refused
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(queries, 2);
  EXPECT_FALSE(host.ended);
  other.Unload();
  EXPECT_TRUE(host.ended);
}

TEST_F(FormFixture, SettingFormSizeRaisesResizeEachTime) {
  int resizes = 0;
  form.OnResize = [&] { ++resizes; };
  form.SetWidth(12255);
  form.SetHeight(9115);
  form.SetLeft(10);  // a move is not a resize
  EXPECT_EQ(resizes, 2);
}

}  // namespace
