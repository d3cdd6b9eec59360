/*
 * Draws the interface pictures in code with QPainter, encodes them in memory as GIF or JPEG and
 * hands the bytes to a writer supplied by the caller. The drawing functions return finished images
 * and share one small set of colours plus the canvas and font helpers, so a change to a shared
 * colour reaches every picture that uses it. MakeBitmaps pairs the images with file names and
 * picks the encoder: pictures drawn on a transparent canvas go to GIF, because JPEG has no alpha
 * channel. Some pictures contain text, so Qt's font system, and with it a QGuiApplication, must be
 * up before MakeBitmaps runs.
 */
#include "bitmaps.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace content {
namespace {

// The one style of every picture: a calm blue with a warm accent.
const QColor kBlue(0x3D, 0x7E, 0xBF), kBlueDark(0x2C, 0x5F, 0x93), kBlueLight(0xE8, 0xF1, 0xFA);
const QColor kWarm(0xF0, 0x9A, 0x3E), kGrey(0x9A, 0xA3, 0xAE), kInk(0x2B, 0x2F, 0x3A),
    kPaper(0xFB, 0xFC, 0xFE);

// The output callback for giflib: UserData holds the address of the std::string that GifFile
// passes to EGifOpen, so that string must outlive the GIF handle. Returning n reports that the
// whole block was taken; giflib treats any other count as a write error.
int GifWrite(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
  return n;
}

// The fill is needed even for a transparent picture, because a new QImage of a given size starts
// with undefined pixels. The format keeps alpha separate from the colour (not premultiplied),
// which lets GifFile read both directly.
QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(fill);
  return img;
}

// The size is in pixels, not points, so the screen's resolution does not change the drawing. Qt
// silently substitutes another font when the family is not installed, so the glyphs in the
// pictures depend on the fonts of the machine that runs this.
QFont Font(int px, bool bold, const char* family = "DejaVu Sans") {
  QFont f(QString::fromUtf8(family));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Used for captions in Chinese characters; the phonetic symbols and the question mark use the
// default family of Font instead.
QFont ChineseFont(int px, bool bold) { return Font(px, bold, "WenQuanYi Micro Hei"); }

// A tick box, off (empty) or on (ticked).
QImage CheckBox(bool on) {
  // The canvas is opaque because this picture is saved as JPEG; the corners outside the rounded
  // box show the paper colour.
  QImage img = Canvas(15, 15, kPaper);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(on ? kBlue : kGrey, 1.2));
  p.setBrush(on ? kBlueLight : Qt::white);
  p.drawRoundedRect(QRectF(1.5, 1.5, 12, 12), 2.5, 2.5);
  if (on) {
    p.setPen(QPen(kBlueDark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 7.5), QPointF(6.5, 10.5), QPointF(11, 4.5)}));
  }
  return img;
}

// A subtitle switch: a small rounded key with "英" or "中".
QImage SubtitleSwitch(const QString& text, bool on) {
  QImage img = Canvas(22, 22, kPaper);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(on ? kBlueDark : kGrey, 1.2));
  p.setBrush(on ? kBlue : Qt::white);
  // The half-pixel origin centres the outline inside a pixel: a pen of width 1.2 at x = 1.5 covers
  // 0.9 to 2.1, which is nearly all in column 1 and leaves a crisp edge.
  p.drawRoundedRect(QRectF(1.5, 1.5, 19, 19), 4, 4);
  p.setFont(ChineseFont(13, true));
  p.setPen(on ? Qt::white : kGrey);
  p.drawText(QRectF(0, 0, 22, 22), Qt::AlignCenter, text);
  return img;
}

// The lit state differs in two ways, by its warm colour and by a second, wider sound wave, so it
// can be told apart even without colour.
QImage SpeakerIcon(bool lit) {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = lit ? kWarm : kBlue;
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(5, 6), QPointF(9, 2.5), QPointF(9, 13.5),
                           QPointF(5, 10), QPointF(2, 10)}));
  p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
  // Starting at -50 degrees and sweeping 100 gives an arc from -50 to +50, centred on the
  // speaker's right side.
  p.drawArc(QRectF(6.5, 4.5, 6, 7), -50 * 16, 100 * 16);
  if (lit) p.drawArc(QRectF(5.5, 2, 10, 12), -50 * 16, 100 * 16);
  return img;
}

