// The GStreamer media player on real MP3 and WMV files made at test time,
// heard through the test environment's sound server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/gst_media_player.h"
#include "test_media.h"

namespace {

using platform::MediaError;
using platform::PlayState;
using testmedia::Pump;
using testmedia::WaitUntil;

constexpr double kLessonSeconds = 6.0;

class GstMediaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testmedia::EnsureQtApp();
    std::string why;
    if (!platform::GstMediaAvailable(&why)) {
      skip_reason_ = "GStreamer is not usable here: " + why;
      return;
    }
    dir_ = new testmedia::TempDir;
    mp3_ = testmedia::MakeMp3(*dir_, kLessonSeconds);
    wmv_ = testmedia::MakeWmv(*dir_, kLessonSeconds);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!skip_reason_.empty()) GTEST_SKIP() << skip_reason_;
    ASSERT_FALSE(mp3_.empty()) << "could not make the MP3 (espeak-ng, sox, lame)";
    ASSERT_FALSE(wmv_.empty()) << "could not make the WMV (ffmpeg)";
    player_ = std::make_unique<platform::GstMediaPlayer>();
    player_->OnPlayStateChange = [this](PlayState s) { states_.push_back(s); };
  }

  // Opens without starting and waits for the media to be ready.
  void OpenReady(const std::string& path) {
    player_->SetAutoStart(false);
    player_->Open(path);
    ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Ready; }, 10000))
        << "state " << platform::PlayStateName(player_->State());
  }
  // Waits until the position has moved past `seconds` (the sound server may
  // start the first playback late).
  bool WaitPast(double seconds, int timeout_ms = 8000) {
    return WaitUntil([&] { return player_->Position() > seconds; }, timeout_ms);
  }

  static inline testmedia::TempDir* dir_ = nullptr;
  static inline std::string mp3_, wmv_, skip_reason_;
  std::unique_ptr<platform::GstMediaPlayer> player_;
  std::vector<PlayState> states_;
};

TEST_F(GstMediaTest, Mp3SeeksPlaysAndPausesAtATarget) {
  OpenReady(mp3_);
  EXPECT_NEAR(player_->Duration(), kLessonSeconds, 0.1);
  EXPECT_FALSE(player_->HasVideo());
  player_->SetPosition(2.0);
  EXPECT_NEAR(player_->Position(), 2.0, 0.001);
  Pump(200);
  EXPECT_EQ(player_->State(), PlayState::Ready);  // no automatic start
  EXPECT_NEAR(player_->Position(), 2.0, 0.03);

  player_->Play();
  EXPECT_EQ(player_->State(), PlayState::Playing);
  // Poll every 10 ms and pause at the first position past the target.
  const double target = 3.0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (player_->Position() > target) {
          player_->Pause();
          return true;
        }
        Pump(8);
        return false;
      },
      8000));
  double paused_at = player_->Position();
  EXPECT_GT(paused_at, target);
  EXPECT_LT(paused_at, target + 0.25);  // the benchmark measures how close
  EXPECT_EQ(player_->State(), PlayState::Paused);
  Pump(300);
  EXPECT_NEAR(player_->Position(), paused_at, 0.03);  // stays where it was paused

  // Seeking while paused, to the millisecond.
  player_->SetPosition(1.234);
  ASSERT_TRUE(WaitUntil([&] { return std::abs(player_->Position() - 1.234) < 0.002; }, 3000));
  Pump(200);
  EXPECT_NEAR(player_->Position(), 1.234, 0.002);
}

// A video played without a window drops its pictures at the pace of the
// sound: its position moves as the wall clock does.
TEST_F(GstMediaTest, AVideoWithoutAWindowKeepsToTheClock) {
  OpenReady(wmv_);
  EXPECT_TRUE(player_->HasVideo());
  player_->Play();
  ASSERT_TRUE(WaitPast(0.05));
  const double from = player_->Position();
  QElapsedTimer clock;
  clock.start();
  Pump(1500);
  const double moved = player_->Position() - from;
  EXPECT_NEAR(moved, clock.elapsed() / 1000.0, 0.25);
}

