#include "platform/qt/host.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/qt/keys.h"
#include "platform/qt/paint.h"
#include "platform/qt/session.h"
#include "platform/qt/widgets.h"
#include "platform/qt/x11_stacking.h"
#include "platform/qt/x11_window_kind.h"
#include "platform/windowing/first_frame.h"
#include "ui/controls.h"

namespace qthost {

namespace {

// Keeps a tree's one column at least as wide as the tree, as it grows with
// its widest title.
class ColumnFillsTree : public QObject {
 public:
  explicit ColumnFillsTree(QTreeWidget* tree) : QObject(tree), tree_(tree) {
    tree->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize)
      tree_->header()->setMinimumSectionSize(tree_->viewport()->width());
    return false;
  }

 private:
  QTreeWidget* tree_;
};

std::string S(const QString& s) { return s.toStdString(); }

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The model's texts break lines with CR LF, as the original's boxes do; Qt's
// edit boxes hold LF alone. Positions in the model count characters (CR LF
// as two), Qt's count UTF-16 units.
QString ToQt(const std::string& model) { return Q(model).replace("\r\n", "\n"); }
std::string FromQt(const QString& qt) {
  QString t = qt;
  return S(t.replace("\n", "\r\n"));
}
// Model characters before Qt position `pos`, and back.
int CodePoints(const QString& s, int pos) {
  int n = 0;
  for (int i = 0; i < pos && i < s.size(); ++i) {
    if (s.at(i) == '\n') {
      n += 2;
    } else if (!s.at(i).isLowSurrogate()) {
      ++n;
    }
  }
  return n;
}
int Utf16Pos(const QString& s, int cps) {
  int n = 0, i = 0;
  for (; i < s.size() && n < cps; ++i) {
    if (s.at(i) == '\n') {
      n += 2;
    } else if (!s.at(i).isHighSurrogate()) {
      ++n;
    }
  }
  return i;
}

// Tool tips are plain text: escaped so that Qt never reads them as markup.
QString PlainToolTip(const std::string& t) {
  if (t.empty()) return {};
  return "<p style='white-space:pre'>" + Q(t).toHtmlEscaped() + "</p>";
}

// A style that hides the text caret of one box (the system's hide-caret).
class CaretlessStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    if (m == PM_TextCursorWidth) return 0;
    return QProxyStyle::pixelMetric(m, o, w);
  }
};

bool Graphical(ui::Kind k) {
  return k == ui::Kind::kLabel || k == ui::Kind::kImage || k == ui::Kind::kLine ||
         k == ui::Kind::kShape;
}

int Buttons(Qt::MouseButtons b) {
  int v = 0;
  if (b & Qt::LeftButton) v |= ui::kLeftButton;
  if (b & Qt::RightButton) v |= ui::kRightButton;
  if (b & Qt::MiddleButton) v |= ui::kMiddleButton;
  return v;
}

void SetColors(QWidget* w, const QColor& fore, const QColor& back) {
  QPalette pal = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    pal.setColor(QPalette::Active, role, fore);
    pal.setColor(QPalette::Inactive, role, fore);
  }
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  w->setPalette(pal);
}

// What a combo box shows: an editable box its Text; a box that is a list
// only its chosen item or, with none chosen, the item its Text names (a
// window may name an item without choosing it, as the add-sentence window
// names its course).
void ShowComboText(QComboBox* cb, const ui::ComboBox& m) {
  if (cb->isEditable()) {
    if (cb->currentText() != Q(m.Text())) cb->setEditText(Q(m.Text()));
    return;
  }
  const int i = m.ListIndex() >= 0 ? m.ListIndex() : cb->findText(Q(m.Text()), Qt::MatchExactly);
  if (cb->currentIndex() != i) cb->setCurrentIndex(i);
}

}  // namespace

Host::Host(ui::Desktop& desktop, double twips_per_pixel)
    : desktop_(&desktop), tpp_(twips_per_pixel > 0 ? twips_per_pixel : 15.0) {
  desktop_->SetHost(this);
  stacking_ = X11Stacking::Start([this] { QueueStackingCheck(); });
}

Host::~Host() {
  if (desktop_->host() == this) desktop_->SetHost(nullptr);
  for (auto& [f, w] : forms_) delete w;
}

int Host::ToPx(double twips) const { return static_cast<int>(std::lround(twips / tpp_)); }

