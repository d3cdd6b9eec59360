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

// How often the driver looks whether a state change or a seek is over (its
// end is also reported on the bus), and after how long one whose end never
// comes counts as over.
constexpr int kStepPollMs = 5;
constexpr int kStepGiveUpMs = 2000;
// A stream made this recently has held nothing back worth a fresh one.
constexpr int kFreshStreamMs = 250;
// The start of a play is looked at this often; it has started once the
// position moved this far (further than the sink's buffer, which a sound
// server that takes nothing takes at once), and is tried again from a
// fresh stream when it has not within the second.
constexpr int kStartWatchMs = 20;
constexpr double kStartedSeconds = 0.1;
constexpr int kStartGiveUpMs = 1000;

// The sound sink tells that the sound server dropped what it wrote (an
// overflow: its writes landed beyond the server's buffer) only in its log,
// as a warning of its category "pulse". The players' sinks are watched
// there; the warnings that only this watch asked for are not printed.
namespace {
class SinkWatch {
 public:
  // From the user-interface thread, once the sink is made (its plugin,
  // and so its log category, is loaded then).
  static void Watch(GstElement* sink, GstMediaPlayer::Impl* player) {
    Start();
    std::lock_guard<std::mutex> lock(mutex_);
    watched_.emplace_back(G_OBJECT(sink), player);
  }
  static void Forget(GstMediaPlayer::Impl* player) {
    std::lock_guard<std::mutex> lock(mutex_);
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [player](const auto& w) { return w.second == player; }),
                   watched_.end());
  }

 private:
  static void Start() {
    if (started_) return;
    started_ = true;
    GSList* all = gst_debug_get_all_categories();
    for (GSList* l = all; l != nullptr; l = l->next) {
      auto* c = static_cast<GstDebugCategory*>(l->data);
      if (std::string_view(gst_debug_category_get_name(c)) == "pulse") pulse_ = c;
    }
    g_slist_free(all);
    if (pulse_ == nullptr) return;  // GStreamer without its log
    asked_ = gst_debug_category_get_threshold(pulse_);
    if (asked_ < GST_LEVEL_WARNING) {
      gst_debug_category_set_threshold(pulse_, GST_LEVEL_WARNING);
      // The default printer goes through us, which leave out the sink's
      // warnings nobody asked for. (A log written to a file keeps its own
      // printer, and them.)
      if (std::getenv("GST_DEBUG_FILE") == nullptr) {
        gst_debug_remove_log_function(gst_debug_log_default);
        printing_ = true;
      }
    }
    gst_debug_add_log_function(&SinkWatch::Log, nullptr, nullptr);
  }

  // Runs on whatever thread logs, the sound server's thread for the sink.
  static void Log(GstDebugCategory* category, GstDebugLevel level, const gchar* file,
                  const gchar* function, gint line, GObject* object, GstDebugMessage* message,
                  gpointer) {
    const bool sink = category == pulse_;
    if (sink && level == GST_LEVEL_WARNING && object != nullptr) {
      const gchar* text = gst_debug_message_get(message);
      if (text != nullptr && std::string_view(text) == "Got overflow") Tell(object);
    }
    if (printing_ && !(sink && level > asked_))
      gst_debug_log_default(category, level, file, function, line, object, message, nullptr);
  }

  static void Tell(GObject* sink);

  static inline std::mutex mutex_;
  static inline std::vector<std::pair<GObject*, GstMediaPlayer::Impl*>> watched_;
  static inline bool started_ = false;
  static inline GstDebugCategory* pulse_ = nullptr;
  static inline GstDebugLevel asked_ = GST_LEVEL_NONE;
  static inline bool printing_ = false;
};
}  // namespace

