#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace qthost {

class Host;

// A picture box (a container): background, the picture unscaled at the
// top-left corner, an optional sunken border.
class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, Host& host, void* control);
  void Detach() { host_ = nullptr; }
  // Hands the box's native window to a video sink: from now on the sink
  // alone draws there, and Qt paints nothing over its frames (a repaint of
  // the box, or of the window around it, would otherwise cover the picture
  // with the back colour until the next frame, and for good while paused).
  void MakeVideoSurface();
  bool VideoSurface() const { return video_surface_; }
  QPaintEngine* paintEngine() const override;
  // The box's picture is read when the box is next painted: the boxes of
  // views not shown read theirs when they show.
  void PictureChanged();
  QColor back;
  bool border = true;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Host* host_;
  void* control_;
  bool video_surface_ = false;
  bool picture_owed_ = false;
  QPixmap picture_;
};

// A frame: a container with an etched border and its caption.
class FrameWidget : public QWidget {
 public:
  FrameWidget(QWidget* parent, Host& host, void* control);
  void Detach() { host_ = nullptr; }
  QString caption;
  QColor fore, back;
  bool border = true;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Host* host_;
  void* control_;
};

// The places (or sizes) the host last asked the window system to give a
// window, with when. The window manager answers the requests in turn, some
// of them late: a notice of a value the host asked for before and has
// replaced since is its answer to that old request, not a change of its own.
template <typename T>
class RecentRequests {
 public:
  void Asked(const T& v, std::int64_t now_ms) {
    if (!requests_.empty() && requests_.back().value == v) {
      requests_.back().at = now_ms;
      ++requests_.back().unanswered;
      return;
    }
    requests_.push_back({v, now_ms, 1});
    if (requests_.size() > 4) requests_.erase(requests_.begin());
  }
  // Whether `v` answers a request made within the last second and replaced
  // since. Each request excuses one answer, so a window manager that keeps
  // a window at an old value (a refusal) is believed at its next notice.
  bool Stale(const T& v, std::int64_t now_ms) {
    if (requests_.empty() || requests_.back().value == v) return false;
    for (Request& r : requests_) {
      if (r.value == v && r.unanswered > 0 && now_ms - r.at <= 1000) {
        --r.unanswered;
        return true;
      }
    }
    return false;
  }

 private:
  struct Request {
    T value;
    std::int64_t at;
    int unanswered;
  };
  std::vector<Request> requests_;  // the latest last
};

// Containers (windows, picture boxes, frames) draw their graphical
// controls (labels, images, lines, shapes) on their own surface, under their
// child widgets, as the original platform draws its windowless controls.

// A top-level window of the model.
class FormWidget : public QWidget {
 public:
  FormWidget(Host& host, void* form);
  // The window is gone from the model: the widget, deleted later, no
  // longer reports anything.
  void Detach() { host_ = nullptr; }
  QColor back;
  QPixmap picture;
  // Client size last applied from the model, to tell the window system's own
  // resizes from the echo of ours.
  QSize applied_size;
  QPoint applied_pos;
  RecentRequests<QSize> asked_sizes;
  RecentRequests<QPoint> asked_places;
  std::int64_t shown_at_ms = 0;  // when the host last showed it
  // The applied geometry waits for the window's next repaint (a shown
  // colour-keyed window).
  bool geometry_pending = false;
  // The model has shown the window at least once, even if it was then
  // wholly off the screen and so left unmapped: a later move brings it in.
  bool show_asked = false;
  // The model has hidden the window; the hide waits for the end of the
  // current pass (Host::QueueHide). A dialog opened meanwhile is not its.
  bool hide_pending = false;
  // A fixed border: the learner cannot resize the window, and so the window
  // manager offers neither a resize nor a maximise; only the program sizes
  // it.
  bool fixed_size = false;
  // When the window was last put in front (shown, activated, given the
  // focus), counted by the host: its place among the windows of its owner.
  std::uint64_t front_order = 0;
  // The creation number (the host's) of the newest of the window's
  // controls that has a widget: a widget made for an older one goes back
  // to its place in the keyboard's order.
  std::uint64_t newest_made = 0;

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void changeEvent(QEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  Host* host_;
  void* form_;
};

}  // namespace qthost
