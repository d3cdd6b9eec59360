// The composed program on a real X display with a window manager (openbox
// in the test environment): what the window manager asks of the program's
// windows on the learner's desktop, a maximise, a resize, a restore, the
// close of Alt+F4, and what the program keeps of it. Offscreen these tests
// skip.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/windows.h"
#include "editors/editors.h"
#include "editors/windows.h"
#include "help/help.h"
#include "help/windows.h"
#include "menus/form2.h"
#include "platform/qt/x11_stacking.h"
#include "playback/volume_window.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"
#include "video/video.h"
#include "video/windows.h"

QT_BEGIN_NAMESPACE
// Sizes and rectangles as a failure names them.
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << " x " << r.height() << " at " << r.left() << ", " << r.top();
}
QT_END_NAMESPACE

namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;
using host_test::kVideoCourse;

xcb_connection_t* XConnection() {
  return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t XAtom(const char* name) {
  xcb_connection_t* c = XConnection();
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// A window manager runs: it names its check window on the root window.
bool WindowManagerIsThere() {
  xcb_connection_t* c = XConnection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, XAtom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
      nullptr);
  const bool runs = reply != nullptr && xcb_get_property_value_length(reply) == 4;
  std::free(reply);
  return runs;
}

// A request to the window manager about a window, as a pager, a task bar or
// the desktop's keys send it (EWMH client message to the root window).
void AskWindowManager(QWidget* w, const char* message, std::uint32_t d0, std::uint32_t d1 = 0,
                      std::uint32_t d2 = 0, std::uint32_t d3 = 0, std::uint32_t d4 = 0) {
  xcb_connection_t* c = XConnection();
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(w->winId());
  e.type = XAtom(message);
  e.data.data32[0] = d0;
  e.data.data32[1] = d1;
  e.data.data32[2] = d2;
  e.data.data32[3] = d3;
  e.data.data32[4] = d4;
  xcb_send_event(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(c);
}

// The desktop's maximise (add) or restore (remove) of a window.
void Maximise(QWidget* w, bool on) {
  AskWindowManager(w, "_NET_WM_STATE", on ? 1 : 0, XAtom("_NET_WM_STATE_MAXIMIZED_VERT"),
                   XAtom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1);
}

// A resize by the window manager to w × h pixels, its place kept (a
// pager's or xdotool's windowsize).
void Resize(QWidget* w, int width, int height) {
  AskWindowManager(w, "_NET_MOVERESIZE_WINDOW", (1u << 10) | (1u << 11) | (2u << 12), 0, 0,
                   static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

// A move by the window manager to x, y (the screen's pixels), its size
// kept (Alt and a drag, its keys, a pager, xdotool's windowmove).
void Move(QWidget* w, int x, int y) {
  AskWindowManager(w, "_NET_MOVERESIZE_WINDOW", (1u << 8) | (1u << 9) | (2u << 12),
                   static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

// What the window manager lets the learner do with a window, by the names of
// _NET_WM_ALLOWED_ACTIONS ("_NET_WM_ACTION_MAXIMIZE_HORZ", ...): the buttons
// of its title bar among them.
std::vector<std::string> AllowedActions(QWidget* w) {
  xcb_connection_t* c = XConnection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()),
                       XAtom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM, 0, 64),
      nullptr);
  std::vector<std::string> names;
  if (reply != nullptr) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int n = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < n; ++i) {
      xcb_get_atom_name_reply_t* name =
          xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
      if (name != nullptr)
        names.emplace_back(xcb_get_atom_name_name(name),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(name)));
      std::free(name);
    }
  }
  std::free(reply);
  return names;
}

// The desktop's key for closing the active window.
void AltF4() { QProcess::execute("xdotool", {"key", "--clearmodifiers", "alt+F4"}); }

// A real click of the window system at a point of the screen.
void DesktopClick(QPoint global) {
  QProcess::execute("xdotool", {"mousemove", QString::number(global.x()),
                                QString::number(global.y()), "click", "1"});
}

