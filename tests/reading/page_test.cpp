// The page view: clicks on the word regions of the page picture (the walk,
// the long press, the right click, the Chinese tip, the first-use tips),
// the zoom by every path with the window fitted, the page's drag, and the
// region editor's capture into the lesson file.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/fileio.h"
#include "common/number.h"
#include "platform/windowing/window_system.h"
#include "reading/reading_fixture.h"
#include "reading/region_editor.h"

namespace reading_test {
namespace {

namespace fs = std::filesystem;

std::string Region(int left, int top) {
  return std::to_string(left) + "/" + std::to_string(top) + "/600/300";
}

class Page : public ReadingView {
 protected:
  Page() {
    app.reading.Timer25_35.OnTimer = [this] { app.reading.LongPressLookUp(); };
    app.state.reading.AllReadCount = 1;
    const double tpp = 15;
    screen.screen = {1600 * tpp, 1000 * tpp};
    screen.work_area = {0, 0, 1600 * tpp, 960 * tpp};
    app.layout.windows = &screen;
    for (const char* file : {".85.jpg", "1.jpg", "1.15.jpg", "1.3.jpg"}) Touch(Pic(file));
    fs::create_directories(Path("SETTING"));
  }
  static std::string Pic(const std::string& file) { return "Picture/1/" + file; }

  // Labels: 1 Hello, 2 ",", 3 " ", 4 Tom, 5 ".", 6 closing; 7 Good, 8 " ",
  // 9 morning, 10 closing; 11 How, 12 " ", 13 are, 14 " ", 15 you, 16 "?",
  // 17 closing.
  void OpenPage() {
    Open({Tokens({Word("Hello", false, Region(1000, 1000)), ",", " ",
                  Word("Tom", false, Region(2000, 1000)), "."},
                 "你好，汤姆。", "1", "2"),
          Tokens({Word("Good", false, Region(1000, 2000)), " ",
                  Word("morning", false, Region(2000, 2000))},
                 "早上好", "3", "4.5"),
          Tokens(
              {Word("How", false, Region(1000, 3000)), " ", Word("are", false, Region(2000, 3000)),
               " ", Word("you", false, Region(3000, 3000)), "?"},
              "你好吗？", "5", "6")},
         13);
    ClearCalls();
  }
  ui::Label& R(int k) { return form->PictureClickLabel[k]; }
  void Click(int k, int button = ui::kLeftButton, int shift = 0) {
    R(k).RaiseMouseDown(button, shift, 0, 0);
    R(k).RaiseMouseUp(button, shift, 0, 0);
  }
  std::vector<int> PageLines() {
    std::vector<int> out;
    for (auto& l : form->PictureClickLine)
      if (l.Index() >= 1 && l.Visible()) out.push_back(l.Index());
    return out;
  }
  std::vector<int> TextLines() {
    std::vector<int> out;
    for (auto& l : form->AllWordLine)
      if (l.Index() >= 1 && l.Visible()) out.push_back(l.Index());
    return out;
  }
  std::string FileText() { return ReadDocument(LessonFile(kCourse, 1)); }