struct GstMediaPlayer::Impl : QObject {
  explicit Impl(GstMediaPlayer* o) : owner(o) {
    load_timer.setSingleShot(true);
    QObject::connect(&load_timer, &QTimer::timeout, this, [this] {
      if (!loading) return;
      const bool wanted = want_playing;
      const std::optional<double> at = want_position;
      const bool retried = retrying;
      Fail(MediaError::Unplayable);
      timed_out = true;
      // A play asked for meanwhile gets one more open of the file.
      if (wanted && !retried) {
        RetryAfterTimeout();
        retrying = true;
        want_playing = true;
        want_position = at;
      }
    });
    drive_timer.setSingleShot(true);
    QObject::connect(&drive_timer, &QTimer::timeout, this, [this] { Drive(); });
    QObject::connect(&start_watch, &QTimer::timeout, this, [this] { WatchTick(); });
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
    SinkWatch::Forget(this);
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
  bool at_end = false;
  // The last open gave up waiting for the file to get ready. On a busy
  // machine a first open can wait seconds for the decoders to load from
  // disk, so the next position or play request opens the file once more
  // instead of leaving the lesson silent.
  bool timed_out = false;
  bool retrying = false;  // this open is the one more after a timeout

  // What the caller asked for. Play, Pause, Stop and SetPosition only note
  // it and return; Drive brings the pipeline there one step at a time, on
  // the next pass of the event loop, so calls made in one pass (a play
  // paused at once, as a park at the sentence's start is) come to the
  // pipeline as their sum: the park seeks and stays paused.
  bool want_playing = false;
  std::optional<double> want_position;  // not sought yet
  // The pipeline's side.
  bool gst_playing = false;  // set to PLAYING since the last pause
  // A state change or a seek is being carried out: the next step waits
  // for its end (a flush while a pause is still being carried out leaves
  // the sound sink out of step with the sound server).
  bool step_in_flight = false;
  QElapsedTimer step_clock;
  std::optional<double> sought;  // the position of the seek in flight
  bool making_stream = false;    // the step in flight makes a fresh stream
  QTimer drive_timer;
  // The sound server's stream of the last preroll from READY has played:
  // its position moved while the pipeline was PLAYING. The sink writes
  // each sample at a place of the server's stream reckoned from its clock,
  // and the clock of a stream that never played runs on while it stands:
  // played at last, its sound lands as far ahead of what the server plays
  // as it stood (silence meanwhile, and the position at its start), and
  // beyond the server's buffer every write is dropped for good. So a stream
  // counts as started only once it has played, and a start on one that has
  // not (a play paused before its first sound) makes a fresh stream first.
  bool stream_played = false;
  QElapsedTimer stream_made;  // when the stream of the last preroll from READY was made
  bool fresh_stream = false;  // make a fresh stream before anything else
  bool volume_again = false;  // the fresh stream is to be given our volume
  bool reopening = false;     // an open in place, ready once the driver is at rest
  // The start of a play is watched: a position that does not move within
  // a second, or a sink that reports that the server dropped its sound,
  // gets the play once more from a fresh stream; when that does not start
  // either, the caller hears of it (MediaError::NoSound).
  QTimer start_watch;
  QElapsedTimer start_clock;
  double start_at = 0;
  int start_retries = 0;
  std::atomic<bool> overflow_told{false};  // an overflow is on its way to OnSinkOverflow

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
      SinkWatch::Watch(sink, this);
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
        want_playing = false;
        want_position.reset();
        last_position = duration;
        SetState(PlayState::MediaEnded);
        SetState(PlayState::Stopped);
        Schedule(0);
        break;
      case GST_MESSAGE_STATE_CHANGED: {
        GstState old_state, new_state;
        gst_message_parse_state_changed(msg, &old_state, &new_state, nullptr);
        if (loading && !reopening && new_state >= GST_STATE_PAUSED) OnLoaded();
        if (step_in_flight) Schedule(0);
        break;
      }
      case GST_MESSAGE_ASYNC_DONE:
        QueryDuration();
        Schedule(0);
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

  // `made`: the preroll that ends the load made the stream (an open in
  // place keeps the one there was).
  void OnLoaded(bool made = true) {
    loading = false;
    loaded = true;
    load_timer.stop();
    QueryDuration();
    gint n_video = 0;
    g_object_get(pipeline, "n-video", &n_video, nullptr);
    has_video = n_video > 0;
    step_in_flight = false;
    if (made) {
      stream_played = false;
      stream_made.restart();
    }
    // Another rate than 1 is the rate of a seek.
    if (!want_position && rate != 1.0) want_position = 0.0;
    SetState(PlayState::Ready);
    if (auto_start || want_playing) {
      want_playing = true;
      start_retries = 0;
      SetState(PlayState::Playing);
    }
    Schedule(0);
  }

  void Fail(MediaError e) {
    // A broken stream can post several errors; the caller hears of the first.
    if (error != MediaError::None) return;
    loading = loaded = reopening = false;
    ForgetWishes();
    load_timer.stop();
    error = e;
    if (pipeline) gst_element_set_state(pipeline, GST_STATE_NULL);
    SetState(PlayState::Undefined);
    owner->RaiseError(e);
  }

  void ApplyVolume() {
    if (pipeline) g_object_set(pipeline, "volume", volume / 100.0, nullptr);
  }

  // Nothing asked for is left to do (an open, a failure).
  void ForgetWishes() {
    want_playing = gst_playing = step_in_flight = making_stream = false;
    fresh_stream = volume_again = false;
    want_position.reset();
    sought.reset();
    drive_timer.stop();
    start_watch.stop();
    start_retries = 0;
  }

  void Schedule(int ms) {
    if (drive_timer.isActive() && drive_timer.remainingTime() <= ms) return;
    drive_timer.start(ms);
  }

  // Whether the step in flight is over: the pipeline carries out no state
  // change any more (a seek is one: the sinks preroll again). A step whose
  // end never comes is given up after a while.
  bool StepOver() {
    if (!step_in_flight) return true;
    GstState now = GST_STATE_VOID_PENDING, pending = GST_STATE_VOID_PENDING;
    if (gst_element_get_state(pipeline, &now, &pending, 0) == GST_STATE_CHANGE_ASYNC &&
        step_clock.elapsed() < kStepGiveUpMs)
      return false;
    step_in_flight = false;
    sought.reset();
    if (making_stream) {
      making_stream = false;
      stream_made.restart();
    }
    return true;
  }

  void BeginStep(bool async) {
    step_in_flight = async;
    step_clock.restart();
  }

  // Brings the pipeline one step nearer to what the caller asked for, and
  // comes back once that step is over: a fresh stream first when one is
  // due, then the pause, then the seek, then the play.
  void Drive() {
    if (!pipeline || !(loaded || reopening)) return;
    if (!StepOver()) {
      Schedule(kStepPollMs);
      return;
    }
    if (volume_again) {
      volume_again = false;
      ApplyVolume();
    }
    if (fresh_stream) {
      MakeFreshStream();
      return;
    }
    const bool play = loaded && want_playing;
    if (gst_playing && (!play || want_position)) {
      // Pauses and seeks are made one after the other, each from a
      // pipeline at rest.
      gst_playing = false;
      start_watch.stop();
      const GstStateChangeReturn r = gst_element_set_state(pipeline, GST_STATE_PAUSED);
      BeginStep(r == GST_STATE_CHANGE_ASYNC);
      Schedule(step_in_flight ? kStepPollMs : 0);
      return;
    }
    if (want_position) {
      DoSeek(*want_position);
      want_position.reset();
      Schedule(step_in_flight ? kStepPollMs : 0);
      return;
    }
    if (play && !gst_playing) {
      if (!stream_played && !(stream_made.isValid() && stream_made.elapsed() < kFreshStreamMs)) {
        MakeFreshStream();
        return;
      }
      if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        Fail(MediaError::NoOutput);
        return;
      }
      gst_playing = true;
      BeginStep(false);
      WatchStart();
      return;
    }
    if (reopening) {
      reopening = false;
      OnLoaded(false);
    }
  }

