/*
 * Builds a real app and main form over a fake clock, screen, dialogs and media player, so that a
 * test can raise input and read the result from state, controls or the log. The constructor wires
 * the fakes into the app, binds and shows the form, then points nine mode hooks at the log. A test
 * can then call Hold for a lesson, set the mode state and switch modes, and ask Shown which panels
 * are up.
 */
#pragma once
// The main window on fake services, with a lesson held in its labels and
// the mode switch's hooks logging their calls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/media/fake_media_player.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace modes_test {

constexpr const char* kPlainCourse = "新概念英语第一册";
constexpr const char* kVideoCourse = "老友记第一季";
constexpr const char* kNotebook = "我的笔记本";

// The fields are initialised in the order they stand: desktop needs metrics and pictures, player
// and app need the clock, form needs the desktop. Moving one above what it uses would hand it an
// object not yet built.
struct Window {
  test_support::TempFolder folder;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  platform::FakeWindowSystem screen;
  platform::FakeDialogs dialogs;
  platform::FakeMediaPlayer player{clock};
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};
  std::vector<std::string> log;

  explicit Window(double ratio = 1) {
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.windows = &screen;
    app.state.display.DpiRatio = ratio;
    app.state.lesson.CurrentBook = kPlainCourse;
    app.playback.LessonPlayer = &player;
    app.BindMainForm(form);
    app.layout.windows = &screen;
    catalogue::Controls tree;
    tree.Form1 = &form;
    tree.TreeView1 = &form.TreeView1;
    app.catalogue.Bind(tree);
    form.Show();
    auto& c = app.modes.calls;
    for (auto* hook :
         {&c.IntoWordMode, &c.IntoRecord, &c.SetCurrentNext, &c.StartAutoHints, &c.ResetHintPanel,
          &c.SetCueStart, &c.HideWordPicture, &c.HideWordTip, &c.LayoutSpellSentence}) {
      // Copied into the lambda, since this local is gone when the hook runs.
      const std::string name = hook->HookName();
      *hook = [this, name] { log.push_back(name); };
    }
  }

  // Records held as the lesson loader holds them, sentence 1 current.
  void Hold(const std::vector<std::string>& records) {
    // Labels count from 1 and the vector from 0, so records[0] lands in BasicLabel 1.
    for (int i = 1; i <= static_cast<int>(records.size()); ++i)
      form.BasicLabel.LoadOnce(i).SetCaption(records[i - 1]);
    app.state.lesson.AllSenCount = static_cast<long>(records.size());
    form.SenCountLabel.SetCaption(std::to_string(records.size()));
    app.state.sentence.f = 1;
  }

  // The mode panels that show.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (ui::PictureBox* p :
         {&form.AllWordModePicture, &form.SenModePicture, &form.TextModePicture,
          &form.WriteWordModePicture, &form.VideoModePicture, &form.VoiceModePicture,
          &form.WriteModePicture, &form.ClickWordModePicture, &form.CurrentWordModePicture,
          &form.OrderModePicture, &form.BackModePicture, &form.ImageModePicture})
      if (p->Visible()) out.push_back(p->Name());
    return out;
  }
};

}  // namespace modes_test
