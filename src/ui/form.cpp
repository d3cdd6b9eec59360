/*
 * Keeps the state of the program's windows and passes changes and events between the program and
 * the host that draws them. A property setter such as SetCaption returns early when nothing
 * changes, otherwise stores the value and tells the host through Changed; the Host... calls store
 * what the window system did and raise events without telling the host back. A form owns its
 * controls in owned_, while the other lists hold plain pointers that Adopt and Destroy keep in
 * step. A handler may destroy the form, so code that uses it afterwards first checks a weak copy
 * of the alive token.
 */
#include "ui/form.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "ui/controls.h"

namespace ui {

// ---- Desktop ----

void Desktop::SetHost(HostObserver* host) {
  host_ = host;
  if (!host_) return;
  // Creation order tells the host of a container before the controls made inside it.
  for (Form* f : forms_) {
    host_->FormCreated(*f);
    for (Control* c : f->Controls()) host_->ControlCreated(*c);
  }
}

Form* Desktop::Find(const std::string& name) const {
  for (Form* f : forms_) {
    if (f->Name() == name) return f;
  }
  return nullptr;
}

void Desktop::End() {
  if (ended_) return;
  // Set before the host hears, so that a nested End returns at once and TakesInput is already
  // false for every window.
  ended_ = true;
  if (host_) host_->EndProgram();
}

// ---- Form ----

Form::Form(Desktop& desktop, std::string name) : desktop_(&desktop), name_(std::move(name)) {
  caption_ = name_;
  desktop_->forms_.push_back(this);
  // The host hears while only the Form part of a derived window is built.
  if (HostObserver* h = desktop_->host()) h->FormCreated(*this);
}

Form::~Form() {
  *alive_ = false;
  // The host hears while the controls still exist, so it can let go of what it keeps for them.
  if (HostObserver* h = desktop_->host()) h->FormDestroyed(*this);
  auto& forms = desktop_->forms_;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (desktop_->active_ == this) desktop_->active_ = nullptr;
  // The arrays go first (they only index the controls), then the controls.
  arrays_.clear();
  active_control_ = nullptr;
  controls_.clear();
  children_.clear();
  // This frees the controls; the lists cleared above held plain pointers to them.
  owned_.clear();
}

void Form::Changed(Prop p) {
  if (HostObserver* h = desktop_->host()) h->FormChanged(*this, p);
}

void Form::ControlChanged(Control& c, Prop p) {
  if (HostObserver* h = desktop_->host()) h->ControlChanged(c, p);
}

// The control's container must be set by now, since SiblingsOf picks the list by it. The end of
// that list is the front of the stacking.
void Form::Adopt(std::unique_ptr<Control> owned) {
  Control* c = owned.get();
  owned_.emplace(c, std::move(owned));
  controls_.push_back(c);
  SiblingsOf(*c).push_back(c);
  if (HostObserver* h = desktop_->host()) h->ControlCreated(*c);
}

namespace {

// True when the controls of each sibling list, taken in order, are already
// the end of that list. A list holds a control once, so a match also means
// that no control is named twice.
template <class SiblingsOf>
bool AlreadyAtFront(const std::vector<Control*>& in_order, SiblingsOf siblings_of) {
  struct Tail {
    std::vector<Control*>* list;
    std::size_t count = 0;
    std::size_t next = 0;
  };
  std::vector<Tail> tails;
  auto tail_of = [&](Control* c) -> Tail& {
    std::vector<Control*>* list = &siblings_of(*c);
    for (Tail& t : tails)
      if (t.list == list) return t;
    return tails.emplace_back(Tail{list});
  };
  for (Control* c : in_order) ++tail_of(c).count;
  // The second pass compares from where each tail would begin. For a list a, b, c, d and calls c,
  // d the count is 2, so comparing starts at 4 - 2 = 2 and matches; calls c, c fail at d.
  for (Tail& t : tails) {
    // Also keeps the unsigned subtraction below from wrapping when repeated calls outnumber the
    // list.
    if (t.count > t.list->size()) return false;
    t.next = t.list->size() - t.count;
  }
  for (Control* c : in_order) {
    Tail& t = tail_of(c);
    if ((*t.list)[t.next++] != c) return false;
  }
  return true;
}

// Each control's last call in a list of calls, in an open-addressing table:
// no node is allocated per control, for the thousands of a lesson's words.
class LastCalls {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  explicit LastCalls(const std::vector<Control*>& calls) {
    // At least half the slots stay empty, so a probe in Find always ends. Twenty calls need 40
    // slots and get 64; eight calls need 16 and get 16.
    std::size_t size = 16;
    while (size < calls.size() * 2) size *= 2;
    mask_ = size - 1;
    slots_.assign(size, {nullptr, kNone});
    // A later call for the same control finds the same slot and overwrites the earlier place.
    for (std::size_t i = 0; i < calls.size(); ++i) slots_[Find(calls[i])] = {calls[i], i};
  }
  // The place of the control's last call; kNone for a control not called.
  std::size_t Of(Control* c) const {
    const auto& slot = slots_[Find(c)];
    return slot.first == c ? slot.second : kNone;
  }

