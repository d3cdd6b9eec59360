// The windows the start-up makes and the exit closes: the recorder, the
// media-player window and its fall-back, the subtitle, video-size and
// sentence-edit windows, and the interface icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "app/typical_settings.h"
#include "common/textdoc.h"
#include "menus/form2.h"
#include "platform/capture/fake_wave_capture.h"
#include "platform/clock/clock.h"
#include "platform/desktop/fake_desktop.h"
#include "platform/mci/fake_mci_device.h"
#include "platform/media/fake_media_player.h"
#include "startup/icons.h"
#include "startup/startup.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"

namespace startup {
namespace {

namespace fs = std::filesystem;

// A host that also notes which windows were destroyed, in order.
struct ClosingHost : ui::FakeHost {
  using ui::FakeHost::FakeHost;
  std::vector<std::string> destroyed;
  void FormDestroyed(ui::Form& f) override { destroyed.push_back(f.Name()); }
};

// One run of the program with fake outside services; the course tree and
// the lesson store are left out (their steps are skipped).
struct WindowsProgram {
  ui::VirtualClock clock;
  platform::FakeClock today{{2026, 12, 15, 9, 0, 0, 0}, &clock};
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ClosingHost host{desktop};
  platform::FakeCaptureWorld capture{clock};
  platform::FakeSettingsStore store;
  platform::FakeFileQueries files;
  platform::FakeMediaPlayer player{clock};
  platform::FakeMciDevice readAfterDevice{clock, capture};
  bool hasMediaComponent = true;
  app::App app;
  app::MainForm form1{desktop};
  Startup start{app, form1, today};

  explicit WindowsProgram(const fs::path& folder) : app(folder, clock) {
    app.desktop = &desktop;
    app.settings.reportFailure = [](const std::string&) {};
    app.recorder.MakeCaptureDevice = [this] {
      return std::make_unique<platform::FakeWaveCapture>(capture);
    };
    app.recorder.store = &store;
    app.recorder.files = &files;
    app.recorder.clock = &today;
    app.readAfter.MMControl1 = &readAfterDevice;
    app.video.MediaComponent = [this]() -> platform::MediaPlayer* {
      return hasMediaComponent ? &player : nullptr;
    };
    app.BindMainForm(form1);
  }
  void Load() { start.Form1_Load(96, ui::Rect{0, 0, 1366 * 15, 728 * 15}); }
  std::string Stored(const char* key) {
    return store.Get("AudioRecorder", "StartUp", key, "<none>");
  }
};

class WindowsTest : public ::testing::Test {
 protected:
  test_support::TempFolder tmp;

