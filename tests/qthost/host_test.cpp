#include "platform/qt/host.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/qt/services.h"
#include "platform/qt/widgets.h"
#include "qthost/qt_env.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "video/windows.h"

namespace {

struct HostFixture : ::testing::Test, HostedForm {
  std::vector<std::string> log;
  quint64 clock_ms = 100000;

  void SetUp() override {
    form.SetBorderStyle(ui::BorderStyle::kNone);
    form.Move(0, 0, 6000, 4500);
  }

  void Record(ui::Control& c, const std::string& name) {
    c.OnMouseDown = [this, name](int b, int s, double x, double y) {
      log.push_back(name + " down " + std::to_string(b) + "/" + std::to_string(s) + " at " +
                    std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)));
    };
    c.OnMouseUp = [this, name](int b, int s, double, double) {
      log.push_back(name + " up " + std::to_string(b) + "/" + std::to_string(s));
    };
    c.OnClick = [this, name] { log.push_back(name + " click"); };
    c.OnDblClick = [this, name] { log.push_back(name + " dblclick"); };
  }

  // Sends a mouse event the way the window system delivers it.
  void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods,
            QPoint pos) {
    const QPointF global = w->mapToGlobal(QPointF(pos));
    Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), global, button, held, mods);
    e.setTimestamp(clock_ms);
    QApplication::sendEvent(w, &e);
  }
  // A right click at (5, 5) of `edit` as the window system gives it: the
  // press, the context-menu request, the release.
  void RightClickWithItsMenu(QWidget* edit) {
    clock_ms += 2000;
    Send(edit, QEvent::MouseButtonPress, Qt::RightButton, {}, QPoint(5, 5));
    QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menu_event);
    Send(edit, QEvent::MouseButtonRelease, Qt::RightButton, {}, QPoint(5, 5));
  }
  void ClickOn(QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers mods, QPoint pos) {
    clock_ms += 2000;  // far from any earlier press
    Send(w, QEvent::MouseButtonPress, b, mods, pos);
    Send(w, QEvent::MouseButtonRelease, b, mods, pos);
  }
};

// Counts the pixels of `shot` in `r` close to `c`.
int CountNear(const QImage& shot, QRect r, QColor c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = shot.pixelColor(x, y);
      n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
               std::abs(p.blue() - c.blue()) <
           60;
    }
  return n;
}

// The host names installed families itself, so Qt's search is not run for
// every font it makes; text must come out as Qt's own substitution drew it:
// the same face and the same advances, Chinese included.
TEST_F(HostFixture, FontsDrawAsQtsOwnSubstitutionOfTheirNames) {
  const QString text = QString::fromUtf8("本册已听写完成的课程：Tom & Jerry ˈæ 123");
  for (const char* name :
       {"宋体", "新宋体", "Times New Roman", "Arial", "pron", "DejaVu Serif", ""}) {
    for (bool bold : {false, true}) {
      SCOPED_TRACE(std::string(name) + (bold ? " bold" : ""));
      const ui::Font f{name, 10.5, bold};
      const QFont ours = host.ToQFont(f);
      QFont qts(QString::fromUtf8(name));
      qts.setPixelSize(ours.pixelSize());
      qts.setBold(bold);
      EXPECT_EQ(QFontInfo(ours).family(), QFontInfo(qts).family());
      EXPECT_EQ(QFontMetricsF(ours).horizontalAdvance(text),
                QFontMetricsF(qts).horizontalAdvance(text));
      EXPECT_EQ(QFontMetricsF(ours).height(), QFontMetricsF(qts).height());
    }
  }
}

TEST_F(HostFixture, LabelPropertiesReachTheWindowSurface) {
  form.SetBackColor(ui::kWhite);
  auto& label = form.Add<ui::Label>("Label1");
  label.SetCaption("<b>Tom & Jerry</b> 你好");
  label.Move(150, 300, 3000, 450);
  label.SetForeColor(ui::Rgb(200, 10, 20));
  label.SetBackColor(ui::Rgb(1, 2, 250));
  label.SetBackStyle(0);
  ui::Font f;
  f.name = "Arial";
  f.size = 12;
  f.bold = true;
  label.SetFont(f);
  form.Show();

  const qthost::Graphic* g = host.GraphicOf(label);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(host.WidgetOf(label), nullptr);  // drawn by the window, no widget of its own
  EXPECT_EQ(g->painted, QRect(10, 20, 200, 30));
  EXPECT_EQ(g->font.pixelSize(), 16);  // 12 pt at 96 DPI
  EXPECT_TRUE(g->font.bold());
  EXPECT_EQ(QFontInfo(g->font).family(), "Liberation Sans");

  QWidget* window = host.WindowOf(form);
  QImage shot = window->grab().toImage();
  EXPECT_GT(CountNear(shot, g->painted, QColor(200, 10, 20)), 20);  // the caption in its colour
  EXPECT_EQ(CountNear(shot, g->painted, QColor(1, 2, 250)), 0);     // on a transparent back
  label.SetBackStyle(1);
  label.Move(300, 300);
  shot = window->grab().toImage();
  EXPECT_EQ(g->painted, QRect(20, 20, 200, 30));
  EXPECT_GT(CountNear(shot, QRect(20, 20, 200, 30), QColor(1, 2, 250)), 3000);
  EXPECT_EQ(CountNear(shot, QRect(10, 20, 9, 30), QColor(1, 2, 250)), 0);  // the old place is clean
  label.SetVisible(false);
  shot = window->grab().toImage();
  EXPECT_EQ(CountNear(shot, QRect(20, 20, 200, 30), QColor(200, 10, 20)), 0);
}

// A window parked wholly outside the screen (the mini bar's word tip above
// it) is not mapped, so that no window manager pulls a strip of it back into
// view; moved back it shows again, and hidden it stays hidden.
TEST_F(HostFixture, AWindowParkedOutsideTheScreenIsNotMappedUntilItComesBack) {
  ui::Form tip{desktop, "Form3"};
  tip.SetBorderStyle(ui::BorderStyle::kNone);
  tip.Move(1500, 1500, 6000, 390);
  tip.Show();
  QWidget* window = host.WindowOf(tip);
  EXPECT_TRUE(window->isVisible());
  tip.SetTop(-480);
  QCoreApplication::processEvents();  // a hide lands at the end of the pass
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(tip.Visible());  // the program's own state is untouched
  tip.SetTop(-300);            // partly on the screen
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->pos(), QPoint(100, -20));
  tip.SetTop(-480);
  tip.SetVisible(false);
  tip.SetTop(1500);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  tip.Show();
  EXPECT_TRUE(window->isVisible());

  // A window first shown at its parking place and then moved in (the
  // sentence-edit window) is mapped at the move.
  ui::Form parked{desktop, "Form6"};
  parked.Move(1500, -8560, 6000, 3000);
  parked.Show();
  QWidget* editor = host.WindowOf(parked);
  EXPECT_FALSE(editor->isVisible());
  parked.Move(1500, 1500, 6000, 3000);
  EXPECT_TRUE(editor->isVisible());
}

