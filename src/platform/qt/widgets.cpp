#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/qt/host.h"
#include "ui/form.h"

namespace qthost {

LabelWidget::LabelWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMouseTracking(true);
}

int LabelWidget::TextFlags(bool wrap, Qt::Alignment alignment) {
  return static_cast<int>(alignment | Qt::AlignTop) | (wrap ? Qt::TextWordWrap : 0) |
         Qt::TextExpandTabs;
}

void LabelWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (opaque) p.fillRect(rect(), back);
  QRect r = rect();
  if (border) {
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  p.setPen(fore);
  p.setFont(font());
  p.drawText(r, TextFlags(wrap, alignment), text);
}

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back);
  if (!picture.isNull()) p.drawPixmap(0, 0, picture);
  if (border) {
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(Qt::white);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
  }
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void ImageWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture.isNull()) {
    if (stretch) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawPixmap(rect(), picture);
    } else {
      p.drawPixmap(0, 0, picture);
    }
  }
  if (border) {
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPen pen(color);
  pen.setWidth(width);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(from, to);
}

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, shape >= 2);
  const qreal half = bordered ? border_width / 2.0 : 0;
  QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
  if (shape == 1 || shape == 3 || shape == 5) {  // square and circle: centred, the short side
    const qreal side = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  QPainterPath path;
  if (shape == 2 || shape == 3) {
    path.addEllipse(r);
  } else if (shape == 4 || shape == 5) {
    const qreal radius = std::min(r.width(), r.height()) / 6;
    path.addRoundedRect(r, radius, radius);
  } else {
    path.addRect(r);
  }
  if (opaque) p.fillPath(path, back);
  if (filled) p.fillPath(path, fill);
  if (bordered) {
    QPen pen(border_color);
    pen.setWidth(border_width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.strokePath(path, pen);
  }
}

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back);
  const QFontMetrics fm(font());
  const int top = fm.height() / 2;
  if (border) {
    p.setPen(QColor(160, 160, 160));
    p.drawRect(QRect(0, top, width() - 2, height() - top - 2));
    p.setPen(Qt::white);
    p.drawRect(QRect(1, top + 1, width() - 2, height() - top - 2));
  }
  if (!caption.isEmpty()) {
    const QRect text(8, 0, fm.horizontalAdvance(caption) + 4, fm.height());
    p.fillRect(text, back);
    p.setPen(fore);
    p.setFont(font());
    p.drawText(text, Qt::AlignCenter, caption);
  }
}

FormWidget::FormWidget(Host& host, void* form) : QWidget(nullptr), host_(&host), form_(form) {
  setMouseTracking(true);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back);
  if (!picture.isNull()) p.drawPixmap(0, 0, picture);
}

void FormWidget::closeEvent(QCloseEvent* e) {
  // The model decides: its QueryUnload and Unload may refuse.
  e->ignore();
  host_->WindowCloseRequested(*static_cast<ui::Form*>(form_));
}

void FormWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    host_->WindowActivationChanged(*static_cast<ui::Form*>(form_), isActiveWindow());
  } else if (e->type() == QEvent::WindowStateChange) {
    host_->WindowStateChanged(*static_cast<ui::Form*>(form_));
  }
}

void FormWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  host_->WindowGeometryChanged(*static_cast<ui::Form*>(form_));
}

void FormWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  host_->WindowGeometryChanged(*static_cast<ui::Form*>(form_));
}

void FormWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  host_->WindowGeometryChanged(*static_cast<ui::Form*>(form_));
}

}  // namespace qthost