class WindowManager : public ::testing::Test {
 public:
  void SetUp() override {
    TestApplication();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X display";
    if (!WindowManagerIsThere()) GTEST_SKIP() << "needs a window manager";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "Book" / kTextbook))
      GTEST_SKIP() << "no bundled content";
    run = host_test::StartBundled(tmp.path(), [](host_test::HostProgram& r) {
      // The program's screen is the display's, and its work area the
      // window manager's.
      const QScreen* screen = QGuiApplication::primaryScreen();
      const QRect all = screen->geometry(), work = screen->availableGeometry();
      r.windows.screen = {all.width() * 15.0, all.height() * 15.0};
      r.windows.work_area = {work.left() * 15.0, work.top() * 15.0, work.width() * 15.0,
                             work.height() * 15.0};
      host_test::AddTextbookSounds(r);
      for (long n = 1; n <= 2; ++n)
        r.lessonPlayer.AddMedia(r.program.app.lesson.MediaPathFor(kVideoCourse, n), 60, true);
    });
    window = run->host.WindowOf(f());
    ASSERT_NE(window, nullptr);
    Pump(500);
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }

  // Real time for the window manager, and the program's own time with it.
  void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      run->Advance(10);
      QThread::msleep(5);
    }
  }
  bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (done()) return true;
      run->Advance(10);
      QThread::msleep(5);
    }
    return done();
  }
  // The host takes a notice of a size it asked for within the last second,
  // and has replaced since, for the window manager's late answer: the
  // window manager's own requests come a while after the program's, as the
  // learner's do.
  void Settle() { Pump(1300); }
  // The main window's rectangle on the screen, in pixels.
  QRect Geometry() const { return window->geometry(); }
  // The normal rectangle the program keeps, in pixels.
  QRect Normal() {
    const auto& tm = app().state.slots.TM;
    auto px = [](const std::string& s) { return static_cast<int>(std::atof(s.c_str()) / 15); };
    return {px(tm[19]), px(tm[20]), px(tm[21]), px(tm[22])};
  }
  // A window made the active one, as the learner's click on it makes it.
  bool Activate(QWidget* w) {
    w->activateWindow();
    if (PumpUntil([&] { return QApplication::activeWindow() == w; }, 2000)) return true;
    QProcess::execute("xdotool", {"windowactivate", QString::number(w->winId())});
    return PumpUntil([&] { return QApplication::activeWindow() == w; }, 2000);
  }
  // The video course of the catalogue, through its menu item "VIP课程", in
  // the video mode.
  void OpenVideoMode() {
    app().form2().Item("MoreLesson").RaiseClick();
    Pump(3000);
    ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
    run->ClickAt(f().TabImage[5]);
    ASSERT_TRUE(PumpUntil([&] { return app().state.mode.ModeIndex == 5; }));
    Settle();
  }
  // Into the mini bar by its link, as the learner clicks it.
  void EnterMiniBar() {
    run->ClickAt(f().MiniLabel);
    ASSERT_TRUE(PumpUntil([&] { return app().state.mode.ModeIndex == 12; }));
    Settle();
  }

  test_support::TempFolder tmp;
  std::unique_ptr<host_test::HostProgram> run;
  QWidget* window = nullptr;
};