  void Write(const std::string& relative, const std::string& text) {
    fs::path p = tmp.path() / relative;
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(common::SaveTextDocument(p, text));
  }
  // A settings file with only the given items.
  void WriteSettings(const std::vector<std::pair<int, std::string>>& items) {
    std::vector<std::string> v(153);
    for (const auto& [k, text] : items) v[k] = text;
    Write("SETTING/SetFile.dat", app::Join(v));
  }
};

TEST_F(WindowsTest, TheRecorderIsLoadedOnlyForManualWordBrowsing) {
  const struct {
    const char* item67;
    bool loaded;
  } cases[] = {{"True", false}, {"False", true}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item67);
    WriteSettings({{67, c.item67}});
    WindowsProgram r(tmp.path());
    r.Load();
    ASSERT_EQ(r.app.recorder.Window() != nullptr, c.loaded);
    EXPECT_EQ(r.app.recorder.Commands().IsOpen("capture"), c.loaded);
    if (!c.loaded) continue;
    EXPECT_FALSE(r.app.recorder.Window()->Visible());
    // An empty store gives the start values; the stored rate of 110025 is
    // refused by the device, which keeps its own format.
    const recorder::RecorderState& st = r.app.recorder.state;
    EXPECT_EQ(st.Rate, 110025);
    EXPECT_EQ(st.Channels, 1);
    EXPECT_EQ(st.Resolution, 16);
    EXPECT_EQ(st.WaveFileName, "C:\\Radio.wav");
    EXPECT_TRUE(st.WaveAutomaticSave);
    EXPECT_TRUE(st.ManualRecording);
    EXPECT_EQ(st.RecordStartTime, (platform::DateTime{2026, 12, 15, 9, 15, 0, 0}));
    EXPECT_EQ(st.RecordStopTime, (platform::DateTime{2026, 12, 15, 9, 30, 0, 0}));
    EXPECT_EQ(r.capture.log, (std::vector<std::string>{"Open", "Format 110025 16 1"}));
    EXPECT_EQ(r.app.recorder.Commands().Device("capture")->Format(), platform::WaveFormat{});
  }
}

TEST_F(WindowsTest, StoredRecorderSettingsSetTheCaptureFormat) {
  const struct {
    const char *rate, *channels, *resolution, *automatic;
    platform::WaveFormat format;
    bool autoSave;
  } cases[] = {
      {"22050", "2", "16", "False", {22050, 2, 16}, false},
      {"8000", "1", "8", "0", {8000, 1, 8}, false},
      // Values that are no numbers, or out of their range, give the start
      // values; the start rate is refused and the device keeps its own.
      {"fast", "99999", "x", "maybe", {11025, 1, 8}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    WriteSettings({{67, "False"}});
    WindowsProgram r(tmp.path());
    r.store.Set("AudioRecorder", "StartUp", "Rate", c.rate);
    r.store.Set("AudioRecorder", "StartUp", "Channels", c.channels);
    r.store.Set("AudioRecorder", "StartUp", "Resolution", c.resolution);
    r.store.Set("AudioRecorder", "StartUp", "WaveAutomaticSave", c.automatic);
    r.Load();
    ASSERT_NE(r.app.recorder.Commands().Device("capture"), nullptr);
    EXPECT_EQ(r.app.recorder.Commands().Device("capture")->Format(), c.format);
    EXPECT_EQ(r.app.recorder.state.WaveAutomaticSave, c.autoSave);
  }
}

TEST_F(WindowsTest, ExitClosesEveryWindowInOrderWithTheRecorderAndWithout) {
  for (bool withRecorder : {true, false}) {
    SCOPED_TRACE(withRecorder ? "with the recorder" : "without the recorder");
    WriteSettings({{67, withRecorder ? "False" : "True"}, {34, "1"}});
    WindowsProgram r(tmp.path());
    // The lesson's media on the backup engine, opened before the recorder.
    platform::FakeMciDevice lessonMedia(r.clock, r.capture);
    lessonMedia.Media().AddMedia("/lesson/1.mp3", 30);
    lessonMedia.SetFileName("/lesson/1.mp3");
    lessonMedia.Command("Open");
    r.clock.Advance(10);
    ASSERT_NE(lessonMedia.Mode(), platform::MciMode::NotOpen);

    r.Load();
    r.app.video.LoadVideoForm();  // the media-player window, as a switch of engine makes it
    r.app.editors.form6();        // the sentence editor, as its first use makes it
    // The recorder saved its last recording under a short name.
    r.files.AddFile("/tmp/RADIO~1.WAV");
    r.app.recorder.state.RenamePending = withRecorder;
    r.app.recorder.state.RenameSource = "/tmp/RADIO~1.WAV";
    r.app.recorder.state.RenameTarget = "/tmp/my radio.wav";
    r.app.recorder.state.Rate = 22050;
    r.app.recorder.state.WaveAutomaticSave = false;
    EXPECT_NE(lessonMedia.Mode(), platform::MciMode::NotOpen);
    r.host.destroyed.clear();

    r.form1.ExitCommand.RaiseClick();

    EXPECT_TRUE(fs::exists(tmp.path() / "SETTING" / "SetFile.dat"));
    std::vector<std::string> order = {"VideoForm", "Form2", "AudioRecorder",
                                      "Form4",     "Form6", "Form15"};
    if (!withRecorder) order.erase(order.begin() + 2);
    EXPECT_EQ(r.host.destroyed, order);
    EXPECT_FALSE(r.form1.Loaded());
    EXPECT_TRUE(r.desktop.Ended());
    EXPECT_EQ(r.desktop.Forms(), std::vector<ui::Form*>{&r.form1});
    // The lesson's media was never closed by the recorder.
    EXPECT_NE(lessonMedia.Mode(), platform::MciMode::NotOpen);
    // Nothing reaches the player of the closed media-player window.
    EXPECT_EQ(r.app.playback.LessonPlayer, nullptr);
    EXPECT_EQ(r.app.catalogue.controls().VideoForm, nullptr);
    EXPECT_FALSE(r.app.recorder.Commands().IsOpen("capture"));
    if (withRecorder) {
      EXPECT_EQ(r.Stored("Rate"), "22050");
      EXPECT_EQ(r.Stored("Channels"), "1");
      EXPECT_EQ(r.Stored("Resolution"), "16");
      EXPECT_EQ(r.Stored("WaveFileName"), "C:\\Radio.wav");
      EXPECT_EQ(r.Stored("WaveAutomaticSave"), "False");
      EXPECT_EQ(r.files.Files(), std::set<std::string>{"/tmp/my radio.wav"});
      EXPECT_FALSE(r.app.recorder.state.RenamePending);
      EXPECT_EQ(r.capture.log.back(), "Close");
    } else {
      EXPECT_EQ(r.store.Size(), 0u);
      EXPECT_TRUE(r.capture.log.empty());
    }
  }
}

TEST_F(WindowsTest, WithoutTheMediaPlayerTheBackupEngineServes) {
  const struct {
    const char* engine;
    bool component;
    bool window;
    const char* engineAfter;
  } cases[] = {
      {"2", true, true, "2"},  {"", true, true, ""},    {"2", false, false, "1"},
      {"", false, false, "1"}, {"1", true, false, "1"}, {"0", false, false, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("engine '") + c.engine + "'" + (c.component ? "" : " no player"));
    WriteSettings({{34, c.engine}, {67, "True"}});
    WindowsProgram r(tmp.path());
    r.hasMediaComponent = c.component;
    r.Load();
    EXPECT_EQ(r.app.video.videoForm() != nullptr, c.window);
    EXPECT_EQ(r.app.state.view.WmpEnable, c.window ? 1 : 0);
    EXPECT_EQ(r.app.state.view.SoundEngineIndex, c.engineAfter);
    EXPECT_EQ(r.app.form2().Item("PlayRate").Visible(), std::string(c.engineAfter) != "1");
  }
}

TEST_F(WindowsTest, TheMediaPlayerWindowHoldsThePlayerInTheCourseShape) {
  WriteSettings({{34, "2"}, {67, "True"}});
  WindowsProgram r(tmp.path());
  r.player.SetAutoStart(true);
  r.Load();
  video::VideoForm* v = r.app.video.videoForm();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(&v->Player(), &r.player);
  EXPECT_FALSE(r.player.AutoStart());
  // No lesson is open: the common shape.
  EXPECT_EQ(v->WindowsMediaPlayer1.Left(), -30);
  EXPECT_EQ(v->WindowsMediaPlayer1.Width(), 3120);
  EXPECT_EQ(v->WindowsMediaPlayer1.Height(), 2350);
  // Outside the video mode the window waits at the preview's corner.
  r.clock.Advance(20);
  EXPECT_EQ(v->Left(), r.form1.Left() + 30);
  EXPECT_EQ(v->Top(), r.form1.Top() + 1020);

  const struct {
    const char* course;
    long lesson;
    double left, top, width, height;
  } shapes[] = {
      {"新概念第一册视频版", 3, -150, -90, 3300, 2475},
      {"实用英语情景会话", 2, -150, -90, 3300, 2475},
      {"实用英语情景会话", 1, -30, 0, 3120, 2350},
      {"365天口语大全", 4, -105, 0, 3170, 2355},
  };
  for (const auto& s : shapes) {
    const video::PlayerShape p = video::ShapeFor(s.course, s.lesson);
    EXPECT_EQ(p.left, s.left) << s.course;
    EXPECT_EQ(p.top, s.top) << s.course;
    EXPECT_EQ(p.width, s.width) << s.course;
    EXPECT_EQ(p.height, s.height) << s.course;
  }
}

TEST_F(WindowsTest, StartUpMakesTheHiddenWindowsAndTheirSettings) {
  const struct {
    const char* size;
  } cases[] = {{"1"}, {"4"}, {"2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    WriteSettings({{106, c.size}, {67, "True"}, {97, "28"}, {98, "Verdana"}, {27, "0"}});
    Write("SETTING/StudyData.dat", "*1-2-3*");
    WindowsProgram r(tmp.path());
    r.Load();
    ASSERT_TRUE(r.app.video.HasForm4());
    video::Form4& f4 = r.app.video.form4();
    EXPECT_EQ(f4.VideoSize(0).Caption(), "放大视频");
    // The start-up sets the items by the saved size; the lesson load then
    // sets them by the loaded course's size, which without a video course
    // is 1, and keeps the learner's size for the next video course.
    EXPECT_TRUE(f4.VideoSize(0).Enabled());
    EXPECT_FALSE(f4.VideoSize(1).Enabled());
    EXPECT_EQ(r.app.state.view.CurrentVideoSize, std::stol(c.size));
    EXPECT_EQ(f4.RichTextBox1.Text(), "*1-2-3*");
    EXPECT_FALSE(f4.Visible());

    // The read-after device is opened on Recorder.wav, not shareable,
    // without notification.
    EXPECT_EQ(r.readAfterDevice.Commands(), (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(r.readAfterDevice.DeviceType(), "WaveAudio");
    EXPECT_EQ(r.readAfterDevice.FileName(), (tmp.path() / "Recorder.wav").string());
    EXPECT_FALSE(r.readAfterDevice.Notify());
    EXPECT_FALSE(r.readAfterDevice.Shareable());

    // The sentence editor is made at its first use, hidden and out of
    // sight.
    EXPECT_FALSE(r.app.editors.HasForm6());
    EXPECT_EQ(r.app.editors.form6().Top(), -8560);
    EXPECT_FALSE(r.app.editors.form6().Visible());

    ASSERT_TRUE(r.app.video.HasForm15());
    video::Form15& sub = r.app.video.form15();
    EXPECT_FALSE(sub.Visible());
    EXPECT_EQ(sub.ColorKey(), video::Form15::kKeyColour);
    EXPECT_EQ(sub.Label1[0].Font().name, "Verdana");
    EXPECT_EQ(sub.Label1[0].Font().size, 28);
    EXPECT_EQ(sub.Label2.Font().name, "新宋体");
    EXPECT_FALSE(sub.Label2.Visible());  // Chinese subtitles off
  }
}

TEST_F(WindowsTest, IconsStopAtTheFirstPictureThatCannotBeLoaded) {
  WindowsProgram r(tmp.path());
  for (const char* name : {"Point.gif", "Pen.gif", "Read_0.gif"}) {
    Write(std::string("Bitmap/") + name, "x");
    r.pictures.Add((tmp.path() / "Bitmap" / name).string(), {240, 240});
  }
  // WordAdd.gif is missing: it and the two icons after it keep their
  // design pictures.
  EXPECT_EQ(mzk(r.app, r.form1), 4);
  const std::string point = (tmp.path() / "Bitmap" / "Point.gif").string();
  EXPECT_EQ(r.form1.IconImage[31].Picture(), point);
  EXPECT_EQ(r.form1.WordReadImage[0].Picture(), (tmp.path() / "Bitmap" / "Read_0.gif").string());
  EXPECT_EQ(r.form1.WordAddImage[0].Picture(), "");
  EXPECT_EQ(r.form1.IconImage[14].Picture(), "");
  EXPECT_EQ(r.form1.IconImage[13].Picture(), "");

  // A file that is there but is no picture ends it as well.
  Write("Bitmap/WordAdd.gif", "not a picture");
  EXPECT_EQ(mzk(r.app, r.form1), 4);
  r.pictures.Add((tmp.path() / "Bitmap" / "WordAdd.gif").string(), {240, 240});
  EXPECT_EQ(mzk(r.app, r.form1), 7);
  EXPECT_EQ(r.form1.IconImage[14].Picture(), point);
}

}  // namespace
}  // namespace startup
