#pragma once
// The lesson store: the loader that turns the lesson file of the current
// course and lesson into the open lesson and brings the main window into
// line with it (msx), saving the held records back (SaveData) and reloading
// (LoadData), and the key-sentences-only view's record map.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/hook.h"
#include "common/save_failure.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace platform {
class Dialogs;
class ProcessLauncher;
}  // namespace platform
namespace ui {
class Control;
class Label;
class MenuItem;
}  // namespace ui

namespace lesson {

// Procedures of the other parts of the main window that a load runs and
// whose owners are not built yet. Each is bound by the part that owns it;
// an unbound one is skipped, as every step of a load may fail without
// stopping the rest.
struct LoadSteps {
  using Step = common::Hook<void()>;
  // The current-word panel.
  Step UpdateWordNavButtons{"lesson.UpdateWordNavButtons"};
  // Word dictation's focus timer.
  Step StartTimer18{"lesson.StartTimer18"};
  // Listen-and-pick tip, courseware icons, the add-sentence window.
  Step ClickText{"lesson.ClickText"}, vdm{"lesson.vdm"},
      ShowAddSentenceWindow{"lesson.ShowAddSentenceWindow"};
  // The course tree: the text of node i, and selecting node i.
  common::Hook<std::string(long)> NodeText{"lesson.NodeText"};
  common::Hook<void(long)> SelectNode{"lesson.SelectNode"};
};

class LessonStore {
 public:
  explicit LessonStore(app::App& app);
  LessonStore(const LessonStore&) = delete;
  LessonStore& operator=(const LessonStore&) = delete;

  void Bind(app::MainForm& form) { form_ = &form; }
  app::MainForm* form() const { return form_; }

  // Starts the downloader (bound by the program, a fake in tests).
  platform::ProcessLauncher* launcher = nullptr;
  LoadSteps steps;
  // When set, every step of a load is appended here by name.
  std::vector<std::string>* CallLog = nullptr;
  // The unit tests of the parts that open lessons (the course tree, the
  // start-up) record the load here in place of loading.
  std::function<void()> LoadStandIn;

  // Loads lesson LessonIndex of CurrentBook (node NodeIndex) at sentence
  // CurrentSenIndex. While key sentences are shown, a load from the file
  // shows them again (ShowKeySen).
  void msx();
  // Writes the held records to the loaded lesson's file. False (nothing
  // written) with no lesson loaded, for a lesson whose file could not be
  // read, when the held records do not cover the whole lesson (with a
  // notice), or when the write fails.
  bool SaveData();
  // After a failed SaveData (or ReplaceRecords): tells the learner `lost`,
  // what the failure cost, with the lesson file and the cause of its failed
  // write, unless the store has already told why itself.
  void TellSaveFailure(std::string_view lost);
  // SaveData; a failure is told (TellSaveFailure), the change then living
  // only in memory.
  bool SaveDataOrTell();
  // Reloads the open lesson; the key-sentence view is built again when it
  // was on.
  void LoadData();
  // LoadData, except that in the video mode the reload leaves the video
  // paused at the current sentence instead of playing on (the subtitle
  // font command pauses the video before its dialog, and it stays so).
  void LoadDataPaused();
  // The open lesson loaded again for a new page zoom (msx): the region
  // editor goes on where it was, its progress and its chosen word kept.
  // Every other load starts the editor afresh with nothing chosen.
  void ReloadAtZoom();
  // LoadData of a lesson that opens on all its sentences (a notebook from
  // the course tree, the first lesson in the full text): only a load that
  // goes ahead, once what belongs to the lesson loaded before is written in
  // the view it was made in, leaves the key-sentence view and sets its menu
  // items for the whole text. A refused load (no lesson file) changes
  // nothing of the view.
  void LoadWholeText();
  // The whole-text state of the view, with the menu items of the whole
  // text (ShowLessonMode 0, 显示全文 ticked, the marking items enabled); it
  // reloads nothing, so the view must already hold every sentence.
  void ShowWholeText();

  // The key-sentences-only view: the records ending with "@#" shown alone,
  // every record kept in Label2. False (and the whole text stays) when the
  // lesson has no key sentence.
  bool ShowKeySen();
  // Back to the whole text.
  void ShowAllSen();
  // The one way to change a held record: record `shown` (1-based, as shown)
  // becomes `record`, in the full list too while key sentences are shown.
  bool SetRecord(long shown, const std::string& record);
  // The record shown as sentence `shown`.
  std::string Record(long shown) const;
  // Merges, deletes and splits: the place of shown sentence `shown` in the
  // full list of the lesson's records (the same number unless key sentences
  // are shown; 0 when there is none), that full list as SaveData writes it,
  // and the one operation that replaces `remove` records from place `first`
  // of it by `with` and writes the lesson file from the result (the checks
  // of SaveData first). The held records stay as they were: the caller
  // reloads the lesson.
  long FullPlace(long shown) const;
  std::vector<std::string> FullRecords() const;
  bool ReplaceRecords(long first, long remove, const std::vector<std::string>& with);
  // Before the loaded lesson's file goes away or moves (its only sentence
  // deleted, its course renamed): what still belongs to the lesson (a note
  // being typed, the timing window's times, saved as it closes) is written
  // to it while the file is where it was loaded from.
  void LetGoOfLoadedLesson();
  // The loaded lesson's own file deleted, after LetGoOfLoadedLesson. From
  // then until the next load nothing writes the held records: they have
  // no file. False, and the file and the lesson stay, when the file is
  // there and cannot be deleted; a file that is already gone is no error.
  bool DeleteLoadedLessonFile();
  // Whether the held records are lesson `lesson` of course `book`, loaded
  // from its file, and that file has not been deleted since: a window
  // that works on a lesson writes it only while this holds.
  bool Holds(const std::string& book, long lesson) const;
  // The headword of item SenWordPos (1-based, every "^" item counts) of
  // record f into RecordHeadword, the item into RecordItem and the place of
  // the "^" that opens it into RecordItemStart (a byte offset in the
  // record). A position outside the record's items finds nothing: the three
  // are emptied and false returned.
  bool ReadWordRecord();
  // For each shown sentence (1-based; [0] unused) its record in the full list.
  const std::vector<long>& KeyMap() const { return key_map_; }
  long FullRecordCount() const { return full_count_; }