 private:
  // Returns the control's slot, or the empty one where it would go. The upper half of the product
  // picks the start, as aligned addresses differ little in their lowest bits; a taken slot sends
  // the probe one on, wrapping by the mask.
  std::size_t Find(Control* c) const {
    const std::uint64_t h =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c)) * 0x9E3779B97F4A7C15ull;
    for (std::size_t i = static_cast<std::size_t>(h >> 32) & mask_;; i = (i + 1) & mask_)
      if (slots_[i].first == c || slots_[i].first == nullptr) return i;
  }

  std::vector<std::pair<Control*, std::size_t>> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

void Form::BringToFront(const std::vector<Control*>& in_order) {
  // A lesson reloaded as it was: every list already ends in this order. One
  // pass over the controls tells, without ranking and sorting them, and the
  // host, whose stacking already matches, is told nothing.
  if (AlreadyAtFront(in_order,
                     [this](Control& c) -> std::vector<Control*>& { return SiblingsOf(c); }))
    return;
  // The last call for a control decides its place.
  const LastCalls calls(in_order);
  std::vector<bool> last(in_order.size());
  for (std::size_t i = 0; i < in_order.size(); ++i) last[i] = calls.Of(in_order[i]) == i;
  // Each list's controls at their last call, taken in call order: the
  // order they end the list in.
  std::vector<std::pair<std::vector<Control*>*, std::vector<Control*>>> lists;
  for (std::size_t i = 0; i < in_order.size(); ++i) {
    if (!last[i]) continue;
    Control* c = in_order[i];
    std::vector<Control*>* list = &SiblingsOf(*c);
    auto it = std::find_if(lists.begin(), lists.end(),
                           [list](const auto& entry) { return entry.first == list; });
    if (it == lists.end()) it = lists.insert(lists.end(), {list, {}});
    it->second.push_back(c);
  }
  // For a list a, b, c, d and calls b, a, b the last calls are a, then b: partitioning moves c, d
  // to the start, and copying a, b behind them gives c, d, a, b.
  for (auto& [list, wanted] : lists) {
    // The others keep their order; the wanted ones follow them.
    auto rest = std::stable_partition(list->begin(), list->end(), [&calls](Control* c) {
      return calls.Of(c) == LastCalls::kNone;
    });
    // The space fits exactly: a list holds each called control once, and wanted names each once.
    // The partition's own order of them is overwritten here.
    std::copy(wanted.begin(), wanted.end(), rest);
  }
  // The host is told only after every list is final, once per control and in call order.
  for (std::size_t i = 0; i < in_order.size(); ++i)
    if (last[i]) ControlChanged(*in_order[i], Prop::kZOrder);
}

std::vector<Control*>& Form::SiblingsOf(Control& c) {
  return c.container_ ? c.container_->children_ : children_;
}

// Each inner call takes the child out of children_, which is what ends the loop.
void Form::Destroy(Control& c) {
  // Controls inside a container go with it, innermost first.
  while (!c.children_.empty()) Destroy(*c.children_.back());
  // The host hears while the control is still whole and in its lists.
  if (HostObserver* h = desktop_->host()) h->ControlDestroyed(c);
  // Run-time elements are unloaded soon after they were loaded, near the
  // end of the lists: each is looked for from the back, so that unloading
  // the rows of a list does not walk every control of the window each time.
  auto eraseLast = [&c](std::vector<Control*>& list) {
    const auto it = std::find(list.rbegin(), list.rend(), &c);
    // The base of a reverse iterator lies one element after the one found, so it is advanced once
    // before converting.
    if (it != list.rend()) list.erase(std::next(it).base());
  };
  eraseLast(SiblingsOf(c));
  eraseLast(controls_);
  if (active_control_ == &c) active_control_ = nullptr;
  // Frees the control, so it comes last: the reference c is dangling from here on.
  owned_.erase(&c);
}

// An index of -1 stands for a control outside an array; both name and index must match.
Control* Form::Find(const std::string& name, int index) const {
  for (Control* c : controls_) {
    if (c->Name() == name && c->Index() == index) return c;
  }
  return nullptr;
}

void Form::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Changed(Prop::kCaption);
}