  // A fresh stream of the sound server: the pipeline prerolls again from
  // READY (a few tens of milliseconds for a local file), then goes back to
  // where the file stood.
  void MakeFreshStream() {
    fresh_stream = false;
    const double at = want_position ? *want_position : RawPosition();
    gst_playing = false;
    start_watch.stop();
    GstStateChangeReturn r = gst_element_set_state(pipeline, GST_STATE_READY);
    if (r != GST_STATE_CHANGE_FAILURE) r = gst_element_set_state(pipeline, GST_STATE_PAUSED);
    if (r == GST_STATE_CHANGE_FAILURE) {
      Fail(MediaError::NoOutput);
      return;
    }
    stream_played = false;
    making_stream = true;
    // The new stream starts at the sound server's volume, not at the one
    // set on the old stream: it is given ours again.
    volume_again = true;
    if (at > 0 || rate != 1.0) {
      want_position = at;
    } else {
      want_position.reset();
    }
    BeginStep(true);
    Schedule(kStepPollMs);
  }

  void WatchStart() {
    start_at = RawPosition();
    start_clock.restart();
    start_watch.start(kStartWatchMs);
  }

  void WatchTick() {
    if (!loaded || !gst_playing || !want_playing) {
      start_watch.stop();
      return;
    }
    if (RawPosition() > start_at + kStartedSeconds) {
      stream_played = true;
      start_retries = 0;
      start_watch.stop();
      return;
    }
    if (start_clock.elapsed() >= kStartGiveUpMs) PlayAgainFromAFreshStream();
  }

  // The sink told that the sound server dropped what it wrote: the stream
  // is out of step with the server.
  void OnSinkOverflow() {
    overflow_told = false;
    if (!loaded) return;
    if (!gst_playing) {
      stream_played = false;
      return;
    }
    PlayAgainFromAFreshStream();
  }

