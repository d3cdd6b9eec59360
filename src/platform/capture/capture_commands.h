#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capture/wave_capture.h"
#include "platform/media/media_player.h"

namespace platform {

enum class CommandError {
  None,
  Unrecognized,  // not a command this service knows
  BadParameter,  // a missing, malformed or refused value
  UnknownAlias,  // no device open under that alias
  AliasInUse,
  UnsupportedDevice,  // a device type this service cannot open (sequencer)
  DeviceError,        // the device refused (no hardware, nothing recorded, write failed)
};

enum class CommandVerb { Open, Close, CloseAll, Set, Seek, Record, Stop, Play, Save, Status };
enum class TimeFormat { Milliseconds, Bytes, Samples };

// One command string taken apart. Paths are kept exactly as written and are
// never parsed again.
struct CaptureCommand {
  CommandVerb verb = CommandVerb::Status;
  std::string alias;  // lower case
  // open
  bool open_new = false;
  std::string element;      // the file of "open", the path of "save"
  std::string device_type;  // lower case: "waveaudio", "sequencer"
  // set
  std::optional<int> alignment, bits, rate, channels, bytes_per_second;
  std::optional<TimeFormat> time_format;
  // seek and play
  bool to_start = false;
  bool to_end = false;
  std::optional<std::int64_t> from, to;
  // status
  std::string item;  // lower case: "mode", "length", "position", ...
};

// Parses the command strings of the wave recorder:
//   open new type waveaudio alias A     open FILE type sequencer alias A
//   close A | close all                 seek A to start|end|N
//   set A time format ms|bytes|samples
//   set A alignment N bitspersample N samplespersec N channels N bytespersec N
//   record A    stop A    play A [from N] [to N]    save A PATH
//   status A mode|length|position|channels|bitspersample|samplespersec
// Keywords and aliases are matched without regard to case.
std::optional<CaptureCommand> ParseCaptureCommand(std::string_view text, CommandError* error);

// Runs command strings on wave capture devices opened under aliases. It
// holds only its own devices: "close all" closes those and nothing else.
// A sequencer ("open FILE type sequencer alias A", then "play A", "stop A",
// "close A", "status A mode") plays a MIDI file through a media player made
// by `sequencers`; without one it is an unsupported device.
class CaptureCommandService {
 public:
  using DeviceFactory = std::function<std::unique_ptr<WaveCapture>()>;
  using SequencerFactory = std::function<std::unique_ptr<MediaPlayer>()>;
  explicit CaptureCommandService(DeviceFactory factory) : factory_(std::move(factory)) {}
  SequencerFactory sequencers;
  // The sequencer under `alias`, for tests; nullptr when none.
  MediaPlayer* Sequencer(std::string_view alias);

  // Sends one command and returns its answer ("" for commands without one).
  std::string Send(std::string_view command, CommandError* error = nullptr);

  bool IsOpen(std::string_view alias) const;
  // The device under `alias`, for tests and diagnostics; nullptr when none.
  WaveCapture* Device(std::string_view alias);
  // When set, every command string sent is appended to it (diagnostics).
  std::vector<std::string>* log = nullptr;

 private:
  struct Entry {
    std::unique_ptr<WaveCapture> capture;
    TimeFormat time_format = TimeFormat::Milliseconds;
  };
  CommandError Run(const CaptureCommand& c, std::string* answer);
  CommandError RunSequencer(const CaptureCommand& c, std::string* answer);
  std::map<std::string, std::unique_ptr<MediaPlayer>> sequencers_;
  std::int64_t ToUnits(const Entry& e, std::int64_t bytes) const;
  std::int64_t FromUnits(const Entry& e, std::int64_t value) const;

  DeviceFactory factory_;
  std::map<std::string, Entry> devices_;
};

}  // namespace platform