// The full text's and the recall view's small speaker before a sentence
// (12 x 13 pixels).
QImage SentenceSpeaker() {
  QImage img = Canvas(12, 13);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({QPointF(1, 4.5), QPointF(3.5, 4.5), QPointF(6.5, 1.5),
                           QPointF(6.5, 11.5), QPointF(3.5, 8.5), QPointF(1, 8.5)}));
  p.setPen(QPen(kBlue, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // The same construction as in SpeakerIcon, here from -55 to +55 degrees so that the wave still
  // reads at this smaller size.
  p.drawArc(QRectF(5, 3.5, 5, 6), -55 * 16, 110 * 16);
  return img;
}

// The note icon after a sentence that has a note: a small page with lines.
QImage NoteIcon() {
  QImage img = Canvas(12, 13);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kBlueDark, 1));
  p.setBrush(Qt::white);
  // With antialiasing, a pen of width 1 centred on x = 1.5 fills exactly the column from 1 to 2.
  // Whole coordinates would spread the line over two columns at half strength.
  p.drawRect(QRectF(1.5, 0.5, 9, 12));
  p.setPen(QPen(kBlue, 1));
  for (double y : {3.5, 6.0, 8.5}) p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
  return img;
}

// The key-sentence icon after a key sentence: a warm star.
QImage KeyIcon() {
  QImage img = Canvas(13, 13);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF star;
  // Ten corners, 36 degrees apart, alternate between the outer radius 6.2 and the inner radius
  // 2.6. The start angle of -90 degrees points up because y grows downwards: corner 0 lies at
  // (6.5, 0.6), corner 1 at about (8.0, 4.7). The centre sits at 6.8 rather than 6.5 because the
  // two lower tips reach only about 5.0 below it, while the top tip reaches 6.2 above.
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 6.2 : 2.6;
    star << QPointF(6.5 + r * std::cos(a), 6.8 + r * std::sin(a));
  }
  p.setPen(QPen(kWarm.darker(120), 0.8));
  p.setBrush(kWarm);
  p.drawPolygon(star);
  return img;
}

QImage PointIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kBlueDark, 1));
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(13, 8), QPointF(8.5, 9), QPointF(11, 14),
                           QPointF(9, 15), QPointF(6.5, 10), QPointF(3, 13)}));
  return img;
}

QImage PenIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The origin moves to the middle of the canvas before the rotation, so the pen turns about its
  // own centre. The shapes below are therefore written for an upright pen around (0, 0); the
  // clockwise turn carries the tip from (0, 7) to about (3, 13), the lower left.
  p.translate(8, 8);
  p.rotate(45);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(-2, -7, 4, 10));
  p.setBrush(kWarm);
  p.drawRect(QRectF(-2, -8, 4, 2));
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({QPointF(-2, 3), QPointF(2, 3), QPointF(0, 7)}));
  return img;
}

QImage WordAddIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  // Both strokes run 7 pixels and cross at (8, 8), the centre of the disc; moving one end alone
  // would make the plus lopsided.
  p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
  p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
  return img;
}

// The look-up pop-up's menu button: a green square with a white arrow.
QImage WordMoreIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3C, 0xA0, 0x46));
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(5, 3.5), QPointF(11.5, 8), QPointF(5, 12.5)}));
  return img;
}

// A help button: a question mark on a round blue face.
QImage HelpIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  p.setPen(Qt::white);
  p.setFont(Font(12, true));
  // The text rectangle is the whole canvas, so centring follows the font's metrics and needs no
  // hand-tuned offset.
  p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  return img;
}

// A mode panel's settings button: a small gear.
QImage ModeSettingsIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath gear;
  // Eight teeth, one every 45 degrees. A tooth is built pointing up from the origin, and the
  // transform rotates it first and then moves it to the centre (8, 8). For i = 2 the turn is 90
  // degrees, so the tooth's middle goes from (0, -5.7) to (13.7, 8).
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    QPainterPath tooth;
    tooth.addRect(QRectF(-1.6, -7.3, 3.2, 3.2));
    gear.addPath(QTransform().translate(8, 8).rotate(a * 180 / M_PI).map(tooth));
  }
  gear.addEllipse(QPointF(8, 8), 5.2, 5.2);
  // The teeth begin 4.1 from the centre and the disc reaches 5.2, so they overlap. The path's
  // default odd-even rule would leave those overlaps empty; the winding rule keeps them filled.
  gear.setFillRule(Qt::WindingFill);
  QPainterPath hole;
  hole.addEllipse(QPointF(8, 8), 2.1, 2.1);
  // Simplifying first merges teeth and disc into one outline, from which the hub hole is then cut.
  // The hole stays transparent instead of being painted over.
  p.fillPath(gear.simplified().subtracted(hole), kBlue);
  return img;
}

