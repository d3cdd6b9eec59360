#pragma once

#include <string>

#include "ui/types.h"

namespace ui {
class Form;
}

namespace platform {

// What the program asks of the window system. Positions and sizes are screen
// twips at this screen's twips per pixel (1440 / DPI). Always-on-top and the
// minimised state are properties of the window itself (Form::AlwaysOnTop,
// Form::WindowState), which the host mirrors; the calls here are the
// original's names for them.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Pixels per logical inch across the screen; 0 when it cannot be read.
  virtual int ScreenDpi() const = 0;
  virtual ui::Size ScreenSize() const = 0;
  // The screen without the task bar and docks.
  virtual ui::Rect WorkArea() const = 0;
  virtual ui::Point CursorPosition() const = 0;
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  void SetAlwaysOnTop(ui::Form& form, bool on);
  bool IsMinimized(const ui::Form& form) const;
};

// A screen for tests: 96 DPI, 1600 × 1000 pixels with a 40-pixel task bar
// at the bottom, unless the test sets otherwise.
class FakeWindowSystem : public WindowSystem {
 public:
  int dpi = 96;
  ui::Size screen{1600 * 15.0, 1000 * 15.0};
  ui::Rect work_area{0, 0, 1600 * 15.0, 960 * 15.0};
  ui::Point cursor{0, 0};
  std::string clipboard;

  int ScreenDpi() const override { return dpi; }
  ui::Size ScreenSize() const override { return screen; }
  ui::Rect WorkArea() const override { return work_area; }
  ui::Point CursorPosition() const override { return cursor; }
  std::string ClipboardText() const override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
};

}  // namespace platform
