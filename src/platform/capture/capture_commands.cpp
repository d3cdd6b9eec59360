/*
 * Turns text commands into actions on wave capture devices and MIDI players held under aliases.
 * Send passes the string to ParseCaptureCommand, which checks its shape and fills a CaptureCommand
 * without touching a device; Run then finds the alias and carries the command out. Aliases and
 * keywords are lower-cased while parsing, so both maps are keyed in lower case. An alias must be
 * opened before other commands can name it, and it lives in only one of the two maps.
 */
#include "platform/capture/capture_commands.h"

#include <charconv>
#include <limits>
#include <vector>

namespace platform {

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 alias outside A to Z
// pass through unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A token and where it starts in the text, so that the rest of a command can
// be taken verbatim.
struct Token {
  std::string_view text;
  std::size_t begin = 0;
};

// Splits at runs of spaces and tabs; quotes have no special meaning. The tokens are views into s,
// so its buffer must outlive them. In "save a my file.wav" the third token begins at 7, and a
// caller can take "my file.wav" whole from there.
std::vector<Token> Tokens(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t b = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > b) out.push_back({s.substr(b, i - b), b});
  }
  return out;
}

bool Is(const Token& t, std::string_view word) { return Lower(t.text) == word; }

// Accepts a whole token holding a value from 0 to 2147483647. "12x" fails because parsing stops
// before the end, "-1" fails the sign test, and a value too large for 64 bits fails through ec.
// The upper bound lets callers narrow the result to int without loss.
std::optional<std::int64_t> Number(std::string_view s) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0 ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return v;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

std::string NumberText(std::int64_t v) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of room
  // here.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

