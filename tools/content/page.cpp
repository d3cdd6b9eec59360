/*
 * Lays out one lesson page and paints it as an image. MakePlan does the layout at zoom 1: it
 * breaks the sentences into lines, picks the text size, and yields both the text pieces to draw
 * and a box for each word. LayOutPage returns just the boxes, while RenderPage replays the pieces
 * over the header band and the illustration chosen by the lesson's scene name. Both go through the
 * same plan, so the boxes line up with the painted words. Text is measured with Qt fonts, so a
 * QGuiApplication must exist before either is called.
 */
#include "page.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>

namespace content {
namespace {

// The text column in zoom-1 pixels. Its bottom, 632, is level with the foot of the illustration
// panel, which RenderPage places at 104 with a height of 528.
constexpr double kTextLeft = 360, kTextRight = 930, kTextTop = 106, kTextBottom = 632;
constexpr double kHeaderHeight = 78;

// The calm palette every page shares; each lesson takes one accent.
const QColor kPagePaper(0xFF, 0xFC, 0xF4);
const QColor kPageInk(0x2B, 0x2F, 0x3A);
const QColor kAccents[] = {QColor(0x4E, 0x8F, 0xC7), QColor(0x5F, 0xA8, 0x7A),
                           QColor(0xE0, 0x8E, 0x45), QColor(0x8C, 0x6B, 0xB8),
                           QColor(0xD0, 0x67, 0x74), QColor(0x3F, 0x9E, 0xA6)};

// Cycles through the six accents: lesson 1 takes index 0, lesson 6 index 5, and lesson 7 index 0
// again. Adding 6 keeps lesson 0 in range (index 5), but numbers below -5 would give a negative
// index. Both sixes must match the length of kAccents.
QColor Accent(int lesson_number) { return kAccents[(lesson_number - 1 + 6) % 6]; }

QFont PageFont(int px, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(static_cast<int>(px));  // pixel sizes: the same on every device
  f.setBold(bold);
  // Hinting would fit glyphs to the pixel grid of one size. Without it, advances measured at zoom
  // 1 still hold when the painter is scaled.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// One piece of text to draw at a baseline point, in zoom-1 pixels.
struct Glyphs {
  QString text;
  QPointF at;
  bool bold = false;
  int size = 0;
  QColor colour;
};

// The result of one layout pass: what to paint, and where the words ended up.
struct Plan {
  std::vector<Glyphs> texts;
  PageLayout layout;
};

// Sentence 0 is the title and the rest are the body. The outer list of boxes runs parallel to
// lesson.sentences, and each inner list parallel to that sentence's tokens, so a caller can look
// up a box by the same two indices.
Plan MakePlan(const Lesson& lesson, int lesson_number) {
  Plan plan;
  plan.layout.boxes.resize(lesson.sentences.size());
  // Sets one sentence between left and right, starting at y, and moves y past its last line. With
  // draw false it only advances y, which lets the caller measure a size without leaving anything
  // in the plan. A sentence without tokens still takes up one line.
  auto place = [&](size_t si, const Sentence& s, int size, bool bold, QColor colour, double left,
                   double right, double& y, bool centre, bool draw) {
    QFontMetricsF fm(PageFont(size, bold));
    double line_h = std::ceil(fm.height() * 1.3);
    // Break the items into lines first, then place each line.
    std::vector<std::vector<size_t>> lines(1);
    double x = 0;
    for (size_t i = 0; i < s.tokens.size(); ++i) {
      const Token& t = s.tokens[i];
      double w = fm.horizontalAdvance(QString::fromStdString(t.text));
      bool blank = t.text.find_first_not_of(' ') == std::string::npos;
      // Only a word can start a new line, so punctuation stays behind the word it follows even if
      // it sticks out past the margin. The x > 0 test lets a word wider than the column stand on a
      // line of its own instead of leaving an empty line before it.
      if (t.word && x > 0 && left + x + w > right) {
        // Spaces left at the break would count towards the line's width and push a centred line
        // off centre.
        while (!lines.back().empty() && s.tokens[lines.back().back()].text == " ") {
          lines.back().pop_back();
        }
        lines.emplace_back();
        x = 0;
      }
      // A line never begins with blanks. Skipped tokens keep their index and simply have a default
      // box.
      if (blank && x == 0) continue;
      lines.back().push_back(i);
      x += w;
    }
    // Every token gets a default box first, and only words are filled in below, so spaces and
    // punctuation keep an empty one.
    if (draw) plan.layout.boxes[si].assign(s.tokens.size(), WordBox{});
    for (const auto& line : lines) {
      double width = 0;
      for (size_t i : line) width += fm.horizontalAdvance(QString::fromStdString(s.tokens[i].text));
      double lx = centre ? left + (right - left - width) / 2 : left;
      // Splits the extra leading evenly above and below the glyphs. With a font height of 20 the
      // line is 26 high, so the ascent starts 3 pixels below y.
      double baseline = y + (line_h - fm.height()) / 2 + fm.ascent();
      for (size_t i : line) {
        const Token& t = s.tokens[i];
        QString q = QString::fromStdString(t.text);
        double w = fm.horizontalAdvance(q);
        if (draw) {
          plan.texts.push_back(Glyphs{q, QPointF(lx, baseline), bold, size, colour});
          if (t.word) {
            WordBox b;
            // Boxes are stored in twips at zoom 1, whatever zoom the page is later painted at. The
            // height is the full line height, so boxes on successive lines meet without a gap,
            // give or take rounding.
            b.left = std::lround(lx * kTwipsPerPixel);
            b.top = std::lround(y * kTwipsPerPixel);
            b.width = std::lround(w * kTwipsPerPixel);
            b.height = std::lround(line_h * kTwipsPerPixel);
            // The line under the word reuses the rounded left and width, so its ends match the box
            // exactly. It sits a little below the baseline, at 0.6 of the descent.
            b.line_x1 = b.left;
            b.line_x2 = b.left + b.width;
            b.line_y = std::lround((baseline + fm.descent() * 0.6) * kTwipsPerPixel);
            plan.layout.boxes[si][i] = b;
          }
        }
        lx += w;
      }
      y += line_h;
    }
  };

  // The title line in the header band.
  if (!lesson.sentences.empty()) {
    // Centres a title of one line in the band: a line height of 46 gives (78 - 46) / 2 = 16. A
    // title that wraps grows downwards from the same start.
    double y = (kHeaderHeight - std::ceil(QFontMetricsF(PageFont(30, true)).height() * 1.3)) / 2;
    place(0, lesson.sentences[0], 30, true, Qt::white, 40, kPageWidthPx - 40, y, true, true);
  }

  // The sentences, in the largest size that fits the text column.
  bool speakers = false;
  for (size_t i = 1; i < lesson.sentences.size(); ++i) {
    speakers = speakers || !lesson.sentences[i].speaker.empty();
  }
  // Tries sizes from 23 down to 12 and draws at the first that fits. If the text ends at 640 in
  // size 23 and at 610 in size 22, size 22 is used. Size 12 is drawn even if it overruns, so the
  // body text is never dropped.
  for (int size = 23; size >= 12; --size) {
    QFontMetricsF bold(PageFont(size, true));
    double name_w = 0;
    for (size_t i = 1; i < lesson.sentences.size(); ++i) {
      if (!lesson.sentences[i].speaker.empty()) {
        // Measured in bold because the names are drawn in bold; the widest one sets the indent.
        name_w = std::max(name_w, bold.horizontalAdvance(
                                      QString::fromStdString(lesson.sentences[i].speaker + ":")));
      }
    }
    // One speaker is enough to indent every sentence, so that all the text shares a left edge. A
    // widest name of 80 pixels gives 360 + 80 + 12 = 452.
    double text_left = speakers ? kTextLeft + name_w + 12 : kTextLeft;
    double gap = std::ceil(bold.height() * 0.55);
    // Walks the body once and returns where the last sentence ends. Measuring and drawing share
    // this code, so the size that was found to fit is laid out identically when drawn.
    auto run = [&](bool draw) {
      double y = kTextTop;
      for (size_t i = 1; i < lesson.sentences.size(); ++i) {
        const Sentence& s = lesson.sentences[i];
        // The name must be placed before the call to place, which moves y on to the end of the
        // sentence.
        if (draw && !s.speaker.empty()) {
          double line_h = std::ceil(bold.height() * 1.3);
          double baseline = y + (line_h - bold.height()) / 2 + bold.ascent();
          plan.texts.push_back(Glyphs{QString::fromStdString(s.speaker + ":"),
                                      QPointF(kTextLeft, baseline), true, size,
                                      Accent(lesson_number).darker(130)});
        }
        place(i, s, size, false, kPageInk, text_left, kTextRight, y, false, draw);
        y += gap;
      }
      // The gap added after the last sentence is not part of the text, so it does not count
      // against the fit.
      return y - gap;
    };
    if (run(false) <= kTextBottom || size <= 12) {
      run(true);
      break;
    }
  }
  return plan;
}

// ---- The illustration panel: flat shapes in the page's palette. ----

void Sun(QPainter& p, QPointF c, double r) {
  // The shape helpers set their own pen and brush and leave them set, so a scene must choose its
  // colours again after calling one.
  p.setPen(QPen(QColor(0xF2, 0xB8, 0x3C), 4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    // Eight rays, 45 degrees apart, start 8 pixels off the disc and are 12 long: for a radius of
    // 26 they run from 34 to 46.
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r + 8),
               c + QPointF(std::cos(a), std::sin(a)) * (r + 20));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF7, 0xCE, 0x5B));
  p.drawEllipse(c, r, r);
}

// Drawn about c and 3.4 times s wide, so an s of 26 covers about 88 pixels. The rounded bar fills
// the dips between the three puffs.
void Cloud(QPainter& p, QPointF c, double s, QColor colour = Qt::white) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(c + QPointF(-s, 0), s * 0.7, s * 0.55);
  p.drawEllipse(c + QPointF(0, -s * 0.3), s * 0.85, s * 0.7);
  p.drawEllipse(c + QPointF(s, 0), s * 0.7, s * 0.55);
  p.drawRoundedRect(QRectF(c.x() - s * 1.5, c.y() - s * 0.1, s * 3, s * 0.6), s * 0.3, s * 0.3);
}