TEST_F(GstMediaTest, SlowRateHalvesTheSpeedAndVolumeReadsBack) {
  OpenReady(mp3_);
  player_->SetVolume(37);
  EXPECT_EQ(player_->Volume(), 37);
  player_->SetVolume(250);
  EXPECT_EQ(player_->Volume(), 100);
  player_->SetRate(0.5);
  player_->SetPosition(1.0);
  player_->Play();
  ASSERT_TRUE(WaitPast(1.1));
  // The speed over short windows; the median leaves out a window in which
  // the null sink of the test machine stalled.
  auto median_speed = [&] {
    std::vector<double> speeds;
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer wall;
      double start = player_->Position();
      wall.start();
      Pump(200);
      speeds.push_back((player_->Position() - start) * 1000.0 / wall.elapsed());
    }
    std::sort(speeds.begin(), speeds.end());
    return speeds[2];
  };
  EXPECT_NEAR(median_speed(), 0.5, 0.1);
  player_->SetRate(1.0);
  EXPECT_DOUBLE_EQ(player_->Rate(), 1.0);
  // The change of rate restarts the stream, which the null sink may hold up.
  ASSERT_TRUE(WaitPast(player_->Position() + 0.15));
  EXPECT_NEAR(median_speed(), 1.0, 0.15);
}

TEST_F(GstMediaTest, PlaysToTheEndWithEndedThenStopped) {
  player_->Open(mp3_);  // automatic start
  ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Playing; }, 10000));
  player_->SetPosition(kLessonSeconds - 0.5);
  ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Stopped; }, 8000));
  EXPECT_NEAR(player_->Position(), player_->Duration(), 0.001);
  ASSERT_GE(states_.size(), 2u);
  EXPECT_EQ(states_[states_.size() - 2], PlayState::MediaEnded);
  // Playing again starts from the beginning.
  player_->Play();
  ASSERT_TRUE(WaitPast(0.2)) << "position " << player_->Position() << " state "
                             << platform::PlayStateName(player_->State());
  EXPECT_LT(player_->Position(), 3.0);
  player_->Stop();
  EXPECT_EQ(player_->State(), PlayState::Stopped);
  Pump(100);
  EXPECT_NEAR(player_->Position(), 0.0, 0.02);
}

TEST_F(GstMediaTest, WmvPlaysInAWidget) {
  std::unique_ptr<QWidget> widget;
  if (testmedia::HaveDisplay()) {
    widget = std::make_unique<QWidget>();
    widget->resize(320, 240);
    widget->show();
    player_->SetVideoWidget(widget.get());
  }
  std::vector<platform::PointerEvent> ups, clicks;
  player_->OnMouseUp = [&](const platform::PointerEvent& e) { ups.push_back(e); };
  player_->OnClick = [&](const platform::PointerEvent& e) { clicks.push_back(e); };
  OpenReady(wmv_);
  EXPECT_TRUE(player_->HasVideo());
  EXPECT_NEAR(player_->Duration(), kLessonSeconds, 0.2);
  player_->Play();
  ASSERT_TRUE(WaitPast(0.5));
  player_->Pause();
  if (widget) {
    // A right-button release on the video is a mouse-up and a click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 30), QPointF(40, 30),
                        Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(widget.get(), &release);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].button, 2);
    EXPECT_EQ(ups[0].shift, 1);
    EXPECT_EQ(ups[0].x, 40);
    EXPECT_EQ(ups[0].y, 30);
    EXPECT_EQ(clicks.size(), 1u);
    player_->SetFullScreen(true);
    EXPECT_TRUE(player_->FullScreen());
    Pump(100);
    player_->SetFullScreen(false);
    EXPECT_FALSE(player_->FullScreen());
    player_->Play();
    ASSERT_TRUE(WaitPast(1.0));
  }
  player_->Open("");
  EXPECT_EQ(player_->State(), PlayState::Undefined);
  EXPECT_EQ(player_->Path(), "");
}

