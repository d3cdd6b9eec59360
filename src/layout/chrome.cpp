// The window's own chrome: it has no system frame, so it is moved by its
// title strip, its title icon and its bare background, resized by three
// grips, and the floating panels inside it are moved by their own
// background. The handlers of the control arrays are bound once for every
// element, loaded now or later, and branch on the index.

#include <array>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "layout/layout.h"
#include "layout/steps.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "video/windows.h"

namespace layout {

using detail::Need;
using detail::Step;

namespace {

// Twips the grips never shrink the window to or below (not scaled).
constexpr double kSmallestSide = 500;

// These are the two edge grips. The corner grip is element 1 of Image9 and is bound separately.
bool IsGrip(int label) { return label == 237 || label == 238; }

// The elements of Picture7 that can be dragged. Press and move both ask here, so the two agree: a
// panel known only to the move would be dragged from the start point of some earlier press.
bool IsFloatingPanel(int index) {
  switch (index) {
    case 20:
    case 22:
    case 23:
    case 46:
    case 49:
    case 53:
      return true;
    default:
      return false;
  }
}

// Runs on mouse moves, so it touches just the panels that are showing. An absent array or element
// is skipped.
void HideWhenShown(ui::ControlArray<ui::PictureBox>* panels, std::initializer_list<int> which) {
  if (!panels) return;
  for (int i : which)
    if (ui::PictureBox* p = panels->Get(i); p && p->Visible()) p->SetVisible(false);
}

}  // namespace

bool Layout::BackupEngine() const { return app_.playback.BackupEngine(); }

// Connects the mouse events to the handlers below; a control or array that is null is left out. A
// drag takes two events: the press stores its point through DragStart, and later moves reach
// WindowDrag or PanelDrag. The grips need no start point, as GripMove adds the pointer's offset to
// the window's size and GripUp finishes the layout. Call it once, after others have set their
// handlers on Form1: those are wrapped and kept, and a second call would wrap the wrappers, so
// that one move would drag the window twice.
void Layout::BindChrome() {
  if (c_.Form1) {
    ui::Form& form = *c_.Form1;
    // Captured by value, because these locals are gone when the events arrive. Either may be
    // empty, hence the tests before the calls.
    ui::Control::MouseHandler down = form.OnMouseDown, move = form.OnMouseMove;
    form.OnMouseDown = [this, down](int button, int shift, ui::Twips x, ui::Twips y) {
      if (down) down(button, shift, x, y);
      DragStart(x, y);
    };
    // What others do on a move over the bare window runs first (the page
    // view's pointer count starts again there).
    form.OnMouseMove = [this, move](int buttons, int shift, ui::Twips x, ui::Twips y) {
      if (move) move(buttons, shift, x, y);
      WindowDrag(buttons, x, y);
      if (app_.state.mode.ModeIndex == 5) HideWhenShown(c_.Picture7, {15, 18});
    };
  }
  if (c_.FaceImage) {
    // Any button stores a start point; WindowDrag then sees to it that the left one alone moves
    // the window.
    c_.FaceImage->On(&ui::Image::OnMouseDown,
                     [this](int, int, int, ui::Twips x, ui::Twips y) { DragStart(x, y); });
    c_.FaceImage->On(&ui::Image::OnMouseMove,
                     [this](int, int buttons, int, ui::Twips x, ui::Twips y) {
                       Step([&] { Need(c_.Form1).SetMousePointer(ui::MousePointer::kArrow); });
                       WindowDrag(buttons, x, y);
                     });
  }
  if (c_.IconImage) {
    c_.IconImage->On(&ui::Image::OnMouseDown,
                     [this](int i, int button, int, ui::Twips x, ui::Twips y) {
                       IconImage_MouseDown(i, button, x, y);
                     });
    c_.IconImage->On(&ui::Image::OnMouseMove,
                     [this](int i, int buttons, int, ui::Twips x, ui::Twips y) {
                       IconImage_MouseMove(i, buttons, x, y);
                     });
    c_.IconImage->On(&ui::Image::OnDblClick, [this](int i) {
      if (i == 20) IconImage20_DblClick();
    });
  }
  if (c_.Image9) {
    // Element 1 is the corner grip, number 0, which changes both width and height.
    c_.Image9->On(&ui::Image::OnMouseMove,
                  [this](int i, int buttons, int, ui::Twips x, ui::Twips y) {
                    if (i == 1) GripMove(0, buttons, x, y);
                  });
    c_.Image9->On(&ui::Image::OnMouseUp, [this](int i, int, int, ui::Twips, ui::Twips) {
      if (i == 1) GripUp(0);
    });
  }
  if (c_.Label1) {
    c_.Label1->On(&ui::Label::OnMouseDown,
                  [this](int i, int button, int, ui::Twips x, ui::Twips y) {
                    Label1_MouseDown(i, button, x, y);
                  });
    c_.Label1->On(&ui::Label::OnMouseMove,
                  [this](int i, int buttons, int, ui::Twips x, ui::Twips y) {
                    Label1_MouseMove(i, buttons, x, y);
                  });
    c_.Label1->On(&ui::Label::OnMouseUp,
                  [this](int i, int, int, ui::Twips, ui::Twips) { Label1_MouseUp(i); });
  }
  if (c_.Picture7) {
    c_.Picture7->On(&ui::PictureBox::OnMouseDown,
                    [this](int i, int button, int, ui::Twips x, ui::Twips y) {
                      Picture7_MouseDown(i, button, x, y);
                    });
    c_.Picture7->On(&ui::PictureBox::OnMouseMove,
                    [this](int i, int buttons, int, ui::Twips x, ui::Twips y) {
                      Picture7_MouseMove(i, buttons, x, y);
                    });
  }
  if (c_.Frame1) {
    c_.Frame1->On(&ui::Frame::OnMouseMove,
                  [this](int i, int, int, ui::Twips, ui::Twips) { Frame1_MouseMove(i); });
  }
  if (c_.Picture4)
    c_.Picture4->OnMouseMove = [this](int, int, ui::Twips, ui::Twips) { Picture4_MouseMove(); };
  // The window buttons: the exit button lights up by its own hover state,
  // which the host sets as the pointer enters it; the others show the arrow.
  for (ui::CommandButton* b : {c_.MaxCommand, c_.MiniCommand, c_.NormalCommand}) {
    if (!b) continue;
    b->OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
      Step([&] { Need(c_.Form1).SetMousePointer(ui::MousePointer::kArrow); });
    };
  }
}