// Windows of one owner keep their order when the owner comes to the front
// and raises them again: the one put in front last stays in front (the
// batch import window over the add-sentence window after a message box).
TEST_F(HostFixture, OwnedWindowsKeepTheirOrderWhenTheirOwnerRaisesThem) {
  form.Show();
  std::vector<std::unique_ptr<ui::Form>> owned;
  for (const char* name : {"Form8", "Form10", "Form14", "Form9"}) {
    auto& w = *owned.emplace_back(std::make_unique<ui::Form>(desktop, name));
    w.Move(1500, 1500, 3000, 2000);
    w.SetOwner(&form);
    w.Show();
  }
  auto order = [&] {
    std::vector<std::string> names;
    for (const ui::Form* f : host.OwnedBackToFront(form)) names.push_back(f->Name());
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(order(), (Names{"Form8", "Form10", "Form14", "Form9"}));
  host.WindowActivationChanged(form, true);
  EXPECT_EQ(order(), (Names{"Form8", "Form10", "Form14", "Form9"}));
  // The learner works in one of them: it is the front one from then on.
  host.WindowActivationChanged(*owned[1], true);
  host.WindowActivationChanged(form, true);
  EXPECT_EQ(order(), (Names{"Form8", "Form14", "Form9", "Form10"}));
  // One given the focus by the program comes to the front as well; a
  // hidden one is left out.
  owned[0]->SetFocus();
  owned[2]->SetVisible(false);
  EXPECT_EQ(order(), (Names{"Form9", "Form10", "Form8"}));
}

// What the window shows (its backing store), as painted through the host's
// marking of changed places, not rendered afresh as grab() would.
QImage Shown(QWidget* window) {
  QCoreApplication::processEvents();
  return window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
}

// A rebuild changes thousands of labels at once; every change reaches the
// screen however many there are, also after a paint in the middle of them.
TEST_F(HostFixture, ManyLabelChangesAllReachTheScreenAlsoAfterAPaintAmongThem) {
  form.SetBackColor(ui::kWhite);
  auto& pic = form.Add<ui::PictureBox>("Picture1");
  pic.Move(0, 0, 6000, 4500);
  pic.SetBackColor(ui::kWhite);
  std::vector<ui::Label*> words;
  for (int i = 0; i < 60; ++i) {
    auto& w = form.Add<ui::Label>("Word" + std::to_string(i), &pic);
    w.Move(150 + (i % 10) * 570, 150 + (i / 10) * 600, 450, 450);
    w.SetBackStyle(1);
    w.SetBackColor(ui::kWhite);
    words.push_back(&w);
  }
  form.Show();
  QWidget* window = host.WindowOf(form);
  Shown(window);
  const QColor blue(1, 2, 250), green(10, 200, 20);
  auto box = [&](int i) { return host.GraphicOf(*words[i])->painted.adjusted(2, 2, -2, -2); };
  for (ui::Label* w : words) w->SetBackColor(ui::Rgb(1, 2, 250));
  QImage shot = Shown(window);
  for (int i = 0; i < 60; ++i)
    EXPECT_EQ(CountNear(shot, box(i), blue), box(i).width() * box(i).height()) << "word " << i;
  // A batch, a paint in its middle, the rest of the batch.
  for (int i = 0; i < 40; ++i) words[i]->SetBackColor(ui::kWhite);
  window->repaint();
  words[50]->SetBackColor(ui::Rgb(10, 200, 20));
  words[0]->SetBackColor(ui::Rgb(10, 200, 20));
  shot = Shown(window);
  EXPECT_EQ(CountNear(shot, box(0), green), box(0).width() * box(0).height());
  EXPECT_EQ(CountNear(shot, box(50), green), box(50).width() * box(50).height());
  EXPECT_EQ(CountNear(shot, box(20), blue), 0);
  EXPECT_EQ(CountNear(shot, box(45), blue), box(45).width() * box(45).height());
}

// A text box on a hidden panel takes a font change when the panel is shown
// (a hidden box is not laid out again for it); a box in view takes it at
// once, and a box unloaded while its font waits leaves nothing behind.
TEST_F(HostFixture, ATextBoxChangedWhileHiddenShowsItsNewFontWhenShown) {
  auto& shown = form.Add<ui::PictureBox>("Picture1");
  auto& hidden = form.Add<ui::PictureBox>("Picture2");
  auto& in_view = form.Add<ui::TextBox>("Text1", &shown);
  auto& waiting = form.Add<ui::TextBox>("Text2", &hidden);
  auto& dropped = form.Add<ui::TextBox>("Text3", &hidden);
  hidden.SetVisible(false);
  form.Show();
  Shown(host.WindowOf(form));
  const ui::Font big{"Arial", 30};
  for (ui::TextBox* box : {&in_view, &waiting, &dropped}) box->SetFont(big);
  const int px = host.ToQFont(big).pixelSize();
  EXPECT_EQ(host.WidgetOf(in_view)->font().pixelSize(), px);
  form.Destroy(dropped);
  hidden.SetVisible(true);
  EXPECT_EQ(host.WidgetOf(waiting)->font().pixelSize(), px);
  EXPECT_EQ(host.WidgetOf(waiting)->font().family(), host.ToQFont(big).family());
  // Hidden again and back: nothing left to take, the font stays.
  hidden.SetVisible(false);
  hidden.SetVisible(true);
  EXPECT_EQ(host.WidgetOf(waiting)->font().pixelSize(), px);
}

// A control's widget is made when the control first shows, with what the
// model holds then: a hidden panel's boxes have none; a box changed while
// hidden and shown after the box laid over it takes the model's text,
// font, colours and place, stays under that box and comes in the
// keyboard's order of the window's collection; a focus given before the
// window showed is its widget's once the window is up.
TEST_F(HostFixture, AControlsWidgetIsMadeWhenItFirstShowsWithWhatTheModelHolds) {
  // First in the keyboard's order: the window's activation alone would
  // give it the focus.
  form.Add<ui::CommandButton>("Command1").Move(3300, 3600, 1500, 450);
  auto& typing = form.Add<ui::TextBox>("Text1");
  typing.Move(150, 3600, 3000, 450);
  auto& panel = form.Add<ui::PictureBox>("Picture1");
  panel.Move(0, 0, 6000, 3000);
  panel.SetVisible(false);
  auto& under = form.Add<ui::TextBox>("Text2", &panel);
  under.Move(150, 150, 3000, 450);
  auto& over = form.Add<ui::TextBox>("Text3", &panel);  // in front of `under`
  over.Move(1500, 150, 3000, 450);
  typing.SetFocus();
  EXPECT_TRUE(typing.HasFocus());
  form.Show();
  QWidget* window = host.WindowOf(form);
  ASSERT_NE(host.WidgetOf(typing), nullptr);
  EXPECT_EQ(host.WidgetOf(panel), nullptr);
  EXPECT_EQ(host.WidgetOf(under), nullptr);

  under.SetVisible(false);
  panel.SetVisible(true);
  ASSERT_NE(host.WidgetOf(over), nullptr);
  EXPECT_EQ(host.WidgetOf(under), nullptr);
  const ui::Font big{"Arial", 20};
  under.SetText("typed before");
  under.SetFont(big);
  under.SetForeColor(ui::Rgb(200, 10, 20));
  under.SetBackColor(ui::Rgb(1, 2, 250));
  under.Move(300, 300, 3000, 600);
  under.SetVisible(true);
  auto* edit = qobject_cast<QLineEdit*>(host.WidgetOf(under));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), "typed before");
  EXPECT_EQ(edit->font().pixelSize(), host.ToQFont(big).pixelSize());
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(200, 10, 20));
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(1, 2, 250));
  EXPECT_EQ(edit->geometry(), QRect(20, 20, 200, 40));
  const QPoint both = host.WidgetOf(panel)->mapTo(window, QPoint(150, 30));
  EXPECT_EQ(window->childAt(both), host.WidgetOf(over));

  window->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), host.WidgetOf(typing));
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(host.WidgetOf(typing), &tab);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_TRUE(under.HasFocus());
  form.SetVisible(false);
}

