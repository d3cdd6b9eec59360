/*
 * Fills the statistics panel from the counters in `app_.state.stats` and turns them into points,
 * daily averages and rows of stars. Opening the page first has the study record settle and stop
 * its clocks, then writes the cells, and last draws the stars from the three score members, so the
 * order of those steps matters. Closing hides the panel and hands the clocks back. The window is
 * reached through the pointer set by `Bind`; without it the scores are still computed but nothing
 * is drawn.
 */
#include "statistics/statistics_page.h"

#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windowing/window_system.h"
#include "statistics/study_record.h"
#include "ui/controls.h"

namespace statistics {

namespace {

// Whole-number part, as the page shows every value.
long Whole(double v) { return static_cast<long>(std::trunc(v)); }

// Nearest whole twip, then halved by integer division.
long HalfOf(double twips) { return std::lround(twips) / 2; }

constexpr const char* kScoringHelp =
    "学习积分=新学句子数×10+句子总学习次数×5+新学单词数×2+单词总学习次数×1+学习时间（分钟）×5"
    "\r\n注意：句子和单词至少需要朗读一次才可计分";

// The star rows: their first image, and the thresholds of their stars.
struct StarRowOf {
  // Index in `IconImage` of the row's leftmost star; the other four follow directly, so 44 covers
  // 44 to 48.
  int first;
  const std::array<long, 5>* thresholds;
};
// Today, daily average, total. `StudyStar` passes the same first indexes and thresholds, so a
// change here must be made there too, or the tips no longer match the stars.
constexpr StarRowOf kStarRows[] = {{44, &kDayStars}, {39, &kDayStars}, {49, &kTotalStars}};

}  // namespace

long StudyPoints(double seconds, double newSentences, double sentenceReads, double newWords,
                 double wordReads) {
  // The sum is cut once, at the end: 125 seconds, 3 new sentences, 4 sentence reads, 2 new words
  // and 5 word reads give 12.5 + 30 + 20 + 4 + 5 = 71.5, so 71.
  return Whole(seconds / 10 + 10 * newSentences + 5 * sentenceReads + 2 * newWords + wordReads);
}

int LitStars(long points, const std::array<long, 5>& thresholds) {
  int n = 0;
  // Counts the thresholds reached: 4999 points against the day row pass 1000, 2000 and 3000,
  // giving 3. The row is lit from the left, so the thresholds must ascend for each star to stand
  // for its own value.
  for (long t : thresholds) n += points >= t ? 1 : 0;
  return n;
}

// The handlers stored in the controls capture `this`, so the page must outlive any event the
// window can still raise.
void StatisticsPage::Bind(app::MainForm& form) {
  form_ = &form;
  for (int i : {26, 27})
    if (form.Command12.Exists(i)) form.Command12[i].OnClick = [this] { Close(); };
  if (form.Command12.Exists(28)) form.Command12[28].OnClick = [this] { ScoringHelp(); };
  for (const auto& row : kStarRows) {
    for (int k = 0; k < 5; ++k) {
      const int index = row.first + k;
      if (form.IconImage.Exists(index))
        form.IconImage[index].OnMouseMove = [this, index](int, int, ui::Twips, ui::Twips) {
          StarTip(index);
        };
    }
  }
  // Moving the pointer off a star onto the surrounding frame hides the tip that `StarTip` showed.
  if (form.Frame1.Exists(2))
    form.Frame1[2].OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
      if (form_->Picture7.Exists(21)) form_->Picture7[21].SetVisible(false);
    };
}

void StatisticsPage::BindMenus(menus::Form2& form2) {
  // Items 0, 4, 5 and 9 get a handler as well, but `ytg_Click` does nothing for them.
  for (int index : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    if (!form2.Has("ytg", index)) continue;
    ui::MenuItem& item = form2.Item("ytg", index);
    if (!item.OnClick) item.OnClick = [this, index] { ytg_Click(index); };
  }
}

void StatisticsPage::ytg_Click(int index) {
  switch (index) {
    case 1:
      app_.playback.ShowVolumeWindow();
      break;
    case 2:
      app_.playback.ShowEnginePanel();
      break;
    case 6:
      Open();
      break;
    case 7:
      app_.english.ShowSettings();  // centred on the screen
      break;
    case 8:
      app_.timing.Show();
      break;
    case 10:
      app_.authoring.ShowForm14();
      break;
    case 11:
      app_.authoring.PickDel();
      break;
    case 12:
      app_.editors.AddToOpenLesson();
      break;
    default:
      break;  // the separators and the submenu
  }
}

void StatisticsPage::Cell(int index, const std::string& text) {
  if (form_ && form_->Label1.Exists(index)) form_->Label1[index].SetCaption(text);
}

