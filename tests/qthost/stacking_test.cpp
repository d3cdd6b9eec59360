// The owned windows' place above their owner in the window manager's
// stacking, on a real X display with a window manager: what a learner's
// click raises is the window manager's decision, not the program's.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "platform/qt/x11_stacking.h"
#include "qthost/qt_env.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

void PumpFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return done();
}

// The window a window's WM_TRANSIENT_FOR hint names: the window manager
// keeps a window above the one it names.
std::uintptr_t TransientFor(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()),
                                              XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                             nullptr);
  std::uintptr_t id = 0;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
    id = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return id;
}

// Whether the window system shows a window (mapped, and so are its
// ancestors).
bool Viewable(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(w->winId())), nullptr);
  const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// A real click of the window system (through the XTEST extension), as the
// learner's mouse gives it: the window manager sees it and raises.
void XClick(QPoint global, int clicks = 1) {
  QProcess::execute("xdotool",
                    {"mousemove", QString::number(global.x()), QString::number(global.y()), "click",
                     "--repeat", QString::number(clicks), "--delay", "80", "1"});
}

struct StackingFixture : ::testing::Test {
  QApplication& qapp = TestApplication();
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  std::unique_ptr<qthost::X11Stacking> stacking = qthost::X11Stacking::Start({});
  ui::Form main{desktop, "Form1"};
  ui::Form video{desktop, "VideoForm"};
  ui::Form subtitles{desktop, "Form15"};
  ui::PictureBox* surface = nullptr;

  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    ASSERT_NE(stacking, nullptr);
    main.SetBorderStyle(ui::BorderStyle::kNone);
    main.Move(0, 0, 12000, 9000);
    main.SetBackColor(ui::kWhite);
    video.SetBorderStyle(ui::BorderStyle::kNone);
    video.SetShowInTaskbar(false);
    video.Move(1500, 1500, 7500, 6000);
    surface = &video.Add<ui::PictureBox>("WindowsMediaPlayer1");
    surface->Move(0, 0, 7500, 6000);
    surface->SetBackColor(ui::Rgb(0, 0, 0));
    subtitles.SetBorderStyle(ui::BorderStyle::kNone);
    subtitles.SetShowInTaskbar(false);
    subtitles.SetBackColor(ui::Rgb(0, 0, 255));
    subtitles.Move(1500, 6000, 7500, 1500);
    main.Show();
    video.SetOwner(&main);
    video.Show();
    host.NativeWindow(*surface);
    subtitles.SetOwner(&video);
    subtitles.Show();
    if (!PumpUntil([&] { return Place(subtitles) >= 0 && Place(video) >= 0; }, 20000))
      GTEST_SKIP() << "the window manager keeps no stacking list";
    PumpFor(300);
  }

  std::ptrdiff_t Place(const ui::Form& f) {
    return Place(host.WindowOf(f), stacking->BottomToTop());
  }
  static std::ptrdiff_t Place(QWidget* w, const std::vector<std::uintptr_t>& order) {
    const auto it = std::find(order.begin(), order.end(), static_cast<std::uintptr_t>(w->winId()));
    return it == order.end() ? -1 : it - order.begin();
  }
  bool SubtitlesOverVideo() { return Place(subtitles) > Place(video); }
  // The window manager restacks in its own time (a busy machine): the
  // subtitles come over the video within 3 s, and stay there a moment.
  bool SubtitlesComeOverVideo() {
    PumpFor(300);
    if (!PumpUntil([&] { return SubtitlesOverVideo(); }, 3000)) return false;
    PumpFor(300);
    return SubtitlesOverVideo();
  }
  // A point on the video that the subtitles leave free.
  QPoint OnTheVideo() {
    QWidget* w = host.WidgetOf(*surface);
    return w->mapToGlobal(QPoint(w->width() / 2, 20));
  }
};

// The first click activates the player window; the next ones land in the
// video's native window of a window that has the focus already, and the
// window manager raises it without activating anything anew.
TEST_F(StackingFixture, ClicksOnTheVideoLeaveTheSubtitlesOverIt) {
  for (int click = 1; click <= 3; ++click) {
    XClick(OnTheVideo());
    EXPECT_TRUE(SubtitlesComeOverVideo()) << "after click " << click;
  }
  // A click on the main window brings the player and the subtitles back
  // over it.
  XClick(host.WindowOf(main)->mapToGlobal(QPoint(700, 500)));
  EXPECT_TRUE(SubtitlesComeOverVideo());
  EXPECT_GT(Place(video), Place(main));
}