// Made late, a widget is of the kind the model's control is then and holds
// its content; the graphics of a container made late are drawn and take
// the mouse; the picture box a video is drawn into is made on demand,
// shown or not.
TEST_F(HostFixture, WidgetsMadeLateTakeTheirKindsAndContents) {
  auto& panel = form.Add<ui::PictureBox>("Picture1");
  panel.Move(0, 0, 6000, 4500);
  panel.SetBackColor(ui::kWhite);
  panel.SetVisible(false);
  auto& note = form.Add<ui::TextBox>("Text1", &panel);
  note.Move(0, 0, 3000, 900);
  auto& style = form.Add<ui::ComboBox>("Combo1", &panel);
  style.Move(3000, 0, 1500, 315);
  auto& tree = form.Add<ui::TreeView>("TreeView1", &panel);
  tree.Move(0, 1500, 3000, 1500);
  auto& word = form.Add<ui::Label>("Label1", &panel);
  word.Move(3000, 1500, 1500, 450);
  word.SetBackColor(ui::Rgb(1, 2, 250));
  Record(word, "word");
  auto& video = form.Add<ui::PictureBox>("Picture2");
  video.SetVisible(false);
  form.Show();
  note.SetMultiLine(true);
  note.SetText("one\r\ntwo");
  style.SetStyle(2);
  style.AddItem("A");
  style.AddItem("B");
  style.SetListIndex(1);
  ui::TreeNode* book = tree.Add(nullptr, ui::TreeRelation::kLast, "b", "book");
  tree.Add(book, ui::TreeRelation::kChild, "l", "lesson");
  EXPECT_EQ(host.WidgetOf(note), nullptr);

  panel.SetVisible(true);
  auto* lines = qobject_cast<QPlainTextEdit*>(host.WidgetOf(note));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->toPlainText(), "one\ntwo");
  auto* combo = qobject_cast<QComboBox*>(host.WidgetOf(style));
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->currentText(), "B");
  auto* items = qobject_cast<QTreeWidget*>(host.WidgetOf(tree));
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->topLevelItemCount(), 1);
  EXPECT_EQ(items->topLevelItem(0)->child(0)->text(0), "lesson");
  QWidget* surface = host.WidgetOf(panel);
  const QImage shot = surface->grab().toImage();
  EXPECT_EQ(shot.pixelColor(250, 110), QColor(1, 2, 250));  // the label on the panel
  ClickOn(surface, Qt::LeftButton, {}, QPoint(250, 110));
  EXPECT_EQ(log,
            (std::vector<std::string>{"word down 1/0 at 750,150", "word up 1/0", "word click"}));

  EXPECT_NE(host.NativeWindow(video), 0u);
  ASSERT_NE(host.WidgetOf(video), nullptr);
  EXPECT_FALSE(host.WidgetOf(video)->isVisible());
  form.SetVisible(false);
}

