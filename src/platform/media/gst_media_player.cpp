#include "platform/media/gst_media_player.h"

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windowing/first_frame.h"

namespace platform {

namespace {

struct GstReady {
  bool ok = false;
  std::string error;
};

GstReady InitGst() {
  GstReady r;
  GError* e = nullptr;
  r.ok = gst_init_check(nullptr, nullptr, &e);
  if (!r.ok) {
    r.error = e ? e->message : "GStreamer could not be initialised";
    g_clear_error(&e);
  } else if (GstElementFactory* f = gst_element_factory_find("playbin")) {
    gst_object_unref(f);
  } else {
    r.ok = false;
    r.error = "GStreamer has no playbin element (gstreamer1.0-plugins-base)";
  }
  return r;
}

// GStreamer's start, once a run: begun on a thread of its own by
// PrepareMedia, or else here by its first user. Without `how`, only what
// was begun (an invalid future when nothing was).
std::shared_future<GstReady> GstStart(std::optional<std::launch> how) {
  static std::mutex m;
  static std::shared_future<GstReady> started;
  std::lock_guard<std::mutex> lock(m);
  if (!started.valid() && how) started = std::async(*how, InitGst).share();
  return started;
}

// Whether a plugin file named `file` lies in `dir` or below it.
bool PluginIn(const std::filesystem::path& dir, const std::string& file, bool below) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(dir / file, ec)) return true;
  if (!below) return false;
  for (std::filesystem::recursive_directory_iterator
           it(dir, std::filesystem::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == file && it->is_regular_file(ec)) return true;
  }
  return false;
}

// The folders of a colon-separated list: the first of `names` that is set;
// nothing when none is.
std::optional<std::vector<std::filesystem::path>> PathList(
    std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    std::vector<std::filesystem::path> dirs;
    std::string_view rest = value;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view one = rest.substr(0, colon);
      if (!one.empty()) dirs.emplace_back(std::string(one));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return dirs;
  }
  return std::nullopt;
}

// GStreamer's own rules: the folders of GST_PLUGIN_PATH are scanned, and
// those of GST_PLUGIN_SYSTEM_PATH in place of the user's plugin folder and
// the folder GStreamer was built with; each is scanned with its subfolders.
bool PluginInstalled(const std::string& file) {
  if (const auto dirs = PathList({"GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH"})) {
    for (const auto& dir : *dirs)
      if (PluginIn(dir, file, true)) return true;
  }
  if (const auto system = PathList({"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"})) {
    for (const auto& dir : *system)
      if (PluginIn(dir, file, true)) return true;
    return false;
  }
  if (PluginIn(ES_GST_PLUGINS_DIR, file, false)) return true;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path user;
  if (data != nullptr && *data != '\0') {
    user = data;
  } else if (home != nullptr && *home != '\0') {
    user = std::filesystem::path(home) / ".local" / "share";
  }
  return !user.empty() && PluginIn(user / "gstreamer-1.0" / "plugins", file, true);
}

// Whether GStreamer's start was begun on its thread and is still running.
bool GstStarting() {
  const std::shared_future<GstReady> started = GstStart(std::nullopt);
  return started.valid() &&
         started.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

bool EnsureGst(std::string* why) {
  const std::shared_future<GstReady> ready = GstStart(std::launch::deferred);
  if (why) *why = ready.get().error;
  return ready.get().ok;
}

// The sink that draws into our windows, chosen once a run. The windows are
// X11 windows, so the X11 sinks come first: the one of the X video
// extension, else the plain one (an X server without that extension, as a
// virtual frame buffer or a remote display has). Only when neither opens is
// the choice left to autovideosink, whose search also tries the console's
// display sink, which waits seconds for a graphics device that is not there:
// at every open of a file with a window, and again when the first play makes
// its sound stream anew.
const char* SystemVideoSink() {
  static const char* const chosen = [] {
    for (const char* name : {"xvimagesink", "ximagesink"}) {
      GstElement* sink = gst_element_factory_make(name, nullptr);
      if (!sink) continue;
      gst_object_ref_sink(sink);
      const bool opens = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
      gst_element_set_state(sink, GST_STATE_NULL);
      gst_object_unref(sink);
      if (opens) return name;
    }
    return "autovideosink";
  }();
  return chosen;
}

int ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

int ShiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

PointerEvent ToPointer(const QMouseEvent* e, int button) {
  QPoint p = e->position().toPoint();
  return PointerEvent{button, ShiftOf(e->modifiers()), p.x(), p.y()};
}

}  // namespace

