#pragma once
// The textbook page of a lesson: its layout (where every word stands) and
// its pictures at the page zooms.

#include <string>
#include <vector>

#include "course.h"

class QImage;

namespace content {

// The page at zoom 1: 14400 x 10185 twips, 15 twips a pixel.
constexpr int kPageWidthPx = 960;
constexpr int kPageHeightPx = 679;
constexpr int kTwipsPerPixel = 15;

// Where one word item stands on the page at zoom 1, in twips.
struct WordBox {
  long left = 0, top = 0, width = 0, height = 0;
  long line_x1 = 0, line_x2 = 0, line_y = 0;  // the underline
};

// The page of a lesson laid out: for every sentence, one box per token
// (word items only; plain items get an empty box).
struct PageLayout {
  std::vector<std::vector<WordBox>> boxes;  // [sentence][token]
};

// Lays the lesson out; needs a running QGuiApplication (fonts).
PageLayout LayOutPage(const Lesson& lesson, int lesson_number);

// Draws the page at zoom z (0.85, 1, 1.15, 1.3): the same page, scaled.
QImage RenderPage(const Lesson& lesson, int lesson_number, double zoom);

}  // namespace content
