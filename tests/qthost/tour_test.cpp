// A tour of the composed program on the desktop host (offscreen), with the
// bundled content: every study view at three window sizes, the video
// course's views on both engines, and every tool window. At each stop the
// screen is held against the model: what the model shows is on the screen
// and on top where it stands, the typing box keeps the keyboard through
// clicks on its view, shown windows are kept above their owners, and no
// lookup of a control the window is made with finds nothing. A failing
// stop leaves a screenshot in the test artifacts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "layout/steps.h"
#include "menus/form2.h"
#include "platform/qt/paint.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/composed_check.h"
#include "test_support/temp_folder.h"
#include "video/video.h"

namespace program_tour {
namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;
using host_test::kVideoCourse;

std::string NameOf(const ui::Control& c) {
  return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}
std::string ContainerOf(const ui::Control& c) {
  return c.Container() ? NameOf(*c.Container()) : c.form().Name();
}

// Controls that a window keeps out of sight on purpose, by window and
// name, and why.
const std::map<std::string, const char*> kOutOfSight = {
    {"Form1 Combo1", "the recall view's key sink takes the keys unseen"},
    {"Form1 Combo2", "the full text's key sink takes the keys unseen"},
    {"Form1 Combo3", "the page view's key sink takes the keys unseen"},
    {"Form1 Picture7(4)", "the holder of the key sink and the hidden boxes lies above the window"},
    {"Form7 Command1", "the speech window's buttons that the program clicks lie beyond its edge"},
    {"Form7 Command2", "the speech window's buttons that the program clicks lie beyond its edge"},
    {"Form16 Command1", "the speech window's button that the program clicks lies beyond its edge"},
    {"Form10 SenCountLabel", "the batch import's line count lies below the window"},
    {"Form1 WidthPicture",
     "the progress fill slides in from the left of its bar; none of it shows at nothing passed"},
};

// Graphics that lie behind whatever stands on them and let the mouse
// through: shapes, lines and the window's skin tiles (disabled images).
bool Backdrop(const ui::Control& c) {
  return c.kind() == ui::Kind::kShape || c.kind() == ui::Kind::kLine ||
         (c.kind() == ui::Kind::kImage && !c.Enabled());
}
// The typing box of each typing view.
ui::Control* TypingBoxOf(app::MainForm& f, int mode) {
  switch (mode) {
    case 4:
      return &f.WriteWordText;
    case 6:
      return f.Text1.Get(3);
    case 7:
      return &f.WriteText;
    case 9:
      return &f.CurrentWordWriteText;
    case 11:
      return &f.BackText;
    default:
      return nullptr;
  }
}

// The panel of each view that the colour theme fills, through the
// background shape that lies behind the view's controls.
ui::PictureBox* ThemedPanelOf(app::MainForm& f, int mode) {
  switch (mode) {
    case 2:
      return &f.SenModePicture;
    case 4:
      return &f.WriteWordModePicture;
    case 6:
      return &f.VoiceModePicture;
    case 7:
      return &f.WriteModePicture;
    case 8:
      return &f.ClickWordModePicture;
    case 9:
      return &f.CurrentWordModePicture;
    case 10:
      return &f.OrderModePicture;
    case 11:
      return &f.BackModePicture;
    default:
      return nullptr;
  }
}
// 护眼色（标准）, the theme the tour is taken in.
constexpr QRgb kTheme = qRgb(199, 237, 204);

struct WindowSize {
  const char* name;
  double width, height;  // of the screen, in pixels
  bool maximised;        // else the window manager gives the window 800 x 560
};
// The three screens the views are laid out for, and a window made small.
const WindowSize kSizes[] = {
    {"maximised on 1024 x 768", 1024, 768, true},
    {"maximised on 1366 x 768", 1366, 768, true},
    {"maximised on 1920 x 1080", 1920, 1080, true},
    {"an 800 x 560 window", 1920, 1080, false},
};

class ProgramTour : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!fs::exists(fs::path(ES_PROGRAM_DIR) / "Book" / kTextbook))
      GTEST_SKIP() << "no bundled content";
    // Every lookup of an element that is not there, in the layout or in
    // any other statement, is a finding.
    auto missing = [this](const std::string& array, int index) {
      Found("the window has no " + array + "(" + std::to_string(index) + ")");
    };
    missing_before = ui::SetMissingElementReport(missing);
    run = host_test::StartBundled(tmp.path(), [](host_test::HostProgram& r) {
      auto add = [&r](const std::string& path, bool video) {
        r.lessonPlayer.AddMedia(path, 60, video);
        r.lessonDevice.Media().AddMedia(path, 60, video);
      };
      for (long n = 1; n <= 6; ++n) add(r.program.app.lesson.MediaPathFor(kTextbook, n), false);
      for (long n = 1; n <= 2; ++n) add(r.program.app.lesson.MediaPathFor(kVideoCourse, n), true);
      // A menu the tour opens is dismissed.
      r.host.popup_hook = [](QMenu&, QPoint) -> QAction* { return nullptr; };
    });
    ASSERT_NE(run->host.WindowOf(f()), nullptr);
  }
  void TearDown() override { ui::SetMissingElementReport(missing_before); }

  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }

  // ---- Findings --------------------------------------------------------------

  // A fault seen on the screen, with the stops where it was seen.
  void Found(const std::string& what) {
    std::vector<std::string>& at = findings[what];
    if (at.empty() || at.back() != stop) at.push_back(stop);
    stop_found = true;
  }
  // Ends a stop: a screenshot of every shown window when it found a fault.
  void EndStop() {
    if (stop_found) {
      QDir().mkpath(ES_ARTIFACT_DIR);
      for (ui::Form* form : run->desktop.Forms()) {
        QWidget* w = run->host.WindowOf(*form);
        if (!w || !w->isVisible()) continue;
        std::string file = "tour " + stop + " " + form->Name();
        for (char& ch : file)
          if (ch == ' ' || ch == '/' || ch == ',') ch = '_';
        w->grab().save(QString::fromStdString(std::string(ES_ARTIFACT_DIR "/") + file + ".png"));
      }
    }
    stop_found = false;
  }
  // The list of faults, each with the first stop that showed it.
  std::string Report() const {
    std::ostringstream out;
    for (const auto& [what, at] : findings) {
      out << "\n  " << what << " (" << at.front();
      if (at.size() > 1) out << ", and at " << at.size() - 1 << " more stops";
      out << ")";
    }
    return out.str();
  }

  // ---- Stops --------------------------------------------------------------------

  void UseSize(const WindowSize& s) {
    if (app().state.mode.ModeIndex == 12) app().layout.MiniExit_Click();
    run->windows.screen = {s.width * 15, s.height * 15};
    run->windows.work_area = {0, 0, s.width * 15, (s.height - 40) * 15};
    if (s.maximised) {
      app().layout.MaxCommand_Click();
    } else {
      app().layout.NormalCommand_Click();
      run->Advance(500);
      run->host.WindowOf(f())->resize(800, 560);  // xdotool windowsize, a tiling layout
    }
    run->Advance(500);
    Activate();
    size = s.name;
  }
  // The learner's window system leaves the main window active. Offscreen,
  // the hide and show of a window whose flags change (the mini bar's
  // always-on-top) keep the platform's focus window while the widgets
  // forget it, and activating it again does not reach them.
  void Activate() {
    QWidget* window = run->host.WindowOf(f());
    window->activateWindow();
    run->Advance(100);
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    run->Advance(100);
  }
  // The view of `mode` on the lesson's first sentence; the dictation's
  // variants through its variant switch, the mini bar through its label.
  bool Open(int mode) {
    auto& st = app().state;
    if (st.mode.ModeIndex == 12 && mode != 12) app().layout.MiniExit_Click();
    if (mode == 12) {
      app().layout.MiniLabel_MouseDown();
      app().layout.MiniLabel_MouseUp();
    } else {
      if (mode == 4 || mode == 7 || mode == 11)
        st.mode.WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
      st.mode.ModeIndex = mode;
      app().modes.ModeSelect();
      app().sentence.GoToSentence();
    }
    run->Advance(500);
    if (st.mode.ModeIndex != mode) {
      Found("mode " + std::to_string(mode) + " does not open");
      return false;
    }
    return true;
  }
  void Visit(const std::string& where, int mode) {
    stop = "mode " + std::to_string(mode) + " " + where + ", " + size;
    if (Open(mode)) {
      CheckScreen();
      CheckTheme(mode);
      // The view's own windows (the player and its subtitles) stay above
      // their owners through a click on each owner.
      std::vector<ui::Form*> own;
      for (ui::Form* form : run->desktop.Forms())
        if (form != &f() && form->Visible() && form->Loaded() &&
            run->host.WindowOf(*form)->isVisible())  // not parked out of sight
          own.push_back(form);
      if (!own.empty()) {
        CheckKeptAboveThroughOwnerClicks(own);
        Activate();
      }
      if (ui::Control* box = TypingBoxOf(f(), mode)) CheckTyping(mode, *box);
    }
    EndStop();
  }

  // ---- What the model shows is on the screen --------------------------------------

  // Every shown window, or those of `only`.
  void CheckScreen(const std::vector<ui::Form*>& only = {}) {
    QApplication::processEvents();
    const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
    for (ui::Form* form : only.empty() ? run->desktop.Forms() : only) {
      if (!form->Visible() || !form->Loaded()) continue;
      QWidget* window = run->host.WindowOf(*form);
      if (!window) {
        Found(form->Name() + " has no window on the screen");
        continue;
      }
      const QRect placed(run->host.ToPx(form->Left()), run->host.ToPx(form->Top()),
                         run->host.ToPx(form->Width()), run->host.ToPx(form->Height()));
      if (!placed.intersects(screens)) continue;  // parked out of sight
      if (!window->isVisible()) {
        Found(form->Name() + " is shown by the program but not on the screen");
        continue;
      }
      CheckOwner(*form);
      MapWidgets(*form);
      // The mini bar is the main window's only view: the window has its
      // size, and the rest stands behind it.
      const bool mini = form == &f() && app().state.mode.ModeIndex == 12;
      for (ui::Control* c : form->Controls()) {
        if (mini && c != &f().MiniModePicture && !Within(*c, f().MiniModePicture)) continue;
        if (c->ShownInWindow()) CheckControl(*c, window);
      }
    }
  }

  // The widgets of `form`'s controls, for naming what the screen shows.
  void MapWidgets(ui::Form& form) {
    widgets.clear();
    for (ui::Control* c : form.Controls())
      if (QWidget* w = run->host.WidgetOf(*c)) widgets[w] = c;
  }
  // The model's control of a widget of the screen (nullptr: the window).
  const ui::Control* ControlAt(QWidget* w, QWidget* window) const {
    for (; w && w != window; w = w->parentWidget()) {
      auto it = widgets.find(w);
      if (it != widgets.end()) return it->second;
    }
    return nullptr;
  }

  // The point of the main window where a press on c lands on c, if the
  // screen has one: the middle of the part of c inside all its containers.
  // Every other outcome is a finding.
  std::optional<QPoint> Reachable(const ui::Control& c, QWidget* window) {
    QWidget* own = run->host.WidgetOf(c);
    QWidget* surface = own ? own->parentWidget() : run->host.SurfaceOf(c);
    if (!surface) {
      Found(NameOf(c) + " has no container on the screen");
      return std::nullopt;
    }
    if (own && !own->isVisibleTo(window)) {
      Found(NameOf(c) + " on " + ContainerOf(c) + " is shown by the program but hidden");
      return std::nullopt;
    }
    if (Backdrop(c)) return std::nullopt;
    if (auto out = kOutOfSight.find(c.form().Name() + " " + NameOf(c)); out != kOutOfSight.end()) {
      used_out.insert(out->first);
      return std::nullopt;
    }
    const QRect in = own ? own->geometry() : qthost::GraphicRect(c, run->host.TwipsPerPixel());
    if (in.isEmpty()) return std::nullopt;  // nothing to see
    if (!in.intersects(surface->rect())) {
      Found(NameOf(c) + " lies outside its container " + ContainerOf(c));
      return std::nullopt;
    }
    QRect seen = (in & surface->rect()).translated(surface->mapTo(window, QPoint(0, 0)));
    for (QWidget* up = surface; up && up != window; up = up->parentWidget())
      seen &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    seen &= window->rect();
    if (seen.isEmpty()) return std::nullopt;  // scrolled out of view with its container
    const QPoint at = seen.center();
    QWidget* hit = window->childAt(at);
    if (!hit) hit = window;
    const ui::Control* over = nullptr;
    if (own) {
      if (hit == own || own->isAncestorOf(hit)) return at;
      over = ControlAt(hit, window);
    } else if (hit != surface) {
      over = ControlAt(hit, window);
    } else {
      // On its own surface: the front-most label or image there that
      // shows something.
      const QPoint local = surface->mapFrom(window, at);
      const auto& kids = c.Container() ? c.Container()->Children() : c.form().Children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const ui::Control* k = *it;
        if (k == &c) return at;
        if ((k->kind() == ui::Kind::kLabel || k->kind() == ui::Kind::kImage) && k->Visible() &&
            !Backdrop(*k) && qthost::GraphicRect(*k, run->host.TwipsPerPixel()).contains(local)) {
          over = k;
          break;
        }
      }
    }
    // What the composed program's check lets lie over it (the typing box
    // never).
    if (over && &c != TypingBoxOf(f(), app().state.mode.ModeIndex)) {
      if (const composed_check::LiesOver* l = composed_check::LiesOverAllowed(c, *over)) {
        used.insert(l);
        return std::nullopt;
      }
    }
    Found(NameOf(c) + " on " + ContainerOf(c) + " is covered by " +
          (over ? NameOf(*over) + " on " + ContainerOf(*over) : "its window " + c.form().Name()));
    return std::nullopt;
  }
  void CheckControl(const ui::Control& c, QWidget* window) { Reachable(c, window); }

  // The view's panel shows the theme's colour over most of its bare part
  // (outside the boxes and panels on it, which are coloured on their own):
  // its background is drawn behind what stands on it.
  void CheckTheme(int mode) {
    ui::PictureBox* panel = ThemedPanelOf(f(), mode);
    if (!panel || !panel->ShownInWindow()) return;
    QWidget* w = run->host.WidgetOf(*panel);
    if (!w) return;  // reported by the walk of the screen
    QRegion bare(w->rect());
    for (QObject* o : w->children())
      if (auto* child = qobject_cast<QWidget*>(o); child && child->isVisible())
        bare -= child->geometry();
    const QImage shot = w->grab().toImage();
    long all = 0, in = 0;
    for (const QRect& r : bare)
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++all)
          if (shot.valid(x, y) && (shot.pixel(x, y) & 0xffffff) == (kTheme & 0xffffff)) ++in;
    if (all > 0 && in * 2 <= all)
      Found(NameOf(*panel) +
            " shows the colour theme on less than half of its bare part: its background is "
            "not drawn");
  }

  // ---- Owned windows -------------------------------------------------------------

  void CheckOwner(const ui::Form& form) {
    if (&form == &f()) return;
    const ui::Form* owner = form.Owner();
    if (!owner) {
      Found(form.Name() + " is shown without an owner");
      return;
    }
    // The subtitles belong to the player window while it shows.
    const video::VideoForm* player = app().video.videoForm();
    if (form.Name() == "Form15" && player && player->Visible() && owner != player)
      Found("Form15 is shown for " + owner->Name() + ", not for the player window");
    // The window manager keeps it above the window it is a transient of:
    // its owner, or the owner's own owner.
    const QWindow* handle = run->host.WindowOf(form)->windowHandle();
    const QWindow* parent = handle ? handle->transientParent() : nullptr;
    bool kept = false;
    int depth = 0;
    for (const ui::Form* up = owner; up && !kept && depth < 8; up = up->Owner(), ++depth) {
      const QWidget* w = run->host.WindowOf(*up);
      kept = parent && w && w->windowHandle() == parent;
    }
    if (!kept) Found(form.Name() + " is not kept above its owner " + owner->Name());
  }

  // A click on the owner brings the owner forward; its windows stay over it.
  void CheckKeptAboveThroughOwnerClicks(const std::vector<ui::Form*>& shown) {
    for (ui::Form* form : shown) {
      const ui::Form* owner = form->Owner();
      if (!owner) continue;
      run->host.WindowOf(*owner)->activateWindow();
      run->Advance(100);
      const std::vector<const ui::Form*> owned = run->host.OwnedBackToFront(*owner);
      if (!form->Visible() || std::find(owned.begin(), owned.end(), form) == owned.end())
        Found(form->Name() + " does not stay above " + owner->Name() + " after a click on it");
    }
  }

  // ---- The typing box keeps the keyboard --------------------------------------------

  // Whether c lies on the panel of the view (at any depth).
  static bool Within(const ui::Control& c, const ui::Control& panel) {
    for (const ui::Control* k = c.Container(); k; k = k->Container())
      if (k == &panel) return true;
    return false;
  }
  static bool Clickable(const ui::Control& c) {
    if (c.kind() == ui::Kind::kShape || c.kind() == ui::Kind::kLine) return false;
    return c.OnClick || c.OnMouseDown || c.OnMouseUp || c.OnDblClick;
  }
  // What a control is to the learner: every element of a word row is one
  // kind, but each element of the window's shared arrays has a role of its
  // own (a cover, a caption, a tip).
  static std::string KindOf(const ui::Control& c) {
    static const std::set<std::string> shared = {"Label1", "Picture7", "Image10", "Text1"};
    return shared.count(c.Name()) ? NameOf(c) : c.Name();
  }
  // One control of each kind on the view's panel and on the hint panel
  // that takes a click, with the box it must leave the keyboard with; a
  // second pass clicks what the first one opened, a third the buttons.
  // Then a letter typed must arrive in the box.
  void CheckTyping(int mode, ui::Control& box) {
    const ui::Control* panel = box.Container();
    while (panel && panel->Container()) panel = panel->Container();
    if (!panel) return;
    const ui::Control* roots[] = {panel, &f().WordCuePicture};
    QWidget* window = run->host.WindowOf(f());
    std::set<std::string> clicked;
    // The buttons go last: they may move to the next sentence and cover
    // again what the first clicks opened.
    for (int pass = 0; pass < 3; ++pass) {
      std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> kinds;
      for (const ui::Control* c : f().Controls()) {
        const bool on_view = std::any_of(std::begin(roots), std::end(roots),
                                         [&](const ui::Control* r) { return Within(*c, *r); });
        if (c == &box || !on_view || !c->ShownInWindow() || !c->TakesInput() || !Clickable(*c) ||
            clicked.count(KindOf(*c)) || (c->kind() == ui::Kind::kCommandButton) != (pass == 2))
          continue;
        auto it = std::find_if(kinds.begin(), kinds.end(),
                               [&](const auto& k) { return k.first == KindOf(*c); });
        if (it == kinds.end()) it = kinds.insert(kinds.end(), {KindOf(*c), {}});
        it->second.emplace_back(c->Name(), c->Index());
      }
      // One element of each kind: the first that a click reaches.
      for (const auto& [kind, elements] : kinds) {
        for (const auto& [name, index] : elements) {
          if (!ClickAndCheckFocus(mode, box, name, index, window)) continue;
          clicked.insert(kind);
          break;
        }
        if (app().state.mode.ModeIndex != mode) return;
      }
    }
    CheckScreen();  // what the clicks opened (a hint panel) is on the screen too
    if (!box.ShownInWindow()) return;
    bool arrived = false;
    std::function<void(int&)> before = box.OnKeyPress;
    box.OnKeyPress = [&](int& key) {
      arrived = true;
      if (before) before(key);
    };
    run->Type(Qt::Key_A, "a");
    box.OnKeyPress = before;
    if (!arrived) Found("a letter typed does not arrive in " + NameOf(box));
    // The hint key opens the hint panel beside the box, not over it.
    if (mode == 4 || mode == 9 || mode == 11) {
      run->Type(Qt::Key_F2, QString());
      run->Advance(300);
      if (app().state.mode.ModeIndex != mode || !box.ShownInWindow()) return;
      CheckScreen();
      CheckFocus(box, "the hint key F2", window);
    }
  }
  // The keyboard is with `box` after `what`.
  void CheckFocus(const ui::Control& box, const std::string& what, QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* want = run->host.WidgetOf(box);
    if (focus == want || (want && want->isAncestorOf(focus))) return;
    MapWidgets(f());
    const ui::Control* with = focus ? ControlAt(focus, window) : nullptr;
    Found("after " + what + " the keyboard is with " +
          (with    ? NameOf(*with)
           : focus ? std::string("the window")
                   : std::string("nothing")) +
          ", not with " + NameOf(box));
  }
  // A click on element `index` of `name`, when it can be clicked (false:
  // it cannot); the keyboard must then be with `box`.
  bool ClickAndCheckFocus(int mode, ui::Control& box, const std::string& name, int index,
                          QWidget* window) {
    ui::Control* c = f().Find(name, index);
    if (!c || !c->ShownInWindow() || !c->TakesInput()) return false;
    MapWidgets(f());
    const std::optional<QPoint> at = Reachable(*c, window);
    if (!at) return false;
    std::set<ui::Form*> before;
    for (ui::Form* form : run->desktop.Forms())
      if (form->Visible()) before.insert(form);
    std::set<const ui::Control*> shown;
    for (const ui::Control* k : f().Controls())
      if (k->ShownInWindow()) shown.insert(k);
    Click(*at);
    // What the click showed on the view is on the screen (the next click
    // may hide it again).
    MapWidgets(f());
    for (const ui::Control* k : f().Controls())
      if (!shown.count(k) && k->ShownInWindow()) CheckControl(*k, window);
    // A window the click opened (the phonetics chart from a phonetic
    // line) has the keyboard while it is open; closed again, the main
    // window gives it back to the box.
    bool opened = false;
    for (ui::Form* form : run->desktop.Forms()) {
      if (!form->Visible() || before.count(form)) continue;
      form->Hide();
      opened = true;
    }
    if (opened) Activate();
    if (app().state.mode.ModeIndex != mode && !Open(mode)) return true;
    if (!box.ShownInWindow()) return true;  // the sentence was completed
    CheckFocus(box, "a click on " + NameOf(*c), window);
    return true;
  }
  // A left click at a point of the main window, and time for what it
  // started.
  void Click(QPoint at) {
    run->ClickAt(f(), at);
    run->Advance(300);
  }

  // An exception the tour no longer meets is taken off its list: those of
  // the main window (`main`) or those of the other windows.
  void ExpectEveryExceptionMet(bool main) const {
    for (const composed_check::LiesOver& l : composed_check::DeliberateOverlays()) {
      if (!l.toured || (std::string(l.form) == "Form1") != main) continue;
      EXPECT_TRUE(used.count(&l)) << l.form << ": " << (l.under ? l.under : "any control")
                                  << " under " << (l.over ? l.over : "any control")
                                  << " is not met any more (" << l.why << ")";
    }
    for (const auto& [name, why] : kOutOfSight) {
      if ((name.rfind("Form1 ", 0) == 0) != main) continue;
      EXPECT_TRUE(used_out.count(name)) << name << " is not met any more (" << why << ")";
    }
  }

  test_support::TempFolder tmp;
  std::unique_ptr<host_test::HostProgram> run;
  ui::ElementReport missing_before;
  std::map<std::string, std::vector<std::string>> findings;
  std::string stop = "start-up", size;
  bool stop_found = false;
  std::unordered_map<const QWidget*, const ui::Control*> widgets;  // of the window checked
  // The exceptions the tour met.
  std::set<const composed_check::LiesOver*> used;
  std::set<std::string> used_out;
};

