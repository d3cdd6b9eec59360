#include "platform/qt/services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/host.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace {

// Presses the button with `text` of the modal dialog that is open.
void AnswerModal(const QString& text) {
  QWidget* modal = QApplication::activeModalWidget();
  ASSERT_NE(modal, nullptr);
  for (QPushButton* b : modal->findChildren<QPushButton*>()) {
    if (b->text() == text) {
      b->click();
      return;
    }
  }
  FAIL() << "no button " << text.toStdString();
}

TEST(QtServices, MessageBoxRunsANestedLoopWhileTimersTick) {
  TestApplication();
  qthost::QtScheduler scheduler;
  ui::Timer tick(scheduler);
  int ticks = 0;
  tick.SetInterval(10);
  tick.OnTimer = [&] {
    ++ticks;
    if (ticks == 5) QTimer::singleShot(0, [] { AnswerModal(QString::fromUtf8("否")); });
  };
  tick.SetEnabled(true);
  qthost::QtDialogs dialogs;
  const auto answer = dialogs.MessageBox("删除这句吗？", platform::MsgButtons::kYesNo,
                                         platform::MsgIcon::kQuestion, "提示");
  EXPECT_EQ(answer, platform::MsgResult::kNo);
  EXPECT_GE(ticks, 5);  // the program's timers ran while the box was open
}

// The font dialog opens on the face and the size it is given, the face
// listed though it is not installed and the size with its fraction, and its
// sample shows the face that stands in; what is left as it opened on comes
// back as it was given, what is changed comes back changed; Cancel gives
// nothing.
TEST(QtServices, FontDialogOpensOnTheGivenFaceAndSizeAndGivesTheChoiceOrNothing) {
  TestApplication();
  qthost::QtDialogs dialogs;
  platform::FontChoice start;
  start.font = ui::Font{"新宋体", 10.5};
  // A dialog that a failed check left open is cancelled, so that a wrong
  // dialog fails the test instead of waiting for a click.
  auto open = [](const std::function<void(QWidget&)>& act) {
    QTimer::singleShot(0, [act] {
      QWidget* dlg = QApplication::activeModalWidget();
      ASSERT_NE(dlg, nullptr);
      act(*dlg);
      if (auto* d = qobject_cast<QDialog*>(dlg); d && d->isVisible()) d->reject();
    });
  };
  auto edit = [](QWidget& dlg, const char* name) {
    auto* e = dlg.findChild<QLineEdit*>(name);
    EXPECT_NE(e, nullptr) << name;
    return e;
  };
  auto text = [edit](QWidget& dlg, const char* name) {
    QLineEdit* e = edit(dlg, name);
    return e ? e->text() : QString();
  };
  open([&](QWidget& dlg) {
    EXPECT_EQ(text(dlg, "face"), QString::fromUtf8("新宋体"));
    EXPECT_EQ(text(dlg, "size"), "10.5");
    auto* faces = dlg.findChild<QListWidget*>("faces");
    ASSERT_NE(faces, nullptr);
    ASSERT_NE(faces->currentItem(), nullptr);
    EXPECT_EQ(faces->currentItem()->text(), QString::fromUtf8("新宋体"));
    auto* sample = dlg.findChild<QLabel*>("sample");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(QFontInfo(sample->font()).family(),
              QFontInfo(QFont(QString::fromUtf8("新宋体"))).family());
    static_cast<QDialog&>(dlg).accept();
  });
  std::optional<platform::FontChoice> ok = dialogs.ChooseFont(start);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->font.name, "新宋体");
  EXPECT_DOUBLE_EQ(ok->font.size, 10.5);

  // Another size typed, then another face picked from the list.
  open([&](QWidget& dlg) {
    QLineEdit* size = edit(dlg, "size");
    auto* faces = dlg.findChild<QListWidget*>("faces");
    ASSERT_TRUE(size && faces);
    size->setText("20");
    ASSERT_GT(faces->count(), 1);
    faces->setCurrentRow(1);
    EXPECT_EQ(text(dlg, "face"), faces->item(1)->text());
    static_cast<QDialog&>(dlg).accept();
  });
  const QString second = [] {
    QStringList all;
    for (const QString& f : QFontDatabase::families())
      if (!QFontDatabase::isPrivateFamily(f)) all << f;
    return all.value(0);
  }();
  ok = dialogs.ChooseFont(start);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->font.name, second.toStdString());
  EXPECT_DOUBLE_EQ(ok->font.size, 20);

  // Quarter points are shown and kept.
  start.font = ui::Font{"Times New Roman", 14.25};
  open([&](QWidget& dlg) {
    EXPECT_EQ(text(dlg, "size"), "14.25");
    static_cast<QDialog&>(dlg).accept();
  });
  ok = dialogs.ChooseFont(start);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->font.name, "Times New Roman");
  EXPECT_DOUBLE_EQ(ok->font.size, 14.25);

  open([](QWidget& dlg) { static_cast<QDialog&>(dlg).reject(); });
  EXPECT_FALSE(dialogs.ChooseFont(start).has_value());
}