void PrepareMedia() { GstStart(std::launch::async); }

bool GstMediaAvailable(std::string* why) { return EnsureGst(why); }

bool GstPlaybackInstalled() { return PluginInstalled("libgstplayback.so"); }

bool GstMidiAvailable() {
  if (!EnsureGst(nullptr)) return false;
  for (const char* name : {"fluiddec", "wildmididec"}) {
    if (GstElementFactory* f = gst_element_factory_find(name)) {
      gst_object_unref(f);
      return true;
    }
  }
  return false;
}

// playbin's flag GST_PLAY_FLAG_NATIVE_VIDEO: no video conversion of its own.
constexpr guint kNativeVideo = 1u << 6;

// How often a file that waits for GStreamer's start looks again.
constexpr int kGstStartPollMs = 5;

// How far before the end of the media its last picture is decoded again:
// a few frames at the lowest frame rates the lessons have.
constexpr double kLastPictureSeconds = 0.1;

// How long the files opened at start-up wait for the first window at most.
constexpr int kFirstWindowWaitMs = 500;

struct GstMediaPlayer::Impl : QObject {
  explicit Impl(GstMediaPlayer* o) : owner(o) {
    load_timer.setSingleShot(true);
    QObject::connect(&load_timer, &QTimer::timeout, this, [this] {
      if (!loading) return;
      const bool wanted = pending_play;
      const double at = pending_position;
      const bool retried = retrying;
      Fail(MediaError::Unplayable);
      timed_out = true;
      // A play asked for meanwhile gets one more open of the file.
      if (wanted && !retried) {
        RetryAfterTimeout();
        retrying = true;
        pending_play = true;
        pending_position = at;
      }
    });
    redraw_timer.setSingleShot(true);
    QObject::connect(&redraw_timer, &QTimer::timeout, this, [this] {
      AfterResize();
      // Once more a little later: on a busy machine the X server may not
      // have carried out the resize by the first time.
      if (++redraws_after_resize < 2) redraw_timer.start(300);
    });
    rest_timer.setSingleShot(true);
    QObject::connect(&rest_timer, &QTimer::timeout, this, [this] { ReportRestingPointer(); });
  }
  ~Impl() override {
    if (video_widget) video_widget->removeEventFilter(this);
    if (native_window) native_window->removeEventFilter(this);
    DestroyPipeline();
  }

  GstMediaPlayer* owner;
  GstElement* pipeline = nullptr;
  QPointer<QWidget> video_widget;
  QPointer<QWindow> native_window;  // the video widget's, watched as well
  std::atomic<unsigned long long> window_handle{0};
  std::uintptr_t given_window = 0;  // a bare native window, without pointer events
  std::atomic<unsigned> generation{0};

  std::string path;
  // The file as it was when it was opened: reopened unchanged, it keeps
  // its pipeline.
  std::filesystem::file_time_type opened_time{};
  std::uintmax_t opened_size = 0;
  bool loaded = false;
  bool loading = false;
  bool pending_play = false;
  bool at_end = false;
  // The last open gave up waiting for the file to get ready. On a busy
  // machine a first open can wait seconds for the decoders to load from
  // disk, so the next position or play request opens the file once more
  // instead of leaving the lesson silent.
  bool timed_out = false;
  bool retrying = false;  // this open is the one more after a timeout
  // False from loading until the first play: the sound-server stream made
  // while the file prerolled has not started yet.
  bool stream_started = false;
  mutable bool seeking = false;
  QElapsedTimer seek_clock;  // a seek whose completion never comes is over after a second
  double pending_position = 0;
  double seek_target = 0;
  mutable double last_position = 0;
  double duration = 0;
  bool has_video = false;
  double rate = 1.0;
  int volume = 100;
  bool auto_start = true;
  bool full_screen = false;
  PlayState state = PlayState::Undefined;
  MediaError error = MediaError::None;
  int load_timeout_ms = 8000;
  QTimer load_timer;
  QTimer redraw_timer;  // redraws after a burst of resizes
  int redraws_after_resize = 0;
  // A pointer that comes to rest over the video is reported again, at the
  // same place, a while after its last move and as long as it stays, as a
  // media player's component reports the pointer while it stands over the
  // picture (the full screen's toolbar goes when two reports give the same
  // place).
  // Only a pointer that moved is reported as a move: the window system
  // also reports a pointer that stands still when the widget under it is
  // resized or shown, and such a report would count as the rest (it gives
  // the same place) long before the pointer has rested.
  static constexpr int kRestReportMs = 1500;
  bool double_clicked = false;  // until the release that ends a double click
  QTimer rest_timer;
  std::optional<QPoint> last_reported;  // screen pixels of the last report