// Whatever the window manager asks of the mini bar, the bar keeps its own
// size, on top of the other windows, and is left only through its own
// close; the bar's rectangle never becomes the window's normal one, so
// neither the restore nor the next start gives the learner a main window as
// small as the bar. A table of the window manager's ways in, from the
// normal and the maximised window.
TEST_F(WindowManager, TheMiniBarKeepsItsSizeAndNeverBecomesTheNormalWindow) {
  const struct {
    const char* name;
    bool from_maximised;
    // What the window manager asks of the bar, and what the learner does in
    // the window then (a click where a mode tab stood).
    std::function<void(WindowManager&)> act;
  } ways[] = {
      {"a maximise", false, [](WindowManager& t) { Maximise(t.window, true); }},
      {"a maximise of the bar entered from a maximised window", true,
       [](WindowManager& t) { Maximise(t.window, true); }},
      {"a resize", false, [](WindowManager& t) { Resize(t.window, 900, 600); }},
      {"a maximise, then a click on a mode tab", true,
       [](WindowManager& t) {
         const QPoint tab = t.window->mapToGlobal(t.run->MiddleOf(t.f().TabImage[2]));
         Maximise(t.window, true);
         t.Pump(1000);
         DesktopClick(tab);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    if (way.from_maximised) {
      run->ClickAt(f().MaxCommand);
    } else {
      if (app().state.display.WindowsMode == "1") run->ClickAt(f().NormalCommand);
    }
    Settle();
    const QRect before = Geometry();
    const QRect normal = Normal();
    EnterMiniBar();
    const QSize bar = Geometry().size();
    way.act(*this);
    Pump(1500);
    EXPECT_EQ(Geometry().size(), bar) << "the bar took the window manager's size";
    EXPECT_TRUE(f().AlwaysOnTop());
    EXPECT_EQ(Normal(), normal) << "the bar's rectangle became the normal one";
    // Out through the bar's own close, then the desktop's restore.
    if (app().state.mode.ModeIndex == 12) run->ClickAt(f().Command12[2]);
    Pump(800);
    EXPECT_NE(app().state.mode.ModeIndex, 12);
    EXPECT_FALSE(f().MiniModePicture.Visible());
    EXPECT_FALSE(f().AlwaysOnTop());
    Maximise(window, false);
    Pump(1500);
    EXPECT_EQ(Geometry(), before) << "back from the bar";
    EXPECT_EQ(Normal(), normal);
    EXPECT_GT(Geometry().width(), bar.width() * 2) << "a main window as small as the bar";
  }
}

// A resize, a maximise or a move by the window manager while the video
// plays full screen: the full screen keeps the whole screen, and the normal
// rectangle stays the one the window had before it, for the restore after.
TEST_F(WindowManager, TheFullScreenKeepsTheScreenAndTheNormalRectangle) {
  OpenVideoMode();
  if (app().state.display.WindowsMode == "1") run->ClickAt(f().NormalCommand);
  Settle();
  const QRect before = Geometry();
  const QRect normal = Normal();
  ui::MenuItem& full = app().form2().Item("AllScreen");
  full.RaiseClick();  // 全屏播放
  Settle();
  ASSERT_EQ(full.Caption(), "退出全屏");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_EQ(Geometry(), screen);
  const struct {
    const char* name;
    std::function<void(WindowManager&)> ask;
  } asks[] = {
      {"a resize", [](WindowManager& t) { Resize(t.window, 900, 600); }},
      {"a maximise", [](WindowManager& t) { Maximise(t.window, true); }},
      {"a restore", [](WindowManager& t) { Maximise(t.window, false); }},
      {"a move", [](WindowManager& t) { Move(t.window, 40, 30); }},
  };
  for (const auto& ask : asks) {
    SCOPED_TRACE(ask.name);
    ask.ask(*this);
    Pump(1500);
    EXPECT_EQ(full.Caption(), "退出全屏");
    EXPECT_EQ(Geometry(), screen) << "the full screen took the window manager's size";
    EXPECT_EQ(Normal(), normal) << "a size of the full screen became the normal one";
    EXPECT_EQ(app().state.display.WindowsMode, "1");
    Settle();
  }
  full.RaiseClick();  // 退出全屏
  Settle();
  run->ClickAt(f().NormalCommand);
  Settle();
  EXPECT_EQ(Geometry(), before) << "the restore after the full screen";
}

// Alt+F4 on each window the program shows beside the main window: a
// window with a close button of its own takes that close (closed through
// its owner, so that the next opening builds it anew; hidden; parked), a
// window the program keeps until its exit refuses it.
TEST_F(WindowManager, AltF4OnEachWindowIsTheWindowsOwnClose) {
  app::App& a = app();
  enum class After { kRefused, kClosed, kHidden, kParked };
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<ui::Form*()> window;
    After after;
  } windows[] = {
      {"the phonetics chart", [&] { a.help.ShowPhoneticsChart(); }, [&] { return a.help.chart(); },
       After::kClosed},
      {"the grammar", [&] { a.help.ShowGrammar(); }, [&] { return a.help.grammar(); },
       After::kClosed},
      {"the document viewer", [&] { a.help.DownLoadLesson_Click(); },
       [&] { return a.help.viewer(); }, After::kClosed},
      {"the volume window", [&] { a.playback.ShowVolumeWindow(); },
       [&] { return a.playback.VolumeWindow(); }, After::kClosed},
      {"the English voice's settings", [&] { a.english.ShowSettings(); },
       [&] { return a.english.Window(); }, After::kHidden},
      {"the Chinese voice's settings", [&] { a.chinese.ShowSettings(); },
       [&] { return a.chinese.Window(); }, After::kHidden},
      {"the word tip", [&] { a.lookup.LookUpTip("book"); }, [&] { return &a.lookup.form3(); },
       After::kHidden},
      {"the sentence editor", [&] { a.editors.ShowForm6(); }, [&] { return &a.editors.form6(); },
       After::kParked},
      {"the add-sentence window", [&] { a.editors.ShowAddSentenceWindow(); },
       [&] { return a.editors.form8(); }, After::kClosed},
      {"the sentence split", [&] { a.editors.ShowForm12(); }, [&] { return a.editors.form12(); },
       After::kClosed},
      {"the sentence merge", [&] { a.editors.ShowForm13(); }, [&] { return a.editors.form13(); },
       After::kClosed},
      {"the batch import", [&] { a.authoring.ShowForm10(); }, [&] { return a.authoring.form10(); },
       After::kClosed},
      {"the course naming", [&] { a.authoring.ShowForm14(); }, [&] { return a.authoring.form14(); },
       After::kClosed},
      {"the timing window", [&] { a.timing.Show(); }, [&] { return a.timing.form9(); },
       After::kClosed},
      {"the courseware window", [&] { a.video.ShowForm18(); }, [&] { return a.video.form18(); },
       After::kClosed},
      {"the player", [&] { OpenVideoMode(); }, [&] { return a.video.videoForm(); },
       After::kRefused},
      {"the subtitles", [] {}, [&] { return &a.video.form15(); }, After::kRefused},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.open();
    Pump(500);
    ui::Form* form = w.window();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Visible());
    QWidget* widget = run->host.WindowOf(*form);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(Activate(widget)) << "the window does not take the keyboard";
    AltF4();
    Pump(800);
    switch (w.after) {
      case After::kRefused:
        EXPECT_EQ(w.window(), form);
        EXPECT_TRUE(form->Loaded() && form->Visible()) << "closed";
        EXPECT_TRUE(widget->isVisible()) << "gone from the screen";
        break;
      case After::kClosed:
        EXPECT_EQ(w.window(), nullptr) << "not closed as its close button closes it";
        break;
      case After::kHidden:
        ASSERT_EQ(w.window(), form);
        EXPECT_TRUE(form->Loaded()) << "unloaded, not hidden";
        EXPECT_FALSE(form->Visible());
        break;
      case After::kParked:
        ASSERT_EQ(w.window(), form);
        EXPECT_TRUE(form->Loaded()) << "unloaded, not parked";
        EXPECT_EQ(form->Top(), editors::Form6::kParkedTop);
        break;
    }
    run->host.WindowOf(f())->activateWindow();
    Pump(300);
  }
}