  // The lesson media file of a course and lesson (relative to the program
  // folder), "" for the notebook course.
  std::string MediaFileFor(const std::string& course, long lesson) const;
  // The same as an absolute path, as GetCurrentPath holds it.
  std::string MediaPathFor(const std::string& course, long lesson) const;
  bool IsVideoCourse(std::string_view course, long lesson) const;

  // The lesson end (LessonEndBase, LessonEndSpan) in the unit of the engine
  // in use, from the end time of the last record of LessonText as it is now
  // and S1, and the place of that end time (LastRecordHash3, 4; both 0 when
  // the record holds none).
  void LessonEnd();

  // The number of loads that went ahead in this run: what was built from
  // the records of one load (its numbering) is stale once it changes.
  long LoadCount() const { return load_count_; }

  // State the loader keeps.
  std::string LessonFileText;     // the text as read, before the replacements
  double SpeakerLabelWidth = 0;   // widest speaker label of the lesson
  double RecallLineWidth = 0;
  std::size_t LastRecordHash3 = 0, LastRecordHash4 = 0;  // in LessonText
  int CurrentKeyMode = 0;         // -1 while the key-sentence view is built
  bool LessonReadable = true;     // false: the loaded file could not be read
  // A word of the built lesson has a place on its page picture: the lesson
  // has a page of its own.
  bool LessonHasPage = false;
  long DownloaderId = 0;          // the running downloader, 0 when none

 private:
  // The steps of a load.
  bool LessonFileExists() const;
  void MissingLesson();
  void ReadLesson();
  void OpenMedia();
  void ReadResults();
  void HideLeftovers();
  void BuildSentences();
  void BuildSentence(long i, std::string_view record, long& k);
  void BuildItem(long k, std::string_view item);
  void MakeCurrent();
  void Finish();
  void PageRegions();
  // The lesson sound `sound` (relative to the program folder) is missing.
  void HandOffMissingSound(const std::string& sound);
  bool HasDownloader() const;
  void StartDownloader();
  // Runs a step of another part by name (logged), when it is there.
  // True when the records SaveData would write are every record of the
  // loaded lesson: the shown ones, or while key sentences are shown the full
  // list with a place in it for each shown one.
  bool HeldRecordsCoverTheLesson() const;
  // The checks of a save, then the records written as the loaded lesson.
  bool WriteLesson(const std::vector<std::string>& records);
  // Runs a step of another part by name (logged), when it is there.
  void Run(const char* name, const std::function<void()>& step);
  void Run(const char* name, const common::Hook<void()>& step) { Run(name, step.function()); }
  void Log(const char* name);
  ui::MenuItem* Menu(std::string_view name, int index = -1) const;
  void Notice(const std::string& text);

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::vector<ui::Control*> front_;  // brought to the front after the pass, in order
  std::string flash_icon_;           // the courseware picture for this load's zoom
  std::vector<long> key_map_{0};
  long full_count_ = 0;  // records held in Label2 while key sentences are shown
  // The missing lesson sound last announced as not there (not repeated on
  // the reloads of the same lesson).
  std::string missing_sound_told_;
  bool save_failure_told_ = false;
  bool reloading_at_zoom_ = false;  // while ReloadAtZoom loads
  // The load under way opens on the whole text (LoadWholeText).
  bool whole_text_ = false;
  long load_count_ = 0;
  // The write of the lesson file that made the last save fail (none when it
  // failed before writing).
  std::vector<common::FailedWrite> failed_write_;
  // The loaded lesson's file was deleted (until the next load).
  bool file_deleted_ = false;
  // The loaded lesson's file as this store last read or wrote it: a save
  // finds out by it whether another writer has changed the file since.
  struct FileStamp {
    bool known = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp StampOf(const std::filesystem::path& path);
  FileStamp file_stamp_;
  // The load in progress leaves the video mode's playback paused.
  bool keep_video_paused_ = false;
  bool KeepVideoPaused() const;
};

// The load-time replacements of a lesson text: "^？^" → "^?^", "^。^" →
// "^.^", "￥" → "＄", "^   ^" → "^, ^", each left to right without overlap.
std::string NormaliseLessonText(std::string_view text);

// ---- The page regions' fonts -----------------------------------------------------
// The font size a page region stands for, to a tenth of a point: the size at
// which a line of the region label's font is as high as the region. A region
// sized to its word in the editor is its own font's size; one read from the
// lesson file keeps the template's small font, and its height tells the
// size it was made in.
double RegionFontSize(const ui::Label& region);
// The region given `size` points and sized to `word` in them (the caption
// is emptied again): the font sets the region's size.
void FitRegionToWord(ui::Label& region, const std::string& word, double size);
// The region editor's font-size field Label1(271): the size of the region of
// label k, or the template's when there is none.
void ShowRegionFontSize(app::MainForm& f, long k);

}  // namespace lesson