  void PointerMoved(const QMouseEvent& e) {
    const QPoint global = e.globalPosition().toPoint();
    if (last_reported == global) return;
    last_reported = global;
    if (owner->OnMouseMove) owner->OnMouseMove(ToPointer(&e, 0));
    rest_timer.start(kRestReportMs);
  }

  void ReportRestingPointer() {
    QWidget* w = video_widget;
    if (!w || !w->isVisible() || !owner->OnMouseMove) return;
    const QPoint global = QCursor::pos();
    const QPoint p = w->mapFromGlobal(global);
    if (!w->rect().contains(p)) return;
    last_reported = global;
    owner->OnMouseMove(
        PointerEvent{0, ShiftOf(QGuiApplication::queryKeyboardModifiers()), p.x(), p.y()});
    // Reported again while it stays there: the first report after entering
    // full screen without a move may show the toolbar, the next hides it.
    rest_timer.start(kRestReportMs);
  }

  void SetState(PlayState s) {
    if (s == state) return;
    state = s;
    owner->RaiseState(s);
  }

  void DestroyPipeline() {
    if (!pipeline) return;
    gst_element_set_state(pipeline, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    pipeline = nullptr;
  }

  bool CreatePipeline() {
    if (pipeline) return true;
    pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) return false;
    NewTempo();
    // The picture is stretched to the video area, whatever its shape: the
    // player gives every video sink it makes this setting.
    g_object_set(pipeline, "force-aspect-ratio", FALSE, nullptr);
    // No subtitles from the media itself; the lessons draw their own.
    guint flags = 0;
    g_object_get(pipeline, "flags", &flags, nullptr);
    flags &= ~(1u << 2);  // GST_PLAY_FLAG_TEXT
    g_object_set(pipeline, "flags", flags, nullptr);
    // A short sound-server buffer keeps the audio clock, and so the
    // position, moving in small steps.
    if (GstElement* sink = gst_element_factory_make("pulsesink", nullptr)) {
      g_object_set(sink, "buffer-time", static_cast<gint64>(50000), "latency-time",
                   static_cast<gint64>(5000), nullptr);
      g_object_set(pipeline, "audio-sink", sink, nullptr);
    }
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, &Impl::SyncHandler, this, nullptr);
    gst_object_unref(bus);
    return true;
  }

  // The tempo scaler keeps the pitch at rates other than 1. Its strides of
  // 10 ms (not 30) keep the position moving in small steps at half speed,
  // which the 10 ms end-of-sentence poll needs. Each file gets a scaler of
  // its own: one that scaled a file at half speed crashes on the samples of
  // a file of another sample format.
  void NewTempo() {
    if (GstElement* tempo = gst_element_factory_make("scaletempo", nullptr)) {
      g_object_set(tempo, "stride", 10u, nullptr);
      g_object_set(pipeline, "audio-filter", tempo, nullptr);
    }
  }

  // The window is told to the player itself, which hands it to each video
  // sink it makes and passes redraw requests on to the sink of the open
  // file. A sink the player remembers a window for asks nobody for one, so
  // telling only the sink that asked would leave every later file's sink
  // (the next lesson's) out of reach: it would keep the size its window had
  // when it opened, and a window given later would never reach it.
  GstVideoOverlay* Overlay() const {
    return pipeline && window_handle.load() && GST_IS_VIDEO_OVERLAY(pipeline)
               ? GST_VIDEO_OVERLAY(pipeline)
               : nullptr;
  }

  // The window the video is drawn into, told to the player (before the
  // sink draws, when the file is opened) and redrawn at its present size.
  void BindOverlay() {
    GstVideoOverlay* overlay = Overlay();
    if (!overlay) return;
    gst_video_overlay_handle_events(overlay, FALSE);
    gst_video_overlay_set_window_handle(overlay, static_cast<guintptr>(window_handle.load()));
  }
  void Expose() {
    if (GstVideoOverlay* overlay = Overlay()) gst_video_overlay_expose(overlay);
  }

  // Runs on GStreamer's threads: a sink that asks for a window the player
  // does not give it by itself gets ours at once (it must happen before
  // the sink draws); the rest goes to the user-interface thread.
  static GstBusSyncReply SyncHandler(GstBus*, GstMessage* msg, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    if (gst_is_video_overlay_prepare_window_handle_message(msg)) {
      GstObject* src = GST_MESSAGE_SRC(msg);
      if (unsigned long long handle = self->window_handle.load()) {
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(src), "force-aspect-ratio")) {
          g_object_set(src, "force-aspect-ratio", FALSE, nullptr);
        }
        gst_video_overlay_handle_events(GST_VIDEO_OVERLAY(src), FALSE);
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(src), static_cast<guintptr>(handle));
        // The sink knows its window's size only now: the picture is scaled
        // to it from the next frame on.
        QMetaObject::invokeMethod(
            self, [self] { self->Restretch(); }, Qt::QueuedConnection);
      }
      gst_message_unref(msg);
      return GST_BUS_DROP;
    }
    switch (GST_MESSAGE_TYPE(msg)) {
      case GST_MESSAGE_ERROR:
      case GST_MESSAGE_EOS:
      case GST_MESSAGE_STATE_CHANGED:
      case GST_MESSAGE_ASYNC_DONE:
      case GST_MESSAGE_DURATION_CHANGED:
        break;
      default:
        gst_message_unref(msg);
        return GST_BUS_DROP;
    }
    if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_STATE_CHANGED &&
        GST_MESSAGE_SRC(msg) != GST_OBJECT(self->pipeline)) {
      gst_message_unref(msg);
      return GST_BUS_DROP;
    }
    unsigned gen = self->generation.load();
    std::shared_ptr<GstMessage> holder(msg, gst_message_unref);
    QMetaObject::invokeMethod(
        self, [self, holder, gen] { self->Handle(holder.get(), gen); }, Qt::QueuedConnection);
    return GST_BUS_DROP;
  }

  void Handle(GstMessage* msg, unsigned gen) {
    if (gen != generation.load() || !pipeline) return;
    switch (GST_MESSAGE_TYPE(msg)) {
      case GST_MESSAGE_ERROR: {
        GError* err = nullptr;
        gst_message_parse_error(msg, &err, nullptr);
        bool not_found = err && err->domain == GST_RESOURCE_ERROR &&
                         (err->code == GST_RESOURCE_ERROR_NOT_FOUND ||
                          err->code == GST_RESOURCE_ERROR_OPEN_READ);
        g_clear_error(&err);
        Fail(not_found ? MediaError::FileNotFound : MediaError::Unplayable);
        break;
      }
      case GST_MESSAGE_EOS:
        if (!loaded) break;
        at_end = true;
        seeking = false;
        last_position = duration;
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        SetState(PlayState::MediaEnded);
        SetState(PlayState::Stopped);
        break;
      case GST_MESSAGE_STATE_CHANGED: {
        GstState old_state, new_state;
        gst_message_parse_state_changed(msg, &old_state, &new_state, nullptr);
        if (loading && new_state >= GST_STATE_PAUSED) OnLoaded();
        break;
      }
      case GST_MESSAGE_ASYNC_DONE:
        seeking = false;
        QueryDuration();
        break;
      case GST_MESSAGE_DURATION_CHANGED:
        QueryDuration();
        break;
      default:
        break;
    }
  }

  void QueryDuration() {
    gint64 d = 0;
    if (pipeline && gst_element_query_duration(pipeline, GST_FORMAT_TIME, &d) && d > 0) {
      duration = static_cast<double>(d) / GST_SECOND;
    }
  }

  void OnLoaded() {
    loading = false;
    loaded = true;
    load_timer.stop();
    QueryDuration();
    gint n_video = 0;
    g_object_get(pipeline, "n-video", &n_video, nullptr);
    has_video = n_video > 0;
    if (pending_position > 0 || rate != 1.0) DoSeek(pending_position);
    pending_position = 0;
    SetState(PlayState::Ready);
    if (auto_start || pending_play) {
      pending_play = false;
      stream_started = true;  // made just now, so nothing has built up
      StartPlaying();
    }
  }

  void Fail(MediaError e) {
    // A broken stream can post several errors; the caller hears of the first.
    if (error != MediaError::None) return;
    loading = loaded = pending_play = false;
    load_timer.stop();
    error = e;
    if (pipeline) gst_element_set_state(pipeline, GST_STATE_NULL);
    SetState(PlayState::Undefined);
    owner->RaiseError(e);
  }

  // PulseAudio holds back the first sound of a stream by as long as the
  // stream has stood unstarted, so a lesson that waited a minute after
  // opening would be heard a minute late (a stream that played once and was
  // paused does not do this). The first play therefore prerolls again from
  // READY, which makes a fresh stream, and seeks back to where the file
  // stood. Prerolling a local file takes a few tens of milliseconds.
  void RefreshStream() {
    stream_started = true;
    double at = seeking ? seek_target : last_position;
    if (gst_element_set_state(pipeline, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE ||
        gst_element_set_state(pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
      return;  // the PLAYING request below reports the failure
    }
    gst_element_get_state(pipeline, nullptr, nullptr, 2 * GST_SECOND);
    // The new stream starts at the sound server's volume, not at the one set
    // on the old stream since the file was opened: it is given ours again.
    ApplyVolume();
    if (at > 0 || rate != 1.0) DoSeek(at);
  }

  void ApplyVolume() {
    if (pipeline) g_object_set(pipeline, "volume", volume / 100.0, nullptr);
  }

  void StartPlaying() {
    if (!stream_started) RefreshStream();
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
      Fail(MediaError::NoOutput);
      return;
    }
    SetState(PlayState::Playing);
  }

  void DoSeek(double seconds) {
    if (duration > 0) seconds = std::min(seconds, duration);
    seek_target = seconds;
    last_position = seconds;
    seek_clock.start();
    seeking = gst_element_seek(
        pipeline, rate, GST_FORMAT_TIME,
        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET,
        static_cast<gint64>(seconds * GST_SECOND), GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
  }

  double QueryPosition() const {
    if (!loaded) return loading ? pending_position : 0.0;
    if (at_end) return duration;
    if (seeking && seek_clock.elapsed() < 1000) return seek_target;
    seeking = false;
    gint64 p = 0;
    if (gst_element_query_position(pipeline, GST_FORMAT_TIME, &p) && p >= 0) {
      last_position = static_cast<double>(p) / GST_SECOND;
    }
    return last_position;
  }

  // The window the video would be drawn into now.
  unsigned long long WindowNow() const {
    return video_widget ? static_cast<unsigned long long>(video_widget->winId())
                        : static_cast<unsigned long long>(given_window);
  }

  // Opening the sound file that is open, unchanged, again (a lesson
  // reloaded to redraw its views) does what an open does, from the start of
  // the file and paused, without taking the pipeline down: making it again
  // reconnects to the sound server and probes the video sinks, which takes
  // seconds on a busy machine while the window waits. A video is opened
  // anew: its sink is bound to its window at the open.
  bool ReopenInPlace(const std::string& new_path) {
    if (!pipeline || !loaded || has_video || error != MediaError::None || new_path.empty() ||
        new_path != path || WindowNow() != window_handle.load())
      return false;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec || time != opened_time) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size != opened_size) return false;
    // Messages of the file as it played are not taken for the new load.
    ++generation;
    load_timer.stop();
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    loaded = pending_play = at_end = false;
    loading = true;
    pending_position = 0;
    SetState(PlayState::Transitioning);
    DoSeek(0);
    // Ready on the next pass of the event loop, as a load is.
    const unsigned gen = generation.load();
    QTimer::singleShot(0, this, [this, gen] {
      if (gen == generation.load() && loading) OnLoaded();
    });
    return true;
  }

  void Open(const std::string& new_path) {
    if (ReopenInPlace(new_path)) return;
    if (pipeline) gst_element_set_state(pipeline, GST_STATE_NULL);
    ++generation;
    load_timer.stop();
    path = new_path;
    loaded = loading = pending_play = at_end = seeking = stream_started = timed_out = false;
    retrying = false;
    pending_position = seek_target = last_position = duration = 0;
    has_video = false;
    error = MediaError::None;
    if (path.empty()) {
      SetState(PlayState::Undefined);
      return;
    }
    SetState(PlayState::Transitioning);
    loading = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      FailLater(MediaError::FileNotFound);
      return;
    }
    opened_time = std::filesystem::last_write_time(path, ec);
    opened_size = ec ? 0 : std::filesystem::file_size(path, ec);
    // A file opened before the event loop runs, while the program makes its
    // windows (the lesson's sound, the read-after device's), is read once
    // the first window is up (its first expose painted), not by threads
    // that take the processors from the window system while it maps the
    // window; until then the player is loading, as it is while the pipeline
    // prerolls. Once the loop runs (a lesson change) the file is read at
    // once, so the new picture is not held back by the rest of the change.
    const bool made = pipeline != nullptr;
    load_timer.start(load_timeout_ms);
    if (QThread::currentThread()->loopLevel() > 0) {
      BeginLoad(made);
      return;
    }
    const unsigned gen = generation.load();
    QTimer::singleShot(0, this, [this, gen, made] {
      if (gen != generation.load() || !loading) return;
      if (!platform::FirstFrameNoted()) StopWaitingForTheWindowLater();
      platform::AfterFirstFrame([self = QPointer<Impl>(this), gen, made] {
        if (self && gen == self->generation.load() && self->loading) self->BeginLoad(made);
      });
    });
  }

  // A run that shows no window (a test without the host) must not leave
  // its files loading: the wait ends a while after the event loop's first
  // pass found a file waiting, window or not.
  static void StopWaitingForTheWindowLater() {
    static bool started = false;
    if (started) return;
    started = true;
    QTimer::singleShot(kFirstWindowWaitMs, QCoreApplication::instance(),
                       [] { platform::NoteFirstFrame(); });
  }

  void BeginLoad(bool made) {
    // GStreamer's start, begun once the first window is up, may still be
    // reading its registry: the file waits for it on later passes of the
    // loop, not holding the loop (the window's first paints) meanwhile.
    if (GstStarting()) {
      const unsigned gen = generation.load();
      QTimer::singleShot(kGstStartPollMs, this, [this, gen, made] {
        if (gen == generation.load() && loading) BeginLoad(made);
      });
      return;
    }
    if (!EnsureGst(nullptr) || !CreatePipeline()) {
      FailLater(MediaError::NoOutput);
      return;
    }
    if (made) NewTempo();
    window_handle = WindowNow();
    GstElement* video_sink = window_handle.load() ? StretchingSink() : nullptr;
    // With our own scaler the player's built-in converter is left out: its
    // scaler keeps the picture's shape with black borders, and it would
    // scale to the window's size before ours, leaving ours nothing to do.
    guint flags = 0;
    g_object_get(pipeline, "flags", &flags, nullptr);
    if (video_sink) {
      flags |= kNativeVideo;
    } else {
      flags &= ~kNativeVideo;
    }
    g_object_set(pipeline, "flags", flags, nullptr);
    if (!video_sink && window_handle.load()) {
      video_sink = gst_element_factory_make(SystemVideoSink(), nullptr);
    } else if (!video_sink) {
      // Without a window the pictures are dropped, but at the pace of the
      // clock: a sink that takes them as fast as they decode runs the video
      // ahead of its sound, and the position with it.
      video_sink = gst_element_factory_make("fakesink", nullptr);
      if (video_sink) g_object_set(video_sink, "sync", TRUE, nullptr);
    }
    if (video_sink) g_object_set(pipeline, "video-sink", video_sink, nullptr);
    BindOverlay();
    GError* err = nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), &err);
    g_clear_error(&err);
    if (!uri) {
      FailLater(MediaError::FileNotFound);
      return;
    }
    g_object_set(pipeline, "uri", uri, "volume", volume / 100.0, nullptr);
    g_free(uri);
    if (gst_element_set_state(pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
      FailLater(MediaError::Unplayable);
    }
  }

  // A file whose last open timed out is opened again.
  void RetryAfterTimeout() {
    if (!timed_out) return;
    const std::string again = path;
    Open(again);
  }

  // The picture is stretched to the whole video area, whatever its shape:
  // a scaler without borders ahead of the system's sink, which asks for the
  // window's size where the sink cannot scale by itself (a plain X server).
  GstElement* StretchingSink() {
    GError* err = nullptr;
    const std::string description =
        std::string("videoconvert ! videoscale name=es_stretch add-borders=false ! ") +
        SystemVideoSink();
    GstElement* bin = gst_parse_bin_from_description(description.c_str(), TRUE, &err);
    g_clear_error(&err);
    return bin;
  }

  // After the video area changed its size the scaler asks the sink again
  // for the size to draw at.
  void Restretch() {
    if (!pipeline) return;
    GstElement* sink = nullptr;
    g_object_get(pipeline, "video-sink", &sink, nullptr);
    if (!sink) return;
    if (GST_IS_BIN(sink)) {
      if (GstElement* scale = gst_bin_get_by_name(GST_BIN(sink), "es_stretch")) {
        if (GstPad* pad = gst_element_get_static_pad(scale, "src")) {
          gst_pad_send_event(pad, gst_event_new_reconfigure());
          gst_object_unref(pad);
        }
        gst_object_unref(scale);
      }
    }
    gst_object_unref(sink);
  }

  // A picture standing still (paused, stopped, not started) is a frame
  // scaled for the old size: the sink cannot scale it again, so the frame
  // is decoded once more, at the new size, by seeking to where the player
  // stands. Playing media gets its next frame at the new size anyway. Media
  // played to its end stands on its last picture, decoded again from just
  // before the end; the player stays at its end (its position and state
  // say so, and playing starts from the beginning).
  void RedrawStill() {
    if (!pipeline || !loaded || !has_video || state == PlayState::Playing) return;
    if (at_end) {
      DoSeek(std::max(0.0, duration - kLastPictureSeconds));
      return;
    }
    DoSeek(QueryPosition());
  }

  // After a burst of resizes, once our requests have reached the X server:
  // the sink reads its window's size only when told to draw again (it
  // does not follow the window's own events), and reading it on its own
  // connection at once could still find the old size.
  void AfterResize() {
    Expose();
    Restretch();
    RedrawStill();
  }

  // Reports a failure of Open from the event loop, as a failure found while
  // loading would be, so callers see the same order of events either way.
  void FailLater(MediaError e) {
    unsigned gen = generation.load();
    QTimer::singleShot(0, this, [this, gen, e] {
      if (gen == generation.load() && loading) Fail(e);
    });
  }

  void RebindWindow() {
    if (!video_widget) return;
    UseWindow(static_cast<unsigned long long>(video_widget->winId()));
    WatchNativeWindow();
  }

  // The widget's native window is watched too: it is shown again and sized
  // without the widget hearing of it (its window hidden and shown by the
  // program, or sized directly by the host), and the window system clears
  // a window that comes into view to black.
  void WatchNativeWindow() {
    QWindow* now = video_widget ? video_widget->windowHandle() : nullptr;
    if (now == native_window) return;
    if (native_window) native_window->removeEventFilter(this);
    native_window = now;
    if (now) now->installEventFilter(this);
  }

  // The sink draws again at once, and after a short while (once our
  // requests have reached the X server) once more, with a picture standing
  // still decoded anew at the window's size: the sink's redraw of its last
  // frame keeps that frame's size, and for a window still being mapped it
  // comes too early and is lost.
  void RedrawSoon() {
    Expose();
    Restretch();
    redraws_after_resize = 0;
    redraw_timer.start(40);
  }

  // The video goes to another window from the next frame on.
  void UseWindow(unsigned long long handle) {
    if (handle == 0 || handle == window_handle.load()) return;
    window_handle = handle;
    if (Overlay()) {
      BindOverlay();
      // The new window has a size of its own: the picture is scaled to it,
      // as after a resize (the floating video window and the video mode's
      // picture differ).
      RedrawSoon();
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != nullptr && watched == native_window) {
      const bool shown =
          event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed();
      if (shown || event->type() == QEvent::Resize) RedrawSoon();
      return false;
    }
    if (watched != video_widget) return false;
    switch (event->type()) {
      case QEvent::MouseMove:
        PointerMoved(*static_cast<QMouseEvent*>(event));
        break;
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        PointerEvent p = ToPointer(e, ButtonOf(e->button()));
        // The release that ends a double click is no click of its own
        // (down, up, click, double click, up): it would undo what the
        // double click did.
        const bool click = !double_clicked;
        double_clicked = false;
        if (owner->OnMouseUp) owner->OnMouseUp(p);
        if (click && owner->OnClick) owner->OnClick(p);
        break;
      }
      case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        double_clicked = true;
        if (owner->OnDoubleClick) owner->OnDoubleClick(ToPointer(e, ButtonOf(e->button())));
        break;
      }
      case QEvent::Resize:
        RedrawSoon();
        break;
      case QEvent::Show:
        Expose();
        Restretch();
        WatchNativeWindow();
        break;
      case QEvent::WinIdChange:
        // The widget's native window was made again (its window changed its
        // flags or parent): the sink draws into the new one.
        RebindWindow();
        break;
      default:
        break;
    }
    return false;
  }
};