// ---- The window's drags -------------------------------------------------------

void Layout::DragStart(ui::Twips x, ui::Twips y) {
  // Window and panels share this one point, and a new press overwrites the last.
  DragStartX = x;
  DragStartY = y;
}

void Layout::WindowDrag(int buttons, ui::Twips x, ui::Twips y) {
  // An exact comparison: holding a second button along with the left one stops the drag.
  if (buttons != ui::kLeftButton) return;
  // The return for a maximised window leaves just this lambda, so FollowWindow below still runs.
  Step([&] {
    // Only a maximised window stays; any other value is the normal state.
    if (app_.state.display.WindowsMode == "1") return;
    DragTo(Need(c_.Form1), x, y);
    // Comes after DragTo, so that it finds the window at its new place.
    KeepNormalRectangle(true, false);
  });
  // The video and Form15 are windows of their own and have to be moved after the main one.
  FollowWindow();
}

void Layout::FollowWindow() {
  // d multiplies the design offsets: at 1.5, the 30 and 1020 twips used outside modes 5 and 12
  // become 45 and 1530.
  const double d = D();
  const int mode = app_.state.mode.ModeIndex;
  Step([&] {
    const ui::Form& form = Need(c_.Form1);
    if (!BackupEngine()) {
      video::VideoForm* v = app_.video.videoForm();
      // Without a video window there is nothing to line up with, so Form15 stays where it is too.
      if (v == nullptr) return;
      if (mode == 12) {
        v->Hide();
      } else if (mode == 5) {
        v->Move(form.Left() + Need(c_.VideoModePicture).Left() + 75 * d, form.Top() + 1385 * d);
        if (app_.video.HasForm15()) {
          video::Form15& sub = app_.video.form15();
          // Uses the video's new place, so it follows the Move above. The bottoms meet: a video at
          // 2000 with height 3000 puts a Form15 of height 600 at 4400.
          sub.Move(v->Left(), v->Top() + v->Height() - sub.Height());
        }
      } else {
        v->Move(form.Left() + 30 * d, form.Top() + 1020 * d);
      }
      return;
    }
    if (!app_.video.HasForm15()) return;
    video::Form15& sub = app_.video.form15();
    const ui::PictureBox& panel = Need(c_.VideoModePicture);
    const ui::PictureBox& picture = Need(c_.Picture8);
    // Screen coordinates are built by adding up the form, the panel and the picture inside it.
    // Form15 then ends at the picture's lower edge.
    sub.Move(form.Left() + panel.Left() + picture.Left(),
             form.Top() + panel.Top() + picture.Top() + picture.Height() - sub.Height());
  });
}