void Form::Move(Twips left, Twips top, Twips width, Twips height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  const bool resized = width != width_ || height != height_;
  if (!resized && left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // The new geometry is stored and the host told before OnResize runs, so a handler that calls
  // Move again with the same values stops at the early return.
  Changed(Prop::kGeometry);
  if (resized) Invoke(OnResize);
}

// A width of 100 inside a frame of 120 gives 0, not -20.
Twips Form::ScaleWidth() const { return std::max<Twips>(0, width_ - frame_w_); }
Twips Form::ScaleHeight() const { return std::max<Twips>(0, height_ - frame_h_); }

// Only stores: neither the host nor OnResize hears of it, though ScaleWidth and ScaleHeight change
// at once.
void Form::SetFrameExtents(Twips horizontal, Twips vertical) {
  frame_w_ = horizontal;
  frame_h_ = vertical;
}

void Form::SetVisible(bool v) {
  if (v == visible_) return;
  if (v && !loaded_) {
    loaded_ = true;  // showing an unloaded window loads it again
  }
  visible_ = v;
  // What shows now has its size before the host shows it.
  if (v)
    for (Control* c : children_)
      if (c->visible_) c->SettleShownFits();
  Changed(Prop::kVisible);
}

void Form::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(Prop::kEnabled);
}

void Form::SetBackColor(Color c) {
  if (c == back_color_) return;
  back_color_ = c;
  Changed(Prop::kBackColor);
}

void Form::SetFont(const ui::Font& f) {
  if (f == font_) return;
  font_ = f;
  Changed(Prop::kFont);
}

void Form::SetFontSize(double points) {
  ui::Font f = font_;
  f.size = points;
  SetFont(f);
}

void Form::SetPicture(const std::string& path) {
  if (path == picture_) return;
  picture_ = path;
  Changed(Prop::kPicture);
}

void Form::SetMousePointer(ui::MousePointer p) {
  if (p == pointer_) return;
  pointer_ = p;
  Changed(Prop::kPointer);
}

void Form::SetMouseIcon(const std::string& path) {
  if (path == mouse_icon_) return;
  mouse_icon_ = path;
  // Shared with SetMousePointer, so a host told of it has to look at both the shape and the icon.
  Changed(Prop::kPointer);
}

void Form::SetBorderStyle(ui::BorderStyle b) {
  if (b == border_) return;
  border_ = b;
  // Border, taskbar, on-top, both title buttons and the owner share this one Prop; the host cannot
  // tell from it which of them changed.
  Changed(Prop::kWindowFlags);
}

void Form::SetShowInTaskbar(bool on) {
  if (on == in_taskbar_) return;
  in_taskbar_ = on;
  Changed(Prop::kWindowFlags);
}

void Form::SetAlwaysOnTop(bool on) {
  if (on == on_top_) return;
  on_top_ = on;
  Changed(Prop::kWindowFlags);
}

void Form::SetMinButton(bool on) {
  if (on == min_button_) return;
  min_button_ = on;
  Changed(Prop::kWindowFlags);
}

void Form::SetMaxButton(bool on) {
  if (on == max_button_) return;
  max_button_ = on;
  Changed(Prop::kWindowFlags);
}

void Form::SetOwner(Form* owner) {
  if (owner == this) owner = nullptr;
  if (owner == owner_) return;
  owner_ = owner;
  Changed(Prop::kWindowFlags);
}

void Form::SetWindowState(ui::WindowState s) {
  if (s == state_) return;
  state_ = s;
  Changed(Prop::kWindowState);
  // Raised although width_ and height_ are untouched here. A host that reports the same state back
  // through HostStateChanged raises nothing more.
  Invoke(OnResize);
}