GstMediaPlayer::GstMediaPlayer() : impl_(std::make_unique<Impl>(this)) {}
GstMediaPlayer::~GstMediaPlayer() = default;

void GstMediaPlayer::SetVideoWidget(QWidget* widget) {
  if (impl_->video_widget) impl_->video_widget->removeEventFilter(impl_.get());
  impl_->video_widget = widget;
  if (widget) {
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->installEventFilter(impl_.get());
  }
  impl_->WatchNativeWindow();
}

void GstMediaPlayer::SetLoadTimeout(int ms) { impl_->load_timeout_ms = ms; }
void GstMediaPlayer::Open(const std::string& path) { impl_->Open(path); }
const std::string& GstMediaPlayer::Path() const { return impl_->path; }

void GstMediaPlayer::Play() {
  Impl& d = *impl_;
  d.RetryAfterTimeout();
  if (d.loading) {
    d.pending_play = true;
    return;
  }
  if (!d.loaded || d.state == PlayState::Playing) return;
  if (d.at_end) {
    d.at_end = false;
    d.DoSeek(0);
  }
  d.StartPlaying();
}

void GstMediaPlayer::Pause() {
  Impl& d = *impl_;
  d.pending_play = false;
  if (d.state != PlayState::Playing) return;
  d.last_position = d.QueryPosition();
  gst_element_set_state(d.pipeline, GST_STATE_PAUSED);
  d.SetState(PlayState::Paused);
}