void Tree(QPainter& p, QPointF base, double h) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x9A, 0x6B, 0x4A));
  // The trunk rises to 0.45 of the height while the crown reaches down to 0.28, so the crown,
  // painted afterwards, hides the trunk's top end.
  p.drawRect(QRectF(base.x() - h * 0.07, base.y() - h * 0.45, h * 0.14, h * 0.45));
  p.setBrush(QColor(0x6D, 0xB3, 0x6F));
  p.drawEllipse(QPointF(base.x(), base.y() - h * 0.62), h * 0.3, h * 0.34);
  p.setBrush(QColor(0x5A, 0xA0, 0x5E));
  p.drawEllipse(QPointF(base.x() + h * 0.12, base.y() - h * 0.55), h * 0.18, h * 0.2);
}

// Every part is a fraction of h measured up from the feet, so a figure is placed by where it
// stands. The legs reach slightly into the shirt, which leaves no seam.
void Person(QPainter& p, QPointF feet, double h, QColor shirt) {
  p.setPen(Qt::NoPen);
  p.setBrush(shirt);
  p.drawRoundedRect(QRectF(feet.x() - h * 0.16, feet.y() - h * 0.62, h * 0.32, h * 0.42), h * 0.08,
                    h * 0.08);
  p.setBrush(QColor(0x55, 0x5B, 0x6E));
  p.drawRect(QRectF(feet.x() - h * 0.13, feet.y() - h * 0.22, h * 0.1, h * 0.22));
  p.drawRect(QRectF(feet.x() + h * 0.03, feet.y() - h * 0.22, h * 0.1, h * 0.22));
  p.setBrush(QColor(0xF3, 0xCF, 0xB0));
  p.drawEllipse(QPointF(feet.x(), feet.y() - h * 0.78), h * 0.15, h * 0.16);
  p.setBrush(QColor(0x3A, 0x33, 0x30));
  // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse, laid
  // over the head as hair.
  p.drawChord(QRectF(feet.x() - h * 0.16, feet.y() - h * 0.95, h * 0.32, h * 0.26), 0, 180 * 16);
}