// The hint icon before a panel's one-line hint: a small lamp.
QImage HintIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kWarm.darker(130), 1));
  p.setBrush(kWarm);
  p.drawEllipse(QRectF(3.5, 1.5, 9, 9));
  p.setPen(Qt::NoPen);
  p.setBrush(kGrey);
  p.drawRect(QRectF(6, 11, 4, 3));
  return img;
}

// The program's icon in the main window's title, on the mini bar and in
// the tool windows' titles: a blue book with a warm bookmark.
QImage ProgramIcon() {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
  p.setPen(QPen(Qt::white, 1.6));
  p.drawLine(QPointF(8, 4), QPointF(8, 12.5));
  p.drawLine(QPointF(4, 5), QPointF(6.5, 5.5));
  p.drawLine(QPointF(9.5, 5.5), QPointF(12, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(kWarm);
  // The bookmark's fourth point, at y = 6.8 between two corners at y = 8, cuts the notch in its
  // lower end.
  p.drawPolygon(QPolygonF({QPointF(10, 1.5), QPointF(12.5, 1.5), QPointF(12.5, 8),
                           QPointF(11.25, 6.8), QPointF(10, 8)}));
  return img;
}

// The selected mode tab (68 x 41 pixels, the marker's size): a raised tab
// face behind the tab's caption, with a warm line along its foot.
QImage TabMark() {
  QImage img = Canvas(68, 41);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tab;
  // The path is left open along the foot. Filling closes it implicitly, but the pen draws no line
  // there, so the tab seems to run on into what lies below.
  tab.moveTo(0.5, 41);
  tab.lineTo(0.5, 6);
  tab.quadTo(0.5, 0.5, 6, 0.5);
  tab.lineTo(62, 0.5);
  tab.quadTo(67.5, 0.5, 67.5, 6);
  tab.lineTo(67.5, 41);
  QLinearGradient face(0, 0, 0, 41);
  face.setColorAt(0, Qt::white);
  face.setColorAt(1, kBlueLight);
  p.setPen(QPen(kBlue, 1));
  p.setBrush(face);
  p.drawPath(tab);
  p.setPen(Qt::NoPen);
  p.setBrush(kWarm);
  // Drawn last so that it covers the outline and face in the bottom three rows, 38 to 40.
  p.drawRect(QRectF(1, 38, 66, 3));
  return img;
}

// The end of a text pane's right edge where the scroll bar stands while
// the text is longer than the pane (16 x 17 pixels, the size of a scroll
// button): the track's colour, rounded towards the pane's corner.
QImage ScrollEdge(bool top) {
  QImage img = Canvas(16, 17, Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE8, 0xEC, 0xF2));
  // The rounded rectangle is 21 pixels high, more than the canvas, so one pair of corners falls
  // outside and is clipped. For the top piece it runs from y = 2 to 23, leaving only the upper
  // corners visible; for the bottom piece from -6 to 15, leaving only the lower ones.
  p.drawRoundedRect(QRectF(2, top ? 2 : -6, 12, 21), 4, 4);
  return img;
}

// The scroll bar of a text pane: the track (18 pixels wide, stretched
// to the pane's height) and the thumb (16 x 37 pixels, the thumb's size).
QImage ScrollTrack() {
  // Every row is identical, so stretching the picture in height loses nothing. Keep it so: any
  // vertical detail would be smeared by the stretch.
  QImage img = Canvas(18, 8, QColor(0xF2, 0xF4, 0xF8));
  QPainter p(&img);
  p.setPen(QColor(0xDD, 0xE2, 0xEA));
  p.drawLine(0, 0, 0, 7);
  return img;
}

QImage ScrollThumb() {
  QImage img = Canvas(16, 37);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kBlueDark, 1));
  p.setBrush(kBlue.lighter(140));
  p.drawRoundedRect(QRectF(1.5, 0.5, 13, 36), 4, 4);
  p.setPen(QPen(Qt::white, 1));
  for (double y : {15.5, 18.5, 21.5}) p.drawLine(QPointF(5, y), QPointF(11, y));
  return img;
}

