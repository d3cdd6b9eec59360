#pragma once
// The program composed on fake outside services, the virtual clock and the
// fake text metrics: what the end-to-end tests drive, and what the build
// runs to write the first-start settings. Nothing here touches a display,
// a sound card or the wall clock.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/fake_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/fake_desktop.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/mci/fake_mci_device.h"
#include "platform/media/fake_media_player.h"
#include "platform/process/fake_process.h"
#include "platform/sounds/fake_interface_sounds.h"
#include "platform/speech/fake_speech_voice.h"
#include "platform/windowing/window_system.h"
#include "program/program.h"
#include "ui/fake_host.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace program {

// The fake outside services of the composed program, all on one virtual
// clock. A composition hands them to the program with the desktop it
// measures with: the fake text metrics here, Qt's in the host tests.
struct FakeServices {
  FakeServices(const std::filesystem::path& folder, platform::DateTime start)
      : today(start, &clock), desktopServices(folder.string()), folder(folder) {}

  program::Services For(ui::Desktop& desktop) {
    return program::Services{
        .desktop = desktop,
        .scheduler = clock,
        .clock = today,
        .windows = windows,
        .dialogs = dialogs,
        .lessonPlayer = lessonPlayer,
        .wordPlayer = wordPlayer,
        .mediaPlayerAvailable = true,
        .lessonDevice = lessonDevice,
        .wordDevice = wordDevice,
        .recorderDevice = recorderDevice,
        .timingDevice = timingDevice,
        .makeCapture = [this] { return std::make_unique<platform::FakeWaveCapture>(capture); },
        // No MIDI decoder here: choosing a MIDI file says so.
        .makeSequencer = nullptr,
        .makeEnglishVoice = [this] { return Voice("en-us"); },
        .makeChineseVoice = [this] { return Voice("cmn"); },
        .sounds = sounds,
        .desktopServices = desktopServices,
        .settingsStore = settingsStore,
        .files = files,
        .launcher = launcher,
        .dateFormat = {},
    };
  }
  // The windows of `desktop` are held against the test program's check
  // (ui::SetStateCheck) after each step of the clock, and by EndChecks
  // once more as the composition ends.
  void CheckEachStep(const ui::Desktop& desktop) {
    clock.advanced = [this, &desktop] { ui::CheckState(desktop, folder); };
  }
  void EndChecks(const ui::Desktop& desktop) {
    clock.advanced = nullptr;
    ui::CheckState(desktop, folder);
  }

  std::unique_ptr<platform::SpeechVoice> Voice(const std::string& id) {
    return std::make_unique<platform::FakeSpeechVoice>(
        clock, std::vector<platform::VoiceInfo>{{id, id, id}});
  }

  ui::VirtualClock clock;
  platform::FakeClock today;
  platform::FakeWindowSystem windows;
  platform::FakeDialogs dialogs;
  platform::FakeMediaPlayer lessonPlayer{clock};
  platform::FakeMediaPlayer wordPlayer{clock};
  platform::FakeCaptureWorld capture{clock};
  platform::FakeMciDevice lessonDevice{clock, capture};
  platform::FakeMciDevice wordDevice{clock, capture};
  platform::FakeMciDevice recorderDevice{clock, capture};
  platform::FakeMciDevice timingDevice{clock, capture};
  platform::FakeInterfaceSounds sounds{clock};
  platform::FakeDesktop desktopServices;
  platform::FakeSettingsStore settingsStore;
  platform::FakeFileQueries files;
  platform::FakeLauncher launcher;
  std::filesystem::path folder;  // the program's
};

struct Headless : FakeServices {
  explicit Headless(const std::filesystem::path& folder,
                    platform::DateTime start = {2026, 12, 15, 9, 0, 0, 0})
      : FakeServices(folder, start), program(folder, For(desktop)) {
    CheckEachStep(desktop);
  }
  ~Headless() { EndChecks(desktop); }

  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  program::Program program;
};

}  // namespace program