TEST_F(HostFixture, TheMouseGoesToTheFrontMostLabelOrTheContainerUnderIt) {
  form.Show();
  auto& pic = form.Add<ui::PictureBox>("Picture1");
  pic.Move(0, 0, 3000, 3000);
  auto& back = form.Add<ui::Label>("Back", &pic);
  back.Move(0, 0, 1500, 1500);
  auto& front = form.Add<ui::Label>("Front", &pic);
  front.Move(750, 750, 1500, 1500);
  auto& hidden_below = form.Add<ui::Label>("Below");  // on the window, under the picture box
  hidden_below.Move(0, 0, 6000, 4500);
  Record(pic, "pic");
  Record(back, "back");
  Record(front, "front");
  Record(hidden_below, "below");
  QWidget* surface = host.WidgetOf(pic);
  ClickOn(surface, Qt::LeftButton, {}, QPoint(60, 60));  // where both labels are
  ClickOn(surface, Qt::LeftButton, {}, QPoint(10, 10));
  ClickOn(surface, Qt::RightButton, {}, QPoint(190, 190));
  front.ZOrder(1);
  ClickOn(surface, Qt::LeftButton, {}, QPoint(60, 60));
  ClickOn(host.WindowOf(form), Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_EQ(
      log, (std::vector<std::string>{
               "front down 1/0 at 150,150", "front up 1/0", "front click",
               "back down 1/0 at 150,150", "back up 1/0", "back click", "pic down 2/0 at 2850,2850",
               "pic up 2/0", "pic click", "back down 1/0 at 900,900", "back up 1/0", "back click",
               "below down 1/0 at 4500,3750", "below up 1/0", "below click"}));
}

// Qt's stacking of a container's widgets follows the model's order after
// every kind of move: one box to the front or back, a box moved twice, a
// whole run reversed.
TEST_F(HostFixture, WidgetsStackInTheModelsOrderAfterEveryMove) {
  form.Show();
  auto& pic = form.Add<ui::PictureBox>("Picture1");
  pic.Move(0, 0, 3000, 3000);
  std::vector<ui::TextBox*> boxes;
  for (int i = 0; i < 6; ++i)
    boxes.push_back(&form.Add<ui::TextBox>("Box" + std::to_string(i), &pic));
  auto qt_order = [&] {
    std::vector<QWidget*> order;
    for (QObject* o : host.WidgetOf(pic)->children())
      if (o->isWidgetType()) order.push_back(static_cast<QWidget*>(o));
    std::vector<QWidget*> ours;
    for (QWidget* w : order)
      for (ui::TextBox* b : boxes)
        if (host.WidgetOf(*b) == w) ours.push_back(w);
    return ours;
  };
  auto model_order = [&] {
    std::vector<QWidget*> order;
    for (ui::Control* c : pic.Children()) order.push_back(host.WidgetOf(*c));
    return order;
  };
  const std::vector<std::pair<int, int>> moves = {{0, 0}, {1, 0}, {5, 1}, {2, 0},
                                                  {2, 0}, {3, 1}, {0, 1}, {4, 0}};
  for (const auto& [box, position] : moves) {
    boxes[box]->ZOrder(position);
    EXPECT_EQ(qt_order(), model_order()) << "after box " << box << " to " << position;
  }
  for (int i = 5; i >= 0; --i) boxes[i]->ZOrder(0);
  EXPECT_EQ(qt_order(), model_order());
}

// The window system may report a point of the screen that Qt's idea of the
// window's place does not match (a frameless window the program moved):
// the point inside the widget the event came to decides what is hit.
TEST_F(HostFixture, APressHitsWhatLiesUnderItsPointInTheWidgetNotOnTheScreen) {
  form.Show();
  auto& pic = form.Add<ui::PictureBox>("Picture2");
  pic.Move(1500, 1500, 3000, 2250);
  auto& word = form.Add<ui::Label>("Word", &pic);
  word.Move(1500, 750, 900, 300);
  Record(pic, "page");
  Record(word, "word");
  QWidget* surface = host.WidgetOf(pic);
  const QPointF at(130, 60);  // inside the word's 100..160 × 50..70
  const QPointF elsewhere = surface->mapToGlobal(at) + QPointF(226, 20);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, elsewhere, Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
    e.setTimestamp(clock_ms += 2000);
    QApplication::sendEvent(surface, &e);
  }
  EXPECT_EQ(log,
            (std::vector<std::string>{"word down 1/0 at 450,150", "word up 1/0", "word click"}));
}

// Qt may give the second press of a double click as the double-click event
// alone; the model hears the classic sequence either way, once.
TEST_F(HostFixture, ADoubleClickDeliveredAsQtsDoubleClickAloneIsRaisedOnce) {
  form.Show();
  auto& pic = form.Add<ui::PictureBox>("Picture2");
  pic.Move(0, 0, 3000, 3000);
  auto& word = form.Add<ui::Label>("Word", &pic);
  word.Move(750, 750, 900, 300);
  Record(word, "word");
  QWidget* surface = host.WidgetOf(pic);
  const QPoint at(60, 55);
  clock_ms += 2000;
  Send(surface, QEvent::MouseButtonPress, Qt::LeftButton, {}, at);
  Send(surface, QEvent::MouseButtonRelease, Qt::LeftButton, {}, at);
  clock_ms += 80;
  Send(surface, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, at);
  Send(surface, QEvent::MouseButtonRelease, Qt::LeftButton, {}, at);
  // And with Qt's press before its double click.
  clock_ms += 2000;
  Send(surface, QEvent::MouseButtonPress, Qt::LeftButton, {}, at);
  Send(surface, QEvent::MouseButtonRelease, Qt::LeftButton, {}, at);
  clock_ms += 80;
  Send(surface, QEvent::MouseButtonPress, Qt::LeftButton, {}, at);
  Send(surface, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, at);
  Send(surface, QEvent::MouseButtonRelease, Qt::LeftButton, {}, at);
  const std::vector<std::string> once = {"word down 1/0 at 150,75", "word up 1/0", "word click",
                                         "word dblclick", "word up 1/0"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(log, twice);
}

TEST_F(HostFixture, AutoSizeMeasuresWithTheDesktopFonts) {
  auto& label = form.Add<ui::Label>("Label1");
  label.SetAutoSize(true);
  label.SetCaption("Hello");
  const double one = label.Width();
  label.SetCaption("Hello Hello");
  EXPECT_GT(one, 0);
  EXPECT_GT(label.Width(), 2 * one);
  EXPECT_EQ(host.GraphicOf(label)->painted.width(), static_cast<int>(label.Width() / 15));
  label.SetCaption("<b>Hello</b>");  // markup is text like any other
  EXPECT_GT(label.Width(), one);
}

TEST_F(HostFixture, ClicksRaiseTheModelsEventsWithButtonAndShift) {
  form.Show();
  auto& label = form.Add<ui::Label>("Label1");
  label.Move(0, 0, 1500, 600);
  label.SetCaption("word");
  auto& button = form.Add<ui::CommandButton>("Command1");
  button.Move(3000, 0, 1500, 600);
  Record(label, "label");
  Record(button, "button");

  ClickOn(host.SurfaceOf(label), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
  EXPECT_EQ(log,
            (std::vector<std::string>{"label down 1/1 at 150,60", "label up 1/1", "label click"}));
  log.clear();

  ClickOn(host.WidgetOf(button), Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"button down 2/2 at 75,75", "button up 2/2"}));
  log.clear();

  // A double click: Qt sends press, release, press, double click, release.
  QWidget* w = host.SurfaceOf(label);
  clock_ms += 2000;
  Send(w, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(1, 1));
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(1, 1));
  clock_ms += 100;
  Send(w, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(1, 1));
  Send(w, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, QPoint(1, 1));
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"label down 1/0 at 15,15", "label up 1/0", "label click",
                                           "label dblclick", "label up 1/0"}));
  log.clear();

  // Widgets on X11 get the second press as the double-click event alone:
  // press, release, double click, release. The same model events follow.
  clock_ms += 2000;
  Send(w, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(1, 1));
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(1, 1));
  clock_ms += 100;
  Send(w, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, QPoint(1, 1));
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"label down 1/0 at 15,15", "label up 1/0", "label click",
                                           "label dblclick", "label up 1/0"}));
}