// Full screen: the main window maximised to the whole screen (no task bar
// here) and the player window over it, entered by a double click on the
// video, as the video mode does.
TEST_F(StackingFixture, APlayerWindowCoveringTheScreenKeepsTheSubtitlesOverIt) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  surface->OnDblClick = [&] {
    main.Move(0, 0, screen.width() * 15.0, screen.height() * 15.0);
    video.Move(0, 0, screen.width() * 15.0, screen.height() * 15.0);
    surface->Move(0, 0, screen.width() * 15.0, screen.height() * 15.0);
    subtitles.Move(0, screen.height() * 15.0 - 1500, screen.width() * 15.0, 1500);
  };
  XClick(OnTheVideo(), 2);
  ASSERT_TRUE(PumpUntil([&] { return host.WindowOf(video)->width() == screen.width(); }, 3000));
  EXPECT_TRUE(SubtitlesComeOverVideo());
  XClick(OnTheVideo());
  EXPECT_TRUE(SubtitlesComeOverVideo());
}

// The mini bar keeps the main window on top while the player and the
// subtitles are hidden; leaving it shows them again and then takes the main
// window off the top. The window manager keeps them over the main window by
// their hints, which name the main window's native window as it was when
// they were shown: it stays the same window, and they stay over it, also
// when it is clicked.
TEST_F(StackingFixture, AnOwnerTakenOffTheTopKeepsItsWindowsOverIt) {
  subtitles.Hide();
  video.Hide();
  main.SetAlwaysOnTop(true);
  PumpFor(500);
  const auto main_id = host.WindowOf(main)->winId();
  // As leaving the bar does: the windows come back, and in the same pass
  // the main window is taken off the top.
  video.Show();
  subtitles.Show();
  main.SetAlwaysOnTop(false);
  PumpFor(500);
  EXPECT_EQ(host.WindowOf(main)->winId(), main_id);
  EXPECT_EQ(TransientFor(host.WindowOf(video)), host.WindowOf(main)->winId());
  EXPECT_EQ(TransientFor(host.WindowOf(subtitles)), host.WindowOf(main)->winId());
  EXPECT_TRUE(PumpUntil([&] { return Place(video) > Place(main); }, 3000));
  EXPECT_TRUE(SubtitlesComeOverVideo());
  XClick(host.WindowOf(main)->mapToGlobal(QPoint(700, 500)));
  PumpFor(500);
  EXPECT_TRUE(PumpUntil([&] { return Place(video) > Place(main); }, 3000));
  EXPECT_TRUE(SubtitlesComeOverVideo());
}

// At every lesson load and relayout in the video mode the course tree's
// placement hides the player window and the video layout shows it again
// right after: the window system never sees it go, and it is there after
// each of many such passes. Hidden for good, it goes.
TEST_F(StackingFixture, AWindowHiddenAndShownAgainInOnePassStaysOnTheScreen) {
  QWidget* window = host.WindowOf(video);
  for (int pass = 1; pass <= 20; ++pass) {
    video.Hide();
    EXPECT_TRUE(window->isVisible()) << "pass " << pass;
    video.Show();
    PumpFor(pass % 4 == 0 ? 300 : 20);
  }
  PumpFor(500);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(Viewable(window));
  EXPECT_TRUE(SubtitlesComeOverVideo());
  video.Hide();
  PumpFor(300);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Viewable(window));
}

