#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/control.h"
#include "ui/menu.h"
#include "ui/text_metrics.h"

namespace ui {

class Form;
class Desktop;

// The host that renders the windows: it hears of every window, control and
// property change and reports input back through the Raise... calls.
class HostObserver {
 public:
  virtual ~HostObserver() = default;
  virtual void FormCreated(Form&) {}
  virtual void FormDestroyed(Form&) {}
  virtual void FormChanged(Form&, Prop) {}
  virtual void ControlCreated(Control&) {}
  virtual void ControlDestroyed(Control&) {}
  virtual void ControlChanged(Control&, Prop) {}
  virtual void MenuChanged(MenuItem&) {}
  virtual void FocusRequested(Control&) {}
  virtual void FormFocusRequested(Form&) {}
  // Shows `menu`'s children as a pop-up menu at `at` (client twips of the
  // form) or at the pointer, and returns the item chosen (nullptr when the
  // menu was dismissed). Runs until the menu closes.
  virtual MenuItem* ShowPopupMenu(Form&, MenuItem& /*menu*/, std::optional<Point> /*at*/) {
    return nullptr;
  }
  // The last window was unloaded, or the program asked to end.
  virtual void EndProgram() {}
  // The native window of a windowed control (a picture box) that a video
  // is to be drawn into; 0 when there is none. From then on the host paints
  // nothing of its own there.
  virtual std::uintptr_t NativeWindow(Control&) { return 0; }
};

// The set of windows of the program and the services they measure with.
class Desktop {
 public:
  Desktop(const TextMetrics& metrics, const PictureProbe& pictures)
      : metrics_(&metrics), pictures_(&pictures) {}
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const TextMetrics& metrics() const { return *metrics_; }
  const PictureProbe& pictures() const { return *pictures_; }
  // The host attaches itself; the windows that exist already are reported.
  void SetHost(HostObserver* host);
  HostObserver* host() const { return host_; }

  const std::vector<Form*>& Forms() const { return forms_; }
  Form* Find(const std::string& name) const;
  // The window holding the keyboard focus (set by the host).
  Form* ActiveForm() const { return active_; }

  // Ends the program at once (no unload events).
  void End();
  bool Ended() const { return ended_; }

  // One act of the learner's pointer, as the host (or a test's Click)
  // raises it: a press, its release and the click they make. The keyboard
  // rule (Form::KeyboardMayMoveTo) lets an act that comes after a typing
  // box took the keyboard hand it on: the learner left the box.
  class PointerAct {
   public:
    PointerAct(Desktop& desktop, bool press) : desktop_(desktop) {
      if (press) ++desktop_.presses_;
      ++desktop_.acting_;
    }
    ~PointerAct() { --desktop_.acting_; }
    PointerAct(const PointerAct&) = delete;
    PointerAct& operator=(const PointerAct&) = delete;

   private:
    Desktop& desktop_;
  };