// The colour dialog opens on the colour it is given; OK gives the colour
// chosen in it, Cancel nothing.
TEST(QtServices, ColourDialogOpensOnTheColourGivenAndGivesTheChoiceOrNothing) {
  TestApplication();
  qthost::QtDialogs dialogs;
  const ui::Color start = ui::Rgb(199, 237, 204);
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->currentColor(), QColor(199, 237, 204));
    dlg->accept();
  });
  EXPECT_EQ(dialogs.ChooseColor(start), start);

  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->setCurrentColor(QColor(0, 0, 0));
    dlg->accept();
  });
  EXPECT_EQ(dialogs.ChooseColor(start), ui::Rgb(0, 0, 0));

  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->setCurrentColor(QColor(10, 20, 30));
    dlg->reject();
  });
  EXPECT_FALSE(dialogs.ChooseColor(start).has_value());
}

TEST(QtServices, CancelledInputBoxGivesAnEmptyText) {
  TestApplication();
  qthost::QtDialogs dialogs;
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->textValue(), QString::fromUtf8("新课"));
    dlg->reject();
  });
  EXPECT_EQ(dialogs.InputBox("课名", "提示", "新课"), "");
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->setTextValue(QString::fromUtf8("第二课"));
    dlg->accept();
  });
  EXPECT_EQ(dialogs.InputBox("课名", "提示", "新课"), "第二课");
}

TEST(QtServices, SchedulerFiresTimersInTheirOrderOnTheEventLoop) {
  TestApplication();
  qthost::QtScheduler scheduler;
  ui::Timer slow(scheduler), fast(scheduler);
  std::vector<std::string> seen;
  fast.SetInterval(5);
  fast.OnTimer = [&] {
    fast.SetEnabled(false);
    seen.push_back("fast");
  };
  slow.SetInterval(30);
  slow.OnTimer = [&] {
    slow.SetEnabled(false);
    seen.push_back("slow");
    QCoreApplication::exit(0);
  };
  const ui::Millis start = scheduler.Now();
  slow.SetEnabled(true);
  fast.SetEnabled(true);
  EXPECT_EQ(RunMainLoop(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"fast", "slow"}));
  EXPECT_GE(scheduler.Now() - start, 30);
}

TEST(QtServices, WindowSystemReportsTheScreenInTwips) {
  TestApplication();
  qthost::QtWindowSystem ws;
  const int dpi = ws.ScreenDpi();
  ASSERT_GT(dpi, 0);
  EXPECT_DOUBLE_EQ(ws.TwipsPerPixel(), 1440.0 / dpi);
  const ui::Size screen = ws.ScreenSize();
  const ui::Rect work = ws.WorkArea();
  EXPECT_GT(screen.width, 0);
  EXPECT_LE(work.width, screen.width);
  ws.SetClipboardText("第一句\r\nSecond");
  EXPECT_EQ(ws.ClipboardText(), "第一句\r\nSecond");
}

// A picture's size follows its file: one rewritten in place (same name,
// another size) or removed is read again, not answered from the last read.
TEST(QtServices, PictureProbeAnswersForTheFileAsItIsNow) {
  TestApplication();
  test_support::TempFolder dir;
  const std::string path = (dir.path() / "icon.png").string();
  auto write = [&](int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  };
  qthost::QtPictureProbe probe(15);
  write(10, 20);
  for (int i = 0; i < 2; ++i) {
    const std::optional<ui::Size> size = probe.PictureSize(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 150);
    EXPECT_EQ(size->height, 300);
  }
  write(31, 7);
  const std::optional<ui::Size> rewritten = probe.PictureSize(path);
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(rewritten->width, 31 * 15);
  EXPECT_EQ(rewritten->height, 7 * 15);
  std::filesystem::remove(path);
  EXPECT_FALSE(probe.PictureSize(path));
  {
    std::ofstream junk(path);
    junk << "not a picture";
  }
  EXPECT_FALSE(probe.PictureSize(path));
}