// Fills only the fields of the verb found; the others keep their defaults. The error pointer may
// be null. Whether the alias exists, or a status item is known, is left to Run.
std::optional<CaptureCommand> ParseCaptureCommand(std::string_view text, CommandError* error) {
  auto fail = [&](CommandError e) -> std::optional<CaptureCommand> {
    if (error) *error = e;
    return std::nullopt;
  };
  if (error) *error = CommandError::None;
  // Trailing blanks and line ends go first, so they never become part of a saved path or the last
  // token.
  text = TrimRight(text);
  std::vector<Token> t = Tokens(text);
  if (t.size() < 2) return fail(CommandError::Unrecognized);
  CaptureCommand c;
  std::string verb = Lower(t[0].text);

  if (verb == "open") {
    c.verb = CommandVerb::Open;
    // ... type T alias A, the last four tokens.
    if (t.size() < 6 || !Is(t[t.size() - 4], "type") || !Is(t[t.size() - 2], "alias")) {
      return fail(CommandError::BadParameter);
    }
    c.device_type = Lower(t[t.size() - 3].text);
    c.alias = Lower(t.back().text);
    std::size_t elem_end = t[t.size() - 4].begin;
    c.element = std::string(TrimRight(text.substr(t[1].begin, elem_end - t[1].begin)));
    // The word "new" in any case asks for an empty recording, so it is not kept as a file name.
    c.open_new = Lower(c.element) == "new";
    if (c.open_new) c.element.clear();
    return c;
  }
  c.alias = Lower(t[1].text);
  if (verb == "close") {
    c.verb = c.alias == "all" ? CommandVerb::CloseAll : CommandVerb::Close;
    if (t.size() != 2) return fail(CommandError::BadParameter);
    return c;
  }
  if (verb == "record" || verb == "stop") {
    c.verb = verb == "record" ? CommandVerb::Record : CommandVerb::Stop;
    if (t.size() != 2) return fail(CommandError::BadParameter);
    return c;
  }
  if (verb == "save") {
    c.verb = CommandVerb::Save;
    if (t.size() < 3) return fail(CommandError::BadParameter);
    // Taken from the text rather than from the tokens, so the path keeps its case, inner blanks
    // and any quotes.
    c.element = std::string(text.substr(t[2].begin));
    return c;
  }
  if (verb == "seek") {
    c.verb = CommandVerb::Seek;
    if (t.size() != 4 || !Is(t[2], "to")) return fail(CommandError::BadParameter);
    // A successful parse sets exactly one of to_start, to_end and to; Run relies on this when it
    // dereferences to.
    if (Is(t[3], "start")) {
      c.to_start = true;
    } else if (Is(t[3], "end")) {
      c.to_end = true;
    } else if (auto n = Number(t[3].text)) {
      c.to = *n;
    } else {
      return fail(CommandError::BadParameter);
    }
    return c;
  }
  if (verb == "play") {
    c.verb = CommandVerb::Play;
    // Reads keyword and number pairs after the alias, in either order. A keyword left without a
    // number is refused, and a repeated one takes its last value.
    for (std::size_t i = 2; i < t.size(); i += 2) {
      if (i + 1 >= t.size()) return fail(CommandError::BadParameter);
      auto n = Number(t[i + 1].text);
      if (!n) return fail(CommandError::BadParameter);
      if (Is(t[i], "from")) {
        c.from = *n;
      } else if (Is(t[i], "to")) {
        c.to = *n;
      } else {
        return fail(CommandError::BadParameter);
      }
    }
    return c;
  }
  if (verb == "status") {
    c.verb = CommandVerb::Status;
    if (t.size() != 3) return fail(CommandError::BadParameter);
    c.item = Lower(t[2].text);
    return c;
  }
  if (verb == "set") {
    c.verb = CommandVerb::Set;
    // The time format is a command of its own with exactly five tokens and cannot be combined with
    // the pairs below.
    if (t.size() >= 5 && Is(t[2], "time") && Is(t[3], "format")) {
      if (t.size() != 5) return fail(CommandError::BadParameter);
      std::string f = Lower(t[4].text);
      if (f == "ms" || f == "milliseconds") {
        c.time_format = TimeFormat::Milliseconds;
      } else if (f == "bytes") {
        c.time_format = TimeFormat::Bytes;
      } else if (f == "samples") {
        c.time_format = TimeFormat::Samples;
      } else {
        return fail(CommandError::BadParameter);
      }
      return c;
    }
    // Verb and alias plus whole pairs always make an even count, at least 4. This also keeps t[i +
    // 1] in range in the loop.
    if (t.size() < 4 || t.size() % 2 != 0) return fail(CommandError::BadParameter);
    for (std::size_t i = 2; i < t.size(); i += 2) {
      auto n = Number(t[i + 1].text);
      if (!n) return fail(CommandError::BadParameter);
      int v = static_cast<int>(*n);
      std::string key = Lower(t[i].text);
      if (key == "alignment") {
        c.alignment = v;
      } else if (key == "bitspersample") {
        c.bits = v;
      } else if (key == "samplespersec") {
        c.rate = v;
      } else if (key == "channels") {
        c.channels = v;
      } else if (key == "bytespersec") {
        c.bytes_per_second = v;
      } else {
        return fail(CommandError::BadParameter);
      }
    }
    return c;
  }
  return fail(CommandError::Unrecognized);
}

bool CaptureCommandService::IsOpen(std::string_view alias) const {
  return devices_.count(Lower(alias)) > 0 || sequencers_.count(Lower(alias)) > 0;
}

MediaPlayer* CaptureCommandService::Sequencer(std::string_view alias) {
  auto it = sequencers_.find(Lower(alias));
  return it == sequencers_.end() ? nullptr : it->second.get();
}

// Requires c.alias to be in sequencers_, since the iterator is used unchecked; Run tests this
// before calling.
CommandError CaptureCommandService::RunSequencer(const CaptureCommand& c, std::string* answer) {
  auto it = sequencers_.find(c.alias);
  MediaPlayer& p = *it->second;
  switch (c.verb) {
    case CommandVerb::Close:
      // The erase destroys the player that p refers to, so stopping it has to come first.
      p.Stop();
      sequencers_.erase(it);
      return CommandError::None;
    case CommandVerb::Play:
      if (c.from || c.to) return CommandError::BadParameter;
      p.Play();
      return p.Error() == MediaError::None ? CommandError::None : CommandError::DeviceError;
    case CommandVerb::Stop:
      p.Stop();
      return CommandError::None;
    // Only "mode" can be asked of a sequencer, and every state other than Playing is answered as
    // "stopped".
    case CommandVerb::Status:
      if (c.item != "mode") return CommandError::BadParameter;
      *answer = p.State() == PlayState::Playing ? "playing" : "stopped";
      return CommandError::None;
    default:
      return CommandError::BadParameter;
  }
}