// Share of the picture's rows and columns that are black from edge to edge:
// the bars a sink adds to keep the video's own shape, or the empty rest of a
// window that grew under a picture drawn for its old size.
double BlackBarShare(const QImage& image) {
  if (image.isNull() || image.height() == 0 || image.width() == 0) return 1.0;
  auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 16; };
  int rows = 0, columns = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool all = true;
    for (int x = 0; x < image.width() && all; x += 4) all = dark(x, y);
    rows += all ? 1 : 0;
  }
  for (int x = 0; x < image.width(); ++x) {
    bool all = true;
    for (int y = 0; y < image.height() && all; y += 4) all = dark(x, y);
    columns += all ? 1 : 0;
  }
  return std::max(static_cast<double>(rows) / image.height(),
                  static_cast<double>(columns) / image.width());
}

// The lessons' picture boxes have shapes of their own (the preview is taller
// than wide): the video is stretched to the whole area, also when the area
// changes size while the video stands still.
TEST_F(GstMediaTest, TheVideoFillsItsAreaEvenAfterAResizeWhilePaused) {
  if (!testmedia::HaveDisplay()) GTEST_SKIP() << "needs a display";
  QWidget widget;
  // As the program's video boxes: nothing of Qt's own is painted there.
  for (Qt::WidgetAttribute a :
       {Qt::WA_PaintOnScreen, Qt::WA_NoSystemBackground, Qt::WA_OpaquePaintEvent})
    widget.setAttribute(a);
  widget.resize(150, 220);  // a 4:3 picture in a tall box
  widget.show();
  player_->SetVideoWidget(&widget);
  OpenReady(wmv_);
  player_->Play();
  ASSERT_TRUE(WaitPast(1.0));
  player_->Pause();
  Pump(300);
  auto grab = [&] {
    return QGuiApplication::primaryScreen()->grabWindow(widget.winId()).toImage();
  };
  const QImage tall = grab();
  ASSERT_EQ(tall.size(), QSize(150, 220));
  EXPECT_LT(BlackBarShare(tall), 0.05) << "letterboxed while playing";

  const double at = player_->Position();
  widget.resize(420, 140);  // now much wider than the picture
  ASSERT_TRUE(
      WaitUntil([&] { return BlackBarShare(grab()) < 0.05 && grab().width() == 420; }, 3000))
      << "the still picture kept its old size";
  EXPECT_EQ(player_->State(), PlayState::Paused);
  EXPECT_NEAR(player_->Position(), at, 0.05);
}

// The backup engine moves its video from the small floating window to the
// video mode's large picture by giving the player the other window: the
// picture is drawn at the new window's size, not left at the old one's.
TEST_F(GstMediaTest, TheVideoFillsANewWindowItIsGiven) {
  if (!testmedia::HaveDisplay()) GTEST_SKIP() << "needs a display";
  QWidget small, large;
  for (QWidget* w : {&small, &large})
    for (Qt::WidgetAttribute a :
         {Qt::WA_PaintOnScreen, Qt::WA_NoSystemBackground, Qt::WA_OpaquePaintEvent})
      w->setAttribute(a);
  small.resize(150, 110);
  large.resize(420, 260);
  small.show();
  large.show();
  player_->SetVideoWindow(small.winId());
  OpenReady(wmv_);
  player_->Play();
  ASSERT_TRUE(WaitPast(1.0));
  player_->Pause();
  Pump(300);
  player_->SetVideoWindow(large.winId());
  auto grab = [&] { return QGuiApplication::primaryScreen()->grabWindow(large.winId()).toImage(); };
  EXPECT_TRUE(WaitUntil([&] { return BlackBarShare(grab()) < 0.05; }, 3000))
      << "the picture kept the size of the window it was drawn in before";
  player_->Play();
  ASSERT_TRUE(WaitPast(player_->Position() + 0.5));
  EXPECT_LT(BlackBarShare(grab()), 0.05) << "playing on, the picture shrank back";
}