// A push button and a check box have no double click: two quick clicks are
// two clicks, whichever way Qt gives the second press (a press and its
// double-click event, or the double-click event alone).
TEST_F(HostFixture, TwoQuickClicksOnAButtonOrACheckBoxAreTwoClicks) {
  form.Show();
  auto& button = form.Add<ui::CommandButton>("Command1");
  button.Move(0, 0, 1500, 600);
  auto& box = form.Add<ui::CheckBox>("Check1");
  box.Move(3000, 0, 1500, 600);
  Record(button, "c");
  Record(box, "c");
  const std::vector<std::string> click = {"c down 1/0 at 15,15", "c up 1/0", "c click"};
  for (ui::Control* c : {static_cast<ui::Control*>(&button), static_cast<ui::Control*>(&box)}) {
    for (bool press_first : {true, false}) {
      SCOPED_TRACE(c->Name() + (press_first ? " press, double click" : " double click alone"));
      log.clear();
      QWidget* w = host.WidgetOf(*c);
      clock_ms += 2000;
      Send(w, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(1, 1));
      Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(1, 1));
      clock_ms += 100;
      if (press_first) Send(w, QEvent::MouseButtonPress, Qt::LeftButton, {}, QPoint(1, 1));
      Send(w, QEvent::MouseButtonDblClick, Qt::LeftButton, {}, QPoint(1, 1));
      Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, {}, QPoint(1, 1));
      std::vector<std::string> twice = click;
      twice.insert(twice.end(), click.begin(), click.end());
      EXPECT_EQ(log, twice);
      EXPECT_EQ(box.Value(), 0) << "the check box goes on and off again";
    }
  }
}

// A press-and-hold button may be disabled by its own steps while the mouse
// is held on it (the last step reached). Its release must still reach the
// model, through the window as the window system delivers it, so that the
// hold timer it started is stopped; a button disabled before the press gets
// nothing.
TEST_F(HostFixture, AButtonDisabledWhileHeldStillGetsItsRelease) {
  form.Show();
  auto& button = form.Add<ui::CommandButton>("Command1");
  button.Move(600, 600, 1500, 600);
  Record(button, "button");
  button.OnMouseDown = [&](int, int, double, double) {
    log.push_back("button down");
    button.SetEnabled(false);
  };
  QWidget* w = host.WidgetOf(button);
  ASSERT_NE(w, nullptr);
  QWidget* top = w->window();
  ASSERT_TRUE(top->windowHandle() != nullptr);
  const QPoint at = w->mapTo(top, QPoint(5, 5));
  auto send = [&](QEvent::Type type) {
    const QPointF global = top->mapToGlobal(QPointF(at));
    Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(at), QPointF(at), global, Qt::LeftButton, held, {});
    e.setTimestamp(clock_ms += 2000);
    QCoreApplication::sendEvent(top->windowHandle(), &e);
  };
  send(QEvent::MouseButtonPress);
  ASSERT_FALSE(w->isEnabled());
  send(QEvent::MouseButtonRelease);
  EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up 1/0"}));
  log.clear();
  // Disabled before the press: neither the press nor the release.
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  EXPECT_TRUE(log.empty());
}

TEST_F(HostFixture, AHandlerMayUnloadTheControlItIsRunningFor) {
  auto& words = form.AddArray<ui::Label>("Label1");
  words.Load(1).SetVisible(true);
  words[1].Move(0, 0, 600, 600);
  QWidget* w = host.SurfaceOf(words[1]);
  words.On(&ui::Label::OnMouseDown,
           [&](int index, int, int, double, double) { words.Unload(index); });
  ClickOn(w, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_FALSE(words.Exists(1));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HostFixture, PopupMenuMirrorsChecksAndRadioLook) {
  ui::Form menus(desktop, "Form2");
  ui::MenuItem& set = menus.AddMenu("SenModeSet", "设置");
  ui::MenuItem& once = set.Add("ReadCount", "1次", 0);
  ui::MenuItem& twice = set.Add("ReadCount", "2次", 1);
  once.SetRadioLook(true);
  twice.SetRadioLook(true);
  twice.SetChecked(true);
  set.Add("Sep", "-");
  ui::MenuItem& chinese = set.Add("ShowChinese", "显示中文 & 拼音");
  chinese.SetChecked(true);
  ui::MenuItem& off = set.Add("Off", "关闭");
  off.SetEnabled(false);
  int clicked = -1;
  once.OnClick = [&] { clicked = 0; };

  QStringList seen;
  host.popup_hook = [&](QMenu& menu, QPoint) -> QAction* {
    QAction* pick = nullptr;
    for (QAction* a : menu.actions()) {
      QString e = a->isSeparator() ? "-" : a->text();
      if (a->isChecked()) {
        const bool radio = a->actionGroup() && a->actionGroup()->isExclusive();
        e = (radio ? "(o)" : "[x]") + e;
      }
      if (!a->isEnabled()) e = "{" + e + "}";
      seen << e;
      if (a->text() == QString::fromUtf8("1次")) pick = a;
    }
    return pick;
  };
  form.PopupMenu(set, ui::Point{150, 150});
  EXPECT_EQ(seen, (QStringList{"1次", "(o)2次", "-", "[x]显示中文 && 拼音", "{关闭}"}));
  EXPECT_EQ(clicked, 0);
}

// The pointer rests on each submenu's header until its submenu opens, then
// clicks the item two submenus deep: the item's handler runs, as it does
// for the keyboard.
TEST_F(HostFixture, AClickOnAnItemTwoSubmenusDeepReachesItsHandler) {
  ui::Form menus(desktop, "Form2");
  ui::MenuItem& set = menus.AddMenu("AllModeSet", "设置");
  set.Add("ReadCount", "1次", 0);
  ui::MenuItem& fonts = set.Add("SetFontSize", "字体设置");
  fonts.Add("SenModeFont", "单句模式字体设置").Add("SenSize", "英文字体", 0);
  ui::MenuItem& full = fonts.Add("AllModeFont", "全文模式字体设置");
  full.Add("AllFontSize", "英文字体", 0);
  ui::MenuItem& chinese = full.Add("AllFontSize", "中文字体", 1);
  chinese.SetRadioLook(true);
  for (ui::MenuItem* m : {&fonts, &full, &chinese})
    m->OnClick = [this, m] { log.push_back(m->Caption()); };
  form.Show();

  const QStringList path = {QString::fromUtf8("字体设置"), QString::fromUtf8("全文模式字体设置"),
                            QString::fromUtf8("中文字体")};
  int step = 0;
  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || step >= path.size()) return;
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == path[step]) action = a;
    if (!action) return;  // its submenu is not open yet
    const QPoint at = menu->actionGeometry(action).center();
    if (step + 1 < path.size()) {
      Send(menu, QEvent::MouseMove, Qt::NoButton, {}, at);
    } else {
      ClickOn(menu, Qt::LeftButton, {}, at);
      driver.stop();
    }
    ++step;
  });
  driver.start();
  // Never waits for ever: a menu still open after five seconds is closed.
  test_support::ScopedSingleShot give_up(5000, [] {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  form.PopupMenu(set, ui::Point{150, 150});
  EXPECT_EQ(step, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"字体设置", "全文模式字体设置", "中文字体"}));
  form.SetVisible(false);
}