const QStringList& ChineseFamilies() {
  static const QStringList families = {"WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                       "Noto Serif CJK SC", "Droid Sans Fallback"};
  return families;
}

const QStringList& SongFamilies() {
  static const QStringList families = [] {
    // AR PL UMing before Noto Serif CJK: its lines are as tall as the
    // Song face the views were laid out for, Noto CJK's are nearly half as
    // tall again and are cut in the fixed-height captions (the mode tabs).
    QStringList song = {"AR PL UMing CN", "Noto Serif CJK SC"};
    for (const QString& f : ChineseFamilies())
      if (!song.contains(f)) song.append(f);
    return song;
  }();
  return families;
}

namespace {

QStringList Installed(const QStringList& families) {
  QStringList installed;
  for (const QString& f : families) {
    if (QFontDatabase::hasFamily(f)) installed.append(f);
  }
  return installed;
}

// The face Qt draws Chinese text of `font` in: its own family when that has
// the characters, else the first of fontconfig's fallbacks that has them.
QString ChineseFaceOf(const QFont& font) {
  QTextLayout layout(QString::fromUtf8("中文汉字"), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

}  // namespace

const QStringList& InstalledFamilies(const std::string& name) {
  static std::unordered_map<std::string, QStringList> known;
  if (auto it = known.find(name); it != known.end()) return it->second;
  QStringList families;
  if (const QString family = Q(name); !family.isEmpty()) {
    if (!QFontDatabase::hasFamily(family)) families = Installed(QFont::substitutes(family));
    if (families.isEmpty()) families.append(family);
    const QString chinese = ChineseFaceOf(QFont(family));
    if (!chinese.isEmpty() && !families.contains(chinese, Qt::CaseInsensitive)) {
      families.append(chinese);
    }
  }
  return known.emplace(name, std::move(families)).first->second;
}

QFont ToQFont(const ui::Font& f, double tpp) {
  QFont q(Q(f.name));
  if (const QStringList& families = InstalledFamilies(f.name); !families.isEmpty()) {
    q.setFamilies(families);
  }
  const double px = f.size * (1440.0 / tpp) / 72.0;
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikethrough);
  return q;
}

QPixmap Host::Picture(const std::string& path) {
  if (path.empty()) return {};
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  QPixmap pm(Q(path));
  pictures_.emplace(path, pm);
  return pm;
}

QPixmap Host::PictureOf(const ui::Control& c) {
  if (c.kind() == ui::Kind::kPictureBox)
    return Picture(static_cast<const ui::PictureBox&>(c).Picture());
  if (c.kind() == ui::Kind::kImage) return Picture(static_cast<const ui::Image&>(c).Picture());
  return {};
}

QWidget* Host::WidgetOf(const ui::Control& c) const {
  auto it = controls_.find(&c);
  return it == controls_.end() ? nullptr : it->second.widget.data();
}

std::uintptr_t Host::NativeWindow(ui::Control& c) {
  if (WidgetOf(c) == nullptr && controls_.count(&c) != 0) {
    // The sink draws into the box from now on, shown or not: its widget is
    // made at once, with those of its containers.
    std::vector<const ui::Control*> missing;
    const ui::Control* outer = &c;
    for (const ui::Control* k = &c; k && WidgetOf(*k) == nullptr; k = k->Container()) {
      missing.push_back(k);
      outer = k;
    }
    MakeWidgets(c.form(), IndexOf(*outer), c.form().Controls().size(), missing);
  }
  QWidget* w = WidgetOf(c);
  if (w == nullptr) return 0;
  if (auto* picture = dynamic_cast<PictureWidget*>(w)) picture->MakeVideoSurface();
  const auto id = static_cast<std::uintptr_t>(w->winId());
  // Making the window native makes its containers native too, and their
  // siblings get windows of their own after them, which the window system
  // stacks on top: a panel could hide the floating video window in front
  // of it. Each level's widgets are raised once more in the order they
  // stand, so the window system's order is the model's again.
  for (QWidget* level = w; !level->isWindow(); level = level->parentWidget()) {
    QWidget* parent = level->parentWidget();
    if (parent == nullptr) break;
    std::vector<QWidget*> in_order;
    for (QObject* o : parent->children())
      if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
        in_order.push_back(static_cast<QWidget*>(o));
    for (QWidget* sibling : in_order) sibling->raise();
  }
  return id;
}

QWidget* Host::WindowOf(const ui::Form& f) const {
  auto it = forms_.find(&f);
  return it == forms_.end() ? nullptr : it->second;
}

// ---- windows ----

void Host::FormCreated(ui::Form& f) {
  auto* w = new FormWidget(*this, &f);
  // A window with controls never takes the keyboard from them on a click
  // on its own surface (its title strip, its background): keys reach the
  // window itself only while none of its controls has the focus.
  w->setFocusPolicy(Qt::NoFocus);
  forms_[&f] = w;
  watched_.erase(w);
  w->installEventFilter(this);
  for (ui::Prop p : {ui::Prop::kWindowFlags, ui::Prop::kCaption, ui::Prop::kBackColor,
                     ui::Prop::kPicture, ui::Prop::kFont, ui::Prop::kPointer, ui::Prop::kGeometry,
                     ui::Prop::kWindowState, ui::Prop::kVisible}) {
    ApplyForm(f, p);
  }
}

void Host::FormDestroyed(ui::Form& f) {
  auto it = forms_.find(&f);
  if (it == forms_.end()) return;
  ForgetLastFound();
  for (ui::Control* c : f.Controls()) {
    graphics_.erase(c);
    font_pending_.erase(c);
    auto e = controls_.find(c);
    if (e == controls_.end()) continue;
    for (QObject* o : e->second.watched) {
      watched_.erase(o);
      QObject::disconnect(o, nullptr, this, nullptr);
    }
    controls_.erase(e);
  }
  FormWidget* w = it->second;
  forms_.erase(it);
  for (QWidget* child : w->findChildren<QWidget*>()) dirty_rects_.erase(child);
  dirty_rects_.erase(w);
  mask_pending_.erase(&f);
  hide_pending_.erase(&f);
  w->Detach();
  for (QWidget* child : w->findChildren<QWidget*>()) {
    if (auto* pw = dynamic_cast<PictureWidget*>(child)) pw->Detach();
    if (auto* fw = dynamic_cast<FrameWidget*>(child)) fw->Detach();
  }
  w->removeEventFilter(this);
  w->hide();
  w->deleteLater();
}

void Host::FormChanged(ui::Form& f, ui::Prop p) { ApplyForm(f, p); }

void Host::ApplyFormFlags(ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  Qt::WindowFlags flags = Qt::Window;
  using B = ui::BorderStyle;
  const B b = f.BorderStyle();
  if (b == B::kNone) flags |= Qt::FramelessWindowHint;
  if (b == B::kFixedToolWindow || b == B::kSizableToolWindow || !f.ShowInTaskbar()) {
    flags = (flags & ~Qt::Window) | Qt::Tool;
  }
  if (b == B::kFixedDialog) flags |= Qt::MSWindowsFixedSizeDialogHint;
  const bool fixed = b == B::kFixedSingle || b == B::kFixedDialog || b == B::kFixedToolWindow;
  if (fixed != w->fixed_size) {
    w->fixed_size = fixed;
    HoldSize(*w);
  }
  // A title bar without the minimise or the maximise button names the
  // buttons it keeps.
  if (b != B::kNone && !(f.MinButton() && f.MaxButton())) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (f.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
    if (f.MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (f.AlwaysOnTop()) flags |= Qt::WindowStaysOnTopHint;
  if (w->windowFlags() != flags) {
    // Keeping a window on top or no longer (the mini bar) is told to the
    // window system of the window as it stands. Setting the widget's flags
    // would make its native window anew, and the windows it owns, whose
    // window manager hints name their owner's window as it was when they
    // were shown, would no longer be kept above it: back from the mini bar
    // the main window came up over the video and the subtitles.
    if (QWindow* native = w->windowHandle();
        native != nullptr && ((w->windowFlags() ^ flags) & ~Qt::WindowStaysOnTopHint) == 0) {
      w->overrideWindowFlags(flags);
      native->setFlags(flags);
    } else {
      const bool shown = w->isVisible();
      w->setWindowFlags(flags);
      if (shown) w->show();
    }
  }
  NameWindowKind(f);
  // A hidden window takes its owner when it is shown.
  if (w->isVisible()) {
    ApplyOwner(f);
    RaiseOwned(f);
  }
}

// A title bar with neither the minimise nor the maximise button (the
// courseware window): the window manager is told so beyond the Motif hints,
// before the window is mapped and again after Qt has named its kinds anew.
void Host::NameWindowKind(const ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  if (f.BorderStyle() == ui::BorderStyle::kNone || f.MinButton() || f.MaxButton()) return;
  NameWithoutMinimiseOrMaximise(static_cast<std::uintptr_t>(w->winId()));
}

// A window the program puts wholly outside the screens (the mini bar parks
// its word tip above the screen) is not mapped: a window manager keeps a
// part of every window it manages in view, which would leave a strip of it
// at the screen's edge. Moved back, it is mapped again.
//
// A window whose owner has not been shown yet waits for it, and shows with
// it (the player window of a video lesson, made visible while the start-up
// loads the lesson before it shows the main window): shown first, it would
// make its owner's native window while hidden, where the owner stood then,
// and the window manager's late notices of that place and of the owner's
// framing would reach the model as the learner's moves of the main window.
bool Host::ToBeMapped(const ui::Form& f) const {
  if (!f.Visible()) return false;
  if (const ui::Form* owner = f.Owner(); owner != nullptr && owner != &f) {
    const auto it = forms_.find(owner);
    if (it != forms_.end() && it->second->shown_at_ms == 0) return false;
  }
  const QRect rect(ToPx(f.Left()), ToPx(f.Top()), std::max(1, ToPx(f.Width())),
                   std::max(1, ToPx(f.Height())));
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr || screen->virtualGeometry().intersects(rect);
}

void Host::ShowWhereVisible(ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  const bool show = ToBeMapped(f);
  if (show) w->hide_pending = false;
  if (show && !w->isVisible()) {
    ApplyOwner(f);
    NameWindowKind(f);
    w->front_order = ++front_count_;
    w->shown_at_ms = NowMs();
    if (mask_pending_.erase(&f)) {
      PlaceWindow(*w);
      UpdateMask(f);
    }
    w->show();
    // Its first paint after being mapped comes by an expose event.
    if (QWindow* handle = w->windowHandle()) handle->installEventFilter(this);
    ReapplyNativeChildGeometry(f);
    // The windows that waited for it.
    std::vector<ui::Form*> waiting;
    for (const auto& [form, widget] : forms_)
      if (form->Owner() == &f && form != &f && form->Visible() && !widget->isVisible())
        waiting.push_back(const_cast<ui::Form*>(form));
    for (ui::Form* owned : waiting) ShowWhereVisible(*owned);
    RaiseOwned(f);
  } else if (!show && w->isVisible()) {
    QueueHide(f);
  }
}

// A window the program hides and shows again in one go is not unmapped at
// all: the course tree's placement hides the player window that the video
// layout right after shows again, at every lesson load and relayout in the
// video mode, and a window manager that gets the unmap and the map at once
// could leave the window withdrawn, a black video under the subtitles with
// no window to double-click. The hide waits for the end of the current pass
// and is carried out only when the window is still to be hidden then.
void Host::QueueHide(const ui::Form& f) {
  const bool first = hide_pending_.empty();
  hide_pending_.insert(&f);
  if (auto it = forms_.find(&f); it != forms_.end()) it->second->hide_pending = true;
  if (!first) return;
  QTimer::singleShot(0, this, [this] {
    const std::set<const ui::Form*> pending = std::move(hide_pending_);
    hide_pending_.clear();
    for (const ui::Form* f : pending) {
      auto it = forms_.find(f);
      if (it == forms_.end()) continue;
      it->second->hide_pending = false;
      if (it->second->isVisible() && !ToBeMapped(*f)) it->second->hide();
    }
  });
}

// A child with a native window of its own (the video surface) that was
// sized while its window was hidden can come up at the size its native
// window was made with: the player window showed the picture cropped to the
// design size, with a black strip under it. Its place and size are given
// once more now that it shows.
void Host::ReapplyNativeChildGeometry(ui::Form& f) {
  for (ui::Control* c : f.Controls()) {
    QWidget* cw = WidgetOf(*c);
    if (cw == nullptr || cw->isWindow() || !cw->testAttribute(Qt::WA_NativeWindow)) continue;
    const QRect want(ToPx(c->Left()), ToPx(c->Top()), ToPx(c->Width()), ToPx(c->Height()));
    if (cw->geometry() != want) {
      Apply(*c, ui::Prop::kGeometry);
    } else if (QWindow* native = cw->windowHandle(); native && native->size() != want.size()) {
      native->resize(want.size());
    }
  }
}

// A window with an owner is the owner's transient window, which the window
// manager keeps above it (the player window over the main window, the
// subtitles over the player). Applied at every show, as changing a
// window's flags makes its native window anew, and to a shown window whose
// owner changes; never to a hidden one, which would need native windows
// of its own and of its owner: those of the windows not shown at the start
// (the subtitles) would be made, with their round trips to the window
// system, before the main window is shown.
//
// The window manager is told of the first owner in the chain (the
// subtitles, owned by the player, are the main window's transient too):
// a window manager that puts a window covering the whole screen into a
// layer above the others lifts that window's own transients with it, but
// not always theirs, which left the subtitles under the full-screen video.
// The order among the owned windows is kept by RaiseOwned.
void Host::ApplyOwner(ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  const ui::Form* top = f.Owner();
  for (int i = 0; i < 8 && top && top->Owner() && top->Owner() != &f; ++i) top = top->Owner();
  QWidget* owner = top ? WindowOf(*top) : nullptr;
  if (owner == nullptr && w->windowHandle() == nullptr) return;
  w->winId();
  QWindow* parent = nullptr;
  if (owner != nullptr) {
    owner->winId();
    parent = owner->windowHandle();
  }
  if (w->windowHandle() && w->windowHandle()->transientParent() != parent)
    w->windowHandle()->setTransientParent(parent);
}

// A window manager raises a window that is shown or activated, and not
// every one raises the window's transient windows with it (the subtitles
// went under the player, a transient of a transient): the owned windows
// are raised again after their owner.
//
// They are raised in the order they were last put in front, so the one the
// learner worked in last stays in front of its siblings (a message box
// closing over the batch import window activates the main window, and the
// add-sentence window came up over the batch import window).
void Host::RaiseOwned(const ui::Form& f) {
  for (const ui::Form* form : OwnedBackToFront(f)) {
    forms_.at(form)->raise();
    RaiseOwned(*form);
  }
  RaiseModalBox();
}

// A message box or dialog the program waits on (Qt's own, not one of the
// program's windows) stays in front of every window of the program: raised
// under one of them, the learner could neither see nor answer it, and the
// program would look frozen (a notice opened by a click in the main window
// went under the add-sentence window, raised again with its owner).
void Host::RaiseModalBox() {
  if (QWidget* modal = ModalBox()) modal->raise();
}

// The shown message box or dialog the program waits on, when it is Qt's
// own and not one of the program's windows.
QWidget* Host::ModalBox() const {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible() || !modal->isWindow()) return nullptr;
  for (const auto& [form, widget] : forms_)
    if (widget == modal) return nullptr;
  return modal;
}

// The window manager raises a window the learner clicks, also a click in a
// native child window (the video), which activates nothing anew when the
// window has the focus already, and it may lift a window that comes to
// cover the screen: whatever raised an owner above a window it owns, the
// owned windows are raised again (the subtitles stay over the video).
void Host::QueueStackingCheck() {
  if (stacking_check_queued_) return;
  stacking_check_queued_ = true;
  QTimer::singleShot(0, this, [this] { KeepOwnedAbove(); });
}

void Host::KeepOwnedAbove() {
  stacking_check_queued_ = false;
  if (!stacking_) return;
  const std::vector<std::uintptr_t> order = stacking_->BottomToTop();
  if (order.empty()) return;
  auto place = [&](const ui::Form& f) -> std::ptrdiff_t {
    const FormWidget* w = forms_.at(&f);
    if (!w->isVisible()) return -1;
    const auto id = static_cast<std::uintptr_t>(w->internalWinId());
    const auto it = std::find(order.begin(), order.end(), id);
    return it == order.end() ? -1 : it - order.begin();
  };
  std::vector<const ui::Form*> under;
  for (const auto& [form, widget] : forms_) {
    const std::ptrdiff_t own = place(*form);
    if (own < 0) continue;
    for (const ui::Form* owned : OwnedBackToFront(*form)) {
      const std::ptrdiff_t at = place(*owned);
      if (at >= 0 && at < own) {
        under.push_back(form);
        break;
      }
    }
  }
  // The window the program waits on is raised when a window of the
  // program came over it.
  bool modal_under = false;
  if (QWidget* modal = ModalBox()) {
    const auto it =
        std::find(order.begin(), order.end(), static_cast<std::uintptr_t>(modal->internalWinId()));
    if (it != order.end())
      for (const auto& [form, widget] : forms_)
        if (place(*form) > it - order.begin()) modal_under = true;
  }
  if (under.empty() && !modal_under) return;
  const std::int64_t second = NowMs() / 1000;
  if (second != stacking_second_) {
    stacking_second_ = second;
    stacking_raises_ = 0;
  }
  if (++stacking_raises_ > 20) return;
  for (const ui::Form* form : under) RaiseOwned(*form);
  if (modal_under) RaiseModalBox();
}

std::vector<const ui::Form*> Host::OwnedBackToFront(const ui::Form& f) const {
  std::vector<std::pair<std::uint64_t, const ui::Form*>> owned;
  for (const auto& [form, widget] : forms_)
    if (form->Owner() == &f && form != &f && widget->isVisible() && ToBeMapped(*form))
      owned.emplace_back(widget->front_order, form);
  std::sort(owned.begin(), owned.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const ui::Form*> out;
  out.reserve(owned.size());
  for (const auto& item : owned) out.push_back(item.second);
  return out;
}

void Host::ApplyFormGeometry(ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  const QPoint pos(ToPx(f.Left()), ToPx(f.Top()));
  const QSize size(std::max(1, ToPx(f.ScaleWidth())), std::max(1, ToPx(f.ScaleHeight())));
  w->applied_pos = pos;
  w->applied_size = size;
  if (f.ColorKey() && w->isVisible()) {
    // A shown colour-keyed window takes its new place with its new look
    // and shape, at its next repaint: moved at once, it would show its old
    // pixels there until the end of the current pass.
    w->geometry_pending = true;
    ScheduleMask(f);
  } else {
    PlaceWindow(*w);
  }
  // Not while the window is being made: it is shown once it is complete.
  if (w->show_asked || w->testAttribute(Qt::WA_WState_ExplicitShowHide)) ShowWhereVisible(f);
}

void Host::ApplyForm(ui::Form& f, ui::Prop p) {
  FormWidget* w = forms_.at(&f);
  switch (p) {
    case ui::Prop::kWindowFlags:
      ApplyFormFlags(f);
      break;
    case ui::Prop::kCaption:
      w->setWindowTitle(Q(f.Caption()));
      break;
    case ui::Prop::kBackColor:
      w->back = ToQColor(f.BackColor());
      w->update();
      break;
    case ui::Prop::kPicture:
      w->picture = Picture(f.Picture());
      w->update();
      break;
    case ui::Prop::kFont:
      w->setFont(ToQFont(f.Font()));
      break;
    case ui::Prop::kPointer:
      w->setCursor(CursorFor(f.MousePointer(), f.MouseIcon()));
      break;
    case ui::Prop::kGeometry:
      ApplyFormGeometry(f);
      break;
    case ui::Prop::kWindowState: {
      Qt::WindowStates s = Qt::WindowNoState;
      if (f.WindowState() == ui::WindowState::kMinimized) s = Qt::WindowMinimized;
      if (f.WindowState() == ui::WindowState::kMaximized) s = Qt::WindowMaximized;
      if (w->windowState() != s) w->setWindowState(s);
      break;
    }
    case ui::Prop::kVisible:
      // What shows in the window is made before it, so its first frame
      // has it.
      if (f.Visible()) MakeWidgets(f, 0, f.Controls().size());
      forms_.at(&f)->show_asked = true;
      ShowWhereVisible(f);
      break;
    case ui::Prop::kEnabled:
      w->setEnabled(f.Enabled());
      break;
    case ui::Prop::kColorKey:
      if (!f.ColorKey()) w->clearMask();
      break;
    default:
      break;
  }
  if (f.ColorKey()) ScheduleMask(f);
}

void Host::WindowCloseRequested(ui::Form& f) { f.RequestClose(); }

void Host::WindowActivationChanged(ui::Form& f, bool active) {
  // A click on a window makes the window manager raise it; its owned
  // windows come back above it (the player over the main window, the
  // subtitles over the player).
  if (active) {
    forms_.at(&f)->front_order = ++front_count_;
    RaiseOwned(f);
    // Some window managers raise the window they activate only after it is
    // told (a click on the full-screen player left the subtitles under
    // it): its owned windows are raised once more a little later.
    QPointer<QWidget> window = WindowOf(f);
    QTimer::singleShot(100, this, [this, window] {
      if (!window) return;
      for (auto& [form, widget] : forms_)
        if (widget == window.data()) {
          if (window->isVisible()) RaiseOwned(*form);
          break;
        }
    });
  }
  f.HostActivated(active);
}

void Host::WindowStateChanged(ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  if (w->isVisible()) RaiseOwned(f);
  ui::WindowState s = ui::WindowState::kNormal;
  if (w->windowState() & Qt::WindowMinimized) {
    s = ui::WindowState::kMinimized;
  } else if (w->windowState() & Qt::WindowMaximized) {
    s = ui::WindowState::kMaximized;
  }
  f.HostStateChanged(s);
}

void Host::WindowGeometryChanged(ui::Form& f) {
  auto it = forms_.find(&f);
  if (it == forms_.end()) return;
  FormWidget* w = it->second;
  // Not while the model's own geometry waits for the repaint.
  if (!w->isVisible() || w->geometry_pending) return;
  // The window manager's frame, once known, is part of the outer size.
  const QRect fg = w->frameGeometry();
  const double ext_w = ToTwips(fg.width() - w->width());
  const double ext_h = ToTwips(fg.height() - w->height());
  if (ext_w != f.FrameExtentX() || ext_h != f.FrameExtentY()) {
    f.SetFrameExtents(ext_w, ext_h);
    ApplyFormGeometry(f);
    return;
  }
  // A late answer to a request replaced since does not reach the model,
  // which would ask for that old geometry again: the program and the window
  // manager would trade the old and the new one until either came last.
  // The latest is asked for once more instead.
  const std::int64_t now = NowMs();
  // The window manager's move-and-resize (a tiling layout) comes as one
  // change whose resize the widget reports before its move: the window's
  // own place is already the new one, and the model gets it first.
  const QPoint pos = w->windowHandle() ? w->windowHandle()->framePosition() : w->pos();
  const bool moved = pos != w->applied_pos && !w->asked_places.Stale(pos, now);
  const bool stale_pos = pos != w->applied_pos && !moved;
  const bool resized = w->size() != w->applied_size && !w->asked_sizes.Stale(w->size(), now);
  const bool stale_size = w->size() != w->applied_size && !resized;
  if (moved) w->applied_pos = pos;
  if (resized) w->applied_size = w->size();
  if (stale_pos || stale_size) PlaceWindow(*w);
  if (moved) f.HostMoved(ToTwips(pos.x()), ToTwips(pos.y()), resized);
  if (resized) f.HostResized(ToTwips(fg.width()), ToTwips(fg.height()));
}

// Colour-key transparency: every pixel of the key colour is cut out of the
// window's shape, which works with and without a compositor. The shape is
// worked out from the window's new look just before that look reaches the
// screen: when its repaint is flushed, or when it is shown. Set at any
// other time, the screen would show the new pixels through the old shape
// for a moment, or the old ones through the new (slices of the last
// subtitle at a lesson change).
void Host::ScheduleMask(ui::Form& f) {
  if (!mask_pending_.insert(&f).second) return;
  // The whole window is repainted with its new shape.
  FormWidget* w = forms_.at(&f);
  if (w->isVisible()) w->update();
}

void Host::ApplyPendingMask(const QObject* window) {
  for (const ui::Form* f : mask_pending_) {
    FormWidget* w = forms_.at(f);
    if (w != window && w->windowHandle() != window) continue;
    mask_pending_.erase(f);
    PlaceWindow(*w);
    UpdateMask(*f);
    return;
  }
}

void Host::PlaceWindow(FormWidget& w) {
  // The move's notice must not report the size not yet given as the
  // learner's resize.
  w.geometry_pending = true;
  // Each request of a shown window gives the window system a place and a
  // size together. (A hidden one is placed where it is when it is shown.)
  // Requests in the first second after a show are not kept: the window
  // manager, still taking the window in, may yet put it at its place of the
  // show, and that notice must reach the model.
  const std::int64_t now = NowMs();
  const bool asks = w.isVisible() && now - w.shown_at_ms > 1000;
  const bool moves = w.pos() != w.applied_pos;
  const bool resizes = w.size() != w.applied_size;
  if (asks && moves) w.asked_sizes.Asked(w.size(), now);
  if (asks && (moves || resizes)) {
    w.asked_places.Asked(w.applied_pos, now);
    w.asked_sizes.Asked(w.applied_size, now);
  }
  if (moves && resizes && (w.windowFlags() & Qt::FramelessWindowHint)) {
    // In one request: a resize right after a move can reach the window
    // system with the place the native window had before the move, and
    // take the window back there.
    w.setGeometry(QRect(w.applied_pos, w.applied_size));
  } else {
    if (moves) w.move(w.applied_pos);
    if (resizes) {
      // A fixed size holds the window at its size: it is let go for the
      // program's own resize.
      if (w.fixed_size) {
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      }
      w.resize(w.applied_size);
    }
  }
  if (w.fixed_size) HoldSize(w);
  w.geometry_pending = false;
}

// The window manager learns a fixed border's size as the least and the
// greatest the window takes (WM_NORMAL_HINTS), and so offers the learner no
// resize of it, nor a maximise.
void Host::HoldSize(FormWidget& w) {
  if (w.fixed_size && w.applied_size.isValid()) {
    w.setMinimumSize(w.applied_size);
    w.setMaximumSize(w.applied_size);
  } else if (!w.fixed_size) {
    w.setMinimumSize(0, 0);
    w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void Host::UpdateMask(const ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  if (!f.ColorKey()) return;
  // Drawn whole, whatever the present shape leaves out.
  QImage shot(w->size(), QImage::Format_RGB32);
  w->render(&shot, QPoint(), QRegion(),
            QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  const QColor key = ToQColor(*f.ColorKey());
  const QImage mask = shot.createMaskFromColor(key.rgb(), Qt::MaskInColor);
  QRegion region(QBitmap::fromImage(mask));
  if (region.isEmpty()) region = QRegion(0, 0, 1, 1);  // fully keyed: keep a pixel
  w->setMask(region);
}

// ---- controls ----

QWidget* Host::ParentWidgetFor(ui::Control& c) const {
  if (ui::Control* cont = c.Container()) {
    if (QWidget* w = WidgetOf(*cont)) return w;
  }
  return forms_.at(&c.form());
}

QWidget* Host::MakeWidget(ui::Control& c, QWidget* parent) {
  using K = ui::Kind;
  switch (c.kind()) {
    case K::kLabel:
    case K::kImage:
    case K::kLine:
    case K::kShape:
      return nullptr;  // drawn by the container
    case K::kPictureBox: {
      // A box takes the keyboard from a press on its own surface only:
      // SurfaceMouse gives it, so that a press on a label, an image or a
      // shape drawn on the box leaves the keyboard where it is (Qt would
      // give it to the box, or to the nearest box around it).
      auto* w = new PictureWidget(parent, *this, &c);
      w->setFocusPolicy(Qt::NoFocus);
      return w;
    }
    case K::kTextBox:
      if (static_cast<ui::TextBox&>(c).MultiLine()) {
        auto* w = new QPlainTextEdit(parent);
        w->viewport()->setMouseTracking(true);
        return w;
      } else {
        auto* w = new QLineEdit(parent);
        w->setMouseTracking(true);
        return w;
      }
    case K::kRichTextBox: {
      auto* w = new QTextEdit(parent);
      w->setAcceptRichText(false);
      w->viewport()->setMouseTracking(true);
      return w;
    }
    case K::kCommandButton: {
      auto* w = new QPushButton(parent);
      w->setMouseTracking(true);
      return w;
    }
    case K::kListBox: {
      auto* w = new QListWidget(parent);
      w->viewport()->setMouseTracking(true);
      return w;
    }
    case K::kComboBox:
      return new QComboBox(parent);
    case K::kOptionButton: {
      auto* w = new QRadioButton(parent);
      w->setAutoExclusive(false);
      return w;
    }
    case K::kCheckBox:
      return new QCheckBox(parent);
    case K::kFrame:
      return new FrameWidget(parent, *this, &c);
    case K::kSlider: {
      auto* w = new QSlider(Qt::Horizontal, parent);
      w->setTickPosition(QSlider::TicksBelow);
      return w;
    }
    case K::kProgressBar: {
      auto* w = new QProgressBar(parent);
      w->setTextVisible(false);
      return w;
    }
    case K::kTreeView: {
      auto* w = new QTreeWidget(parent);
      w->setHeaderHidden(true);
      w->setColumnCount(1);
      // A title wider than the tree scrolls into view, as in a tree view,
      // rather than being cut short; the column still fills the tree, so
      // a row takes a click across its whole width.
      w->header()->setStretchLastSection(false);
      w->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
      new ColumnFillsTree(w);
      w->viewport()->setMouseTracking(true);
      // A tree takes the keyboard from the learner's click only: not from
      // Tab, nor when the control that had the keyboard hides.
      w->setFocusPolicy(Qt::ClickFocus);
      return w;
    }
  }
  return new QWidget(parent);
}

void Host::Watch(QObject* o, ui::Control& c) {
  watched_[o] = &c;
  o->installEventFilter(this);
  auto it = controls_.find(&c);
  if (it != controls_.end()) it->second.watched.push_back(o);
}

// Every change of the learner's caret or selection in an edit box reaches
// its control: a selection taken off with the caret left where it was (End
// or Right at the end of a whole selection, a click after the text) moves
// no caret, so the caret's signal alone would leave the control's selection
// standing, and what the program puts in its place would replace it.
template <class Edit, class Box, class Read>
void Host::ReportSelection(Edit* edit, Box& box, Read selection) {
  auto report = [this, &box, selection] {
    if (syncing_) return;
    int a = 0, n = 0;
    selection(a, n);
    box.HostSelectionChanged(a, n);
  };
  connect(edit, &Edit::cursorPositionChanged, this, report);
  connect(edit, &Edit::selectionChanged, this, report);
}

void Host::Connect(ui::Control& c, QWidget* w) {
  using K = ui::Kind;
  ui::Control* cp = &c;
  switch (c.kind()) {
    case K::kTextBox: {
      auto& box = static_cast<ui::TextBox&>(c);
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        auto selection = [e](int& a, int& n) {
          const QString t = e->text();
          const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
          const int len = e->hasSelectedText() ? e->selectedText().size() : 0;
          a = CodePoints(t, start);
          n = CodePoints(t, start + len) - a;
        };
        connect(e, &QLineEdit::textEdited, this, [&box, selection](const QString& t) {
          int a = 0, n = 0;
          selection(a, n);
          box.HostTextEdited(S(t), a, n);
        });
        ReportSelection(e, box, selection);
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        auto selection = [p](int& a, int& n) {
          const QTextCursor cur = p->textCursor();
          const QString t = p->toPlainText();
          a = CodePoints(t, cur.selectionStart());
          n = CodePoints(t, cur.selectionEnd()) - a;
        };
        connect(p, &QPlainTextEdit::textChanged, this, [this, &box, p, selection] {
          if (syncing_) return;
          int a = 0, n = 0;
          selection(a, n);
          box.HostTextEdited(FromQt(p->toPlainText()), a, n);
        });
        ReportSelection(p, box, selection);
      }
      break;
    }
    case K::kRichTextBox: {
      auto& rtb = static_cast<ui::RichTextBox&>(c);
      auto* e = static_cast<QTextEdit*>(w);
      auto selection = [e](int& a, int& n) {
        const QTextCursor cur = e->textCursor();
        const QString t = e->toPlainText();
        a = CodePoints(t, cur.selectionStart());
        n = CodePoints(t, cur.selectionEnd()) - a;
      };
      connect(e, &QTextEdit::textChanged, this, [this, &rtb, e, selection] {
        if (syncing_) return;
        int a = 0, n = 0;
        selection(a, n);
        rtb.HostTextEdited(FromQt(e->toPlainText()), a, n);
      });
      ReportSelection(e, rtb, selection);
      break;
    }
    case K::kListBox: {
      auto* l = static_cast<QListWidget*>(w);
      connect(l, &QListWidget::currentRowChanged, this, [this, cp](int row) {
        if (!syncing_) static_cast<ui::ListBox*>(cp)->HostSelected(row);
      });
      break;
    }
    case K::kComboBox: {
      auto* cb = static_cast<QComboBox*>(w);
      // A choice of the list (a pick in it, an arrow key on the box).
      connect(cb, &QComboBox::activated, this, [this, cp](int i) {
        if (!syncing_) static_cast<ui::ComboBox*>(cp)->HostSelected(i);
      });
      break;
    }
    case K::kSlider: {
      auto* s = static_cast<QSlider*>(w);
      connect(s, &QSlider::sliderMoved, this, [this, cp](int v) {
        if (!syncing_) static_cast<ui::Slider*>(cp)->HostScrolled(v);
      });
      connect(s, &QSlider::valueChanged, this, [this, cp, s](int v) {
        if (!syncing_ && !s->isSliderDown()) static_cast<ui::Slider*>(cp)->HostChanged(v);
      });
      connect(s, &QSlider::sliderReleased, this, [this, cp, s] {
        if (!syncing_) static_cast<ui::Slider*>(cp)->HostChanged(s->value());
      });
      break;
    }
    case K::kTreeView: {
      auto* t = static_cast<QTreeWidget*>(w);
      auto node_of = [](QTreeWidgetItem* item) {
        // The item holds its node's address (the tree is rebuilt whenever
        // its nodes change, so it never outlives them).
        return item ? reinterpret_cast<ui::TreeNode*>(  // NOLINT(performance-no-int-to-ptr)
                          item->data(0, Qt::UserRole).value<quintptr>())
                    : nullptr;
      };
      // A press or a key that makes another item current clicks it; a press
      // on the current item clicks it on its release.
      connect(t, &QTreeWidget::currentItemChanged, this,
              [this, cp, node_of](QTreeWidgetItem* item) {
                if (syncing_) return;
                if (ui::TreeNode* n = node_of(item)) {
                  tree_item_made_current_ = item;
                  QueueNodeClick(*cp, *n);
                }
              });
      // Emitted by the press after the current item has changed (or not).
      connect(t, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        tree_press_raised_ = item && item == tree_item_made_current_;
      });
      connect(t, &QTreeWidget::itemClicked, this, [this, cp, node_of](QTreeWidgetItem* item) {
        if (syncing_) return;
        if (tree_press_raised_) {
          tree_press_raised_ = false;
          return;
        }
        if (ui::TreeNode* n = node_of(item)) QueueNodeClick(*cp, *n);
      });
      connect(t, &QTreeWidget::itemExpanded, this, [this, cp, node_of](QTreeWidgetItem* item) {
        if (syncing_) return;
        if (ui::TreeNode* n = node_of(item)) static_cast<ui::TreeView*>(cp)->HostExpanded(*n, true);
      });
      connect(t, &QTreeWidget::itemCollapsed, this, [this, cp, node_of](QTreeWidgetItem* item) {
        if (syncing_) return;
        if (ui::TreeNode* n = node_of(item)) {
          static_cast<ui::TreeView*>(cp)->HostExpanded(*n, false);
        }
      });
      break;
    }
    default:
      break;
  }
}

void Host::ControlCreated(ui::Control& c) {
  if (Graphical(c.kind())) {
    Graphic& g = graphics_[&c];
    g.font = QFontOf(c.Font());
    g.picture_owed = c.kind() == ui::Kind::kImage;
    g.painted = QRect();
    GraphicChanged(c, ui::Prop::kVisible);
    return;
  }
  // The widget waits for the control to show (see WantsWidget).
  controls_[&c] = Entry{++controls_made_, nullptr, nullptr, {}};
  MakeWhenShown(c);
}

void Host::MakeWhenShown(ui::Control& c) {
  if (!WantsWidget(c)) return;
  const std::size_t at = IndexOf(c);
  // What a container holds comes after it in the collection; other
  // controls have theirs already (or wait for their own containers).
  MakeWidgets(c.form(), at, c.IsContainer() ? c.form().Controls().size() : at + 1);
}

// A control's widget is made when the control first shows: visible, on a
// container whose widget is made (or on the window), in a window that is
// shown or being shown. Until then the model alone holds its properties;
// the hidden views' boxes, lists and trees, most of the windows' controls,
// are not made at the start at all.
bool Host::WantsWidget(const ui::Control& c) const {
  if (!c.Visible() || !c.form().Visible()) return false;
  const ui::Control* container = c.Container();
  return container == nullptr || WidgetOf(*container) != nullptr;
}

std::size_t Host::IndexOf(const ui::Control& c) {
  // From the back: what is made or shown late was mostly loaded late.
  const auto& all = c.form().Controls();
  const auto it = std::find(all.rbegin(), all.rend(), &c);
  return it == all.rend() ? all.size() : static_cast<std::size_t>(all.rend() - it - 1);
}

void Host::MakeWidgets(ui::Form& f, std::size_t from, std::size_t to,
                       const std::vector<const ui::Control*>& forced) {
  // In the order of the window's collection, so a container comes before
  // what it holds, and Qt's keyboard order (the order widgets are made in)
  // stays the collection's.
  const auto& all = f.Controls();
  to = std::min(to, all.size());
  FormWidget* window = forms_.at(&f);
  auto widget_of = [this](const ui::Control* c) -> QWidget* {
    if (Graphical(c->kind())) return nullptr;
    auto it = controls_.find(c);
    return it == controls_.end() ? nullptr : it->second.widget.data();
  };
  auto focusable = [](const QWidget* w) { return w && w->focusPolicy() != Qt::NoFocus; };
  // A widget made while a newer control has one goes after the focusable
  // widget before it in the keyboard's order (the order is a ring: with
  // none before it, after the last one).
  QWidget* before = nullptr;
  bool before_known = false;
  auto focusable_before = [&](std::size_t at) -> QWidget* {
    for (std::size_t i = from; i-- > 0;)
      if (QWidget* w = widget_of(all[i]); focusable(w)) return w;
    for (std::size_t i = all.size(); i-- > at + 1;)
      if (QWidget* w = widget_of(all[i]); focusable(w)) return w;
    return nullptr;
  };
  std::vector<ui::Control*> made;
  for (std::size_t i = from; i < to; ++i) {
    ui::Control* c = all[i];
    if (Graphical(c->kind())) continue;
    auto it = controls_.find(c);
    if (it == controls_.end()) continue;  // not told to the host yet
    Entry& e = it->second;
    QWidget* w = e.widget;
    if (!w && (WantsWidget(*c) || std::find(forced.begin(), forced.end(), c) != forced.end())) {
      w = MakeWidgetFor(*c, e);
      made.push_back(c);
      if (e.number < window->newest_made && focusable(w)) {
        if (!before_known) before = focusable_before(i);
        before_known = true;
        if (before) QWidget::setTabOrder(before, w);
      }
      window->newest_made = std::max(window->newest_made, e.number);
    }
    if (focusable(w)) {
      before = w;
      before_known = true;
    }
  }
  if (made.empty()) return;
  // Each container's new widgets take their places in its stacking.
  std::vector<ui::Control*> containers;
  for (const ui::Control* c : made)
    if (std::find(containers.begin(), containers.end(), c->Container()) == containers.end())
      containers.push_back(c->Container());
  std::sort(made.begin(), made.end());  // for the look-ups from here on
  for (ui::Control* container : containers) StackMade(container, f, made);
  // A focus the model gave a control before its widget was made: Qt gives
  // it to the widget when it shows, or when its window is next activated,
  // as it does for a hidden widget.
  if (ui::Control* focused = f.ActiveControl();
      focused && std::binary_search(made.begin(), made.end(), focused)) {
    if (QWidget* target = controls_.at(focused).key_target) target->setFocus(Qt::OtherFocusReason);
  }
}

QWidget* Host::MakeWidgetFor(ui::Control& c, Entry& e) {
  QWidget* w = MakeWidget(c, ParentWidgetFor(c));
  // A control's mouse is its own: a press that Qt's box leaves unused (a
  // right press on a multi-line box) would otherwise go on to the container
  // and raise there too, and the container's capture would then take the
  // next click's release.
  if (!c.IsContainer()) w->setAttribute(Qt::WA_NoMousePropagation);
  e.widget = w;
  e.key_target = w;
  Watch(w, c);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) Watch(area->viewport(), c);
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    cb->setEditable(static_cast<ui::ComboBox&>(c).Style() != 2);
    if (cb->isEditable()) {
      // The line's text is the box's Text: Enter inserts nothing into the
      // list, and nothing is completed from the list as the learner types.
      cb->setInsertPolicy(QComboBox::NoInsert);
      cb->setCompleter(nullptr);
    }
    if (cb->lineEdit()) {
      // The line edit hands its focus to the box (its focus proxy), so the
      // box is the widget Qt gives the focus and the keys to; it passes the
      // keys on to the line edit itself, past any event filter.
      Watch(cb->lineEdit(), c);
      ui::Control* cp = &c;
      connect(cb->lineEdit(), &QLineEdit::textEdited, this,
              [cp](const QString& t) { static_cast<ui::ComboBox*>(cp)->HostTextEdited(S(t)); });
    }
  }
  Connect(c, w);
  ApplyAll(c);
  return w;
}

void Host::ControlDestroyed(ui::Control& c) {
  if (auto g = graphics_.find(&c); g != graphics_.end()) {
    if (QWidget* s = SurfaceOf(c); s && !g->second.painted.isNull())
      Invalidate(s, g->second.painted);
    if (last_graphic_control_ == &c) ForgetLastFound();
    graphics_.erase(g);
    return;
  }
  auto it = controls_.find(&c);
  if (it == controls_.end()) return;
  if (last_surface_owner_ == &c) ForgetLastFound();
  font_pending_.erase(&c);
  dirty_rects_.erase(it->second.widget.data());
  for (QObject* o : it->second.watched) {
    watched_.erase(o);
    // The widget lives on until it is deleted later; its signals must no
    // longer reach the control that is gone.
    QObject::disconnect(o, nullptr, this, nullptr);
  }
  if (QWidget* w = it->second.widget) {
    if (auto* pw = dynamic_cast<PictureWidget*>(w)) pw->Detach();
    if (auto* fw = dynamic_cast<FrameWidget*>(w)) fw->Detach();
    w->hide();
    w->removeEventFilter(this);
    // Later: the widget may be in the middle of delivering the event whose
    // handler unloaded it.
    w->deleteLater();
  }
  controls_.erase(it);
}

void Host::StackMade(ui::Control* container, ui::Form& f,
                     const std::vector<ui::Control*>& made) {  // sorted
  // Qt puts a new widget in front of its siblings; the model may keep
  // controls in front of it (a box shown under the boxes laid over it).
  const auto& sibs = container ? container->Children() : f.Children();
  auto is_new = [&made](ui::Control* c) { return std::binary_search(made.begin(), made.end(), c); };
  std::vector<std::pair<ui::Control*, QWidget*>> stack;  // back to front
  std::size_t first_new = sibs.size();
  bool native = false;
  for (ui::Control* s : sibs) {
    if (Graphical(s->kind())) continue;
    QWidget* w = WidgetOf(*s);
    if (!w) continue;
    if (is_new(s)) {
      first_new = std::min(first_new, stack.size());
      native = native || w->testAttribute(Qt::WA_NativeWindow);
    }
    stack.emplace_back(s, w);
  }
  if (first_new >= stack.size()) return;
  if (native) {
    // Native windows (the siblings of a video surface are made native too)
    // are stacked by the window system, which only raise() tells: the new
    // widget and all in front of it are raised in order.
    for (std::size_t i = first_new; i < stack.size(); ++i) stack[i].second->raise();
    return;
  }
  // From the front: each new widget goes right under the widget in front of
  // it, which stands where it belongs already; the others keep their places.
  for (std::size_t i = stack.size(); i-- > first_new;) {
    if (!is_new(stack[i].first)) continue;
    if (i + 1 < stack.size())
      stack[i].second->stackUnder(stack[i + 1].second);
    else
      stack[i].second->raise();
  }
}

void Host::Remake(ui::Control& c) {
  const std::uint64_t number = controls_.at(&c).number;
  ControlDestroyed(c);
  // Made again at once when it shows, at its place in the stacking (a box
  // made multi-line after the controls laid over it stays under them) and
  // in the keyboard's order; a hidden one waits until it shows.
  controls_[&c] = Entry{number, nullptr, nullptr, {}};
  MakeWhenShown(c);
}

void Host::Restack(ui::Control* container, ui::Form& f) {
  // The widgets of the container in the model's order, back to front
  // (the labels and images among them have none).
  const auto& sibs = container ? container->Children() : f.Children();
  std::vector<QWidget*> wanted;
  for (ui::Control* s : sibs) {
    if (Graphical(s->kind())) continue;
    if (QWidget* w = WidgetOf(*s)) wanted.push_back(w);
  }
  if (wanted.empty()) return;
  // Qt keeps a parent's children in stacking order, and raise() puts one
  // on top. The widgets whose order already agrees with the model's, read
  // from the back, stay; the rest are raised in order. A control brought
  // to the front by itself (one text box among hundreds) is one raise.
  QWidget* parent = wanted.front()->parentWidget();
  std::vector<std::pair<QWidget*, std::size_t>> place;  // Qt's order, by widget
  if (parent) {
    std::size_t at = 0;
    for (QObject* o : parent->children())
      if (o->isWidgetType()) place.emplace_back(static_cast<QWidget*>(o), at++);
    std::sort(place.begin(), place.end());
  }
  auto qt_place = [&](QWidget* w) -> std::optional<std::size_t> {
    auto it = std::lower_bound(place.begin(), place.end(), std::make_pair(w, std::size_t{0}));
    if (it == place.end() || it->first != w) return std::nullopt;
    return it->second;
  };
  std::size_t first = 0;
  std::size_t last_place = 0;
  for (; first < wanted.size(); ++first) {
    const auto at = qt_place(wanted[first]);
    if (!at || (first > 0 && *at < last_place)) break;
    last_place = *at;
  }
  for (std::size_t i = first; i < wanted.size(); ++i) wanted[i]->raise();
}

QWidget* Host::SurfaceOf(const ui::Control& c) const {
  if (ui::Control* cont = c.Container()) return WidgetOf(*cont);
  auto it = forms_.find(&c.form());
  return it == forms_.end() ? nullptr : it->second;
}

const Graphic* Host::GraphicOf(const ui::Control& c) const {
  auto it = graphics_.find(&c);
  return it == graphics_.end() ? nullptr : &it->second;
}

Graphic* Host::FindGraphic(const ui::Control& c) {
  if (last_graphic_control_ == &c) return last_graphic_;
  auto it = graphics_.find(&c);
  if (it == graphics_.end()) return nullptr;
  // The map's elements stay where they are until they are erased.
  last_graphic_control_ = &c;
  last_graphic_ = &it->second;
  return last_graphic_;
}

QWidget* Host::CachedSurfaceOf(const ui::Control& c) {
  const void* owner =
      c.Container() ? static_cast<const void*>(c.Container()) : static_cast<const void*>(&c.form());
  if (owner != last_surface_owner_ || !last_surface_) {
    last_surface_ = SurfaceOf(c);
    last_surface_owner_ = owner;
  }
  return last_surface_;
}

const QFont& Host::QFontOf(const ui::Font& f) {
  if (!last_font_ || !(*last_font_ == f)) {
    last_qfont_ = ToQFont(f);
    last_font_ = f;
  }
  return last_qfont_;
}

void Host::ForgetLastFound() {
  last_graphic_control_ = nullptr;
  last_graphic_ = nullptr;
  last_surface_owner_ = nullptr;
  last_surface_ = nullptr;
}

void Host::GraphicChanged(ui::Control& c, ui::Prop p) {
  Graphic* found = FindGraphic(c);
  if (!found) return;
  Graphic& g = *found;
  if (p == ui::Prop::kFont) g.font = QFontOf(c.Font());
  if (p == ui::Prop::kPicture && c.kind() == ui::Kind::kImage) {
    g.picture = QPixmap();
    g.picture_owed = true;
  }
  QWidget* surface = CachedSurfaceOf(c);
  const QRect now = c.Visible() ? GraphicRect(c, tpp_) : QRect();
  if (surface) {
    if (!g.painted.isNull() && g.painted != now) Invalidate(surface, g.painted);
    if (!now.isNull()) Invalidate(surface, now);
  }
  g.painted = now;
}

void Host::Invalidate(QWidget* surface, const QRect& r) {
  constexpr int kRectsBeforeWhole = 32;
  int& rects = dirty_rects_[surface];
  if (rects > kRectsBeforeWhole) return;  // all of it is marked already
  if (++rects > kRectsBeforeWhole)
    surface->update();
  else
    surface->update(r);
  // A surface that is not painted (hidden, or empty) starts counting
  // again at the next turn of the event loop.
  if (!dirty_reset_queued_) {
    dirty_reset_queued_ = true;
    QTimer::singleShot(0, this, [this] {
      dirty_reset_queued_ = false;
      dirty_rects_.clear();
    });
  }
}

void Host::PaintGraphics(QPainter& p, ui::Control* container, ui::Form* form, QRect dirty) {
  // What changes from here on must be marked again.
  if (QWidget* surface = container ? WidgetOf(*container) : WindowOf(*form)) Painted(surface);
  const auto& kids = container ? container->Children() : form->Children();
  for (ui::Control* c : kids) {
    if (!Graphical(c->kind()) || !c->Visible()) continue;
    auto it = graphics_.find(c);
    if (it == graphics_.end() || !it->second.painted.intersects(dirty)) continue;
    Graphic& g = it->second;
    if (g.picture_owed) {
      g.picture = PictureOf(*c);
      g.picture_owed = false;
    }
    PaintGraphic(p, *c, g, tpp_);
  }
}

ui::Control* Host::HitGraphic(ui::Control* container, ui::Form& form, QPointF px) const {
  // The front-most label or image under the point; lines and shapes, and
  // disabled controls, let the mouse through to what lies below.
  const auto& kids = container ? container->Children() : form.Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    ui::Control* c = *it;
    if ((c->kind() != ui::Kind::kLabel && c->kind() != ui::Kind::kImage) || !c->Visible() ||
        !c->Enabled()) {
      continue;
    }
    if (QRectF(GraphicRect(*c, tpp_)).contains(px)) return c;
  }
  return nullptr;
}

void Host::ApplyAll(ui::Control& c) {
  for (ui::Prop p :
       {ui::Prop::kFont, ui::Prop::kForeColor, ui::Prop::kBackColor, ui::Prop::kStyle,
        ui::Prop::kItems, ui::Prop::kCaption, ui::Prop::kPicture, ui::Prop::kValue,
        ui::Prop::kSelection, ui::Prop::kTextFormat, ui::Prop::kGeometry, ui::Prop::kEnabled,
        ui::Prop::kPointer, ui::Prop::kToolTip, ui::Prop::kVisible}) {
    Apply(c, p);
  }
}

void Host::ControlChanged(ui::Control& c, ui::Prop p) {
  if (Graphical(c.kind())) {
    GraphicChanged(c, p);
  } else if (WidgetOf(c)) {
    Apply(c, p);
  } else if (p == ui::Prop::kVisible && WantsWidget(c)) {
    // Shown: made now, with all the model holds, and what shows in it.
    MakeWhenShown(c);
  } else {
    return;  // nothing on the screen: the model holds the change
  }
  if (c.form().ColorKey()) ScheduleMask(c.form());
}

void Host::QueueNodeClick(ui::Control& tree, ui::TreeNode& node) {
  std::weak_ptr<bool> alive = tree.alive();
  auto* view = static_cast<ui::TreeView*>(&tree);
  const ui::TreeNode* wanted = &node;
  const int index = node.Index();
  QTimer::singleShot(0, this, [this, alive, view, wanted, index] {
    tree_item_made_current_ = nullptr;
    if (alive.expired()) return;
    // The node may have gone with a change of the tree in the meantime.
    ui::TreeNode* n = view->Node(index);
    if (n == wanted) view->RaiseNodeClick(*n);
  });
}

void Host::RebuildTree(ui::Control& c) {
  auto& tree = static_cast<ui::TreeView&>(c);
  auto* t = static_cast<QTreeWidget*>(WidgetOf(c));
  t->clear();
  std::function<void(ui::TreeNode*, QTreeWidgetItem*)> add = [&](ui::TreeNode* n,
                                                                 QTreeWidgetItem* parent) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(t);
    item->setText(0, Q(n->Text()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n)));
    item->setForeground(0, ToQColor(n->ForeColor()));
    if (n->Bold()) {
      QFont f = t->font();
      f.setBold(true);
      item->setFont(0, f);
    }
    if (!n->Image().empty()) {
      std::string file = tree.ImageFile(n->Image());
      if (file.empty()) file = n->Image();
      const QPixmap pm = Picture(file);
      if (!pm.isNull()) item->setIcon(0, QIcon(pm));
    }
    for (ui::TreeNode* ch : n->Children()) add(ch, item);
    item->setExpanded(n->Expanded());
    if (n->Selected()) t->setCurrentItem(item);
  };
  for (ui::TreeNode* r : tree.Roots()) add(r, nullptr);
}

