#pragma once

#include <QCursor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/qt/paint.h"
#include "ui/form.h"

class QMouseEvent;

class QAction;
class QMenu;
class QTreeWidgetItem;
class QWidget;

namespace ui {
class TreeNode;
}  // namespace ui

namespace qthost {

class FormWidget;
class X11Stacking;

// The Qt font of a model font at `twips_per_pixel` (points at the DPI the
// program was told, so text keeps its size relative to the windows).
QFont ToQFont(const ui::Font& f, double twips_per_pixel);

// The families that stand for the Chinese fonts the program names, best
// first (what Debian installs): the Hei (sans-serif) ones first, and the
// Song (serif) ones for "宋体", "新宋体" and "SimSun", which fall back on the
// Hei ones where no Song face is installed.
const QStringList& ChineseFamilies();
const QStringList& SongFamilies();

// The families a font name stands for on this machine, Chinese text's
// face last: the name itself when it is installed, else the installed
// families of its substitutes in their order (the Chinese and Windows names
// the program uses); then the face Qt's own font of that name draws Chinese
// in (fontconfig's first fallback with Chinese for a Latin family). Without
// them Qt looks a missing name up again for every size and weight, and
// searches fontconfig's list of fallbacks for each Chinese character a
// Latin font lacks, font by font, for every font it makes; the answers do
// not change while the program runs, so they are found once per name.
const QStringList& InstalledFamilies(const std::string& name);

// Renders the model's windows as Qt widgets and turns Qt input into the
// model's events. It holds no behaviour of its own: every widget mirrors a
// ui::Form or ui::Control, and every input goes back to the model.
//
// Twips become pixels at `twips_per_pixel` (1440 / the DPI the window system
// reports to the program, which scales its windows by the same figure).
class Host : public QObject, public ui::HostObserver {
 public:
  Host(ui::Desktop& desktop, double twips_per_pixel);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  double TwipsPerPixel() const { return tpp_; }
  int ToPx(double twips) const;
  double ToTwips(double px) const { return px * tpp_; }
  QFont ToQFont(const ui::Font& f) const { return qthost::ToQFont(f, tpp_); }
  QPixmap Picture(const std::string& path);
  // The picture of a picture box or an image (read once per file, as above).
  QPixmap PictureOf(const ui::Control& c);

  // The widget of a windowed control (nullptr for labels, images, lines
  // and shapes, which their container draws, and for a control that has
  // not shown yet: its widget is made when it first shows).
  QWidget* WidgetOf(const ui::Control& c) const;
  QWidget* WindowOf(const ui::Form& f) const;
  // The widget a control is drawn on or in: its container's widget.
  QWidget* SurfaceOf(const ui::Control& c) const;
  // What the host keeps of a graphical control (nullptr for others).
  const Graphic* GraphicOf(const ui::Control& c) const;
  // Called by the containers' paint events: draws the visible graphical
  // controls of `container` (or of the window `form`) that meet `dirty`.
  void PaintGraphics(QPainter& p, ui::Control* container, ui::Form* form, QRect dirty);

  // Tests replace the modal QMenu::exec: given the built menu and where it
  // would open, return the action to choose (nullptr: dismissed).
  std::function<QAction*(QMenu&, QPoint)> popup_hook;

  // ui::HostObserver
  void FormCreated(ui::Form&) override;
  void FormDestroyed(ui::Form&) override;
  void FormChanged(ui::Form&, ui::Prop) override;
  void ControlCreated(ui::Control&) override;
  void ControlDestroyed(ui::Control&) override;
  void ControlChanged(ui::Control&, ui::Prop) override;
  void FocusRequested(ui::Control&) override;
  void FormFocusRequested(ui::Form&) override;
  ui::MenuItem* ShowPopupMenu(ui::Form&, ui::MenuItem&, std::optional<ui::Point>) override;
  std::uintptr_t NativeWindow(ui::Control& c) override;
  void EndProgram() override;

  // Puts a window in front of the others and gives it the focus, shown as
  // it was before it was minimised; its native window (0 when it has none).
  std::uintptr_t BringToFront(ui::Form& f);