// Every study view of the textbook at three sizes, then the video course's
// sentence study (with the preview over the tree) and video mode on both
// engines.
TEST_F(ProgramTour, EveryViewShowsWhatTheModelShowsAndKeepsTheKeyboard) {
  app().form2().Item("BackColorSet", 2).RaiseClick();  // 护眼色（标准）
  run->Advance(500);
  for (const WindowSize& s : kSizes) {
    UseSize(s);
    for (int mode : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 12}) Visit("textbook", mode);
    // The dictations' test rows.
    for (int mode : {4, 11}) {
      ASSERT_TRUE(Open(mode));
      app().form2().Item(mode == 4 ? "PenStudySet" : "BackTestSet", 1).RaiseClick();
      Visit("textbook, in the test", mode);
      app().form2().Item(mode == 4 ? "PenStudySet" : "BackTestSet", 0).RaiseClick();
    }
  }
  if (app().state.mode.ModeIndex == 12) app().layout.MiniExit_Click();
  app().form2().Item("MoreLesson").RaiseClick();
  run->Advance(3000);
  ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
  for (const char* engine : {"2", "1"}) {
    app().playback.SwitchEngine(engine);
    run->Advance(1000);
    for (const WindowSize& s : kSizes) {
      UseSize(s);
      for (int mode : {2, 5})
        Visit(std::string("video course, ") + (*engine == '1' ? "backup" : "default") + " engine",
              mode);
    }
  }
  EXPECT_TRUE(findings.empty()) << findings.size() << " faults on the screen:" << Report();
  ExpectEveryExceptionMet(true);
}