// Share of the screen's pixels in a rectangle that show the colour (each
// channel within 40): 1 when a picture of that colour covers it all.
double ColourShare(const QRect& area, QRgb colour) {
  const QImage image = QGuiApplication::primaryScreen()
                           ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                           .toImage();
  if (image.isNull()) return 0;
  long hits = 0, all = 0;
  for (int y = 0; y < image.height(); y += 8) {
    for (int x = 0; x < image.width(); x += 8) {
      const QRgb p = image.pixel(x, y);
      ++all;
      if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40 &&
          std::abs(qBlue(p) - qBlue(colour)) < 40)
        ++hits;
    }
  }
  return all ? static_cast<double>(hits) / all : 0;
}

// The lesson player's video box inside its borderless window, as the
// program has it: a native child of the window, first cropped by the
// preview (offset up and left, larger than the window), then grown with the
// window to the video mode's picture and to the whole screen, while the
// video plays and while it stands still, and at last handed another
// window. The lesson shown is the second one the player opens in that box
// (the first was the lesson before): each time its picture covers the
// whole box.
TEST_F(GstMediaTest, ANextLessonsVideoFollowsItsBoxToTheWholeScreenAndToAnotherWindow) {
  if (!testmedia::HaveDisplay()) GTEST_SKIP() << "needs a display";
  const std::string red = testmedia::MakeColourWmv(*dir_, kLessonSeconds, "red");
  ASSERT_FALSE(red.empty());
  const auto videoBox = [](QWidget& box) {
    for (Qt::WidgetAttribute a : {Qt::WA_NativeWindow, Qt::WA_PaintOnScreen,
                                  Qt::WA_NoSystemBackground, Qt::WA_OpaquePaintEvent})
      box.setAttribute(a);
  };
  QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  window.setAttribute(Qt::WA_NoSystemBackground);
  QWidget box(&window);
  videoBox(box);
  window.setGeometry(30, 60, 178, 187);
  box.setGeometry(-2, -10, 200, 209);
  window.show();
  player_->SetVideoWindow(box.winId());
  OpenReady(wmv_);
  player_->Play();
  ASSERT_TRUE(WaitPast(0.3));
  OpenReady(red);
  player_->Play();
  ASSERT_TRUE(WaitPast(0.5));
  const QRgb colour = qRgb(255, 0, 0);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const struct {
    QRect window;
    bool playing;
  } steps[] = {
      {{412, 189, 953, 627}, false}, {screen, true}, {{412, 189, 953, 627}, true}, {screen, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.window.width() << "x" << step.window.height()
                                    << (step.playing ? " playing" : " paused"));
    if (step.playing) {
      player_->Play();
    } else {
      player_->Pause();
    }
    window.setGeometry(step.window);
    box.setGeometry(0, 0, step.window.width(), step.window.height());
    EXPECT_TRUE(WaitUntil([&] { return ColourShare(step.window, colour) > 0.97; }, 3000))
        << "share of the window the picture covers: " << ColourShare(step.window, colour);
  }
  window.hide();
  QWidget other(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  videoBox(other);
  other.setGeometry(100, 100, 420, 260);
  other.show();
  player_->SetVideoWindow(other.winId());
  EXPECT_TRUE(WaitUntil([&] { return ColourShare(other.geometry(), colour) > 0.97; }, 3000))
      << "the picture stayed in the window it was drawn in before";
}

// The preview's window is hidden and shown again while the video stands
// still (a change of study mode), and made larger while hidden (the video
// box's native window sized directly, as the host does when it shows the
// window): each time the paused frame is drawn again over the whole box, not
// left as the black the window system clears a newly shown window to.
TEST_F(GstMediaTest, AStillPictureIsDrawnAgainWhenItsWindowShowsAgain) {
  if (!testmedia::HaveDisplay()) GTEST_SKIP() << "needs a display";
  const std::string red = testmedia::MakeColourWmv(*dir_, kLessonSeconds, "red");
  ASSERT_FALSE(red.empty());
  QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  window.setAttribute(Qt::WA_NoSystemBackground);
  QWidget box(&window);
  for (Qt::WidgetAttribute a : {Qt::WA_NativeWindow, Qt::WA_PaintOnScreen,
                                Qt::WA_NoSystemBackground, Qt::WA_OpaquePaintEvent})
    box.setAttribute(a);
  // The places are kept here: the window's own geometry can read back stale
  // after a hide and a show.
  const QRect small(40, 60, 200, 160), large(40, 60, 420, 300);
  window.setGeometry(small);
  box.setGeometry(0, 0, small.width(), small.height());
  window.show();
  player_->SetVideoWindow(box.winId());
  OpenReady(red);
  player_->Play();
  ASSERT_TRUE(WaitPast(0.5));
  player_->Pause();
  const QRgb colour = qRgb(255, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return ColourShare(small, colour) > 0.97; }, 3000));
  const double at = player_->Position();

  window.hide();
  Pump(300);
  window.show();
  EXPECT_TRUE(WaitUntil([&] { return ColourShare(small, colour) > 0.97; }, 3000))
      << "shown again, the window is covered only to " << ColourShare(small, colour);

  window.hide();
  Pump(300);
  window.setGeometry(large);
  box.setGeometry(0, 0, large.width(), large.height());
  box.windowHandle()->resize(large.size());
  window.show();
  EXPECT_TRUE(WaitUntil([&] { return ColourShare(large, colour) > 0.97; }, 3000))
      << "shown larger, the window is covered only to " << ColourShare(large, colour);
  EXPECT_EQ(player_->State(), PlayState::Paused);
  EXPECT_NEAR(player_->Position(), at, 0.05);
}