WaveCapture* CaptureCommandService::Device(std::string_view alias) {
  auto it = devices_.find(Lower(alias));
  return it == devices_.end() ? nullptr : it->second.capture.get();
}

std::string CaptureCommandService::Send(std::string_view command, CommandError* error) {
  // Logged before parsing, so rejected commands appear in the log too.
  if (log) log->emplace_back(command);
  CommandError e = CommandError::None;
  std::string answer;
  // A failed parse leaves its own error in e; otherwise the result of Run replaces it.
  if (auto c = ParseCaptureCommand(command, &e)) e = Run(*c, &answer);
  if (error) *error = e;
  return answer;
}

// Converts a byte count into the alias's current time format. Samples are whole blocks: 10 bytes
// at a block of 4 give 2. A block size of zero gives 0 instead of a division by zero.
std::int64_t CaptureCommandService::ToUnits(const Entry& e, std::int64_t bytes) const {
  WaveFormat f = e.capture->Format();
  switch (e.time_format) {
    case TimeFormat::Milliseconds:
      return BytesToMs(f, bytes);
    case TimeFormat::Bytes:
      return bytes;
    case TimeFormat::Samples:
      return f.BlockAlign() > 0 ? bytes / f.BlockAlign() : 0;
  }
  return 0;
}

// The reverse of ToUnits, for the numbers given to "seek" and "play": 3 samples at a block of 4
// are 12 bytes.
std::int64_t CaptureCommandService::FromUnits(const Entry& e, std::int64_t value) const {
  WaveFormat f = e.capture->Format();
  switch (e.time_format) {
    case TimeFormat::Milliseconds:
      return MsToBytes(f, value);
    case TimeFormat::Bytes:
      return value;
    case TimeFormat::Samples:
      return value * f.BlockAlign();
  }
  return 0;
}

