/*
 * Turns texts into sound in two stages. Speak queues an item in the voice and submits a job to the
 * process-wide engine, whose worker thread synthesises the jobs of all voices in the order
 * submitted. The samples return to the user-interface thread through a queued call and find their
 * item by its id. PlayFront then plays the front item once it is ready and the output is idle, and
 * the output's finish handler removes it and moves on. The engine's mutex guards its job list and
 * start-up results; a voice's queue and settings have no lock.
 */
#include "platform/speech/espeak_voice.h"

#include <espeak-ng/speak_lib.h>

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/pcm/pcm_output.h"

namespace platform {

namespace {

// The one espeak-ng engine of the process. espeak-ng keeps global state, so
// every call to it runs on this worker thread, one synthesis at a time.
class Engine {
 public:
  struct Job {
    std::string text;
    std::string voice;
    int words_per_minute = 175;
    std::function<void(std::vector<short>, bool ok)> done;  // called on the worker thread
  };

  static Engine& Get() {
    static Engine engine;
    return engine;
  }

  // Sample rate of the synthesised audio, 0 when espeak-ng could not start.
  int SampleRate() {
    // Blocks until the worker has finished starting espeak-ng, so the first voice constructed may
    // wait here. Afterwards rate_ and voices_ no longer change, which is why they are read without
    // the lock.
    Wait();
    return rate_;
  }
  std::vector<VoiceInfo> AllVoices() {
    Wait();
    return voices_;
  }

  // Starts the engine without waiting for it and reads the given voices'
  // data on the worker thread: choosing a voice the first time reads its
  // phoneme tables and dictionary from disk, and the first synthesis builds
  // tables of its own. A word of each is synthesised and dropped.
  void Prepare(const std::vector<std::pair<std::string, std::string>>& voices_and_words) {
    for (const auto& [voice, word] : voices_and_words) {
      // The pair holds the voice first, while Job begins with the text, hence the swapped order.
      // These jobs share the ordinary queue, so a text spoken meanwhile is synthesised after them.
      Submit({word, voice, 175, [](std::vector<short>, bool) {}});
    }
  }

  void Submit(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

  ~Engine() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, so that the worker cannot miss it between testing its condition and
      // going to sleep. A synthesis under way is finished before the join returns; jobs still
      // waiting are dropped without their done call.
      quit_ = true;
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  Engine() : thread_([this] { Run(); }) {}

  void Wait() {
    std::unique_lock lock(mutex_);
    started_cv_.wait(lock, [this] { return started_; });
  }

  // Called by espeak-ng with one piece of audio after another during espeak_Synth. The user data
  // is the vector passed to that call, and the pieces are appended to it. Returning 0 lets the
  // synthesis go on.
  static int OnSamples(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events && events->user_data) {
      auto* out = static_cast<std::vector<short>*>(events->user_data);
      out->insert(out->end(), wav, wav + count);
    }
    return 0;
  }

  void Run() {
    // In synchronous mode espeak_Synth returns only after the last callback, so the loop below can
    // collect into a local vector. The result is the sample rate, or negative on failure; the
    // thread then keeps running and answers each job with ok false.
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    std::vector<VoiceInfo> voices;
    if (rate > 0) {
      espeak_SetSynthCallback(&Engine::OnSamples);
      for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
        const char* langs = (*v)->languages;
        // Each entry of the languages field starts with a priority byte, followed by the code; the
        // byte is skipped and only the first entry is kept.
        std::string lang = langs && langs[0] ? std::string(langs + 1) : std::string();
        std::string description = (*v)->name ? (*v)->name : "";
        std::replace(description.begin(), description.end(), '_', ' ');
        // The identifier serves as the name because espeak_SetVoiceByName receives it later and
        // the preferred voices are matched against it.
        voices.push_back({(*v)->identifier ? (*v)->identifier : "", description, lang});
      }
    }
    {
      std::lock_guard lock(mutex_);
      rate_ = rate > 0 ? rate : 0;
      voices_ = std::move(voices);
      started_ = true;
      started_cv_.notify_all();
    }
    for (;;) {
      Job job;
      {
        // The lock covers only taking the job, so Submit does not have to wait for a synthesis to
        // end.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      std::vector<short> samples;
      bool ok = rate_ > 0 && espeak_SetVoiceByName(job.voice.c_str()) == EE_OK;
      if (ok) {
        espeak_SetParameter(espeakRATE, job.words_per_minute, 0);
        ok = espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0,
                          espeakCHARS_UTF8, nullptr, &samples) == EE_OK;
      }
      // Called after a failure too: the item must become ready, or it would hold up the texts
      // behind it.
      job.done(std::move(samples), ok);
    }
    if (rate_ > 0) espeak_Terminate();
  }