void Host::SelectTreeNode(ui::Control& c) {
  auto* t = static_cast<QTreeWidget*>(WidgetOf(c));
  const ui::TreeNode* selected = static_cast<ui::TreeView&>(c).SelectedItem();
  QTreeWidgetItem* found = nullptr;
  for (QTreeWidgetItemIterator it(t); selected && *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).value<quintptr>() == reinterpret_cast<quintptr>(selected)) {
      found = *it;
      break;
    }
  }
  // The model opens the selected node's ancestors.
  for (QTreeWidgetItem* p = found ? found->parent() : nullptr; p; p = p->parent()) {
    p->setExpanded(true);
  }
  t->setCurrentItem(found);
  if (!found) t->clearSelection();
}

void Host::ApplyRichText(ui::Control& c) {
  auto& rtb = static_cast<ui::RichTextBox&>(c);
  auto* e = static_cast<QTextEdit*>(WidgetOf(c));
  const QString text = ToQt(rtb.Text());
  if (e->toPlainText() != text) e->setPlainText(text);
  // Runs of equal format, applied with one cursor each.
  QTextCursor cur(e->document());
  const auto& formats = rtb.Formats();
  size_t i = 0;
  while (i < formats.size()) {
    size_t j = i + 1;
    while (j < formats.size() && formats[j] == formats[i]) ++j;
    cur.setPosition(Utf16Pos(text, static_cast<int>(i)));
    cur.setPosition(Utf16Pos(text, static_cast<int>(j)), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(ToQColor(formats[i].color));
    f.setFontWeight(formats[i].bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(formats[i].italic);
    f.setFontUnderline(formats[i].underline);
    if (formats[i].size > 0) {
      // A size of the document's own, in pixels as the box's font is.
      ui::Font sized = rtb.Font();
      sized.size = formats[i].size;
      QFont q;
      q.setPixelSize(ToQFont(sized).pixelSize());
      f.setFont(q, QTextCharFormat::FontPropertiesSpecifiedOnly);
    }
    cur.mergeCharFormat(f);
    i = j;
  }
}

void Host::ApplyFont(ui::Control& c, QWidget* w) {
  const bool box = c.kind() == ui::Kind::kTextBox || c.kind() == ui::Kind::kRichTextBox;
  if (box && !w->isVisible()) {
    font_pending_.insert(&c);
    return;
  }
  font_pending_.erase(&c);
  const bool was_syncing = syncing_;
  syncing_ = true;
  w->setFont(QFontOf(c.Font()));
  // The items a tree holds take their (bold) fonts from it and are made
  // again; a tree just made holds none yet, and gets the model's items in
  // this font next.
  if (c.kind() == ui::Kind::kTreeView && static_cast<QTreeWidget*>(w)->topLevelItemCount() > 0)
    RebuildTree(c);
  syncing_ = was_syncing;
}

void Host::Apply(ui::Control& c, ui::Prop p) {
  QWidget* w = WidgetOf(c);
  if (!w) return;
  using K = ui::Kind;
  using P = ui::Prop;
  const bool was_syncing = syncing_;
  syncing_ = true;
  const QColor fore = ToQColor(c.ForeColor()), back = ToQColor(c.BackColor());
  switch (p) {
    case P::kGeometry: {
      const ui::Rect r = c.BoundsSoFar();
      w->setGeometry(ToPx(r.left), ToPx(r.top), ToPx(r.width), ToPx(r.height));
      break;
    }
    case P::kVisible:
      if (!c.Visible()) KeepKeyboardInWindow(w);
      w->setVisible(c.Visible());
      break;
    case P::kEnabled:
      if (!c.Enabled()) KeepKeyboardInWindow(w);
      w->setEnabled(c.Enabled());
      break;
    case P::kFont:
      ApplyFont(c, w);
      break;
    case P::kPointer:
      if (c.MousePointer() == ui::MousePointer::kDefault) {
        w->unsetCursor();
      } else {
        w->setCursor(CursorFor(c.MousePointer(), c.MouseIcon()));
      }
      break;
    case P::kToolTip:
      w->setToolTip(PlainToolTip(c.ToolTipText()));
      break;
    case P::kZOrder: {
      // Brought to the front of its container (a recall line's text box
      // laid over its line): on top in Qt too, without a pass over the
      // hundreds of controls beside it.
      const auto& sibs = c.Container() ? c.Container()->Children() : c.form().Children();
      if (!sibs.empty() && sibs.back() == &c)
        w->raise();
      else
        Restack(c.Container(), c.form());
      break;
    }
    case P::kForeColor:
    case P::kBackColor:
    case P::kBackStyle:
    case P::kHover:
      switch (c.kind()) {
        case K::kPictureBox:
          static_cast<PictureWidget*>(w)->back = back;
          w->update();
          break;
        case K::kFrame:
          static_cast<FrameWidget*>(w)->fore = fore;
          static_cast<FrameWidget*>(w)->back = back;
          w->update();
          break;
        case K::kCommandButton: {
          auto& b = static_cast<ui::CommandButton&>(c);
          SetColors(w, b.Hover() ? ToQColor(b.HoverForeColor()) : fore, back);
          break;
        }
        default:
          SetColors(w, fore, back);
          if (c.kind() == K::kOptionButton || c.kind() == K::kCheckBox) {
            w->setAutoFillBackground(true);
          }
          break;
      }
      break;
    case P::kCaption:
      switch (c.kind()) {
        case K::kCommandButton: {
          // Button captions are shown as they are: "&" is no mnemonic here.
          QString t = Q(static_cast<ui::CommandButton&>(c).Caption());
          static_cast<QPushButton*>(w)->setText(t.replace("&", "&&"));
          break;
        }
        case K::kOptionButton:
        case K::kCheckBox: {
          QString t = Q(c.kind() == K::kCheckBox ? static_cast<ui::CheckBox&>(c).Caption()
                                                 : static_cast<ui::OptionButton&>(c).Caption());
          static_cast<QAbstractButton*>(w)->setText(t.replace("&", "&&"));
          break;
        }
        case K::kFrame:
          static_cast<FrameWidget*>(w)->caption = Q(static_cast<ui::Frame&>(c).Caption());
          w->update();
          break;
        case K::kTextBox: {
          const QString t = ToQt(static_cast<ui::TextBox&>(c).Text());
          if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != t) e->setText(t);
          } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            if (pe->toPlainText() != t) pe->setPlainText(t);
          }
          break;
        }
        case K::kRichTextBox:
          ApplyRichText(c);
          break;
        case K::kComboBox:
          ShowComboText(static_cast<QComboBox*>(w), static_cast<ui::ComboBox&>(c));
          break;
        default:
          break;
      }
      break;
    case P::kPicture:
      if (c.kind() == K::kPictureBox) {
        static_cast<PictureWidget*>(w)->PictureChanged();
      }
      break;
    case P::kValue:
      switch (c.kind()) {
        case K::kOptionButton:
          static_cast<QRadioButton*>(w)->setChecked(static_cast<ui::OptionButton&>(c).Value());
          break;
        case K::kCheckBox: {
          const int v = static_cast<ui::CheckBox&>(c).Value();
          auto* cb = static_cast<QCheckBox*>(w);
          cb->setTristate(v == 2);
          cb->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
          break;
        }
        case K::kSlider: {
          auto& s = static_cast<ui::Slider&>(c);
          auto* qs = static_cast<QSlider*>(w);
          qs->setRange(s.Min(), s.Max());
          qs->setValue(s.Value());
          break;
        }
        case K::kProgressBar: {
          auto& pb = static_cast<ui::ProgressBar&>(c);
          auto* q = static_cast<QProgressBar*>(w);
          // Kept in thousandths so that fractional values show.
          q->setRange(0, 1000);
          const double span = pb.Max() - pb.Min();
          q->setValue(span > 0 ? static_cast<int>((pb.Value() - pb.Min()) / span * 1000) : 0);
          break;
        }
        default:
          break;
      }
      break;
    case P::kItems:
      if (c.kind() == K::kListBox) {
        auto& lb = static_cast<ui::ListBox&>(c);
        auto* l = static_cast<QListWidget*>(w);
        l->clear();
        for (int i = 0; i < lb.ListCount(); ++i) l->addItem(Q(lb.List(i)));
        l->setCurrentRow(lb.ListIndex());
      } else if (c.kind() == K::kComboBox) {
        auto& cbm = static_cast<ui::ComboBox&>(c);
        auto* cb = static_cast<QComboBox*>(w);
        cb->clear();
        for (int i = 0; i < cbm.ListCount(); ++i) cb->addItem(Q(cbm.List(i)));
        cb->setCurrentIndex(cbm.ListIndex());
        ShowComboText(cb, cbm);
      } else if (c.kind() == K::kTreeView) {
        RebuildTree(c);
      }
      break;
    case P::kSelection:
      switch (c.kind()) {
        case K::kListBox:
          static_cast<QListWidget*>(w)->setCurrentRow(static_cast<ui::ListBox&>(c).ListIndex());
          break;
        case K::kComboBox: {
          auto& cbm = static_cast<ui::ComboBox&>(c);
          auto* cb = static_cast<QComboBox*>(w);
          cb->setCurrentIndex(cbm.ListIndex());
          ShowComboText(cb, cbm);
          break;
        }
        case K::kTextBox: {
          auto& box = static_cast<ui::TextBox&>(c);
          if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->text();
            const int a = Utf16Pos(t, box.SelStart()),
                      b = Utf16Pos(t, box.SelStart() + box.SelLength());
            if (b > a) {
              e->setSelection(a, b - a);
            } else {
              e->setCursorPosition(a);
            }
          } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            const QString t = pe->toPlainText();
            QTextCursor cur = pe->textCursor();
            cur.setPosition(Utf16Pos(t, box.SelStart()));
            cur.setPosition(Utf16Pos(t, box.SelStart() + box.SelLength()), QTextCursor::KeepAnchor);
            pe->setTextCursor(cur);
          }
          break;
        }
        case K::kRichTextBox: {
          auto& rtb = static_cast<ui::RichTextBox&>(c);
          auto* e = static_cast<QTextEdit*>(w);
          const QString t = e->toPlainText();
          QTextCursor cur = e->textCursor();
          cur.setPosition(Utf16Pos(t, rtb.SelStart()));
          cur.setPosition(Utf16Pos(t, rtb.SelStart() + rtb.SelLength()), QTextCursor::KeepAnchor);
          e->setTextCursor(cur);
          break;
        }
        case K::kTreeView:
          SelectTreeNode(c);
          break;
        default:
          break;
      }
      break;
    case P::kTextFormat:
      if (c.kind() == K::kRichTextBox) ApplyRichText(c);
      break;
    case P::kStyle:
      switch (c.kind()) {
        case K::kPictureBox:
          static_cast<PictureWidget*>(w)->border =
              static_cast<ui::PictureBox&>(c).BorderStyle() != 0;
          w->update();
          break;
        case K::kFrame:
          static_cast<FrameWidget*>(w)->border = static_cast<ui::Frame&>(c).BorderStyle() != 0;
          w->update();
          break;
        case K::kTextBox: {
          auto& box = static_cast<ui::TextBox&>(c);
          const bool multi = qobject_cast<QPlainTextEdit*>(w) != nullptr;
          if (multi != box.MultiLine()) {
            // A different kind of edit box: make the widget again, in the
            // control's place among its siblings.
            syncing_ = was_syncing;
            Remake(c);
            return;
          }
          w->setContextMenuPolicy(box.ContextMenu() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
          if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(box.Locked());
            e->setAlignment(ToQAlign(box.Alignment()) | Qt::AlignVCenter);
            e->setMaxLength(box.MaxLength() > 0 ? box.MaxLength() : 32767);
            e->setFrame(box.BorderStyle() != 0);
            // A borderless box lies over text the model measured and is as
            // wide as that text: the text starts at its edge and does not
            // scroll while it fits (the edit keeps 2 pixels each side and one
            // for the caret otherwise).
            const bool bare = box.BorderStyle() == 0;
            e->setTextMargins(bare ? -2 : 0, 0, bare ? -4 : 0, 0);
          } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            pe->setReadOnly(box.Locked());
            pe->setFrameShape(box.BorderStyle() != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
            // A borderless box draws its text from its edge, as a label would:
            // the recall lines are boxes exactly as wide as their text.
            pe->document()->setDocumentMargin(box.BorderStyle() != 0 ? 4 : 0);
            pe->setVerticalScrollBarPolicy(box.ScrollBars() & 2 ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
            pe->setHorizontalScrollBarPolicy(box.ScrollBars() & 1 ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
            pe->setLineWrapMode(box.ScrollBars() & 1 ? QPlainTextEdit::NoWrap
                                                     : QPlainTextEdit::WidgetWidth);
            pe->setCursorWidth(box.CaretHidden() ? 0 : 1);
          }
          if (qobject_cast<QLineEdit*>(w)) {
            if (box.CaretHidden()) {
              if (!dynamic_cast<CaretlessStyle*>(w->style())) {
                auto* style = new CaretlessStyle;
                style->setParent(w);
                w->setStyle(style);
              }
            } else if (dynamic_cast<CaretlessStyle*>(w->style())) {
              w->setStyle(nullptr);
            }
          }
          break;
        }
        case K::kRichTextBox: {
          auto& rtb = static_cast<ui::RichTextBox&>(c);
          auto* e = static_cast<QTextEdit*>(w);
          e->setReadOnly(rtb.Locked());
          e->setContextMenuPolicy(rtb.ContextMenu() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
          e->setFrameShape(rtb.BorderStyle() != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
          // A box without border or scroll bars lies over text the model
          // measured: its text starts at its edge and it never scrolls.
          const bool bare = rtb.BorderStyle() == 0 && rtb.ScrollBars() == 0;
          e->setVerticalScrollBarPolicy(rtb.ScrollBars() & 2 ? Qt::ScrollBarAlwaysOn
                                        : bare               ? Qt::ScrollBarAlwaysOff
                                                             : Qt::ScrollBarAsNeeded);
          if (bare) e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          e->document()->setDocumentMargin(bare ? 0 : 4);
          e->setCursorWidth(rtb.CaretHidden() ? 0 : 1);
          break;
        }
        case K::kComboBox: {
          auto* cb = static_cast<QComboBox*>(w);
          const bool editable = static_cast<ui::ComboBox&>(c).Style() != 2;
          if (cb->isEditable() != editable) {
            syncing_ = was_syncing;
            Remake(c);
            return;
          }
          break;
        }
        case K::kSlider: {
          auto& s = static_cast<ui::Slider&>(c);
          auto* qs = static_cast<QSlider*>(w);
          qs->setOrientation(s.Orientation() == 1 ? Qt::Vertical : Qt::Horizontal);
          qs->setSingleStep(s.SmallChange());
          qs->setPageStep(s.LargeChange());
          qs->setTickInterval(s.TickFrequency());
          qs->setRange(s.Min(), s.Max());
          break;
        }
        case K::kTreeView: {
          auto& tv = static_cast<ui::TreeView&>(c);
          auto* t = static_cast<QTreeWidget*>(w);
          t->setIndentation(std::max(0, ToPx(tv.Indentation())));
          t->setRootIsDecorated(true);
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
  syncing_ = was_syncing;
}

// ---- focus, menus, the end ----

void Host::FocusRequested(ui::Control& c) {
  auto it = controls_.find(&c);
  if (it == controls_.end()) return;
  QWidget* w = it->second.widget ? it->second.key_target : nullptr;
  // Qt moves the focus only in an active window; the model hears of it
  // at once either way, as the focus belongs to the window. A control
  // without a widget yet (its window not shown) gets the focus in Qt when
  // its widget is made (MakeWidgets).
  if (w) w->setFocus(Qt::OtherFocusReason);
  if (!w || !w->hasFocus()) c.form().HostFocusChanged(&c);
}

std::uintptr_t Host::BringToFront(ui::Form& f) {
  QWidget* w = WindowOf(f);
  if (w == nullptr || !w->isVisible()) return 0;
  if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  FormFocusRequested(f);
  return static_cast<std::uintptr_t>(w->winId());
}

void Host::FormFocusRequested(ui::Form& f) {
  FormWidget* w = forms_.at(&f);
  w->front_order = ++front_count_;
  w->raise();
  w->activateWindow();
  RaiseOwned(f);
}

ui::MenuItem* Host::ShowPopupMenu(ui::Form& f, ui::MenuItem& menu, std::optional<ui::Point> at) {
  QMenu root;
  std::unordered_map<QAction*, ui::MenuItem*> items;
  std::function<void(QMenu&, ui::MenuItem&)> build = [&](QMenu& q, ui::MenuItem& m) {
    QActionGroup* radios = nullptr;
    for (auto& child : m.Children()) {
      ui::MenuItem& item = *child;
      if (!item.Visible()) continue;
      if (item.IsSeparator()) {
        q.addSeparator();
        radios = nullptr;
        continue;
      }
      QString caption = Q(item.Caption());
      caption.replace("&", "&&");
      if (!item.Children().empty()) {
        QMenu* sub = q.addMenu(caption);
        sub->setEnabled(item.Enabled());
        ui::MenuItem* header = &item;
        connect(sub, &QMenu::aboutToShow, this, [header] { header->RaiseClick(); });
        build(*sub, item);
        continue;
      }
      QAction* a = q.addAction(caption);
      a->setEnabled(item.Enabled());
      a->setCheckable(item.Checked());
      a->setChecked(item.Checked());
      if (item.RadioLook()) {
        // An exclusive group is what makes Qt draw a radio bullet.
        if (!radios) {
          radios = new QActionGroup(&q);
          radios->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        radios->addAction(a);
      } else {
        radios = nullptr;
      }
      items[a] = &item;
    }
  };
  build(root, menu);
  QPoint pos = QCursor::pos();
  if (at) {
    if (FormWidget* w = forms_.at(&f)) pos = w->mapToGlobal(QPoint(ToPx(at->x), ToPx(at->y)));
  }
  program_menu_shown_ = true;
  // The menu takes the mouse: the release of the press that opened it goes
  // to the menu, so nothing stays captured for it.
  capture_ = {};
  QAction* chosen = nullptr;
  {
    const NestedLoop waiting;
    chosen = popup_hook ? popup_hook(root, pos) : root.exec(pos);
  }
  auto it = items.find(chosen);
  return it == items.end() ? nullptr : it->second;
}

void Host::EndProgram() {
  // Every event loop running now ends, a message box's and the main one. An
  // end that comes before the main loop runs (at the end of the start-up)
  // would be lost by that alone, so it is asked for once more from the loop,
  // while this host lives: a host made after this one (a test's next) starts
  // with no end waiting for its loops.
  QCoreApplication::exit(0);
  QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
}

QCursor Host::CursorFor(ui::MousePointer p, const std::string& icon) {
  const auto key =
      std::make_pair(static_cast<int>(p), p == ui::MousePointer::kCustom ? icon : std::string());
  auto it = cursors_.find(key);
  if (it != cursors_.end()) return it->second;
  QCursor made = MakeCursor(p, icon);
  cursors_.emplace(key, made);
  return made;
}

QCursor Host::MakeCursor(ui::MousePointer p, const std::string& icon) {
  using M = ui::MousePointer;
  switch (p) {
    case M::kCustom: {
      // Cursor files (.cur) carry their hot spot; Qt reads them as icons
      // once their type field says "icon". Other pictures point at their
      // centre.
      QFile file(Q(icon));
      if (file.open(QIODevice::ReadOnly)) {
        QByteArray data = file.readAll();
        if (data.size() > 22 && data[0] == 0 && data[1] == 0 && data[2] == 2) {
          const int hx =
              static_cast<unsigned char>(data[10]) | (static_cast<unsigned char>(data[11]) << 8);
          const int hy =
              static_cast<unsigned char>(data[12]) | (static_cast<unsigned char>(data[13]) << 8);
          data[2] = 1;
          QImage img;
          if (img.loadFromData(data, "ICO")) return QCursor(QPixmap::fromImage(img), hx, hy);
        }
        QPixmap pm;
        if (pm.loadFromData(data)) return QCursor(pm);
      }
      return QCursor(Qt::PointingHandCursor);
    }
    case M::kCross:
      return QCursor(Qt::CrossCursor);
    case M::kIBeam:
      return QCursor(Qt::IBeamCursor);
    case M::kSizeAll:
    case M::kSizeAll2:
      return QCursor(Qt::SizeAllCursor);
    case M::kSizeNESW:
      return QCursor(Qt::SizeBDiagCursor);
    case M::kSizeNS:
    case M::kUpArrow:
      return QCursor(p == M::kUpArrow ? Qt::UpArrowCursor : Qt::SizeVerCursor);
    case M::kSizeNWSE:
      return QCursor(Qt::SizeFDiagCursor);
    case M::kSizeWE:
      return QCursor(Qt::SizeHorCursor);
    case M::kHourglass:
      return QCursor(Qt::WaitCursor);
    case M::kArrowHourglass:
      return QCursor(Qt::BusyCursor);
    case M::kNoDrop:
      return QCursor(Qt::ForbiddenCursor);
    case M::kArrowQuestion:
      return QCursor(Qt::WhatsThisCursor);
    case M::kHand:
      return QCursor(Qt::PointingHandCursor);
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

// ---- input ----

bool Host::IsSecondPress(const void* target, int button, quint64 time, QPointF global) {
  const bool second =
      !press_.last_was_double && press_.target == target && press_.button == button &&
      time - press_.time <= static_cast<quint64>(QApplication::doubleClickInterval()) &&
      (global - press_.pos).manhattanLength() <= QApplication::startDragDistance();
  press_.target = target;
  press_.button = button;
  press_.time = time;
  press_.pos = global;
  press_.after_double = second;
  press_.last_was_double = second;
  return second;
}

bool Host::SecondPress(const void* target, const QMouseEvent& me) {
  if (me.type() == QEvent::MouseButtonPress) {
    return IsSecondPress(target, Buttons(me.button()), me.timestamp(), me.globalPosition());
  }
  if (me.type() != QEvent::MouseButtonDblClick) return false;
  // Qt may deliver the second press of a double click as the double click
  // alone; when its press was not seen as the second one, this is it.
  if (press_.last_was_double && press_.target == target) return false;
  press_.target = target;
  press_.button = Buttons(me.button());
  press_.time = me.timestamp();
  press_.pos = me.globalPosition();
  press_.after_double = true;
  press_.last_was_double = true;
  return true;
}

// Raises the model's mouse events for one Qt mouse event on `t` (a control
// or a window), at (x, y) twips in it.
template <class Target>
static void RaiseMouse(Target& t, QEvent* e, double x, double y, bool second_press,
                       bool& after_double, bool inside, bool clicks_with_any) {
  auto* me = static_cast<QMouseEvent*>(e);
  const int shift = ModifiersToShift(me->modifiers());
  const int button = Buttons(me->button());
  // A press, a release and the click they make are the learner's act.
  std::optional<ui::Desktop::PointerAct> act;
  if (e->type() != QEvent::MouseMove) {
    ui::Desktop* desktop = nullptr;
    if constexpr (std::is_same_v<Target, ui::Form>) {
      desktop = &t.desktop();
    } else {
      desktop = &t.form().desktop();
    }
    act.emplace(*desktop, e->type() != QEvent::MouseButtonRelease);
  }
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (second_press) {
        // The second press of a double click is the double click itself.
        if (clicks_with_any || button == ui::kLeftButton) t.RaiseDblClick();
      } else {
        t.RaiseMouseDown(button, shift, x, y);
      }
      break;
    case QEvent::MouseButtonDblClick:
      // Raised at its press, unless Qt gave that press as this event alone.
      if (second_press && (clicks_with_any || button == ui::kLeftButton)) t.RaiseDblClick();
      break;
    case QEvent::MouseButtonRelease: {
      const bool was_double = after_double;
      after_double = false;
      std::weak_ptr<bool> alive = t.alive();
      t.RaiseMouseUp(button, shift, x, y);
      if (alive.expired()) return;
      if (!was_double && inside) {
        if constexpr (std::is_same_v<Target, ui::Form>) {
          t.RaiseClick();
        } else {
          t.RaiseUserClick(button);
        }
      }
      if constexpr (!std::is_same_v<Target, ui::Form>) {
        if (!alive.expired()) t.form().RaiseControlReleased(t);
      }
      break;
    }
    case QEvent::MouseMove:
      t.RaiseMouseMove(Buttons(me->buttons()), shift, x, y);
      break;
    default:
      break;
  }
}

QPointF Host::LocalPosition(QWidget* to, const QMouseEvent& me) const {
  // From the position in the widget the event came to, not from the
  // screen's: the window system may have moved the window without Qt
  // knowing yet (a frameless window placed by the program), which would
  // shift every point by the window's offset.
  QWidget* from = receiver_ ? receiver_.data() : to;
  if (from == to) return me.position();
  return to->mapFromGlobal(from->mapToGlobal(me.position()));
}

bool Host::MouseEvent(ui::Control& c, QWidget* w, QEvent* e) {
  auto* me = static_cast<QMouseEvent*>(e);
  const QPointF local = LocalPosition(w, *me);
  const bool inside = QRectF(w->rect()).contains(local);
  using K = ui::Kind;
  // Buttons of the model click only through the model: Qt's own toggling
  // and pressed state are kept out (the pressed look is shown by hand).
  const bool model_button =
      c.kind() == K::kCommandButton || c.kind() == K::kCheckBox || c.kind() == K::kOptionButton;
  if (model_button) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        b->setDown(me->button() == Qt::LeftButton && c.TakesInput());
        if (b->focusPolicy() != Qt::NoFocus) b->setFocus(Qt::MouseFocusReason);
      } else if (e->type() == QEvent::MouseButtonRelease) {
        b->setDown(false);
      }
    }
  }
  QPointer<QWidget> guard(w);
  bool second = SecondPress(&c, *me);
  QEvent* event = e;
  std::optional<QMouseEvent> own_press;
  if (!c.HasDoubleClick() && second) {
    // A control without a double click (a push button, a check box) takes
    // the second press of a quick pair as a press of its own, clicked at
    // its release, as the window system's buttons do. Qt's double-click
    // event after that press is nothing more.
    second = press_.after_double = false;
    if (e->type() == QEvent::MouseButtonDblClick) {
      own_press.emplace(QEvent::MouseButtonPress, me->position(), me->scenePosition(),
                        me->globalPosition(), me->button(), me->buttons(), me->modifiers());
      own_press->setTimestamp(me->timestamp());
      event = &*own_press;
    }
  } else if (!c.HasDoubleClick() && e->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  // The handlers may unload the control: nothing of it is read afterwards.
  RaiseMouse(c, event, local.x() * tpp_, local.y() * tpp_, second, press_.after_double, inside,
             c.ClicksWith(ui::kRightButton));
  // The model's buttons take the event; Qt's own boxes, lists and trees go
  // on to do their part (edit, select, scroll).
  if (model_button) return true;
  return guard.isNull();
}

bool Host::SurfaceMouse(QWidget* surface, ui::Form& form, ui::Control* container, QEvent* e) {
  auto* me = static_cast<QMouseEvent*>(e);
  const QEvent::Type type = e->type();
  const QPointF px = LocalPosition(surface, *me);
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  ui::Control* target = nullptr;
  if (capture_.active && !press) {
    if (capture_.control && capture_.alive.expired()) {
      if (type == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton) capture_ = {};
      return true;  // what was pressed is gone
    }
    target = capture_.control;
  } else {
    target = HitGraphic(container, form, px);
  }
  if (type == QEvent::MouseButtonPress && !capture_.active) {
    capture_.active = true;
    capture_.control = target;
    capture_.alive = target ? std::weak_ptr<bool>(target->alive()) : std::weak_ptr<bool>();
  }
  if (type == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton) capture_ = {};
  // The learner's press on the bare surface of a picture box gives it the
  // keyboard, before the box hears of the press, as the window system does
  // for a control that takes the focus; what is drawn on the box never
  // takes it, nor does a box set not to take it on a press.
  if (press && e->spontaneous() && !target && container &&
      container->kind() == ui::Kind::kPictureBox &&
      static_cast<ui::PictureBox*>(container)->TakesFocusOnPress() && container->TakesInput() &&
      !surface->hasFocus())
    surface->setFocus(Qt::MouseFocusReason);

  if (type == QEvent::MouseMove && !capture_.active) {
    // The pointer of what lies under the mouse.
    ui::MousePointer pointer = container ? container->MousePointer() : form.MousePointer();
    std::string icon = container ? container->MouseIcon() : form.MouseIcon();
    if (target && target->MousePointer() != ui::MousePointer::kDefault) {
      pointer = target->MousePointer();
      icon = target->MouseIcon();
    }
    if (pointer == ui::MousePointer::kDefault) {
      if (surface->testAttribute(Qt::WA_SetCursor)) surface->unsetCursor();
    } else {
      const QCursor cursor = CursorFor(pointer, icon);
      if (!surface->testAttribute(Qt::WA_SetCursor) ||
          surface->cursor().shape() != cursor.shape() || cursor.shape() == Qt::BitmapCursor) {
        surface->setCursor(cursor);
      }
    }
  }

  if (target) {
    const bool second = SecondPress(target, *me);
    const bool inside = QRectF(GraphicRect(*target, tpp_)).contains(px);
    RaiseMouse(*target, e, px.x() * tpp_ - target->Left(), px.y() * tpp_ - target->Top(), second,
               press_.after_double, inside, target->ClicksWith(ui::kRightButton));
  } else if (container) {
    const bool second = SecondPress(container, *me);
    RaiseMouse(*container, e, px.x() * tpp_, px.y() * tpp_, second, press_.after_double,
               QRectF(surface->rect()).contains(px), true);
  } else {
    const bool second = SecondPress(&form, *me);
    RaiseMouse(form, e, px.x() * tpp_, px.y() * tpp_, second, press_.after_double,
               QRectF(surface->rect()).contains(px), true);
  }
  return true;
}

bool Host::SurfaceToolTip(QWidget* surface, ui::Form& form, ui::Control* container, QEvent* e) {
  auto* he = static_cast<QHelpEvent*>(e);
  ui::Control* target = HitGraphic(container, form, he->pos());
  if (!target) return false;  // the surface's own tip, if any
  if (target->ToolTipText().empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(he->globalPos(), PlainToolTip(target->ToolTipText()), surface,
                       GraphicRect(*target, tpp_));
  }
  return true;
}

void Host::NoteRaisedKey(const QEvent* e) {
  const auto* ke = static_cast<const QKeyEvent*>(e);
  raised_key_ = {e, static_cast<int>(e->type()), ke->timestamp(), ke->key()};
}

bool Host::KeyAlreadyRaised(const QEvent* e) const {
  const auto* ke = static_cast<const QKeyEvent*>(e);
  return e == raised_key_.event && static_cast<int>(e->type()) == raised_key_.type &&
         ke->timestamp() == raised_key_.timestamp && ke->key() == raised_key_.key;
}

void Host::KeepKeyboardInWindow(QWidget* w) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || w->isWindow() || (focus != w && !w->isAncestorOf(focus))) return;
  w->window()->setFocus(Qt::OtherFocusReason);
}

bool Host::KeyEvent(ui::Control& c, QWidget* target, QEvent* e) {
  if (KeyAlreadyRaised(e)) return false;
  NoteRaisedKey(e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int shift = ModifiersToShift(ke->modifiers());
  const int code = QtKeyToKeyCode(ke->key(), ke->modifiers());
  std::weak_ptr<bool> alive = c.alive();
  // The model's buttons answer the pointer only, as MouseEvent keeps Qt's
  // own clicking out: a key that reaches one is the window's (its key
  // handlers run) and goes no further. The keyboard falls to a button when
  // the control that had it hides, or stays on one the learner clicked;
  // Space or Enter there would click it again (the exit button ends the
  // program), an arrow would walk the keyboard on. Tab still walks.
  using K = ui::Kind;
  const bool button =
      (c.kind() == K::kCommandButton || c.kind() == K::kCheckBox || c.kind() == K::kOptionButton) &&
      ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab;
  if (e->type() == QEvent::KeyRelease) {
    if (ke->isAutoRepeat() || code == 0) return button;
    const int result = c.RaiseKeyUp(code, shift);
    return alive.expired() || result == 0 || button;
  }
  if (code != 0) {
    // As on the original platform a key-down handler cannot swallow the
    // key (only the key-press handler can, by zeroing the character).
    c.RaiseKeyDown(code, shift);
    if (alive.expired()) return true;
  }
  const int ascii = KeyAscii(*ke);
  if (ascii == 0) return button;
  const int result = c.RaiseKeyPress(ascii);
  if (alive.expired() || result == 0 || button) return true;
  if (result != ascii) {
    // A handler changed the character: type that one instead.
    if (auto* cb = qobject_cast<QComboBox*>(target); cb && cb->lineEdit()) target = cb->lineEdit();
    const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&result), 1);
    if (auto* le = qobject_cast<QLineEdit*>(target)) {
      le->insert(ch);
      if (c.kind() == ui::Kind::kTextBox) {
        static_cast<ui::TextBox&>(c).HostTextEdited(S(le->text()));
      }
      if (c.kind() == ui::Kind::kComboBox) {
        static_cast<ui::ComboBox&>(c).HostTextEdited(S(le->text()));
      }
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(target)) {
      pe->insertPlainText(ch);
    } else if (auto* te = qobject_cast<QTextEdit*>(target)) {
      te->insertPlainText(ch);
    }
    return true;
  }
  return false;
}

bool Host::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type type = e->type();
  // A window's repaint is about to be flushed (an update, or an expose
  // event of its native window): its shape first.
  if (type == QEvent::UpdateRequest || type == QEvent::Expose) {
    if (!mask_pending_.empty()) ApplyPendingMask(watched);
    // The first window's first expose is painted once this event has been
    // handled; what waited for the window goes on after that.
    if (type == QEvent::Expose && !platform::FirstFrameNoted() && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed())
      QTimer::singleShot(0, this, [] { platform::NoteFirstFrame(); });
    return false;
  }
  // Of a native window, only its exposes are watched.
  if (!watched->isWidgetType()) return false;
  receiver_ = static_cast<QWidget*>(watched);
  if (type == QEvent::Show) {
    // A text box whose font changed while it was hidden takes it now,
    // before it is painted.
    if (!font_pending_.empty()) {
      if (auto it = watched_.find(watched); it != watched_.end()) {
        ui::Control* c = it->second;
        if (font_pending_.count(c) != 0)
          if (QWidget* w = WidgetOf(*c)) ApplyFont(*c, w);
      }
    }
    return false;
  }
  // Most events a relayout brings (moves, resizes, paints, layout and
  // stacking notices) are none of the model's business.
  switch (type) {
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ToolTip:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
      break;
    default:
      return false;
  }
  if (type == QEvent::Wheel) {
    // The wheel goes to the control with the keyboard focus when it has a
    // use for it (the page view's key box zooms by it).
    ui::Form* form = nullptr;
    if (auto* fw = dynamic_cast<FormWidget*>(watched)) {
      for (auto& [f, w] : forms_)
        if (w == fw) form = const_cast<ui::Form*>(f);
    } else if (auto found = watched_.find(watched); found != watched_.end()) {
      form = &found->second->form();
    }
    ui::Control* focus = form ? form->ActiveControl() : nullptr;
    if (!focus || !focus->OnMouseWheel) return false;
    const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
    if (delta != 0) focus->RaiseMouseWheel(delta);
    return true;
  }
  // The bare surface of a window.
  if (auto* fw = dynamic_cast<FormWidget*>(watched)) {
    ui::Form* form = nullptr;
    for (auto& [f, w] : forms_) {
      if (w == fw) form = const_cast<ui::Form*>(f);
    }
    if (!form) return false;
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return SurfaceMouse(fw, *form, nullptr, e);
      case QEvent::ToolTip:
        return SurfaceToolTip(fw, *form, nullptr, e);
      case QEvent::KeyPress: {
        if (KeyAlreadyRaised(e)) return true;
        NoteRaisedKey(e);
        auto* ke = static_cast<QKeyEvent*>(e);
        if (const int code = QtKeyToKeyCode(ke->key(), ke->modifiers())) {
          form->RaiseKeyDown(code, ModifiersToShift(ke->modifiers()));
        }
        if (const int ascii = KeyAscii(*ke)) form->RaiseKeyPress(ascii);
        return true;
      }
      case QEvent::KeyRelease: {
        if (KeyAlreadyRaised(e)) return true;
        NoteRaisedKey(e);
        auto* ke = static_cast<QKeyEvent*>(e);
        if (!ke->isAutoRepeat()) {
          if (const int code = QtKeyToKeyCode(ke->key(), ke->modifiers())) {
            form->RaiseKeyUp(code, ModifiersToShift(ke->modifiers()));
          }
        }
        return true;
      }
      default:
        return false;
    }
  }
  auto it = watched_.find(watched);
  if (it == watched_.end()) return false;
  ui::Control& c = *it->second;
  auto entry = controls_.find(&c);
  if (entry == controls_.end() || !entry->second.widget) return false;
  QWidget* w = entry->second.widget;
  if (type == QEvent::MouseButtonPress) program_menu_shown_ = false;
  switch (type) {
    case QEvent::ContextMenu:
      // The press that opened the program's menu would open the box's edit
      // menu as well, and the click that closes it would be lost.
      return program_menu_shown_;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // Scroll areas get their mouse through the viewport only.
      if (watched == w && qobject_cast<QAbstractScrollArea*>(w)) return false;
      if (c.IsContainer()) return SurfaceMouse(w, c.form(), &c, e);
      return MouseEvent(c, w, e);
    case QEvent::ToolTip:
      if (c.IsContainer()) return SurfaceToolTip(w, c.form(), &c, e);
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (watched != entry->second.key_target) return false;
      return KeyEvent(c, entry->second.key_target, e);
    case QEvent::FocusIn:
      if (watched == entry->second.key_target) c.form().HostFocusChanged(&c);
      return false;
    case QEvent::FocusOut:
      if (watched == entry->second.key_target) {
        if (c.kind() == ui::Kind::kTextBox) {
          auto& box = static_cast<ui::TextBox&>(c);
          if (box.CaretHidden()) {
            box.HostCaretShown();
            Apply(c, ui::Prop::kStyle);
          }
        } else if (c.kind() == ui::Kind::kRichTextBox) {
          auto& rtb = static_cast<ui::RichTextBox&>(c);
          if (rtb.CaretHidden()) {
            rtb.HostCaretShown();
            Apply(c, ui::Prop::kStyle);
          }
        }
      }
      return false;
    case QEvent::Enter:
      if (watched == w && c.kind() == ui::Kind::kCommandButton) {
        static_cast<ui::CommandButton&>(c).HostHover(true);
      }
      return false;
    case QEvent::Leave:
      if (watched == w && c.kind() == ui::Kind::kCommandButton) {
        static_cast<ui::CommandButton&>(c).HostHover(false);
      }
      return false;
    default:
      return false;
  }
}

}  // namespace qthost