// Played to its end, the video stands on its last picture: a window made
// larger then (the video mode left at the lesson's end for the preview, or
// the other way) gets that picture at its new size too, and the player
// stays at its end.
TEST_F(GstMediaTest, TheLastPictureIsDrawnAgainAtANewSizeAfterTheEnd) {
  if (!testmedia::HaveDisplay()) GTEST_SKIP() << "needs a display";
  const std::string red = testmedia::MakeColourWmv(*dir_, kLessonSeconds, "red");
  ASSERT_FALSE(red.empty());
  QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  window.setAttribute(Qt::WA_NoSystemBackground);
  QWidget box(&window);
  for (Qt::WidgetAttribute a : {Qt::WA_NativeWindow, Qt::WA_PaintOnScreen,
                                Qt::WA_NoSystemBackground, Qt::WA_OpaquePaintEvent})
    box.setAttribute(a);
  const QRect small(40, 60, 160, 120), large(40, 60, 480, 360);
  window.setGeometry(small);
  box.setGeometry(0, 0, small.width(), small.height());
  window.show();
  player_->SetVideoWindow(box.winId());
  OpenReady(red);
  player_->Play();
  ASSERT_TRUE(WaitPast(0.2));
  player_->SetPosition(kLessonSeconds - 0.5);
  ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Stopped; }, 15000))
      << "position " << player_->Position() << " of " << player_->Duration() << ", state "
      << platform::PlayStateName(player_->State());
  const QRgb colour = qRgb(255, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return ColourShare(small, colour) > 0.97; }, 3000));

  window.setGeometry(large);
  box.setGeometry(0, 0, large.width(), large.height());
  EXPECT_TRUE(WaitUntil([&] { return ColourShare(large, colour) > 0.97; }, 3000))
      << "the last picture covers the larger window only to " << ColourShare(large, colour);
  EXPECT_EQ(player_->State(), PlayState::Stopped);
  EXPECT_NEAR(player_->Position(), player_->Duration(), 0.001);
  // Playing again still starts from the beginning.
  player_->Play();
  ASSERT_TRUE(WaitPast(0.2));
  EXPECT_LT(player_->Position(), 3.0);
}