  std::mutex mutex_;
  std::condition_variable wake_, started_cv_;
  std::deque<Job> jobs_;
  bool quit_ = false;
  bool started_ = false;
  int rate_ = 0;
  std::vector<VoiceInfo> voices_;
  // Declared last, so that the mutex, conditions and flags exist before Run starts using them.
  std::thread thread_;
};

bool HasLanguage(const VoiceInfo& v, const std::vector<std::string>& languages) {
  for (const auto& l : languages) {
    // The hyphen keeps the match to whole codes: "en" accepts "en" and "en-gb" but not "enm".
    if (v.language == l || v.language.rfind(l + "-", 0) == 0) return true;
  }
  return false;
}

}  // namespace

// A QObject so that a QPointer can tell a returning synthesis whether the voice still exists.
struct EspeakVoice::Impl : QObject {
  std::vector<VoiceInfo> voices;
  int index = -1;
  int rate = 0;
  int volume = 100;
  SpeechError error = SpeechError::None;
  // Texts not yet heard, in order; the front one is being synthesised or played.
  struct Item {
    std::string text;
    bool ready = false;
    std::vector<short> samples;
    unsigned long long id = 0;
  };
  std::deque<Item> queue;
  unsigned long long next_id = 1;
  bool paused = false;
  PcmOutput output;

  // Voice and speed are fixed here, so later changes affect only texts spoken afterwards. Rate 5
  // gives 303 words a minute; rate 10 would give 525 and is cut to 450, rate -10 would give 58 and
  // is raised to 80.
  void Synthesize(Item& item) {
    int wpm = static_cast<int>(std::lround(175.0 * SpeechRateFactor(rate)));
    wpm = std::clamp(wpm, 80, 450);
    QPointer<QObject> self(this);
    unsigned long long id = item.id;
    Engine::Get().Submit({item.text, voices[static_cast<std::size_t>(index)].name, wpm,
                          [self, id](std::vector<short> samples, bool ok) {
                            // Back to the user-interface thread; a voice deleted
                            // meanwhile is skipped there.
                            QMetaObject::invokeMethod(
                                QCoreApplication::instance(),
                                [self, id, samples = std::move(samples), ok]() mutable {
                                  if (auto* impl = static_cast<Impl*>(self.data())) {
                                    impl->OnSynthesized(id, std::move(samples), ok);
                                  }
                                },
                                Qt::QueuedConnection);
                          }});
  }

  void OnSynthesized(unsigned long long id, std::vector<short> samples, bool ok) {
    for (auto& item : queue) {
      if (item.id != id) continue;
      item.ready = true;
      item.samples = std::move(samples);
      if (!ok) error = SpeechError::SynthesisFailed;
      break;
    }
    // Runs even when no item had the id, as after a Stop; the late samples are then simply
    // dropped.
    PlayFront();
  }

  void PlayFront() {
    // A front item that is not ready ends the loop, which keeps the texts in order. The loop
    // repeats only to pass over items without samples.
    while (!queue.empty() && queue.front().ready && !output.Active()) {
      Item& front = queue.front();
      if (front.samples.empty()) {
        queue.pop_front();  // nothing to hear (an empty text, a failed synthesis)
        continue;
      }
      QByteArray pcm(reinterpret_cast<const char*>(front.samples.data()),
                     static_cast<qsizetype>(front.samples.size() * sizeof(short)));
      output.SetVolume(volume / 100.0);
      if (!output.Start(std::move(pcm), Engine::Get().SampleRate(), 1, 16)) {
        error = SpeechError::NoOutput;
        queue.clear();
        return;
      }
      // A text that becomes ready during a pause is started and held at once, so Resume only has
      // to let the output run.
      if (paused) output.Pause();
      return;
    }
  }

  void OnPlayed() {
    if (!queue.empty()) queue.pop_front();
    PlayFront();
  }
};

