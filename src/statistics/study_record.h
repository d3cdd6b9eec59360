#pragma once
// The learner's study record: the studied sentences and words, how often
// sentences and words were read, and the study and listening clocks. A
// sentence counts when it was played or spoken to its end, a word when its
// sound or its spoken form ended.

#include <string>

#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace statistics {

// Seconds as hours:minutes:seconds, each below 10 with a leading "0"
// (3725 is "01:02:05", 360000 is "100:00:00").
std::string DurationText(long seconds);

class StudyRecord {
 public:
  explicit StudyRecord(app::App& app);
  StudyRecord(const StudyRecord&) = delete;
  StudyRecord& operator=(const StudyRecord&) = delete;

  // The statistics cells live on the main window; the study clock follows
  // the window's own focus.
  void Bind(app::MainForm& form);

  // Counts the current sentence (NodeIndex, CurrentSenIndex) as read.
  void SenStudyAdd();
  // Counts CurrentWord as read.
  void WordStudyAdd();
  // One second of study time, one second of listening time.
  void mbw();
  void mbl();

  // The statistics page opens: one second added to both times, then both
  // clocks stop while it is shown. It closes: the study clock runs again, and
  // the listening clock when something is playing.
  void StatisticsOpened();
  void StatisticsClosed(bool playing);

  // The study clock: on from start-up, while the main window has the focus
  // (kept on in the mini bar).
  ui::Timer Timer25_20;
  // The listening clock: on only while a sentence or word plays.
  ui::Timer Timer25_21;

 private:
  void Show(int cell, const std::string& text);
  void ShowCounters();
  void ShowTimes();
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace statistics
