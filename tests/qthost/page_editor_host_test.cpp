// The bundled textbook on the desktop host, worked with the learner's
// clicks: the click-region editor of the page view (its panel in sight and
// its way out under the pointer at every window size and zoom, the full
// text while it is on, a line of regions placed by clicks along it) and
// the recall view's Ctrl+click.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "lesson/store.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;

class OnTheBundledTextbook : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "Book" / kTextbook))
      GTEST_SKIP() << "no bundled content";
    run = host_test::StartBundled(tmp.path(), [this](host_test::HostProgram& r) {
      // A menu that opens is answered with the item the test picks.
      r.host.popup_hook = [this](QMenu& menu, QPoint) -> QAction* {
        ++menus;
        for (QAction* a : menu.actions())
          if (a->text() == QString::fromStdString(pick)) return a;
        return nullptr;
      };
    });
    ASSERT_EQ(app().state.lesson.CurrentBook, kTextbook);
    ASSERT_EQ(app().state.lesson.LessonIndex, 1);
  }

  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  fs::path LessonFile() const { return tmp.path() / "Book" / kTextbook / "1.dat"; }
  std::string Bytes() const {
    std::ifstream in(LessonFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Record(int i) const {
    std::string text;
    if (!common::LoadTextDocument(LessonFile(), text)) return "";
    return std::string(lesson::RecordAt(text, i).value_or(""));
  }
  QWidget* Window() { return run->host.WindowOf(f()); }

  void Screen(double width, double height) {
    run->windows.screen = {width * 15, height * 15};
    run->windows.work_area = {0, 0, width * 15, (height - 40) * 15};
  }
  // The page view by its tab.
  void OpenPage() {
    ASSERT_TRUE(f().TabImage.Exists(13));
    run->ClickAt(f().TabImage[13]);
    run->Advance(500);
    ASSERT_EQ(app().state.mode.ModeIndex, 13);
  }
  // A point of the bare page, (x, y) pixels in from its part in sight.
  QPoint OnThePage(int x, int y) {
    QWidget* page = run->host.WidgetOf(f().Picture2);
    const QPoint shown(std::max(0, -page->x()), std::max(0, -page->y()));
    return page->mapTo(Window(), shown + QPoint(x, y));
  }
  // The editor turned on from the page's own menu, which a right press on
  // the bare page opens. The menu takes the release, as on the screen.
  void StartEditing() {
    const QPoint at = OnThePage(20, 300);
    QWidget* page = run->host.WidgetOf(f().Picture2);
    ASSERT_EQ(run->WidgetAt(f(), at), page);
    pick = "编辑点读区域";
    const int opened = menus;
    const QPointF local = page->mapFrom(Window(), at);
    QMouseEvent press(QEvent::MouseButtonPress, local, page->mapToGlobal(local), Qt::RightButton,
                      Qt::RightButton, {});
    QApplication::sendEvent(page, &press);
    run->Advance(200);
    ASSERT_EQ(menus, opened + 1);
    ASSERT_EQ(app().reading.RegionEditMode, 1);
  }
  ui::CommandButton& ExitButton() {
    auto* exit = dynamic_cast<ui::CommandButton*>(f().Find("RegionEditExit"));
    EXPECT_NE(exit, nullptr);
    return *exit;
  }
  // What the learner sees of the editor's panel: its title corner and its
  // button that ends editing are what a click there reaches.
  void ExpectPanelInSight(const std::string& where) {
    SCOPED_TRACE(where);
    QApplication::processEvents();
    QWidget* panel = run->host.WidgetOf(f().Picture7[58]);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const QPoint corner = panel->mapTo(Window(), QPoint(4, 4));
    EXPECT_TRUE(Window()->rect().contains(corner));
    EXPECT_EQ(run->WidgetAt(f(), corner), panel);
    const QPoint exit = run->MiddleOf(ExitButton());
    EXPECT_TRUE(Window()->rect().contains(exit));
    EXPECT_EQ(run->WidgetAt(f(), exit), run->host.WidgetOf(ExitButton()));
  }

  test_support::TempFolder tmp;
  std::unique_ptr<host_test::HostProgram> run;
  std::string pick;
  int menus = 0;
};

// At every window size and every zoom the panel stays on the part of the
// page in sight, also when the window or the zoom changes while editing,
// and its own button ends editing. Nothing is written on the way.
TEST_F(OnTheBundledTextbook, TheRegionEditorsPanelStaysInSightAtEverySizeAndZoom) {
  const struct {
    const char* name;
    double width, height;
    bool maximised;
  } sizes[] = {
      {"maximised on 1920 x 1080", 1920, 1080, true},
      {"1920 x 1080", 1920, 1080, false},
      {"1024 x 768", 1024, 768, false},
      {"maximised on 1024 x 768", 1024, 768, true},
  };
  OpenPage();
  const std::string before = Bytes();
  for (const auto& s : sizes) {
    Screen(s.width, s.height);
    run->ClickAt(s.maximised ? static_cast<ui::Control&>(f().MaxCommand)
                             : static_cast<ui::Control&>(f().NormalCommand));
    run->Advance(500);
    StartEditing();
    ExpectPanelInSight(s.name);
    // Down to 0.85 and up to 1.3 by the page's "-" and "+", editing on.
    ui::Label& minus = f().Label1[274];
    ui::Label& plus = f().Label1[275];
    for (int i = 0; i < 3 && minus.Enabled(); ++i) {
      run->ClickAt(minus);
      run->Advance(500);
      ExpectPanelInSight(std::string(s.name) + ", zoomed out");
    }
    EXPECT_DOUBLE_EQ(app().state.display.PictureZoomIndex, 0.85);
    for (int i = 0; i < 3 && plus.Enabled(); ++i) {
      run->ClickAt(plus);
      run->Advance(500);
      ExpectPanelInSight(std::string(s.name) + ", zoomed in");
    }
    EXPECT_DOUBLE_EQ(app().state.display.PictureZoomIndex, 1.3);
    // The window state changed while editing.
    run->ClickAt(s.maximised ? static_cast<ui::Control&>(f().NormalCommand)
                             : static_cast<ui::Control&>(f().MaxCommand));
    run->Advance(500);
    ExpectPanelInSight(std::string(s.name) + ", then the other window state");
    run->ClickAt(ExitButton());
    run->Advance(200);
    EXPECT_EQ(app().reading.RegionEditMode, 0) << s.name;
    EXPECT_FALSE(f().Picture7[58].Visible()) << s.name;
  }
  EXPECT_EQ(Bytes(), before);
}

// The editor edits the page: a click in the full text reads its sentence
// and writes nothing, and leaving the page view ended editing, so the
// page reads again when the learner comes back.
TEST_F(OnTheBundledTextbook, TheFullTextReadsAndWritesNothingAfterThePageWasEdited) {
  OpenPage();
  StartEditing();
  const std::string before = Bytes();
  run->ClickAt(f().TabImage[1]);
  run->Advance(500);
  ASSERT_EQ(app().state.mode.ModeIndex, 1);
  EXPECT_EQ(app().reading.RegionEditMode, 0);
  // "Unit", whose item carries its underline numbers.
  ASSERT_EQ(f().AllWordTextLabel[1].Caption(), "Unit");
  run->ClickAt(f().AllWordTextLabel[1]);
  run->Advance(500);
  EXPECT_EQ(app().state.sentence.f, 1);
  EXPECT_EQ(Bytes(), before);
  OpenPage();
  EXPECT_FALSE(f().Picture7[58].Visible());
  run->ClickAt(f().PictureClickLabel[1]);
  run->Advance(500);
  EXPECT_EQ(Bytes(), before);
}

// Left clicks along a printed line place the words one after the other,
// each as large as the region before it, the first of which was read from
// the file: "Our" keeps the height of "Unit" and the width of its word.
TEST_F(OnTheBundledTextbook, RegionsPlacedAlongALineTakeTheSizeOfTheOneBefore) {
  OpenPage();
  StartEditing();
  ASSERT_EQ(app().state.view.RegionWordIndex, 0);
  run->ClickAt(f(), OnThePage(40, 200));
  ASSERT_EQ(app().state.view.RegionWordIndex, 1);
  run->ClickAt(f(), OnThePage(140, 260));
  ASSERT_EQ(f().AllWordTextLabel[static_cast<int>(app().state.view.RegionWordIndex)].Caption(),
            "Our");
  const std::string record = Record(1);
  const auto items = lesson::TokenItems(lesson::Field(record, 0));
  const auto region = [&](std::size_t i) {
    return lesson::ReadClickRegion(lesson::Subfield(items.at(i), 3));
  };
  ASSERT_EQ(lesson::ItemDisplayText(items.at(0)), "Unit");
  ASSERT_EQ(lesson::ItemDisplayText(items.at(2)), "Our");
  const lesson::Region unit = region(0), our = region(2);
  // "Unit" kept its height of 690; "Our", clicked lower, sits on its line.
  EXPECT_DOUBLE_EQ(unit.Height, 690);
  EXPECT_DOUBLE_EQ(our.Top, unit.Top);
  EXPECT_DOUBLE_EQ(our.Height, 690);
  EXPECT_GT(our.Width, 600);
  // The panel names it and the size it stands for, that of "Unit" (to the
  // screen's whole pixels).
  EXPECT_EQ(f().Label1[267].Caption(), "Our");
  EXPECT_NEAR(std::stod(f().Label1[271].Caption()),
              lesson::RegionFontSize(f().PictureClickLabel[1]), 0.3);
}

// A zoom while placing keeps the editor where it was: the next click
// places the word after the last one placed, and the lesson's first region
// stays where the file has it.
TEST_F(OnTheBundledTextbook, AZoomWhilePlacingKeepsThePlacementGoing) {
  OpenPage();
  StartEditing();
  run->ClickAt(f(), OnThePage(40, 200));
  run->ClickAt(f(), OnThePage(140, 260));
  const long placed = static_cast<long>(app().state.view.RegionWordIndex);
  ASSERT_EQ(f().AllWordTextLabel[static_cast<int>(placed)].Caption(), "Our");
  const std::string first = std::string(lesson::TokenItems(lesson::Field(Record(1), 0)).at(0));
  for (int zoom_label : {274, 275}) {  // "-", then "+"
    SCOPED_TRACE(zoom_label);
    const double zoom = app().state.display.PictureZoomIndex;
    run->ClickAt(f().Label1[zoom_label]);
    run->Advance(500);
    ASSERT_NE(app().state.display.PictureZoomIndex, zoom);
    EXPECT_EQ(f().Label1[267].Caption(), "Our");
  }
  run->ClickAt(f(), OnThePage(240, 260));
  EXPECT_GT(app().state.view.RegionWordIndex, placed);
  EXPECT_EQ(lesson::TokenItems(lesson::Field(Record(1), 0)).at(0), first);
  EXPECT_EQ(f().Label1[267].Caption(),
            f().AllWordTextLabel[static_cast<int>(app().state.view.RegionWordIndex)].Caption());
}

// The editor on while the learner goes to the next lesson: it starts again
// on the new lesson with no word chosen, so the panel's buttons write
// nothing into it and the panel names no word of the lesson before; the
// next click places the new lesson's first word.
TEST_F(OnTheBundledTextbook, AfterALessonChangeTheRegionEditorStartsAfreshWithNothingChosen) {
  OpenPage();
  StartEditing();
  run->ClickAt(f(), OnThePage(40, 200));
  ASSERT_EQ(app().state.view.RegionWordIndex, 1);
  ASSERT_EQ(f().Label1[267].Caption(), "Unit");
  run->ClickAt(f().Command12[53]);  // 下一课
  run->Advance(500);
  ASSERT_EQ(app().state.lesson.LessonIndex, 2);
  ASSERT_EQ(app().reading.RegionEditMode, 1);
  const fs::path second = tmp.path() / "Book" / kTextbook / "2.dat";
  const auto bytes = [&second] {
    std::ifstream in(second, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  EXPECT_EQ(f().Label1[264].Caption(), "0");
  EXPECT_EQ(f().Label1[265].Caption(), std::to_string(app().state.lesson.AllWordCount));
  EXPECT_EQ(f().Label1[267].Caption(), "");
  for (int button : {38, 51}) {  // 区域宽度 +, 隐藏
    run->ClickAt(f().Command12[button]);
    EXPECT_TRUE(bytes() == before) << "button " << button << " wrote into lesson 2";
  }
  run->ClickAt(f(), OnThePage(40, 200));
  EXPECT_EQ(app().state.view.RegionWordIndex, 1);
  EXPECT_EQ(f().Label1[267].Caption(), f().AllWordTextLabel[1].Caption());
}

// The tip naming the next word follows the pointer a little below and to
// the right of it. A pointer that moved onto it faster than the tip could
// follow still clicks the page under it: the next word is placed there.
TEST_F(OnTheBundledTextbook, AClickOnTheNextWordsTipPlacesTheWord) {
  OpenPage();
  StartEditing();
  QWidget* page = run->host.WidgetOf(f().Picture2);
  const QPoint from = OnThePage(40, 200);
  const QPointF local = page->mapFrom(Window(), from);
  QMouseEvent move(QEvent::MouseMove, local, page->mapToGlobal(local), Qt::NoButton,
                   Qt::NoButton, {});
  QSpontaneKeyEvent::setSpontaneous(&move);
  qApp->notify(page, &move);
  QApplication::processEvents();
  ASSERT_TRUE(f().Label1[266].Visible());
  const QPoint on_tip = from + QPoint(10, 10);
  const std::string before = Bytes();
  run->ClickAt(f(), on_tip);
  EXPECT_EQ(app().state.view.RegionWordIndex, 1);
  EXPECT_FALSE(f().Label1[266].Visible());
  EXPECT_TRUE(Bytes() != before) << "the placed region is not in the lesson file";
}

// A Ctrl+click on a line of the recall view marks its sentence (one that
// was no key sentence) as a key sentence, and a second one takes the mark
// off again.
TEST_F(OnTheBundledTextbook, ACtrlClickInTheRecallViewMarksTheSentence) {
  run->ClickAt(f().TabImage[3]);
  run->Advance(500);
  ASSERT_EQ(app().state.mode.ModeIndex, 3);
  const std::string before = Bytes();
  ASSERT_FALSE(Record(3).ends_with("@#"));
  run->ClickAt(f().Text2[3], Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(app().state.sentence.f, 3);
  EXPECT_TRUE(Record(3).ends_with("@#")) << Record(3);
  run->ClickAt(f().Text2[3], Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
