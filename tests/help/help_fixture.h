#pragma once
// The main window bound to the App on fakes, with a screen and dialogs: the
// world the help windows open in.

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace help {

struct HelpWorld : ::testing::Test {
  test_support::TempFolder folder;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  platform::FakeWindowSystem screen;
  platform::FakeDialogs dialogs;
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};

  HelpWorld() {
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.windows = &screen;
    app.BindMainForm(form);
  }
};

}  // namespace help
