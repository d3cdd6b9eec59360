#pragma once
// The program as composed, started on a copy of the bundled program folder
// (a first start, its first lesson open), with the fake dialogs answering
// the font dialogs, and the loads of the lesson counted.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "menus/form2.h"
#include "program/headless.h"
#include "test_support/program_copy.h"
#include "test_support/temp_folder.h"
#include "video/windows.h"

namespace fonts_test {

namespace fs = std::filesystem;

// Every font of the main window and the subtitle window, by control.
using FontMap = std::map<std::string, ui::Font>;

class Started {
 public:
  explicit Started(const fs::path& folder, int dpi = 96) {
    run = std::make_unique<program::Headless>(folder);
    run->windows.dpi = dpi;
    run->program.Start();
    run->clock.Advance(2000);
    app().lesson.CallLog = &log;
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  video::Form15& sub() { return app().video.form15(); }
  double r() { return app().state.display.DpiRatio; }
  // The learner chooses an item of a font menu.
  void Choose(const char* menu, int index) { app().form2().Item(menu, index).RaiseClick(); }
  void AnswerFont(const std::string& face, double size, bool bold = false) {
    platform::FontChoice c;
    c.font = ui::Font{face, size, bold};
    run->dialogs.AnswerFont(c);
  }
  long Loads() const {
    long n = 0;
    for (const std::string& s : log) n += s == "LoadData";
    return n;
  }
  FontMap Fonts() {
    FontMap out;
    for (ui::Form* form : {static_cast<ui::Form*>(&f()), static_cast<ui::Form*>(&sub())})
      for (const ui::Control* c : form->Controls())
        out[form->Name() + "." + c->Name() + "(" + std::to_string(c->Index()) + ")"] = c->Font();
    return out;
  }

  std::unique_ptr<program::Headless> run;
  std::vector<std::string> log;
};

// The controls of `before` whose font differs in `after` ("" when none
// does); controls made meanwhile are not compared.
inline std::string Changed(const FontMap& before, const FontMap& after, bool faces = true) {
  std::string out;
  for (const auto& [name, font] : before) {
    const auto it = after.find(name);
    if (it == after.end() || std::abs(it->second.size - font.size) > 1e-6 ||
        (faces && it->second.name != font.name) || it->second.bold != font.bold)
      out += name + " ";
  }
  return out;
}

class FontsTest : public ::testing::Test {
 protected:
  FontsTest() {
    test_support::CopyBundledProgram(ES_PROGRAM_DIR, tmp.path());
  }
  bool Bundled() const { return fs::exists(tmp.path() / "Book"); }
  test_support::TempFolder tmp;
};

}  // namespace fonts_test
