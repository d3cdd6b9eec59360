#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/clock/date_format.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windowing/window_system.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace qthost {

class Host;

// Before the QApplication exists: runs on X11 when a display is there and
// nothing else was chosen (the program places its own windows, which
// Wayland does not allow; under Wayland this goes through XWayland), and
// Chinese characters fall back on the faces kept for Simplified Chinese
// whatever the locale.
void PrepareEnvironment();

// After the QApplication exists: the Fusion style everywhere, Qt's own texts
// in Chinese, and the font names the program uses mapped to the fonts
// installed here.
void PrepareApplication();

// The one QApplication of a test or benchmark program, made on first use on
// the given window-system platform and prepared as above.
QApplication& SharedApplication(const char* program, const char* platform = "offscreen");

// The scheduler of the program: one Qt timer, always set for the next due
// callback, on a monotonic clock.
class QtScheduler : public ui::Scheduler {
 public:
  QtScheduler();
  ui::Millis Now() const override { return clock_.elapsed(); }

 protected:
  void WakeUp() override;

 private:
  void Fire();
  QElapsedTimer clock_;
  QTimer timer_;
};

// Measures with Qt's font metrics, the same fonts and the same flags the
// host's labels draw with.
class QtTextMetrics : public ui::TextMetrics {
 public:
  explicit QtTextMetrics(double twips_per_pixel) : tpp_(twips_per_pixel) {}
  ui::Size Measure(const ui::Font& font, std::string_view text,
                   ui::Twips wrap_width) const override;

 private:
  double tpp_;
  // A lesson measures the same words again and again.
  mutable std::unordered_map<std::string, ui::Size> cache_;
};

// Reads a picture's size from its file's header. The answer is kept for
// the file as it is on the disk (its size and time of change): the windows
// set the same few icons on many controls, and each read of a header makes
// an image reader and opens the file.
class QtPictureProbe : public ui::PictureProbe {
 public:
  explicit QtPictureProbe(double twips_per_pixel) : tpp_(twips_per_pixel) {}
  std::optional<ui::Size> PictureSize(const std::string& path) const override;

 private:
  struct Known {
    std::int64_t bytes;
    std::int64_t changed_ns;
    std::optional<ui::Size> size;
  };
  double tpp_;
  mutable std::unordered_map<std::string, Known> known_;
};

// The screen Qt reports.
class QtWindowSystem : public platform::WindowSystem {
 public:
  int ScreenDpi() const override;
  ui::Size ScreenSize() const override;
  ui::Rect WorkArea() const override;
  ui::Point CursorPosition() const override;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& text) override;
  // 1440 / ScreenDpi(), or 15 when the DPI cannot be read.
  double TwipsPerPixel() const;
};

// Qt's modal dialogs with Chinese button texts. Each runs a nested event
// loop, so the program's timers keep ticking while it is open.
class QtDialogs : public platform::Dialogs {
 public:
  platform::MsgResult MessageBox(const std::string& text, platform::MsgButtons buttons,
                                 platform::MsgIcon icon, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;
  std::optional<ui::Color> ChooseColor(ui::Color initial) override;
  std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial) override;
  std::string OpenFile(const std::string& title, const std::vector<platform::FileFilter>& filters,
                       const std::string& initial_path) override;
  std::string SaveFile(const std::string& title, const std::vector<platform::FileFilter>& filters,
                       const std::string& initial_path) override;
};

// How the system's locale writes a short date and a time with seconds.
platform::DateFormat SystemDateFormat();

}  // namespace qthost