// A right press on an edit box whose handler shows the program's menu opens
// that menu only: the box's own edit menu would come up after it and eat
// the learner's next click. A right press without the program's menu still
// opens the edit menu.
TEST_F(HostFixture, ProgramMenuOnAnEditBoxReplacesItsEditMenu) {
  ui::Form menus(desktop, "Form2");
  ui::MenuItem& set = menus.AddMenu("SenModeSet", "设置");
  set.Add("ReadCount", "1次", 0);
  auto& box = form.Add<ui::TextBox>("Text1");
  box.Move(0, 0, 3000, 600);
  bool program_menu = true;
  box.OnMouseDown = [&](int button, int, double, double) {
    if (button == ui::kRightButton && program_menu) form.PopupMenu(set);
  };
  int shown = 0;
  host.popup_hook = [&](QMenu&, QPoint) -> QAction* {
    ++shown;
    return nullptr;
  };
  form.SetVisible(true);
  QWidget* edit = host.WidgetOf(box);
  for (bool with_program_menu : {true, false}) {
    program_menu = with_program_menu;
    RightClickWithItsMenu(edit);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup != nullptr, !with_program_menu) << "program menu " << with_program_menu;
    if (popup) popup->close();
  }
  EXPECT_EQ(shown, 1);
  form.SetVisible(false);
}

// Qt's own texts are the program's language: a right click on a text box,
// one line or several, opens its edit menu in Chinese.
TEST_F(HostFixture, AnEditBoxsOwnMenuIsInChinese) {
  auto& line = form.Add<ui::TextBox>("Text1");
  line.Move(0, 0, 3000, 600);
  auto& note = form.Add<ui::TextBox>("Text2");
  note.SetMultiLine(true);
  note.Move(0, 900, 3000, 1200);
  form.SetVisible(true);
  for (ui::TextBox* box : {&line, &note}) {
    SCOPED_TRACE(box->Name());
    ASSERT_NE(host.WidgetOf(*box), nullptr);
    // The window system hands the click to what lies under the pointer:
    // a box of several lines has its text area inside.
    QWidget* edit = host.WidgetOf(*box)->childAt(5, 5);
    if (!edit) edit = host.WidgetOf(*box);
    RightClickWithItsMenu(edit);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) texts.append(a->text().section('\t', 0, 0));
    menu->close();
    EXPECT_EQ(texts.join(' ').toStdString(),
              "撤消(&U) 重做(&R) 剪切(&T) 复制(&C) 粘贴(&P) 删除 全选");
  }
  form.SetVisible(false);
}

// The release of the press that opened a menu goes to the menu; the next
// click still reaches what it is on.
TEST_F(HostFixture, ClickAfterAMenuOpenedByAPressReachesItsControl) {
  ui::Form menus(desktop, "Form2");
  ui::MenuItem& set = menus.AddMenu("AllModeSet", "设置");
  set.Add("ReadCount", "1次", 0);
  auto& text = form.Add<ui::Label>("Label1");
  text.Move(0, 0, 1500, 600);
  auto& word = form.Add<ui::Label>("Label2");
  word.Move(0, 900, 1500, 600);
  Record(word, "word");
  text.OnMouseDown = [&](int button, int, double, double) {
    if (button == ui::kRightButton) form.PopupMenu(set);
  };
  host.popup_hook = [](QMenu&, QPoint) -> QAction* { return nullptr; };
  QWidget* surface = host.SurfaceOf(text);
  clock_ms += 2000;
  Send(surface, QEvent::MouseButtonPress, Qt::RightButton, {}, QPoint(5, 5));
  ClickOn(surface, Qt::LeftButton, {}, QPoint(5, 65));
  EXPECT_EQ(log, (std::vector<std::string>{"word down 1/0 at 75,75", "word up 1/0", "word click"}));
}