void Scene(QPainter& p, const std::string& scene, QRectF r, QColor accent) {
  // Saves the caller's painter state, because the clip set here must be gone before the border is
  // drawn at the end.
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(r, 18, 18);
  p.setClipPath(clip);
  const bool rainy = scene == "weather";
  p.fillRect(r, rainy ? QColor(0xD5, 0xE3, 0xEE) : QColor(0xDD, 0xEE, 0xF8));
  QRectF ground(r.left(), r.bottom() - r.height() * 0.3, r.width(), r.height() * 0.3);
  p.fillRect(ground, QColor(0xCF, 0xE8, 0xC0));
  const double cx = r.center().x();
  // The horizon, 30 percent up from the panel's foot; buildings are drawn upwards from it. Many
  // offsets below are fixed pixels suited to the 300 by 528 panel that RenderPage passes, so a
  // much smaller panel would crowd or cut off the shapes.
  const double gy = ground.top();
  p.setRenderHint(QPainter::Antialiasing);
  if (scene == "school") {
    Sun(p, QPointF(r.right() - 60, r.top() + 60), 26);
    Cloud(p, QPointF(r.left() + 80, r.top() + 70), 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xE3, 0xC8));
    p.drawRect(QRectF(cx - 110, gy - 170, 220, 170));
    p.setBrush(accent);
    p.drawPolygon(QPolygonF(
        {QPointF(cx - 125, gy - 170), QPointF(cx, gy - 235), QPointF(cx + 125, gy - 170)}));
    p.setBrush(QColor(0xB7, 0xD7, 0xEE));
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Columns start at -90, -24 and 42 from the centre, inside walls that reach 110 either
        // way. The lower row ends 58 above the ground, just clear of the door's top at 52.
        p.drawRect(QRectF(cx - 90 + col * 66, gy - 150 + row * 56, 44, 36));
      }
    }
    p.setBrush(QColor(0x9A, 0x6B, 0x4A));
    p.drawRect(QRectF(cx - 20, gy - 52, 40, 52));
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 3));
    p.drawLine(QPointF(cx, gy - 235), QPointF(cx, gy - 285));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0x4B, 0x4B));
    p.drawRect(QRectF(cx, gy - 285, 36, 22));
    Person(p, QPointF(r.left() + 50, r.bottom() - 40), 90, QColor(0xE0, 0x8E, 0x45));
    Person(p, QPointF(r.right() - 50, r.bottom() - 36), 96, accent);
  } else if (scene == "time") {
    Cloud(p, QPointF(r.left() + 70, r.top() + 60), 24);
    QPointF c(cx, r.top() + r.height() * 0.42);
    p.setPen(QPen(accent.darker(120), 10));
    p.setBrush(Qt::white);
    p.drawEllipse(c, 105, 105);
    p.setPen(QPen(kPageInk, 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      // Sine for x and negative cosine for y turn the angle clockwise from twelve, since y grows
      // downwards: i = 3 gives (1, 0), the three o'clock mark.
      p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * 82,
                 c + QPointF(std::sin(a), -std::cos(a)) * 92);
    }
    p.setPen(QPen(kPageInk, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c,
               c + QPointF(std::sin(7 * M_PI / 6), -std::cos(7 * M_PI / 6)) * 52);  // seven o'clock
    p.setPen(QPen(kPageInk, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -78));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0x4B, 0x4B));
    // Painted last to cover the point where the two hands meet.
    p.drawEllipse(c, 7, 7);
    Person(p, QPointF(r.left() + 70, r.bottom() - 38), 100, accent);
  } else if (scene == "weather") {
    Cloud(p, QPointF(cx - 40, r.top() + 90), 40, QColor(0xF5, 0xF7, 0xFA));
    Cloud(p, QPointF(cx + 60, r.top() + 150), 32, QColor(0xEC, 0xF0, 0xF5));
    p.setPen(QPen(QColor(0x6F, 0xA4, 0xD6), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 9; ++i) {
      // The remainder staggers the drops over three heights, 190, 216 and 242 below the top, so
      // they do not form a straight row.
      double x = r.left() + 40 + i * 28, y = r.top() + 190 + (i % 3) * 26;
      p.drawLine(QPointF(x, y), QPointF(x - 6, y + 16));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    QPointF u(cx + 20, gy + 42);  // held by the child below
    // Only the upper half of the 120 high ellipse is painted, so the canopy's flat edge lies 90
    // above u, just where the shaft begins.
    p.drawChord(QRectF(u.x() - 80, u.y() - 150, 160, 120), 0, 180 * 16);
    p.setPen(QPen(kPageInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(u + QPointF(0, -90), u + QPointF(0, 30));
    // The lower half of a small ellipse whose right end meets the foot of the shaft, forming the
    // hooked handle.
    p.drawArc(QRectF(u.x() - 18, u.y() + 18, 18, 22), 180 * 16, 180 * 16);
    Person(p, QPointF(cx + 4, r.bottom() - 36), 100, QColor(0xE0, 0x8E, 0x45));
  } else if (scene == "farm") {
    Sun(p, QPointF(r.left() + 60, r.top() + 60), 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x5A, 0x4A));
    p.drawRect(QRectF(cx - 20, gy - 130, 130, 130));
    p.setBrush(QColor(0x8E, 0x3F, 0x35));
    p.drawPolygon(QPolygonF(
        {QPointF(cx - 32, gy - 130), QPointF(cx + 45, gy - 190), QPointF(cx + 122, gy - 130)}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(cx + 22, gy - 70, 46, 70));
    // a row of tomatoes and carrots in the field
    for (int i = 0; i < 5; ++i) {
      QPointF t(r.left() + 40 + i * 52, r.bottom() - 60);
      p.setBrush(QColor(0x5A, 0xA0, 0x5E));
      p.drawEllipse(t + QPointF(0, -22), 10, 6);
      p.setBrush(i % 2 ? QColor(0xEE, 0x8A, 0x2E) : QColor(0xDD, 0x44, 0x3C));
      p.drawEllipse(t, 15, 14);
    }
    Tree(p, QPointF(r.left() + 60, gy + 10), 150);
  } else if (scene == "clothes") {
    // Replaces the sky with an indoor wall colour down to the horizon; the green strip below it
    // stays.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), gy - r.top()), QColor(0xF1, 0xEA, 0xF6));
    p.setPen(QPen(QColor(0x9A, 0x6B, 0x4A), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + 20, r.top() + 80), QPointF(r.right() - 20, r.top() + 80));
    p.setPen(Qt::NoPen);
    const QColor shirts[] = {accent, QColor(0xE0, 0x8E, 0x45), QColor(0x5F, 0xA8, 0x7A)};
    for (int i = 0; i < 3; ++i) {
      // The shirts start 6 below the middle of the line, just under its 6 pixel stroke, so they
      // seem to hang from it.
      double x = r.left() + 60 + i * 90, y = r.top() + 86;
      p.setBrush(shirts[i]);
      p.drawPolygon(QPolygonF(
          {QPointF(x - 34, y + 10), QPointF(x - 12, y), QPointF(x + 12, y), QPointF(x + 34, y + 10),
           QPointF(x + 40, y + 40), QPointF(x + 24, y + 44), QPointF(x + 24, y + 110),
           QPointF(x - 24, y + 110), QPointF(x - 24, y + 44), QPointF(x - 40, y + 40)}));
    }
    p.setBrush(QColor(0x4E, 0x6E, 0x9E));
    p.drawRoundedRect(QRectF(cx - 50, gy + 20, 100, 40), 10, 10);
    Person(p, QPointF(r.right() - 60, r.bottom() - 30), 110, QColor(0xD0, 0x67, 0x74));
  } else if (scene == "shop") {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xE3, 0xC8));
    p.drawRect(QRectF(r.left() + 30, r.top() + 70, r.width() - 60, gy - r.top() - 70));
    for (int i = 0; i < 6; ++i) {
      p.setBrush(i % 2 ? Qt::white : accent);
      // Six equal stripes span the shop front: in a 300 wide panel each is (300 - 60) / 6 = 40.
      // They are painted after the wall and overlap its top edge.
      double w = (r.width() - 60) / 6.0;
      p.drawRect(QRectF(r.left() + 30 + i * w, r.top() + 50, w, 40));
    }
    p.setBrush(QColor(0xB7, 0xD7, 0xEE));
    p.drawRect(QRectF(r.left() + 50, r.top() + 110, 120, 110));
    p.setBrush(QColor(0x9A, 0x6B, 0x4A));
    p.drawRect(QRectF(r.right() - 110, r.top() + 120, 60, gy - r.top() - 120));
    p.setBrush(QColor(0xD0, 0x67, 0x74));
    p.drawRoundedRect(QRectF(r.left() + 70, r.top() + 150, 36, 50), 6, 6);
    p.setBrush(QColor(0x5F, 0xA8, 0x7A));
    p.drawRoundedRect(QRectF(r.left() + 116, r.top() + 140, 36, 60), 6, 6);
    Person(p, QPointF(cx - 50, r.bottom() - 34), 104, QColor(0xE0, 0x8E, 0x45));
    // Any scene name not matched above, including an empty one, falls through to a plain park
    // view, so a panel is always drawn.
    Person(p, QPointF(cx + 60, r.bottom() - 30), 96, accent);
  } else {
    Sun(p, QPointF(r.right() - 60, r.top() + 60), 24);
    Tree(p, QPointF(r.left() + 80, gy + 20), 180);
    Tree(p, QPointF(r.right() - 70, gy + 30), 140);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
      QPointF f(r.left() + 40 + i * 45, r.bottom() - 40 - (i % 2) * 20);
      p.setBrush(i % 2 ? QColor(0xF7, 0xCE, 0x5B) : QColor(0xD0, 0x67, 0x74));
      p.drawEllipse(f, 10, 10);
    }
  }
  // Drops the clip first, because half of the 3 pixel border lies outside r and would otherwise be
  // cut away.
  p.restore();
  p.setPen(QPen(accent.lighter(130), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 18, 18);
}

}  // namespace

