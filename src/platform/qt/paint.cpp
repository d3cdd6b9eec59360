/*
 * Measures and paints label captions, and paints the other graphical controls, from a model kept
 * in twips onto a painter that works in pixels. PaintGraphic finds the control's box with
 * GraphicRect, then hands it to the painter for its kind, between a save and a restore of the
 * QPainter. Captions are measured and drawn through the same choice of path, Qt's own text layout
 * or LayOutLines, so the two must change together or labels will be sized for text laid out
 * differently.
 */
#include "platform/qt/paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "ui/controls.h"

namespace qthost {

QColor ToQColor(ui::Color c) { return QColor(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)); }

namespace {
// Rounds to the nearest pixel: at 15 twips per pixel, 100 twips are 6.67 pixels and give 7.
int Px(double twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }
}  // namespace

Qt::Alignment ToQAlign(ui::Alignment a) {
  switch (a) {
    case ui::Alignment::kRight:
      return Qt::AlignRight;
    case ui::Alignment::kCenter:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

int LabelTextFlags(bool wrap, Qt::Alignment alignment) {
  return static_cast<int>(alignment | Qt::AlignTop) | (wrap ? Qt::TextWordWrap : 0) |
         Qt::TextExpandTabs;
}

namespace {

// The caption laid out in lines a whole face height apart, left at (0, 0),
// each line `width` wide; the height of the lines together.
qreal LayOutLines(QTextLayout& layout, const QFontMetricsF& fm, bool wrap, qreal width,
                  Qt::Alignment alignment) {
  // QTextOption is given the horizontal part only; the vertical place comes from `top`. Without
  // wrap, ManualWrap breaks only at the separators in the text.
  QTextOption option(alignment & Qt::AlignHorizontal_Mask);
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  layout.setTextOption(option);
  // Rounded up so that each line starts on a whole pixel: a height of 15.2 gives a pitch of 16,
  // and three lines return 48.
  const qreal pitch = std::ceil(fm.height());
  qreal top = 0;
  layout.beginLayout();
  // createLine is valid only between beginLayout and endLayout, and gives an invalid line once the
  // text is used up.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, top));
    top += pitch;
  }
  layout.endLayout();
  return top;
}

// A face whose lines are spaced closer than its glyphs are tall.
bool SpacesLinesBelowItsHeight(const QFontMetricsF& fm) { return fm.leading() < 0; }

// QTextLayout does not break lines at '\n', only at the Unicode line separator.
QString WithLineSeparators(QString text) {
  text.replace('\n', QChar::LineSeparator);
  return text;
}

}  // namespace

QSizeF LabelTextSize(const QFont& font, const QString& text, bool wrap, qreal width) {
  const QFontMetricsF fm(font);
  if (!SpacesLinesBelowItsHeight(fm))
    return fm.boundingRect(QRectF(0, 0, width, 1e6), LabelTextFlags(wrap, Qt::AlignLeft), text)
        .size();
  QTextLayout layout(WithLineSeparators(text), font);
  const qreal height = LayOutLines(layout, fm, wrap, width, Qt::AlignLeft);
  qreal widest = 0;
  // The natural width is what the text takes up; a line's own width would just be the `width` it
  // was given.
  for (int i = 0; i < layout.lineCount(); ++i)
    widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
  return {widest, height};
}

void DrawLabelText(QPainter& p, const QRect& r, bool wrap, Qt::Alignment alignment,
                   const QString& text) {
  // The painter's font decides both the path and the look, so it must be set before the call.
  const QFontMetricsF fm(p.font());
  if (!SpacesLinesBelowItsHeight(fm)) {
    p.drawText(r, LabelTextFlags(wrap, alignment), text);
    return;
  }
  QTextLayout layout(WithLineSeparators(text), p.font());
  LayOutLines(layout, fm, wrap, r.width(), alignment);
  p.save();
  // QTextLayout::draw does not cut text off at a rectangle as drawText does. Intersecting keeps
  // the clip that the caller has already set.
  p.setClipRect(r, Qt::IntersectClip);
  layout.draw(&p, r.topLeft());
  p.restore();
}

QRect GraphicRect(const ui::Control& c, double tpp) {
  if (c.kind() == ui::Kind::kLine) {
    const auto& line = static_cast<const ui::Line&>(c);
    const int pad = line.BorderWidth();
    const QPointF a(line.X1() / tpp, line.Y1() / tpp), b(line.X2() / tpp, line.Y2() / tpp);
    // The end points may come in either order, and a level line has no height until it is padded.
    // With a pen of 1, a line from (10, 20) to (30, 20) in pixels gets a box at (9, 19), 23 wide
    // and 3 high.
    return QRectF(a, b).normalized().toAlignedRect().adjusted(-pad, -pad, pad + 1, pad + 1);
  }
  // As it stands: what is shown has its fit made; what is not is neither
  // painted nor hit, and is told again when its fit is made.
  const ui::Rect r = c.BoundsSoFar();
  // The size is rounded apart from the position, so a control keeps its pixel size wherever it
  // stands.
  return QRect(Px(r.left, tpp), Px(r.top, tpp), Px(r.width, tpp), Px(r.height, tpp));
}

static void PaintLabel(QPainter& p, const ui::Label& l, const Graphic& g, QRect r) {
  if (l.BackStyle() != 0) p.fillRect(r, ToQColor(l.BackColor()));
  if (l.BorderStyle() != 0) {
    p.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1. The caption then gets what lies inside the border.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (l.Caption().empty()) return;
  p.setPen(ToQColor(l.ForeColor()));
  p.setFont(g.font);
  // Without AutoSize the caption wraps inside the label; with it, only when
  // WordWrap is on.
  const bool wrap = !l.AutoSize() || l.WordWrap();
  DrawLabelText(p, r, wrap, ToQAlign(l.Alignment()), QString::fromStdString(l.Caption()));
}

static void PaintImage(QPainter& p, const ui::Image& im, const Graphic& g, QRect r) {
  if (!g.picture.isNull()) {
    if (im.Stretch()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawPixmap(r, g.picture);
    } else {
      // Source and target are the same size, so the picture is not scaled and what exceeds the box
      // is cut off.
      p.drawPixmap(r.topLeft(), g.picture, QRect(0, 0, r.width(), r.height()));
    }
  }
  // Drawn after the picture, which would otherwise cover it.
  if (im.BorderStyle() != 0) {
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

static void PaintLine(QPainter& p, const ui::Line& line, double tpp) {
  QPen pen(ToQColor(line.BorderColor()));
  pen.setWidth(line.BorderWidth());
  // A flat cap ends the line at its end points instead of half a pen width past them.
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(QPointF(line.X1() / tpp, line.Y1() / tpp), QPointF(line.X2() / tpp, line.Y2() / tpp));
}

static void PaintShape(QPainter& p, const ui::Shape& s, QRect box) {
  const int shape = static_cast<int>(s.ShapeType());
  // Shapes 0 and 1 have only straight edges and stay crisp; from 2 on they have curves that need
  // smoothing.
  p.setRenderHint(QPainter::Antialiasing, shape >= 2);
  const bool bordered = s.BorderStyle() != 0;
  // A stroke lies half on each side of its path, so the path moves in by half the pen to keep the
  // border inside the box. A 40 by 20 box with a border of 2 leaves 38 by 18, and a circle in it
  // is 18 across.
  const qreal half = bordered ? s.BorderWidth() / 2.0 : 0;
  QRectF r = QRectF(box).adjusted(half, half, -half, -half);
  if (shape == 1 || shape == 3 || shape == 5) {  // square, circle: centred on the short side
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
  // The order matters: the fill colour covers the back colour when both are on, and the border
  // goes over the edge of either.
  if (s.BackStyle() != 0) p.fillPath(path, ToQColor(s.BackColor()));
  if (s.FillStyle() == 0) p.fillPath(path, ToQColor(s.FillColor()));
  if (bordered) {
    QPen pen(ToQColor(s.BorderColor()));
    pen.setWidth(s.BorderWidth());
    pen.setJoinStyle(Qt::MiterJoin);
    p.strokePath(path, pen);
  }
}

void PaintGraphic(QPainter& p, const ui::Control& c, const Graphic& g, double tpp) {
  // Clip, pen, font and render hints set for one control must not carry over to the next.
  p.save();
  const QRect r = GraphicRect(c, tpp);
  // The casts below rely on kind() matching the control's real class; a kind without a case draws
  // nothing.
  switch (c.kind()) {
    case ui::Kind::kLabel:
      p.setClipRect(r, Qt::IntersectClip);
      PaintLabel(p, static_cast<const ui::Label&>(c), g, r);
      break;
    case ui::Kind::kImage:
      p.setClipRect(r, Qt::IntersectClip);
      PaintImage(p, static_cast<const ui::Image&>(c), g, r);
      break;
    case ui::Kind::kLine:
      PaintLine(p, static_cast<const ui::Line&>(c), tpp);
      break;
    case ui::Kind::kShape:
      PaintShape(p, static_cast<const ui::Shape&>(c), r);
      break;
    default:
      break;
  }
  p.restore();
}

}  // namespace qthost