struct HostInput : ::testing::Test, HostedForm {
  void SetUp() override {
    form.SetBorderStyle(ui::BorderStyle::kNone);
    form.Move(0, 0, 6000, 4500);
    form.Show();
  }
  void Key(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
  }
};

TEST_F(HostInput, KeysReachTheModelWithCodesAndCharactersThatHandlersMayChange) {
  auto& box = form.Add<ui::TextBox>("WriteText");
  std::vector<std::string> seen;
  box.OnKeyDown = [&](int& code, int shift) {
    seen.push_back("down " + std::to_string(code) + "/" + std::to_string(shift));
    if (code == ui::key::kReturn) code = 0;  // swallows nothing
  };
  box.OnKeyPress = [&](int& ascii) {
    seen.push_back("press " + std::to_string(ascii));
    if (ascii == 'a') ascii = 'A';  // typed as a capital
    if (ascii == '1') ascii = 0;    // swallowed
  };
  box.OnKeyUp = [&](int& code, int) { seen.push_back("up " + std::to_string(code)); };
  auto* edit = qobject_cast<QLineEdit*>(host.WidgetOf(box));
  ASSERT_NE(edit, nullptr);
  Key(edit, Qt::Key_A, "a");
  Key(edit, Qt::Key_1, "1");
  Key(edit, Qt::Key_B, "B", Qt::ShiftModifier);
  Key(edit, Qt::Key_Return, "\r");
  Key(edit, Qt::Key_F3, "");
  EXPECT_EQ(edit->text(), "AB");
  EXPECT_EQ(box.Text(), "AB");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"down 65/0", "press 97", "up 65", "down 49/0", "press 49",
                                      "up 49", "down 66/1", "press 66", "up 66", "down 13/0",
                                      "press 13", "up 13", "down 114/0", "up 114"}));
}

TEST_F(HostInput, TreeMirrorsNodesAndOnlyTheLearnersClickRaisesNodeClick) {
  auto& tree = form.Add<ui::TreeView>("TreeView1");
  tree.Move(0, 0, 4500, 4500);
  ui::TreeNode* book = tree.Add(nullptr, ui::TreeRelation::kLast, "b", "课本");
  ui::TreeNode* l1 = tree.Add(book, ui::TreeRelation::kChild, "l1", "第1课");
  ui::TreeNode* l2 = tree.Add(book, ui::TreeRelation::kChild, "l2", "第2课");
  std::vector<std::string> clicks;
  tree.OnNodeClick = [&](ui::TreeNode& n) { clicks.push_back(n.Key()); };
  tree.SetSelectedItem(l1);
  auto* t = qobject_cast<QTreeWidget*>(host.WidgetOf(tree));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->topLevelItemCount(), 1);
  QTreeWidgetItem* top = t->topLevelItem(0);
  EXPECT_EQ(top->text(0), QString::fromUtf8("课本"));
  EXPECT_TRUE(top->isExpanded());  // opened to show the selected node
  EXPECT_EQ(t->currentItem(), top->child(0));
  EXPECT_TRUE(clicks.empty());
  t->setCurrentItem(top->child(1));  // as a click or the arrow keys do
  EXPECT_TRUE(clicks.empty());       // raised once Qt's signal has returned
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, (std::vector<std::string>{"l2"}));
  EXPECT_EQ(tree.SelectedItem(), l2);
  top->setExpanded(false);
  EXPECT_FALSE(book->Expanded());
}

// A selection from code moves the current item among the items shown, and
// opens the way to it, without making the items again.
TEST_F(HostInput, TreeSelectionFromCodeKeepsTheItems) {
  auto& tree = form.Add<ui::TreeView>("TreeView1");
  tree.Move(0, 0, 4500, 4500);
  ui::TreeNode* first = tree.Add(nullptr, ui::TreeRelation::kLast, "b1", "book 1");
  ui::TreeNode* second = tree.Add(nullptr, ui::TreeRelation::kLast, "b2", "book 2");
  tree.Add(first, ui::TreeRelation::kChild, "l1", "lesson 1");
  ui::TreeNode* deep = tree.Add(second, ui::TreeRelation::kChild, "l2", "lesson 2");
  tree.SetSelectedItem(first);
  int clicks = 0;
  tree.OnNodeClick = [&](ui::TreeNode&) { ++clicks; };
  auto* t = qobject_cast<QTreeWidget*>(host.WidgetOf(tree));
  ASSERT_NE(t, nullptr);
  QTreeWidgetItem* const book2 = t->topLevelItem(1);
  ASSERT_FALSE(book2->isExpanded());

  tree.SetSelectedItem(deep);
  EXPECT_EQ(t->topLevelItem(1), book2);
  EXPECT_TRUE(book2->isExpanded());
  EXPECT_EQ(t->currentItem(), book2->child(0));
  EXPECT_EQ(t->selectedItems(), QList<QTreeWidgetItem*>{book2->child(0)});

  tree.SetSelectedItem(nullptr);
  EXPECT_EQ(t->topLevelItem(1), book2);
  EXPECT_EQ(t->currentItem(), nullptr);
  EXPECT_TRUE(t->selectedItems().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 0);
}