  // From the window widgets.
  void WindowCloseRequested(ui::Form& f);
  void WindowActivationChanged(ui::Form& f, bool active);
  // The shown windows that `f` owns, from the back to the front: in the
  // order they were last put in front, which raising them again keeps.
  std::vector<const ui::Form*> OwnedBackToFront(const ui::Form& f) const;
  void WindowStateChanged(ui::Form& f);
  void WindowGeometryChanged(ui::Form& f);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    // In the order the controls were made, which is the order of their
    // window's collection.
    std::uint64_t number;
    QPointer<QWidget> widget;  // nullptr until the control shows
    QWidget* key_target;       // the widget that takes the keys and the focus
    std::vector<QObject*> watched;
  };
  QWidget* ParentWidgetFor(ui::Control& c) const;
  QWidget* MakeWidget(ui::Control& c, QWidget* parent);
  void Watch(QObject* o, ui::Control& c);
  void Connect(ui::Control& c, QWidget* w);
  template <class Edit, class Box, class Read>
  void ReportSelection(Edit* edit, Box& box, Read selection);
  void Apply(ui::Control& c, ui::Prop p);
  void ApplyAll(ui::Control& c);
  void ApplyForm(ui::Form& f, ui::Prop p);
  void ApplyOwner(ui::Form& f);
  // Raises the shown windows that `f` owns, and theirs, above it.
  void RaiseOwned(const ui::Form& f);
  // Whenever the window manager's stacking changes: an owner that came
  // above a window it owns raises its owned windows again.
  void QueueStackingCheck();
  void KeepOwnedAbove();
  void RaiseModalBox();
  QWidget* ModalBox() const;
  void ApplyFormFlags(ui::Form& f);
  void ApplyFormGeometry(ui::Form& f);
  void ShowWhereVisible(ui::Form& f);
  bool ToBeMapped(const ui::Form& f) const;
  void QueueHide(const ui::Form& f);
  void ReapplyNativeChildGeometry(ui::Form& f);
  void Restack(ui::Control* container, ui::Form& f);
  // Whether the control's widget is to be made now: it shows, or its
  // window is being shown.
  bool WantsWidget(const ui::Control& c) const;
  static std::size_t IndexOf(const ui::Control& c);
  // Makes the widgets wanted of f's controls from the `from`th of its
  // collection to the one before the `to`th, and those of `forced` (shown
  // or not).
  void MakeWidgets(ui::Form& f, std::size_t from, std::size_t to,
                   const std::vector<const ui::Control*>& forced = {});
  // Makes the widget of `c` if it wants one, and those of what shows in it.
  void MakeWhenShown(ui::Control& c);
  QWidget* MakeWidgetFor(ui::Control& c, Entry& e);
  // Puts the widgets just made (`made`, sorted) at their places in the
  // stacking of `container` (nullptr: the window).
  void StackMade(ui::Control* container, ui::Form& f, const std::vector<ui::Control*>& made);
  // The widget of c made again (another kind of edit or combo box), at c's
  // place in its container's stacking.
  void Remake(ui::Control& c);
  void RebuildTree(ui::Control& c);
  // Makes the tree's selected node the current item, its ancestors open,
  // keeping the items as they are.
  void SelectTreeNode(ui::Control& c);
  void ApplyRichText(ui::Control& c);
  void ScheduleMask(ui::Form& f);
  // The pending shape of the window whose widget or native window is
  // `window`, if it has one.
  void ApplyPendingMask(const QObject* window);
  void UpdateMask(const ui::Form& f);
  // Gives the window the geometry last applied from the model.
  void PlaceWindow(FormWidget& w);
  void NameWindowKind(const ui::Form& f);
  // A window of a fixed border held at its applied size, any other let free.
  void HoldSize(FormWidget& w);
  bool MouseEvent(ui::Control& c, QWidget* w, QEvent* e);
  bool KeyEvent(ui::Control& c, QWidget* target, QEvent* e);
  // Before w hides or is disabled: the keyboard, when w or a widget in it
  // has it, stays with w's window, as it does on the original platform,
  // instead of going on by itself to the next widget Qt finds (a button
  // that Space would then click).
  static void KeepKeyboardInWindow(QWidget* w);
  QCursor CursorFor(ui::MousePointer p, const std::string& icon);
  static QCursor MakeCursor(ui::MousePointer p, const std::string& icon);

