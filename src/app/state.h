#pragma once

// The program's shared state, grouped into rooms. Procedures across the
// subsystems take no arguments: a caller sets these values, then calls. Each
// group holds what more than one subsystem reads or writes; state that only
// one subsystem touches lives in that subsystem's class.

#include <string>
#include <vector>

namespace app {

// The open lesson.
struct LessonState {
  std::string CurrentBook;      // course name: the folder under Book and Sound
  long LessonIndex = 1;         // lesson number and lesson-file stem
  long NodeIndex = 0;           // course-tree node of the open lesson
  long CurrentSenIndex = 1;     // sentence to make current at the next load
  std::string LessonText = "*"; // the whole lesson text
  long AllSenCount = 0;
  long AllWordCount = 0;        // word tokens of the whole lesson
  std::string GetCurrentPath;   // the lesson's media file
  std::string LessonResultsData;
  // The last lesson file found and loaded; a missing lesson returns here.
  std::string LoadedBook;
  long LoadedLessonIndex = 0;
  long LoadedNodeIndex = 0;
  long LastSenCount = 0;        // per-sentence display elements that exist
  long LastWordCount = 0;       // per-word display elements that exist
  double LessonEndSpan = 0;
  double LessonEndBase = 0;
};

// The current sentence. S1 and S2 are in the engine's unit: seconds on the
// media player, milliseconds on the backup engine.
struct SentenceState {
  long f = 0;                 // 1-based current sentence, 0 when none
  double S1 = 0;
  double S2 = 0;
  std::string S3;             // note
  std::string S4;             // dictation passed flag
  double ReadInterval = 0;    // sentence length in ms, at most 20000
  long SenWordCount = 0;
  // The words among the sentence's tokens (those beginning with a letter):
  // the ones written or ordered in the exercises.
  long SenLetterWordCount = 0;
  // Width of the subtitle row of the sentence's words, in twips.
  double SubtitleRowWidth = 0;
  // The times of the sentence as its record stores them (fields 2 and 3),
  // which the time boxes show and the time commands look for.
  std::string StoredStartTime;
  std::string StoredEndTime;
  long CurrentReadCount = 0;
  bool SentencePlaying = false;  // the sentence player plays a sentence
  int ABPointState = 0;          // A-B repeat of sentence study, 0 none
};

// The current word.
struct WordState {
  long CurrentWriteIndex = 0;
  long SenCurrentWord = 0;
  long AllCurrentWord = 0;
  std::string CurrentWord;
  std::string WordMid;        // its dictionary entry
  std::string LastWord;
  std::string LastBack;
  long PickedWordIndex = 0;     // the word picked in the current sentence
  long AllWriteIndex = 0;       // the current word's place in the full text's labels
  long CurrentWordIndex = 0;    // new words up to the current word
  long LessonNewWords = 0;      // new words of the lesson
  long CueStep = 0;             // in-order hints taken for the sentence, 0 none
  long OrderSlotIndex = 0;      // word ordering: the current empty slot
  long OrderWrongCount = 0;     // word ordering: wrong tiles in the sentence
  long OrderHoverIndex = 0;     // word ordering: the tile under the pointer
  long LastClickedWordIndex = 0;  // free spelling: the covered word clicked last, 0 none
  bool ClickWordRead = false;   // listen and pick: the hovered word is heard again
  bool AllWordsShown = false;   // listen and pick: every word of the sentence revealed
  long PlayStateNum = 0;        // word browse: readings of the current word so far
  long OrderAccuracy = 0;       // word ordering: accuracy of the sentence just completed
  // ReadWordRecord: the item's place in record f (every "^" item counts)
  // and the headword it finds there.
  long SenWordPos = 0;
  std::string RecordHeadword;
  std::string RecordItem;
  std::size_t RecordItemStart = 0;
  long DictationWordIndex = 0;  // the word being typed in the word-order dictation
  long WordRightCount = 0;      // right entries of that word in a row
  long HintWordIndex = 0;       // the word the hint panel refers to
  int ClickSource = 0;          // 1 after a pick in a text view, 2 in the word list
  long wnp = 0;                 // hint and typing counters of the writing exercises
  long wnt = 0;
  // Checking state of the sentence dictation (mode 7).
  long SpellCheckLetter = 1;
  long SpellCheckTyped = 0;
  bool SpellCheckMarked = false;
  std::string MeaningMask;  // one "■" per character of the browsed word's meaning
  long ListHoverIndex = 0;  // the word-list row under the pointer
  // The free-spelling word the pointer points at, SenWordCount + 1 when
  // no word is left to spell; window layout places the pointers of free
  // spelling and ordering by it.
  long BackPointIndex = 0;
};

// The keyboard: modifier flags from a key-down of Ctrl or Shift to the next
// key-up, and what the last keys did.
struct KeyState {
  bool SenSetWord = false;     // Ctrl: a click on a sentence word marks it
  bool AllSetWord = false;     // Ctrl: the same for the full text and the page
  bool CtrlKeyDown = false;    // Ctrl held (Ctrl+F9)
  bool NoteShiftDown = false;  // Shift: a click on a sentence imports it into the notebook
  int KeyReleased = 0;         // 1 after every key-up
  int InputStyle = 0;          // how the learner last completed or hinted a word
  int KeyboardInput = 0;       // 1 after a key-down or a use of the answer box, 0 after a word click
  bool WordStepHeld = false;   // a word-step key of the word-order dictation is held
  int LastKeyDown = 0;         // the key code of the last key-down
};

// The voices and what they may read.
struct SpeechState {
  long TsRead = 0;           // 1 while the English voice speaks
  long InputLoad = 0;        // 1 while a sentence-input window is open
  bool PickReadSen = false;  // a word mode asked for the sentence to be read
  bool NoteReadSen = false;
};

// The study mode and its sub-modes.
struct ModeState {
  int ModeIndex = 1;
  int WriteMode = 2;
  int ClickMode = 1;
  int WordStudyIndex = 0;
  int WriteTestMode = 0;
  int ShowLessonMode = 0;
};

// Screen scaling and window sizes.
struct DisplayScale {
  long DPI = 96;
  double DpiRatio = 1.0;
  double PictureZoomIndex = 1.0;
  std::string WindowsMode = "0";
};

// Study counters and clocks.
struct StudyStatistics {
  double StudyTime = 0;
  double TodayStudyTime = 0;
  double SpokenTime = 0;
  double TodaySpokenTime = 0;
  double SpokenNum = 0;
  double StudyDate = 0;
  std::string LastDate;
  std::string FristDay = "0";
  std::string StudySenList = "*";
  std::string StudyWordList = "*";
  long StudySenCount = 0;   // entries of StudySenList (shown in the statistics)
  long StudyWordCount = 0;  // entries of StudyWordList
  long WordReadTotal = 0;   // word reads, all days
  long TodayNewSen = 0;     // sentence entries added today
  long TodaySenRead = 0;    // sentence reads today
  long TodayNewWord = 0;    // word entries added today
  long TodayWordRead = 0;   // word reads today
};

// Where a notebook sentence came from.
struct NoteSource {
  std::string NoteCurrentBook;
  long NoteLessonIndex = 0;
  long NoteBookIndex = 1;
  long DownLoadNoteIndex = 0;
  std::string LastSen;
};

// The learner's own courses.
struct UserCourses {
  std::string NewBook1 = "[自建]课本1";
  std::string NewBook2 = "[自建]课本2";
  std::string NewBook3 = "[自建]课本3";
  long PickNode1 = 0;
  long PickNode2 = 0;
  long PickNode3 = 0;
  std::string PickBook;
  long PickIndex = 0;
};

// Per-mode repeat counts and pause codes, show-text switches and play-flow
// choices. Counts are 0, 1, 2, 3, 5, 8, 10 or 20; a pause code is 10 (no
// pause), a number of milliseconds, or 70000 to 110000 for 0.5 to 3.0
// sentence lengths. Show switches hold 1 for shown, 0 for hidden
// (MiniShowChinese the other way round).
struct ReadingSettings {
  long AllReadCount = 0;      // full text
  long SenReadCount = 0;      // sentence study
  long WriteReadCount = 0;    // word dictation
  long RecordReadCount = 0;   // word browse
  long PenReadCount = 0;      // sentence dictation
  long ClickReadCount = 0;    // listen and pick
  long OrderReadCount = 0;    // word ordering
  long BackReadCount = 0;     // free spelling
  long MiniReadCount = 0;     // mini bar
  long Timer5Interval = 0;
  long Timer3Interval = 0;
  long Timer4Interval = 0;
  long RecordInterval = 0;
  long Timer7Interval = 0;
  long Timer6Interval = 0;
  long Timer9Interval = 0;
  long Timer10Interval = 0;
  long Timer12Interval = 0;
  std::string AllChineseCheck = "1";
  long SenChineseCheck = 1;
  long ClickChineseCheck = 0;
  long WordChineseCheck = 0;
  long WriteEnglishCheck = 0;
  long WriteChineseCheck = 1;
  long VideoEnglishCheck = 0;
  long VideoChineseCheck = 0;
  long MiniShowChinese = 0;
  long GetChineseCheck = 0;
  long OrderChineseCheck = 0;
  long BackChineseCheck = 0;
  long PlayMode = 0;          // sentence study: 0 next by hand, 1 automatic
  long MiniNextLesson = 0;    // mini bar at the lesson end: 0 stay, 1 go on
  long WordReadCount = 0;     // repeats of a word in word browse
  bool WordAutoMode = false;  // word browse moves on by itself
  std::string AutoCueMode;    // automatic dictation hints "1" on, "0" off
  long CueOrderMode = 0;      // order of the dictation hints, 1 or 2
  std::string SetFraction;    // dictation pass mark, 60 to 100
  // Word-ordering pass threshold, percent. A start without a settings file
  // begins at the same 90 a stored "0" becomes, so its first lesson is not
  // judged by a threshold of 0 that every attempt passes.
  double OrderRightRes = 90;
  std::string ShowSenIndex;   // full text: sentence numbers "1" shown
  long CloseWord = 0;         // lesson word list hidden 1 / shown 0
  long RecordMode = 0;        // read-after recording variant 1 or 2
};

// Display and other lasting choices the main window keeps for several parts.
struct ViewSettings {
  long WordColor = 255;             // colour of new words, 0x00BBGGRR
  long SenColor = 65535;            // key-sentence highlight colour
  std::string ToolColor;            // current-word colour, as stored
  std::string DicIndex;             // online dictionary, "0" to "3"
  std::string GraLesson;            // grammar topic last opened
  std::string SoundEngineIndex;     // "1" the backup engine, "2" the player
  int WmpEnable = 0;                // 1 once the media-player window exists
  long CurrentVideoSize = 0;        // video size chosen by the learner, 1-4
  long VideoSizeIndex = 0;
  long MoreLessonShown = 0;         // 1 once the video catalogue was added
  long UseNum = 0;                  // number of starts of the program
  double ReservedItem48 = 0;        // kept as read
  double RegionWordIndex = 0;       // progress of the page-region editor
  // The mailbox the mail label writes to.
  std::string SupportMailbox = "support@englishstudy.example";
};

// The 42 text slots at the end of the settings file, indexed as named:
// TM[1] is TM1 ... TM[42] is TM42 (TM[0] is unused).
struct SettingsSlots {
  std::string TM[43];
};

// Pointer moves counted over the views whose key sinks take the keyboard
// focus on the first few moves after the pointer comes to them.
struct HoverCounters {
  long PageView = 0;
  long FullText = 0;
  long Recall = 0;
};

// Everything the windows share.
struct State {
  LessonState lesson;
  SentenceState sentence;
  WordState word;
  ModeState mode;
  KeyState keys;
  SpeechState speech;
  DisplayScale display;
  StudyStatistics stats;
  NoteSource note;
  UserCourses user;
  ReadingSettings reading;
  ViewSettings view;
  SettingsSlots slots;
  HoverCounters hover;
};

}  // namespace app
