#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/types.h"

namespace ui {

// Measures text for AutoSize and word wrap. The program measures with the
// desktop's real fonts; tests use FakeTextMetrics, whose numbers are simple
// enough to compute by hand.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The size of `text` drawn in `font`, in twips. Line breaks ("\r\n", "\n")
  // start new lines. With wrap_width > 0 lines are also broken at blanks (or,
  // for a word longer than the width, inside it) to fit that width.
  virtual Size Measure(const Font& font, std::string_view text, Twips wrap_width) const = 0;
};

// `whole` when it is at most `room` wide in `font`; else its longest start
// that is, with "…" after it (only "…" when no character fits).
std::string FitWithEllipsis(const TextMetrics& metrics, const Font& font, const std::string& whole,
                            Twips room);

// Reads the size of picture files (JPG, GIF, BMP, PNG) for pictures that size
// their control, in twips at the screen's twips per pixel.
class PictureProbe {
 public:
  virtual ~PictureProbe() = default;
  // nullopt when the file is missing or not a picture.
  virtual std::optional<Size> PictureSize(const std::string& path) const = 0;
};

// Deterministic metrics: a character is size × 10 twips wide when it is
// ASCII and size × 20 twips when it is not (CJK, IPA, symbols); bold adds a
// tenth. A line is size × 25 twips high (9 pt: 225 twips). Wrapping is
// greedy at blanks; a word longer than the width is cut where it overflows.
class FakeTextMetrics : public TextMetrics {
 public:
  Size Measure(const Font& font, std::string_view text, Twips wrap_width) const override;
  static Twips CharWidth(const Font& font, char32_t c);
  static Twips LineHeight(const Font& font) { return font.size * 25; }
  mutable int calls = 0;
};

// Picture sizes registered by the test, by path.
class FakePictureProbe : public PictureProbe {
 public:
  void Add(const std::string& path, Size size) { sizes_[path] = size; }
  std::optional<Size> PictureSize(const std::string& path) const override;

 private:
  std::map<std::string, Size> sizes_;
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD, one each.
// (A small local helper until the common text helpers are in place.)
std::u32string DecodeUtf8(std::string_view text);

}  // namespace ui