// An edit box keeps its clicks to itself: a right click that the box leaves
// unused (as a multi-line box does) reaches neither its container nor the
// label behind it, and the next click elsewhere is whole.
TEST_F(HostFixture, ARightClickOnAnEditBoxStaysWithTheBox) {
  auto& pic = form.Add<ui::PictureBox>("Picture1");
  pic.Move(0, 0, 4500, 3000);
  auto& behind = form.Add<ui::Label>("Behind", &pic);
  behind.Move(0, 0, 3000, 600);
  auto& box = form.Add<ui::TextBox>("Text2", &pic);
  box.SetMultiLine(true);
  box.SetBorderStyle(0);
  box.Move(0, 0, 3000, 600);
  auto& tab = form.Add<ui::Label>("Tab");
  tab.Move(0, 3600, 1500, 450);
  Record(pic, "pic");
  Record(behind, "behind");
  Record(box, "box");
  Record(tab, "tab");
  form.Show();
  auto* edit = qobject_cast<QPlainTextEdit*>(host.WidgetOf(box));
  ASSERT_NE(edit, nullptr);
  ClickOn(edit->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  ClickOn(host.WindowOf(form), Qt::LeftButton, {}, QPoint(20, 250));
  EXPECT_EQ(log, (std::vector<std::string>{"box down 2/0 at 150,150", "box up 2/0",
                                           "tab down 1/0 at 300,150", "tab up 1/0", "tab click"}));
}

// A title wider than the tree is not cut short: the tree scrolls sideways
// to it, and its rows still take a click across the tree's whole width.
TEST_F(HostFixture, ATreeScrollsToATitleWiderThanItself) {
  auto& tree = form.Add<ui::TreeView>("TreeView1");
  tree.Move(0, 0, 1500, 3000);
  ui::TreeNode* book = tree.Add(nullptr, ui::TreeRelation::kLast, "a", "Book");
  ui::TreeNode* wide =
      tree.Add(book, ui::TreeRelation::kChild, "b", "Unit 2 What Time Is It? Unit 2 What Time");
  tree.Add(book, ui::TreeRelation::kChild, "c", "Unit 3");
  book->SetExpanded(true);
  form.Show();
  auto* t = static_cast<QTreeWidget*>(host.WidgetOf(tree));
  QCoreApplication::processEvents();
  const QString title = QString::fromStdString(wide->Text());
  QTreeWidgetItem* item = t->findItems(title, Qt::MatchExactly | Qt::MatchRecursive).value(0);
  ASSERT_NE(item, nullptr);
  EXPECT_GE(t->visualItemRect(item).width(), t->fontMetrics().horizontalAdvance(title));
  EXPECT_GT(t->horizontalScrollBar()->maximum(), 0);
  for (bool with_wide_title : {true, false}) {
    SCOPED_TRACE(with_wide_title);
    QTreeWidgetItem* narrow =
        t->findItems("Unit 3", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(narrow, nullptr);
    const QRect row = t->visualItemRect(narrow);
    EXPECT_EQ(t->itemAt(t->viewport()->width() - 2, row.center().y()), narrow);
    wide->SetText("Unit 2");
    QCoreApplication::processEvents();
  }
  form.SetVisible(false);
}

// A node click refused with a modal notice, after which the program selects
// the open node again: the tree shows the open node, and no later click, by
// the mouse or by the keyboard, is lost.
TEST_F(HostFixture, TreeClickRefusedWithANoticeLeavesTheOpenNodeAndLosesNoClick) {
  auto& tree = form.Add<ui::TreeView>("TreeView1");
  tree.Move(0, 0, 4000, 4000);
  ui::TreeNode* open = tree.Add(nullptr, ui::TreeRelation::kLast, "a", "open");
  tree.Add(nullptr, ui::TreeRelation::kLast, "b", "other");
  ui::TreeNode* refused = tree.Add(nullptr, ui::TreeRelation::kLast, "c", "refused");
  tree.SetSelectedItem(open);
  tree.OnNodeClick = [&](ui::TreeNode& n) {
    log.push_back(n.Text());
    if (&n != refused) return;
    QDialog notice;  // the notice runs its own loop, as the program's do
    QTimer::singleShot(20, &notice, &QDialog::accept);
    notice.exec();
    tree.SetSelectedItem(open);
  };
  form.Show();
  auto* t = static_cast<QTreeWidget*>(host.WidgetOf(tree));
  auto item = [&](const char* text) { return t->findItems(text, Qt::MatchExactly).value(0); };
  auto settle = [] {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  auto click = [&](const char* text) {
    ClickOn(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item(text)).center());
    settle();
  };

  // The press opens the notice; its release lands on the notice.
  clock_ms += 2000;
  Send(t->viewport(), QEvent::MouseButtonPress, Qt::LeftButton, {},
       t->visualItemRect(item("refused")).center());
  settle();
  EXPECT_EQ(log, (std::vector<std::string>{"refused"}));
  EXPECT_EQ(t->currentItem(), item("open"));
  EXPECT_EQ(t->selectedItems(), QList<QTreeWidgetItem*>{item("open")});

  click("open");
  EXPECT_EQ(log, (std::vector<std::string>{"refused", "open"}));

  // A key moves to the next node and clicks it; a click on it then counts too.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(t, &down);
  settle();
  click("other");
  click("other");
  EXPECT_EQ(log, (std::vector<std::string>{"refused", "open", "other", "other", "other"}));
  EXPECT_EQ(tree.SelectedItem()->Text(), "other");
  // A click that makes another node current clicks it once.
  click("open");
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(log.back(), "open");
  form.SetVisible(false);
}

TEST_F(HostFixture, TextTypedAndSetReachesBothSides) {
  form.Show();
  auto& box = form.Add<ui::TextBox>("Text1");
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetText("abc");
  auto* edit = qobject_cast<QLineEdit*>(host.WidgetOf(box));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "abc");
  // The learner's typing arrives as an edit of the whole text.
  edit->setText("abcz");
  Q_EMIT edit->textEdited("abcz");
  EXPECT_EQ(box.Text(), "abcz");
  EXPECT_EQ(changes, 2);
  box.SetMultiLine(true);  // a different kind of edit box
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(host.WidgetOf(box)), nullptr);
}

// The page view's key box: an editable combo box lying above what its picture
// shows. When the model gives it the focus, the keys the window system sends
// to the focused widget and the wheel turned over the picture reach it.
TEST_F(HostFixture, KeysAndTheWheelReachTheEditableComboBoxThatHasTheFocus) {
  form.KeyPreview = true;
  auto& page = form.Add<ui::PictureBox>("Picture2");
  page.Move(300, 300, 4500, 3000);
  auto& box = form.Add<ui::ComboBox>("Combo3", &page);
  box.Move(600, -1800, 1500, 315);
  // Read-only: a box typed into would keep the keyboard from the model.
  auto& other = form.Add<ui::TextBox>("Text1");
  other.SetLocked(true);
  other.Move(300, 3600, 1500, 315);
  std::vector<std::string> keys;
  form.OnKeyDown = [&](int& k, int) { keys.push_back("form " + std::to_string(k)); };
  box.OnKeyDown = [&](int& k, int) { keys.push_back("box " + std::to_string(k)); };
  box.OnMouseWheel = [&](int d) { keys.push_back("wheel " + std::to_string(d)); };
  bool got_focus = false;
  box.OnGotFocus = [&] { got_focus = true; };
  form.SetVisible(true);
  QWidget* window = host.WindowOf(form);
  window->activateWindow();
  QApplication::processEvents();

  other.SetFocus();
  QApplication::processEvents();
  box.SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(box.HasFocus());
  EXPECT_TRUE(got_focus);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(focused, &release);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"form 38", "box 38", "form 40", "box 40"}));

  // The wheel over the picture goes to the box with the focus.
  keys.clear();
  QWidget* surface = host.WidgetOf(page);
  const QPointF at(40, 40);
  QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &wheel);
  EXPECT_EQ(keys, (std::vector<std::string>{"wheel 120"}));

  // A focus the learner moves back to the box by a click is the model's too.
  other.SetFocus();
  QApplication::processEvents();
  ASSERT_FALSE(box.HasFocus());
  host.WidgetOf(box)->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(box.HasFocus());
  form.SetVisible(false);
}