// Needs no zoom, as the boxes are in zoom-1 twips. It repeats the full layout on each call, and
// the lesson number affects just the colours, not the boxes.
PageLayout LayOutPage(const Lesson& lesson, int lesson_number) {
  return MakePlan(lesson, lesson_number).layout;
}

QImage RenderPage(const Lesson& lesson, int lesson_number, double zoom) {
  Plan plan = MakePlan(lesson, lesson_number);
  // The zoom must leave at least one pixel each way, since a QImage with a zero side is null and
  // cannot be painted on.
  QImage image(static_cast<int>(std::lround(kPageWidthPx * zoom)),
               static_cast<int>(std::lround(kPageHeightPx * zoom)), QImage::Format_RGB32);
  image.fill(kPagePaper);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // From here on everything is given in zoom-1 pixels, the units of the plan, and the painter does
  // the enlarging.
  p.scale(zoom, zoom);
  const QColor accent = Accent(lesson_number);
  // The band has to come before the texts, because the title is white and is drawn on top of it.
  p.fillRect(QRectF(0, 0, kPageWidthPx, kHeaderHeight), accent);
  p.fillRect(QRectF(0, kHeaderHeight, kPageWidthPx, 5), accent.lighter(140));
  Scene(p, lesson.scene, QRectF(28, 104, 300, 528), accent);
  for (const auto& g : plan.texts) {
    p.setFont(PageFont(g.size, g.bold));
    p.setPen(g.colour);
    p.drawText(g.at, g.text);
  }
  // The page number at the foot of the page.
  p.setFont(PageFont(14, false));
  p.setPen(QColor(0x8A, 0x8F, 0x99));
  // Lessons are two pages apart and always get an even number: lesson 1 is page 4, lesson 2 is
  // page 6.
  QString number = QString::number(lesson_number * 2 + 2);
  p.drawText(QRectF(0, kPageHeightPx - 36, kPageWidthPx, 24), Qt::AlignCenter, number);
  // Finishes painting before the image is handed back, so no painter is still active on it.
  p.end();
  return image;
}

}  // namespace content