QImage Star(bool lit) {
  QImage img = Canvas(20, 20, Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // The same star construction as in KeyIcon with larger radii: the top tip lies at (10, 2).
    // Both states share this outline and differ only in colour, so the star does not shift when it
    // changes.
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 3.8 : 8.6;
    star << QPointF(10 + r * std::cos(a), 10.6 + r * std::sin(a));
  }
  p.setPen(QPen(lit ? QColor(0xD9, 0x8A, 0x1F) : QColor(0xB8, 0xBE, 0xC6), 1));
  p.setBrush(lit ? QColor(0xF7, 0xC2, 0x3C) : QColor(0xE3, 0xE6, 0xEA));
  p.drawPolygon(star);
  return img;
}

// The courseware icon beside a sentence on the page: a small film frame
// with a play mark, at three sizes.
QImage CoursewareIcon(int size) {
  QImage img = Canvas(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // All measures are fractions of the size, so the sizes share one design. At 20 pixels the pen is
  // 1.25 wide, the frame starts at (1.2, 3.2), and the play mark's tip is at (13.6, 10).
  double s = size;
  p.setPen(QPen(kBlueDark, s / 16));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(s * 0.06, s * 0.16, s * 0.88, s * 0.68), s * 0.12, s * 0.12);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF(
      {QPointF(s * 0.4, s * 0.32), QPointF(s * 0.68, s * 0.5), QPointF(s * 0.4, s * 0.68)}));
  return img;
}

// A tool-window background: a title strip over a light body, with a soft
// frame. The windows draw their own title text and close button on it.
QImage WindowFace(int w, int h) {
  // The strip and the line beneath it take the first 26 rows and the body gradient fills the rest,
  // so h must be greater than 26; the smallest height used here is 150.
  QImage img = Canvas(w, h, kPaper);
  QPainter p(&img);
  QLinearGradient strip(0, 0, 0, 24);
  strip.setColorAt(0, kBlue);
  strip.setColorAt(1, kBlueDark);
  p.fillRect(QRect(0, 0, w, 24), strip);
  p.fillRect(QRect(0, 24, w, 2), kBlueLight);
  QLinearGradient body(0, 26, 0, h);
  body.setColorAt(0, QColor(0xF6, 0xF9, 0xFD));
  body.setColorAt(1, QColor(0xEC, 0xF2, 0xF8));
  p.fillRect(QRect(0, 26, w, h - 26), body);
  p.setPen(QPen(kBlueDark, 1));
  p.setBrush(Qt::NoBrush);
  // An outline one pixel wide extends one pixel past the rectangle's width and height, hence the
  // minus 1: at w = 544 the right edge falls on column 543, the last one.
  p.drawRect(QRect(0, 0, w - 1, h - 1));
  return img;
}

