#pragma once
// The statistics page Picture7(46) of the main window: today's values, daily
// averages and totals of the study record, the study points and their three
// rows of stars; and the tool items of the full-text settings menu ("ytg")
// that open it and the other tools.

#include <array>
#include <string>


namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}
namespace ui {
class Form;
}

namespace statistics {

// The points of a study record: a tenth of a point per second of study time
// (its fraction kept until the sum is cut), 10 per new sentence, 5 per
// sentence read, 2 per new word, 1 per word read.
long StudyPoints(double seconds, double newSentences, double sentenceReads, double newWords,
                 double wordReads);

// The thresholds of the star rows: today's and the daily points, and all
// points together.
inline constexpr std::array<long, 5> kDayStars = {1000, 2000, 3000, 5000, 10000};
inline constexpr std::array<long, 5> kTotalStars = {10000, 50000, 100000, 500000, 1000000};
// How many of the five stars `points` lights (reaching a threshold lights it).
int LitStars(long points, const std::array<long, 5>& thresholds);

class StatisticsPage {
 public:
  explicit StatisticsPage(app::App& app) : app_(app) {}
  StatisticsPage(const StatisticsPage&) = delete;
  StatisticsPage& operator=(const StatisticsPage&) = delete;

  // The page's buttons and star tips.
  void Bind(app::MainForm& form);
  // The Click of the tool items "ytg" (the volume and engine items stay
  // with the playback, which binds them first).
  void BindMenus(menus::Form2& form2);

  // "统计信息": both times gain a second and stop, the page is filled,
  // placed and shown, and playback stops.
  void Open();
  // "关闭" and the corner cross: hidden, both clocks run again.
  void Close();
  // "计分标准".
  void ScoringHelp();
  // Sets the fifteen star images from the three point values.
  void StudyStar();
  // The tool item `index` of "ytg".
  void ytg_Click(int index);

  // The values of the page when it was last opened.
  long TodayScore = 0;
  long DailyScore = 0;
  long StudyScore = 0;

 private:
  void Cell(int index, const std::string& text);
  void StarRow(int first, long points, const std::array<long, 5>& thresholds);
  void StarTip(int index);
  app::App& app_;
  app::MainForm* form_ = nullptr;
};

}  // namespace statistics