// The courseware window 动画课件 has a fixed border and neither a
// minimise nor a maximise button: the window manager offers neither, nor a
// resize.
TEST_F(WindowManager, TheCoursewareWindowHasNoMinimiseNorMaximise) {
  app().video.ShowForm18();
  Pump(800);
  ASSERT_NE(app().video.form18(), nullptr);
  QWidget* w = run->host.WindowOf(*app().video.form18());
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> actions = AllowedActions(w);
  ASSERT_FALSE(actions.empty()) << "the window manager names no actions";
  for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                             "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_EQ(std::count(actions.begin(), actions.end(), action), 0) << action;
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE"), 1);
  // A maximise asked all the same leaves the window as it was.
  const QRect before = w->geometry();
  Maximise(w, true);
  Pump(1000);
  EXPECT_EQ(w->geometry(), before);
}

// The player and the subtitles stand where the program lays them out: a
// resize by the window manager (its keys, Alt and a drag) is laid out
// again, in the preview beside the full text, in the video mode and in full
// screen.
TEST_F(WindowManager, ThePlayerAndTheSubtitlesKeepTheirLayoutAgainstAResize) {
  app().form2().Item("MoreLesson").RaiseClick();  // VIP课程
  Pump(3000);
  ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const struct {
    const char* name;
    std::function<void()> into;
    std::function<ui::Form*()> window;
    bool full_screen;
  } cases[] = {
      {"the preview beside the full text", [] {}, [&] { return app().video.videoForm(); }, false},
      {"the player of the video mode",
       [&] {
         run->ClickAt(f().TabImage[5]);
         PumpUntil([&] { return app().state.mode.ModeIndex == 5; });
       },
       [&] { return app().video.videoForm(); }, false},
      {"the subtitles of the video mode", [] {}, [&] { return &app().video.form15(); }, false},
      {"the player in full screen", [&] { app().form2().Item("AllScreen").RaiseClick(); },
       [&] { return app().video.videoForm(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.into();
    Settle();
    ASSERT_NE(c.window(), nullptr);
    QWidget* w = run->host.WindowOf(*c.window());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const QRect before = w->geometry();
    Resize(w, 600, 400);
    Pump(1500);
    if (c.full_screen) {
      EXPECT_EQ(w->geometry().topLeft(), screen.topLeft());
      EXPECT_EQ(w->geometry().width(), screen.width());
    } else {
      EXPECT_EQ(w->geometry(), before) << "left at the window manager's size";
    }
  }
}

// A move of the main window by the window manager is the learner's own:
// the player and its subtitles go along with the window, beside the full
// text and in the video mode, and the place of the normal window is kept,
// so the restore after a maximise (and the next start) brings the window
// back where the learner left it. The mini bar's place is no normal one.
TEST_F(WindowManager, AMoveByTheWindowManagerTakesThePlayerAlongAndIsKept) {
  app().form2().Item("MoreLesson").RaiseClick();  // VIP课程
  Pump(3000);
  ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
  if (app().state.display.WindowsMode == "1") run->ClickAt(f().NormalCommand);
  Settle();
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_GT(work.width() - Geometry().width(), 100) << "no room to move the window";
  ASSERT_GT(work.height() - Geometry().height(), 60) << "no room to move the window";
  // The windows that stand on the main window, and where each stands on it.
  auto player = [&]() -> QWidget* {
    return app().video.videoForm() ? run->host.WindowOf(*app().video.videoForm()) : nullptr;
  };
  auto subtitles = [&]() -> QWidget* { return run->host.WindowOf(app().video.form15()); };
  const struct {
    const char* name;
    std::function<void()> into;
    std::vector<std::function<QWidget*()>> along;
    bool mini_bar;
  } cases[] = {
      {"the preview beside the full text", [] {}, {player}, false},
      {"the player and the subtitles of the video mode",
       [&] {
         run->ClickAt(f().TabImage[5]);
         PumpUntil([&] { return app().state.mode.ModeIndex == 5; });
       },
       {player, subtitles}, false},
      {"the mini bar", [&] { EnterMiniBar(); }, {}, true},
  };
  int step = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect before = Geometry();
    c.into();
    Settle();
    const QRect normal = Normal();
    std::vector<QPoint> offsets;
    for (const auto& w : c.along) {
      ASSERT_NE(w(), nullptr);
      ASSERT_TRUE(w()->isVisible());
      offsets.push_back(w()->geometry().topLeft() - Geometry().topLeft());
    }
    ++step;
    const QPoint to(work.left() + 20 * step, work.top() + 15 * step);
    ASSERT_NE(Geometry().topLeft(), to);
    Move(window, to.x(), to.y());
    ASSERT_TRUE(PumpUntil([&] { return Geometry().topLeft() == to; }));
    Pump(500);
    for (std::size_t i = 0; i < c.along.size(); ++i)
      EXPECT_EQ(c.along[i]()->geometry().topLeft() - Geometry().topLeft(), offsets[i])
          << "window " << i << " stayed where the main window was";
    if (c.mini_bar) {
      EXPECT_EQ(Normal(), normal) << "the bar's place became the normal one";
      run->ClickAt(f().Command12[2]);
      Settle();
      EXPECT_EQ(Geometry(), before) << "back from the bar";
      continue;
    }
    EXPECT_EQ(Normal(), QRect(to, before.size())) << "the moved place is not kept";
    run->ClickAt(f().MaxCommand);
    Settle();
    run->ClickAt(f().NormalCommand);
    Settle();
    EXPECT_EQ(Geometry(), QRect(to, before.size())) << "the restore after the move";
  }
}

// A window the learner leaves at the screen's left or top edge stays there:
// the next lesson (which gives a normal window its kept rectangle again)
// and the restore after a maximise bring it back to that edge, not to the
// middle of the screen as for a place never kept.
TEST_F(WindowManager, AWindowLeftAtTheScreensEdgeStaysThere) {
  if (app().state.display.WindowsMode == "1") run->ClickAt(f().NormalCommand);
  run->ClickAt(f().TabImage[1]);  // 全文浏览, with its lesson buttons
  Settle();
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size = Geometry().size();
  const struct {
    const char* name;
    QPoint to;
  } edges[] = {
      {"the top left corner", work.topLeft()},
      {"the top edge", work.topLeft() + QPoint(50, 0)},
      {"the left edge", work.topLeft() + QPoint(0, 40)},
  };
  for (const auto& edge : edges) {
    SCOPED_TRACE(edge.name);
    Move(window, edge.to.x(), edge.to.y());
    ASSERT_TRUE(PumpUntil([&] { return Geometry().topLeft() == edge.to; }));
    Settle();
    run->ClickAt(f().Command12[25]);  // 下一课
    Settle();
    EXPECT_EQ(Geometry(), QRect(edge.to, size)) << "the next lesson";
    run->ClickAt(f().MaxCommand);
    Settle();
    run->ClickAt(f().NormalCommand);
    Settle();
    EXPECT_EQ(Geometry(), QRect(edge.to, size)) << "the restore";
  }
}

// The video's full screen entered from a window the window manager keeps
// maximised (its maximise on the desktop, then a double click on the
// video, which makes the player window the active one): the full screen is
// the program's own, and the subtitles stand over the video whether the
// toolbar shows or not, as they do from the program's own maximised
// window. (A window manager puts a window that covers the screen without a
// frame, and is not maximised, into its full-screen layer while it or a
// window it owns is active: the player's, not the maximised window's.)
TEST_F(WindowManager, TheSubtitlesStayOverTheFullScreenVideoOfAWindowTheDesktopMaximised) {
  const auto stacking = qthost::X11Stacking::Start([] {});
  ASSERT_NE(stacking, nullptr);
  OpenVideoMode();
  if (app().state.display.WindowsMode == "1") run->ClickAt(f().NormalCommand);
  Settle();
  Maximise(window, true);
  ASSERT_TRUE(PumpUntil([&] { return app().state.display.WindowsMode == "1"; }));
  Settle();
  QWidget* player = run->host.WindowOf(*app().video.videoForm());
  QWidget* subtitles = run->host.WindowOf(app().video.form15());
  ASSERT_TRUE(player && subtitles && subtitles->isVisible());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The learner's double click on the video.
  ASSERT_TRUE(Activate(player));
  const QPoint on_video = player->geometry().center();
  run->lessonPlayer.RaiseDoubleClick({0, 0, on_video.x(), on_video.y()});
  ui::MenuItem& full = app().form2().Item("AllScreen");
  ASSERT_TRUE(PumpUntil([&] { return full.Caption() == "退出全屏"; }));
  Settle();
  EXPECT_EQ(player->geometry(), screen) << "the toolbar is hidden";
  auto place = [&](QWidget* w) {
    const auto order = stacking->BottomToTop();
    const auto it = std::find(order.begin(), order.end(), static_cast<std::uintptr_t>(w->winId()));
    return it == order.end() ? std::ptrdiff_t{-1} : it - order.begin();
  };
  // The window manager restacks in its own time: the subtitles are over the
  // video within 3 s, and stay there.
  EXPECT_TRUE(PumpUntil([&] { return place(subtitles) > place(player); }))
      << "the subtitles lie under the full-screen video";
  // The pointer moved over the video shows the toolbar; resting, it goes.
  for (const QPoint at : {screen.center(), screen.center() + QPoint(20, 20)}) {
    run->windows.cursor = {at.x() * 15.0, at.y() * 15.0};
    run->lessonPlayer.RaiseMouseMove({0, 0, at.x(), at.y()});
    Pump(300);
  }
  ASSERT_TRUE(PumpUntil([&] { return player->geometry() != screen; })) << "no toolbar";
  EXPECT_TRUE(PumpUntil([&] { return place(subtitles) > place(player); }))
      << "the subtitles lie under the video with the toolbar";
  // The player reports the resting pointer again and again where it rests.
  const QPoint rest = screen.center() + QPoint(20, 20);
  ASSERT_TRUE(PumpUntil(
      [&] {
        run->lessonPlayer.RaiseMouseMove({0, 0, rest.x(), rest.y()});
        Pump(200);
        return player->geometry() == screen;
      },
      6000))
      << "the toolbar stays";
  EXPECT_TRUE(PumpUntil([&] { return place(subtitles) > place(player); }))
      << "the subtitles lie under the video once the toolbar went";
  Pump(1500);
  EXPECT_GT(place(subtitles), place(player)) << "the subtitles went under the full-screen video";
  EXPECT_EQ(Geometry(), screen);
  full.RaiseClick();  // 退出全屏
  Settle();
}

}  // namespace
