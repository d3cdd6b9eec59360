#pragma once

#include <filesystem>
#include <memory>

#include "app/settings.h"
#include "app/state.h"
#include "common/program_folder.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "ui/form.h"
#include "ui/scheduler.h"

namespace app {

// The program: its folder, the services of the outside world, the windows and
// the shared state. Subsystems hold a reference to it and reach one another
// through it (app.sentence.GoToSentence()), never through include cycles.
// Each subsystem adds its member here as it is built.
class App {
 public:
  App(std::filesystem::path programFolder, ui::Scheduler& scheduler)
      : folder(std::move(programFolder)), scheduler(scheduler) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  common::ProgramFolder folder;
  ui::Scheduler& scheduler;
  State state;
  Settings settings{*this};  // the settings file and the study lists

  // The windows and the dialogs, given by the host (or a test) before the
  // first window is used.
  ui::Desktop* desktop = nullptr;
  platform::Dialogs* dialogs = nullptr;

  // The hidden menu window; created, with its set-up, at its first use.
  menus::Form2& form2();
  bool HasForm2() const { return form2_ != nullptr; }
  // Closes the menu window (the exit sequence).
  void UnloadForm2() { form2_.reset(); }

 private:
  std::unique_ptr<menus::Form2> form2_;
};

}  // namespace app