// A borderless subtitle-like window keyed on blue, with one white word
// "Hello" at its left.
ui::Label& MakeColourKeyedTip(ui::Form& tip, double width, double word_width) {
  tip.SetBorderStyle(ui::BorderStyle::kNone);
  tip.Move(1500, 1500, width, 1500);
  tip.SetBackColor(ui::Rgb(0, 0, 255));
  tip.SetColorKey(ui::Rgb(0, 0, 255));
  auto& word = tip.Add<ui::Label>("Label1");
  word.SetBackStyle(0);
  word.SetForeColor(ui::kWhite);
  ui::Font f;
  f.name = "Arial";
  f.size = 24;
  f.bold = true;
  word.SetFont(f);
  word.Move(150, 150, word_width, 600);
  word.SetCaption("Hello");
  return word;
}

TEST_F(HostInput, WindowFlagsAndColourKeyFollowTheModel) {
  ui::Form tip(desktop, "Form15");
  tip.SetShowInTaskbar(false);
  tip.SetAlwaysOnTop(true);
  MakeColourKeyedTip(tip, 3000, 2700);
  tip.Show();
  QWidget* w = host.WindowOf(tip);
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(w->pos(), QPoint(100, 100));
  QCoreApplication::processEvents();
  // Only the text is left of the window's shape.
  const QRegion mask = w->mask();
  ASSERT_FALSE(mask.isEmpty());
  EXPECT_FALSE(mask.contains(QPoint(2, 2)));
  EXPECT_LT(mask.boundingRect().width(), 180);
  EXPECT_GE(mask.boundingRect().left(), 10);
  tip.SetAlwaysOnTop(false);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->isVisible());  // still shown after the flags changed
}

// The colour-keyed overlay's shape and its pixels reach the screen
// together: when the repaint after a change of its text is flushed, and
// when it is shown again after a change made while hidden, the shape
// already holds the new text and nothing of the old text's place.
TEST_F(HostInput, ColourKeyShapeTakesEffectWithThePaint) {
  ui::Form tip(desktop, "Form15");
  ui::Label& word = MakeColourKeyedTip(tip, 6000, 2400);
  tip.Show();
  QCoreApplication::processEvents();
  QWidget* w = host.WindowOf(tip);
  const QRect left_half(0, 0, 200, 100), right_half(200, 0, 200, 100);
  ASSERT_TRUE(w->mask().intersects(left_half));
  ASSERT_FALSE(w->mask().intersects(right_half));

  // The text moves to the right half; the window's repaint alone is let
  // through, as the window system may flush it before anything else runs.
  word.Move(3150, 150, 2400, 600);
  word.SetCaption("World");
  QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
  EXPECT_TRUE(w->mask().intersects(right_half));
  EXPECT_FALSE(w->mask().intersects(left_half));
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->mask().intersects(right_half));
  EXPECT_FALSE(w->mask().intersects(left_half));

  // Moved and given a new text in one pass: the old pixels never show at
  // the new place; place, shape and pixels change at the repaint.
  const QPoint old_place = w->pos();
  tip.Move(1500, 3000, 6000, 1200);
  word.Move(150, 150, 2400, 600);
  EXPECT_EQ(w->pos(), old_place);
  QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
  EXPECT_EQ(w->pos(), QPoint(100, 200));
  EXPECT_EQ(w->size(), QSize(400, 80));
  EXPECT_TRUE(w->mask().intersects(left_half));
  EXPECT_FALSE(w->mask().intersects(right_half));
  QCoreApplication::processEvents();
  EXPECT_EQ(tip.Top(), 3000);
  word.Move(3150, 150, 2400, 600);
  QCoreApplication::processEvents();

  // Changed while hidden: the shape fits as the window shows.
  tip.Hide();
  QCoreApplication::processEvents();
  ASSERT_FALSE(w->isVisible());
  word.Move(150, 150, 2400, 600);
  tip.Show();
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->mask().intersects(left_half));
  EXPECT_FALSE(w->mask().intersects(right_half));
}