// A move is reported only where the pointer moved: the window system's
// report of a pointer standing still (after a resize under it) is none, and
// the pointer is reported at its place 1.5 s after its last real move, and
// every 1.5 s while it stays.
TEST_F(GstMediaTest, APointerStandingStillIsReportedOnlyAsARest) {
  if (!testmedia::HaveDisplay()) GTEST_SKIP() << "needs a display";
  QWidget widget;
  widget.resize(320, 240);
  widget.show();
  player_->SetVideoWidget(&widget);
  // The window manager places the window after it is shown.
  ASSERT_TRUE(WaitUntil([&] { return widget.isVisible(); }, 3000));
  Pump(500);
  QCursor::setPos(widget.mapToGlobal(QPoint(20, 10)));
  ASSERT_TRUE(
      WaitUntil([&] { return QCursor::pos() == widget.mapToGlobal(QPoint(20, 10)); }, 2000));
  Pump(300);
  std::vector<QPoint> moves;
  player_->OnMouseMove = [&](const platform::PointerEvent& e) { moves.emplace_back(e.x, e.y); };
  auto move = [&](QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &e);
  };
  move(QPoint(30, 10));
  move(QPoint(30, 10));
  move(QPoint(20, 10));
  ASSERT_EQ(moves, (std::vector<QPoint>{{30, 10}, {20, 10}}));
  QElapsedTimer since;
  since.start();
  moves.clear();
  Pump(700);
  move(QPoint(20, 10));  // the same place again, as after a resize
  EXPECT_TRUE(moves.empty());
  ASSERT_TRUE(WaitUntil([&] { return !moves.empty(); }, 4000))
      << "no report of the rest; pointer at " << QCursor::pos().x() << "," << QCursor::pos().y()
      << ", (20, 10) of the video at " << widget.mapToGlobal(QPoint(20, 10)).x() << ","
      << widget.mapToGlobal(QPoint(20, 10)).y();
  EXPECT_LT(since.elapsed(), 2100) << "the rest was counted from the report of no move";
  EXPECT_GE(since.elapsed(), 1300);  // a coarse timer may fire 5 % early
  EXPECT_EQ(moves, std::vector<QPoint>{QPoint(20, 10)});
  // Once more 1.5 s later while it stays; a move elsewhere is a move again.
  Pump(300);
  EXPECT_EQ(moves.size(), 1u);
  ASSERT_TRUE(WaitUntil([&] { return moves.size() == 2; }, 3000));
  EXPECT_EQ(moves.back(), QPoint(20, 10));
  move(QPoint(21, 10));
  EXPECT_EQ(moves.size(), 3u);
}

// Opening the playing file again (a lesson reloaded to redraw its views)
// behaves as an open: loading, then ready at the start of the file and
// playing by itself; the rate stays. A file changed on disk since is read
// anew.
TEST_F(GstMediaTest, OpeningTheOpenFileAgainStartsItOverAndAChangedFileIsReadAnew) {
  player_->Open(mp3_);
  ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Playing; }, 10000));
  player_->SetPosition(2.0);
  ASSERT_TRUE(WaitPast(2.2));
  player_->SetRate(0.5);
  states_.clear();
  player_->Open(mp3_);
  EXPECT_EQ(player_->State(), PlayState::Transitioning);
  EXPECT_DOUBLE_EQ(player_->Position(), 0.0);
  ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Playing; }, 10000));
  EXPECT_EQ(states_, (std::vector<PlayState>{PlayState::Transitioning, PlayState::Ready,
                                             PlayState::Playing}));
  EXPECT_NEAR(player_->Duration(), kLessonSeconds, 0.1);
  EXPECT_DOUBLE_EQ(player_->Rate(), 0.5);
  ASSERT_TRUE(WaitPast(0.1));
  EXPECT_LT(player_->Position(), 1.5);
  player_->Pause();

  const std::string tone = testmedia::MakeToneWav(*dir_, "reopened.wav", 2.0);
  ASSERT_FALSE(tone.empty());
  OpenReady(tone);
  EXPECT_NEAR(player_->Duration(), 2.0, 0.05);
  ASSERT_FALSE(testmedia::MakeToneWav(*dir_, "reopened.wav", 3.5).empty());
  OpenReady(tone);
  EXPECT_NEAR(player_->Duration(), 3.5, 0.05);
}

