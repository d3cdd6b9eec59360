/*
 * Draws the model's windows, picture boxes and frames as Qt widgets and passes a window's events
 * on to the host. A paint starts with the back colour, and the host later adds the graphical
 * controls through PaintGraphics with the same painter. The model's object is kept as an untyped
 * pointer and used behind a check of host_, so Detach has to come before that object goes away.
 */
#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/host.h"
#include "ui/form.h"

namespace qthost {

PictureWidget::PictureWidget(QWidget* parent, Host& host, void* control)
    : QWidget(parent), host_(&host), control_(control) {
  setMouseTracking(true);
}

void PictureWidget::MakeVideoSurface() {
  if (video_surface_) return;
  video_surface_ = true;
  // The sink needs a window of the box's own to draw in; the attributes after it keep Qt from
  // buffering the box or clearing its background.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

QPaintEngine* PictureWidget::paintEngine() const {
  // Without an engine no QPainter can open on the box, which is why paintEvent returns before it
  // makes one.
  return video_surface_ ? nullptr : QWidget::paintEngine();
}

void PictureWidget::PictureChanged() {
  // A hidden box gets no paint event, so the debt stays until it shows; several changes before one
  // paint cost a single read.
  picture_owed_ = true;
  picture_ = QPixmap();
  update();
}

void PictureWidget::paintEvent(QPaintEvent* e) {
  if (video_surface_) return;
  if (picture_owed_) {
    picture_owed_ = false;
    if (host_) picture_ = host_->PictureOf(*static_cast<ui::Control*>(control_));
  }
  QPainter p(this);
  p.fillRect(rect(), back);
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
  if (host_) host_->PaintGraphics(p, static_cast<ui::Control*>(control_), nullptr, e->rect());
  if (border) {
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(Qt::white);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
  }
}

FrameWidget::FrameWidget(QWidget* parent, Host& host, void* control)
    : QWidget(parent), host_(&host), control_(control) {
  setMouseTracking(true);
}

void FrameWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(rect(), back);
  const QFontMetrics fm(font());
  const int top = fm.height() / 2;
  if (border) {
    p.setPen(QColor(160, 160, 160));
    // drawRect reaches one pixel past the given width and height: in a frame 100 wide the grey
    // right edge falls on x = 98 and the white one on 99, the last column.
    p.drawRect(QRect(0, top, width() - 2, height() - top - 2));
    p.setPen(Qt::white);
    p.drawRect(QRect(1, top + 1, width() - 2, height() - top - 2));
  }
  if (!caption.isEmpty()) {
    // Filling this strip cuts the gap in the border's top line; the 4 extra pixels leave 2 on each
    // side of the centred caption.
    const QRect text(8, 0, fm.horizontalAdvance(caption) + 4, fm.height());
    p.fillRect(text, back);
    p.setPen(fore);
    p.setFont(font());
    p.drawText(text, Qt::AlignCenter, caption);
  }
  if (host_) host_->PaintGraphics(p, static_cast<ui::Control*>(control_), nullptr, e->rect());
}

FormWidget::FormWidget(Host& host, void* form) : QWidget(nullptr), host_(&host), form_(form) {
  setMouseTracking(true);
  // A control's tip shows under the resting pointer whichever window is
  // active: the player in full screen, the subtitles and the mini bar over
  // another program are used without being clicked into first.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(rect(), back);
  if (!picture.isNull()) p.drawPixmap(0, 0, picture);
  if (host_) host_->PaintGraphics(p, nullptr, static_cast<ui::Form*>(form_), e->rect());
}

void FormWidget::closeEvent(QCloseEvent* e) {
  // The model decides: its QueryUnload and Unload may refuse.
  e->ignore();
  if (host_) host_->WindowCloseRequested(*static_cast<ui::Form*>(form_));
}

void FormWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (!host_) return;
  // The event doesn't say which way the activation went, so the window's present state is passed
  // along.
  if (e->type() == QEvent::ActivationChange) {
    host_->WindowActivationChanged(*static_cast<ui::Form*>(form_), isActiveWindow());
  } else if (e->type() == QEvent::WindowStateChange) {
    host_->WindowStateChanged(*static_cast<ui::Form*>(form_));
  }
}

void FormWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (host_) host_->WindowGeometryChanged(*static_cast<ui::Form*>(form_));
}

void FormWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (host_) host_->WindowGeometryChanged(*static_cast<ui::Form*>(form_));
}

void FormWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Showing reports the geometry even when no move or resize comes with it.
  if (host_) host_->WindowGeometryChanged(*static_cast<ui::Form*>(form_));
}

}  // namespace qthost