// ---- The resize grips --------------------------------------------------------

void Layout::GripMove(int grip, int buttons, ui::Twips x, ui::Twips y) {
  // Grip 0 is the corner, 1 changes the width and 2 the height; kPointers is in the same order.
  const bool maximised = app_.state.display.WindowsMode == "1";
  static constexpr std::array<ui::MousePointer, 3> kPointers = {
      ui::MousePointer::kSizeNWSE, ui::MousePointer::kSizeWE, ui::MousePointer::kSizeNS};
  Step([&] {
    // An Image and a Label have no common type for the conditional, so one side is cast to their
    // base class.
    ui::Control& handle = grip == 0 ? static_cast<ui::Control&>(Need(c_.Image9, 1))
                                    : Need(c_.Label1, grip == 1 ? 237 : 238);
    handle.SetMousePointer(maximised ? ui::MousePointer::kDefault : kPointers.at(grip));
  });
  // A maximised window keeps its size: the grips would make the screen's
  // size the normal one.
  if (buttons == 0 || maximised) return;
  // The tiles stay hidden while the size changes; GripUp shows them again once WinMax has run.
  for (auto* tiles : {c_.Image14, c_.Image5})
    if (tiles)
      for (ui::Image& t : *tiles) t.SetVisible(false);
  Step([&] {
    ui::Form& form = Need(c_.Form1);
    // Each side is judged alone, and a step that would reach the limit is dropped, not shortened:
    // at width 600 an x of -150 would give 450, so the width stays 600.
    if (grip != 2 && form.Width() + x > kSmallestSide) form.SetWidth(form.Width() + x);
    if (grip != 1 && form.Height() + y > kSmallestSide) form.SetHeight(form.Height() + y);
  });
}

// The ending is the same for the three grips, so the number is ignored. A maximised window was not
// resized by GripMove and needs none of it.
void Layout::GripUp(int) {
  if (app_.state.display.WindowsMode == "1") return;
  WinMax();
  for (auto* tiles : {c_.Image14, c_.Image5})
    if (tiles)
      for (ui::Image& t : *tiles) t.SetVisible(true);
  Step([&] { KeepNormalRectangle(false, true); });
}

void Layout::IconImage20_DblClick() {
  if (c_.MaxCommand == nullptr) return;
  // The maximise button's visibility stands for the window's state: when it shows, the double
  // click maximises, otherwise it restores.
  if (c_.MaxCommand->Visible())
    MaxCommand_Click();
  else
    NormalCommand_Click();
}

// ---- The arrays' shared handlers -----------------------------------------------

const char* Layout::StarTipText(int index) {
  static const char* const kFirstRows[] = {">=1000分", ">=2000分", ">=3000分", ">=5000分",
                                           ">=10000分"};
  static const char* const kThirdRow[] = {">=10000分", ">=50000分", ">=100000分", ">=500000分",
                                          ">=1000000分"};
  // Two rows of five share these texts, so 39 and 44 give the first, and 46 gives (46 - 39) % 5 =
  // 2, ">=3000分". Other indexes end in an empty string, which IconImage_MouseMove takes as no tip.
  if (index >= 39 && index <= 48) return kFirstRows[(index - 39) % 5];
  if (index >= 49 && index <= 53) return kThirdRow[index - 49];
  return "";
}

void Layout::IconImage_MouseDown(int index, int button, ui::Twips x, ui::Twips y) {
  switch (index) {
    case 20:
      DragStart(x, y);
      break;
    case 17:
      MiniMenu();
      break;
    case 18:
      Step([&] { app_.playback.ShowVolumeWindow(); });
      break;
    case 33:
      Step([&] {
        // If the path does not resolve, the icon keeps the picture it has.
        if (auto path = app_.folder.Resolve("Bitmap\\Read_1.gif"))
          Need(c_.IconImage, 33).SetPicture(path->string());
      });
      break;
    case 34:
    case 35:
    case 36:
      Step([&] {
        ui::Image& icon = Need(c_.IconImage, index);
        icon.Move(icon.Left() + 15, icon.Top() + 15);
      });
      break;
    default:
      break;
  }
  (void)button;
}

