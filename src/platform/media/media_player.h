#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Play states as the lesson code reads them (the numbers are stored and
// compared by the callers, so they are fixed).
enum class PlayState : int {
  Undefined = 0,  // nothing open, or the media could not be opened
  Stopped = 1,
  Paused = 2,
  Playing = 3,
  MediaEnded = 8,  // reported once at the end, just before Stopped
  Buffering = 6,
  Transitioning = 9,  // opening or seeking
  Ready = 10,         // opened and not started
};

enum class MediaError {
  None,
  FileNotFound,  // the path names no file
  Unplayable,    // no decoder for it, a damaged file, or loading timed out
  NoOutput,      // no audio output could be created
  NoSound,       // a play the sound output did not start, also from a fresh stream
};

// A pointer event on the video: button 1 left, 2 right, 4 middle; shift
// state bits 1 Shift, 2 Ctrl, 4 Alt; x and y in pixels of the video area.
struct PointerEvent {
  int button = 0;
  int shift = 0;
  int x = 0;
  int y = 0;
};

// A media player for one file at a time: lesson audio and video, or word and
// phonetic sounds. Every call returns at once; progress is read by polling
// Position() and through OnPlayStateChange, both on the user-interface thread.
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Opens `path` (a local file). An empty path closes what is open. With
  // automatic start on, playback starts as soon as the media is ready.
  virtual void Open(const std::string& path) = 0;
  virtual const std::string& Path() const = 0;

  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Stops and goes back to the start.
  virtual void Stop() = 0;

  // Current position in seconds. Setting it before the media is ready takes
  // effect as soon as it is; setting it while playing keeps playing.
  virtual double Position() const = 0;
  virtual void SetPosition(double seconds) = 0;
  // Length of the media in seconds, 0 until known.
  virtual double Duration() const = 0;

  // Playback rate (1.0 normal, 0.5 slow); the pitch is kept.
  virtual double Rate() const = 0;
  virtual void SetRate(double rate) = 0;

  // Volume 0 to 100; reads back what was written (out-of-range values are
  // clamped).
  virtual int Volume() const = 0;
  virtual void SetVolume(int volume) = 0;

  virtual bool AutoStart() const = 0;
  virtual void SetAutoStart(bool on) = 0;

  // The native window the video is drawn into (0: none). Takes effect at the
  // next Open; a video already drawn into a window moves to the new one.
  virtual void SetVideoWindow(std::uintptr_t native_window) = 0;

  virtual bool FullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;

  virtual PlayState State() const = 0;
  // The error of the last Open, MediaError::None when it succeeded.
  virtual MediaError Error() const = 0;
  // True once the media is known to hold a video stream.
  virtual bool HasVideo() const = 0;

  // Events, raised on the user-interface thread.
  std::function<void(PlayState)> OnPlayStateChange;
  std::function<void(MediaError)> OnError;
  std::function<void(const PointerEvent&)> OnClick;
  std::function<void(const PointerEvent&)> OnDoubleClick;
  std::function<void(const PointerEvent&)> OnMouseMove;
  std::function<void(const PointerEvent&)> OnMouseUp;

 protected:
  void RaiseState(PlayState state) {
    if (OnPlayStateChange) OnPlayStateChange(state);
  }
  void RaiseError(MediaError error) {
    if (OnError) OnError(error);
  }
};

// A short name of a state for messages and logs.
const char* PlayStateName(PlayState state);

// Clamps a volume to 0..100.
inline int ClampVolume(int volume) { return volume < 0 ? 0 : (volume > 100 ? 100 : volume); }

}  // namespace platform
