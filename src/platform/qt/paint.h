#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <string>

#include "ui/controls.h"

class QPainter;

namespace qthost {

// The flags labels draw and measure their captions with: plain text (no
// mnemonics, no markup), wrapped at blanks when `wrap`.
int LabelTextFlags(bool wrap, Qt::Alignment alignment);

// A label's caption drawn into `r` and measured, as QPainter::drawText
// draws and measures it with LabelTextFlags, but for a face that spaces its
// lines closer than its glyphs are tall (a negative leading, as AR PL
// UMing's): its lines stand a whole face height apart, as drawText's would
// have each line paint over the foot of the one above.
void DrawLabelText(QPainter& p, const QRect& r, bool wrap, Qt::Alignment alignment,
                   const QString& text);
QSizeF LabelTextSize(const QFont& font, const QString& text, bool wrap, qreal width);

// The model's colours, alignments and texts as Qt's.
QColor ToQColor(ui::Color c);
Qt::Alignment ToQAlign(ui::Alignment a);
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// What the host keeps of a graphical control between paints.
struct Graphic {
  QFont font;
  QPixmap picture;
  // An image's picture file is read when the image is first painted: the
  // images of views not shown read theirs when they show.
  bool picture_owed = false;
  QRect painted;  // where it was last drawn, in its container's pixels
};

// The pixel box of a graphical control in its container (a line's box
// holds its pen).
QRect GraphicRect(const ui::Control& c, double twips_per_pixel);

// Draws a label, image, line or shape into its box.
void PaintGraphic(QPainter& p, const ui::Control& c, const Graphic& g, double twips_per_pixel);

}  // namespace qthost