  platform::FakeWindowSystem screen;
};

// ---- Clicks on regions ----------------------------------------------------------

TEST_F(Page, ALeftClickUnderlinesItsSentenceInBothViewsAndPlaysItByTheReadCount) {
  OpenPage();
  Click(13);
  EXPECT_EQ(app.state.sentence.f, 3);
  EXPECT_EQ(PageLines(), (std::vector<int>{11, 13, 15}));
  // The full text underlines the sentence from the closing label before it.
  EXPECT_EQ(TextLines(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(app.reading.SenStartMark, 10);
  EXPECT_EQ(app.state.word.SenWordPos, 3);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 5"});
  EXPECT_EQ(Plays(), 1);

  // 不朗读: the player waits at the start; the first sentence starts at 0.
  app.playback.VoicePause();
  ClearCalls();
  app.state.reading.AllReadCount = 0;
  Click(4);
  EXPECT_EQ(app.state.sentence.f, 1);
  EXPECT_EQ(app.reading.SenStartMark, 0);
  EXPECT_EQ(app.state.word.SenWordPos, 4);
  EXPECT_EQ(PageLines(), (std::vector<int>{1, 4}));
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 1"});
  EXPECT_EQ(Plays(), 0);
}

TEST_F(Page, AHoldOrARightClickLooksTheWordUpAndParksThePlayer) {
  OpenPage();
  R(9).RaiseMouseDown(ui::kLeftButton, 0, 0, 0);
  clock.Advance(301);
  EXPECT_TRUE(app.reading.LongPressDone);
  EXPECT_EQ(app.state.sentence.f, 2);
  EXPECT_EQ(form->WordEnglishTextLabel.Caption(), "morning");
  EXPECT_EQ(LessonMedia().State(), platform::PlayState::Paused);
  const long plays = Plays();
  R(9).RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(Plays(), plays);  // the release does not start the sentence

  ClearCalls();
  Click(15, ui::kRightButton);
  EXPECT_EQ(app.state.word.CurrentWord, "you");
  EXPECT_EQ(app.state.word.AllCurrentWord, 15);
  EXPECT_EQ(app.state.sentence.f, 3);
  EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition 5"});
  EXPECT_EQ(LessonMedia().State(), platform::PlayState::Paused);
}

TEST_F(Page, CtrlAndShiftActByTheClicksOwnKeys) {
  OpenPage();
  int notes = 0;
  app.reading.calls.SetNote = [&notes] { ++notes; };
  // Ctrl+right: the word's new-word mark in the file.
  Click(7, ui::kRightButton, ui::kCtrlMask);
  EXPECT_NE(FileText().find("Good$good$◆$"), std::string::npos);
  // Ctrl+left: the key mark of the sentence, whatever the held-key flag says.
  app.state.keys.AllSetWord = false;
  Click(9, ui::kLeftButton, ui::kCtrlMask);
  EXPECT_TRUE(lesson::HasFinalKeyMark(app.lesson.Record(2)));
  // A plain click with a stale flag marks nothing; Shift imports.
  app.state.keys.AllSetWord = true;
  Click(9, ui::kLeftButton, ui::kShiftMask);
  EXPECT_TRUE(lesson::HasFinalKeyMark(app.lesson.Record(2)));
  EXPECT_EQ(notes, 1);
  Click(9);
  EXPECT_EQ(notes, 1);
}

TEST_F(Page, FirstUseTipsFollowTheClicksOfTheRunAndTheStarts) {
  const struct {
    long use;
    bool tips41[3], tips30[3];
  } cases[] = {{1, {true, false, false}, {false, true, false}},
               {2, {true, false, false}, {false, false, false}},
               {3, {false, false, false}, {false, false, false}}};
  OpenPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use);
    app.state.view.UseNum = c.use;
    app.reading.TextClickCount = 0;
    for (int i = 0; i < 3; ++i) {
      Click(4);
      EXPECT_EQ(form->Picture7[41].Visible(), c.tips41[i]) << i;
      EXPECT_EQ(form->Picture7[30].Visible(), c.tips30[i]) << i;
    }
    // Placed right of and under the word's full-text label.
    const ui::Label& word = W(4);
    EXPECT_DOUBLE_EQ(form->Picture7[41].Left(), word.Left() + word.Width() + 60);
    EXPECT_DOUBLE_EQ(form->Picture7[41].Top(), word.Top() + word.Height() + 30);
  }
}

TEST_F(Page, ADoubleClickShowsTheChineseUnderTheSentenceWrappedAndKeptOnThePage) {
  OpenPage();
  app.layout.ChineseLineWidth = 3000;
  R(13).DoubleClick();
  ui::PictureBox& tip = form->Picture7[59];
  const ui::Label& text = form->Label1[272];
  ASSERT_TRUE(tip.Visible());
  EXPECT_EQ(text.Caption(), "你好吗？");
  // Aligned with the first word's region, under the last shown region ("?"
  // has none).
  EXPECT_DOUBLE_EQ(tip.Left(), R(11).Left());
  EXPECT_DOUBLE_EQ(tip.Top(), R(15).Top() + R(15).Height() + 30);
  EXPECT_DOUBLE_EQ(tip.Width(), text.Width() + 150);
  EXPECT_DOUBLE_EQ(tip.Height(), text.Height() + 90);

  // A line wider than ChineseLineWidth: that width, one line more per
  // (width + 45) \ limit; a tip past the page's right edge comes back.
  app.layout.ChineseLineWidth = 1000;
  R(4).DoubleClick();
  EXPECT_DOUBLE_EQ(text.Width(), 1000);
  // "你好，汤姆。": 6 characters of 240 = 1440 wide; (1440 + 45) \ 1000 + 1 = 2 lines.
  EXPECT_DOUBLE_EQ(text.Height(), 2 * 300);
  // Every further double click sizes it the same, not from the last wrap.
  form->Picture2.SetWidth(2000);
  R(4).DoubleClick();
  EXPECT_DOUBLE_EQ(text.Height(), 2 * 300);
  EXPECT_DOUBLE_EQ(tip.Height(), 2 * 300 + 90);
  EXPECT_DOUBLE_EQ(tip.Left(), 2000 - tip.Width() - 485);
  // A move over the bare page hides it, and so does one over the tip itself.
  form->Picture2.RaiseMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(tip.Visible());
  R(4).DoubleClick();
  ASSERT_TRUE(tip.Visible());
  tip.RaiseMouseMove(0, 0, 20, 20);
  EXPECT_FALSE(tip.Visible());
}

// ---- Zoom ------------------------------------------------------------------------

TEST_F(Page, EveryZoomPathReachesTheFourLevelsWithBothLabelsInStep) {
  OpenPage();
  ui::Label& minus = form->Label1[274];
  ui::Label& plus = form->Label1[275];
  auto& zoom = app.state.display.PictureZoomIndex;
  zoom = 1;
  auto key = [this](int code) {
    form->Combo3.RaiseKeyDown(code, 0);
    clock.Advance(200);
  };
  auto wheel = [this](int delta) {
    form->Combo3.RaiseMouseWheel(delta);
    clock.Advance(200);
  };
  const struct {
    const char* how;
    std::function<void()> step;
    const char* zoom;
    bool minus_on, plus_on;
  } steps[] = {
      {"+", [&] { plus.Click(); }, "1.15", true, true},
      {"Up", [&] { key(38); }, "1.3", true, false},
      {"wheel away at the end", [&] { wheel(120); }, "1.3", true, false},
      {"Down", [&] { key(40); }, "1.15", true, true},
      {"wheel towards", [&] { wheel(-120); }, "1", true, true},
      {"-", [&] { minus.Click(); }, "0.85", false, true},
      {"Down at the end", [&] { key(40); }, "0.85", false, true},
      {"menu in", [&] { app.layout.PageZoomIn(); }, "1", true, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.how);
    s.step();
    EXPECT_EQ(common::NumberText(zoom), s.zoom);
    EXPECT_EQ(minus.Enabled(), s.minus_on);
    EXPECT_EQ(plus.Enabled(), s.plus_on);
  }
}

TEST_F(Page, KeysWithin200MsMakeOneStepOneReloadOneSave) {
  OpenPage();
  app.state.display.PictureZoomIndex = 1;
  log.clear();
  for (int i = 0; i < 3; ++i) {
    form->Combo3.RaiseKeyDown(38, 0);
    clock.Advance(50);
  }
  form->Combo3.RaiseMouseWheel(120);
  clock.Advance(200);
  EXPECT_EQ(common::NumberText(app.state.display.PictureZoomIndex), "1.15");
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("PageRegions")), 1);
  EXPECT_EQ(app.settings.LastFailure(), "");
  EXPECT_TRUE(fs::exists(Path("SETTING/SetFile.dat")));
}