// The phonetics chart: the 48 symbols in the places of the chart window's
// cells (twips / 15 = pixels), grouped by rows with their Chinese names.
QImage PhoneticsChart() {
  QImage img = WindowFace(544, 479);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  struct Cell {
    const char* symbol;
    int left, top, width;
  };
  // Positions are in twips and are divided by 15 when drawn. The cell for "p" becomes left 189,
  // top 94 and width 38 pixels, with the common height of 35. A cell moved here must move by the
  // same amount in the chart window, or clicks and picture no longer match.
  const Cell cells[] = {
      {"p", 2835, 1410, 570},  {"t", 3435, 1410, 570},  {"k", 4020, 1410, 570},
      {"f", 4620, 1410, 570},  {"θ", 5235, 1410, 570},  {"s", 5835, 1410, 570},
      {"ʃ", 6435, 1410, 570},  {"h", 7065, 1410, 570},  {"tʃ", 2820, 1965, 570},
      {"ts", 3435, 1965, 570}, {"tr", 4005, 1965, 570}, {"b", 2835, 2595, 570},
      {"d", 3420, 2595, 570},  {"ɡ", 4020, 2595, 570},  {"v", 4620, 2595, 570},
      {"ð", 5235, 2595, 570},  {"z", 5835, 2595, 570},  {"ʒ", 6435, 2595, 570},
      {"r", 7065, 2595, 570},  {"dʒ", 2820, 3180, 570}, {"dz", 3405, 3165, 570},
      {"dr", 4005, 3180, 570}, {"j", 2820, 3735, 570},  {"w", 3405, 3735, 570},
      {"m", 4005, 3735, 570},  {"n", 4620, 3720, 570},  {"ŋ", 5220, 3735, 570},
      {"l", 5820, 3735, 570},  {"iː", 2820, 4605, 570}, {"ɜː", 3420, 4575, 570},
      {"ɑː", 4035, 4575, 570}, {"ɔː", 4650, 4575, 570}, {"uː", 5235, 4590, 570},
      {"ɪ", 2820, 5250, 570},  {"e", 3420, 5250, 570},  {"æ", 4020, 5250, 570},
      {"ə", 4635, 5250, 570},  {"ʌ", 5235, 5250, 570},  {"ɒ", 5835, 5250, 570},
      {"ʊ", 6435, 5250, 570},  {"eɪ", 2820, 5865, 585}, {"aɪ", 3420, 5865, 585},
      {"ɔɪ", 4020, 5865, 585}, {"əʊ", 4620, 5865, 585}, {"aʊ", 5235, 5865, 585},
      {"ɪə", 5835, 5865, 585}, {"eə", 6435, 5865, 585}, {"ʊə", 7035, 5865, 585},
  };
  const struct {
    const char* name;
    int top, bottom;
  } groups[] = {{"清辅音", 1380, 2520}, {"浊辅音", 2565, 3720}, {"其他辅音", 3705, 4290},
                {"长元音", 4545, 5160}, {"短元音", 5220, 5805}, {"双元音", 5835, 6420}};
  p.setFont(ChineseFont(15, true));
  p.setPen(kBlueDark);
  p.drawText(QRectF(24, 40, 496, 34), Qt::AlignCenter,
             QString::fromUtf8("国际音标 48 个：点击音标听发音"));
  // The bands go down before the cells, so the white keys lie on top of them. The first one starts
  // at 1380 / 15 - 2 = 90 and is 1140 / 15 + 4 = 80 high, enough for the rows of keys at 94 to 129
  // and 131 to 166. Names start at x = 28 and may run to 178, short of the leftmost key at 188.
  for (const auto& g : groups) {
    QRectF band(20, g.top / 15.0 - 2, 504, (g.bottom - g.top) / 15.0 + 4);
    p.setPen(Qt::NoPen);
    // The alpha of 200 lets some of the window's gradient show through the band.
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 200));
    p.drawRoundedRect(band, 8, 8);
    p.setFont(ChineseFont(14, true));
    p.setPen(kBlue);
    p.drawText(QRectF(28, band.top(), 150, band.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(g.name));
  }
  for (const auto& c : cells) {
    // The divisor is a floating-point 15.0, so positions that are not multiples of 15 would keep
    // their fraction.
    QRectF r(c.left / 15.0, c.top / 15.0, c.width / 15.0, 525 / 15.0);
    p.setPen(QPen(QColor(0xC9, 0xD8, 0xE8), 1));
    p.setBrush(Qt::white);
    // The face is inset by one pixel on each side to leave a gap between neighbours, while the
    // symbol is centred in the full cell.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    p.setFont(Font(17, false, "DejaVu Sans"));
    p.setPen(kInk);
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(c.symbol));
  }
  return img;
}

// Skin of the borderless main window: a title-strip tile, an edge tile
// and the three title buttons, each normal (_0) and under the pointer (_1).
QImage TitleTile() {
  // The gradient runs only downwards, so all 8 columns are equal and copies can stand side by side
  // without a seam.
  QImage img = Canvas(8, 30, kBlue);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 30);
  g.setColorAt(0, kBlue);
  g.setColorAt(1, kBlueDark);
  p.fillRect(QRect(0, 0, 8, 30), g);
  return img;
}

// All rows are equal, so this tile repeats downwards without a seam: one dark column, two blue
// ones, one dark.
QImage EdgeTile() {
  QImage img = Canvas(4, 8, kBlueDark);
  QPainter p(&img);
  p.fillRect(QRect(1, 0, 2, 8), kBlue);
  return img;
}