void Form::SetColorKey(std::optional<Color> key) {
  if (key == color_key_) return;
  color_key_ = key;
  Changed(Prop::kColorKey);
}

MenuItem& Form::AddMenu(std::string name, std::string caption, int index) {
  menus_.push_back(
      std::make_unique<MenuItem>(*this, nullptr, std::move(name), index, std::move(caption)));
  // The item lives on the heap, so the reference stays good when menus_ grows.
  return *menus_.back();
}

MenuItem* Form::FindMenu(const std::string& name, int index) {
  for (auto& m : menus_) {
    if (m->Name() == name && m->Index() == index) return m.get();
    if (MenuItem* found = m->Find(name, index)) return found;
  }
  return nullptr;
}

void Form::PopupMenu(MenuItem& menu, std::optional<Point> at) {
  HostObserver* h = desktop_->host();
  if (!h) return;
  // The token is that of the menu's own form, which may be another window than this one. Handlers
  // can run while the menu is open and destroy that form, and chosen with it, so the token is
  // tested before chosen is touched.
  std::weak_ptr<bool> alive = menu.form().alive_;
  MenuItem* chosen = h->ShowPopupMenu(*this, menu, at);
  if (chosen && !alive.expired() && chosen->Enabled()) chosen->RaiseClick();
}

void Form::SetFocus() {
  if (HostObserver* h = desktop_->host()) {
    h->FormFocusRequested(*this);
  } else {
    // Without a host nobody would answer the request, so the window becomes active at once.
    HostActivated(true);
  }
}

// Returns false only when a handler cancels; a window already unloaded, or destroyed by its own
// handler, counts as unloaded. A cancel in OnQueryUnload keeps OnUnload from running.
bool Form::DoUnload(int mode) {
  if (!loaded_) return true;
  std::weak_ptr<bool> alive = alive_;
  int cancel = 0;
  Invoke(OnQueryUnload, cancel, mode);
  if (alive.expired()) return true;
  if (cancel != 0) return false;
  Invoke(OnUnload, cancel);
  if (alive.expired()) return true;
  if (cancel != 0) return false;
  loaded_ = false;
  if (visible_) {
    visible_ = false;
    Changed(Prop::kVisible);
  }
  // Hidden windows that are still loaded count too, so the program ends only with the last loaded
  // one.
  const bool any_loaded = std::any_of(desktop_->forms_.begin(), desktop_->forms_.end(),
                                      [](Form* f) { return f->loaded_; });
  if (!any_loaded) desktop_->End();
  return true;
}

void Form::RaiseMouseDown(int button, int shift, Twips x, Twips y) {
  if (TakesInput()) Invoke(OnMouseDown, button, shift, x, y);
}
void Form::RaiseMouseUp(int button, int shift, Twips x, Twips y) {
  if (TakesInput()) Invoke(OnMouseUp, button, shift, x, y);
}
void Form::RaiseMouseMove(int buttons, int shift, Twips x, Twips y) {
  if (TakesInput()) Invoke(OnMouseMove, buttons, shift, x, y);
}
void Form::RaiseClick() {
  if (TakesInput()) Invoke(OnClick);
}
void Form::RaiseControlReleased(Control& c) {
  if (TakesInput()) Invoke(OnControlReleased, c);
}
void Form::RaiseDblClick() {
  if (TakesInput()) Invoke(OnDblClick);
}
// Unlike the input events, focus events skip TakesInput and so reach a disabled window too.
void Form::RaiseGotFocus() { Invoke(OnGotFocus); }
// Returns the key code as it stands after the handler, or 0 when the window takes no input.
int Form::RaiseKeyDown(int key_code, int shift) {
  if (!TakesInput()) return 0;
  Invoke(OnKeyDown, key_code, shift);
  return key_code;
}
int Form::RaiseKeyUp(int key_code, int shift) {
  if (!TakesInput()) return 0;
  Invoke(OnKeyUp, key_code, shift);
  return key_code;
}
int Form::RaiseKeyPress(int key_ascii) {
  if (!TakesInput()) return 0;
  Invoke(OnKeyPress, key_ascii);
  return key_ascii;
}
void Form::RaiseLostFocus() { Invoke(OnLostFocus); }

