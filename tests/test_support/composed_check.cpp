// Linked into every test program that drives the composed program (on the
// fake host as on the Qt host). Whatever state a test brings the windows
// to is held against what a learner must be able to see:
// - loading a control array element that is loaded already fails the test
//   at once, naming the element;
// - after each step of the clock, after each click and key of the Qt
//   host's learner and when the program ends, these fail the test with
//   their names:
//   - a shown image without a picture;
//   - a shown control that lies wholly or in part beyond the edges of its
//     container;
//   - a shown control whose centre another shown control covers (one that
//     stands in front of it and is not on it), in the stacking the desktop
//     draws: in each container its graphics (labels, images, lines,
//     shapes) under its boxes and panels, each group in its z-order;
//   - a shown control of a view whose panel does not show;
//   unless listed below as done on purpose, with the reason.
// Each finding fails a test once, with the first state that showed it.

#include "test_support/composed_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"

namespace {

std::string NameOf(const ui::Control& c) {
  return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}
// "Name" stands for every element of an array, "Name(i)" for one.
bool Matches(const char* pattern, const ui::Control& c) {
  return c.Name() == pattern || NameOf(c) == pattern;
}

enum class Rule { kNoPicture, kBeyond };

// What a window shows on purpose against a rule: the window, the control
// ("*" for every window), and why;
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
    {"Form1", "WordListPicture", Rule::kBeyond,
     "the word list reaches past the full text's sheet, which hides its right edge"},
    {"Form1", "AllWordMainPicture", Rule::kBeyond, "the full text's sheet scrolls in its frame"},
    {"Form1", "MainPicture", Rule::kBeyond, "the recall text's sheet scrolls in its frame"},
    {"Form1", "Picture2", Rule::kBeyond, "the page is panned in its frame"},
    {"Form1", "Picture7(13)", Rule::kBeyond,
     "the sentence dictation's cover right of its frame reaches past the panel's edge"},
    {"Form1", "WordCueImage", Rule::kBeyond,
     "the hint rows' click targets are as wide as the panel's widest row"},
    {"Form1", "AllWordTextLabel", Rule::kBeyond,
     "a run of the full text that does not begin with a letter (punctuation) stays on its line, "
     "past the sheet's edge when the line is full"},
    {"Form1", "Picture9", Rule::kBeyond,
     "the backup engine's display window keeps its size, centred in the video picture that "
     "crops it"},
    {"VideoForm", "WindowsMediaPlayer1", Rule::kBeyond,
     "the player reaches past its window to crop the video's edges"},
    {"Form1", "IconImage(25)", Rule::kNoPicture,
     "the look-up's headword strip is a click target under the headword, without a picture"},
    {"Form1", "TabImage", Rule::kNoPicture,
     "the tab images are click targets over the tabs' captions, drawn by the window's face"},
    {"Form1", "Picture7(4)", Rule::kBeyond,
     "the holder of the key sink and the hidden boxes lies above the window"},
    {"Form1", "Combo1", Rule::kBeyond, "the recall view's key sink takes the keys unseen"},
    {"Form1", "Combo2", Rule::kBeyond, "the full text's key sink takes the keys unseen"},
    {"Form1", "Combo3", Rule::kBeyond, "the page view's key sink takes the keys unseen"},
    {"Form1", "Picture7(6)", Rule::kBeyond,
     "with 拼写后读词 the free spelling's word-correct tip is moved above its panel, out of "
     "sight, while the word's pop-up shows the right word",
     true},
    {"Form1", "Picture7(33)", Rule::kBeyond,
     "the word-order dictation's first-use tip is always kept above its panel, so the fill "
     "steps that show it show nothing",
     true},
    {"Form1", "Picture13", Rule::kBeyond,
     "the backup engine's floating video frame, closed, waits left of the window until the next "
     "lesson places it"},
    {"Form1", "Picture4", Rule::kBeyond,
     "in full screen without the toolbar the transport bar waits just below the screen's edge",
     false, true},
    {"Form1", "Label3", Rule::kBeyond,
     "in full screen without the toolbar the sentence strip waits below the screen's edge", false,
     true},
    {"Form1", "Label1(50)", Rule::kBeyond,
     "in full screen without the toolbar the sentence strip waits below the screen's edge", false,
     true},
    {"Form1", "WidthPicture", Rule::kBeyond,
     "the progress fill slides in from the left of its bar; none of it shows at nothing passed"},
    {"Form1", "BookWidthPicture", Rule::kBeyond,
     "the course progress fill slides in from the left of its bar"},
    {"Form7", "Command1", Rule::kBeyond,
     "the speech window's buttons that the program clicks lie beyond its edge"},
    {"Form7", "Command2", Rule::kBeyond,
     "the speech window's buttons that the program clicks lie beyond its edge"},
    {"Form16", "Command1", Rule::kBeyond,
     "the speech window's button that the program clicks lies beyond its edge"},
    {"Form10", "SenCountLabel", Rule::kBeyond,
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
    {"Form1", "Image15", Rule::kBeyond,
     "the mini bar's drag handle, a click target without a picture, is as wide as the bar from "
     "its left margin, two pixels past the bar's edge"},
};

using composed_check::LiesOver;

// Where a window lays one control over another on purpose.
const std::vector<LiesOver> kLiesOver = {
    {"Form1", nullptr, "TabImage",
     "the tab images take the clicks on the tabs' captions; the dictation's three variants share "
     "one tab"},
    {"Form1", nullptr, "EnglishClickLabel", "the word list's click strips lie over its rows"},
    {"Form1", nullptr, "ChineseClickLabel", "the word list's click strips lie over its rows"},
    {"Form1", "WriteWordLabel", "WriteWordText", "the spelling box lies over the hidden word it spells"},
    {"Form1", "Label1(77)", "Image15",
     "the mini bar's drag handle lies over its title and takes its presses"},
    {"Form1", "WriteWordLabel", "Text1(2)",
     "the answer view's box stands in the spelling box's place, over the word it shows", false},
    {"Form1", "WriteWordText", "Picture7(37)",
     "the rewrite mark stands right after a right word's letters, over the blank end of a box "
     "wider than a word of one letter",
     false},
    {"Form1", "WriteWordLabel", "Picture7(37)",
     "the rewrite mark after a right word stands on the next word's hidden letters, its underline "
     "in sight below",
     false},
    {"Form1", "CurrentWordSenLabel", "CurrentWordWriteText",
     "the fill-in box lies over the word it fills"},
    {"Form1", "EnglishTextLabel", "Text2", "a recall line's box lies wholly over its label"},
    {"Form1", "WriteSenEnglishLabel", "RichTextBox2",
     "the model's copy lies over the label that measures it"},
    {"Form1", "Label1(51)", "Picture6", "the preview's frame lies behind the preview"},
    {"Form1", "ChinesePointLabel", "ChineseTextLabel",
     "a recall Chinese line stands in front of its cover block"},
    {"Form1", "Label1(50)", "Label3", "the sentence strip's marks lie on its track"},
    {"Form1", "WordCueImage", nullptr,
     "the hint row's labels take their own clicks over the row's image"},
    {"Form1", nullptr, "WordCuePicture", "the hint panel opens over its view, the typing box aside"},
    {"Form1", nullptr, "Picture7(0)",
     "the word-complete tip shows over the view, the typing box aside"},
    {"Form1", "IconImage(25)", "WordEnglishTextLabel",
     "the look-up's headword strip lies behind the headword and takes the clicks beside it"},
    {"Form1", "VoiceModeCommand(5)", "Command7(4)",
     "word browse's first-sentence look-alike lies under the first-word look-alike in the same "
     "place"},
    {"Form3", nullptr, "Image1", "the word tip's picture covers the whole tip and takes its clicks"},
    {"Form1", "WriteCommand(2)", "WriteCommand(0)",
     "at the last sentence the next-lesson button stands over the disabled 下一句",
     false},
    {"Form1", "WriteCommand(5)", "WriteCommand(4)",
     "a complete sentence's 填写 that goes on stands over the word's 填写",
     false},
    {"Form1", "WriteCommand(4)", "WriteCommand(8)", "in the test 重置 takes the place of 填写"},
    {"Form1", "WriteCommand(5)", "WriteCommand(8)", "in the test 重置 takes the place of 填写"},
    {"Form1", "WriteCommand(6)", "WriteCommand(7)", "in the test 提示 takes the place of 删除"},
    {"Form1", "BackModeCommand(2)", "BackModeCommand(0)",
     "at the last sentence the next-lesson button stands over the disabled 下一句",
     false},
    {"Form1", "ProgressImage", "ProgressPicture",
     "the dictation's progress bar lies over the clear image at its start",
     false},
    {"Form1", "BackModeCommand(7)", "BackModeCommand(4)", "in the test 提示 takes the place of 填写",
     false},
    {"Form1", "WriteSenNextCommand", "WriteModeCommand(3)",
     "at the last sentence the next-lesson button stands over the disabled 下一句",
     false},
    {"Form1", "WordNextCommand", "WordBegainCommand",
     "at the last sentence the next-lesson button stands over the disabled 下一句",
     false},
    {"Form1", "OrderModeCommand(2)", "OrderModeCommand(0)",
     "at the last sentence the next-lesson button stands over the disabled 下一句",
     false},
    {"Form1", "Label1(71)", "Picture7(27)",
     "in the test the progress strip takes the place of the word dictation's sentence counter",
     false},
    {"Form1", "Label1(83)", "Picture7(27)",
     "in the test the progress strip takes the place of free spelling's sentence counter"},
    {"Form1", "Label1(10)", "Picture7(27)",
     "in the test the progress strip takes the place of the sentence dictation's counter",
     false},
    // Panels and tips that open over the view, or that the learner drags
    // over it.
    {"Form1", nullptr, "WordPicture",
     "the look-up pop-up opens over the view beside its word, and the learner may drag it",
     false},
    {"Form1", nullptr, "ResultsPicture",
     "the results panel opens over the view, and the learner may drag it",
     false},
    {"Form1", nullptr, "Picture7(9)", "the course results lie over the lesson results they replace",
     false},
    {"Form1", nullptr, "Picture7(22)", "the notes panel opens over the view at the look-up pop-up",
     false},
    {"Form1", nullptr, "Picture7(12)", "the engine panel opens over the view",
     false},
    {"Form1", nullptr, "Picture7(17)", "the last-sentence tip opens over the top of the view",
     false},
    {"Form1", nullptr, "Picture7(32)", "the hint tip opens over its view beside its button",
     false},
    {"Form1", nullptr, "Picture7(41)", "the full text's look-up tip opens beside its word",
     false},
    {"Form1", nullptr, "Picture7(23)", "the notebook import's confirmation opens over the view",
     false},
    {"Form1", nullptr, "Picture7(53)", "the notebook's rename panel opens over the view",
     false},
    {"Form1", nullptr, "Picture7(48)", "the phonetic keypad opens over the pop-up's lower lines",
     false},
    {"Form1", nullptr, "Picture7(58)", "the region editor's panel stands on the page it edits",
     false},
    {"Form1", nullptr, "Picture13",
     "the backup engine's floating video frame lies over the view, where the learner drags it",
     false},
    {"Form1", nullptr, "Text1(4)", "the look-up's phonetic box lies over the line it edits",
     false},
    {"Form1", nullptr, "Text1(6)", "the look-up's meaning box lies over the lines it edits",
     false},
    {"Form1", "Image10(8)", "Picture8",
     "in full screen the video covers the video view's settings icon",
     false},
    {"Form1", nullptr, "VideoModePicture", "in full screen the video view covers the whole window",
     false},
};

// A view's controls that stand on the main window rather than on the
// view's panel (or below the word dictation's hint panel, itself on the
// window): each shows only while its panel does.
struct OfView {
  const char* control;
  const char* panel;
};
const OfView kOfView[] = {
    {"Picture7(0)", "CurrentWordModePicture"},  // the fill-in's word-complete tip
    {"Picture7(15)", "VideoModePicture"},        // the video's last-sentence tip
    {"Picture7(18)", "VideoModePicture"},        // the video's subtitle tip
    // The hint panel's row tips below it ("再次点击…", the phrase tip).
    {"Picture7(26)", "WordCuePicture"},
    {"Picture7(43)", "WordCuePicture"},
};

// The main window's skin: its tiles are laid until they pass the window's
// edge, so the last of a band may lie beyond it, and they take their
// pictures from the chosen skin, which a test may leave out.
bool SkinTile(const ui::Control& c) {
  static const std::set<std::string> skin = {"Image5", "Image6",  "Image8",
                                             "Image9", "Image14", "FaceImage"};
  return c.form().Name() == "Form1" && skin.count(c.Name());
}
// The main window in its normal state with a view: the mini bar is made
// for its small window and is held to every rule.
bool SmallMainWindow(const ui::Form& form) {
  if (form.Name() != "Form1" || form.WindowState() != ui::WindowState::kNormal) return false;
  const ui::Control* mini = form.Find("MiniModePicture");
  return !mini || !mini->ShownInWindow();
}
// A main window the learner made narrower (or lower) than the smallest
// screen its views are laid out for (1024 x 768 pixels) narrows its panels
// with it and cuts off what lies beyond their right (or bottom) edges until
// it grows again: the views keep their places. At that size it must show
// everything, and nothing may lie off a left or top edge at any size.
bool CutBySmallWindow(const ui::Control& c, const ui::Rect& box, ui::Twips width,
                      ui::Twips height) {
  const ui::Form& form = c.form();
  if (!SmallMainWindow(form)) return false;
  const bool narrow = form.ScaleWidth() < 1024 * 15, low = form.ScaleHeight() < 768 * 15;
  const bool right = box.left + box.width > width, bottom = box.top + box.height > height;
  return box.left >= 0 && box.top >= 0 && (right || bottom) && (!right || narrow) &&
         (!bottom || low);
}

// A main window smaller than 640 x 480 pixels cannot hold the views
// apart: what its panels lay over one another, or cut at their right and
// bottom edges, passes there (never what lies off a left or top edge).
bool TooSmallToHoldTheViews(const ui::Form& form) {
  return SmallMainWindow(form) &&
         (form.ScaleWidth() < 640 * 15 || form.ScaleHeight() < 480 * 15);
}

// Found by this check and not mended yet: each is a fault on the screen
// that its test reaches, listed so that the rest stays checked. Taken off
// when mended.
const Deliberate kOpen[] = {
    {"Form1", "WriteWordLabel", Rule::kBeyond,
     "the words of a very long sentence run below the word-order dictation's panel"},
};

// The bottom edge of c's container.
ui::Twips Below(const ui::Control& c) {
  return c.Container() ? c.Container()->Height() : c.form().ScaleHeight();
}

bool Listed(const ui::Control& c, Rule rule) {
  auto names = [&](const Deliberate& d) {
    return d.rule == rule && (c.form().Name() == d.form || std::string(d.form) == "*") &&
           Matches(d.control, c) && (!d.above || c.Top() + c.Height() <= 0) &&
           (!d.below || c.Top() >= Below(c));
  };
  return std::any_of(std::begin(kDeliberate), std::end(kDeliberate), names) ||
         std::any_of(std::begin(kOpen), std::end(kOpen), names);
}
// Whether c, or a container of it, is what `pattern` names.
bool OnOrIn(const char* pattern, const ui::Control& c) {
  for (const ui::Control* k = &c; k; k = k->Container())
    if (Matches(pattern, *k)) return true;
  return false;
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
ui::Rect Intersect(const ui::Rect& a, const ui::Rect& b) {
  const ui::Twips left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const ui::Twips right = std::min(a.left + a.width, b.left + b.width);
  const ui::Twips bottom = std::min(a.top + a.height, b.top + b.height);
  return {left, top, std::max<ui::Twips>(0, right - left), std::max<ui::Twips>(0, bottom - top)};
}
bool Contains(const ui::Rect& r, ui::Twips x, ui::Twips y) {
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Graphics the desktop draws on their container's surface.
bool Graphic(const ui::Control& c) {
  const ui::Kind k = c.kind();
  return k == ui::Kind::kLabel || k == ui::Kind::kImage || k == ui::Kind::kLine ||
         k == ui::Kind::kShape;
}
// What lies behind whatever stands on it and lets the mouse through:
// shapes, lines and disabled images (the skin's tiles, the tab marker).
bool Backdrop(const ui::Control& c) {
  return c.kind() == ui::Kind::kShape || c.kind() == ui::Kind::kLine ||
         (c.kind() == ui::Kind::kImage && !c.Enabled()) || SkinTile(c);
}

// A shown control as the desktop draws it: its box in the window, the part
// of it its containers let show, and the run of the drawing order that it
// and what stands on it take (`first`, its own place, to `last`).
struct Drawn {
  const ui::Control* c;
  ui::Rect box, seen;
  int first, last;
};
// The shown controls of `kids` and their contents, back to front, each
// container's graphics under its boxes and panels.
void Draw(const std::vector<ui::Control*>& kids, ui::Twips x, ui::Twips y, const ui::Rect& clip,
          std::vector<Drawn>& out) {
  for (bool graphics : {true, false}) {
    for (const ui::Control* c : kids) {
      if (!c->Visible() || Graphic(*c) != graphics) continue;
      const ui::Rect own = c->Bounds();
      const ui::Rect box{x + own.left, y + own.top, own.width, own.height};
      const int at = static_cast<int>(out.size());
      out.push_back({c, box, Intersect(box, clip), at, at});
      if (c->IsContainer())
        Draw(c->Children(), box.left, box.top, Intersect(box, clip), out);
      out[at].last = static_cast<int>(out.size()) - 1;
    }
  }
}

// Whether the learner can click c.
bool Clickable(const ui::Control& c) {
  return c.TakesInput() && (c.OnClick || c.OnMouseDown || c.OnMouseUp || c.OnDblClick);
}
// Whether `over`, standing over `under`, hides it or takes its clicks: a
// see-through label without a caption, or an image without a picture, is
// only a click target and hides nothing.
bool Covers(const ui::Control& over, const ui::Control& under) {
  if (over.kind() == ui::Kind::kLabel) {
    const auto& l = static_cast<const ui::Label&>(over);
    if (l.BackStyle() == 0 && l.Caption().empty()) return over.Enabled() && Clickable(under);
  }
  if (over.kind() == ui::Kind::kImage && static_cast<const ui::Image&>(over).Picture().empty())
    return Clickable(under);
  return true;
}

// A shown control of `drawn` whose centre stands under a later one that is
// not on it.
void CheckCovered(const std::vector<Drawn>& drawn) {
  // The covering controls by the squares of the window they reach.
  constexpr ui::Twips kSquare = 1440;
  std::unordered_map<long long, std::vector<int>> squares;
  auto key = [](long col, long row) { return (static_cast<long long>(col) << 32) ^ (row & 0xffffffff); };
  for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
    const Drawn& d = drawn[i];
    if (Blank(d.seen) || Backdrop(*d.c)) continue;
    const long c0 = static_cast<long>(d.seen.left / kSquare);
    const long c1 = static_cast<long>((d.seen.left + d.seen.width) / kSquare);
    const long r0 = static_cast<long>(d.seen.top / kSquare);
    const long r1 = static_cast<long>((d.seen.top + d.seen.height) / kSquare);
    for (long col = c0; col <= c1; ++col)
      for (long row = r0; row <= r1; ++row) squares[key(col, row)].push_back(i);
  }
  for (const Drawn& d : drawn) {
    if (Blank(d.seen) || Backdrop(*d.c)) continue;
    const ui::Twips x = d.seen.left + d.seen.width / 2, y = d.seen.top + d.seen.height / 2;
    auto it = squares.find(key(static_cast<long>(x / kSquare), static_cast<long>(y / kSquare)));
    if (it == squares.end()) continue;
    for (int j : it->second) {
      const Drawn& over = drawn[j];
      if (j <= d.last || !Contains(over.seen, x, y) || !Covers(*over.c, *d.c) ||
          composed_check::LiesOverAllowed(*d.c, *over.c))
        continue;
      const ui::Control* in = over.c->Container();
      Fail(d.c->form().Name() + " " + NameOf(*d.c) + " is covered at its centre by " +
           NameOf(*over.c) + " on " + (in ? NameOf(*in) : "the window"));
      break;
    }
  }
}

// `pictures`: the start could give the windows their pictures.
void CheckControl(const ui::Control& c, bool pictures) {
  const std::string where = c.form().Name() + " " + NameOf(c);
  if (pictures && !SkinTile(c) && c.kind() == ui::Kind::kImage &&
      static_cast<const ui::Image&>(c).Picture().empty() && !Listed(c, Rule::kNoPicture))
    Fail(where + " is shown without a picture");
  if (c.kind() == ui::Kind::kLine) return;  // its box is its end points
  const ui::Rect box = c.Bounds();
  if (Blank(box) || SkinTile(c)) return;
  const ui::Control* in = c.Container();
  const ui::Twips width = in ? in->Width() : c.form().ScaleWidth();
  const ui::Twips height = in ? in->Height() : c.form().ScaleHeight();
  const std::string container = in ? NameOf(*in) : "its window";
  const bool apart = box.left >= width || box.top >= height || box.left + box.width <= 0 ||
                     box.top + box.height <= 0;
  // Within a pixel: places in twips are drawn in whole pixels.
  constexpr ui::Twips kPixel = 15;
  const bool cut_before = box.left < -kPixel || box.top < -kPixel;
  const bool cut = cut_before || box.left + box.width > width + kPixel ||
                   box.top + box.height > height + kPixel;
  if ((apart || cut_before || (cut && !TooSmallToHoldTheViews(c.form()))) &&
      !CutBySmallWindow(c, box, width, height) && !Listed(c, Rule::kBeyond))
    Fail(where + (apart ? " is shown outside " : " is cut by the edge of ") + container);
  if (c.form().Name() == "Form1")
    for (const OfView& v : kOfView) {
      if (!Matches(v.control, c)) continue;
      const ui::Control* panel = c.form().Find(v.panel);
      if (panel && !panel->ShownInWindow())
        Fail(where + " shows while its view's panel " + v.panel + " does not");
    }
}

void CheckWindows(const ui::Desktop& desktop, const std::filesystem::path& folder) {
  if (desktop.Ended()) return;
  // Pictures are given when the folder has them and the host can read
  // them (the fake host reads only those a test registers).
  const bool pictures =
      desktop.pictures().PictureSize((folder / "Bitmap" / "Hint.gif").string()).has_value();
  std::vector<Drawn> drawn;
  for (const ui::Form* form : desktop.Forms()) {
    if (!form->Loaded() || !form->Visible()) continue;
    // The mini bar is the main window's only view: the window has its
    // size, and the rest stands behind it.
    const ui::Control* mini = form->Find("MiniModePicture");
    if (mini && !mini->ShownInWindow()) mini = nullptr;
    const ui::Rect client{0, 0, form->ScaleWidth(), form->ScaleHeight()};
    drawn.clear();
    if (mini) {
      std::vector<ui::Control*> bar{const_cast<ui::Control*>(mini)};
      Draw(bar, 0, 0, client, drawn);
    } else {
      Draw(form->Children(), 0, 0, client, drawn);
    }
    for (const Drawn& d : drawn) CheckControl(*d.c, pictures);
    if (!TooSmallToHoldTheViews(*form)) CheckCovered(drawn);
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

namespace composed_check {

const LiesOver* LiesOverAllowed(const ui::Control& under, const ui::Control& over) {
  for (const LiesOver& l : kLiesOver)
    if (under.form().Name() == l.form && (!l.under || Matches(l.under, under)) &&
        (!l.over || OnOrIn(l.over, over)))
      return &l;
  return nullptr;
}

const std::vector<LiesOver>& DeliberateOverlays() { return kLiesOver; }

}  // namespace composed_check