CommandError CaptureCommandService::Run(const CaptureCommand& c, std::string* answer) {
  // A refused format counts as the caller's bad value; every other capture failure is reported as
  // a device error.
  auto device_error = [](CaptureError e) {
    return e == CaptureError::None        ? CommandError::None
           : e == CaptureError::BadFormat ? CommandError::BadParameter
                                          : CommandError::DeviceError;
  };
  // Handled before any alias lookup, so it succeeds even when nothing is open.
  if (c.verb == CommandVerb::CloseAll) {
    for (auto& [alias, entry] : devices_) entry.capture->Close();
    devices_.clear();
    for (auto& [alias, player] : sequencers_) player->Stop();
    sequencers_.clear();
    return CommandError::None;
  }
  if (c.verb == CommandVerb::Open && c.device_type == "sequencer" && !c.open_new) {
    if (!sequencers) return CommandError::UnsupportedDevice;
    if (IsOpen(c.alias)) return CommandError::AliasInUse;
    std::unique_ptr<MediaPlayer> player = sequencers();
    if (!player) return CommandError::UnsupportedDevice;
    // Set before Open so that loading the file does not start it; playback waits for "play".
    player->SetAutoStart(false);
    player->Open(c.element);
    if (player->Error() != MediaError::None) return CommandError::DeviceError;
    // Stored only once the file has opened. After a failure the local pointer destroys the player
    // and the alias stays free.
    sequencers_[c.alias] = std::move(player);
    return CommandError::None;
  }
  // Open is excluded so that reusing a sequencer's alias reaches the AliasInUse check below.
  if (c.verb != CommandVerb::Open && sequencers_.count(c.alias)) return RunSequencer(c, answer);
  if (c.verb == CommandVerb::Open) {
    if (c.device_type != "waveaudio" || !c.open_new) return CommandError::UnsupportedDevice;
    if (IsOpen(c.alias)) return CommandError::AliasInUse;
    std::unique_ptr<WaveCapture> capture = factory_ ? factory_() : nullptr;
    if (!capture) return CommandError::DeviceError;
    CaptureError opened = capture->Open();
    if (opened != CaptureError::None) return device_error(opened);
    devices_[c.alias] = Entry{std::move(capture), TimeFormat::Milliseconds};
    return CommandError::None;
  }
  auto it = devices_.find(c.alias);
  if (it == devices_.end()) return CommandError::UnknownAlias;
  Entry& e = it->second;
  WaveCapture& d = *e.capture;
  switch (c.verb) {
    case CommandVerb::Close:
      d.Close();
      devices_.erase(it);
      return CommandError::None;
    case CommandVerb::Set: {
      if (c.time_format) {
        e.time_format = *c.time_format;
        return CommandError::None;
      }
      // Works on a copy: fields not named keep the device's present values, and a refused command
      // leaves the device's format as it was.
      WaveFormat f = d.Format();
      if (c.bits) f.bits = *c.bits;
      if (c.rate) f.rate = *c.rate;
      if (c.channels) f.channels = *c.channels;
      // Alignment and byte rate are not set themselves. They are only compared with what the new
      // format yields, so they must agree with the bits, rate and channels in force after this
      // command.
      if ((c.alignment && *c.alignment != f.BlockAlign()) ||
          (c.bytes_per_second && *c.bytes_per_second != f.BytesPerSecond())) {
        return CommandError::BadParameter;
      }
      return device_error(d.SetFormat(f));
    }
    case CommandVerb::Seek:
      // A running recording or playback is ended before the position moves.
      if (d.Mode() == CaptureMode::Recording || d.Mode() == CaptureMode::Playing) d.Stop();
      // The device seeks in milliseconds, so a number goes from the alias's units to bytes and
      // then to milliseconds; the end is taken straight from the length in bytes.
      d.Seek(c.to_start ? 0
                        : BytesToMs(d.Format(), c.to_end ? d.LengthBytes() : FromUnits(e, *c.to)));
      return CommandError::None;
    case CommandVerb::Record:
      return device_error(d.Record());
    case CommandVerb::Stop:
      d.Stop();
      return CommandError::None;
    case CommandVerb::Play:
      if (c.to) return CommandError::BadParameter;  // playing to a point is not offered
      // Without "from", playback starts at the current position, also handed over in milliseconds.
      return device_error(d.PlayFrom(c.from ? BytesToMs(d.Format(), FromUnits(e, *c.from))
                                            : BytesToMs(d.Format(), d.PositionBytes())));
    case CommandVerb::Save:
      return device_error(d.Save(c.element));
    case CommandVerb::Status: {
      // Length and position are answered in the alias's time format; the format items are plain
      // numbers that it does not affect.
      WaveFormat f = d.Format();
      if (c.item == "mode") {
        switch (d.Mode()) {
          case CaptureMode::Recording:
            *answer = "recording";
            break;
          case CaptureMode::Playing:
            *answer = "playing";
            break;
          case CaptureMode::Stopped:
            *answer = "stopped";
            break;
          case CaptureMode::NotOpen:
            *answer = "not ready";
            break;
        }
      } else if (c.item == "length") {
        *answer = NumberText(ToUnits(e, d.LengthBytes()));
      } else if (c.item == "position") {
        *answer = NumberText(ToUnits(e, d.PositionBytes()));
      } else if (c.item == "channels") {
        *answer = NumberText(f.channels);
      } else if (c.item == "bitspersample") {
        *answer = NumberText(f.bits);
      } else if (c.item == "samplespersec") {
        *answer = NumberText(f.rate);
      } else if (c.item == "bytespersec") {
        *answer = NumberText(f.BytesPerSecond());
      } else if (c.item == "alignment") {
        *answer = NumberText(f.BlockAlign());
      } else {
        return CommandError::BadParameter;
      }
      return CommandError::None;
    }
    // Open and CloseAll have returned above, and every other verb has its own case.
    default:
      return CommandError::Unrecognized;
  }
}

}  // namespace platform
