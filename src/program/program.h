#pragma once
// The one composition of the program: given the outside services (the real
// ones in main, fakes in the end-to-end tests) it makes the App, the main
// window and the start-up, gives every subsystem its services and controls,
// and binds every hook whose owner is the program itself. The dictionary's
// read begins before the main window is made and runs while it is. Whatever runs
// the program (the desktop host, a test) only calls Start and then feeds
// it events.
//
// One running program per program folder: the program holds its folder
// from its making to its end. A program made on a folder that another one
// holds reads nothing from it and writes nothing to it; its Start does
// nothing, and whatever runs it asks the holder to come to the front.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "menus/writing_menus.h"
#include "platform/clock/date_format.h"
#include "platform/folder/folder_lock.h"
#include "startup/startup.h"

namespace platform {
class Clock;
class DesktopServices;
class Dialogs;
class FileQueries;
class InterfaceSounds;
class MciDevice;
class MediaPlayer;
class ProcessLauncher;
class SettingsStore;
class SpeechVoice;
class WaveCapture;
class WindowSystem;
}  // namespace platform

namespace program {

// The outside world the program runs on. Every member must be given.
struct Services {
  ui::Desktop& desktop;  // the windows, with the host already watching them
  ui::Scheduler& scheduler;
  const platform::Clock& clock;
  platform::WindowSystem& windows;
  platform::Dialogs& dialogs;
  // The default engine's sentence and word players; whether the
  // media-player component can be made at all.
  platform::MediaPlayer& lessonPlayer;
  platform::MediaPlayer& wordPlayer;
  bool mediaPlayerAvailable;
  // The backup engine's lesson and word devices.
  platform::MciDevice& lessonDevice;
  platform::MciDevice& wordDevice;
  // The read-after recorder's wave audio device (MMControl1).
  platform::MciDevice& recorderDevice;
  // The real-voice timing window's own device (Form9's MMControl1).
  platform::MciDevice& timingDevice;
  // The recorder's capture devices, made as it opens them.
  std::function<std::unique_ptr<platform::WaveCapture>()> makeCapture;
  // Players of the MIDI files the recorder plays while recording; empty
  // when no MIDI decoder is installed.
  std::function<std::unique_ptr<platform::MediaPlayer>()> makeSequencer;
  // The English and Chinese speech voices, made at their first use.
  std::function<std::unique_ptr<platform::SpeechVoice>()> makeEnglishVoice;
  std::function<std::unique_ptr<platform::SpeechVoice>()> makeChineseVoice;
  platform::InterfaceSounds& sounds;
  platform::DesktopServices& desktopServices;
  platform::SettingsStore& settingsStore;
  platform::FileQueries& files;
  platform::ProcessLauncher& launcher;
  // How the system's locale writes dates and times.
  platform::DateFormat dateFormat{};
};

class Program {
  // First, so that the folder is held before anything reads it.
  platform::FolderLock folderLock_;

 public:
  Program(const std::filesystem::path& folder, const Services& services);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The main window's load on the screen the window system reports; on a
  // folder another program holds, nothing.
  void Start();

  // This program may load and write its folder: no other running program
  // holds it.
  bool HoldsFolder() const { return folderLock_.Ours(); }
  // The folder's name under which a later start finds the holder.
  const std::string& FolderIdentity() const { return folderLock_.Identity(); }

  app::App app;
  app::MainForm form1;
  startup::Startup start;
  // Settings menus of the writing exercises: the dictation variant,
  // practice or test, pass marks and the hint options.
  menus::WritingMenus writingMenus;

 private:
  platform::WindowSystem& windows_;
};

}  // namespace program
