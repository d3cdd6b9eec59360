// The bench lesson's world on the desktop host (offscreen): Qt's text
// metrics, and the host made before the main window so that it renders
// every control. For the benchmarks that measure a change with its repaint.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/media/fake_media_player.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "sentence/sentence.h"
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
  // Makes sentence `index` a long one of 60 tokens (30 words), for the
  // heaviest layouts.
  void MakeLongSentence(int index) {
    std::string tokens = "^";
    for (int j = 0; j < 60; ++j)
      tokens += (j % 2 == 0) ? "longword" + std::to_string(j) + "$longword$$$$$^" : " ^";
    form->BasicLabel[index].SetCaption(tokens + "#一个很长的句子#99#100#############");
  }
  // Makes sentence `f` current and paints the window: one step of the
  // sentence-change benchmarks.
  void GoToSentenceAndRepaint(long f) {
    app.state.sentence.f = f;
    app.sentence.GoToSentence();
    Repaint();
  }
  // The main window painted now, and the events that brings handled.
  void Repaint() {
    if (QWidget* w = host.WindowOf(*form)) w->repaint();
    QCoreApplication::processEvents();
  }
};

}  // namespace test_support