void Form::HostMoved(Twips left, Twips top, bool resized) {
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  // With a new size to follow, only the position is stored here; HostResized raises the events.
  if (!resized) Invoke(OnMovedFromOutside);
}

void Form::HostResized(Twips width, Twips height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  std::weak_ptr<bool> alive = alive_;
  Invoke(OnResize);
  if (!alive.expired()) Invoke(OnResizedFromOutside);
}

void Form::HostStateChanged(ui::WindowState s) {
  if (s == state_) return;
  state_ = s;
  std::weak_ptr<bool> alive = alive_;
  Invoke(OnResize);
  if (!alive.expired()) Invoke(OnResizedFromOutside);
}

void Form::HostActivated(bool active) {
  std::weak_ptr<bool> alive = alive_;
  if (active) {
    if (desktop_->active_ == this) return;
    Form* previous = desktop_->active_;
    // Set before the previous window is told, so that its own test against active_ fails and does
    // not clear the new value. The order is then OnDeactivate and lost focus there, OnActivate and
    // got focus here.
    desktop_->active_ = this;
    if (previous) previous->HostActivated(false);
    if (alive.expired()) return;
    Invoke(OnActivate);
    if (alive.expired()) return;
    RaiseGotFocus();
  } else {
    if (desktop_->active_ == this) desktop_->active_ = nullptr;
    Invoke(OnDeactivate);
    if (alive.expired()) return;
    RaiseLostFocus();
  }
}

namespace {

// A box the learner types into: an editable text box on the screen.
bool TypesText(const Control& c) {
  // The kind is tested first because it is what makes the cast below valid.
  if (c.kind() != Kind::kTextBox) return false;
  return !static_cast<const TextBox&>(c).Locked() && c.TakesInput() && c.ShownInWindow();
}

}  // namespace

bool Form::KeyboardMayMoveTo(const Control& to) const {
  const Control* holder = active_control_;
  if (holder == nullptr || holder == &to || !TypesText(*holder)) return true;
  if (own_input_ == holder) return true;
  // If the box took the keyboard at press 4, that same press still fails, as 4 > 4 is false. The
  // next press makes it 5 > 4 and passes, but only while the act is being raised; a timer later
  // finds acting_ at 0.
  return desktop_->acting_ > 0 && desktop_->presses_ > focus_moved_at_press_;
}

void Form::HostFocusChanged(Control* now) {
  if (now == active_control_) return;
  Control* before = active_control_;
  // Stored together with the press count before any event, so the handlers already see the new
  // holder.
  active_control_ = now;
  KeyboardTaken();
  if (before) {
    // Watches the control about to get the focus, or the form when there is none. If the
    // lost-focus handler destroyed it or moved the focus on, the got-focus event here would be
    // stale and is dropped.
    std::weak_ptr<bool> alive = now ? now->alive() : alive_;
    before->RaiseLostFocus();
    if (alive.expired() || active_control_ != now) return;
  }
  if (now) now->RaiseGotFocus();
}

namespace {
// A static inside a function is built on first use, so a report can be set even during start-up of
// other static objects.
ElementReport& MissingReport() {
  static ElementReport report;
  return report;
}
ElementReport& LoadedReport() {
  static ElementReport report;
  return report;
}
StateCheck& TheStateCheck() {
  static StateCheck check;
  return check;
}
}  // namespace

ElementReport SetMissingElementReport(ElementReport report) {
  return std::exchange(MissingReport(), std::move(report));
}

void ReportMissingElement(const std::string& array, int index) {
  if (MissingReport()) MissingReport()(array, index);
}

ElementReport SetAlreadyLoadedReport(ElementReport report) {
  return std::exchange(LoadedReport(), std::move(report));
}

void ReportAlreadyLoaded(const std::string& array, int index) {
  if (!LoadedReport()) return;
  LoadedReport()(array, index);
  // Reached only with a report set, with text such as "Label1(3) is already loaded". Otherwise the
  // early return lets LoadInto hand back the existing element.
  throw std::logic_error(array + "(" + std::to_string(index) + ") is already loaded");
}

StateCheck SetStateCheck(StateCheck check) {
  return std::exchange(TheStateCheck(), std::move(check));
}

void CheckState(const Desktop& desktop, const std::filesystem::path& folder) {
  // An empty function means no check is set, and then nothing runs.
  if (TheStateCheck()) TheStateCheck()(desktop, folder);
}

}  // namespace ui