TEST_F(Page, AZoomSizesThePageLoadsItsFileAndFitsTheWindowWithinTheScreen) {
  OpenPage();
  app.state.display.PictureZoomIndex = 1;
  app.layout.PageZoomIn();
  EXPECT_DOUBLE_EQ(form->Picture2.Width(), 16560);
  EXPECT_DOUBLE_EQ(form->Picture2.Height(), 11712.75);
  EXPECT_EQ(fs::path(form->Picture2.Picture()).filename(), "1.15.jpg");
  // The regions follow the scale.
  EXPECT_DOUBLE_EQ(R(4).Left(), 2000 * 1.15);
  EXPECT_DOUBLE_EQ(R(4).Width(), (600 + 30) * 1.15);
  // Fitted and centred: the page and its margins fit this screen.
  const double w = form->ImageModePicture.Left() + 16560 + 60;
  EXPECT_DOUBLE_EQ(form->Width(), w);
  EXPECT_DOUBLE_EQ(form->Left(), (24000 - w) / 2);
  EXPECT_EQ(app.state.slots.TM[21], common::NumberText(form->Width()));

  // At 1.3 on a screen of 1024 × 768 pixels: the screen's width, the work
  // area's height, at 0, 0.
  screen.screen = {15360, 11520};
  screen.work_area = {0, 0, 15360, 10920};
  app.layout.PageZoomIn();
  EXPECT_DOUBLE_EQ(form->Width(), 15360);
  EXPECT_DOUBLE_EQ(form->Height(), 10920);
  EXPECT_DOUBLE_EQ(form->Left(), 0);
  EXPECT_DOUBLE_EQ(form->Top(), 0);
}