TEST_F(HostFixture, ScreenshotOfAWindowWithChineseTextAPictureAndAButton) {
  form.SetBackColor(ui::Rgb(255, 255, 255));
  auto& title = form.Add<ui::Label>("Label1");
  title.Move(150, 150, 5700, 600);
  ui::Font big;
  big.name = "宋体";
  big.size = 18;
  title.SetFont(big);
  title.SetCaption("你好，世界！ Hello");
  auto& ipa = form.Add<ui::Label>("Label2");
  ipa.Move(150, 900, 5700, 450);
  ui::Font pron;
  pron.name = "pron";
  pron.size = 14;
  ipa.SetFont(pron);
  ipa.SetCaption("[ˈɪŋɡlɪʃ]");
  auto& pic = form.Add<ui::PictureBox>("Picture1");
  pic.Move(150, 1500, 1800, 1200);
  pic.SetPicture(ES_TEST_DATA_DIR "/ui/picture.jpg");
  auto& img = form.Add<ui::Image>("Image1");
  img.Move(2250, 1500, 720, 720);
  img.SetPicture(ES_TEST_DATA_DIR "/ui/picture.gif");
  EXPECT_EQ(img.Width(), 48 * 15);  // an image takes its picture's size
  auto& button = form.Add<ui::CommandButton>("ExitCommand");
  button.Move(3300, 1500, 1500, 450);
  button.SetCaption("退出");
  auto& line = form.Add<ui::Line>("Line1");
  line.SetPoints(150, 3000, 5700, 3000);
  line.SetBorderColor(ui::Rgb(255, 0, 0));
  line.SetBorderWidth(3);
  form.Show();

  QWidget* window = host.WindowOf(form);
  const QImage shot = window->grab().toImage();
  QDir().mkpath(ES_ARTIFACT_DIR);
  ASSERT_TRUE(shot.save(ES_ARTIFACT_DIR "/host_window.png"));
  ASSERT_EQ(shot.size(), QSize(400, 300));

  auto colours = [&](QRect r) {
    QSet<QRgb> set;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) set.insert(shot.pixel(x, y));
    return set.size();
  };
  auto dark = [&](QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(shot.pixel(x, y)) < 100;
    return n;
  };
  EXPECT_GT(dark(QRect(10, 10, 380, 40)), 100);     // the Chinese line was drawn
  EXPECT_GT(dark(QRect(10, 60, 380, 30)), 30);      // and the phonetics
  EXPECT_GT(colours(QRect(10, 100, 120, 80)), 20);  // the photo's gradient
  EXPECT_GT(qGray(shot.pixel(70, 140)), 240);       // its white dot, unscaled at the corner
  EXPECT_EQ(QColor(shot.pixel(152, 102)), QColor(32, 160, 64));  // the GIF's border
  EXPECT_GT(colours(QRect(220, 100, 100, 30)), 3);               // the button
  EXPECT_EQ(QColor(shot.pixel(200, 200)), QColor(255, 0, 0));    // the line
}

// Picture boxes and images read their pictures when first painted, so
// one whose picture changes while it is hidden shows the picture its file
// holds when it shows (and the views not shown at the start read nothing);
// AutoSize takes the size from the file at once all the same.
TEST_F(HostFixture, PicturesAreReadWhenFirstPainted) {
  auto& box = form.Add<ui::PictureBox>("Picture1");
  box.Move(150, 150, 1800, 1200);
  box.SetPicture(ES_TEST_DATA_DIR "/ui/picture.jpg");
  form.Show();
  QWidget* window = host.WindowOf(form);
  EXPECT_GT(qGray(window->grab().toImage().pixel(70, 50)), 240);  // the photo's white dot

  box.SetVisible(false);
  const QTemporaryDir dir;
  const QString later = dir.filePath("later.gif");
  box.SetPicture(later.toStdString());
  ASSERT_TRUE(QFile::copy(ES_TEST_DATA_DIR "/ui/picture.gif", later));
  box.SetVisible(true);
  EXPECT_EQ(QColor(window->grab().toImage().pixel(12, 12)),
            QColor(32, 160, 64));  // the GIF's border

  box.SetVisible(false);
  box.SetAutoSize(true);
  EXPECT_EQ(box.Width(), 48 * 15);

  // An image whose file comes only after its picture was set.
  const QString path = dir.filePath("later-image.gif");
  auto& img = form.Add<ui::Image>("Image1");
  img.SetStretch(true);
  img.Move(3000, 150, 720, 720);
  img.SetPicture(path.toStdString());
  ASSERT_TRUE(QFile::copy(ES_TEST_DATA_DIR "/ui/picture.gif", path));
  EXPECT_EQ(QColor(window->grab().toImage().pixel(202, 12)), QColor(32, 160, 64));
}

// The courseware window has a title bar with its close button alone; a
// window with a border keeps both buttons unless it says otherwise.
TEST_F(HostFixture, TheCoursewareWindowsTitleBarHasNoMinimiseOrMaximiseButton) {
  video::Form18 courseware(desktop);
  courseware.Move(1500, 1500, 6000, 4500);
  courseware.Show();
  const Qt::WindowFlags flags = host.WindowOf(courseware)->windowFlags();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  ui::Form bordered(desktop, "Bordered");
  bordered.SetBorderStyle(ui::BorderStyle::kFixedSingle);
  bordered.SetMaxButton(false);
  bordered.Show();
  EXPECT_TRUE(host.WindowOf(bordered)->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(host.WindowOf(bordered)->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(HostFixture, MainWindowStartsScaledAndItsExitButtonEndsTheProgram) {
  app::MainForm main_form(desktop);
  main_form.Start(120, ui::Rect{0, 0, 1600 * 12.0, 1000 * 12.0});
  EXPECT_DOUBLE_EQ(main_form.Width(), 12255 * 0.8);
  EXPECT_TRUE(main_form.Visible());
  QWidget* w = host.WindowOf(main_form);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  QTimer::singleShot(
      0, [&] { ClickOn(host.WidgetOf(main_form.ExitCommand), Qt::LeftButton, {}, QPoint(3, 3)); });
  EXPECT_EQ(RunMainLoop(), 0);
  EXPECT_TRUE(desktop.Ended());
}

}  // namespace
