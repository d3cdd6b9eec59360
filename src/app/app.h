#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/settings.h"
#include "app/state.h"
#include "catalogue/catalogue.h"
#include "common/hook.h"
#include "common/program_folder.h"
#include "downloads/download_lists.h"
#include "editors/editors.h"
#include "authoring/authoring.h"
#include "authoring/timing_window.h"
#include "exercises/listen_pick.h"
#include "exercises/ordering.h"
#include "exercises/word_browse.h"
#include "help/help.h"
#include "layout/layout.h"
#include "lookup/lookup.h"
#include "lesson/store.h"
#include "menus/form2.h"
#include "modes/modes.h"
#include "platform/dialogs/dialogs.h"
#include "playback/playback.h"
#include "reading/reading.h"
#include "recorder/read_after.h"
#include "recorder/recorder.h"
#include "results/results.h"
#include "sentence/sentence.h"
#include "statistics/statistics_page.h"
#include "statistics/study_record.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "video/video.h"
#include "voices/voices.h"
#include "writing/current_word.h"
#include "writing/free_spelling.h"
#include "writing/hint_panel.h"
#include "writing/scoring.h"
#include "writing/sentence_dictation.h"
#include "writing/word_dictation.h"
#include "writing/exercise_keys.h"
#include "writing/fill_in.h"
#include "writing/panel_clicks.h"

namespace platform {
class DesktopServices;
class InterfaceSounds;
class WindowSystem;
}  // namespace platform

namespace app {

// Procedures of the writing exercises that the course tree calls when it
// opens a lesson; their owner binds them.
struct Calls {
  // The fill-in panel's reload cover Picture7(14).
  common::Hook<void(bool)> SetReloadCover{"app.SetReloadCover"};
  // The typing focus of the sentence dictation (mode 7).
  common::Hook<void()> FocusWriteText{"app.FocusWriteText"};
};

class MainForm;

// The program: its folder, the services of the outside world, the windows and
// the shared state. Subsystems hold a reference to it and reach one another
// through it (app.sentence.GoToSentence()), never through include cycles.
// Each subsystem adds its member here as it is built.
class App {
 public:
  App(std::filesystem::path programFolder, ui::Scheduler& scheduler);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  common::ProgramFolder folder;
  ui::Scheduler& scheduler;
  State state;
  Settings settings{*this};              // the settings file and the study lists
  statistics::StudyRecord study{*this};  // study counters and the study and listening clocks

  lesson::LessonStore lesson{*this};          // loading, saving, the key-sentence view
  playback::Playback playback{*this};         // the lesson media
  sentence::Sentence sentence{*this};         // the current sentence
  modes::Modes modes{*this};                  // the mode panels
  downloads::DownloadLists downloads{*this};  // the downloader's hand-off files
  reading::Reading reading{*this};            // the pointer in the full text and sentence study
  writing::CurrentWord words{*this};          // the current word
  writing::FillIn fillIn{*this};              // word fill-in (mode 9)
  writing::ExerciseKeys exerciseKeys{*this};  // the exercises' function keys
  writing::PanelClicks panelClicks{*this};    // the exercise panels' clicks, Timer18
  voices::EnglishVoice english{*this};        // the English voice
  voices::ChineseVoice chinese{*this};        // the Chinese voice
  layout::Layout layout{*this};               // window states, the relayout, scroll bars

  // Gives the subsystems the main window's controls, and the lesson store
  // the course tree's steps.
  void BindMainForm(MainForm& form);

  // The windows and the dialogs, given by the host (or a test) before the
  // first window is used.
  ui::Desktop* desktop = nullptr;
  platform::Dialogs* dialogs = nullptr;
  // The screen, the interface sounds and the desktop services (opening
  // documents and web pages), given by the program's composition.
  platform::WindowSystem* windows = nullptr;
  platform::InterfaceSounds* sounds = nullptr;
  platform::DesktopServices* desktopServices = nullptr;

  // The hidden menu window; created, with its set-up, at its first use.
  menus::Form2& form2();
  bool HasForm2() const { return form2_ != nullptr; }
  // Closes the menu window (the exit sequence).
  void UnloadForm2() { form2_.reset(); }

  Calls calls;

  catalogue::Catalogue catalogue{*this};

  video::Video video{*this};             // the media-player, subtitle and video-size windows
  recorder::Recorder recorder{*this};    // the wave recorder window
  recorder::ReadAfter readAfter{*this};  // read-after recording in sentence study
  editors::Editors editors{*this};       // the sentence editors
  // Help
  help::Help help{*this};  // the document viewer, the phonetics chart, the grammar tutorial

  // Statistics and results
  statistics::StatisticsPage statisticsPage{*this};  // the statistics page and the tool items
  results::Results results{*this};                   // the dictation results panel and its clears

  // Lesson authoring: the sentence-time panel, the panel buttons, the
  // learner's own lessons, the batch import and the naming window.
  authoring::Authoring authoring{*this};
  // Real-voice timing window: the recording of a learner's lesson timed
  // sentence by sentence (Form9).
  authoring::TimingWindow timing{*this};

  // Word look-up: the dictionary, the pop-up and the word menu.
  lookup::Lookup lookup{*this};

  // Word ordering: the tiles, the slots and the score panel.
  exercises::WordOrdering ordering{*this};
  // Listen and pick (mode 8) and word browsing (mode 6).
  exercises::ListenPick listenPick{*this};
  exercises::WordBrowse wordBrowse{*this};
  // Word dictations: the hint panel of modes 4, 8 and 11, the score and
  // stored pass of the scored dictations, the word-order dictation.
  writing::HintPanel hints{*this};
  writing::Scoring scoring{*this};
  writing::WordDictation dictation{*this};

  // Writing exercises: the whole-sentence dictation (mode 7) and free
  // spelling (mode 11).
  writing::SentenceDictation sentenceDictation{*this};
  writing::FreeSpelling freeSpelling{*this};

 private:
  std::unique_ptr<menus::Form2> form2_;
};

}  // namespace app