TEST_F(Page, ALevelWithoutItsPageKeepsTheZoomAndNamesTheFile) {
  OpenPage();
  fs::remove(Path(Pic(".85.jpg")));
  app.state.display.PictureZoomIndex = 1;
  form->Label1[274].Click();
  EXPECT_EQ(common::NumberText(app.state.display.PictureZoomIndex), "1");
  ASSERT_FALSE(Notices().empty());
  EXPECT_NE(Notices().back().find("Picture\\1\\.85.jpg"), std::string::npos);
  EXPECT_TRUE(form->Label1[274].Enabled());
}

TEST_F(Page, TheZoomKeepsTheKeySentencesViewAndTheNextSaveWritesEverySentence) {
  Open({Tokens({Word("one", false, Region(100, 100))}, "一", "1", "2"),
        Tokens({Word("two", false, Region(100, 500))}, "二", "3", "4") + "@#"},
       13);
  ASSERT_TRUE(app.lesson.ShowKeySen());
  app.state.mode.ShowLessonMode = 1;
  app.layout.PageZoomIn();
  EXPECT_EQ(app.state.lesson.AllSenCount, 1);
  ASSERT_TRUE(app.lesson.SaveData());
  EXPECT_EQ(lesson::SentenceCount(FileText()), 2);
}

TEST_F(Page, ABigPageDragsWithTheZoomLabelsFollowingAndASmallOneDoesNot) {
  OpenPage();
  screen.screen = {15360, 11520};
  screen.work_area = {0, 0, 15360, 10920};
  app.state.display.PictureZoomIndex = 1.15;
  app.layout.PageZoomIn();
  ui::PictureBox& page = form->Picture2;
  const ui::PictureBox& frame = form->Picture7[60];
  ASSERT_GT(page.Width() - frame.Width(), 30);
  page.RaiseMouseDown(ui::kLeftButton, 0, 1000, 1000);
  page.RaiseMouseMove(ui::kLeftButton, 0, 500, 700);
  EXPECT_DOUBLE_EQ(page.Left(), -500);
  EXPECT_DOUBLE_EQ(page.Top(), -300);
  EXPECT_EQ(page.MousePointer(), ui::MousePointer::kSizeAll);
  const ui::Label& minus = form->Label1[274];
  const ui::Label& plus = form->Label1[275];
  EXPECT_DOUBLE_EQ(form->ImageModePicture.Left() + page.Left() + minus.Left() + minus.Width(),
                   15360 - 165);
  EXPECT_DOUBLE_EQ(minus.Top(), 138 + 300);
  EXPECT_DOUBLE_EQ(plus.Left(), minus.Left() - 260);
  EXPECT_DOUBLE_EQ(plus.Top(), minus.Top());

  // Overhang 30: an arrow, and a drag moves nothing; 31: the move pointer.
  for (double over : {30.0, 31.0}) {
    SCOPED_TRACE(over);
    page.Move(0, 0, frame.Width() + over, frame.Height());
    page.RaiseMouseDown(ui::kLeftButton, 0, 100, 100);
    page.RaiseMouseMove(ui::kLeftButton, 0, 50, 100);
    EXPECT_EQ(page.MousePointer(),
              over > 30 ? ui::MousePointer::kSizeAll : ui::MousePointer::kArrow);
    EXPECT_DOUBLE_EQ(page.Left(), over > 30 ? -50 : 0);
  }
}

