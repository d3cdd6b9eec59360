#pragma once

#include <memory>
#include <string>

#include "platform/media/media_player.h"

class QWidget;

namespace platform {

// The media player on GStreamer's playbin, with a tempo scaler so that a
// slower rate keeps the pitch, driven from the Qt user-interface thread (it
// needs a running Qt event loop for its events). Video is drawn into the
// native window of the widget given to SetVideoWidget; pointer events on that
// widget become the player's pointer events.
class GstMediaPlayer : public MediaPlayer {
 public:
  GstMediaPlayer();
  ~GstMediaPlayer() override;
  GstMediaPlayer(const GstMediaPlayer&) = delete;
  GstMediaPlayer& operator=(const GstMediaPlayer&) = delete;

  // The widget that shows the video (nullptr: video is decoded but not shown).
  // Takes effect at the next Open.
  void SetVideoWidget(QWidget* widget);
  // How long an Open may take before the file is reported unplayable
  // (a missing decoder can leave the pipeline loading without an error).
  void SetLoadTimeout(int ms);

  void Open(const std::string& path) override;
  const std::string& Path() const override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  double Position() const override;
  void SetPosition(double seconds) override;
  double Duration() const override;
  double Rate() const override;
  void SetRate(double rate) override;
  int Volume() const override;
  void SetVolume(int volume) override;
  bool AutoStart() const override;
  void SetAutoStart(bool on) override;
  void SetVideoWindow(std::uintptr_t native_window) override;
  bool FullScreen() const override;
  void SetFullScreen(bool on) override;
  PlayState State() const override;
  MediaError Error() const override;
  bool HasVideo() const override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Starts GStreamer (reading its plugin registry) on a thread of its own;
// a player's file waits for it without holding the event loop, anything
// else that needs it waits for the rest. Without it, the first user starts
// it.
void PrepareMedia();
// True when GStreamer can be initialised and has the elements the player
// needs (playbin); the integration tests skip with a message otherwise.
bool GstMediaAvailable(std::string* why);
// Whether GStreamer's playback plugin (playbin's) is installed where
// GStreamer looks for its plugins (GST_PLUGIN_PATH, GST_PLUGIN_SYSTEM_PATH
// or its own folders), asked without starting GStreamer: the program's
// start-up decides on its media window with it, while GStreamer's start
// waits until the first window is up.
bool GstPlaybackInstalled();
// Whether GStreamer can decode MIDI files (a MIDI decoder with its sound font).
bool GstMidiAvailable();

}  // namespace platform
