#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui {

class Form;
class Control;
class MenuItem;

// What changed, so that the host updates only that side of a widget.
enum class Prop {
  kGeometry,  // Left, Top, Width, Height (for a line: its end points)
  kVisible,
  kEnabled,
  kCaption,  // Caption or Text
  kForeColor,
  kBackColor,
  kBackStyle,
  kFont,
  kPicture,
  kPointer,  // MousePointer, MouseIcon
  kToolTip,
  kZOrder,
  kValue,      // check state, slider/progress value
  kItems,      // list and combo items, tree nodes
  kSelection,  // list index, text selection, selected node
  kStyle,      // border, alignment, shape, fill, scroll bars, other looks
  kHover,
  kTextFormat,  // character formats of a rich text box
  // Window-only properties.
  kWindowFlags,  // border style, task-bar entry, always on top, owner
  kWindowState,
  kColorKey,
};

enum class Kind {
  kLabel,
  kPictureBox,
  kImage,
  kTextBox,
  kRichTextBox,
  kCommandButton,
  kLine,
  kShape,
  kListBox,
  kComboBox,
  kOptionButton,
  kCheckBox,
  kFrame,
  kSlider,
  kProgressBar,
  kTreeView
};

// The program's answers to input: a handler per event with the original
// arguments. Control arrays bind one handler to every element with the
// element's index in front (ControlArray::On).
struct InputEvents {
  using MouseHandler = std::function<void(int button, int shift, Twips x, Twips y)>;
  using KeyHandler = std::function<void(int& key_code, int shift)>;
  MouseHandler OnMouseDown, OnMouseUp, OnMouseMove;
  std::function<void()> OnClick, OnDblClick;
  KeyHandler OnKeyDown, OnKeyUp;
  std::function<void(int& key_ascii)> OnKeyPress;
  std::function<void()> OnGotFocus, OnLostFocus;
  // Text boxes, combo boxes, sliders.
  std::function<void()> OnChange;
  // Text boxes: the learner changed the text, by a key, an input method's
  // text, a drop, a paste, a cut or a deletion from the edit menu (after
  // Change, which code setting the text raises as well).
  std::function<void()> OnEdited;
  // The mouse wheel turned while this control has the keyboard focus:
  // positive away from the learner, negative towards.
  std::function<void(int delta)> OnMouseWheel;
};

// A liveness flag shared with callers that must notice when a handler unloads
// the control or window that raised it.
using AliveToken = std::shared_ptr<bool>;

// Calls a handler through a copy, so that a handler that replaces itself (or
// unloads its own control) does not destroy the function while it runs.
template <class F, class... Args>
void Invoke(const F& handler, Args&&... args) {
  if (!handler) return;
  F copy = handler;
  copy(std::forward<Args>(args)...);
}

// A control on a window. Positions are relative to the control's container
// (the window's client area, a picture box or a frame). Every setter that
// changes a value tells the host; the events a control raises when code sets
// a value are those of the classic controls (a text box's Change when its
// text is set, an option button's Click when it is selected, ...), and they
// are named on the setters that raise them.
class Control : public InputEvents {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Kind kind() const { return kind_; }
  // The classic type name ("Label", "Command", "TreeView", ...).
  std::string_view TypeName() const;
  Form& form() const { return *form_; }
  const std::string& Name() const { return name_; }
  // The index in its control array, or -1 for a control outside an array.
  int Index() const { return index_; }
  // The picture box or frame holding this control, or nullptr for the window.
  Control* Container() const { return container_; }
  bool IsContainer() const { return kind_ == Kind::kPictureBox || kind_ == Kind::kFrame; }
  // Back-to-front order of the controls inside this container.
  const std::vector<Control*>& Children() const { return children_; }

