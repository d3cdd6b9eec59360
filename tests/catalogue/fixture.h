#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "common/textdoc.h"
#include "platform/dialogs/fake_dialogs.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace catalogue::testing {

inline constexpr const char* kTextbook = "Orvina小学英语四年级下册";
inline constexpr const char* kNotebook = "我的笔记本";

// A program folder of its own with the book lists a test writes, a main
// window holding the course tree, and an App whose outward calls are
// recorded in order.
class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() {
    std::filesystem::create_directories(root_.path() / "SETTING" / "BookList");
    controls.Form1 = &form1;
    controls.TreeView1 = &form1.Add<ui::TreeView>("TreeView1");
  }

  void WriteList(const std::string& course, const std::string& text) {
    auto file = root_.path() / "SETTING" / "BookList" / (course + ".dat");
    ASSERT_TRUE(common::SaveTextDocument(file, text));
  }

  // Makes the App with its outward calls recorded and the controls bound.
  app::App& Create() {
    app_ = std::make_unique<app::App>(root_.path(), clock_);
    auto& c = app_->calls;
    // The lesson store's load is recorded in place of loading.
    app_->lesson.LoadStandIn = [this] {
      const auto& l = app_->state.lesson;
      log.push_back("LoadData " + l.CurrentBook + " " + std::to_string(l.LessonIndex) + " @" +
                    std::to_string(l.CurrentSenIndex));
    };
    c.SetReloadCover = [this](bool on) { log.push_back(on ? "cover on" : "cover off"); };
    c.FocusWriteText = [this] { log.push_back("FocusWriteText"); };
    app_->dialogs = &dialogs;
    app_->desktop = &desktop;
    app_->catalogue.Bind(controls);
    return *app_;
  }
  // The App and its tree from the lists written so far.
  app::App& Start() {
    Create();
    app_->catalogue.bkw();
    return *app_;
  }

  app::App& App() { return *app_; }
  catalogue::Catalogue& Cat() { return app_->catalogue; }
  app::LessonState& Lesson() { return app_->state.lesson; }
  ui::TreeView& Tree() { return *controls.TreeView1; }
  long Selected() { return Tree().SelectedItem() ? Tree().SelectedItem()->Index() : 0; }

  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::Form form1{desktop, "Form1"};
  catalogue::Controls controls;
  platform::FakeDialogs dialogs;

  std::vector<std::string> log;
  // The timers a lesson change starts: the layout's focus timer, and the
  // fill-in's pause.
  bool FocusTimerOn() { return app_->layout.SetFocusTimer.Enabled(); }
  bool PauseTimerOn() { return app_->playback.Timer25_31.Enabled(); }
  // The download code file DownLoadBook writes.
  const std::filesystem::path& root() const { return root_.path(); }
  bool DownloadCodeWritten() const {
    return std::filesystem::exists(root_.path() / "downloadindex.dat");
  }

 private:
  test_support::TempFolder root_;
  ui::VirtualClock clock_;
  std::unique_ptr<app::App> app_;
};

}  // namespace catalogue::testing