void GstMediaPlayer::Stop() {
  Impl& d = *impl_;
  d.pending_play = false;
  if (!d.loaded) return;
  gst_element_set_state(d.pipeline, GST_STATE_PAUSED);
  d.at_end = false;
  d.DoSeek(0);
  d.SetState(PlayState::Stopped);
}

double GstMediaPlayer::Position() const { return impl_->QueryPosition(); }

void GstMediaPlayer::SetPosition(double seconds) {
  Impl& d = *impl_;
  if (!(seconds >= 0)) seconds = 0;
  d.RetryAfterTimeout();
  if (!d.loaded) {
    if (d.loading) d.pending_position = seconds;
    return;
  }
  d.at_end = false;
  d.DoSeek(seconds);
}

double GstMediaPlayer::Duration() const { return impl_->loaded ? impl_->duration : 0.0; }
double GstMediaPlayer::Rate() const { return impl_->rate; }

void GstMediaPlayer::SetRate(double rate) {
  Impl& d = *impl_;
  if (!(rate > 0) || rate == d.rate) return;
  double here = d.QueryPosition();
  d.rate = rate;
  if (d.loaded && !d.at_end) d.DoSeek(here);
}

int GstMediaPlayer::Volume() const { return impl_->volume; }

void GstMediaPlayer::SetVolume(int volume) {
  impl_->volume = ClampVolume(volume);
  impl_->ApplyVolume();
}

