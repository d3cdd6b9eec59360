#pragma once

#include <filesystem>

#include "app/settings.h"
#include "app/state.h"
#include "common/program_folder.h"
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
};

}  // namespace app