// A file of another sample format after one played at half speed plays at
// half speed too (the tempo scaler of the first file crashed on it).
TEST_F(GstMediaTest, AnotherKindOfFileAfterHalfSpeedPlays) {
  player_->Open(mp3_);
  ASSERT_TRUE(WaitUntil([&] { return player_->State() == PlayState::Playing; }, 10000));
  player_->SetRate(0.5);
  ASSERT_TRUE(WaitPast(0.3));
  player_->Pause();
  const std::string tone = testmedia::MakeToneWav(*dir_, "after-slow.wav", 3.0);
  ASSERT_FALSE(tone.empty());
  OpenReady(tone);
  player_->Play();
  ASSERT_TRUE(WaitPast(0.2));
  EXPECT_DOUBLE_EQ(player_->Rate(), 0.5);
}

TEST_F(GstMediaTest, MissingAndDamagedFilesComeBackAsErrors) {
  std::vector<MediaError> errors;
  player_->OnError = [&](MediaError e) { errors.push_back(e); };
  player_->Open(dir_->File("no-such-file.mp3"));
  player_->Play();
  ASSERT_TRUE(WaitUntil([&] { return !errors.empty(); }, 3000));
  EXPECT_EQ(errors[0], MediaError::FileNotFound);
  EXPECT_EQ(player_->State(), PlayState::Undefined);

  std::string junk = dir_->File("junk.mp3");
  {
    std::ofstream out(junk, std::ios::binary);
    for (int i = 0; i < 20000; ++i) out.put(static_cast<char>((i * 7919) % 251));
  }
  player_->SetLoadTimeout(4000);
  player_->Open(junk);
  ASSERT_TRUE(WaitUntil([&] { return errors.size() == 2; }, 6000));
  EXPECT_EQ(errors[1], MediaError::Unplayable);
  EXPECT_EQ(player_->Error(), MediaError::Unplayable);
  EXPECT_DOUBLE_EQ(player_->Position(), 0.0);
}

// A file that was not ready within the wait (decoders still loading on a
// busy machine) is not given up for good: the next position and play open it
// again and play from where they asked, and a play asked for while it was
// opening gets one more open of its own.
TEST_F(GstMediaTest, AnOpenThatTimedOutIsOpenedAgain) {
  std::vector<MediaError> errors;
  player_->OnError = [&](MediaError e) { errors.push_back(e); };
  player_->SetAutoStart(false);
  player_->SetLoadTimeout(0);
  player_->Open(mp3_);
  ASSERT_TRUE(WaitUntil([&] { return !errors.empty(); }, 3000));
  EXPECT_EQ(errors[0], MediaError::Unplayable);
  player_->SetLoadTimeout(10000);
  player_->SetPosition(1.0);
  player_->Play();
  ASSERT_TRUE(WaitPast(1.3));
  EXPECT_EQ(player_->State(), PlayState::Playing);
  EXPECT_EQ(errors.size(), 1u);

  // Another file first: the open file opened again unchanged keeps its
  // pipeline and has no load to time out.
  OpenReady(wmv_);
  errors.clear();
  player_->SetLoadTimeout(0);
  player_->Open(mp3_);
  player_->SetLoadTimeout(10000);
  player_->SetPosition(1.0);
  player_->Play();
  ASSERT_TRUE(WaitPast(1.3));
  EXPECT_EQ(player_->State(), PlayState::Playing);
  EXPECT_EQ(errors, std::vector<MediaError>{MediaError::Unplayable});
}