bool GstMediaPlayer::AutoStart() const { return impl_->auto_start; }
void GstMediaPlayer::SetAutoStart(bool on) { impl_->auto_start = on; }
void GstMediaPlayer::SetVideoWindow(std::uintptr_t native_window) {
  Impl& d = *impl_;
  // The window of one of our own widgets: the widget itself is taken, so
  // that its pointer events reach the player and a new native window of it
  // is followed.
  QWidget* widget = native_window ? QWidget::find(static_cast<WId>(native_window)) : nullptr;
  if (widget != nullptr) {
    d.given_window = 0;
    if (widget != d.video_widget) SetVideoWidget(widget);
    d.RebindWindow();
    return;
  }
  if (d.video_widget) SetVideoWidget(nullptr);
  d.given_window = native_window;
  if (d.pipeline) d.UseWindow(static_cast<unsigned long long>(native_window));
}

bool GstMediaPlayer::FullScreen() const { return impl_->full_screen; }

void GstMediaPlayer::SetFullScreen(bool on) {
  Impl& d = *impl_;
  if (on == d.full_screen) return;
  d.full_screen = on;
  QWidget* w = d.video_widget;
  if (!w) return;
  // The video area itself leaves its window for the whole screen and comes
  // back; its native window changes, so the sink gets the new one.
  if (on) {
    w->setWindowFlag(Qt::Window, true);
    w->showFullScreen();
  } else {
    w->setWindowFlag(Qt::Window, false);
    w->showNormal();
    w->show();
  }
  d.RebindWindow();
}

PlayState GstMediaPlayer::State() const { return impl_->state; }
MediaError GstMediaPlayer::Error() const { return impl_->error; }
bool GstMediaPlayer::HasVideo() const { return impl_->loaded && impl_->has_video; }

}  // namespace platform