// A window narrowed by hand shows less of the page than the screen could: the
// zoom labels stay at the right end of what it shows, at every zoom step and
// drag after it.
TEST_F(Page, TheZoomLabelsStayInsideANarrowedWindow) {
  OpenPage();
  app.state.display.PictureZoomIndex = 1;
  app.layout.PageZoomIn();
  ui::PictureBox& page = form->Picture2;
  const ui::PictureBox& view = form->ImageModePicture;
  const ui::Label& minus = form->Label1[274];
  const auto rightEnd = [&] { return view.Left() + page.Left() + minus.Left() + minus.Width(); };
  const double narrow = view.Left() + page.Width() / 2;
  form->SetWidth(narrow);
  app.layout.WinMax();
  ASSERT_LT(view.Width(), page.Width());
  EXPECT_DOUBLE_EQ(rightEnd(), narrow - 165);
  EXPECT_LE(rightEnd(), view.Left() + view.Width());
  page.RaiseMouseDown(ui::kLeftButton, 0, 1000, 1000);
  page.RaiseMouseMove(ui::kLeftButton, 0, 400, 1000);
  ASSERT_DOUBLE_EQ(page.Left(), -600);
  EXPECT_DOUBLE_EQ(rightEnd(), narrow - 165);
}

// ---- Region capture --------------------------------------------------------------

// What the start-up shows for the editor's value: off, its panel and cursor
// label are hidden; on, every region loaded afterwards shows its outline.
TEST_F(Page, TheEditorsValueDecidesItsPanelAndTheRegionOutlines) {
  form->Picture7[58].SetVisible(true);
  form->Label1[266].SetVisible(true);
  reading::ApplyRegionEditMode(0, *form);
  EXPECT_FALSE(form->Picture7[58].Visible());
  EXPECT_FALSE(form->Label1[266].Visible());
  EXPECT_EQ(form->PictureClickLabel[0].BorderStyle(), 0);

  reading::ApplyRegionEditMode(1, *form);
  OpenPage();
  for (int k : {1, 4, 7, 15}) EXPECT_EQ(R(k).BorderStyle(), 1) << k;
}

class Capture : public Page {
 protected:
  Capture() { app.reading.RegionEditMode = 1; }
  // Item `n` of record `i` in the file.
  std::string Item(int i, int n) {
    const std::string text = FileText();
    const auto record = lesson::RecordAt(text, i);
    if (!record) return "";
    const auto items = lesson::TokenItems(lesson::Field(*record, 0));
    return n <= static_cast<int>(items.size()) ? std::string(items[n - 1]) : "";
  }
};

TEST_F(Capture, BothFormsWriteTheRegionAsShownInTheStoredForm) {
  Open({Tokens({Word("an"), " ", "apple$apple$◆$10/10/10/10$1/2/3/4/$keep$"}, "一个苹果")}, 13);
  ui::Label& region = R(3);
  region.Move(1200, 3300, 645 + 30, 285);
  form->PictureClickLine[3].SetPoints(1200, 3570, 1845, 3570);
  Click(3);
  EXPECT_EQ(Item(1, 3), "apple$apple$◆$1200/3300/645/285$$keep$");
  app.reading.RegionLineMode = true;
  Click(3);
  EXPECT_EQ(Item(1, 3), "apple$apple$◆$1200/3300/645/285$1200/1845/3570/3570/$$");
  // No sentence was played by the editor's clicks.
  EXPECT_EQ(Plays(), 0);
}

TEST_F(Capture, OnlyTheClickedItemChangesAndAnUnmovedRecaptureWritesItsNumbers) {
  app.state.display.PictureZoomIndex = 1.15;
  Open({Tokens(
           {Word("the", false, "100/100/300/200"), " ", Word("cat", false, "500/100/300/200"), " ",
            Word("the", false, "900/100/300/200"), " ", Word("dog", false, "1300/100/300/200")},
           "猫和狗")},
       13);
  const std::string before = FileText();
  // Recapturing the second "the" where the loader put it at 1.15.
  Click(5);
  EXPECT_EQ(FileText(), before);
  R(5).Move(R(5).Left() + 115, R(5).Top());
  Click(5);
  EXPECT_EQ(Item(1, 5), "the$the$$1000/100/300/200$$$");
  EXPECT_EQ(Item(1, 1), "the$the$$100/100/300/200$$$");
}