TEST_F(HostInput, ButtonsShowTheirHoverState) {
  auto& b = form.Add<ui::CommandButton>("Command1");
  b.Move(0, 0, 1500, 450);
  b.SetForeColor(ui::kBlack);
  b.SetHoverForeColor(ui::Rgb(0, 0, 255));
  std::vector<bool> hovers;
  b.OnHover = [&](bool on) { hovers.push_back(on); };
  QWidget* w = host.WidgetOf(b);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(w, &enter);
  EXPECT_TRUE(b.Hover());
  EXPECT_EQ(w->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
  EXPECT_FALSE(b.Hover());
  EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

TEST_F(HostInput, CustomPointersComeFromCursorFilesWithTheirHotSpot) {
  // A cursor file: an icon whose header says "cursor" and holds the hot spot.
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::red);
  QByteArray data;
  {
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buf, "ICO"));
  }
  data[2] = 2;                 // type: cursor
  data[10] = 5, data[11] = 0;  // hot spot x
  data[12] = 7, data[13] = 0;  // hot spot y
  QDir().mkpath(ES_ARTIFACT_DIR);
  const QString path = ES_ARTIFACT_DIR "/hand.cur";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
  f.close();

  auto& word = form.Add<ui::Label>("Label1");
  word.Move(0, 0, 1500, 450);
  word.SetMousePointer(ui::MousePointer::kCustom);
  word.SetMouseIcon(path.toStdString());
  QWidget* surface = host.SurfaceOf(word);
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), surface->mapToGlobal(QPointF(10, 10)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &move);
  EXPECT_EQ(surface->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(surface->cursor().hotSpot(), QPoint(5, 7));
  QMouseEvent away(QEvent::MouseMove, QPointF(300, 200), surface->mapToGlobal(QPointF(300, 200)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &away);
  EXPECT_NE(surface->cursor().shape(), Qt::BitmapCursor);  // the window's own pointer again
}

}  // namespace

namespace {

// A window of a sizable border (a fixed one the learner cannot resize).
TEST_F(HostInput, ABorderedWindowKeepsItsOuterSizeAndReportsTheLearnersResize) {
  ui::Form dlg(desktop, "Form8");
  dlg.SetBorderStyle(ui::BorderStyle::kSizable);
  dlg.SetCaption("输入句子");
  dlg.Move(3000, 3000, 6000, 4500);
  int resizes = 0;
  dlg.OnResize = [&] { ++resizes; };
  dlg.Show();
  QWidget* w = host.WindowOf(dlg);
  for (int i = 0; i < 50 && w->frameGeometry() == w->geometry() &&
                  QGuiApplication::platformName() != "offscreen";
       ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Outer size as the model says; the client area is what the frame leaves.
  EXPECT_EQ(w->frameGeometry().size(), QSize(400, 300));
  EXPECT_DOUBLE_EQ(dlg.ScaleWidth(), w->width() * 15.0);
  EXPECT_EQ(resizes, 0);
  w->resize(w->width() + 20, w->height());  // as the window manager would
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_DOUBLE_EQ(dlg.Width(), 6000 + 300);
  EXPECT_EQ(resizes, 1);
}

// The window manager answers the host's requests one after another, some
// late: an answer to a size or place the program has replaced since must
// not reach the model, which would ask for it again, and the two would trade
// the old and the new geometry until one of them came last (the subtitles
// 1725 px wide on a 1920 px full screen). The window ends at the latest.
// A geometry the host never asked for (the window manager's own, the
// learner's resize) still reaches the model. Plain and colour-keyed windows
// (those take their geometry at their repaint) alike.
TEST_F(HostInput, ALateAnswerToAReplacedGeometryLeavesTheWindowAtTheLatest) {
  for (const bool keyed : {false, true}) {
    SCOPED_TRACE(keyed ? "colour-keyed" : "plain");
    ui::Form sub(desktop, "Form15");
    sub.SetBorderStyle(ui::BorderStyle::kNone);
    if (keyed) {
      sub.SetBackColor(ui::Rgb(0, 0, 255));
      sub.SetColorKey(ui::Rgb(0, 0, 255));
    }
    sub.Move(1500, 9000, 14790, 1425);
    int resizes = 0;  // the program's own resizes raise it too
    sub.OnResize = [&] { ++resizes; };
    sub.Show();
    QWidget* w = host.WindowOf(sub);
    // Past the first second after the show, when the window manager has
    // taken the window in.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    QCoreApplication::processEvents();
    sub.Move(1500, 9000, 1725 * 15, 104 * 15);  // A
    QCoreApplication::processEvents();
    sub.Move(0, 13800, 1920 * 15, 104 * 15);  // B
    QCoreApplication::processEvents();
    ASSERT_EQ(w->geometry(), QRect(0, 920, 1920, 104));
    resizes = 0;

    w->resize(1725, 104);  // the window manager's late answer to A
    w->move(100, 600);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(sub.Width(), 1920 * 15);
    EXPECT_DOUBLE_EQ(sub.Left(), 0);
    EXPECT_DOUBLE_EQ(sub.Top(), 13800);
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(w->geometry(), QRect(0, 920, 1920, 104));

    w->resize(1500, 104);  // never asked for
    w->move(40, 900);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(sub.Width(), 1500 * 15);
    EXPECT_DOUBLE_EQ(sub.Left(), 40 * 15);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(w->geometry(), QRect(40, 900, 1500, 104));
  }
}

}  // namespace

namespace {

TEST_F(HostInput, MultiLineBoxesKeepCrLfAndCountSelectionsAsTheModelDoes) {
  auto& note = form.Add<ui::TextBox>("SenNoteText");
  note.SetMultiLine(true);
  note.SetText("第一行\r\nline 2");
  auto* edit = qobject_cast<QPlainTextEdit*>(host.WidgetOf(note));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("第一行\nline 2"));
  note.SetSelStart(5);  // after the CR LF
  note.SetSelLength(4);
  EXPECT_EQ(edit->textCursor().selectedText(), "line");
  int caret_seen = -1;
  note.OnChange = [&] { caret_seen = note.SelStart(); };
  // The learner types a line more: the model's text keeps CR LF everywhere,
  // and the Change handler sees the caret after the typing.
  QTextCursor cur = edit->textCursor();
  cur.movePosition(QTextCursor::End);
  edit->setTextCursor(cur);
  edit->insertPlainText("\nthree");
  EXPECT_EQ(note.Text(), "第一行\r\nline 2\r\nthree");
  EXPECT_EQ(note.SelStart(), 18);
  EXPECT_EQ(caret_seen, 18);

