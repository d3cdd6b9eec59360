#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace qthost {

class Host;

// A label drawn by hand: plain text only (never markup or mnemonics),
// transparent or opaque, wrapped or not, in the model's font and colours.
class LabelWidget : public QWidget {
 public:
  explicit LabelWidget(QWidget* parent);
  QString text;
  QColor fore, back;
  bool opaque = true;
  bool wrap = true;
  bool border = false;
  Qt::Alignment alignment = Qt::AlignLeft;
  static int TextFlags(bool wrap, Qt::Alignment alignment);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A picture box (a container): background, the picture unscaled at the
// top-left corner, an optional sunken border.
class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  QPixmap picture;
  QColor back;
  bool border = true;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// An image: the picture stretched over the control or at its corner.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent);
  QPixmap picture;
  bool stretch = false;
  bool border = false;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A line, drawn inside the box around its end points (given relative to
// the widget).
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent);
  QPointF from, to;
  QColor color;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent);
  int shape = 0;
  QColor fill, border_color, back;
  bool filled = false, bordered = true, opaque = false;
  int border_width = 1;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A frame: a container with an etched border and its caption.
class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent);
  QString caption;
  QColor fore, back;
  bool border = true;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A top-level window of the model.
class FormWidget : public QWidget {
 public:
  FormWidget(Host& host, void* form);
  QColor back;
  QPixmap picture;
  // Client size last applied from the model, to tell the window system's own
  // resizes from the echo of ours.
  QSize applied_size;
  QPoint applied_pos;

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
