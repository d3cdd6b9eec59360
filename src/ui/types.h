#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Positions and sizes are in twips (1440 to the logical inch; 15 to a pixel on
// the screen the windows were designed for), kept as doubles so that scaled
// layouts do not lose precision on the way.
using Twips = double;

// A colour as the original stores it: 0x00BBGGRR.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
// A colour that marks text (a cover, the new-word colour) is never pure
// black: the views tell marked text from plain black text by its colour, so
// black is kept as RGB(1, 1, 1).
constexpr Color MarkColour(Color c) { return c == kBlack ? Rgb(1, 1, 1) : c; }
// The classic window colours (button face grey, window-text black).
inline constexpr Color kButtonFace = Rgb(240, 240, 240);
inline constexpr Color kWindowBackground = kWhite;

// Mouse buttons, as the handlers receive them (a bit mask in pointer moves).
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
// Shift state bits.
enum ShiftMask : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// Key codes the handlers compare against (the classic virtual-key numbers).
namespace key {
inline constexpr int kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kMenu = 18,
                     kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
                     kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46,
                     kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118,
                     kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123;
inline constexpr int F(int n) { return kF1 + n - 1; }
}  // namespace key

struct Font {
  std::string name = "宋体";
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool operator==(const Font&) const = default;
};

struct Point {
  Twips x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  Twips width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Twips left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// Standard mouse pointers; 99 uses the control's own icon file.
enum class MousePointer : int {
  kDefault = 0,
  kArrow = 1,
  kCross = 2,
  kIBeam = 3,
  kSizeAll = 5,
  kSizeNESW = 6,
  kSizeNS = 7,
  kSizeNWSE = 8,
  kSizeWE = 9,
  kUpArrow = 10,
  kHourglass = 11,
  kNoDrop = 12,
  kArrowHourglass = 13,
  kArrowQuestion = 14,
  kSizeAll2 = 15,
  kHand = 16,
  kCustom = 99
};

}  // namespace ui