void Layout::IconImage_MouseMove(int index, int buttons, ui::Twips x, ui::Twips y) {
  if (index == 20) {
    Step([&] { Need(c_.Form1).SetMousePointer(ui::MousePointer::kArrow); });
    WindowDrag(buttons, x, y);
    return;
  }
  const char* tip = StarTipText(index);
  if (*tip == '\0') return;
  Step([&] {
    const double d = D();
    const ui::Image& star = Need(c_.IconImage, index);
    ui::PictureBox& panel = Need(c_.Picture7, 21);
    ui::Label& text = Need(c_.Label1, 225);
    // The star's top counts from inside the frame, so the frame's own top is added for the panel;
    // it is 0 when the frame is absent.
    const ui::Twips frame_top = c_.Frame1 && c_.Frame1->Exists(2) ? (*c_.Frame1)[2].Top() : 0;
    panel.SetLeft(star.Left() + 150 * d);
    // At d = 1, a star at 400 with height 300 in a frame at 2000 puts the tip at 400 + 300 + 30 +
    // 2000 = 2730.
    panel.SetTop(star.Top() + star.Height() + 30 * d + frame_top);
    panel.SetVisible(true);
    // Set before the width is read below, so that the panel is fitted to this tip and not to the
    // last one.
    text.SetCaption(tip);
    panel.SetWidth(text.Width() + 138 * d);
  });
}

void Layout::Label1_MouseDown(int index, int, ui::Twips x, ui::Twips y) {
  // This label acts as a handle for panel 49: the press is stored here, and Label1_MouseMove
  // passes its moves to PanelDrag with that number.
  if (index == 227) DragStart(x, y);
}

void Layout::Label1_MouseMove(int index, int buttons, ui::Twips x, ui::Twips y) {
  switch (index) {
    case 237:
      GripMove(1, buttons, x, y);
      break;
    case 238:
      GripMove(2, buttons, x, y);
      break;
    case 129:
      Step([&] { Need(c_.Picture7, 16).SetVisible(false); });
      break;
    case 56:
      HideWhenShown(c_.Picture7, {36});
      break;
    case 227:
      PanelDrag(49, buttons, x, y);
      break;
    case 127:
    case 128:
      // The labels of the next-lesson tip: it stays while the pointer rests.
      app_.sentence.KeepLastSentenceTip();
      break;
    default:
      break;
  }
}

void Layout::Label1_MouseUp(int index) {
  if (IsGrip(index)) GripUp(index == 237 ? 1 : 2);
}

void Layout::PanelDrag(int index, int buttons, ui::Twips x, ui::Twips y) {
  if (buttons != ui::kLeftButton) return;
  Step([&] { DragTo(Need(c_.Picture7, index), x, y); });
}

void Layout::Picture7_MouseDown(int index, int button, ui::Twips x, ui::Twips y) {
  // Checked first, so a press on a floating panel starts a drag and opens no menu.
  if (IsFloatingPanel(index)) {
    DragStart(x, y);
    return;
  }
  // Any button on this panel ends in FocusModeInput; the right one opens the "BackSet" menu before
  // that.
  if (index == 3) {
    if (button == ui::kRightButton && c_.Form1)
      Step([&] { app_.form2().Popup(*c_.Form1, "BackSet"); });
    FocusModeInput();
  } else if (index == 55 && button == ui::kRightButton && c_.Form1) {
    Step([&] { app_.form2().Popup(*c_.Form1, "OrderSet"); });
  }
}

void Layout::Picture7_MouseMove(int index, int buttons, ui::Twips x, ui::Twips y) {
  if (IsFloatingPanel(index)) PanelDrag(index, buttons, x, y);
  // This panel goes away as soon as the pointer moves over it.
  if (index == 59) HideWhenShown(c_.Picture7, {59});
  if (index == 17) app_.sentence.KeepLastSentenceTip();
}

void Layout::Frame1_MouseMove(int index) {
  // Takes the star tip away once the pointer is over the frame itself and no longer on a star.
  if (index == 2) HideWhenShown(c_.Picture7, {21});
}

// Hides 15 and 18 in any mode, while the move over the bare window does so in mode 5 alone.
void Layout::Picture4_MouseMove() { HideWhenShown(c_.Picture7, {15, 18, 36}); }

}  // namespace layout