EspeakVoice::EspeakVoice(const std::vector<std::string>& languages,
                         const std::vector<std::string>& preferred)
    : impl_(std::make_shared<Impl>()) {
  Impl& d = *impl_;
  d.output.OnFinished = [&d] { d.OnPlayed(); };
  if (Engine::Get().SampleRate() == 0) {
    d.error = SpeechError::NoEngine;
    return;
  }
  std::vector<VoiceInfo> matching;
  for (const auto& v : Engine::Get().AllVoices()) {
    if (HasLanguage(v, languages)) matching.push_back(v);
  }
  // The preferred voices first, in the order given, then the others as
  // espeak-ng lists them.
  for (const auto& name : preferred) {
    // A preferred voice is moved out of the matching ones, so it is not listed twice; one that is
    // not installed is passed over.
    auto it = std::find_if(matching.begin(), matching.end(),
                           [&](const VoiceInfo& v) { return v.name == name; });
    if (it != matching.end()) {
      d.voices.push_back(*it);
      matching.erase(it);
    }
  }
  d.voices.insert(d.voices.end(), matching.begin(), matching.end());
  if (d.voices.empty()) {
    d.error = SpeechError::NoVoice;
  } else {
    d.index = 0;
  }
}

// The handler holds a bare reference to the Impl, so it is taken off before the Impl is released.
EspeakVoice::~EspeakVoice() { impl_->output.OnFinished = nullptr; }

std::vector<VoiceInfo> EspeakVoice::Voices() const { return impl_->voices; }
int EspeakVoice::VoiceIndex() const { return impl_->index; }

bool EspeakVoice::SetVoiceIndex(int index) {
  if (index < 0 || index >= static_cast<int>(impl_->voices.size())) return false;
  impl_->index = index;
  return true;
}

int EspeakVoice::Rate() const { return impl_->rate; }

bool EspeakVoice::SetRate(int rate) {
  if (rate < -10 || rate > 10) return false;
  impl_->rate = rate;
  return true;
}

int EspeakVoice::Volume() const { return impl_->volume; }

void EspeakVoice::SetVolume(int volume) {
  impl_->volume = std::clamp(volume, 0, 100);
  impl_->output.SetVolume(impl_->volume / 100.0);
}

bool EspeakVoice::Speak(const std::string& text, bool purge) {
  Impl& d = *impl_;
  if (d.index < 0) return false;
  if (purge) Stop();
  // The fresh id ties the samples to this item, even if the same text is queued twice or the queue
  // is cleared meanwhile.
  d.queue.push_back({text, false, {}, d.next_id++});
  d.Synthesize(d.queue.back());
  return true;
}

void EspeakVoice::Pause() {
  impl_->paused = true;
  impl_->output.Pause();
}

void EspeakVoice::Resume() {
  impl_->paused = false;
  impl_->output.Resume();
  impl_->PlayFront();
}

void EspeakVoice::Stop() {
  // Texts still being synthesised come back to an id no longer queued.
  impl_->queue.clear();
  impl_->output.Stop();
}

SpeechState EspeakVoice::State() const {
  // An item stays queued until it has been played, so synthesis and pauses count as speaking too.
  return impl_->queue.empty() ? SpeechState::Done : SpeechState::Speaking;
}

bool EspeakVoice::Paused() const { return impl_->paused; }
SpeechError EspeakVoice::Error() const { return impl_->error; }
bool EspeakVoice::AudioStarted() const { return impl_->output.PlayedBytes() > 0; }
int EspeakVoice::Queued() const { return static_cast<int>(impl_->queue.size()); }

void PrepareSpeech() {
  // The Chinese voice first, so that the English one, which the program
  // speaks most, is the engine's current voice afterwards.
  Engine::Get().Prepare({{"sit/cmn", "\u4e00"}, {"gmw/en-US", "a"}});
  PrepareAudioOutput();
}

// When neither preferred voice is installed, the first English voice espeak-ng lists becomes the
// current one.
std::unique_ptr<EspeakVoice> MakeEnglishVoice() {
  return std::make_unique<EspeakVoice>(std::vector<std::string>{"en"},
                                       std::vector<std::string>{"gmw/en-US", "gmw/en"});
}

std::unique_ptr<EspeakVoice> MakeChineseVoice() {
  return std::make_unique<EspeakVoice>(std::vector<std::string>{"cmn", "zh"},
                                       std::vector<std::string>{"sit/cmn"});
}

}  // namespace platform