  ui::Desktop* desktop_;
  double tpp_;
  std::unordered_map<const ui::Form*, FormWidget*> forms_;
  std::uint64_t front_count_ = 0;
  std::unique_ptr<X11Stacking> stacking_;
  bool stacking_check_queued_ = false;
  // A window manager that keeps an owner above its owned windows whatever
  // they ask (a layer of its own) is not asked again and again: the raises
  // of the last second are counted.
  std::int64_t stacking_second_ = 0;
  int stacking_raises_ = 0;
  std::unordered_map<const ui::Control*, Entry> controls_;
  std::uint64_t controls_made_ = 0;  // the number of the last Entry
  std::unordered_map<QObject*, ui::Control*> watched_;
  std::unordered_map<const ui::Control*, Graphic> graphics_;
  // The mouse belongs to what was pressed until the buttons are released.
  struct Capture {
    bool active = false;
    ui::Control* control = nullptr;  // a graphical control, or nullptr: the surface itself
    std::weak_ptr<bool> alive;
  } capture_;
  // A menu of the program was shown since the last press: the edit box that
  // was right-clicked must not open its own edit menu after it.
  bool program_menu_shown_ = false;
  // The widget the event being filtered came to.
  QPointer<QWidget> receiver_;
  // The key event last handed to the model. A key the focused widget leaves
  // unused (an arrow key in a one-line box) travels on to its parents and
  // at last to the window's surface; the model has had it already, so it
  // must not see it once more there.
  struct RaisedKey {
    const QEvent* event = nullptr;
    int type = 0;  // QEvent::Type
    quint64 timestamp = 0;
    int key = 0;
  } raised_key_;
  void NoteRaisedKey(const QEvent* e);
  bool KeyAlreadyRaised(const QEvent* e) const;
  std::map<std::pair<int, std::string>, QCursor> cursors_;
  std::unordered_map<std::string, QPixmap> pictures_;
  std::set<const ui::Form*> mask_pending_;
  std::set<const ui::Form*> hide_pending_;
  // Double clicks: Qt delivers the second press as a press followed by a
  // double-click event; the model wants the double click in its place.
  struct PressMemory {
    const void* target = nullptr;
    int button = 0;
    quint64 time = 0;
    QPointF pos;
    bool after_double = false;     // until the release of the double click
    bool last_was_double = false;  // a third press starts afresh
  } press_;
  // Whether this press (or Qt's double click) is the second press of a
  // double click on `target`.
  bool SecondPress(const void* target, const QMouseEvent& me);
  bool IsSecondPress(const void* target, int button, quint64 time, QPointF global);
  void GraphicChanged(ui::Control& c, ui::Prop p);
  // Marks a part of a surface for repainting. Qt merges every rectangle into
  // the widget's dirty region, which costs more with each rectangle already
  // in it: a lesson rebuild that moves thousands of labels would spend far
  // longer there than in painting. Past a few rectangles since its last
  // paint the whole surface is marked once, and later changes need nothing
  // more until it has been painted.
  void Invalidate(QWidget* surface, const QRect& r);
  // What the host keeps of a graphical control, and the surface it is drawn
  // on. A rebuild changes one label several times in a row and the labels
  // of one container one after another, so the last answer of each is kept
  // and most changes need no look-up in the maps.
  Graphic* FindGraphic(const ui::Control& c);
  QWidget* CachedSurfaceOf(const ui::Control& c);
  void ForgetLastFound();
  // The Qt font of the model font converted last: the labels of a view
  // change to one font one after another.
  const QFont& QFontOf(const ui::Font& f);
  std::optional<ui::Font> last_font_;
  QFont last_qfont_;
  const ui::Control* last_graphic_control_ = nullptr;
  Graphic* last_graphic_ = nullptr;
  const void* last_surface_owner_ = nullptr;  // a container control or a window
  QWidget* last_surface_ = nullptr;
  // A text box takes a new font when it is next shown: a hidden one would
  // lay its whole text out again for nothing, hundreds of times in a font
  // change of the lesson's views.
  void ApplyFont(ui::Control& c, QWidget* w);
  std::unordered_set<const ui::Control*> font_pending_;
  void Painted(QWidget* surface) { dirty_rects_.erase(surface); }
  std::unordered_map<const QWidget*, int> dirty_rects_;  // by surface, since its last paint
  bool dirty_reset_queued_ = false;
  ui::Control* HitGraphic(ui::Control* container, ui::Form& form, QPointF px) const;
  bool SurfaceMouse(QWidget* surface, ui::Form& form, ui::Control* container, QEvent* e);
  // The point of a mouse event in `to`'s own pixels.
  QPointF LocalPosition(QWidget* to, const QMouseEvent& me) const;
  bool SurfaceToolTip(QWidget* surface, ui::Form& form, ui::Control* container, QEvent* e);
  bool syncing_ = false;  // set while the host writes model values into widgets
  // Tree clicks are raised after Qt's signal has returned, so that what the
  // program does on a click (a notice, selecting another node) happens outside
  // Qt's own handling of the press or key, which would otherwise select the
  // clicked item again afterwards. A press that makes an item current raises
  // its click that way; its release must not raise it a second time.
  const QTreeWidgetItem* tree_item_made_current_ = nullptr;  // until the queued click runs
  bool tree_press_raised_ = false;  // the pressed item's click is raised already
  void QueueNodeClick(ui::Control& tree, ui::TreeNode& node);
};

}  // namespace qthost