void StatisticsPage::Open() {
  auto& st = app_.state.stats;
  // Both times gain their second and stop before any value is computed.
  app_.study.StatisticsOpened();
  if (form_) {
    ui::PictureBox& page = form_->StatisticsPanel();
    const double dpi = app_.state.display.DpiRatio;
    // Centred, then shifted right by 760 twips times the scale. With a window 15000 wide, a page
    // 9001 wide and a ratio of 1, left is 7500 - 4500 + 760 = 3760.
    page.Move(static_cast<double>(HalfOf(form_->Width()) - HalfOf(page.Width())) + 760 * dpi,
              static_cast<double>(HalfOf(form_->Height()) - HalfOf(page.Height())));
    page.ZOrder(0);
    page.SetVisible(true);
  }
  const double newSen = static_cast<double>(st.StudySenCount);
  const double newWords = static_cast<double>(st.StudyWordCount);
  const double wordReads = static_cast<double>(st.WordReadTotal);
  StudyScore = StudyPoints(st.StudyTime, newSen, st.SpokenNum, newWords, wordReads);
  Cell(173, common::IntText(StudyScore));
  // A first-use date after today (the clock set back) gives no day count
  // to divide by; the averages then are the totals.
  const double days = st.StudyDate >= 1 ? st.StudyDate : 1;
  Cell(191, common::IntText(Whole(newSen / days)));
  Cell(190, common::IntText(Whole(st.SpokenNum / days)));
  Cell(192, common::IntText(Whole(newWords / days)));
  Cell(193, common::IntText(Whole(wordReads / days)));
  Cell(189, DurationText(Whole(st.SpokenTime / days)));
  Cell(188, DurationText(Whole(st.StudyTime / days)));
  // Divides the total that is already cut to a whole number, and cuts again: 1000 points over 3
  // days give 333.
  DailyScore = Whole(static_cast<double>(StudyScore) / days);
  Cell(194, common::IntText(DailyScore));
  TodayScore = StudyPoints(
      st.TodayStudyTime, static_cast<double>(st.TodayNewSen), static_cast<double>(st.TodaySenRead),
      static_cast<double>(st.TodayNewWord), static_cast<double>(st.TodayWordRead));
  Cell(198, common::IntText(TodayScore));
  // Overrides the values computed above, so it has to run after them and before the stars are
  // drawn. The four counters are changed in the shared state itself, while the two times are only
  // copied as captions.
  if (st.StudyDate == 1) {
    // The first day: today and the average are the totals.
    TodayScore = DailyScore = StudyScore;
    st.TodayNewSen = st.StudySenCount;
    st.TodaySenRead = Whole(st.SpokenNum);
    st.TodayNewWord = st.StudyWordCount;
    st.TodayWordRead = st.WordReadTotal;
    // Label indexes. The captions in the total column must already be filled: the study record
    // writes six of them when the page opens, and 173 is written above. A missing total label
    // empties its two neighbours.
    const struct {
      int today, average, total;
    } rows[] = {{201, 191, 167}, {202, 190, 164}, {200, 192, 171}, {199, 193, 172},
                {204, 189, 145}, {203, 188, 66},  {198, 194, 173}};
    for (const auto& r : rows) {
      const std::string total =
          form_ && form_->Label1.Exists(r.total) ? form_->Label1[r.total].Caption() : std::string();
      Cell(r.today, total);
      Cell(r.average, total);
    }
  } else {
    Cell(196, common::IntText(Whole(st.StudyDate)) + "天平均");
  }
  // Needs the final scores, including the first-day values.
  StudyStar();
  app_.playback.VoicePause();
}

void StatisticsPage::Close() {
  if (form_) form_->StatisticsPanel().SetVisible(false);
  // The study clock restarts in every case; the listening clock restarts only if the sentence flag
  // is set at this moment.
  app_.study.StatisticsClosed(app_.state.sentence.SentencePlaying);
}

void StatisticsPage::ScoringHelp() {
  if (app_.dialogs)
    app_.dialogs->MessageBox(kScoringHelp, platform::MsgButtons::kOk,
                             platform::MsgIcon::kInformation, "计分标准");
}

void StatisticsPage::StarRow(int first, long points, const std::array<long, 5>& thresholds) {
  // A negative score leaves the row's pictures as they were.
  if (!form_ || points < 0) return;
  const int lit = LitStars(points, thresholds);
  // Read from the program folder at every opening; a missing picture leaves
  // its star empty.
  const auto picture = [this](const char* name) {
    // The `error_code` form keeps a file system error from throwing; it then counts as a missing
    // picture.
    const auto path = app_.folder.Resolve(std::string("Bitmap\\") + name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec) ? path->string() : std::string();
  };
  const std::string on = picture("Star_1.jpg");
  const std::string off = picture("Star_0.jpg");
  for (int k = 0; k < 5; ++k)
    if (form_->IconImage.Exists(first + k))
      form_->IconImage[first + k].SetPicture(k < lit ? on : off);
}

void StatisticsPage::StudyStar() {
  StarRow(44, TodayScore, kDayStars);
  StarRow(39, DailyScore, kDayStars);
  StarRow(49, StudyScore, kTotalStars);
}

void StatisticsPage::StarTip(int index) {
  if (!form_ || !form_->Picture7.Exists(21) || !form_->IconImage.Exists(index)) return;
  for (const auto& row : kStarRows) {
    // Picks the row holding the star: index 46 lies in the row starting at 44, slot 2, so the tip
    // reads 3000.
    if (index < row.first || index >= row.first + 5) continue;
    const ui::Image& star = form_->IconImage[index];
    ui::PictureBox& tip = form_->Picture7[21];
    ui::Twips left = star.Left(), top = star.Top() + star.Height();
    // Adds up the offsets of the containers between the star and the panel, which turns the star's
    // position into one relative to the panel. The tip's top starts at the star's lower edge.
    for (const ui::Control* c = star.Container(); c && c != &form_->StatisticsPanel();
         c = c->Container()) {
      left += c->Left();
      top += c->Top();
    }
    if (form_->Label1.Exists(225))
      form_->Label1[225].SetCaption(">=" + common::IntText((*row.thresholds)[index - row.first]) +
                                    "分");
    tip.Move(left, top);
    tip.ZOrder(0);
    tip.SetVisible(true);
  }
}

}  // namespace statistics