TEST_F(Capture, ADraggedRegionIsStoredWhereItWasReleased) {
  OpenPage();
  ui::Label& region = R(4);
  region.RaiseMouseDown(ui::kLeftButton, 0, 100, 100);
  region.RaiseMouseMove(ui::kLeftButton, 0, 400, 200);
  EXPECT_DOUBLE_EQ(region.Left(), 2300);
  EXPECT_DOUBLE_EQ(region.Top(), 1100);
  EXPECT_EQ(region.ToolTipText(), "Tom");
  region.RaiseMouseUp(ui::kLeftButton, 0, 400, 200);
  EXPECT_EQ(Item(1, 4), "Tom$tom$$2300/1100/600/300$$$");
}

TEST_F(Capture, ACaptureWhileOnlyKeySentencesShowKeepsEverySentence) {
  Open({Tokens({Word("one", false, Region(100, 100))}, "一", "1", "2"),
        Tokens({Word("two", false, Region(100, 500))}, "二", "3", "4") + "@#"},
       13);
  ASSERT_TRUE(app.lesson.ShowKeySen());
  app.state.mode.ShowLessonMode = 1;
  R(1).Move(700, 500);
  Click(1);
  const std::string text = FileText();
  EXPECT_EQ(lesson::SentenceCount(text), 2);
  EXPECT_EQ(Item(2, 1), "two$two$$700/500/600/300$$$");
  EXPECT_EQ(Item(1, 1), "one$one$$100/100/600/300$$$");
}

TEST_F(Capture, AReleaseOnThePagePlacesTheNextWordOnTheLineOfTheOneBefore) {
  OpenPage();
  app.state.view.RegionWordIndex = 1;
  // The left button: the next word with a region (label 4) at the
  // pointer's x, on the line of the word before.
  form->Picture2.RaiseMouseUp(ui::kLeftButton, 0, 5000, 7000);
  EXPECT_EQ(app.state.view.RegionWordIndex, 4);
  EXPECT_DOUBLE_EQ(R(4).Left(), 5000);
  EXPECT_DOUBLE_EQ(R(4).Top(), R(1).Top());
  EXPECT_EQ(Item(1, 4).substr(0, 18), "Tom$tom$$5000/1000");
  EXPECT_EQ(form->Label1[267].Caption(), "Tom");
  // It takes the size of the region before it, read from the file in the
  // template's font: as high, and as wide as its word in that size (the
  // fake metrics: a line is 25 times the size high, a letter 10 wide).
  const double size = R(1).Height() / 25;
  ASSERT_NE(size, form->PictureClickLabel[0].Font().size);
  EXPECT_DOUBLE_EQ(R(4).Height(), R(1).Height());
  EXPECT_DOUBLE_EQ(R(4).Width(), 3 * size * 10);
  // The right button: at the pointer's height, the size of the one before.
  form->Picture2.RaiseMouseUp(ui::kRightButton, 0, 6000, 4000);
  EXPECT_EQ(app.state.view.RegionWordIndex, 7);
  EXPECT_EQ(Item(2, 1).substr(0, 20), "Good$good$$6000/4000");
  EXPECT_DOUBLE_EQ(R(7).Height(), R(1).Height());
  // Fewer than three labels left: nothing placed.
  app.state.view.RegionWordIndex = 15;
  const std::string before = FileText();
  form->Picture2.RaiseMouseUp(ui::kLeftButton, 0, 100, 100);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Notices().back(), "dd");
}

TEST_F(Capture, BadRegionNumbersNeitherCrashNorWriteNonsense) {
  Open({Tokens({Word("a", false, ""), " ", Word("b", false, "-5/abc/1e400/"), " ",
                Word("c", false, "x/y"), " ", Word("d", false, "99999999999/1/1/1")},
               "坏")},
       13);
  for (int k : {1, 3, 5, 7}) {
    SCOPED_TRACE(k);
    Click(k);
    const std::string item = Item(1, k);
    EXPECT_EQ(item.find("inf"), std::string::npos);
    EXPECT_EQ(item.find("nan"), std::string::npos);
    // At most 7 significant digits of what is shown.
    EXPECT_NEAR(lesson::ReadClickRegion(lesson::Subfield(item, 3)).Left, R(k).Left(),
                std::abs(R(k).Left()) * 1e-6);
  }
}

}  // namespace
}  // namespace reading_test