  auto& rich = form.Add<ui::RichTextBox>("RichTextBox1");
  rich.SetText("ab\r\ncd");
  rich.SetSelStart(4);
  rich.SetSelLength(2);
  rich.SetSelColor(ui::Rgb(255, 0, 0));
  auto* te = qobject_cast<QTextEdit*>(host.WidgetOf(rich));
  ASSERT_NE(te, nullptr);
  QTextCursor c(te->document());
  c.setPosition(4);  // inside "cd" in Qt's text
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
  c.setPosition(2);  // "b"
  EXPECT_NE(c.charFormat().foreground().color(), QColor(255, 0, 0));
}

}  // namespace

namespace {

// A message box that opens as the window it was shown for is hidden (the
// downloader's "下载完成！" as its window goes) stands where one opened with
// no window at all stands (its "下载失败" before a window was shown), and
// is wide enough for its title bar.
TEST(QtServicesOnTheDisplay, AMessageBoxAfterItsWindowWentStandsAsOneWithNoWindow) {
  HostedForm h;
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the window manager";
  qthost::QtDialogs dialogs;
  auto box_shown = [&](const char* text) {
    QRect seen;
    int title = 0;
    QTimer::singleShot(800, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        seen = box->frameGeometry();
        title = box->fontMetrics().horizontalAdvance(box->windowTitle());
      }
      AnswerModal(QString::fromUtf8("确定"));
    });
    dialogs.MessageBox(text, platform::MsgButtons::kOk, platform::MsgIcon::kInformation, "提示");
    EXPECT_GE(seen.width(), title + 120) << text << ": the title is cut";
    return seen;
  };
  const QRect alone = box_shown("下载失败");
  h.form.Move(1500, 1500, 6000, 3000);
  h.form.Show();
  QWidget* window = h.host.WindowOf(h.form);
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(QApplication::activeWindow(), window);
  h.form.Hide();
  const QRect after = box_shown("下载完成！");
  EXPECT_LE(std::abs(after.center().x() - alone.center().x()), 30) << "left " << after.left();
  EXPECT_LE(std::abs(after.center().y() - alone.center().y()), 30) << "top " << after.top();
}

}  // namespace
