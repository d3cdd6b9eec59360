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
  long CurrentReadCount = 0;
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

// Everything the windows share.
struct State {
  LessonState lesson;
  SentenceState sentence;
  WordState word;
  ModeState mode;
  DisplayScale display;
  StudyStatistics stats;
  NoteSource note;
  UserCourses user;
};

}  // namespace app