// A notice opened by a click on the main window while a window it owns is
// open (the add-sentence window, when the learner clicks a lesson without a
// file) stands above every window of the program: it is modal, and under
// another window the program would look frozen.
TEST_F(StackingFixture, ANoticeOpenedFromTheMainWindowStandsAboveItsOwnedWindows) {
  ui::CommandButton& button = main.Add<ui::CommandButton>("Command1");
  button.Move(9000, 7500, 1500, 600);
  button.SetCaption("open");
  qthost::QtDialogs dialogs;
  int looks = 0, under = 0;
  button.OnClick = [&] {
    QTimer::singleShot(0, [&] {
      QWidget* modal = nullptr;
      PumpUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 3000);
      if (modal != nullptr) {
        // The window manager and the program restack in their own time:
        // from half a second on, every look finds the notice in front.
        PumpFor(500);
        for (int look = 0; look < 10; ++look, PumpFor(100)) {
          const auto order = stacking->BottomToTop();
          std::ptrdiff_t highest = -1;
          for (const ui::Form* f : {&main, &video, &subtitles})
            highest = std::max(highest, Place(host.WindowOf(*f), order));
          ++looks;
          if (Place(modal, order) < highest) ++under;
        }
        modal->close();
      }
    });
    dialogs.Notice("notice");
  };
  // The owned window has the focus, as the add-sentence window has after
  // its opening: the click activates the main window anew.
  video.SetFocus();
  PumpFor(500);
  QWidget* widget = host.WidgetOf(button);
  ASSERT_NE(widget, nullptr);
  XClick(widget->mapToGlobal(widget->rect().center()));
  ASSERT_TRUE(PumpUntil([&] { return looks == 10; }, 8000)) << "no notice came up";
  EXPECT_EQ(under, 0) << "the notice was under a window of the program";
}

// A start-up that loads a video lesson before it shows the main window:
// the player window, owned by the main window, is made visible while the
// main window is hidden and still at its first place, and both move before
// the main window shows. The player window shows with its owner, and both
// stand where the program put them last, on the screen and in the model.
TEST_F(StackingFixture, AWindowShownBeforeItsOwnerShowsWithItWhereTheProgramPutIt) {
  ui::Form owner{desktop, "Owner"};
  ui::Form owned{desktop, "Owned"};
  owner.SetBorderStyle(ui::BorderStyle::kNone);
  owned.SetBorderStyle(ui::BorderStyle::kNone);
  owned.SetShowInTaskbar(false);
  owner.Move(4500, 3000, 9000, 6000);
  owned.SetOwner(&owner);
  owned.Move(4500 + 30, 3000 + 1020, 2700, 2700);
  owned.Show();
  PumpFor(50);
  owner.Move(1500, 0);
  owned.Move(1500 + 30, 1020);
  owner.Show();
  QWidget* window = host.WindowOf(owner);
  QWidget* player = host.WindowOf(owned);
  ASSERT_TRUE(PumpUntil([&] { return Viewable(window) && Viewable(player); }, 3000));
  PumpFor(1500);
  EXPECT_EQ(window->geometry().topLeft(), QPoint(100, 0));
  EXPECT_EQ(player->geometry().topLeft(), QPoint(102, 68));
  EXPECT_DOUBLE_EQ(owner.Left(), 1500);
  EXPECT_DOUBLE_EQ(owner.Top(), 0);
  EXPECT_DOUBLE_EQ(owned.Left(), 1530);
  EXPECT_DOUBLE_EQ(owned.Top(), 1020);
}

// A tiling layout's move-and-resize by the window manager
// (_NET_MOVERESIZE_WINDOW): when the window hears of its new size it
// already stands at its new place, which the layout keeps as the normal
// rectangle for the restore button.
TEST_F(StackingFixture, AMoveAndResizeFromOutsideReachesTheWindowWithItsPlace) {
  QWidget* window = host.WindowOf(main);
  std::vector<QRect> heard;
  main.OnResizedFromOutside = [&] {
    heard.emplace_back(main.Left() / 15, main.Top() / 15, main.Width() / 15, main.Height() / 15);
  };
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const char name[] = "_NET_MOVERESIZE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(window->winId());
  e.type = atom->atom;
  std::free(atom);
  // x, y, width and height given, asked for by a pager (as wmctrl does).
  e.data.data32[0] = 0xF00 | (2 << 12);
  e.data.data32[1] = 60;
  e.data.data32[2] = 40;
  e.data.data32[3] = 500;
  e.data.data32[4] = 400;
  xcb_send_event(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(c);
  ASSERT_TRUE(PumpUntil([&] { return window->size() == QSize(500, 400); }, 3000));
  PumpFor(300);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), QRect(60, 40, 500, 400)) << "the size came with the old place";
}

}  // namespace
