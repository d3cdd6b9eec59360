// The bench lesson's world on the desktop host (offscreen): Qt's text
// metrics, and the host made before the main window so that it renders
// every control. For the benchmarks that measure a change with its repaint.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/media/fake_media_player.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "test_support/bench_lesson.h"
#include "test_support/temp_folder.h"

namespace test_support {

struct HostBenchWorld {
  TempFolder folder;
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  ui::VirtualClock clock;
  platform::FakeMediaPlayer player{clock};
  app::App app{folder.path(), clock};
  std::unique_ptr<app::MainForm> form;

  template <typename Prepare>
  explicit HostBenchWorld(Prepare prepare) {
    OpenBenchLesson(folder.path(), desktop, player, app, form, prepare);
  }
  // The main window painted now, and the events that brings handled.
  void Repaint() {
    if (QWidget* w = host.WindowOf(*form)) w->repaint();
    QCoreApplication::processEvents();
  }
};

}  // namespace test_support
