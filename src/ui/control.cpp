/*
 * Holds the state that the kinds of control share and the path input takes to their handlers.
 * Property setters compare, store and then report one Prop to the form through Changed, so setting
 * the same value again costs the host nothing. Sizes that follow content are fitted late: Refit
 * notes a debt while the control is off the screen, and SettleFit pays it before the size is read
 * or the rule changes. Input enters through the Raise methods, most of which ask TakesInput first.
 * A handler may destroy the control, so a sequence of events holds a weak token and stops once it
 * has expired.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

namespace {
// TypeName indexes this table with the number of the Kind, so the order must match the enum:
// kCommandButton is 5 and gives "Command". A kind added there without a name here would read past
// the end.
constexpr std::string_view kTypeNames[] = {"Label",       "PictureBox", "Image",        "TextBox",
                                           "RichTextBox", "Command",    "Line",         "Shape",
                                           "ListBox",     "ComboBox",   "OptionButton", "CheckBox",
                                           "Frame",       "Slider",     "ProgressBar",  "TreeView"};
}  // namespace

Control::Control(Form& form, Kind kind, std::string name, int index, Control* container)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {
  // Only a picture box or a frame can hold controls; with any other container the control counts
  // as lying directly on the window.
  if (container_ && !container_->IsContainer()) container_ = nullptr;
  if (kind == Kind::kLabel || kind == Kind::kLine || kind == Kind::kShape || kind == Kind::kImage) {
    back_color_ = kButtonFace;
  } else if (kind == Kind::kTextBox || kind == Kind::kRichTextBox || kind == Kind::kListBox ||
             kind == Kind::kComboBox || kind == Kind::kTreeView) {
    back_color_ = kWindowBackground;
  }
}

// Holders of a strong copy of the token see the end by its value, holders of a weak one by its
// expiry.
Control::~Control() { *alive_ = false; }

std::string_view Control::TypeName() const { return kTypeNames[static_cast<int>(kind_)]; }

void Control::Changed(Prop p) { form_->ControlChanged(*this, p); }

// Writes the fields directly, without a report or a fit. That is why fit_owed_ travels with the
// sizes: a template whose fit was put off hands on a size that is not final, and the copy still
// has to fit itself. Children, held buttons and the alive token stay the element's own.
void Control::CopyFrom(const Control& o) {
  text_ = o.text_;
  left_ = o.left_;
  top_ = o.top_;
  width_ = o.width_;
  height_ = o.height_;
  fit_owed_ = o.fit_owed_;
  visible_ = o.visible_;
  enabled_ = o.enabled_;
  fore_color_ = o.fore_color_;
  back_color_ = o.back_color_;
  font_ = o.font_;
  tooltip_ = o.tooltip_;
  pointer_ = o.pointer_;
  mouse_icon_ = o.mouse_icon_;
  Tag = o.Tag;
}

void Control::Move(Twips left, Twips top) {
  if (kind_ == Kind::kLine) return;  // a line moves by its end points
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  Changed(Prop::kGeometry);
}

void Control::Move(Twips left, Twips top, Twips width, Twips height) {
  if (kind_ == Kind::kLine) return;  // a line moves by its end points
  // The owed fit comes first: made later, it would replace the size set here with the size of the
  // content.
  SettleFit();
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  const bool resized = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  // Fit may correct the size once more, as a wrapped label does with its height, so the single
  // report below carries the final box.
  if (resized) Fit(FitReason::kResize);
  Changed(Prop::kGeometry);
}

void Control::SetSizeDirect(Twips width, Twips height) {
  width_ = width;
  height_ = height;
}

void Control::SetBoundsDirect(const Rect& r) {
  left_ = r.left;
  top_ = r.top;
  width_ = r.width;
  height_ = r.height;
}

bool Control::Shown() const { return form_->Visible() && ShownInWindow(); }

void Control::Refit() {
  if (!Shown()) {
    fit_owed_ = true;
    return;
  }
  FitNow();
}

// `rule` is the control's own field, passed by reference so that it can change between the fit
// under the old rule and the one under the new.
void Control::SetFitRule(bool& rule, bool on) {
  if (rule == on) return;
  SettleFit();
  rule = on;
  Changed(Prop::kStyle);
  Refit();
}

void Control::FitNow() {
  // Cleared before Fit runs, because Fit may read Width(), which settles an owed fit: with the
  // flag still set the two would call each other without end.
  fit_owed_ = false;
  const Twips w = width_, h = height_;
  Fit(FitReason::kContent);
  // Fit writes the size silently through SetSizeDirect, so the host learns of it from this
  // comparison.
  if (w != width_ || h != height_) Changed(Prop::kGeometry);
}

void Control::SettleShownFits() {
  // Hidden children are passed over with everything inside them; they keep their debt until they
  // show or are measured.
  SettleFit();
  for (Control* c : children_)
    if (c->visible_) c->SettleShownFits();
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  // Stored before the test below, since Shown() reads it.
  visible_ = v;
  // What shows now has its size before the host shows it.
  if (v && Shown()) SettleShownFits();
  Changed(Prop::kVisible);
}

void Control::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(Prop::kEnabled);
}

bool Control::ShownInWindow() const {
  for (const Control* c = this; c; c = c->container_) {
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::TakesInput() const {
  if (!form_->TakesInput()) return false;
  for (const Control* c = this; c; c = c->container_) {
    if (!c->enabled_ || !c->visible_) return false;
  }
  return kind_ != Kind::kLine && kind_ != Kind::kShape;
}

void Control::SetForeColor(Color c) {
  if (c == fore_color_) return;
  fore_color_ = c;
  Changed(Prop::kForeColor);
}

void Control::SetBackColor(Color c) {
  if (c == back_color_) return;
  back_color_ = c;
  Changed(Prop::kBackColor);
}

void Control::SetFont(const ui::Font& f) {
  if (f == font_) return;
  font_ = f;
  Changed(Prop::kFont);
  Refit();
}

void Control::SetFontSize(double points) {
  ui::Font f = font_;
  f.size = points;
  SetFont(f);
}
void Control::SetFontName(const std::string& name) {
  ui::Font f = font_;
  f.name = name;
  SetFont(f);
}
void Control::SetFontNameAndSize(const std::string& name, double points) {
  ui::Font f = font_;
  f.name = name;
  f.size = points;
  SetFont(f);
}
void Control::SetFontBold(bool on) {
  ui::Font f = font_;
  f.bold = on;
  SetFont(f);
}
void Control::SetFontItalic(bool on) {
  ui::Font f = font_;
  f.italic = on;
  SetFont(f);
}
void Control::SetFontUnderline(bool on) {
  ui::Font f = font_;
  f.underline = on;
  SetFont(f);
}

void Control::SetToolTipText(const std::string& t) {
  if (t == tooltip_) return;
  tooltip_ = t;
  Changed(Prop::kToolTip);
}

void Control::SetMousePointer(ui::MousePointer p) {
  if (p == pointer_) return;
  pointer_ = p;
  Changed(Prop::kPointer);
}

void Control::SetMouseIcon(const std::string& path) {
  if (path == mouse_icon_) return;
  mouse_icon_ = path;
  Changed(Prop::kPointer);
}

void Control::ZOrder(int position) {
  // The list runs from back to front, so the end is the front. A position other than 0 means the
  // back.
  std::vector<Control*>& list = form_->SiblingsOf(*this);
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (position == 0) {
    list.push_back(this);
  } else {
    list.insert(list.begin(), this);
  }
  Changed(Prop::kZOrder);
}

void Control::SetFocus() {
  if (TakesInput() && form_->KeyboardMayMoveTo(*this)) MoveFocus();
}

// Unlike SetFocus, this does not ask KeyboardMayMoveTo, so it takes the keyboard even from a box
// being typed into.
void Control::TakeKeyboard() {
  if (!TakesInput()) return;
  // The keys go to the active window: the learner types here next, also
  // when a window of its own (the mini bar's word tip) opened the box.
  if (form_->desktop().ActiveForm() != form_) form_->SetFocus();
  MoveFocus();
  form_->KeyboardTaken();
}

void Control::MoveFocus() {
  if (HostObserver* h = form_->desktop().host()) {
    h->FocusRequested(*this);
  } else {
    // Without a host the focus moves at once, with its events.
    form_->HostFocusChanged(this);
  }
}

bool Control::HasFocus() const { return form_->ActiveControl() == this; }

void Control::AsOwnInput(const std::function<void()>& raise) {
  // Kept and put back afterwards, so that when one control's handler raises another's input, the
  // outer control is marked again once the inner one is done.
  const Control* outer = form_->own_input_;
  form_->own_input_ = this;
  std::weak_ptr<bool> form_alive = form_->alive();
  raise();
  if (!form_alive.expired()) form_->own_input_ = outer;
}

bool Control::ClicksWith(int button) const {
  switch (kind_) {
    case Kind::kLabel:
    case Kind::kPictureBox:
    case Kind::kImage:
    case Kind::kFrame:
      return true;
    case Kind::kListBox:  // these click through their selection
    case Kind::kComboBox:
    case Kind::kSlider:
      return false;
    default:
      return button == kLeftButton;
  }
}

bool Control::HasDoubleClick() const {
  return kind_ != Kind::kCommandButton && kind_ != Kind::kCheckBox;
}

void Control::RaiseMouseDown(int button, int shift, Twips x, Twips y) {
  if (!TakesInput()) return;
  // The buttons are bits of a mask. The press is noted before the handler runs, so a handler that
  // disables the control still leaves it on record for RaiseMouseUp.
  held_buttons_ |= button;
  Invoke(OnMouseDown, button, shift, x, y);
}
void Control::RaiseMouseUp(int button, int shift, Twips x, Twips y) {
  // Read before the bit is cleared. The clearing happens even when no event follows, so a stale
  // press cannot count for a later release.
  const bool held = (held_buttons_ & button) != 0;
  held_buttons_ &= ~button;
  // Waives the enabled state of the button and its containers, but not being shown or the window
  // taking input. A press handler that disables its button is thus still followed by OnMouseUp.
  const bool disabled_while_held =
      held && kind_ == Kind::kCommandButton && form_->TakesInput() && ShownInWindow();
  if (TakesInput() || disabled_while_held) Invoke(OnMouseUp, button, shift, x, y);
}
void Control::RaiseMouseMove(int buttons, int shift, Twips x, Twips y) {
  if (TakesInput()) Invoke(OnMouseMove, buttons, shift, x, y);
}
void Control::RaiseMouseWheel(int delta) {
  if (TakesInput()) Invoke(OnMouseWheel, delta);
}
void Control::RaiseClick() {
  if (TakesInput()) Invoke(OnClick);
}
void Control::RaiseDblClick() {
  if (TakesInput()) Invoke(OnDblClick);
}
// Not tied to TakesInput, so a control disabled or hidden while it has the focus can still hear
// that it lost it.
void Control::RaiseGotFocus() { Invoke(OnGotFocus); }
void Control::RaiseLostFocus() { Invoke(OnLostFocus); }
void Control::RaiseChange() { Invoke(OnChange); }

void Control::RaiseUserClick(int button) {
  // Goes through the virtual UserClick rather than RaiseClick, so that a check box changes its
  // value before its handler runs.
  if (ClicksWith(button) && TakesInput()) UserClick();
}

void Control::Click(int button, int shift, Twips x, Twips y) {
  Desktop::PointerAct act(form_->desktop(), true);
  // A local copy, because the member goes with the control. It is checked after each event that
  // another one follows.
  std::weak_ptr<bool> alive = alive_;
  RaiseMouseDown(button, shift, x, y);
  if (alive.expired()) return;
  RaiseMouseUp(button, shift, x, y);
  if (alive.expired()) return;
  RaiseUserClick(button);
}

void Control::DoubleClick(int button, int shift, Twips x, Twips y) {
  std::weak_ptr<bool> alive = alive_;
  Click(button, shift, x, y);
  if (alive.expired()) return;
  if (!HasDoubleClick()) {
    Click(button, shift, x, y);
    return;
  }
  Desktop::PointerAct act(form_->desktop(), true);
  if (ClicksWith(button)) RaiseDblClick();
  if (alive.expired()) return;
  RaiseMouseUp(button, shift, x, y);
}

int Control::RaiseKeyDown(int key_code, int shift) {
  if (!TakesInput()) return 0;
  std::weak_ptr<bool> alive = alive_;
  // Handlers get key_code by reference. If the window's handler sets 13 to 0, the control's own
  // handler is skipped and the result is 0. The value is a local, so it can be returned even when
  // a handler has destroyed the control.
  if (form_->KeyPreview) Invoke(form_->OnKeyDown, key_code, shift);
  if (key_code != 0 && !alive.expired()) AsOwnInput([&] { Invoke(OnKeyDown, key_code, shift); });
  return key_code;
}

int Control::RaiseKeyUp(int key_code, int shift) {
  if (!TakesInput()) return 0;
  std::weak_ptr<bool> alive = alive_;
  if (form_->KeyPreview) Invoke(form_->OnKeyUp, key_code, shift);
  if (key_code != 0 && !alive.expired()) AsOwnInput([&] { Invoke(OnKeyUp, key_code, shift); });
  return key_code;
}

int Control::RaiseKeyPress(int key_ascii) {
  if (!TakesInput()) return 0;
  std::weak_ptr<bool> alive = alive_;
  // Changes add up along the way: a window handler that turns 97 into 65 makes the control's
  // handler see 65, and that is returned unless it changes it again.
  if (form_->KeyPreview) Invoke(form_->OnKeyPress, key_ascii);
  if (key_ascii != 0 && !alive.expired()) AsOwnInput([&] { Invoke(OnKeyPress, key_ascii); });
  return key_ascii;
}

}  // namespace ui