// The kind is 'x' for a cross or 'm' for a low line; any other value gives a square. Case matters:
// MakeBitmaps passes 'M' for the square. Without hover only the white sign is drawn and the rest
// stays transparent.
QImage TitleButton(char kind, bool hover) {
  QImage img = Canvas(30, 22);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (hover) {
    p.setPen(Qt::NoPen);
    p.setBrush(kind == 'x' ? QColor(0xD0, 0x58, 0x4E) : QColor(0x5A, 0x95, 0xD0));
    p.drawRoundedRect(QRectF(1, 1, 28, 20), 4, 4);
  }
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  if (kind == 'x') {
    p.drawLine(QPointF(11, 7), QPointF(19, 15));
    p.drawLine(QPointF(19, 7), QPointF(11, 15));
  } else if (kind == 'm') {
    p.drawLine(QPointF(10, 14), QPointF(20, 14));
  } else {
    p.drawRect(QRectF(10.5, 6.5, 9, 9));
  }
  return img;
}

}  // namespace

// Works on two copies of the picture: the ARGB one decides which pixels are transparent, and the
// indexed one supplies the colours. GIF transparency is all or nothing, so antialiased edge pixels
// of less than half coverage vanish, and stronger ones become solid.
std::string GifFile(const QImage& source) {
  // Transparent pixels take palette entry 0; the rest are quantised by Qt.
  QImage argb = source.convertToFormat(QImage::Format_ARGB32);
  // Alpha is dropped before the colours are reduced, so that it does not influence the palette.
  // The flags below ask Qt to avoid dithering, which would speckle the flat areas.
  QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
  QImage indexed =
      opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  QList<QRgb> table = indexed.colorTable();
  // The format alone is not enough, because Canvas uses an alpha format for opaque pictures too.
  // The scan stops at the first pixel below half alpha; if there is none, no palette entry is
  // given up and no transparency block is written.
  const bool transparent = argb.hasAlphaChannel() && [&] {
    for (int y = 0; y < argb.height(); ++y) {
      for (int x = 0; x < argb.width(); ++x) {
        if (qAlpha(argb.pixel(x, y)) < 128) return true;
      }
    }
    return false;
  }();
  int offset = transparent ? 1 : 0;
  int colours = static_cast<int>(table.size()) + offset;
  // A GIF palette has a power of two entries, at least two. With 5 colours and a transparent entry
  // there are 6, so bits goes 1, 2, 3 and the map gets 8 entries.
  int bits = 1;
  while ((1 << bits) < colours) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (!map) throw std::runtime_error("no memory for a GIF palette");
  // Gives the padding entries, and entry 0 when it is the transparent one, a defined colour; a
  // viewer that ignores transparency then shows white there.
  for (int i = 0; i < (1 << bits); ++i) map->Colors[i] = GifColorType{255, 255, 255};
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    // Colours move up by the offset, and the pixel loop below must add the same offset: with
    // transparency, Qt's index 2 is written as 3 and found in Colors[3].
    map->Colors[i + offset] = GifColorType{static_cast<GifByteType>(qRed(table[i])),
                                           static_cast<GifByteType>(qGreen(table[i])),
                                           static_cast<GifByteType>(qBlue(table[i]))};
  }
  std::string out;
  int error = 0;
  // From here giflib writes through GifWrite into out. It is a C library without destructors, so
  // each way out has to release the map by hand.
  GifFileType* gif = EGifOpen(&out, GifWrite, &error);
  if (!gif) {
    GifFreeMapObject(map);
    throw std::runtime_error("GIF writer failed to start");
  }
  // The transparency block belongs to the GIF89 format. The version has to be chosen before the
  // screen descriptor, since the file header is written together with it.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK;
  if (ok && transparent) {
    // The graphics control block applies to the image that follows it, so it has to be written
    // before the image descriptor.
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = 0;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
  }
  // The null map means the image has no palette of its own and uses the global one given with the
  // screen descriptor.
  ok = ok &&
       EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<size_t>(indexed.width()));
  for (int y = 0; ok && y < indexed.height(); ++y) {
    const uchar* src = indexed.constScanLine(y);
    for (int x = 0; x < indexed.width(); ++x) {
      line[static_cast<size_t>(x)] = transparent && qAlpha(argb.pixel(x, y)) < 128
                                         ? 0
                                         : static_cast<GifPixelType>(src[x] + offset);
    }
    ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
  }
  // Closing runs even after an error because it also releases the handle. It writes the end of the
  // file too, so its own failure counts. The exception is thrown only after both handle and map
  // are gone.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  if (!ok) throw std::runtime_error("GIF writing failed");
  return out;
}

