#pragma once
// The composed program on the desktop host with the bundled content: the
// textbook with its sounds and the video course's two lessons, its main
// window shown. The views' tests at the learner's window sizes build on it.

#include <gtest/gtest.h>

#include <QDir>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/form2.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"

namespace host_test {

// The screens a learner maximises the window on.
struct Screen {
  const char* name;
  int width, height;  // pixels
};
inline constexpr Screen kScreens[] = {
    {"1024 x 768", 1024, 768}, {"1366 x 768", 1366, 768}, {"1920 x 1080", 1920, 1080}};

class BundledWindowTest : public ::testing::Test {
 protected:
  // `failure_shot` names the main window's picture a failed test leaves.
  explicit BundledWindowTest(std::string failure_shot) : failure_shot_(std::move(failure_shot)) {}

  void SetUp() override {
    TestApplication();
    if (!std::filesystem::exists(std::filesystem::path(ES_PROGRAM_DIR) / "Book" / kTextbook))
      GTEST_SKIP() << "no bundled content";
    run = StartBundled(tmp.path(), [](HostProgram& r) {
      AddTextbookSounds(r);
      for (long n = 1; n <= 2; ++n)
        r.lessonPlayer.AddMedia(r.program.app.lesson.MediaPathFor(kVideoCourse, n), 60, true);
    });
    ASSERT_NE(run->host.WindowOf(f()), nullptr);
  }
  void TearDown() override {
    if (HasFailure() && run) Shot(failure_shot_);
  }

  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  QWidget& window() { return *run->host.WindowOf(f()); }

  // The picture of `form`'s window (the main window's by default) in the
  // test artefacts.
  void Shot(const std::string& name) { Shot(f(), name); }
  void Shot(ui::Form& form, const std::string& name) {
    QWidget* w = run->host.WindowOf(form);
    if (!w) return;
    QDir().mkpath(ES_ARTIFACT_DIR);
    w->grab().save(QString::fromStdString(std::string(ES_ARTIFACT_DIR "/") + name + ".png"));
  }
  // The model's name of a control, with its index.
  static std::string NameOf(const ui::Control& c) {
    return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
  }
  // The rectangle of c in the main window's widget.
  QRect RectOf(const ui::Control& c) {
    if (QWidget* w = run->host.WidgetOf(c)) return QRect(w->mapTo(&window(), QPoint(0, 0)), w->size());
    QWidget* surface = run->host.SurfaceOf(c);
    const QRect in(run->host.ToPx(c.Left()), run->host.ToPx(c.Top()), run->host.ToPx(c.Width()),
                   run->host.ToPx(c.Height()));
    return in.translated(surface->mapTo(&window(), QPoint(0, 0)));
  }
  // The video course of the catalogue, through its menu item "VIP课程".
  void OpenVideoCourse() {
    app().form2().Item("MoreLesson").RaiseClick();
    run->Advance(3000);
    ASSERT_EQ(app().state.lesson.CurrentBook, kVideoCourse);
  }

  test_support::TempFolder tmp;
  std::unique_ptr<HostProgram> run;

 private:
  std::string failure_shot_;
};

}  // namespace host_test