  Twips Left() const { return left_; }
  Twips Top() const { return top_; }
  Twips Width() const {
    SettleFit();
    return width_;
  }
  Twips Height() const {
    SettleFit();
    return height_;
  }
  void SetLeft(Twips v) { Move(v, top_); }
  void SetTop(Twips v) { Move(left_, v); }
  void SetWidth(Twips v) { Move(left_, top_, v, Height()); }
  void SetHeight(Twips v) { Move(left_, top_, Width(), v); }
  // Moves the control and keeps its size.
  void Move(Twips left, Twips top);
  void Move(Twips left, Twips top, Twips width, Twips height);
  Rect Bounds() const {
    SettleFit();
    return {left_, top_, width_, height_};
  }
  // The box as it stands, without the fit that a control not shown may
  // still owe (see Refit): for the host, which hears of the box again when
  // that fit is made.
  Rect BoundsSoFar() const { return {left_, top_, width_, height_}; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Visible with every container up to the window (the window itself aside).
  bool ShownInWindow() const;
  // Enabled with every container and the window: it takes input.
  bool TakesInput() const;

  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color c);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);
  void SetFontSize(double points);
  void SetFontName(const std::string& name);
  void SetFontBold(bool on);
  // Name and size in one change, so a fitting label measures only the
  // font it ends with.
  void SetFontNameAndSize(const std::string& name, double points);
  void SetFontItalic(bool on);
  void SetFontUnderline(bool on);

  const std::string& ToolTipText() const { return tooltip_; }
  void SetToolTipText(const std::string& t);
  ui::MousePointer MousePointer() const { return pointer_; }
  void SetMousePointer(ui::MousePointer p);
  // The icon file of the custom pointer (MousePointer 99).
  const std::string& MouseIcon() const { return mouse_icon_; }
  void SetMouseIcon(const std::string& path);
  std::string Tag;

  // 0 brings the control to the front of its container, 1 sends it to the back.
  void ZOrder(int position = 0);
  // Asks the host for the keyboard focus, which a box the learner types
  // into keeps unless the learner has left it (Form::KeyboardMayMoveTo).
  void SetFocus();
  bool HasFocus() const;

  // Input, as the host (or a test) reports it. None of these does anything
  // while the control does not take input (disabled or in a disabled
  // container) or is not shown, with one exception: a command button
  // disabled while a button is held on it still gets that button's release,
  // so whatever the press started is ended.
  void RaiseMouseDown(int button, int shift, Twips x, Twips y);
  void RaiseMouseUp(int button, int shift, Twips x, Twips y);
  void RaiseMouseMove(int buttons, int shift, Twips x, Twips y);
  // The wheel, delivered to the control that has the focus.
  void RaiseMouseWheel(int delta);
  void RaiseClick();
  void RaiseDblClick();
  // A full click: down, up, click (the click only for a button that clicks
  // this kind of control: the left one, or any on a label, picture or frame).
  void Click(int button = kLeftButton, int shift = 0, Twips x = 0, Twips y = 0);
  // A double click: down, up, click, double click, up; on a control that
  // has no double click, two clicks.
  void DoubleClick(int button = kLeftButton, int shift = 0, Twips x = 0, Twips y = 0);
  // Keys; the window sees them first when its KeyPreview is on, and a key
  // code or character it sets to 0 goes no further. A key-press handler
  // may change the character or swallow it (0); the result is what the
  // control types.
  int RaiseKeyDown(int key_code, int shift);
  int RaiseKeyUp(int key_code, int shift);
  int RaiseKeyPress(int key_ascii);
  void RaiseGotFocus();
  void RaiseLostFocus();
  void RaiseChange();
  // The click part of a click by the learner with `button` (after down and
  // up): option buttons and check boxes change their value first.
  void RaiseUserClick(int button);
  // Whether `button` makes a click on this kind of control.
  bool ClicksWith(int button) const;
  // Whether this kind of control has a double click. A command button and a
  // check box have none: each press of a quick pair is a press of its own,
  // with its click (the second of two quick clicks on "下一句" moves on
  // again).
  bool HasDoubleClick() const;

  const AliveToken& alive() const { return alive_; }

 protected:
  Control(Form& form, Kind kind, std::string name, int index, Control* container);
  void Changed(Prop p);
  // Copies every property (not the identity, not the handlers) from an
  // element of the same kind: a newly loaded array element.
  virtual void CopyFrom(const Control& other);
  // AutoSize and similar: called after a change of content (caption, font,
  // picture, the AutoSize switch itself) or of the size from code.
  enum class FitReason { kContent, kResize };
  virtual void Fit(FitReason) {}
  // Fits for a content change and tells the host when the size moved. A
  // control not on the screen (itself, a container or its window hidden)
  // fits when its size is first read or when it shows, with the content it
  // has then: the labels of views not shown at the start measure nothing
  // until they are needed, and a window being built measures each label
  // once, with the caption and font it ends with.
  void Refit();
  // Makes a fit that Refit put off; before a change of the rule a fit
  // follows (AutoSize, WordWrap, Stretch), so the size fitted under the old
  // rule stays as it would have.
  void SettleFit() const {
    if (fit_owed_) const_cast<Control*>(this)->FitNow();
  }
  // Changes a rule the fit follows (AutoSize, WordWrap, Stretch): the owed
  // fit first, then the fit under the new rule.
  void SetFitRule(bool& rule, bool on);
  // Sets the box without going through Fit (for Fit itself, and lines).
  void SetSizeDirect(Twips width, Twips height);
  void SetBoundsDirect(const Rect& r);
  // A click by the learner: Click by default; option buttons and check
  // boxes change their value first.
  virtual void UserClick() { RaiseClick(); }
  // The keyboard moved here whatever holds it, as a box that opens for
  // typing takes it: from now on only a later act of the learner hands it
  // on (Form::KeyboardMayMoveTo).
  void TakeKeyboard();
  // Runs `raise` as this control's own input (its keys, the learner's
  // typing): what its handlers ask of the keyboard goes through.
  void AsOwnInput(const std::function<void()>& raise);

  std::string text_;  // Caption or Text, as the kind names it

 private:
  friend class Form;
  template <class T>
  friend class ControlArray;

  Form* form_;
  Kind kind_;
  std::string name_;
  int index_;
  Control* container_;
  std::vector<Control*> children_;
  void FitNow();
  // Asks the host for the keyboard, whatever holds it.
  void MoveFocus();
  // On the screen: shown in its window, and the window shown.
  bool Shown() const;
  // Settles the fits owed by this control and by the shown controls in it.
  void SettleShownFits();

  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  // A content fit put off while the control is not shown.
  bool fit_owed_ = false;
  bool visible_ = true, enabled_ = true;
  Color fore_color_ = kBlack, back_color_ = kButtonFace;
  ui::Font font_;
  std::string tooltip_;
  ui::MousePointer pointer_ = ui::MousePointer::kDefault;
  std::string mouse_icon_;
  AliveToken alive_ = std::make_shared<bool>(true);
  // The mouse buttons pressed on the control and not yet released.
  int held_buttons_ = 0;
};

// A control that may not exist: shown or hidden, and whether it shows.
inline void Show(Control* c, bool on) {
  if (c) c->SetVisible(on);
}
inline bool Visible(const Control* c) { return c && c->Visible(); }
// The far edges of a control, in its container's twips.
inline Twips Right(const Control& c) { return c.Left() + c.Width(); }
inline Twips Bottom(const Control& c) { return c.Top() + c.Height(); }

}  // namespace ui