// Sound starts at once however long the file waited: after opening (the
// sound server would otherwise hold back as much as the wait was long, and
// the position would not move for that time) and after a pause.
TEST_F(GstMediaTest, PlayAfterALongWaitStartsAtOnce) {
  for (const std::string* file : {&mp3_, &wmv_}) {
    SCOPED_TRACE(*file);
    OpenReady(*file);
    for (const char* after : {"opening", "a pause"}) {
      SCOPED_TRACE(after);
      Pump(2500);
      player_->SetPosition(1.0);
      player_->Play();
      Pump(1000);
      EXPECT_EQ(player_->State(), PlayState::Playing);
      EXPECT_GT(player_->Position(), 1.6);
      player_->Pause();
    }
  }
}

}  // namespace

// The volume is heard, also when it was set between opening and the first
// play: that play makes a new sound-server stream, which must get it too.
TEST_F(GstMediaTest, VolumeIsHeardBeforeAndAfterTheFirstPlay) {
  const std::string tone = testmedia::MakeToneWav(*dir_, "tone.wav", 8.0);
  ASSERT_FALSE(tone.empty()) << "could not make the tone (sox)";
  testmedia::SinkMonitor monitor;
  ASSERT_TRUE(monitor.Started()) << "nothing recorded from the monitor (parec)";
  // The loudness heard during the next second.
  const auto heard = [&] {
    const long long from = testmedia::NowMs();
    Pump(1000);
    const long long to = testmedia::NowMs();
    return monitor.WaitFor(to) ? monitor.Rms(from, to) : -1.0;
  };
  OpenReady(tone);
  player_->Play();
  Pump(500);
  const double full = heard();
  ASSERT_GT(full, 1000) << "nothing heard on the monitor";

  struct Case {
    const char* when;
    bool reopen;
  };
  for (const Case c : {Case{"while paused after playing", false},
                       Case{"after opening, before the first play", true}}) {
    SCOPED_TRACE(c.when);
    if (c.reopen) {
      player_->Stop();
      OpenReady(tone);
    } else {
      player_->Pause();
    }
    player_->SetVolume(20);
    player_->SetPosition(1.0);
    player_->Play();
    Pump(500);
    const double low = heard();
    EXPECT_GT(low, 0.1 * full);
    EXPECT_LT(low, 0.35 * full);
    player_->SetVolume(100);
  }
}

// The start-up asks whether the playback plugin is installed before
// GStreamer has started; the answer follows GStreamer's own plugin folders.
TEST(GstPlaybackInstalled, FollowsTheFoldersGStreamerLooksIn) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0",
                           "GST_PLUGIN_SYSTEM_PATH"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    unsetenv(name);
  }
  // On a machine where GStreamer plays, its own folders hold the plugin.
  std::string why;
  EXPECT_EQ(platform::GstPlaybackInstalled(), platform::GstMediaAvailable(&why)) << why;

  testmedia::TempDir empty, with;
  std::filesystem::create_directories(with.File("sub"));
  std::ofstream(with.File("sub/libgstplayback.so")) << "plugin";
  struct Case {
    const char* system;  // GST_PLUGIN_SYSTEM_PATH_1_0, or nullptr
    const char* extra;   // GST_PLUGIN_PATH_1_0, or nullptr
    bool installed;
  };
  const std::string none = empty.path(), one = with.path(), both = none + ":" + one;
  for (const Case& c : {Case{none.c_str(), nullptr, false}, Case{one.c_str(), nullptr, true},
                        Case{none.c_str(), both.c_str(), true}, Case{both.c_str(), nullptr, true},
                        Case{"", none.c_str(), false}}) {
    setenv("GST_PLUGIN_SYSTEM_PATH_1_0", c.system, 1);
    if (c.extra) {
      setenv("GST_PLUGIN_PATH_1_0", c.extra, 1);
    } else {
      unsetenv("GST_PLUGIN_PATH_1_0");
    }
    EXPECT_EQ(platform::GstPlaybackInstalled(), c.installed)
        << "system " << c.system << " extra " << (c.extra ? c.extra : "-");
  }
  for (const Saved& s : saved) {
    if (s.value) {
      setenv(s.name, s.value->c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}