// Every tool window the program shows from the main window: shown for its
// owner, and still above it after a click on the owner.
TEST_F(ProgramTour, EveryToolWindowStaysAboveItsOwner) {
  app::App& a = app();
  const struct {
    const char* name;
    std::function<void()> open;
  } windows[] = {
      {"the phonetics chart", [&] { a.help.ShowPhoneticsChart(); }},
      {"the grammar", [&] { a.help.ShowGrammar(); }},
      {"the document viewer", [&] { a.help.DownLoadLesson_Click(); }},
      {"the volume window", [&] { a.playback.ShowVolumeWindow(); }},
      {"the English voice's settings", [&] { a.english.ShowSettings(); }},
      {"the Chinese voice's settings", [&] { a.chinese.ShowSettings(); }},
      {"the word tip", [&] { a.lookup.LookUpTip("book"); }},
      {"the sentence editor", [&] { a.editors.ShowForm6(); }},
      {"the add-sentence window", [&] { a.editors.ShowAddSentenceWindow(); }},
      {"the sentence split", [&] { a.editors.ShowForm12(); }},
      {"the sentence merge", [&] { a.editors.ShowForm13(); }},
      {"the batch import", [&] { a.authoring.ShowForm10(); }},
      {"the course naming", [&] { a.authoring.ShowForm14(); }},
      {"the timing window", [&] { a.timing.Show(); }},
      {"the courseware window", [&] { a.video.ShowForm18(); }},
  };
  for (const auto& w : windows) {
    stop = w.name;
    std::set<const ui::Form*> before;
    for (const ui::Form* form : run->desktop.Forms())
      if (form->Visible()) before.insert(form);
    w.open();
    run->Advance(300);
    std::vector<ui::Form*> shown;
    for (ui::Form* form : run->desktop.Forms())
      if (form->Visible() && form->Loaded() && !before.count(form)) shown.push_back(form);
    if (shown.empty()) {
      Found(std::string(w.name) + " shows no window");
      EndStop();
      continue;
    }
    CheckScreen(shown);
    CheckKeptAboveThroughOwnerClicks(shown);
    CheckScreen(shown);
    EndStop();
    // The desktop's close is the window's own close button, which may
    // close the window for good: one gone is no longer among the forms.
    auto there = [&](const ui::Form* form) {
      const auto& forms = run->desktop.Forms();
      return std::find(forms.begin(), forms.end(), form) != forms.end();
    };
    for (ui::Form* form : shown) {
      if (there(form) && form->Visible()) form->RequestClose();
      if (there(form) && form->Loaded() && form->Visible()) form->Hide();
    }
    run->Advance(300);
  }
  EXPECT_TRUE(findings.empty()) << findings.size() << " faults on the screen:" << Report();
  ExpectEveryExceptionMet(false);
}

// The windows made hidden at the start get their native windows only when
// they are shown, the player window aside (its video is drawn into a native
// window of its own): the subtitles come with the video view, above their
// owner.
TEST_F(ProgramTour, AWindowHiddenAtTheStartGetsItsNativeWindowWhenShown) {
  ASSERT_TRUE(app().video.HasForm15());
  for (ui::Form* form : run->desktop.Forms()) {
    QWidget* w = run->host.WindowOf(*form);
    if (form == &f() || form == app().video.videoForm() || !w) continue;
    EXPECT_FALSE(w->testAttribute(Qt::WA_WState_Created)) << form->Name();
  }
  app().form2().Item("MoreLesson").RaiseClick();
  run->Advance(3000);
  ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
  stop = "the video view";
  ASSERT_TRUE(Open(5));
  ui::Form& subtitles = app().video.form15();
  ASSERT_TRUE(run->host.WindowOf(subtitles)->isVisible());
  CheckScreen({&subtitles});
  CheckKeptAboveThroughOwnerClicks({&subtitles});
  EXPECT_TRUE(findings.empty()) << findings.size() << " faults on the screen:" << Report();
}

}  // namespace
}  // namespace program_tour