  // Once more from a fresh stream, where the file stands; a play that did
  // not start that way either is over, and the caller hears why.
  void PlayAgainFromAFreshStream() {
    start_watch.stop();
    if (start_retries >= 1) {
      start_retries = 0;
      want_playing = false;
      fresh_stream = true;
      last_position = RawPosition();
      SetState(PlayState::Paused);
      Schedule(0);
      owner->RaiseError(MediaError::NoSound);
      return;
    }
    ++start_retries;
    if (!want_position) want_position = RawPosition();
    fresh_stream = true;
    Schedule(0);
  }

  void DoSeek(double seconds) {
    if (duration > 0) seconds = std::min(seconds, duration);
    last_position = seconds;
    const bool done = gst_element_seek(
        pipeline, rate, GST_FORMAT_TIME,
        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET,
        static_cast<gint64>(seconds * GST_SECOND), GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
    BeginStep(done);
    if (done) sought = seconds;
  }

  // Where the pipeline stands (the last position known while it cannot
  // say).
  double RawPosition() const {
    gint64 p = 0;
    if (pipeline && gst_element_query_position(pipeline, GST_FORMAT_TIME, &p) && p >= 0) {
      last_position = static_cast<double>(p) / GST_SECOND;
    }
    return last_position;
  }

  // The position the caller sees: a position asked for counts from the
  // call on, and a seek's target while it is carried out.
  double QueryPosition() const {
    if (!loaded) return loading ? want_position.value_or(0.0) : 0.0;
    if (at_end) return duration;
    if (want_position) return *want_position;
    if (sought && step_clock.elapsed() < kStepGiveUpMs) return *sought;
    return RawPosition();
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
    loaded = at_end = false;
    loading = reopening = true;
    want_playing = false;
    want_position = 0.0;
    start_watch.stop();
    start_retries = 0;
    SetState(PlayState::Transitioning);
    // Paused at the start, then ready, as a load is.
    Schedule(0);
    return true;
  }

  void Open(const std::string& new_path) {
    if (ReopenInPlace(new_path)) return;
    if (pipeline) gst_element_set_state(pipeline, GST_STATE_NULL);
    ++generation;
    load_timer.stop();
    path = new_path;
    loaded = loading = reopening = at_end = timed_out = retrying = stream_played = false;
    ForgetWishes();
    stream_made.invalidate();
    last_position = duration = 0;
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
    want_position = at_end ? std::max(0.0, duration - kLastPictureSeconds) : QueryPosition();
    Schedule(0);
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

namespace {
void SinkWatch::Tell(GObject* sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [watched, player] : watched_) {
    if (watched != sink || player->overflow_told.exchange(true)) continue;
    QMetaObject::invokeMethod(
        player, [player] { player->OnSinkOverflow(); }, Qt::QueuedConnection);
  }
}
}  // namespace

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
    d.want_playing = true;
    return;
  }
  if (!d.loaded || d.state == PlayState::Playing) return;
  if (d.at_end) {
    d.at_end = false;
    d.want_position = 0.0;
  }
  d.want_playing = true;
  d.start_retries = 0;
  d.SetState(PlayState::Playing);
  d.Schedule(0);
}

void GstMediaPlayer::Pause() {
  Impl& d = *impl_;
  d.want_playing = false;
  if (d.state != PlayState::Playing) return;
  d.last_position = d.QueryPosition();
  d.SetState(PlayState::Paused);
  d.Schedule(0);
}

void GstMediaPlayer::Stop() {
  Impl& d = *impl_;
  d.want_playing = false;
  if (!d.loaded) return;
  d.at_end = false;
  d.want_position = 0.0;
  d.SetState(PlayState::Stopped);
  d.Schedule(0);
}

double GstMediaPlayer::Position() const { return impl_->QueryPosition(); }

void GstMediaPlayer::SetPosition(double seconds) {
  Impl& d = *impl_;
  if (!(seconds >= 0)) seconds = 0;
  d.RetryAfterTimeout();
  if (!d.loaded) {
    if (d.loading) d.want_position = seconds;
    return;
  }
  d.at_end = false;
  d.want_position = seconds;
  d.Schedule(0);
}

double GstMediaPlayer::Duration() const { return impl_->loaded ? impl_->duration : 0.0; }
double GstMediaPlayer::Rate() const { return impl_->rate; }

void GstMediaPlayer::SetRate(double rate) {
  Impl& d = *impl_;
  if (!(rate > 0) || rate == d.rate) return;
  double here = d.QueryPosition();
  d.rate = rate;
  if (d.loaded && !d.at_end) {
    d.want_position = here;
    d.Schedule(0);
  }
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