 private:
  friend class Form;
  const TextMetrics* metrics_;
  const PictureProbe* pictures_;
  HostObserver* host_ = nullptr;
  std::vector<Form*> forms_;
  Form* active_ = nullptr;
  bool ended_ = false;
  // The learner's presses so far, and whether one of their acts is being
  // raised now.
  long presses_ = 0;
  int acting_ = 0;
};

template <class T>
class ControlArray;

enum class BorderStyle {
  kNone = 0,
  kFixedSingle = 1,
  kSizable = 2,
  kFixedDialog = 3,
  kFixedToolWindow = 4,
  kSizableToolWindow = 5
};
enum class WindowState { kNormal = 0, kMinimized = 1, kMaximized = 2 };
// Why a window is being unloaded.
enum UnloadMode { kFromControlMenu = 0, kFromCode = 1 };

// A top-level window. Left and Top are screen twips; Width and Height are the
// outer size; ScaleWidth and ScaleHeight the client area inside the frame.
class Form : public InputEvents {
 public:
  Form(Desktop& desktop, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  Desktop& desktop() const { return *desktop_; }
  const std::string& Name() const { return name_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  Twips Left() const { return left_; }
  Twips Top() const { return top_; }
  Twips Width() const { return width_; }
  Twips Height() const { return height_; }
  // Raises Resize when the size changes.
  void Move(Twips left, Twips top, Twips width, Twips height);
  void Move(Twips left, Twips top) { Move(left, top, width_, height_); }
  void SetLeft(Twips v) { Move(v, top_, width_, height_); }
  void SetTop(Twips v) { Move(left_, v, width_, height_); }
  void SetWidth(Twips v) { Move(left_, top_, v, height_); }
  void SetHeight(Twips v) { Move(left_, top_, width_, v); }
  Twips ScaleWidth() const;
  Twips ScaleHeight() const;
  // The frame around the client area (both sides together), as the host
  // measures it; 0 for a window without a border.
  void SetFrameExtents(Twips horizontal, Twips vertical);
  Twips FrameExtentX() const { return frame_w_; }
  Twips FrameExtentY() const { return frame_h_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);
  void SetFontSize(double points);
  const std::string& Picture() const { return picture_; }
  void SetPicture(const std::string& path);
  ui::MousePointer MousePointer() const { return pointer_; }
  void SetMousePointer(ui::MousePointer p);
  const std::string& MouseIcon() const { return mouse_icon_; }
  void SetMouseIcon(const std::string& path);

  ui::BorderStyle BorderStyle() const { return border_; }
  void SetBorderStyle(ui::BorderStyle b);
  bool ShowInTaskbar() const { return in_taskbar_; }
  void SetShowInTaskbar(bool on);
  bool AlwaysOnTop() const { return on_top_; }
  void SetAlwaysOnTop(bool on);
  // The minimise and maximise buttons of a window with a title bar.
  bool MinButton() const { return min_button_; }
  void SetMinButton(bool on);
  bool MaxButton() const { return max_button_; }
  void SetMaxButton(bool on);
  // The window this one is shown for: it stays above its owner (the host
  // makes it the owner's transient window). nullptr: none. The owner must
  // outlive the tie; whoever unloads an owner gives its windows another.
  Form* Owner() const { return owner_; }
  void SetOwner(Form* owner);
  ui::WindowState WindowState() const { return state_; }
  void SetWindowState(ui::WindowState s);
  // Pixels of this colour are see-through (a colour-key window).
  std::optional<Color> ColorKey() const { return color_key_; }
  void SetColorKey(std::optional<Color> key);
  bool KeyPreview = false;

  // Controls, in the order they were created (the window's control
  // collection, whatever their container).
  const std::vector<Control*>& Controls() const { return controls_; }
  // Back-to-front order of the controls placed directly on the window.
  const std::vector<Control*>& Children() const { return children_; }
  Control* Find(const std::string& name, int index = -1) const;

  // A control outside an array.
  template <class T>
  T& Add(std::string name, Control* container = nullptr) {
    return Create<T>(std::move(name), -1, container);
  }
  // A control array whose element 0 exists; more come with Load.
  template <class T>
  ControlArray<T>& AddArray(std::string name, Control* container = nullptr);

  // Menus of this window (usually hidden menu windows own the pop-ups).
  MenuItem& AddMenu(std::string name, std::string caption, int index = -1);
  const std::vector<std::unique_ptr<MenuItem>>& Menus() const { return menus_; }
  MenuItem* FindMenu(const std::string& name, int index = -1);
  // Shows `menu` as a pop-up menu at `at` (client twips) or at the pointer;
  // returns when it closes, after the chosen item's Click ran.
  void PopupMenu(MenuItem& menu, std::optional<Point> at = std::nullopt);

  // The control that has the keyboard focus within this window.
  Control* ActiveControl() const { return active_control_; }
  // The keyboard's one rule, for every request of the program to move it
  // (Control::SetFocus): a box the learner types into keeps the keyboard
  // once it has it (a panel or window that asks for a text opened it, or
  // the learner clicked into it) until the learner leaves it. The request
  // goes through only when no such box has the keyboard, when it comes from
  // a press of the learner made after the box took the keyboard (a click
  // elsewhere), or from the box's own keys and typing (Enter that confirms
  // it). A pointer move, a timer, the return of a menu, another control's
  // key leave the keyboard in the box; the box hidden (its panel closed)
  // keeps nothing.
  bool KeyboardMayMoveTo(const Control& to) const;
  // Asks the host to activate this window.
  void SetFocus();

  // Unloading: code unloads with Unload(); the host reports a click on the
  // window's close box with RequestClose(). QueryUnload and Unload may
  // cancel; an unloaded window is hidden and takes no input.
  bool Loaded() const { return loaded_; }
  bool Unload() { return DoUnload(kFromCode); }
  bool RequestClose() { return DoUnload(kFromControlMenu); }

  std::function<void()> OnResize, OnActivate, OnDeactivate;
  // After OnResize, when the window system and not the program changed the
  // window's size or state (the window manager's maximise, a tiling layout).
  std::function<void()> OnResizedFromOutside;
  // When the window system and not the program moved the window and left
  // its size (the window manager's move: Alt and a drag, its keys, a pager).
  std::function<void()> OnMovedFromOutside;
  std::function<void(int& cancel, int unload_mode)> OnQueryUnload;
  std::function<void(int& cancel)> OnUnload;

  // Input on the window's own surface, as for controls.
  void RaiseMouseDown(int button, int shift, Twips x, Twips y);
  void RaiseMouseUp(int button, int shift, Twips x, Twips y);
  void RaiseMouseMove(int buttons, int shift, Twips x, Twips y);
  void RaiseClick();
  void RaiseDblClick();
  void RaiseGotFocus();
  void RaiseLostFocus();
  // After a mouse button released over one of the window's controls has
  // raised that control's events (its mouse-up, then its click): where the
  // keyboard goes next is the window's choice, since the host gives a
  // container the keyboard on a press, also one on a graphic drawn on it.
  std::function<void(Control&)> OnControlReleased;
  void RaiseControlReleased(Control& c);
  // Keys reaching the window itself (no control has the focus).
  int RaiseKeyDown(int key_code, int shift);
  int RaiseKeyUp(int key_code, int shift);
  int RaiseKeyPress(int key_ascii);
  // The host reports the window system's changes.
  // `resized`: the same change gives the window a new size, reported next.
  void HostMoved(Twips left, Twips top, bool resized = false);
  void HostResized(Twips width, Twips height);
  void HostStateChanged(ui::WindowState s);
  void HostActivated(bool active);
  void HostFocusChanged(Control* now);

  const AliveToken& alive() const { return alive_; }
  bool TakesInput() const { return loaded_ && enabled_ && !desktop_->ended_; }

  // Brings each control to the front of its container, in this order: the
  // same result as calling ZOrder(0) on each in turn, in one pass over each
  // container (for the thousands of word elements of a lesson).
  void BringToFront(const std::vector<Control*>& in_order);

  // Unloads (destroys) a run-time control; used by ControlArray::Unload.
  void Destroy(Control& c);

 private:
  friend class Control;
  friend class MenuItem;
  template <class T>
  friend class ControlArray;

  // Makes a control; a loaded array element starts as a hidden copy of
  // `model` before the host hears of it.
  template <class T>
  T& Create(std::string name, int index, Control* container, const T* model = nullptr) {
    static_assert(std::is_base_of_v<Control, T>);
    auto owned = std::make_unique<T>(*this, std::move(name), index, container);
    T& ref = *owned;
    if (model) {
      Control& c = ref;
      c.CopyFrom(*model);
      c.visible_ = false;
    }
    Adopt(std::move(owned));
    return ref;
  }
  void Adopt(std::unique_ptr<Control> c);
  void Changed(Prop p);
  void ControlChanged(Control& c, Prop p);
  bool DoUnload(int mode);
  std::vector<Control*>& SiblingsOf(Control& c);

  Desktop* desktop_;
  std::string name_;
  std::string caption_;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Twips frame_w_ = 0, frame_h_ = 0;
  bool visible_ = false, enabled_ = true, loaded_ = true;
  Color back_color_ = kButtonFace;
  ui::Font font_;
  std::string picture_;
  ui::MousePointer pointer_ = ui::MousePointer::kDefault;
  std::string mouse_icon_;
  ui::BorderStyle border_ = ui::BorderStyle::kSizable;
  bool in_taskbar_ = true, on_top_ = false;
  bool min_button_ = true, max_button_ = true;
  Form* owner_ = nullptr;
  ui::WindowState state_ = ui::WindowState::kNormal;
  std::optional<Color> color_key_;
  std::map<Control*, std::unique_ptr<Control>> owned_;
  std::vector<Control*> controls_;
  std::vector<Control*> children_;
  std::vector<std::unique_ptr<void, void (*)(void*)>> arrays_;
  std::vector<std::unique_ptr<MenuItem>> menus_;
  Control* active_control_ = nullptr;
  // The learner's press count when the keyboard last moved in this window.
  long focus_moved_at_press_ = 0;
  void KeyboardTaken() { focus_moved_at_press_ = desktop_->presses_; }
  // The control whose own keys or typing are being raised now.
  const Control* own_input_ = nullptr;
  AliveToken alive_ = std::make_shared<bool>(true);
};

// What a test hears of a control array used against its state, named by
// array and index. A lookup of an element that is not there (ControlArray's
// []) is told to the missing-element report and thrown as ever: the
// statement that made it is skipped (Step), so only the report shows it.
// Loading an element that is loaded already is an error too: where a test
// has set the already-loaded report, it is told to it and thrown, and the
// statement is skipped; in the program, which sets none, the element that
// is there is kept and used, so a path no test reached never ends a
// learner's session. Each setter returns the report it replaces.
using ElementReport = std::function<void(const std::string& array, int index)>;
ElementReport SetMissingElementReport(ElementReport report);
void ReportMissingElement(const std::string& array, int index);
ElementReport SetAlreadyLoadedReport(ElementReport report);
void ReportAlreadyLoaded(const std::string& array, int index);

// A check of the windows as a test has brought them, which the composed
// program runs after each step of the clock and before it ends, told the
// program folder whose pictures the windows show; the test program sets it
// (none in the program itself). Returns the one it replaces.
using StateCheck = std::function<void(const Desktop&, const std::filesystem::path& folder)>;
StateCheck SetStateCheck(StateCheck check);
void CheckState(const Desktop& desktop, const std::filesystem::path& folder);

// An indexed set of controls of one kind sharing a name: Label1(153) is
// Label1[153]. Element 0 is created with the array; Load makes a new element
// as a copy of element 0 (invisible, in front of the others), Unload removes
// one again. Iteration visits the loaded elements in index order.
template <class T>
class ControlArray {
 public:
  ControlArray(Form& form, std::string name, Control* container)
      : form_(&form), name_(std::move(name)) {
    Bind(form_->Create<T>(name_, 0, container));
  }

  const std::string& Name() const { return name_; }
  // The element with this index; it must exist (Exists).
  T& operator[](int index) const {
    if (T* c = Get(index)) return *c;
    ReportMissingElement(name_, index);
    return *elements_.at(index);  // throws: the element does not exist
  }
  T* Get(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < dense_.size()) return dense_[index];
    auto it = elements_.find(index);
    return it == elements_.end() ? nullptr : it->second;
  }
  bool Exists(int index) const { return Get(index) != nullptr; }
  int Count() const { return static_cast<int>(elements_.size()); }
  int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

  // Loads element `index` (a copy of the lowest element, hidden). Loading an
  // index that is loaded already is an error (ReportAlreadyLoaded).
  T& Load(int index) { return LoadInto(index, elements_.begin()->second->Container()); }
  // Element `index`, loaded first when it is not loaded yet: for what
  // reuses the elements an earlier pass made (the rows of each sentence,
  // the tiles of each width).
  T& LoadOnce(int index) {
    if (T* existing = Get(index)) return *existing;
    return Load(index);
  }
  // Loads element `index` into another container, as an element placed in
  // another picture box or frame at design time; otherwise as Load.
  T& LoadIn(int index, Control& container) { return LoadInto(index, &container); }
  // Loads element `index` onto the window itself, as an element placed on
  // the window at design time while element 0 lies in a container;
  // otherwise as Load.
  T& LoadOnWindow(int index) { return LoadInto(index, nullptr); }
  // Unloads element `index`; the lowest element (the one made with the
  // array) stays, as do indexes that were never loaded.
  void Unload(int index) {
    auto it = elements_.find(index);
    if (it == elements_.end() || it == elements_.begin()) return;
    T* c = it->second;
    elements_.erase(it);
    if (index >= 0 && static_cast<std::size_t>(index) < dense_.size())
      dense_[index] = nullptr;
    else
      --beyond_;
    form_->Destroy(*c);
  }

  // One handler for an event of every element, given the element's index
  // first: arr.On(&Label::OnClick, [](int index) {...}).
  template <class C, class... Args, class F>
  void On(std::function<void(Args...)> C::*event, F handler) {
    static_assert(std::is_base_of_v<C, T>);
    auto binder = [event, handler](T& c) {
      const int index = c.Index();
      c.*event = [handler, index](Args... args) { handler(index, args...); };
    };
    for (auto& [i, c] : elements_) binder(*c);
    binders_.push_back(binder);
  }

  // Walks the dense look-up while every element is in it (no map steps over
  // thousands of word labels), else the map. The walk reads the array at
  // each step, so an element loaded or unloaded on the way is seen as it is.
  struct Iterator {
    const ControlArray* array;
    std::size_t at;                                 // dense walk
    typename std::map<int, T*>::const_iterator it;  // map walk
    T& operator*() const { return array ? *array->dense_[at] : *it->second; }
    Iterator& operator++() {
      if (array) {
        ++at;
        array->SkipEmpty(at);
      } else {
        ++it;
      }
      return *this;
    }
    bool operator!=(const Iterator& o) const {
      if (array) return at < array->dense_.size();
      return it != o.it;
    }
  };
  Iterator begin() const {
    if (beyond_ != 0) return {nullptr, 0, elements_.begin()};
    std::size_t at = 0;
    SkipEmpty(at);
    return {this, at, elements_.end()};
  }
  Iterator end() const { return {nullptr, 0, elements_.end()}; }

 private:
  // A copy of the lowest element in `container` (nullptr: the window).
  T& LoadInto(int index, Control* container) {
    if (T* existing = Get(index)) {
      ReportAlreadyLoaded(name_, index);
      return *existing;
    }
    T& made = form_->Create<T>(name_, index, container, elements_.begin()->second);
    Bind(made);
    return made;
  }
  void Bind(T& c) {
    const int index = c.Index();
    elements_[index] = &c;
    if (index >= 0 && index < kDenseLimit) {
      if (static_cast<std::size_t>(index) >= dense_.size()) dense_.resize(index + 1, nullptr);
      dense_[index] = &c;
    } else {
      ++beyond_;
    }
    for (auto& b : binders_) b(c);
  }
  Form* form_;
  std::string name_;
  // Look-ups by index go straight to `dense_` (the lesson views index
  // thousands of word labels many times per layout); the map keeps the
  // index order for iteration and holds any index beyond the dense range.
  static constexpr int kDenseLimit = 1 << 16;
  std::map<int, T*> elements_;
  std::vector<T*> dense_;
  int beyond_ = 0;  // elements outside the dense range
  void SkipEmpty(std::size_t& at) const {
    while (at < dense_.size() && !dense_[at]) ++at;
  }
  std::vector<std::function<void(T&)>> binders_;
};

template <class T>
ControlArray<T>& Form::AddArray(std::string name, Control* container) {
  auto* arr = new ControlArray<T>(*this, std::move(name), container);
  arrays_.emplace_back(arr, [](void* p) { delete static_cast<ControlArray<T>*>(p); });
  return *arr;
}

}  // namespace ui
