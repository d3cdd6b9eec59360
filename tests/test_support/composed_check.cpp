// Linked into every test program that drives the composed program (on the
// fake host as on the Qt host). Whatever state a test brings the windows
// to is held against what a learner must be able to see:
// - loading a control array element that is loaded already fails the test
//   at once, naming the element;
// - after each step of the clock, after each click and key of the Qt
//   host's learner and when the program ends, a shown image without a
//   picture, and a shown control that lies wholly outside the visible area
//   of its container, fail the test with their names,
//   unless listed below as done on purpose, with the reason.
// Each finding fails a test once, with the first state that showed it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "ui/controls.h"
#include "ui/form.h"

namespace {

std::string NameOf(const ui::Control& c) {
  return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}

enum class Rule { kNoPicture, kOutside };

// What a window shows on purpose against a rule: the window, the control
// ("Name" for every element of an array, "Name(i)" for one; "*" for every
// window), and why;
// `above` only while it is moved above its container, `below` only while
// it is moved to its container's bottom edge or below.
struct Deliberate {
  const char* form;
  const char* control;
  Rule rule;
  const char* why;
  bool above = false;
  bool below = false;
};
const Deliberate kDeliberate[] = {
    {"Form1", "IconImage(25)", Rule::kNoPicture,
     "the look-up's headword strip is a click target under the headword, without a picture"},
    {"Form1", "TabImage", Rule::kNoPicture,
     "the tab images are click targets over the tabs' captions, drawn by the window's face"},
    {"Form1", "Picture7(4)", Rule::kOutside,
     "the holder of the key sink and the hidden boxes lies above the window"},
    {"Form1", "Combo1", Rule::kOutside, "the recall view's key sink takes the keys unseen"},
    {"Form1", "Combo2", Rule::kOutside, "the full text's key sink takes the keys unseen"},
    {"Form1", "Combo3", Rule::kOutside, "the page view's key sink takes the keys unseen"},
    {"Form1", "Picture7(6)", Rule::kOutside,
     "with 拼写后读词 the free spelling's word-correct tip is moved above its panel, out of "
     "sight, while the word's pop-up shows the right word",
     true},
    {"Form1", "Picture7(33)", Rule::kOutside,
     "the word-order dictation's first-use tip is always kept above its panel, so the fill "
     "steps that show it show nothing",
     true},
    {"Form1", "Picture13", Rule::kOutside,
     "the backup engine's floating video frame, closed, waits left of the window until the next "
     "lesson places it"},
    {"Form1", "Picture4", Rule::kOutside,
     "in full screen without the toolbar the transport bar waits just below the screen's edge",
     false, true},
    {"Form1", "Label3", Rule::kOutside,
     "in full screen without the toolbar the sentence strip waits below the screen's edge", false,
     true},
    {"Form1", "Label1(50)", Rule::kOutside,
     "in full screen without the toolbar the sentence strip waits below the screen's edge", false,
     true},
    {"Form1", "WidthPicture", Rule::kOutside,
     "the progress fill slides in from the left of its bar; none of it shows at nothing passed"},
    {"Form1", "BookWidthPicture", Rule::kOutside,
     "the course progress fill slides in from the left of its bar"},
    {"Form7", "Command1", Rule::kOutside,
     "the speech window's buttons that the program clicks lie beyond its edge"},
    {"Form7", "Command2", Rule::kOutside,
     "the speech window's buttons that the program clicks lie beyond its edge"},
    {"Form16", "Command1", Rule::kOutside,
     "the speech window's button that the program clicks lies beyond its edge"},
    {"Form10", "SenCountLabel", Rule::kOutside,
     "the batch import's line count lies below the window"},
    {"Form3", "Image1", Rule::kNoPicture,
     "the word tip's image is a click target over the whole tip, without a picture"},
    {"Form19", "Image1", Rule::kNoPicture,
     "the phonetics chart's cells are click targets over the chart, the window's own picture"},
    {"Form1", "WordCueImage", Rule::kNoPicture,
     "the hint rows' images are click targets over the rows, which draw their own face"},
    {"Form1", "ProgressImage", Rule::kNoPicture,
     "the dictation's progress bar draws its own frame and fill; the image at its start is "
     "left clear"},
    {"Form1", "Image15", Rule::kNoPicture,
     "the mini bar's drag handle is a click target over its title strip"},
};

// The main window's skin: its tiles are laid until they pass the window's
// edge, so the last of a band may lie beyond it, and they take their
// pictures from the chosen skin, which a test may leave out.
bool SkinTile(const ui::Control& c) {
  static const std::set<std::string> skin = {"Image5", "Image6",  "Image8",
                                             "Image9", "Image14", "FaceImage"};
  return c.form().Name() == "Form1" && skin.count(c.Name());
}
// A main window the learner made smaller than the smallest screen its
// views are laid out for (1024 x 768 pixels) narrows its panels with it and
// cuts off what lies beyond their right and bottom edges (`width`, `height`:
// the container's) until it grows again: the views keep their places.
// Maximised, it must show everything, and nothing may lie off a left or
// top edge at any size.
bool CutBySmallWindow(const ui::Control& c, const ui::Rect& box, ui::Twips width,
                      ui::Twips height) {
  const ui::Form& form = c.form();
  const bool small = form.WindowState() == ui::WindowState::kNormal &&
                     (form.ScaleWidth() < 1024 * 15 || form.ScaleHeight() < 768 * 15);
  return form.Name() == "Form1" && small && (box.left >= width || box.top >= height);
}
// Whether c is on `panel`, at any depth.
bool Within(const ui::Control& c, const ui::Control& panel) {
  for (const ui::Control* k = c.Container(); k; k = k->Container())
    if (k == &panel) return true;
  return false;
}

// Found by this check and not mended yet: each is a fault on the screen
// that its test reaches, listed so that the rest stays checked. Taken off
// when mended.
const Deliberate kOpen[] = {
    {"Form1", "WriteWordLabel", Rule::kOutside,
     "the words of a very long sentence run below the word-order dictation's panel"},
    {"Form1", "WordAddImage", Rule::kOutside, "the word list's add icons beyond its panel"},
};

// The bottom edge of c's container.
ui::Twips Below(const ui::Control& c) {
  return c.Container() ? c.Container()->Height() : c.form().ScaleHeight();
}

bool Listed(const ui::Control& c, Rule rule) {
  auto names = [&](const Deliberate& d) {
    return d.rule == rule && (c.form().Name() == d.form || std::string(d.form) == "*") &&
           (c.Name() == d.control || NameOf(c) == d.control) &&
           (!d.above || c.Top() + c.Height() <= 0) && (!d.below || c.Top() >= Below(c));
  };
  return std::any_of(std::begin(kDeliberate), std::end(kDeliberate), names) ||
         std::any_of(std::begin(kOpen), std::end(kOpen), names);
}

// The findings of the running test, each told once.
std::set<std::string>& Told() {
  static std::set<std::string> told;
  return told;
}
void Fail(const std::string& what) {
  if (Told().insert(what).second) ADD_FAILURE() << what;
}

bool Blank(const ui::Rect& r) { return r.width <= 0 || r.height <= 0; }

// `pictures`: the start could give the windows their pictures.
void CheckControl(const ui::Control& c, bool pictures) {
  const std::string where = c.form().Name() + " " + NameOf(c);
  if (pictures && !SkinTile(c) && c.kind() == ui::Kind::kImage &&
      static_cast<const ui::Image&>(c).Picture().empty() && !Listed(c, Rule::kNoPicture))
    Fail(where + " is shown without a picture");
  if (c.kind() == ui::Kind::kLine) return;  // its box is its end points
  const ui::Rect box = c.Bounds();
  if (Blank(box)) return;
  const ui::Control* in = c.Container();
  const ui::Twips width = in ? in->Width() : c.form().ScaleWidth();
  const ui::Twips height = in ? in->Height() : c.form().ScaleHeight();
  const std::string container = in ? NameOf(*in) : "its window";
  const bool apart = box.left >= width || box.top >= height || box.left + box.width <= 0 ||
                     box.top + box.height <= 0;
  if (apart && !SkinTile(c) && !CutBySmallWindow(c, box, width, height) &&
      !Listed(c, Rule::kOutside))
    Fail(where + " is shown outside " + container);
}

void CheckWindows(const ui::Desktop& desktop, const std::filesystem::path& folder) {
  if (desktop.Ended()) return;
  // Pictures are given when the folder has them and the host can read
  // them (the fake host reads only those a test registers).
  const bool pictures =
      desktop.pictures().PictureSize((folder / "Bitmap" / "Hint.gif").string()).has_value();
  for (const ui::Form* form : desktop.Forms()) {
    if (!form->Loaded() || !form->Visible()) continue;
    // The mini bar is the main window's only view: the window has its
    // size, and the rest stands behind it.
    const ui::Control* mini = form->Find("MiniModePicture");
    if (mini && !mini->ShownInWindow()) mini = nullptr;
    for (const ui::Control* c : form->Controls())
      if (c->ShownInWindow() && (!mini || c == mini || Within(*c, *mini)))
        CheckControl(*c, pictures);
  }
}

struct ComposedCheck : ::testing::Environment {
  void SetUp() override {
    ui::SetAlreadyLoadedReport([](const std::string& array, int index) {
      ADD_FAILURE() << array << "(" << index << ") is loaded a second time";
    });
    ui::SetStateCheck(CheckWindows);
  }
  void TearDown() override {
    ui::SetAlreadyLoadedReport({});
    ui::SetStateCheck({});
  }
};

// A new test starts with nothing told.
struct NewTest : ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Told().clear(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ComposedCheck);
[[maybe_unused]] const bool listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new NewTest);
  return true;
}();

}  // namespace