std::string JpegFile(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG stores no alpha. A fully transparent canvas pixel would turn black here, so callers pass
  // pictures with an opaque background.
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  if (!rgb.save(&buffer, "JPG", 92)) {
    throw std::runtime_error("JPEG writing failed (is the Qt JPEG plugin there?)");
  }
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The encoders run before write is called, so a picture that fails to encode is never handed over;
// its exception ends the run, with the earlier pictures already passed to write. The writer is a
// plain function pointer, so a lambda with captures cannot be passed.
void MakeBitmaps(const std::filesystem::path& dir,
                 void (*write)(const std::filesystem::path&, const std::string&)) {
  auto jpg = [&](const char* name, const QImage& img) { write(dir / name, JpegFile(img)); };
  auto gif = [&](const char* name, const QImage& img) { write(dir / name, GifFile(img)); };
  jpg("check_0.jpg", CheckBox(false));
  jpg("check_1.jpg", CheckBox(true));
  jpg("EnglishCheck_0.jpg", SubtitleSwitch(QString::fromUtf8("英"), false));
  jpg("EnglishCheck_1.jpg", SubtitleSwitch(QString::fromUtf8("英"), true));
  jpg("ChineseCheck_0.jpg", SubtitleSwitch(QString::fromUtf8("中"), false));
  jpg("ChineseCheck_1.jpg", SubtitleSwitch(QString::fromUtf8("中"), true));
  gif("Read_0.gif", SpeakerIcon(false));
  gif("Read_1.gif", SpeakerIcon(true));
  gif("Voice.gif", SentenceSpeaker());
  gif("Note.gif", NoteIcon());
  gif("Key.gif", KeyIcon());
  gif("Point.gif", PointIcon());
  gif("Pen.gif", PenIcon());
  gif("WordAdd.gif", WordAddIcon());
  gif("WordMore.gif", WordMoreIcon());
  gif("ModeSet.gif", ModeSettingsIcon());
  gif("Help.gif", HelpIcon());
  gif("Hint.gif", HintIcon());
  gif("Icon.gif", ProgramIcon());
  gif("TabMark.gif", TabMark());
  // Here the number means the place, not the state: 0 is the top piece and 1 the bottom one, so
  // true goes with 0, unlike in the pairs around it.
  gif("ScrollEdge_0.gif", ScrollEdge(true));
  gif("ScrollEdge_1.gif", ScrollEdge(false));
  gif("ScrollTrack.gif", ScrollTrack());
  gif("ScrollThumb.gif", ScrollThumb());
  jpg("Star_0.jpg", Star(false));
  jpg("Star_1.jpg", Star(true));
  // Window backgrounds, each the size of the windows that use it.
  jpg("face01.jpg", WindowFace(800, 600));
  jpg("face02.jpg", WindowFace(379, 211));
  jpg("face03.jpg", WindowFace(430, 268));
  jpg("face04.jpg", WindowFace(531, 367));
  jpg("face05.jpg", WindowFace(642, 439));
  jpg("face06.jpg", WindowFace(378, 150));
  gif("ico1.gif", CoursewareIcon(20));
  gif("ico2.gif", CoursewareIcon(24));
  gif("ico3.gif", CoursewareIcon(30));
  jpg("yb.jpg", PhoneticsChart());
  jpg("SkinTitle.jpg", TitleTile());
  jpg("SkinEdge.jpg", EdgeTile());
  gif("SkinClose_0.gif", TitleButton('x', false));
  gif("SkinClose_1.gif", TitleButton('x', true));
  gif("SkinMin_0.gif", TitleButton('m', false));
  gif("SkinMin_1.gif", TitleButton('m', true));
  // The capital 'M' takes TitleButton's last branch, the square; a small 'm' would draw the
  // minimise line again.
  gif("SkinMax_0.gif", TitleButton('M', false));
  gif("SkinMax_1.gif", TitleButton('M', true));
}

}  // namespace content
